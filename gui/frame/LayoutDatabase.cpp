/*
 * Answers lookups over the generated layout arrays and turns a row or graph id into the numbers a
 * page build needs. Nothing here copies or owns a record: results point into constant arrays, and
 * the one structure built at run time is the keyword map. Page and panel rows lie in two separate
 * arrays, so a row's address tells which one it belongs to and, by its distance from the start,
 * its index in the tables kept beside them. Keyword codes come first, since the row plan is worked
 * out from them; the graph id functions start instead from a graph's record and add fixed offsets
 * to its first id.
 */
#include "gui/frame/LayoutDatabase.h"

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "teska_layouts/LayoutTables.h"

namespace N58237 {

namespace {

constexpr PageLayoutTable kTable{layout_data::kPageCount, layout_data::kPages};
constexpr PageLayoutTable kPanelTable{layout_data::kPanelCount, layout_data::kPanels};

// Where a row of either table is defined; null for a row of neither.
const LayoutRowSource* SourceOf(const LayoutRecord* row) {
  // A row is recognised by its address, not its contents, so a LayoutRecord copied out of the
  // tables yields null. Sources are parallel to the rows: the fifth row's source is the fifth
  // entry.
  if (row >= layout_data::kRows && row < layout_data::kRows + layout_data::kRowCount)
    return &layout_data::kRowSources[row - layout_data::kRows];
  if (row >= layout_data::kPanelRows && row < layout_data::kPanelRows + layout_data::kPanelRowCount)
    return &layout_data::kPanelRowSources[row - layout_data::kPanelRows];
  return nullptr;
}

// The entry a table of panel rows (binds, options) holds for a row; null for a row it does not
// list and for a row of no panel.
template <typename Entry>
const Entry* FindForPanelRow(const LayoutRecord* row, const Entry* entries, int count) {
  // The range test comes before the subtraction, because the index means something only for a row
  // inside kPanelRows. Entries name rows by that index and list just some of them, hence the
  // search instead of direct indexing.
  if (row < layout_data::kPanelRows || row >= layout_data::kPanelRows + layout_data::kPanelRowCount) return nullptr;
  const int index = static_cast<int>(row - layout_data::kPanelRows);
  for (int i = 0; i < count; ++i) {
    if (entries[i].row == index) return &entries[i];
  }
  return nullptr;
}

// The block of a table (panels, dialogs) whose name field is `name`.
template <typename Block>
const Block* FindNamed(const Block* blocks, int count, const char* Block::*field, const char* name) {
  // Only the searched name may be null; each block's own name field goes to strcmp unchecked, so
  // the tables must fill it. The member pointer lets dialogs match on name and panels on caption.
  if (name == nullptr) return nullptr;
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(blocks[i].*field, name) == 0) return &blocks[i];
  }
  return nullptr;
}

}  // namespace

const PageLayoutTable& LayoutPages() { return kTable; }

LayoutIdList LayoutMissingPages() { return {layout_data::kMissingPages, layout_data::kMissingPageCount}; }

const LayoutPageInfo* FindLayoutPageInfo(int pageId) {
  for (int i = 0; i < layout_data::kPageCount; ++i) {
    if (layout_data::kPageInfo[i].pageId == pageId) return &layout_data::kPageInfo[i];
  }
  return nullptr;
}

const PageLayoutTable& LayoutPanels() { return kPanelTable; }

const LayoutDialogTable& LayoutDialogs() {
  static constexpr LayoutDialogTable kDialogTable{layout_data::kDialogCount, layout_data::kDialogs};
  return kDialogTable;
}

const LayoutDialog* FindLayoutDialog(const char* name) {
  return FindNamed(layout_data::kDialogs, layout_data::kDialogCount, &LayoutDialog::name, name);
}

const LayoutDialogRow* FindLayoutDialogRow(const LayoutDialog& dialog, int id) {
  for (int i = 0; i < dialog.rowCount; ++i) {
    if (dialog.rows[i].id == id) return &dialog.rows[i];
  }
  return nullptr;
}

// A panel's name is its caption.
const LayoutRecord* FindLayoutPanel(const char* name) {
  return FindNamed(layout_data::kPanels, layout_data::kPanelCount, &LayoutRecord::caption, name);
}

const char* LayoutRowSourceFile(const LayoutRecord* row) {
  const LayoutRowSource* source = SourceOf(row);
  return source != nullptr ? layout_data::kSourceFiles[source->file] : "?";
}

int LayoutRowSourceLine(const LayoutRecord* row) {
  const LayoutRowSource* source = SourceOf(row);
  return source != nullptr ? source->line : 0;
}

// A negative uses index marks a row that no macro made; it gives the same empty string as a row
// outside the tables, so callers never get null.
const char* LayoutRowSourceUses(const LayoutRecord* row) {
  const LayoutRowSource* source = SourceOf(row);
  return source != nullptr && source->uses >= 0 ? layout_data::kSourceUses[source->uses] : "";
}

const LayoutPanelBind* FindLayoutPanelBind(const LayoutRecord* row) {
  return FindForPanelRow(row, layout_data::kPanelBinds, layout_data::kPanelBindCount);
}

const LayoutPanelRowOptions* FindLayoutPanelRowOptions(const LayoutRecord* row) {
  return FindForPanelRow(row, layout_data::kPanelRowOptions, layout_data::kPanelRowOptionCount);
}

const LayoutRecord* FindLayoutLayer(int pageId) {
  const PageLayoutTable& table = LayoutPages();
  for (int i = 0; i < table.count; ++i) {
    const LayoutRecord& page = table.pages[i];
    // On a page heading the group field holds the page id. The kind is tested too, so another sort
    // of record with the same number there is passed over.
    if (page.group == pageId && page.kind != nullptr && std::strcmp(page.kind, "Layer") == 0) return &page;
  }
  return nullptr;
}

int GetLayoutControlKind(const char* keyword) {
  // A string_view cannot be made from a null pointer, so a row without a keyword must leave before
  // the map is searched.
  if (keyword == nullptr) return kLayoutUnknown;
  // Built on the first call; the initialisation of a function's static is done once.
  static const std::unordered_map<std::string_view, int> kKeywords = [] {
    // The keys are views of the string literals in kLayoutKeywords, which outlive the map.
    // Matching is by whole keyword and case: "paramselS" and "paramselSS" are different entries.
    std::unordered_map<std::string_view, int> map;
    for (const LayoutKeyword& k : kLayoutKeywords) map.emplace(k.keyword, k.code);
    return map;
  }();
  const auto it = kKeywords.find(keyword);
  return it == kKeywords.end() ? kLayoutUnknown : it->second;
}

int GetLayoutControlKind(const LayoutRecord& row) { return GetLayoutControlKind(row.kind); }

int LayoutDropdownType(int width) {
  struct Step {
    int minWidth;
    int type;
  };
  // Widest first, as the first step the width reaches wins: 100 pixels misses 154, 128 and 115,
  // then meets 96 and gives type 4. Reordering the steps would change the result.
  static constexpr Step kSteps[] = {{154, 0}, {128, 1}, {115, 2}, {96, 4}, {80, 5}, {65, 6}, {40, 7}, {31, 9}};
  for (const Step& step : kSteps) {
    if (width >= step.minWidth) return step.type;
  }
  return -1;
}

// Either output may be null when the caller wants only the other or just the yes or no; on false
// both are left as they were.
bool LayoutSelectorOf(int code, int* kind, int* type) {
  struct Selector {
    int code;
    int kind;
    int type;
  };
  static constexpr Selector kSelectors[] = {
      {kLayoutMltSndSel, 3, 10},
      {kLayoutSndSel, 4, 4},
      {kLayoutDrmSndSel, 7, 10},
      {kLayoutDrmPatSel, 8, 4},
      {kLayoutDrmPatSelL, 8, 10},
      {kLayoutParamSel, 11, 3},
      {kLayoutParamSelSS, 11, 0},
      {kLayoutParamSelS, 11, 1},
      {kLayoutParamSelM, 11, 5},
      {kLayoutParamSelML, 11, 6},
      {kLayoutParamSelL, 11, 7},
      {kLayoutParamSelLL, 11, 10},
      {kLayoutParamSelLLL, 11, 11},
      {kLayoutParamSelAMS, 12, 3},
      {kLayoutParamSelEasyEditPID, 13, 13},
      {kLayoutProgSelect, 5, 7},
      {kLayoutProgSelectL, 5, 10},
      {kLayoutDrmKitSel, 0, 11},
      {kLayoutDrmSmpSel, 1, 11},
      {kLayoutArpPatSel, 11, 12},
      {kLayoutArpResSel, 11, 2},
      {kLayoutDrmPatSelLM, 8, 9},
      {kLayoutParamSelLM, 11, 9},
      // The Combination and Multi Play overviews' program, pattern and resolution/octave selectors.
      {kLayoutProgSelOV, 4, 14},
      {kLayoutArpPatSelOV, 6, 15},
      {kLayoutParamSelOV, 11, 15},
      // The Program Play diagram's zone selector and effect selector, and the Pitch panel's
      // multisample selector; a zone's or oscillator's page may give another kind (the drum-kit
      // browser) when it builds them.
      {kLayoutZoneSel, 3, 17},
      {kLayoutFxSel, 2, 16},
      {kLayoutMultisampleSel, 3, 11},
      // The effect pages' routing rows' effect type (the effect picker's kind, the 139-px box).
      {kLayoutFxSelLM, 2, 9},
      // The Program Easy-Edit panels' preset and element selectors.
      {kLayoutEasyPresetSel, 9, 11},
      {kLayoutElementSel, 14, 21},
  };
  for (const Selector& s : kSelectors) {
    if (s.code != code) continue;
    if (kind != nullptr) *kind = s.kind;
    if (type != nullptr) *type = s.type;
    return true;
  }
  return false;
}

int LayoutTextStyle(const char* font) {
  // A null font and an unlisted name both end as style 0, so a caller cannot tell a missing font
  // from an unknown one.
  if (font == nullptr) return 0;
  if (std::strcmp(font, "FontArialB12") == 0) return 1;
  if (std::strcmp(font, "FontHelvB11") == 0) return 2;
  if (std::strcmp(font, "FontGeneva10ForLabel") == 0) return 3;
  return 0;
}

bool IsLayoutGraphKind(int code) {
  // Just the keywords whose parameter ids come from a graph id. Other drawn graphs, such as the
  // envelope and filter ones, are not listed, so PlanLayoutRows treats them like ordinary
  // controls.
  return code == kLayoutKeyTrk || code == kLayoutVeloZone || code == kLayoutVeloZoneDr || code == kLayoutOscImg ||
         code == kLayoutArpPtSw || code == kLayoutArpAssign;
}

int PlanLayoutRows(const LayoutRecord& page, int defaultKind, LayoutRowPlan* out, int capacity) {
  if (page.children == nullptr || page.childCount <= 0 || out == nullptr) return 0;
  // A short buffer cuts the plan off; the returned count is the number of entries written, not the
  // number of rows.
  const int count = page.childCount < capacity ? page.childCount : capacity;
  const char* container = "Container_SubTab_Base";
  for (int i = 0; i < count; ++i) {
    const LayoutRecord& row = page.children[i];
    const int code = GetLayoutControlKind(row);
    // Runs before the entry is written, so the picture row itself already gets the new container.
    // A box row without an image keeps the previous one.
    if (code == kLayoutBmp && (row.group == kLayoutGroupBox || row.group == kLayoutGroupBox2) && row.image != nullptr) {
      container = row.image;
    }
    int kind = -1;
    if (!IsLayoutGraphKind(code) && row.paramId != -1) {
      kind = row.group == kLayoutGroupPlayKind ? 2 : row.group == kLayoutGroupEditKind ? 3 : defaultKind;
    }
    out[i] = {code, container, kind};
  }
  return count;
}

const LayoutGraphInfo* FindLayoutGraph(int graphId) {
  for (int i = 0; i < layout_data::kGraphCount; ++i) {
    if (layout_data::kGraphs[i].graphId == graphId) return &layout_data::kGraphs[i];
  }
  return nullptr;
}

namespace {

// The graph of graphId when its keyword is `keyword`.
const LayoutGraphInfo* GraphOf(int graphId, int keyword) {
  // The keyword check stops an id of one graph sort from being read with another's offsets.
  const LayoutGraphInfo* graph = FindLayoutGraph(graphId);
  return graph != nullptr && graph->keyword == keyword ? graph : nullptr;
}

}  // namespace

bool LayoutKeyTrackIds(int graphId, KeyTrackBinderIds* out) {
  const LayoutGraphInfo* graph = GraphOf(graphId, kLayoutKeyTrk);
  if (graph == nullptr || out == nullptr) return false;
  // Seven consecutive ids: with first 100 the points are 100 to 102 and the slopes 103 to 106.
  const int p = graph->first;
  for (int i = 0; i < 3; ++i) out->points[i] = p + i;
  for (int i = 0; i < 4; ++i) out->slopes[i] = p + 3 + i;
  out->extra = graph->mode;
  return true;
}

bool LayoutVelocityZoneIds(int graphId, VelocityZoneBinderIds* out) {
  if (out == nullptr) return false;
  if (const LayoutGraphInfo* graph = GraphOf(graphId, kLayoutVeloZone)) {
    // An oscillator's zones: each zone's switch 6 rows apart, then the split lists.
    const int base = graph->first;
    // With base 100 the switches are 100, 106 and so on to 142. The three lists interleave from
    // 148: 148, 149, 150, then 151, 152, 153, ending at 168. Eight zones have seven splits between
    // them. The singles are 172 and 171, the higher id first.
    for (int i = 0; i < 8; ++i) out->zones[i] = base + 6 * i;
    for (int i = 0; i < 7; ++i) {
      out->lists[0][i] = base + 0x30 + 3 * i;
      out->lists[1][i] = base + 0x31 + 3 * i;
      out->lists[2][i] = base + 0x32 + 3 * i;
    }
    out->singles = {base + 0x48, base + 0x47};
    out->last = 0;
    return true;
  }
  if (const LayoutGraphInfo* graph = GraphOf(graphId, kLayoutVeloZoneDr)) {
    // A drum-kit key's layers, 20 rows apart.
    const int base = graph->first;
    for (int i = 0; i < 8; ++i) out->zones[i] = base + 20 * i;
    for (int i = 0; i < 7; ++i) {
      // With base 1000 the first list runs 1017, 1037 and so on to 1137; the eighth layer gives no
      // list entry. The second list takes offset 19 and the third 18, so the lists do not follow
      // id order.
      out->lists[0][i] = base + 17 + 20 * i;
      out->lists[1][i] = base + 19 + 20 * i;
      out->lists[2][i] = base + 18 + 20 * i;
    }
    // This graph has no single ids; -1 marks them as absent.
    out->singles = {-1, -1};
    out->last = -1;
    return true;
  }
  return false;
}

int LayoutOscImageParam(int graphId) {
  const LayoutGraphInfo* graph = GraphOf(graphId, kLayoutOscImg);
  return graph != nullptr ? graph->first : -1;
}

int LayoutArpPatternParam(int graphId) {
  const LayoutGraphInfo* graph = GraphOf(graphId, kLayoutArpPtSw);
  return graph != nullptr ? graph->first : -1;
}

bool LayoutArpAssignIds(int graphId, std::array<int, 16>* out) {
  const LayoutGraphInfo* graph = GraphOf(graphId, kLayoutArpAssign);
  if (out == nullptr || graph == nullptr) return false;
  // One row per timbre or track, an id page apart.
  for (int i = 0; i < 16; ++i) (*out)[i] = graph->first + 0x100 * i;
  return true;
}

}  // namespace N58237

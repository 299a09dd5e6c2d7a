// The layout validator: every page the tables hold, checked against a model root and the skin
// and font manifests (run `ctest --preset native -R LayoutValidator` after changing
// data/layouts: each message names the row's file and line), and one-row changes of a real page
// showing that each rule catches its fault.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/frame/LayoutDatabase.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/ParamInfo.h"
#include "model/TableRegistry.h"
#include "teska_tables/Tables.h"
#include "tests/gui/LayoutCheck.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRoot.h"

namespace N58237 {
namespace {

class LayoutValidator : public ::testing::Test {
 protected:
  void SetUp() override {
    root.reset(CreateOfflineRoot(&dispatch));
    ASSERT_NE(root, nullptr);
    dispatch.PumpAll();
    manifest = ReadLayoutManifest(TESKA_SOURCE_DIR);
    ASSERT_FALSE(manifest.pictures.empty());
    ASSERT_FALSE(manifest.fonts.empty());
    EXPECT_EQ(manifest.valueBarWidths, (std::set<int>{30, 39, 67, 88, 96, 103, 146, 154}));
    EXPECT_TRUE(manifest.editSizes.count({96, 13}) && manifest.editSizes.count({180, 16}));
    EXPECT_FALSE(manifest.editSizes.count({96, 16}));
  }
  void TearDown() override { root.reset(); }

  // The faults of a panel as stored, or with the rows the caller changed in its place.
  std::vector<std::string> PanelFaults(const LayoutRecord& panel, const LayoutRecord* changedRows = nullptr) {
    const LayoutPageInfo info{-1, panel.group, panel.image, "", 0, panel.caption};
    if (changedRows == nullptr) return CheckLayoutPage(panel, info, root.get(), manifest);
    LayoutRecord changed = panel;
    changed.children = changedRows;
    return CheckLayoutPage(changed, info, root.get(), manifest, panel.children);
  }

  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
  LayoutManifest manifest;
};

TEST_F(LayoutValidator, EveryPagePresentKeepsTheRules) {
  const PageLayoutTable& table = LayoutPages();
  ASSERT_GT(table.count, 0);
  for (int p = 0; p < table.count; ++p) {
    const LayoutRecord& page = table.pages[p];
    const LayoutPageInfo* info = FindLayoutPageInfo(page.group);
    ASSERT_NE(info, nullptr) << page.group;
    for (const std::string& fault : CheckLayoutPage(page, *info, root.get(), manifest)) ADD_FAILURE() << fault;
  }
}

// The panels (mode pages placed whole) keep the same rules on the picture they lie on, in their
// own section kind.
TEST_F(LayoutValidator, EveryPanelKeepsTheRules) {
  const PageLayoutTable& panels = LayoutPanels();
  ASSERT_GT(panels.count, 0);
  for (int p = 0; p < panels.count; ++p) {
    const LayoutRecord& panel = panels.pages[p];
    EXPECT_EQ(FindLayoutPanel(panel.caption), &panel);
    for (const std::string& fault : PanelFaults(panel)) ADD_FAILURE() << fault;
  }
  EXPECT_EQ(FindLayoutPanel("NoSuchPanel"), nullptr);
}

// The Easy-Edit panels' places follow the pictures' sizes: the easy edit box is half the box
// picture less one pixel wide; the easy play page's four flavour boxes mirror each other, with the
// knob's picture in the box's outer corner, the element column at the same distance from the
// box's outer side and its rows counted from the outer edge.
TEST_F(LayoutValidator, EasyPanelsFollowThePicturesSizes) {
  const LayoutRecord* edit = FindLayoutPanel("ProgEasyEdit");
  ASSERT_NE(edit, nullptr);
  ASSERT_GT(edit->childCount, 0);
  EXPECT_STREQ(edit->children[0].image, "Container_Base");
  EXPECT_EQ(edit->children[0].width, manifest.pictures.at("Container_Base").first / 2 - 1);

  const LayoutRecord* play = FindLayoutPanel("ProgEasyPlay");
  ASSERT_NE(play, nullptr);
  struct Box {
    const LayoutRecord* box;
    const LayoutRecord* picture = nullptr;
    std::vector<const LayoutRecord*> elements;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < play->childCount; ++i) {
    const LayoutRecord& row = play->children[i];
    const int code = GetLayoutControlKind(row);
    if (code == kLayoutBmp) boxes.push_back({&row, nullptr, {}});
    ASSERT_FALSE(boxes.empty()) << "row " << i << " before the first box";
    if (code == kLayoutFlavorSel) boxes.back().picture = &row;
    if (code == kLayoutElementSel) boxes.back().elements.push_back(&row);
  }
  ASSERT_EQ(boxes.size(), 4u);
  const auto [w, h] = manifest.pictures.at("Container_Flavor");
  const auto [ws, hs] = manifest.pictures.at("Container_FlavorSel");
  const auto [we, he] = manifest.pictures.at("SoundSelector_Box_Elements");
  const Box& first = boxes[0];  // knob 1's, upper left
  ASSERT_EQ(first.elements.size(), 4u);
  const int columnX = first.elements[0]->x - first.box->x;
  for (const Box& b : boxes) {
    SCOPED_TRACE(::testing::Message() << "box at " << b.box->x << ", " << b.box->y);
    EXPECT_STREQ(b.box->image, "Container_Flavor");
    ASSERT_NE(b.picture, nullptr);
    ASSERT_EQ(b.elements.size(), 4u);
    const bool right = b.box->x > first.box->x, lower = b.box->y > first.box->y;
    EXPECT_EQ(b.picture->x - b.box->x, right ? w - ws : 0);
    EXPECT_EQ(b.picture->y - b.box->y, lower ? h - hs : 0);
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(b.elements[j]->x - b.box->x, right ? w - we - columnX : columnX) << j;
      const int upperY = first.elements[lower ? 3 - j : j]->y - first.box->y;
      EXPECT_EQ(b.elements[j]->y - b.box->y, lower ? h - he - upperY : upperY) << j;
    }
  }
}

// The command dialogs' controls: each dialog found by its name, every picture and font one the
// skins and fonts know, every edit field of a size the factory makes, ids unique, every control
// inside the dialog's page (a label by its corner; the page is its background's size, or 240 x 417,
// the blue dialog background's, when the manifest gives none); and the frame holds the OK and
// Cancel switches.
TEST_F(LayoutValidator, EveryDialogKeepsTheRules) {
  const LayoutDialogTable& dialogs = LayoutDialogs();
  ASSERT_GT(dialogs.count, 0);
  for (int d = 0; d < dialogs.count; ++d) {
    const LayoutDialog& dialog = dialogs.dialogs[d];
    EXPECT_EQ(FindLayoutDialog(dialog.name), &dialog);
    ASSERT_TRUE(manifest.pictures.count(dialog.background)) << dialog.name << ": " << dialog.background;
    auto [pageW, pageH] = manifest.pictures[dialog.background];
    if (pageW == 0 || pageH == 0) pageW = 240, pageH = 417;
    std::set<int> ids;
    for (int i = 0; i < dialog.rowCount; ++i) {
      const LayoutDialogRow& row = dialog.rows[i];
      const std::string where = std::string(dialog.file) + ":" + std::to_string(row.line) + ": " + dialog.name;
      int w = row.width, h = row.height;
      switch (row.keyword) {
        case kLayoutDlgLabel:
          EXPECT_TRUE(manifest.fonts.count(row.skin)) << where << ": font " << row.skin;
          if (row.plate[0] != 0) {
            const auto plate = manifest.pictures.find(row.plate);
            ASSERT_NE(plate, manifest.pictures.end()) << where << ": plate " << row.plate;
            EXPECT_EQ(plate->second, std::make_pair(row.width, row.height)) << where << ": plate " << row.plate;
          }
          w = 1;  // a check box's label box runs past the page's edge; its short text does not
          break;
        case kLayoutDlgList:
        case kLayoutDlgSwitch: {
          const auto picture = manifest.pictures.find(row.skin);
          ASSERT_NE(picture, manifest.pictures.end()) << where << ": picture " << row.skin;
          w = picture->second.first, h = picture->second.second;
          break;
        }
        case kLayoutDlgField:
        case kLayoutDlgName:
          EXPECT_TRUE(manifest.editSizes.count({w, h})) << where << ": no edit field of " << w << " x " << h;
          break;
        case kLayoutDlgCheck:
          w = h = 11;
          break;
        default:
          ADD_FAILURE() << where << ": keyword " << row.keyword;
      }
      if (row.id != -1) {
        EXPECT_TRUE(ids.insert(row.id).second) << where << ": id " << row.id << " repeats";
      }
      EXPECT_TRUE(row.x >= 0 && row.y >= 0 && row.x + w <= pageW && row.y + h <= pageH)
          << where << ": (" << row.x << ", " << row.y << ") " << w << " x " << h << " leaves the page";
    }
  }
  const LayoutDialog* frame = FindLayoutDialog("CommandDialog");
  ASSERT_NE(frame, nullptr);
  for (const int id : {1010, 1011}) {
    const LayoutDialogRow* row = FindLayoutDialogRow(*frame, id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_EQ(row->keyword, kLayoutDlgSwitch);
  }
  EXPECT_EQ(FindLayoutDialog("NoSuchDialog"), nullptr);
}

// A panel's text may show a parameter (the Software Setup page's file path), a page's may not; a
// page's own list ids (the port lists) need no parameter, an id outside them does.
TEST_F(LayoutValidator, PanelTextsShowParametersAndOwnIdsNeedNone) {
  const LayoutRecord* panel = FindLayoutPanel("GlobalSoftwareSetup");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(PanelFaults(*panel).empty());

  const LayoutPageInfo asPage{1025, panel->group, panel->image, "", 0, panel->caption};
  const std::vector<std::string> onPage = CheckLayoutPage(*panel, asPage, root.get(), manifest);
  ASSERT_FALSE(onPage.empty());
  EXPECT_NE(onPage.front().find("resolves to a parameter"), std::string::npos) << onPage.front();

  std::vector<LayoutRecord> rows(panel->children, panel->children + panel->childCount);
  int list = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].paramId == static_cast<int>(0xFFFF0001u)) list = static_cast<int>(i);
  }
  ASSERT_GE(list, 0);
  rows[list].paramId = static_cast<int>(0xFFFF0100u);
  const std::vector<std::string> faults = PanelFaults(*panel, rows.data());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults.front().find("resolves to no parameter"), std::string::npos) << faults.front();
}

// The Combination and Multi panels' lamps and centred texts are checked at the size they are made:
// a large lamp moved down onto its column's first caption overlaps it, and a centred text in an
// unknown font is refused.
TEST_F(LayoutValidator, PanelLampsAndCentredTextsKeepTheRules) {
  const LayoutRecord* panel = FindLayoutPanel("CombiEQ");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(PanelFaults(*panel).empty());
  std::vector<LayoutRecord> rows(panel->children, panel->children + panel->childCount);
  int lamp = -1, caption = -1;
  for (size_t i = 0; i < rows.size() && caption < 0; ++i) {
    const int code = GetLayoutControlKind(rows[i]);
    if (code == kLayoutMidiLampL && lamp < 0) lamp = static_cast<int>(i);
    if (code == kLayoutCText && lamp >= 0) caption = static_cast<int>(i);
  }
  ASSERT_GE(caption, 0);
  struct Case {
    const char* what;
    void (*change)(LayoutRecord& lampRow, LayoutRecord& captionRow);
    const char* fault;
  };
  const Case cases[] = {
      {"lamp on the caption", [](LayoutRecord& l, LayoutRecord& c) { l.y = c.y - 8; }, "overlaps row"},
      {"caption in no font", [](LayoutRecord&, LayoutRecord& c) { c.image = "FontNone"; }, "is not a known font"},
  };
  for (const Case& c : cases) {
    std::vector<LayoutRecord> changedRows = rows;
    c.change(changedRows[size_t(lamp)], changedRows[size_t(caption)]);
    const std::vector<std::string> faults = PanelFaults(*panel, changedRows.data());
    ASSERT_EQ(faults.size(), 1u) << c.what;
    EXPECT_NE(faults.front().find(c.fault), std::string::npos) << c.what << ": " << faults.front();
  }
}

// The effect pages' routing boxes: the graph lies under the effect rows, yet is checked at the
// size it is made (90 high) and for its id; a level knob at the knob's size.
TEST_F(LayoutValidator, RoutingPanelsCheckGraphsAndKnobsAtTheirSize) {
  struct Case {
    const char* panel;
    int code;
    void (*change)(LayoutRecord& row);
    const char* fault;
  };
  const Case cases[] = {
      {"CombiInsertFxRouting", kLayoutFxRouteT, [](LayoutRecord& r) { r.paramId = 0x12500; }, "routing graph row"},
      {"MultiInsertFxRouting", kLayoutFxRouteT, [](LayoutRecord& r) { r.y = 405 - 80; }, "outside the page"},
      // The master knob moved left under the TFX row's selector (which ends at x 637, y 71).
      {"CombiMasterFxRouting", kLayoutFxKnob,
       [](LayoutRecord& r) {
         if (r.x == 674) r.x = 610, r.y = 40;
       },
       "overlaps row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    const LayoutRecord* panel = FindLayoutPanel(c.panel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(PanelFaults(*panel).empty());
    std::vector<LayoutRecord> rows(panel->children, panel->children + panel->childCount);
    for (LayoutRecord& row : rows) {
      if (GetLayoutControlKind(row) == c.code) c.change(row);
    }
    const std::vector<std::string> faults = PanelFaults(*panel, rows.data());
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults.front());
    EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
  }
}

// The modulation-source pickers carry the program's 108 source rows, on pages bound in the program
// being edited; the easy-edit pickers the 16 easy-edit targets. Part of the completeness check:
// skipped while pages are missing.
TEST_F(LayoutValidator, PickerRowsCarryTheirIds) {
  const LayoutIdList missing = LayoutMissingPages();
  if (missing.count > 0) GTEST_SKIP() << missing.count << " pages not defined yet";
  const TableRegistryEntry* osc = FindTable(GeneratedTables(), "ProgOSCTable");
  ASSERT_NE(osc, nullptr);
  std::set<int> sources;
  for (uint32_t i = 0; i < osc->desc->count; ++i) {
    const ParamInfo& row = osc->desc->rows[i];
    if (row.id != -1 && (row.type == PT_LIST || row.type == PT_LONGLIST) && row.minValue == 0 && row.maxValue == 50) {
      sources.insert(row.id);
    }
  }
  ASSERT_EQ(sources.size(), 108u);
  std::set<int> ams, easy, wantEasy;
  int amsRows = 0, easyRows = 0;
  for (int i = 0; i < 16; ++i) wantEasy.insert(static_cast<int>(0x91000010u + i));
  const PageLayoutTable& table = LayoutPages();
  for (int p = 0; p < table.count; ++p) {
    const LayoutRecord& page = table.pages[p];
    const LayoutPageInfo* info = FindLayoutPageInfo(page.group);
    ASSERT_NE(info, nullptr);
    for (int r = 0; r < page.childCount; ++r) {
      const LayoutRecord& row = page.children[r];
      const int code = GetLayoutControlKind(row);
      if (code == kLayoutParamSelAMS) {
        ++amsRows;
        ams.insert(row.paramId);
        const int kind = row.group == kLayoutGroupEditKind   ? 3
                         : row.group == kLayoutGroupPlayKind ? 2
                                                             : info->sectionKind;
        EXPECT_EQ(kind, 3) << LayoutRowSourceFile(&row) << ":" << LayoutRowSourceLine(&row);
      } else if (code == kLayoutParamSelEasyEditPID) {
        ++easyRows;
        easy.insert(row.paramId);
      }
    }
  }
  EXPECT_EQ(amsRows, 108);
  EXPECT_EQ(ams, sources);
  EXPECT_EQ(easyRows, 16);
  EXPECT_EQ(easy, wantEasy);
}

// The AMS mixer pages' titles carry the type parameters' label ids, and the "Gate Control" titles
// type parameter + 0x1017F00, with no control of those ids on the page; elsewhere such a text is a
// label of no control.
TEST_F(LayoutValidator, MixerTitlesAreNoStrayLabels) {
  const LayoutRecord rows[] = {
      {"text", "", "FontHelvB11", 1121, 0x1100 + kLayoutLabelOffset, 10, 8, 150, 13, 0, nullptr},
      {"text", "Gate Control", "FontHelvB11", 1121, 0x1100 + 0x1000000 + kLayoutLabelOffset, 200, 8, 150, 13, 0,
       nullptr},
  };
  for (int pageId : {1064, 1065}) {
    const LayoutRecord page{"Layer", "", "", pageId, -1, 0, 0, 559, 230, 2, rows};
    const LayoutPageInfo info{pageId, 3, "", "", 0, ""};
    const std::vector<std::string> faults = CheckLayoutPage(page, info, root.get(), manifest);
    if (pageId == 1064) {
      EXPECT_TRUE(faults.empty()) << faults.front();
    } else {
      EXPECT_EQ(faults.size(), 2u);
      for (const std::string& fault : faults) EXPECT_NE(fault.find("names no control"), std::string::npos) << fault;
    }
  }
}

// The Combination tone adjust page puts a 129-pixel selector where each target row stands: a
// "Type" label back at x 98, beside the 40-pixel placeholder, lies under that selector.
TEST_F(LayoutValidator, ToneAdjustTargetsCountAtTheSizeThePageGivesThem) {
  const LayoutRecord* page = FindLayoutLayer(1079);
  ASSERT_NE(page, nullptr);
  const LayoutPageInfo* info = FindLayoutPageInfo(1079);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(CheckLayoutPage(*page, *info, root.get(), manifest).empty());
  std::vector<LayoutRecord> rows(page->children, page->children + page->childCount);
  int label = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].paramId == 0x1C00 + kLayoutLabelOffset) label = static_cast<int>(i);
  }
  ASSERT_GE(label, 0);
  rows[label].x = 98;
  LayoutRecord changed = *page;
  changed.children = rows.data();
  const std::vector<std::string> faults = CheckLayoutPage(changed, *info, root.get(), manifest, page->children);
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.front().find("overlaps row"), std::string::npos) << faults.front();
}

// One changed row of page 1025 per case; each must give a fault naming its rule.
TEST_F(LayoutValidator, EachRuleCatchesAOneRowChange) {
  const LayoutRecord* page = FindLayoutLayer(1025);
  ASSERT_NE(page, nullptr);
  const LayoutPageInfo* info = FindLayoutPageInfo(1025);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(CheckLayoutPage(*page, *info, root.get(), manifest).empty());

  auto find = [&](const char* kind, int id) {
    for (int i = 0; i < page->childCount; ++i) {
      if (std::strcmp(page->children[i].kind, kind) == 0 && page->children[i].paramId == id) return i;
    }
    return -1;
  };
  const int valuebar = find("valuebar", 0x12), knob = find("knob", 0xC07), push = find("push", 0x14);
  const int oscimg = find("oscimg", 0x12700), label = find("text", 0x12 + kLayoutLabelOffset);
  const int heading = find("text", -1), edit = find("edittext", 0x0C06), other = find("valuebar", 0x13);
  ASSERT_TRUE(valuebar >= 0 && knob >= 0 && push >= 0 && oscimg >= 0 && label >= 0 && heading >= 0 && edit >= 0 &&
              other >= 0);
  struct Case {
    const char* what;
    int row;
    void (*change)(LayoutRecord&, const LayoutRecord&);
    const char* rule;
  };
  const Case kCases[] = {
      {"an id on no row", valuebar, [](LayoutRecord& r, const LayoutRecord&) { r.paramId = 0x7777; },
       "resolves to no parameter"},
      {"a list id on a knob", knob, [](LayoutRecord& r, const LayoutRecord&) { r.paramId = 0x0C0C; },
       "does not fit its parameter"},
      {"a switch on a number", push, [](LayoutRecord& r, const LayoutRecord&) { r.paramId = 0x0C01; },
       "does not fit its parameter"},
      {"a row 1 px outside", edit, [](LayoutRecord& r, const LayoutRecord&) { r.x = 802 - 40 + 1; },
       "outside the page"},
      {"a row above the page", heading, [](LayoutRecord& r, const LayoutRecord&) { r.y = -1; }, "outside the page"},
      {"two overlapping controls", valuebar,
       [](LayoutRecord& r, const LayoutRecord& o) {
         r.x = o.x + 5;
         r.y = o.y;
       },
       "overlaps row"},
      {"an unknown keyword", valuebar, [](LayoutRecord& r, const LayoutRecord&) { r.kind = "valubar"; },
       "unknown keyword"},
      {"a foreign graph id", oscimg, [](LayoutRecord& r, const LayoutRecord&) { r.paramId = 0x12500; }, "graph ids"},
      {"a graph id on a control", valuebar, [](LayoutRecord& r, const LayoutRecord&) { r.paramId = 0x12700; },
       "graph id on a row"},
      {"a label away from its control", label, [](LayoutRecord& r, const LayoutRecord&) { r.y = 150; }, "not beside"},
      {"a label of no control", label,
       [](LayoutRecord& r, const LayoutRecord&) { r.paramId = 0x77 + kLayoutLabelOffset; }, "names no control"},
      {"an unknown picture", push, [](LayoutRecord& r, const LayoutRecord&) { r.image = "Switch_Nowhere"; },
       "not in the skins"},
      {"an unknown font", heading, [](LayoutRecord& r, const LayoutRecord&) { r.image = "FontNowhere"; },
       "not a known font"},
      {"a control without id", valuebar, [](LayoutRecord& r, const LayoutRecord&) { r.paramId = -1; },
       "needs a parameter id"},
      {"a value bar of no factory width", valuebar, [](LayoutRecord& r, const LayoutRecord&) { r.width = 95; },
       "no value bar 95 wide"},
      {"an edit field of no factory size", edit, [](LayoutRecord& r, const LayoutRecord&) { r.width = 34; },
       "no edit field 34 x 13"},
      {"a drop-down too narrow", find("popupmenu", 0x0B00), [](LayoutRecord& r, const LayoutRecord&) { r.width = 30; },
       "narrower than 31"},
      {"an id twice", valuebar, [](LayoutRecord& r, const LayoutRecord&) { r.paramId = 0x13; }, "repeats row"},
  };
  for (const Case& c : kCases) {
    std::vector<LayoutRecord> rows(page->children, page->children + page->childCount);
    c.change(rows[c.row], page->children[other]);
    LayoutRecord changed = *page;
    changed.children = rows.data();
    const std::vector<std::string> faults = CheckLayoutPage(changed, *info, root.get(), manifest, page->children);
    bool found = false;
    for (const std::string& fault : faults) found = found || fault.find(c.rule) != std::string::npos;
    EXPECT_TRUE(found) << c.what << ": " << (faults.empty() ? "no fault" : faults.front());
    if (found) {
      EXPECT_NE(faults.front().find("data/layouts/program_1025.lay:"), std::string::npos) << faults.front();
    }
  }
}

}  // namespace
}  // namespace N58237

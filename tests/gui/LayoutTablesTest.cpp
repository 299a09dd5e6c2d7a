// The page layout tables and the layout database: counts, page lookup, the rows the editor relies
// on, the keyword map, the factory rules by width and font, the shared instance's counting and
// the graph binders' parameter ids.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>

#include "gui/frame/LayoutDatabase.h"
#include "teska_layouts/LayoutTables.h"

namespace N58237 {
namespace {

// The pages in table order with their row counts, and the rows per keyword over all pages.
constexpr std::array<std::array<int, 2>, 74> kPages = {{
    {1026, 18},  {1027, 87},  {1025, 56},  {1042, 35},  {1028, 73},  {1029, 26},  {1031, 35},  {1043, 27},  {1044, 79},
    {1045, 79},  {1047, 57},  {1048, 57},  {1049, 66},  {1058, 54},  {1059, 54},  {1060, 54},  {1061, 54},  {1062, 45},
    {1063, 94},  {1064, 94},  {1065, 42},  {1050, 50},  {1051, 66},  {1052, 51},  {1053, 77},  {1054, 50},  {1055, 66},
    {1056, 51},  {1057, 77},  {1066, 28},  {1067, 47},  {1068, 75},  {1069, 28},  {1070, 47},  {1071, 75},  {1072, 13},
    {1073, 7},   {1074, 54},  {1075, 34},  {1076, 12},  {1037, 43},  {1038, 43},  {1039, 43},  {1040, 43},  {1078, 90},
    {1079, 91},  {1080, 47},  {1083, 35},  {1084, 35},  {1085, 175}, {1086, 211}, {1087, 273}, {1088, 171}, {1089, 207},
    {1090, 60},  {1091, 38},  {1092, 21},  {1093, 74},  {1094, 91},  {1095, 47},  {1098, 35},  {1099, 35},  {1100, 175},
    {1101, 211}, {1102, 273}, {1103, 171}, {1104, 207}, {1105, 60},  {1106, 38},  {1107, 21},  {1115, 64},  {1116, 63},
    {1117, 58},  {1118, 24},
}};

// The counts add up to 5367, the row total the completeness check asks for, so a row added to any
// page means raising its keyword's count here, its page's count in kPages and that total together.
// A keyword listed with 0 is known but must stand on no page.
const std::map<std::string, int> kKeywordRows = {
    {"text", 1602},
    {"checkbox", 911},
    {"edittext", 655},
    {"activetext", 0},
    {"popupmenu", 554},
    {"valuebar", 520},
    {"valuebar2", 33},
    {"knob", 12},
    {"push", 47},
    {"keytrk", 6},
    {"velozone", 2},
    {"velozonedr", 3},
    {"bmp", 714},
    {"mltsndsel", 0},
    {"sndsel", 0},
    {"drmsndsel", 2},
    {"drmpatsel", 1},
    {"drmpatselL", 1},
    {"exctrlsel", 0},
    {"paramsel", 27},
    {"paramselSS", 32},
    {"paramselS", 0},
    {"paramselM", 7},
    {"paramselML", 4},
    {"paramselL", 52},
    {"paramselLL", 0},
    {"paramselLLL", 10},
    {"paramselAMS", 108},
    {"paramselEasyEditPID", 16},
    {"progselect", 16},
    {"progselectL", 16},
    {"oscimg", 4},
    {"arpptsw", 10},
    {"arpassign", 2},
};

// Joins the ids with single blanks, the blank going before every id but the first, so an empty
// list gives an empty text.
std::string MissingPagesText() {
  std::string text;
  const LayoutIdList missing = LayoutMissingPages();
  for (int i = 0; i < missing.count; ++i) text += (i ? " " : "") + std::to_string(missing.ids[i]);
  return text;
}

// Every page row's shape, whatever pages are present: in table order, "Layer", 559 x 230, and the
// control rows of each page consecutive.
TEST(LayoutTables, PageRowsStandInTableOrderWithTheirRows) {
  // Defined and missing pages must add up to 74, so a page that drops out of the tables without
  // being reported as missing fails here.
  const PageLayoutTable& table = LayoutPages();
  ASSERT_EQ(table.count + LayoutMissingPages().count, 74);
  // The index into kPages only moves forward. Undefined pages are stepped over: with 1025 missing,
  // the search for 1042 goes from entry 1 to entry 3. A page standing too late finds its entry
  // already passed, runs the index to the end and fails the assertion.
  size_t order = 0;
  // Walks the one shared row array: each page's children must begin exactly where the previous
  // page's rows ended, compared as pointers, so a gap, an overlap or a page pointing at other
  // storage shows at the first page it affects.
  const LayoutRecord* next = layout_data::kRows;
  for (int i = 0; i < table.count; ++i) {
    const LayoutRecord& page = table.pages[i];
    while (order < kPages.size() && kPages[order][0] != page.group) ++order;
    ASSERT_LT(order, kPages.size()) << "page " << page.group << " out of table order";
    EXPECT_STREQ(page.kind, "Layer");
    EXPECT_STREQ(page.caption, "");
    EXPECT_STREQ(page.image, "");
    EXPECT_EQ(page.paramId, -1);
    EXPECT_EQ(page.x, 0);
    EXPECT_EQ(page.y, 0);
    EXPECT_EQ(page.width, 559);
    EXPECT_EQ(page.height, 230);
    EXPECT_EQ(page.children, next) << "page " << page.group;
    next += page.childCount;
    // Rows are leaves: nesting ends at the page, so code that walks a page needs one loop and no
    // recursion.
    for (int r = 0; r < page.childCount; ++r) {
      EXPECT_EQ(page.children[r].childCount, 0);
      EXPECT_EQ(page.children[r].children, nullptr);
    }
  }
  // After the last page the walk must stand one past the final row, otherwise the array holds rows
  // that belong to no page.
  EXPECT_EQ(next, layout_data::kRows + layout_data::kRowCount);
}

// The completeness check: the counts the editor is built for. Skipped, naming the pages, while
// pages are still to be defined.
TEST(LayoutTables, CountsAreTheParts) {
  // The skip leaves the test at once, so the exact totals below are compared only when the tables
  // are complete.
  if (LayoutMissingPages().count > 0) GTEST_SKIP() << "pages not defined yet: " << MissingPagesText();
  const PageLayoutTable& table = LayoutPages();
  // An assertion rather than an expectation, because the loop below indexes the page table up to
  // 73 without asking its count again.
  ASSERT_EQ(table.count, 74);
  int rows = 0;
  std::map<std::string, int> keywords;
  std::map<int, int> groups;
  int labels = 0;
  for (int i = 0; i < 74; ++i) {
    const LayoutRecord& page = table.pages[i];
    EXPECT_EQ(page.group, kPages[i][0]);
    EXPECT_EQ(page.childCount, kPages[i][1]) << "page " << page.group;
    rows += page.childCount;
    for (int r = 0; r < page.childCount; ++r) {
      const LayoutRecord& row = page.children[r];
      ++keywords[row.kind];
      ++groups[row.group];
      // Counts labels: a text row whose id is another row's id on the same page plus
      // kLayoutLabelOffset. Text rows with id -1 are plain captions and are passed over.
      if (std::strcmp(row.kind, "text") != 0 || row.paramId == -1) continue;
      for (int c = 0; c < page.childCount; ++c) {
        // Rows with id -1 are left out first, or a text with the id kLayoutLabelOffset - 1 would
        // pass as the label of any row without a parameter. The break counts a label once even
        // when several rows carry its control's id.
        if (c != r && page.children[c].paramId != -1 && page.children[c].paramId + kLayoutLabelOffset == row.paramId) {
          ++labels;
          break;
        }
      }
    }
  }
  EXPECT_EQ(rows, 5367);
  // Indexing the map adds a 0 for a keyword that no row uses, which lets the entries listed with 0
  // be compared like the others. The loop after it goes the other way and catches keywords that
  // are used but not listed.
  for (const auto& [keyword, count] : kKeywordRows) EXPECT_EQ(keywords[keyword], count) << keyword;
  for (const auto& [keyword, count] : keywords) EXPECT_TRUE(kKeywordRows.count(keyword)) << keyword;
  EXPECT_EQ(labels, 162);
  // The two oscillator picture selectors of 1042 bind in the program play section, as every page
  // would have it; no other row leaves its page's section.
  EXPECT_EQ(groups[1024], 2);
  for (const auto& [group, count] : groups) {
    EXPECT_TRUE(group == 1024 || (group >= 1120 && group <= 1126)) << "group " << group;
  }
}

// 1030 falls between two ids that do exist, 1029 and 1031, so the lookup has to match the exact id
// and not a range.
TEST(LayoutTables, FindLayerGivesThePageRowOrNull) {
  EXPECT_EQ(FindLayoutLayer(1030), nullptr);
  EXPECT_EQ(FindLayoutLayer(0), nullptr);
  const LayoutRecord* page = FindLayoutLayer(1025);
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->kind, "Layer");
  EXPECT_EQ(page->group, 1025);
  EXPECT_EQ(page->childCount, 56);
}

// The seven rows of page 1025 the editor's own pages rely on, as they stand in the table. A knob row
// gives no size: the knob is 36 x 36 whatever a row says.
TEST(LayoutTables, Page1025HoldsItsGivenRows) {
  const LayoutRecord* page = FindLayoutLayer(1025);
  ASSERT_NE(page, nullptr);
  struct Given {
    const char* kind;
    const char* caption;
    const char* image;
    int group, paramId, x, y, width, height;
  };
  // The image field holds a picture name on a bmp or push row but a font name on a text row.
  const Given kGiven[] = {
      {"bmp", "", "Container_Horizontal_Sub", 1126, -1, 10, 4, 585, 0},
      {"text", "OSC 1/2 & Drum Track", "FontArialB12", 1120, -1, 15, 8, 140, 13},
      {"paramselM", "", "", 1122, 0x18, 82, 28, 96, 13},
      {"oscimg", "", "", 1121, 0x12700, 25, 46, 1, 0},
      {"push", "", "Switch_Mute", 1123, 0x14, 94, 176, 13, 13},
      {"valuebar", "", "", 1124, 0x12, 94, 194, 96, 13},
      {"knob", "", "", 1124, 0xC07, 412, 134, 0, 0},
  };
  // Looks for each given row anywhere on the page and compares every field listed, so rows may be
  // reordered or added around these seven, but moving one by a pixel fails.
  for (const Given& g : kGiven) {
    bool found = false;
    for (int r = 0; r < page->childCount && !found; ++r) {
      const LayoutRecord& row = page->children[r];
      found = std::strcmp(row.kind, g.kind) == 0 && std::strcmp(row.caption, g.caption) == 0 &&
              std::strcmp(row.image, g.image) == 0 && row.group == g.group && row.paramId == g.paramId &&
              row.x == g.x && row.y == g.y && row.width == g.width && row.height == g.height;
    }
    EXPECT_TRUE(found) << g.kind << " at " << g.x << "," << g.y;
  }
}

TEST(LayoutTables, KeywordsDropdownTypesAndTextStyles) {
  LayoutRecord row{"paramselEasyEditPID", "", "", 1122, -1, 0, 0, 0, 0, 0, nullptr};
  EXPECT_EQ(GetLayoutControlKind(row), kLayoutParamSelEasyEditPID);
  // The last three entries show that the match is exact: a capital letter, an empty keyword or a
  // trailing blank gives -1.
  const std::pair<const char*, int> kKinds[] = {{"text", 0},  {"checkbox", 11},  {"popupmenu", 14},
                                                {"bmp", 22},  {"exctrlsel", 28}, {"arpassign", 43},
                                                {"Text", -1}, {"", -1},          {"knob ", -1}};
  for (const auto& [keyword, code] : kKinds) EXPECT_EQ(GetLayoutControlKind(keyword), code) << keyword;
  EXPECT_EQ(GetLayoutControlKind(static_cast<const char*>(nullptr)), -1);

  // Pairs on both sides of a step fix the limits: 154 and 153, 40 and 39, 31 and 30. A width above
  // the largest limit still gives type 0, and anything below 31, negative widths included, gives
  // -1.
  const std::pair<int, int> kWidths[] = {{300, 0}, {154, 0}, {153, 1}, {128, 1}, {115, 2}, {96, 4},  {80, 5}, {72, 6},
                                         {65, 6},  {64, 7},  {40, 7},  {39, 9},  {31, 9},  {30, -1}, {0, -1}, {-5, -1}};
  for (const auto& [width, type] : kWidths) EXPECT_EQ(LayoutDropdownType(width), type) << width;

  EXPECT_EQ(LayoutTextStyle("FontArialB12"), 1);
  EXPECT_EQ(LayoutTextStyle("FontHelvB11"), 2);
  // FontGeneva10 is the beginning of this name yet has another style, so the whole name must
  // decide. A null font falls back to style 0.
  EXPECT_EQ(LayoutTextStyle("FontGeneva10ForLabel"), 3);
  EXPECT_EQ(LayoutTextStyle("FontGeneva10"), 0);
  EXPECT_EQ(LayoutTextStyle(nullptr), 0);
}

// The plan of a page: the container picture carried from a box row on, and each row's section kind.
TEST(LayoutTables, PlanCarriesContainersAndBindKinds) {
  const LayoutRecord rows[] = {
      {"checkbox", "", "", 1123, 0x8, 0, 0, 0, 0, 0, nullptr},
      {"bmp", "", "Container_Horizontal_Sub4", 1126, -1, 0, 0, 0, 0, 0, nullptr},
      {"checkbox", "", "", 1024, 0x9, 0, 0, 0, 0, 0, nullptr},
      {"bmp", "", "Image_LFO", 1121, -1, 0, 0, 0, 0, 0, nullptr},
      {"oscimg", "", "", 1121, 0x12700, 0, 0, 0, 0, 0, nullptr},
      {"valuebar", "", "", 1041, 0x12, 0, 0, 0, 0, 0, nullptr},
      {"bmp", "", "Container_FxKnob", 1127, -1, 0, 0, 0, 0, 0, nullptr},
      {"text", "x", "FontGeneva10", 1121, -1, 0, 0, 0, 0, 0, nullptr},
      {"nosuch", "", "", 1124, 0x10, 0, 0, 0, 0, 0, nullptr},
  };
  const LayoutRecord page{"Layer", "", "", 1025, -1, 0, 0, 559, 230, 9, rows};
  struct Want {
    int code;
    const char* container;
    int kind;
  };
  // The container starts as Container_SubTab_Base and changes on the very row that names a new
  // Container_ picture; Image_LFO is a bmp too but leaves it alone. The section kind is the 2
  // passed in, except that group 1041 turns the value bar's into 3. Pictures, texts and the oscimg
  // get -1, while the unknown keyword still gets a container and a kind.
  const Want kWant[] = {
      {kLayoutCheckBox, "Container_SubTab_Base", 2},
      {kLayoutBmp, "Container_Horizontal_Sub4", -1},
      {kLayoutCheckBox, "Container_Horizontal_Sub4", 2},
      {kLayoutBmp, "Container_Horizontal_Sub4", -1},
      {kLayoutOscImg, "Container_Horizontal_Sub4", -1},
      {kLayoutValueBar, "Container_Horizontal_Sub4", 3},
      {kLayoutBmp, "Container_FxKnob", -1},
      {kLayoutText, "Container_FxKnob", -1},
      {kLayoutUnknown, "Container_FxKnob", 2},
  };
  LayoutRowPlan plan[9];
  ASSERT_EQ(PlanLayoutRows(page, 2, plan, 9), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(plan[i].code, kWant[i].code) << i;
    EXPECT_STREQ(plan[i].container, kWant[i].container) << i;
    EXPECT_EQ(plan[i].bindKind, kWant[i].kind) << i;
  }
  // With room for 4 entries the result is 4, not the page's 9: it counts the rows planned, so a
  // caller with a short array gets only the first rows.
  EXPECT_EQ(PlanLayoutRows(page, 2, plan, 4), 4);
  // A page without rows has null children, so the count must be looked at before the pointer is
  // followed.
  const LayoutRecord empty{"Layer", "", "", 1025, -1, 0, 0, 559, 230, 0, nullptr};
  EXPECT_EQ(PlanLayoutRows(empty, 2, plan, 9), 0);
}

TEST(LayoutTables, GraphBinderIds) {
  KeyTrackBinderIds keys{};
  ASSERT_TRUE(LayoutKeyTrackIds(0x12500, &keys));
  EXPECT_EQ(keys.points, (std::array<int, 3>{0x1200, 0x1201, 0x1202}));
  EXPECT_EQ(keys.slopes, (std::array<int, 4>{0x1203, 0x1204, 0x1205, 0x1206}));
  EXPECT_EQ(keys.extra, -1);
  // The same struct is filled again, so every field has to be written on each call: extra goes
  // from -1 to 0 here.
  ASSERT_TRUE(LayoutKeyTrackIds(0x12503, &keys));
  EXPECT_EQ(keys.points, (std::array<int, 3>{0x1B00, 0x1B01, 0x1B02}));
  EXPECT_EQ(keys.slopes, (std::array<int, 4>{0x1B03, 0x1B04, 0x1B05, 0x1B06}));
  EXPECT_EQ(keys.extra, 0);
  const std::pair<int, int> kFirst[] = {{0x12501, 0x2200}, {0x12502, 0xB00}, {0x12504, 0xE00}, {0x12505, 0x1E00}};
  for (const auto& [graph, first] : kFirst) {
    ASSERT_TRUE(LayoutKeyTrackIds(graph, &keys));
    EXPECT_EQ(keys.points[0], first);
  }
  // The ids just past either end of 0x12500 to 0x12505 are refused.
  EXPECT_FALSE(LayoutKeyTrackIds(0x12506, &keys));
  EXPECT_FALSE(LayoutKeyTrackIds(0x124FF, &keys));

  VelocityZoneBinderIds zones{};
  ASSERT_TRUE(LayoutVelocityZoneIds(0x12600, &zones));
  // Zones lie 6 apart, so the last starts at 0x32A and its six ids end at 0x32F, right before the
  // lists. The three lists are interleaved from 0x330 on: entry 6 gives 0x342, 0x343 and 0x344.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(zones.zones[i], 0x300 + 6 * i);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(zones.lists[0][i], 0x330 + 3 * i);
    EXPECT_EQ(zones.lists[1][i], 0x331 + 3 * i);
    EXPECT_EQ(zones.lists[2][i], 0x332 + 3 * i);
  }
  EXPECT_EQ(zones.singles, (std::array<int, 2>{0x348, 0x347}));
  EXPECT_EQ(zones.last, 0);
  ASSERT_TRUE(LayoutVelocityZoneIds(0x12601, &zones));
  // The second graph has the first one's layout moved up by 0x1000: 0x306 becomes 0x1306.
  EXPECT_EQ(zones.zones[1], 0x1306);
  EXPECT_EQ(zones.singles, (std::array<int, 2>{0x1348, 0x1347}));
  ASSERT_TRUE(LayoutVelocityZoneIds(0x12602, &zones));
  // This graph counts in steps of 20 from 13, so zone 7 is 153. Its second and third lists are
  // swapped against the id order: entry 0 gives 30, 32, 31.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(zones.zones[i], 13 + 20 * i);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(zones.lists[0][i], 30 + 20 * i);
    EXPECT_EQ(zones.lists[1][i], 32 + 20 * i);
    EXPECT_EQ(zones.lists[2][i], 31 + 20 * i);
  }
  EXPECT_EQ(zones.singles, (std::array<int, 2>{-1, -1}));
  EXPECT_EQ(zones.last, -1);
  EXPECT_FALSE(LayoutVelocityZoneIds(0x12603, &zones));

  EXPECT_EQ(LayoutOscImageParam(0x12700), 24);
  EXPECT_EQ(LayoutOscImageParam(0x12701), 25);
  EXPECT_EQ(LayoutOscImageParam(0x12702), -1);
  // Two graph ids share parameter 0x900 and the order is not ascending, so the parameter can't be
  // computed from the id by an offset, nor the id found back from the parameter.
  const std::pair<int, int> kPatterns[] = {{0x12400, 0x700}, {0x12401, 0x900}, {0x12402, 0xA00},
                                           {0x12403, 0x800}, {0x12404, 0x900}, {0x12405, -1}};
  for (const auto& [graph, param] : kPatterns) EXPECT_EQ(LayoutArpPatternParam(graph), param);

  std::array<int, 16> steps{};
  ASSERT_TRUE(LayoutArpAssignIds(0x12901, &steps));
  // Steps lie 0x100 apart, so the last is 0xB09 + 0xF00 = 0x1A09. The lower graph id has the
  // higher base, 0xC09, and its last step, 0x1B09, also proves that the reused array was refilled.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(steps[i], 0xB09 + 0x100 * i);
  ASSERT_TRUE(LayoutArpAssignIds(0x12900, &steps));
  EXPECT_EQ(steps[15], 0xC09 + 0xF00);
  EXPECT_FALSE(LayoutArpAssignIds(0x12902, &steps));
}

}  // namespace
}  // namespace N58237

// The effect page's walk over its table: the worked example, captions and check boxes, the nine
// box styles, the empty type, the hidden slots, and every one of the 194 effect tables placed
// inside the page without overlaps.
#include <gtest/gtest.h>

#include <set>

#include "gui/pages/EffectPagePlan.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

// For a PT_BOX row the number fields describe the box: mn is its width in columns, mx its height
// in rows and flags its style. Row(PT_BOX, "", -1, 3, 1, 0) is thus a style 0 box three columns
// wide and one row high. An id of -1 stands for a row without a parameter.
ParamInfo Row(uint32_t type, const char* name = "", int id = -1, int mn = 0, int mx = 0, uint32_t flags = 0,
              const char* unit = "") {
  ParamInfo row{};
  row.name = name, row.unit = unit, row.id = id, row.type = type, row.minValue = mn, row.maxValue = mx;
  row.flags = flags, row.format = "";
  return row;
}

// Copies the rows out of the static table, so a test can index them like a hand-written list. The
// type indexes FxTypeTables directly and has to stay within 0 to 193, the range the loops below
// use.
std::vector<ParamInfo> TableRows(int type) {
  const ParamTableDesc& desc = FxTypeTables[type];
  return std::vector<ParamInfo>(desc.rows, desc.rows + desc.count);
}

struct PlanRect {
  int x, y, w, h;
};
PlanRect RectOf(const EffectPlanItem& item) { return {item.x, item.y, item.width, item.height}; }
// The comparisons are strict, so rectangles that merely touch do not overlap. A caption at x 211
// with width 83 ends at 294, just where its dropdown begins, and that must pass.
bool Overlap(const PlanRect& a, const PlanRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Shared edges count as inside here, unlike in Overlap, so an item may end exactly on the border
// of its box.
bool Inside(const PlanRect& in, const PlanRect& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

TEST(EffectPagePlan, WorkedExample) {
  const std::vector<ParamInfo> rows = {
      Row(PT_BOX, "", -1, 3, 1, 0),          Row(PT_LABEL, "Example"),
      Row(PT_BOX, "", -1, 1, 10, 5),         Row(PT_NUMBER, "Depth", 0x100, 0, 100),
      Row(PT_NUMBER, "Rate", 0x101, 0, 100), Row(PT_NUMBER, "Pre LEQ Gain", 0x102, -15, 15, 0, "dB")};
  const std::vector<EffectPlanItem> plan = PlanEffectPage(rows);
  // One table row can yield several items, such as a caption and its value bar, so a lookup needs
  // both the row index and the kind. The pointer goes into plan, which must stay unchanged while
  // it is used.
  auto find = [&](int row, EffectPlanKind kind) -> const EffectPlanItem* {
    for (const EffectPlanItem& item : plan)
      if (item.row == row && item.kind == kind) return &item;
    return nullptr;
  };
  const EffectPlanItem* titleBox = find(0, EffectPlanKind::kBox);
  ASSERT_NE(titleBox, nullptr);
  EXPECT_EQ(std::make_tuple(titleBox->x, titleBox->y, titleBox->width, titleBox->height),
            std::make_tuple(10, 4, 585, 19));
  EXPECT_STREQ(titleBox->picture, "Container_Horizontal_Sub1");
  // The title sits 5 right of and 4 below the corner of its box at (10, 4). The box row itself
  // moved nothing down: the label after it still gets the first row's y, 8.
  const EffectPlanItem* title = find(1, EffectPlanKind::kTitle);
  EXPECT_EQ(std::make_tuple(title->x, title->y, title->text), std::make_tuple(15, 8, std::string("Example")));
  // The label has used the first row, so this box opens at the second: the title box ends at 4 +
  // 19 = 23 and the column box starts at 25.
  const EffectPlanItem* column = find(2, EffectPlanKind::kBox);
  EXPECT_EQ(std::make_tuple(column->x, column->y, column->width, column->height), std::make_tuple(10, 25, 195, 199));
  EXPECT_STREQ(column->picture, "Container_SubTab_Base");
  const EffectPlanItem* caption = find(3, EffectPlanKind::kCaption);
  // The control follows the 83 pixel caption: 15 + 83 = 98.
  const EffectPlanItem* bar = find(3, EffectPlanKind::kValueBar);
  EXPECT_EQ(std::make_pair(caption->x, caption->y), std::make_pair(15, 28));
  EXPECT_EQ(std::make_tuple(bar->x, bar->y, bar->paramId), std::make_tuple(98, 28, 0x100));
  // Rows are 20 pixels apart, so the bars stand at 28, 48 and 68.
  EXPECT_EQ(find(4, EffectPlanKind::kValueBar)->y, 48);
  EXPECT_EQ(find(5, EffectPlanKind::kValueBar)->y, 68);
  // A unit is added in brackets after the name; with an empty unit, as for "Rate", the caption is
  // the bare name.
  EXPECT_EQ(find(5, EffectPlanKind::kCaption)->text, "Pre LEQ Gain [dB]");
  EXPECT_EQ(find(4, EffectPlanKind::kCaption)->text, "Rate");
}

TEST(EffectPagePlan, CheckBoxesColumnsAndControlKinds) {
  // The "\n" and "" labels yield no items, but together they move the walk from the first column
  // at (15, 8) to the next one at (211, 28), 196 pixels to the right. The PT_STRING row and the
  // row of type 11 get a caption and no control.
  const std::vector<ParamInfo> rows = {Row(PT_SWITCH, "Sync", 1, 0, 1),
                                       Row(PT_LABEL, "\n"),
                                       Row(PT_LABEL, ""),
                                       Row(PT_LIST, "Mode", 2, 0, 3),
                                       Row(PT_LONGLIST, "Type", 3, 0, 99),
                                       Row(PT_NUMBERBAR, "Bar", 4),
                                       Row(PT_NUMBERFIELD, "Num", 5),
                                       Row(PT_STRING, "Text", 6),
                                       Row(PT_SUBLABEL, "Sub"),
                                       Row(PT_WIDELABEL, "Wide"),
                                       Row(11, "Odd", 7)};
  const std::vector<EffectPlanItem> plan = PlanEffectPage(rows);
  std::vector<std::tuple<int, EffectPlanKind, int, int, int>> got;
  for (const EffectPlanItem& item : plan) got.emplace_back(item.row, item.kind, item.x, item.y, item.width);
  using K = EffectPlanKind;
  // The check box comes first on screen but second in the plan: the box is at 15 and its caption
  // 18 further right, at 33. Comparing whole lists also pins the order of the items and shows that
  // no others are made.
  const std::vector<std::tuple<int, EffectPlanKind, int, int, int>> want = {
      {0, K::kCaption, 33, 8, 120},      {0, K::kCheckBox, 15, 8, 11},    {3, K::kCaption, 211, 28, 83},
      {3, K::kDropdown, 294, 28, 96},    {4, K::kCaption, 211, 48, 83},   {4, K::kSelector, 294, 48, 96},
      {5, K::kCaption, 211, 68, 83},     {5, K::kValueBar, 294, 68, 88},  {6, K::kCaption, 211, 88, 83},
      {6, K::kNumberField, 294, 88, 40}, {7, K::kCaption, 211, 108, 83},  {8, K::kTitle, 211, 128, 188},
      {9, K::kTitle, 211, 148, 376},     {10, K::kCaption, 211, 168, 83},
  };
  EXPECT_EQ(got, want);
}

TEST(EffectPagePlan, NineBoxStyles) {
  // r is the first row, c the width in columns and n the height in rows. Top and height depend on
  // r together: three rows of style 3 give 25 and 59 from row 1, but 47 and 57 from row 2. The
  // bottom edge still moves by one row, from 84 to 104.
  struct Case {
    int style, r, c, n, top, width, height;
  } cases[] = {{0, 0, 3, 1, 4, 585, 19},    {1, 0, 2, 1, 5, 391, 18},    {2, 1, 1, 10, 25, 193, 199},
               {2, 3, 1, 4, 67, 193, 77},   {3, 1, 2, 3, 25, 391, 59},   {3, 2, 1, 3, 47, 195, 57},
               {4, 1, 1, 10, 25, 193, 199}, {5, 1, 1, 10, 25, 195, 199}, {6, 1, 1, 10, 25, 196, 199},
               {7, 1, 1, 10, 25, 193, 197}, {8, 1, 4, 2, 25, 784, 37}};
  for (const Case& c : cases) {
    // Reset for each case, so that a result left from the case before cannot pass for a new one.
    int top = 0, width = 0, height = 0;
    ASSERT_TRUE(EffectBoxRect(c.style, 10, c.r, c.c, c.n, &top, &width, &height));
    EXPECT_EQ(std::make_tuple(top, width, height), std::make_tuple(c.top, c.width, c.height)) << c.style;
  }
  int top, width, height;
  EXPECT_FALSE(EffectBoxRect(9, 10, 1, 1, 1, &top, &width, &height));
  // A box of style 9 builds nothing, and still takes no row.
  const std::vector<EffectPlanItem> plan = PlanEffectPage({Row(PT_BOX, "", -1, 1, 1, 9), Row(PT_NUMBER, "A", 1, 0, 9)});
  ASSERT_EQ(plan.size(), 3u);  // the box row's empty caption, the caption and the bar
  EXPECT_EQ(plan[2].y, 8);
}

TEST(EffectPagePlan, EmptyTypeAndHiddenSlots) {
  const std::vector<EffectPlanItem> plan = PlanEffectPage(TableRows(0));
  // Box rows leave a caption with empty text in the plan. It draws nothing, so it is left out
  // before the kinds are compared.
  std::vector<EffectPlanKind> kinds;
  for (const EffectPlanItem& item : plan)
    if (!(item.kind == EffectPlanKind::kCaption && item.text.empty())) kinds.push_back(item.kind);
  EXPECT_EQ(kinds, (std::vector<EffectPlanKind>{EffectPlanKind::kBox, EffectPlanKind::kTitle}));
  EXPECT_EQ(plan.back().text, "No Effect");

  // The second argument is the effect type in the slot before the one asked about. 171 and 172 pin
  // the limit from which a type takes two slots.
  EXPECT_TRUE(EffectSlotHidden(1, 172));  // IFX1 double-size hides IFX2
  EXPECT_FALSE(EffectSlotHidden(1, 171));
  EXPECT_TRUE(EffectSlotHidden(4, 193));
  EXPECT_TRUE(EffectSlotHidden(6, 193));   // MFX1 hides MFX2
  EXPECT_FALSE(EffectSlotHidden(5, 193));  // IFX5 never hides MFX1
  // The first slot has no slot before it, so even a double-size type leaves it visible.
  EXPECT_FALSE(EffectSlotHidden(0, 193));
  EXPECT_FALSE(EffectSlotHidden(7, 193));  // TFX is never hidden
  // Within kind 0, slots 0 and 4 lie in one run, 0x2C00 + slot, while slots 6 and 7 have bases of
  // their own. Kind 3 and a negative slot have no parameter and give 0.
  struct Case {
    int kind, slot, id;
  } cases[] = {{0, 0, 0x2C00}, {0, 4, 0x2C04}, {0, 6, 0x3201}, {0, 7, 0x3500}, {2, 2, 0x0D02}, {2, 5, 0x1300},
               {2, 7, 0x1600}, {4, 1, 0x6501}, {4, 5, 0x6B00}, {4, 9, 0x6E00}, {3, 0, 0},      {2, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(EffectTypeParamId(c.kind, c.slot), c.id) << c.kind << "/" << c.slot;
}

// Each heading names one block: two blocks of a page under the same title leave the user guessing
// which one a control belongs to.
TEST(EffectPagePlan, NoEffectPageRepeatsAHeading) {
  for (int type = 0; type < 194; ++type) {
    // A new set for each type: different pages may share a heading, one page may not.
    std::set<std::string> seen;
    for (const EffectPlanItem& item : PlanEffectPage(TableRows(type))) {
      if (item.kind == EffectPlanKind::kTitle) {
        EXPECT_TRUE(seen.insert(item.text).second) << "type " << type << " repeats \"" << item.text << "\"";
      }
    }
  }
}

// A modulation source and its amount stand in one column under the row that names what they
// modulate, never split over two columns or opening one on their own. That row is their heading
// ("Band2 Gain D-mod"), or the parameter itself: a value a modulation can move (Wet/Dry's
// "Source" under "Wet/Dry"), or the list that chooses what it moves (the graphic EQ's "Gain Mod
// Band"). A switch, a "Time Over?>" indicator or another pair's amount names nothing they move.
TEST(EffectPagePlan, EveryModulationPairStandsUnderWhatItModulates) {
  int pairs = 0;
  for (int type = 0; type < 194; ++type) {
    const std::vector<ParamInfo> rows = TableRows(type);
    const std::vector<EffectPlanItem> plan = PlanEffectPage(rows);
    auto captionOf = [&](int row) -> const EffectPlanItem* {
      for (const EffectPlanItem& item : plan)
        if (item.row == row && item.kind == EffectPlanKind::kCaption) return &item;
      return nullptr;
    };
    for (int r = 0; r + 1 < static_cast<int>(rows.size()); ++r) {
      // Skipping boxes and labels lets a pair that is split by a column break still be recognised
      // as a pair, so that it fails the position check below instead of being passed over.
      int next = r + 1;  // the next parameter, past a column's end
      while (next < static_cast<int>(rows.size()) && (rows[next].type == PT_BOX || rows[next].type == PT_LABEL)) ++next;
      // When just boxes and labels are left after r, no later row has a next parameter either, so
      // the search can end.
      if (next == static_cast<int>(rows.size())) break;
      const std::string source = rows[r].name, amount = rows[next].name;
      if (rows[r].type != PT_LIST ||
          !((source == "Src" && amount == "Amt") || (source == "Source" && amount == "Amount")))
        continue;
      ++pairs;
      const EffectPlanItem* first = captionOf(r);
      const EffectPlanItem* second = captionOf(next);
      // The pointers are read next, so a missing caption ends the test here.
      ASSERT_TRUE(first && second) << type << " row " << r;
      // One row down in the same column means y + 20 and an equal x. An amount pushed into the
      // next column has another x and fails.
      EXPECT_EQ(std::make_pair(second->x, second->y), std::make_pair(first->x, first->y + 20))
          << "type " << type << ": \"" << amount << "\" is not under its \"" << source << "\"";
      const EffectPlanItem* above = nullptr;  // the title or caption right above the pair, in its column
      for (const EffectPlanItem& item : plan) {
        // A check box's caption starts 18 pixels right of the column's edge. Accepting that x
        // finds a switch above the pair, which is then refused below; without it the pair would be
        // reported as opening its column.
        if ((item.kind == EffectPlanKind::kTitle || item.kind == EffectPlanKind::kCaption) && !item.text.empty() &&
            item.y == first->y - 20 && (item.x == first->x || item.x == first->x + 18))
          above = &item;
      }
      if (above == nullptr) {
        // A non-fatal failure, so the remaining pairs and types are still checked and reported in
        // the same run.
        ADD_FAILURE() << "type " << type << ": \"" << source << "\" opens its column";
        continue;
      }
      if (above->kind == EffectPlanKind::kTitle) continue;
      // An item's row is its index in the table it was planned from, which leads back from the
      // caption to the parameter's type and name.
      const ParamInfo& named = rows[size_t(above->row)];
      const std::string name = named.name;
      // The names are excluded because another pair's amount can itself be a number and would pass
      // on its type alone.
      const bool moved = (named.type == PT_NUMBER || named.type == PT_NUMBERBAR) && name != "Amt" && name != "Amount";
      const bool chooser = named.type == PT_LIST && name.find("Mod") != std::string::npos;
      EXPECT_TRUE(moved || chooser) << "type " << type << ": \"" << source << "\" and \"" << amount
                                    << "\" stand under \"" << name << "\", which names nothing they modulate";
    }
  }
  // Pairs are found by their names, so a renaming could leave the loop with nothing to check. The
  // lower bound keeps the test from passing empty.
  EXPECT_GT(pairs, 300);
}

TEST(EffectPagePlan, EveryEffectTableFitsThePage) {
  const PlanRect page{0, 0, 798, 230};
  uint32_t total = 0;
  for (int type = 0; type < 194; ++type) {
    const std::vector<ParamInfo> rows = TableRows(type);
    total += static_cast<uint32_t>(rows.size());
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].type, PT_BOX) << type;
    // Style 0 or 1 and a height of one row: the page opens with a title bar, and the next row must
    // be the label that fills it.
    EXPECT_LE(rows[0].flags, 1u) << type;
    EXPECT_EQ(rows[0].maxValue, 1) << type;
    EXPECT_TRUE(rows[1].type == PT_LABEL || rows[1].type == PT_WIDELABEL) << type;
    const std::vector<EffectPlanItem> plan = PlanEffectPage(rows);
    std::vector<PlanRect> boxes, things;
    // Parameters that already have an item. A second item with the same id fails, so a caption
    // must carry -1 and leave the id to its control.
    std::set<int> placed;
    for (const EffectPlanItem& item : plan) {
      EXPECT_TRUE(Inside(RectOf(item), page)) << type << " row " << item.row;
      // Boxes and their contents are kept apart because contents must lie within a box, while two
      // boxes, or two contents, must not overlap.
      if (item.kind == EffectPlanKind::kBox) {
        boxes.push_back(RectOf(item));
      } else if (!(item.kind == EffectPlanKind::kCaption && item.text.empty())) {
        things.push_back(RectOf(item));
        if (item.paramId != -1) {
          EXPECT_TRUE(placed.insert(item.paramId).second) << type << " id " << item.paramId;
        }
      }
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << type;
    for (size_t i = 0; i < things.size(); ++i) {
      bool boxed = false;
      // One box has to hold the whole item; lying partly in each of two boxes is not enough.
      for (const PlanRect& box : boxes) boxed |= Inside(things[i], box);
      EXPECT_TRUE(boxed) << type << " item " << i;
      for (size_t j = i + 1; j < things.size(); ++j) EXPECT_FALSE(Overlap(things[i], things[j])) << type;
    }
    // Every parameter row has its control.
    for (const ParamInfo& row : rows) {
      // The range relies on the numeric order of the PT_ values. PT_STRING itself is left out
      // because it gets a caption but no control.
      if (row.type > PT_STRING && row.type <= PT_NUMBERFIELD) {
        EXPECT_TRUE(placed.count(row.id)) << type << " " << row.id;
      }
    }
  }
  // The total notices rows lost or added anywhere; the three single counts also notice rows that
  // moved into or out of those tables, which would leave the total as it was.
  EXPECT_EQ(total, 7300u);
  EXPECT_EQ(FxTypeTables[8].count, 21u);
  EXPECT_EQ(FxTypeTables[63].count, 38u);
  EXPECT_EQ(FxTypeTables[78].count, 46u);
}

}  // namespace
}  // namespace N58237

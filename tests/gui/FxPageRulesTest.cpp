// The insert- and master-effect pages' rules of all three modes: the routing graph's parameter
// lists, the id tables, the send bars' enables, the effect-page marks, the overlay picture, the
// sub-tab numbering, the drum flags and the Utility menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/pages/BinderRules.h"
#include "gui/pages/FxPageRules.h"

namespace N58237 {
namespace {

// Calls the rule functions directly, with no window or model, and compares the results with tables
// of literal ids. Tests keep their data local, so they share no state and need no order. Two of
// them chain steps: lists from InsertRoutingLists go as raw pointers into FxRoutingRules::Make,
// whose proxies are then counted. Step writes the expected runs of evenly spaced ids: Step(0x0D2C,
// 3, 1) gives 0x0D2C, 0x0D2D, 0x0D2E. Inputs outside a table are checked too, mostly expecting -1
// or an empty result.
std::vector<int> Step(int first, int count, int step) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(first + i * step);
  return out;
}

TEST(FxRoutingLists, ProgramListsAreTheBindersFourteen) {
  const FxRoutingLists l = InsertRoutingLists(FxMode::kProgram);
  EXPECT_EQ(l[0], Step(0x0D00, 5, 1));
  EXPECT_EQ(l[1], Step(0x0D05, 5, 1));
  EXPECT_EQ(l[2], Step(0x0D2C, 3, 1));
  EXPECT_EQ(l[3], Step(0x0D28, 4, 1));
  EXPECT_EQ(l[4], Step(0x0D0F, 5, 1));
  EXPECT_EQ(l[5], (std::vector<int>{0x0005, -1}));
  EXPECT_EQ(l[6], (std::vector<int>{0x0003, -1}));
  EXPECT_EQ(l[7], (std::vector<int>{0x0000}));
  for (int n = 0; n < 5; ++n) {
    // The cast turns 0xFFFF0003 into the negative int -65533 before n is added, so n = 2 gives the
    // same bits as 0xFFFF0005. Each of these five lists pairs such an id with one from 0x0C10 up
    // and ends in -1.
    EXPECT_EQ(l[8 + n], (std::vector<int>{static_cast<int>(0xFFFF0003u) + n, 0x0C10 + n, -1})) << "L" << 9 + n;
  }
  EXPECT_EQ(l[13], (std::vector<int>{0x0C0B}));

  // The binder takes them as they are: the oscillator mode is read in the program edit section, the
  // drum-kit switch of IFX3 and its patch feed entries 0 and 1 of list 11.
  const int* ptrs[14];
  // Only bare pointers are handed over, without lengths, and l[0] has no closing -1, so the sizes
  // checked above matter to the reader of the lists. The vectors in l own the memory and must
  // outlive the Make call.
  for (int n = 0; n < 14; ++n) ptrs[n] = l[n].data();
  const std::vector<ProxyDef> proxies = FxRoutingRules::Make(ptrs, 2).Proxies();
  // Matches on parameter, sub id and section kind only; the two trailing zeros in the expected
  // ProxyDef values are not compared.
  auto has = [&](const ProxyDef& d) {
    for (const ProxyDef& p : proxies)
      if (p.paramId == d.paramId && p.subId == d.subId && p.sectionKind == d.sectionKind) return true;
    return false;
  };
  // Make was given kind 2, yet this entry must come out with kind 3; the three checks after it
  // expect kind 2.
  EXPECT_TRUE(has({0x0000, FxRoutingRules::kSingleSubId, 3, 0, 0}));
  EXPECT_TRUE(has({static_cast<int>(0xFFFF0005u), FxRoutingRules::kListSubId, 2, 0, 0}));
  EXPECT_TRUE(has({0x0C12, FxRoutingRules::kListSubId + 1, 2, 0, 0}));
  EXPECT_TRUE(has({0x0C0B, FxRoutingRules::kSingleSubId, 2, 0, 0}));
  // The sum is 35. A -1 makes no proxy, so the two-entry lists l[5] and l[6] add one each, and the
  // five three-entry lists add two each.
  EXPECT_EQ(proxies.size(), 5u + 5 + 3 + 4 + 5 + 1 + 1 + 1 + 5 * 2 + 1);
}

TEST(FxRoutingLists, CombinationAndMultiRouteSixteenTimbres) {
  struct Col {
    FxMode mode;
    int kind, effects, timbre1, timbre16;
  } cols[] = {{FxMode::kCombination, 0, 0x2C00, 0x0C00, 0x1B00}, {FxMode::kMulti, 4, 0x6500, 0x0B00, 0x1A00}};
  for (const Col& c : cols) {
    SCOPED_TRACE(c.kind);
    const FxRoutingLists l = InsertRoutingLists(c.mode);
    EXPECT_EQ(l[0], Step(c.effects, 5, 1));
    EXPECT_EQ(l[1], Step(c.effects + 0x05, 5, 1));
    EXPECT_EQ(l[2], Step(c.effects + 0x2C, 3, 1));
    EXPECT_EQ(l[3], Step(c.effects + 0x28, 4, 1));
    EXPECT_EQ(l[4], Step(c.effects + 0x0F, 5, 1));
    EXPECT_EQ(l[5], (std::vector<int>{-1, -1}));
    // One id per timbre, 0x100 apart. In Combination mode timbre 16 is 0x0C39 + 15 * 0x100 =
    // 0x1B39, which the next check compares with the separately written timbre16 base.
    EXPECT_EQ(l[6], Step(c.timbre1 + 0x39, 16, 0x100));
    EXPECT_EQ(l[6].back(), c.timbre16 + 0x39);
    // A slot with nothing to route still holds a -1, so the lists after it keep their index.
    EXPECT_EQ(l[7], (std::vector<int>{-1}));
    for (int n = 0; n < 5; ++n) EXPECT_EQ(l[8 + n], Step(c.timbre1 + 0x3D + n, 16, 0x100)) << "L" << 9 + n;
    EXPECT_EQ(l[13], (std::vector<int>{-1}));
    EXPECT_EQ(TimbreSectionBase(c.mode, 0), c.timbre1);
    EXPECT_EQ(TimbreSectionBase(c.mode, 15), c.timbre16);
    EXPECT_EQ(TimbreSectionBase(c.mode, 16), -1);
    EXPECT_EQ(TimbreSectionBase(c.mode, -1), -1);

    const int* ptrs[14];
    for (int n = 0; n < 14; ++n) ptrs[n] = l[n].data();
    // Five lists of 5, 5, 3, 4, 5 and six of 16; the -1 placeholders make no proxy.
    EXPECT_EQ(FxRoutingRules::Make(ptrs, c.kind).Proxies().size(), 22u + 6 * 16);
  }
  // Program mode has no timbres, so even index 0, valid in the other modes, gives -1.
  EXPECT_EQ(TimbreSectionBase(FxMode::kProgram, 0), -1);
}

TEST(FxIdTables, InsertPageIdsByMode) {
  struct Row {
    FxMode mode;
    int kind, graph, layout1, layout2, ifx3Label;
  } rows[] = {
      {FxMode::kProgram, 2, 0x14830, 1073, 1074, 0x18C07},
      {FxMode::kCombination, 0, 0x14831, 1089, 1090, 0x2C07 + 0x17F00},
      {FxMode::kMulti, 4, 0x14832, 1104, 1105, 0x6507 + 0x17F00},
  };
  for (const Row& r : rows) {
    const InsertFxTable& t = InsertFxIds(r.mode);
    EXPECT_EQ(t.sectionKind, r.kind);
    EXPECT_EQ(FxSectionKind(r.mode), r.kind);
    EXPECT_EQ(t.graphId, r.graph);
    EXPECT_EQ(t.layouts[0], r.layout1);
    EXPECT_EQ(t.layouts[1], r.layout2);
    // The label id is the control id plus 0x17F00 in each mode: for Program, 0x0D07 + 0x17F00 =
    // 0x18C07. Adding 2 to the first on/off id selects IFX3.
    EXPECT_EQ(LabelIdOf(t.onOffId + 2), r.ifx3Label);
  }
  // The control-type query of the Combination and Multi leaves.
  struct Q {
    int type, combi, multi;
  } queries[] = {{0, 0x2C00, 0x6500}, {1, 0x2C05, 0x6505}, {2, 0x0C00, 0x0B00}, {3, -1, -1}, {-1, -1, -1}};
  // Types 0 and 1 give the first effect type and first on/off id, type 2 gives the base of timbre
  // 1, and 3 and -1 are rejected with -1.
  for (const Q& q : queries) {
    EXPECT_EQ(InsertParamIdForControlType(FxMode::kCombination, q.type), q.combi) << q.type;
    EXPECT_EQ(InsertParamIdForControlType(FxMode::kMulti, q.type), q.multi) << q.type;
  }
}

TEST(FxIdTables, MasterRoutingIdsByIndex) {
  // Columns are Program, Combination, Multi. The row order is the index callers pass, so inserting
  // a row shifts the later ones. Rows 11 and 12 are the label ids of rows 4 and 7: 0x1303 +
  // 0x17F00 = 0x19203.
  const int rows[][3] = {
      {0x1300, 0x3200, 0x6B00},    {0x1301, 0x3201, 0x6B01}, {0x1600, 0x3500, 0x6E00}, {0x1302, 0x3202, 0x6B02},
      {0x1303, 0x3203, 0x6B03},    {0x1601, 0x3501, 0x6E01}, {0x1304, 0x3204, 0x6B04}, {0x1305, 0x3205, 0x6B05},
      {0x1602, 0x3502, 0x6E02},    {0x1306, 0x3206, 0x6B06}, {0x1307, 0x3207, 0x6B07}, {0x19203, 0x1B103, 0x1EA03},
      {0x19205, 0x1B105, 0x1EA05},
  };
  const FxMode modes[] = {FxMode::kProgram, FxMode::kCombination, FxMode::kMulti};
  for (int i = 0; i < 13; ++i) {
    for (int m = 0; m < 3; ++m) EXPECT_EQ(MasterRoutingParamId(modes[m], i), rows[i][m]) << i << "/" << m;
  }
  for (FxMode mode : modes) {
    EXPECT_EQ(MasterRoutingParamId(mode, 13), -1);
    EXPECT_EQ(MasterRoutingParamId(mode, -1), -1);
  }
  EXPECT_EQ(MasterChainLayout(FxMode::kProgram), 1076);
  EXPECT_EQ(MasterLfoLayout(FxMode::kProgram), 1075);
  EXPECT_EQ(MasterChainLayout(FxMode::kCombination), 1092);
  EXPECT_EQ(MasterLfoLayout(FxMode::kCombination), 1091);
  EXPECT_EQ(MasterChainLayout(FxMode::kMulti), 1107);
  EXPECT_EQ(MasterLfoLayout(FxMode::kMulti), 1106);
}

// Buses 0 and 6 leave bars enabled, bus 2 disables all four. Modes 1 and 3 add the OSC2 pair, and
// the drum kit switch matters only in modes 2 and 3: bus 6, mode 3 gives "1111" with it off and
// "0000" with it on.
TEST(SendBars, BusSelectModeAndDrumKitSetting) {
  // Per (bus select, "Use DrumKit Setting"): the four bars (OSC1 MFX1, OSC1 MFX2, OSC2 MFX1, OSC2
  // MFX2) for oscillator modes 0-3, "1" enabled.
  struct Case {
    int bus, drumKit;
    const char* modes[4];
  } cases[] = {
      {0, 0, {"1100", "1111", "1100", "1111"}},
      {0, 1, {"1100", "1111", "0000", "0000"}},
      {6, 0, {"1100", "1111", "1100", "1111"}},
      {6, 1, {"1100", "1111", "0000", "0000"}},
      {2, 0, {"0000", "0000", "0000", "0000"}},
      {2, 1, {"0000", "0000", "0000", "0000"}},
      // No program section: every value reads -1.
      {-1, -1, {"0000", "0000", "0000", "0000"}},
  };
  for (const Case& c : cases) {
    for (int mode = 0; mode < 4; ++mode) {
      // An unreadable section yields -1 for the mode as well, so the last row passes -1 for all
      // three arguments on each pass.
      const int m = c.bus == -1 ? -1 : mode;
      const auto e = SendBarEnables(c.bus, m, c.drumKit);
      std::string got;
      for (bool b : e) got += b ? '1' : '0';
      EXPECT_EQ(got, c.modes[mode]) << "bus " << c.bus << " drum kit " << c.drumKit << " mode " << m;
    }
  }
  // These ids stand in the same order as the flags from SendBarEnables, so index i of one belongs
  // to index i of the other. Changing one order alone would enable the wrong bars.
  EXPECT_EQ(SendBarIds(), (std::array<int, 4>{0x0F03, 0x0F04, 0x1F03, 0x1F04}));
}

// Bit n of slots stands for effect slot n. The type of IFX4 (0x0D03, n = 3) sets 0x08 | 0x10 =
// 0x18, while IFX5 has no following insert and sets 0x10 alone. An id from another mode's range
// marks nothing.
TEST(FxMarks, InsertTypesMarkTheirPageAndTheNext) {
  struct Case {
    FxMode mode;
    int id;
    unsigned slots;
    bool repaint;
  } cases[] = {
      {FxMode::kProgram, 0x0D00, 0x03, true},
      {FxMode::kProgram, 0x0D01, 0x06, true},
      {FxMode::kProgram, 0x0D03, 0x18, true},
      {FxMode::kProgram, 0x0D04, 0x10, true},
      {FxMode::kProgram, 0x0D06, 0, false},  // an on/off
      {FxMode::kProgram, 0x2C01, 0, false},
      {FxMode::kCombination, 0x2C01, 0x06, true},
      {FxMode::kCombination, 0x2C04, 0x10, true},
      {FxMode::kCombination, 0x2C07, 0, false},
      {FxMode::kMulti, 0x6502, 0x0C, true},
      {FxMode::kMulti, 0x0D02, 0, false},
      {FxMode::kMulti, -1, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsertFxMarksFor(c.mode, c.id), (FxMarks{c.slots, c.repaint})) << std::hex << c.id;
  }
  EXPECT_EQ(InsertFxMarksForNewSound(), (FxMarks{0x1F, false}));
}

// Bits 5, 6 and 7 are MFX1, MFX2 and TFX. The MFX1 type marks its own page and MFX2's, 0x20 | 0x40
// = 0x60. Repaint is set for the MFX1 type, chain and direction, the three inputs of
// MasterOverlayFor; chain and direction mark no effect page.
TEST(FxMarks, MasterTypesChainAndNewSound) {
  struct Case {
    FxMode mode;
    int id;
    unsigned slots;
    bool repaint;
  } cases[] = {
      {FxMode::kProgram, 0x1300, 0x60, true},      {FxMode::kProgram, 0x1301, 0x40, false},
      {FxMode::kProgram, 0x1600, 0x80, false},     {FxMode::kProgram, 0x1306, 0, true},
      {FxMode::kProgram, 0x1307, 0, true},         {FxMode::kProgram, 0x1302, 0, false},
      {FxMode::kProgram, 0x1308, 0, false},        {FxMode::kCombination, 0x3200, 0x60, true},
      {FxMode::kCombination, 0x3500, 0x80, false}, {FxMode::kCombination, 0x1300, 0, false},
      {FxMode::kMulti, 0x6B01, 0x40, false},       {FxMode::kMulti, 0x6B07, 0, true},
      {FxMode::kMulti, 0x6E00, 0x80, false},       {FxMode::kMulti, 0x1EA03, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MasterFxMarksFor(c.mode, c.id), (FxMarks{c.slots, c.repaint})) << std::hex << c.id;
  }
  // A new sound marks the three master slots, 0x20 | 0x40 | 0x80 = 0xE0, and unlike the insert
  // rule also asks for a repaint.
  EXPECT_EQ(MasterFxMarksForNewSound(), (FxMarks{0xE0, true}));
}

// Types 171 and 172 pin the lower edge of the double-size range. From there the line picture
// appears whether the chain is on or off; below it, a chain picture needs chain 1 and direction 0
// or 1.
TEST(MasterOverlay, DoubleSizeMfx1WinsOverTheChainPicture) {
  struct Case {
    int type, chain, direction;
    const char* picture;
    int x, y;
  } cases[] = {
      {172, 1, 0, "Image_MFX2_Line", 49, 55},
      {193, 0, 0, "Image_MFX2_Line", 49, 55},
      {171, 1, 0, "Image_MFX_Routing_MFX1ToMFX2", 91, 35},
      {0, 1, 1, "Image_MFX_Routing_MFX2ToMFX1", 91, 35},
      {0, 0, 1, nullptr, 0, 0},
      {0, 1, 2, nullptr, 0, 0},
      {-1, -1, -1, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    const MasterOverlay o = MasterOverlayFor(c.type, c.chain, c.direction);
    // EXPECT_STREQ accepts two null pointers as equal, so rows without a picture are checked here
    // too; their coordinates are not compared.
    EXPECT_STREQ(o.picture, c.picture) << c.type << " " << c.chain << " " << c.direction;
    if (c.picture != nullptr) {
      EXPECT_EQ(o.x, c.x);
      EXPECT_EQ(o.y, c.y);
    }
  }
}

// Both functions take the same slot numbering, 0-4 for inserts and 5-7 for master effects. An
// insert's tab is slot + 2 and a master's is slot - 4, so slot 7 gives tab 3. Each answers -1 for
// a slot of the other page.
TEST(FxSubTabs, GoToPageCountsFromZero) {
  // Insert: 0 bus select, 1 settings, 2-6 IFX1-IFX5. Master: 0 chain, 1-3 MFX1, MFX2, TFX, 4 LFOs.
  const int insert[][2] = {{0, 2}, {4, 6}, {5, -1}, {-1, -1}};
  for (const auto& c : insert) EXPECT_EQ(InsertSubTabOfSlot(c[0]), c[1]) << c[0];
  const int master[][2] = {{5, 1}, {6, 2}, {7, 3}, {4, -1}, {8, -1}};
  for (const auto& c : master) EXPECT_EQ(MasterSubTabOfSlot(c[0]), c[1]) << c[0];
  EXPECT_EQ(kMasterCommonLfos, 4);
  EXPECT_EQ(kInsertSubTabs, 7);
}

TEST(DrumFlags, DrumProgramsAndUnreadableOfferDKit) {
  // A mode that can't be read (-1) counts as a drum program, so "DKit" stays on offer until the
  // mode is known.
  const int cases[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {-1, 1}};
  for (const auto& c : cases) EXPECT_EQ(DrumFlagOfOscMode(c[0]), c[1]) << c[0];
}

TEST(FxMenus, EachPageOffersItsList) {
  const std::vector<int> prog = {1011, 1012, 1013, 1014, 1017, 1018, 1015, 1016};
  const std::vector<int> combi = {1011, 1012, 1019, 1020, 1023, 1024, 1021, 1022};
  const std::vector<int> seq = {1011, 1012, 1025, 1026, 1027, 1028};
  // Takes head by value, because it appends the shared middle part and then the mode's tail to it.
  // Program's insert page gets 3 + 7 + 8 = 18 ids, with the -1 entries counted as items.
  auto list = [](std::vector<int> head, const std::vector<int>& tail) {
    for (int id : {-1, 1007, 1008, -1, 1009, 1010, -1}) head.push_back(id);
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  struct Case {
    MenuPage page;
    std::vector<int> ids;
  } cases[] = {
      {InsertFxIds(FxMode::kProgram).menu, list({1000, 1031, 1032}, prog)},
      {MasterMenuPage(FxMode::kProgram), list({1000, 1033, 1035}, prog)},
      {InsertFxIds(FxMode::kCombination).menu, list({1029, 1031, 1032}, combi)},
      {MasterMenuPage(FxMode::kCombination), list({1029, 1033, 1035}, combi)},
      {InsertFxIds(FxMode::kMulti).menu, list({1036, 1031}, seq)},
      {MasterMenuPage(FxMode::kMulti), list({1036, 1033, 1035}, seq)},
  };
  for (const Case& c : cases) {
    // A new vector for each page keeps one page's ids out of the next comparison, which checks
    // order as well as content.
    std::vector<UtilityMenuItem> items;
    AppendMenuItems(c.page, items);
    std::vector<int> got;
    for (const UtilityMenuItem& item : items) got.push_back(item.id);
    EXPECT_EQ(got, c.ids) << static_cast<int>(c.page);
  }
  std::vector<UtilityMenuItem> items;
  AppendMenuItems(MenuPage::kMultiInsertFX, items);
  // ASSERT ends the test here if the list is too short, so items[1] is not read out of bounds.
  // That item is id 1031 in the Multi insert list above.
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[1].label, "Copy Insert Effect...");
}

}  // namespace
}  // namespace N58237

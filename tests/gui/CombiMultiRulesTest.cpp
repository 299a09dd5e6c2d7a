// The Combination and Multi pages' rules: every case table holds the Combination and the Multi
// answer side by side and runs both modes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/pages/CombiMultiRules.h"

namespace N58237 {
namespace {

// Checks the id lookups, scan-zone ordering, channel lamps, play-page clicks and utility menus of
// the two pages as plain function calls, with no window. Most tests walk a table and repeat each
// row for both modes, so a change to one mode's numbers cannot pass unnoticed through the other.
// The mode's integer value picks the column in the expected-value arrays, which needs kCombi to be
// 0 and kMulti to be 1.
constexpr CMMode kModes[] = {CMMode::kCombi, CMMode::kMulti};

struct IdCase {
  const char* what;
  // Captures the row's type and index, leaving the mode as the one argument, so the same row can
  // be asked for both answers.
  std::function<int(CMMode)> id;
  // -1 stands for a type or index that has no parameter.
  int expected[2];  // Combination, Multi
};

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the message names
// the row and mode because one source line serves the whole table.
void ExpectIds(const std::vector<IdCase>& cases) {
  for (const IdCase& c : cases)
    for (CMMode mode : kModes)
      EXPECT_EQ(c.id(mode), c.expected[int(mode)])
          << c.what << (mode == CMMode::kCombi ? " (Combination)" : " (Multi)");
}

// Each column adds 0x100 to the id, so program 16 in a Combination is 0x0C00 + 15 * 0x100 =
// 0x1B00. Multi column ids lie 0x100 below the Combination's, while the effect ids lie 0x3900
// above them. The -1 rows sit just past each range: column 17, IFX6, MFX3 and a second TFX.
TEST(CombiMultiIds, PlayOverviewTypesForFirstAndLastColumn) {
  auto play = [](int type, int index) { return [=](CMMode m) { return PlayOverviewParamId(m, type, index); }; };
  ExpectIds({
      {"program 1", play(0, 0), {0x0C00, 0x0B00}},
      {"program 16", play(0, 15), {0x1B00, 0x1A00}},
      {"pan 1", play(1, 0), {0x0C01, 0x0B01}},
      {"pan 16", play(1, 15), {0x1B01, 0x1A01}},
      {"volume 1", play(2, 0), {0x0C02, 0x0B02}},
      {"volume 16", play(2, 15), {0x1B02, 0x1A02}},
      {"column 17", play(0, 16), {-1, -1}},
      {"IFX1 type", play(3, 0), {0x2C00, 0x6500}},
      {"IFX5 type", play(3, 4), {0x2C04, 0x6504}},
      {"IFX6 type", play(3, 5), {-1, -1}},
      {"MFX1 type", play(4, 0), {0x3200, 0x6B00}},
      {"MFX2 type", play(4, 1), {0x3201, 0x6B01}},
      {"MFX3 type", play(4, 2), {-1, -1}},
      {"TFX type", play(5, 0), {0x3500, 0x6E00}},
      {"IFX1 on", play(6, 0), {0x2C05, 0x6505}},
      {"IFX5 on", play(6, 4), {0x2C09, 0x6509}},
      {"MFX2 on", play(7, 1), {0x3203, 0x6B03}},
      {"TFX on", play(8, 0), {0x3501, 0x6E01}},
      {"TFX on, index 1", play(8, 1), {-1, -1}},
      {"type 9", play(9, 0), {-1, -1}},
      {"type -1", play(-1, 0), {-1, -1}},
      {"ARP B octave", [](CMMode m) { return PlayArpParamId(m, 1, 2); }, {0x0A02, 0x0902}},
  });
}

// Types 27 to 34 run as top and bottom pairs, first the keys of A and B, then their velocities.
// Types 2 and 35 probe the gap after the run switches and the end of the range.
TEST(CombiMultiIds, ArpeggiatorAssignRunAndScanZones) {
  auto arp = [](int type, int index) { return [=](CMMode m) { return ArpParamId(m, type, index); }; };
  ExpectIds({
      {"timbre 1 assign", arp(0, 0), {0x0C09, 0x0B09}},
      {"timbre 6 assign", arp(0, 5), {0x1109, 0x1009}},
      {"timbre 16 assign", arp(0, 15), {0x1B09, 0x1A09}},
      {"timbre 17 assign", arp(0, 16), {-1, -1}},
      {"run A", arp(1, 0), {0x0802, 0x0702}},
      {"run B", arp(1, 1), {0x0803, 0x0703}},
      {"run C", arp(1, 2), {-1, -1}},
      {"A top key", arp(27, 0), {0x090A, 0x080A}},
      {"A bottom key", arp(28, 0), {0x090B, 0x080B}},
      {"B top key", arp(29, 0), {0x0A0A, 0x090A}},
      {"B bottom key", arp(30, 0), {0x0A0B, 0x090B}},
      {"A top velocity", arp(31, 0), {0x090C, 0x080C}},
      {"A bottom velocity", arp(32, 0), {0x090D, 0x080D}},
      {"B top velocity", arp(33, 0), {0x0A0C, 0x090C}},
      {"B bottom velocity", arp(34, 0), {0x0A0D, 0x090D}},
      {"type 2", arp(2, 0), {-1, -1}},
      {"type 35", arp(35, 0), {-1, -1}},
  });
}

// The low byte does not rise with the type: types 0 to 6 give 2A, 2C, 2B, 30, 2D, 2F and 2E.
// Reordering the types to look tidy would bind controls to the wrong rows.
TEST(CombiMultiIds, EqTypesOfTimbreThreeAndTheEnds) {
  auto eq = [](int type, int t) { return [=](CMMode m) { return EqParamId(m, type, t); }; };
  ExpectIds({
      {"Prog EQ", eq(0, 2), {0x0E2A, 0x0D2A}},
      {"Bypass", eq(1, 2), {0x0E2C, 0x0D2C}},
      {"Input Trim", eq(2, 2), {0x0E2B, 0x0D2B}},
      {"High Gain", eq(3, 2), {0x0E30, 0x0D30}},
      {"Mid Freq", eq(4, 2), {0x0E2D, 0x0D2D}},
      {"Mid Gain", eq(5, 2), {0x0E2F, 0x0D2F}},
      {"Low Gain", eq(6, 2), {0x0E2E, 0x0D2E}},
      {"Low Gain 16", eq(6, 15), {0x1B2E, 0x1A2E}},
      {"type 7", eq(7, 2), {-1, -1}},
      {"timbre 17", eq(0, 16), {-1, -1}},
      {"channel of 16", [](CMMode m) { return ColumnChannelId(SectionKindOf(m), 15); }, {0x1B04, 0x1A04}},
  });
  EXPECT_EQ(ColumnChannelId(1, 0), 0x0C04);  // combination edit reads the timbre's channel too
  EXPECT_EQ(ColumnChannelId(3, 0), -1);
}

// Walks the zone types and checks that the id lookup and the reverse lookup agree. Type 30, for
// example, has offset 3, which makes it the bottom end of bar 1 with type 29 as its partner.
TEST(CombiMultiArp, ScanZoneEndsPairAndOrder) {
  for (CMMode mode : kModes) {
    for (int type = kArpTypeFirstZone; type <= kArpTypeLastZone; ++type) {
      ScanZoneEnd end{};
      const int id = ArpParamId(mode, type, 0);
      // ASSERT stops here on a failed lookup, since the fields compared below would only hold
      // their zero defaults.
      ASSERT_TRUE(FindScanZoneEnd(mode, id, &end)) << type;
      const bool top = (type - kArpTypeFirstZone) % 2 == 0;
      EXPECT_EQ(end.bar, (type - kArpTypeFirstZone) / 2);
      EXPECT_EQ(end.top, top);
      EXPECT_EQ(end.partnerId, ArpParamId(mode, top ? type + 1 : type - 1, 0));
    }
    // A run switch is not a zone end, so the lookup has no result to store and is given no place
    // for one.
    EXPECT_FALSE(FindScanZoneEnd(mode, ArpParamId(mode, kArpTypeRun, 0), nullptr));
  }
  // The Multi B top key is the Combination A bottom-page row: the modes never mix.
  ScanZoneEnd end{};
  // The same id goes through both modes: it is B's top key in a Multi and A's top key in a
  // Combination. Expecting bar 1 first and bar 0 second also shows that the second call overwrites
  // the reused result.
  ASSERT_TRUE(FindScanZoneEnd(CMMode::kMulti, 0x090A, &end));
  EXPECT_EQ(end.bar, 1);
  ASSERT_TRUE(FindScanZoneEnd(CMMode::kCombi, 0x090A, &end));
  EXPECT_EQ(end.bar, 0);

  // Arguments are whether the top end is being written, the new value and the other end's current
  // value. The written end stops at its partner; the partner is not moved.
  EXPECT_EQ(OrderScanZoneValue(false, 100, 90), 90);  // a bottom past its top closes the zone
  EXPECT_EQ(OrderScanZoneValue(false, 40, 90), 40);
  EXPECT_EQ(OrderScanZoneValue(true, 20, 30), 30);  // a top under its bottom
  EXPECT_EQ(OrderScanZoneValue(true, 64, 30), 64);
  EXPECT_EQ(ScanZoneBarOfControl(0x51003), 3);
  EXPECT_EQ(ScanZoneBarOfControl(0x51004), -1);
  EXPECT_EQ(ScanZoneBarOfControl(0x52000), -1);
}

// Channels count from zero, as in the low half of the status byte, so 0x92 matches channel 2. The
// value 16 lies past the real channels and marks a timbre that follows the global channel.
TEST(CombiMultiLamps, NoteOnsLightTheirChannelAndCombinationGlobal) {
  struct Case {
    int group, mode;
    uint8_t status;
    int channel;
    bool visible, lights;
  } cases[] = {
      {0, 0, 0x92, 2, true, true},    // channel 3 on a combination
      {4, 4, 0x92, 2, true, true},    // and on a multi
      {0, 1, 0x92, 2, true, true},    // combination edit reads as play
      {0, 0, 0x92, 16, true, true},   // a combination timbre on the global channel: any note
      {0, 0, 0x9F, 16, true, true},   // on the last channel too
      {4, 4, 0x92, 16, true, false},  // never in a multi
      {0, 0, 0x93, 2, true, false},   // another channel
      {0, 0, 0xB2, 2, true, false},   // a controller
      {0, 0, 0x82, 2, true, false},   // a note-off
      {0, 0, 0xE2, 16, true, false},  // a wheel, even on the global channel
      {0, 0, 0x92, 2, false, false},  // hidden page
      {0, 0, 0x92, 16, false, false}, {2, 0, 0x92, 2, true, false},  // program mode group
      {0, 2, 0x92, 2, true, false},                                  // program mode
      {0, 3, 0x92, 2, true, false},
  };
  for (const Case& c : cases) {
    LampContext context{c.visible, c.group, c.mode};
    // The status is cast to int so that it prints as a number instead of a character, and std::dec
    // restores the base for the channel after it.
    EXPECT_EQ(LampLights(context, c.status, c.channel), c.lights)
        << "group " << c.group << " mode " << c.mode << " status " << std::hex << int(c.status) << std::dec
        << " channel " << c.channel << " visible " << c.visible;
  }
  EXPECT_EQ(LampSectionMode({true, 0, 1}), 0);
  EXPECT_EQ(LampSectionMode({true, 4, 4}), 4);
  EXPECT_EQ(LampSectionMode({true, 0, 5}), -1);
}

// In box 3 the height of the click picks the destination, so the rows sit on both sides of the
// borders: 68 and 69, 72 and 73, 98 and 99, 104 and 105.
TEST(CombiMultiPlay, BoxClicksGoToTheirPage) {
  struct Case {
    int tag, dy;
    bool valid;
    int tab, subTab;
  } cases[] = {
      {0, 5, true, 0, 0},   {1, 10, true, 2, 0}, {2, 10, true, 2, 1},  {3, 0, true, 6, 2},   {3, 28, true, 6, 4},
      {3, 68, true, 6, 6},  {3, 69, true, 6, 0}, {3, 72, true, 6, 0},  {3, 73, true, 7, 1},  {3, 87, true, 7, 2},
      {3, 98, true, 7, 2},  {3, 99, true, 7, 0}, {3, 104, true, 7, 0}, {3, 105, true, 7, 3}, {3, 140, true, 7, 3},
      {3, -1, false, 0, 0}, {4, 0, false, 0, 0}, {-1, 0, false, 0, 0},
  };
  for (CMMode mode : kModes) {
    // These are the editor's mode numbers, 0 and 4, not the 0 and 1 of the enum.
    const int ownMode = mode == CMMode::kCombi ? 0 : 4;
    for (const Case& c : cases) {
      const PlayClickTarget t = PlayBoxTarget(mode, ownMode, c.tag, c.dy);
      SCOPED_TRACE("tag " + std::to_string(c.tag) + " dy " + std::to_string(c.dy));
      ASSERT_EQ(t.valid, c.valid);
      // The tab numbers in an invalid row are fillers and are not compared.
      if (!c.valid) continue;
      EXPECT_EQ(t.tab, c.tab);
      EXPECT_EQ(t.subTab, c.subTab);
      // A Multi click stays in mode 4. A Combination click keeps play mode 0 for tab 0 and
      // switches to edit mode 1 for the other tabs.
      EXPECT_EQ(t.mode, mode == CMMode::kMulti ? 4 : (c.tab == 0 ? 0 : 1));
    }
    // Clicks count only in the page's own play mode.
    for (int other : {0, 1, 2, 3, 4}) {
      if (other != ownMode) {
        EXPECT_FALSE(PlayBoxTarget(mode, other, 0, 5).valid) << other;
      }
    }
  }
}

// Keeps order and the -1 entries, so comparing the lists also catches a moved item or separator.
std::vector<int> Ids(const std::vector<UtilityMenuItem>& items) {
  std::vector<int> out;
  for (const UtilityMenuItem& item : items) out.push_back(item.id);
  return out;
}

TEST(CombiMultiMenus, PlayBySubTabAndEveryFamilyBothModes) {
  // The shared end of each mode's menus, opening with a separator; the two lists part after 1012.
  const std::vector<int> tail[2] = {
      {-1, 1007, 1008, -1, 1009, 1010, -1, 1011, 1012, 1019, 1020, 1023, 1024, 1021, 1022},
      {-1, 1007, 1008, -1, 1009, 1010, -1, 1011, 1012, 1025, 1026, 1027, 1028}};
  // The head is taken by value because the tail is appended to it, which leaves the case table
  // unchanged.
  auto with = [&](CMMode mode, std::vector<int> head) {
    head.insert(head.end(), tail[int(mode)].begin(), tail[int(mode)].end());
    return head;
  };
  struct PlayCase {
    int subTab;
    std::vector<int> head[2];
  } play[] = {
      {0, {{1029, -1, 1030, 1047}, {1036, -1, 1045, 1042, 1037, 1047, 1046}}},
      {1, {{1029, -1, 1030, 1047, 1038}, {1036, -1, 1045, 1042, 1037, 1047, 1046, 1038}}},
      {2, {{1029, -1, 1030, 1047, 1040, 1041}, {1036, -1, 1045, 1042, 1037, 1047, 1046, 1040, 1041}}},
  };
  for (const PlayCase& c : play)
    for (CMMode mode : kModes) {
      // A fresh list for each mode, because the call appends to what is already there.
      std::vector<UtilityMenuItem> items;
      AppendPlayMenuItems(mode, c.subTab, items);
      EXPECT_EQ(Ids(items), with(mode, c.head[int(mode)])) << "sub-tab " << c.subTab;
    }

  struct FamilyCase {
    CMFamily family;
    std::vector<int> head[2];
  } families[] = {
      {CMFamily::kArp, {{1029, -1, 1030, 1038}, {1036, 1037, 1038}}},
      {CMFamily::kEQ, {{1029, 1038}, {1036, 1037, 1038}}},
      {CMFamily::kCommon, {{1029, -1, 1030, 1039}, {1036, 1037, 1039}}},
      {CMFamily::kTimbreParam, {{1029}, {1036, 1037}}},
      {CMFamily::kKeyVelZone, {{1029}, {1036, 1037}}},
      {CMFamily::kInsertFX, {{1029, 1031, 1032}, {1036, 1031}}},
      {CMFamily::kMasterFX, {{1029, 1033, 1035}, {1036, 1033, 1035}}},
  };
  for (const FamilyCase& c : families)
    for (CMMode mode : kModes) {
      std::vector<UtilityMenuItem> items;
      AppendMenuItems(MenuPageOf(c.family, mode), items);
      EXPECT_EQ(Ids(items), with(mode, c.head[int(mode)])) << int(c.family);
    }
  std::vector<UtilityMenuItem> items;
  AppendPlayMenuItems(CMMode::kCombi, 1, items);
  // Index 4 counts the separator: 1029, -1, 1030, 1047, then 1038.
  EXPECT_EQ(items[4].label, "Copy Arpeggiator...");
}

}  // namespace
}  // namespace N58237

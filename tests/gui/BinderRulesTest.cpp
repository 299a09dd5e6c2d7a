// The graph binders' value rules: scaling onto the graphs and back, the record position each proxy
// feeds, the sustain point, drum-kit matching, user arpeggio patterns, assign lists and routing sends.
#include <gtest/gtest.h>

#include "gui/pages/BinderRules.h"

namespace N58237 {
namespace {

TEST(EnvelopeRules, ScalesLevelsAndTimesBothWays) {
  struct Case {
    EnvelopeRules rules;
    int subId, value, level, time;
  } cases[] = {
      {FilterEgRules(0), 610, -99, 0, 0},   // bipolar bottom
      {FilterEgRules(0), 610, 99, 198, 0},  // bipolar top
      {AmpEgRules(0), 610, 99, 198, 0},     // unipolar top
      {AmpEgRules(1), 621, 40, 0, 80},      // time doubles
  };
  for (const Case& c : cases) {
    std::array<EnvelopePoint, 6> points{};
    const int i = c.subId >= 620 ? c.subId - 620 : c.subId - 610;
    const int id = c.subId >= 620 ? c.rules.times[i] : c.rules.levels[i];
    EXPECT_EQ(c.rules.ProxyChanged(id, c.subId, c.value, points), 1u << i);
    EXPECT_EQ(points[i].level, c.level);
    EXPECT_EQ(points[i].time, c.time);
  }
  // A unipolar point dragged to 197 writes 98; times halve.
  EXPECT_EQ(AmpEgRules(0).Edit({2, 197, 51}), (std::vector<ParamWrite>{{3, 0x0D04, 98}, {3, 0x0D03, 25}}));
  EXPECT_EQ(PitchEgRules().Edit({0, 0, 10}), (std::vector<ParamWrite>{{3, 0x100, -99}}));
  // Point 4 has no parameter at all on the pitch EG: nothing is written.
  EXPECT_TRUE(PitchEgRules().Edit({4, 50, 50}).empty());
}

TEST(EnvelopeRules, SustainLevelMovesPointFourUnlessTheGraphKeepsIt) {
  EnvelopeRules rules = FilterEgRules(1);
  std::array<EnvelopePoint, 6> points{};
  EXPECT_EQ(rules.ProxyChanged(0x1A06, 613, 10, points), (1u << 3) | (1u << 4));
  EXPECT_EQ(points[4].level, 109);
  rules.keepPoint4 = true;
  points = {};
  EXPECT_EQ(rules.ProxyChanged(0x1A06, 613, 10, points), 1u << 3);
  EXPECT_EQ(points[4].level, 0);
  // A foreign ParamID or a sub-id of another position is not ours.
  EXPECT_EQ(rules.ProxyChanged(0x0A06, 613, 10, points), 0u);
  EXPECT_EQ(rules.ProxyChanged(0x1A06, 612, 10, points), 0u);
}

TEST(VeloZoneRules, ListsFeedFieldsAndDrumKitsMatchByLowByte) {
  VeloZoneRules rules = *VeloZoneRulesForLayout(0x12601, 3);
  EXPECT_EQ(rules.Proxies().size(), 8u + 3 * 7 + 3);
  std::vector<VeloZone> zones(8);
  EXPECT_EQ(rules.ProxyChanged(0x1300 + 6 * 5, 1615, 7, 3, zones), 5);
  EXPECT_EQ(zones[5].on, 7);
  EXPECT_EQ(rules.ProxyChanged(0x1330 + 3 * 2, 1622, 64, 3, zones), 2);
  EXPECT_EQ(zones[2].value, 64);
  EXPECT_EQ(rules.ProxyChanged(0, 1670, 3, 3, zones), 0);  // oscillator mode to zone 0's field 11
  EXPECT_EQ(zones[0].mode, 3);
  EXPECT_EQ(rules.ProxyChanged(0x1348, 1650, 90, 3, zones), 0);
  EXPECT_EQ(zones[0].upperMarker, 90);

  VeloZoneRules kit = *VeloZoneRulesForLayout(0x12602, 8);
  std::vector<VeloZone> kitZones(8);
  // Key 5's ParamID differs above the low byte: still zone 1 on a drum-kit page, not elsewhere.
  EXPECT_EQ(kit.ProxyChanged(0x0500 + 33, 1611, 12, 8, kitZones), 1);
  EXPECT_EQ(kitZones[1].on, 12);
  EXPECT_EQ(kit.ProxyChanged(0x0500 + 33, 1611, 12, 3, kitZones), -1);
  // An edit writes lists 1-4 and, for zone 0, singles 5 and 6.
  VeloZone zone{};
  zone.index = 0, zone.on = 1, zone.value = 2, zone.slope = 3, zone.curve = 4, zone.upperMarker = 5;
  zone.lowerMarker = 6;
  EXPECT_EQ(rules.Edit(zone),
            (std::vector<ParamWrite>{
                {3, 0x1300, 1}, {3, 0x1330, 2}, {3, 0x1331, 3}, {3, 0x1332, 4}, {3, 0x1348, 5}, {3, 0x1347, 6}}));
  zone.index = 7;  // the last zone has no entry in lists 2-4
  EXPECT_EQ(rules.Edit(zone), (std::vector<ParamWrite>{{3, 0x1300 + 42, 1}}));
}

TEST(ArpPatternRules, OnlyUserPatternsCopyARecord) {
  ArpPatternRules rules{0x700, 2};
  struct Case {
    int number;
    std::optional<size_t> from;
  } cases[] = {{0, std::nullopt},   {4, std::nullopt},    {5, 0u},           {6, 424u},
               {1032, 1027u * 424}, {1033, std::nullopt}, {-1, std::nullopt}};
  for (const Case& c : cases) {
    ArpPatternView view;
    view.record[0] = 0x5A;
    std::optional<size_t> from = 99u;
    EXPECT_TRUE(rules.ProxyChanged(0x700, 990, c.number, view, &from)) << c.number;
    EXPECT_EQ(view.number, c.number);
    EXPECT_EQ(from, c.from) << c.number;
  }
  ArpPatternView view;
  EXPECT_FALSE(rules.ProxyChanged(0x701, 990, 5, view, nullptr));
  EXPECT_EQ(ArpPatternParamForLayout(0x12404), 0x900);
}

TEST(ArpAssignRules, ListStopsAtItsFirstMinusOne) {
  const int ids[] = {0x0C09, 0x0D09, -1, 0x0F09};
  ArpAssignRules rules = ArpAssignRules::Make(ids, 0);
  EXPECT_EQ(rules.ids, (std::vector<int>{0x0C09, 0x0D09, -1}));
  EXPECT_EQ(rules.Proxies().size(), 2u);
  ArpAssignCell cell;
  EXPECT_TRUE(rules.ProxyChanged(0x0D09, 101, 2, cell));
  EXPECT_EQ(cell.column, 1);
  EXPECT_FALSE(rules.ProxyChanged(0x0F09, 103, 2, cell));
  EXPECT_TRUE(rules.Edit({2, 1}).empty());
  const std::array<int, 17> full = ArpAssignIdsForLayout(0x12901);
  EXPECT_EQ(ArpAssignRules::Make(full.data(), 4).ids.size(), 16u);  // sixteen, no terminator kept
  EXPECT_EQ(full[15], 0x0B09 + 0xF00);
}

TEST(FxRoutingRules, SendsShowUnavailableAsMinusOneAndSinglesFeedEntryZero) {
  const int l1[] = {1, 2, 3, 4, 5}, l2[] = {6, 7, 8, 9, 10}, l3[] = {11, 12, 13}, l4[] = {14, 15, 16, 17};
  const int l5[] = {18, 19, 20, 21, 22}, l6[] = {23, 24}, l7[] = {25, -1}, l8[] = {0x0A}, l9[] = {30, 31, -1};
  const int l14[] = {40}, none[] = {-1};
  const int* lists[14] = {l1, l2, l3, l4, l5, l6, l7, l8, l9, none, none, none, none, l14};
  FxRoutingRules rules = FxRoutingRules::Make(lists, 2);
  std::vector<FxRoutingEntry> entries(5);
  EXPECT_EQ(rules.ProxyChanged(31, 101, 77, false, entries), 1);
  EXPECT_EQ(entries[1].word[10], -1);
  EXPECT_EQ(rules.ProxyChanged(31, 101, 77, true, entries), 1);
  EXPECT_EQ(entries[1].word[10], 77);
  EXPECT_EQ(rules.ProxyChanged(40, 990, 9, true, entries), 0);
  EXPECT_EQ(entries[0].word[16], 9);
  EXPECT_EQ(rules.ProxyChanged(0x0A, 990, 3, true, entries), 0);
  EXPECT_EQ(entries[0].word[15], 3);
  // An insert's output bus is the frame of its label: "L/R" frame 0, "Off" frame 7.
  EXPECT_EQ(rules.ProxyChanged(20, 102, 1, true, entries), 2);
  EXPECT_EQ(entries[2].word[5], 7);
  EXPECT_EQ(rules.ProxyChanged(20, 102, 0, true, entries), 2);
  EXPECT_EQ(entries[2].word[5], 0);
  // L8 is bound to the program edit section, the rest to the page's kind.
  int editKind = 0;
  for (const ProxyDef& p : rules.Proxies()) editKind += p.paramId == 0x0A && p.sectionKind == 3;
  EXPECT_EQ(editKind, 1);
  // Editing entry 0 writes L1-L8 and L14 but never the sends; entry 1 skips the singles.
  FxRoutingEntry e{};
  for (int w = 0; w < FxRoutingEntry::kWords; ++w) e.word[w] = w;
  e.word[0] = 0;
  std::vector<ParamWrite> writes = rules.Edit(e);
  EXPECT_EQ(writes.size(), 9u);
  EXPECT_EQ(writes.back(), (ParamWrite{2, 40, 16}));
  EXPECT_EQ(writes[4], (ParamWrite{2, 18, 1})) << "the label's frame 5 is the bus \"Off\"";
  e.word[0] = 1;
  EXPECT_EQ(rules.Edit(e).size(), 6u);  // L1-L6; L7 ends at index 1
}

TEST(OscImageAndKeyTrackRules, FieldsFollowTheirParameters) {
  OscImageRules image = *OscImageRulesForLayout(0x12701);
  OscImageView view;
  EXPECT_TRUE(image.ProxyChanged(0x19, 990, 12, view));
  EXPECT_TRUE(image.ProxyChanged(0, 990, 3, view));
  EXPECT_EQ(view.image, 12);
  EXPECT_EQ(view.second, 3);
  EXPECT_FALSE(image.ProxyChanged(0x19, 989, 1, view));
  EXPECT_EQ(image.Edit(view), (std::vector<ParamWrite>{{2, 0x19, 12}, {3, 0, 3}}));

  KeyTrackRules odd = *KeyTrackRulesForLayout(0x12501, 3);
  EXPECT_EQ(odd.common, 0);
  EXPECT_EQ(KeyTrackRulesForLayout(0x12504, 3)->common, -1);
  std::array<KeyTrkPoint, 4> points{};
  EXPECT_EQ(odd.ProxyChanged(0x2201, 101, 60, points), 1);
  EXPECT_EQ(points[1].key, 60);
  EXPECT_EQ(odd.ProxyChanged(0x2206, 103, -40, points), 3);
  EXPECT_EQ(points[3].intensity, -40);
  EXPECT_EQ(odd.ProxyChanged(0, 100, 2, points), 0);
  EXPECT_EQ(points[0].mode, 2);
}

}  // namespace
}  // namespace N58237

// The binder rules the layout builder's graph rows get: over every graph row of every layout page,
// the ids the builder reads, arranged for the binders, make the proxies the binder family's own
// table gives for that graph id (keys and intensities, zone lists in their order, the oscillator
// mode as single 7, the pattern parameter, the sixteen assign ids).
#include <gtest/gtest.h>

#include <set>

#include "gui/frame/LayoutDatabase.h"
#include "gui/pages/LayoutBinderRules.h"

namespace N58237 {
namespace {

constexpr int kPageKinds[] = {2, 3, 8};

TEST(LayoutBinderRules, EveryGraphRowMakesTheProxiesOfItsGraphId) {
  const PageLayoutTable& table = LayoutPages();
  std::set<int> seen;
  for (int p = 0; p < table.count; ++p) {
    const LayoutRecord& page = table.pages[p];
    for (int i = 0; i < page.childCount; ++i) {
      const LayoutRecord& row = page.children[i];
      const int id = row.paramId;
      SCOPED_TRACE(::testing::Message() << "page " << page.group << " graph " << std::hex << id);
      for (int kind : kPageKinds) {
        switch (GetLayoutControlKind(row)) {
          case kLayoutKeyTrk: {
            KeyTrackBinderIds ids{};
            ASSERT_TRUE(LayoutKeyTrackIds(id, &ids));
            const auto expected = KeyTrackRulesForLayout(id, kind);
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(KeyTrackRulesFromLayout(ids, kind).Proxies(), expected->Proxies());
            EXPECT_EQ(KeyTrackRulesFromLayout(ids, kind).common, expected->common);
            break;
          }
          case kLayoutVeloZone:
          case kLayoutVeloZoneDr: {
            VelocityZoneBinderIds ids{};
            ASSERT_TRUE(LayoutVelocityZoneIds(id, &ids));
            const auto expected = VeloZoneRulesForLayout(id, kind);
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(VeloZoneRulesFromLayout(ids, kind).Proxies(), expected->Proxies());
            break;
          }
          case kLayoutOscImg: {
            const auto expected = OscImageRulesForLayout(id);
            ASSERT_TRUE(expected.has_value());
            // The layout builder passes the picture and the oscillator mode's id 0.
            EXPECT_EQ(OscImageRulesFromLayout(LayoutOscImageParam(id), 0).Proxies(), expected->Proxies());
            break;
          }
          case kLayoutArpPtSw: {
            const int param = LayoutArpPatternParam(id);
            ASSERT_NE(param, -1);
            EXPECT_EQ(param, ArpPatternParamForLayout(id));
            EXPECT_EQ(ArpPatternRulesFromLayout(param, kind).Proxies(),
                      (ArpPatternRules{ArpPatternParamForLayout(id), kind}.Proxies()));
            break;
          }
          case kLayoutArpAssign: {
            std::array<int, 16> ids{};
            ASSERT_TRUE(LayoutArpAssignIds(id, &ids));
            EXPECT_EQ(ArpAssignRulesFromLayout(ids, kind).Proxies(),
                      ArpAssignRules::Make(ArpAssignIdsForLayout(id).data(), kind).Proxies());
            break;
          }
          default:
            continue;
        }
        seen.insert(id);
      }
    }
  }
  // The graph ids the present pages use, each family among them.
  for (int id : {0x12500, 0x12600, 0x12700, 0x12701, 0x12400}) EXPECT_EQ(seen.count(id), 1u) << std::hex << id;
}

TEST(LayoutBinderRules, VelocityZonesFeedSingleSevenWithTheModeOnOscillatorPagesOnly) {
  VelocityZoneBinderIds osc{}, drum{};
  ASSERT_TRUE(LayoutVelocityZoneIds(0x12601, &osc));
  ASSERT_TRUE(LayoutVelocityZoneIds(0x12602, &drum));
  const VeloZoneRules o = VeloZoneRulesFromLayout(osc, 3), d = VeloZoneRulesFromLayout(drum, 8);
  EXPECT_EQ(o.lists[0].size(), 8u);
  EXPECT_EQ(o.lists[3].size(), 7u);
  EXPECT_EQ(o.singles[0], 0x1348);
  EXPECT_EQ(o.singles[1], 0x1347);
  EXPECT_EQ(o.singles[2], 0);
  // The drum kit's splits: list 2 the velocity (30 + 20 s), list 3 its curve (32), list 4 the
  // crossfade (31); no singles.
  EXPECT_EQ(d.lists[1][1], 50);
  EXPECT_EQ(d.lists[2][1], 52);
  EXPECT_EQ(d.lists[3][1], 51);
  EXPECT_EQ(d.singles[0], -1);
  EXPECT_EQ(d.singles[2], -1);
}

TEST(LayoutBinderRules, AnAssignArrayStopsAtItsFirstMinusOne) {
  std::array<int, 16> ids;
  ids.fill(0x0C09);
  ids[3] = -1;
  const ArpAssignRules rules = ArpAssignRulesFromLayout(ids, 0);
  EXPECT_EQ(rules.ids.size(), 4u);
  EXPECT_EQ(rules.Proxies().size(), 3u);
}

}  // namespace
}  // namespace N58237

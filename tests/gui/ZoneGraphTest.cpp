// Velocity zone geometry and the key zone bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/graphs/GraphPresets.h"
#include "gui/graphs/VeloZoneGeometry.h"
#include "gui/graphs/ZoneSlopeBarLogic.h"

using namespace pvlgraph;

namespace {

VeloZoneGeometry Graph() {
  const VeloZoneGraphParams p = VeloZonePreset(false);
  VeloZoneGeometry g;
  EXPECT_TRUE(g.Configure(p.height, p.zoneAreaWidth, p.count, p.minimum, p.maximum));
  return g;
}

VeloZone Zone(int32_t index, int32_t on, int32_t value, int32_t upper = 127, int32_t mode = 0) {
  VeloZone z;
  z.index = index;
  z.on = on;
  z.value = value;
  z.upperMarker = upper;
  z.mode = mode;
  return z;
}

}  // namespace

TEST(VeloZone, ValueToYAndZoneStep) {
  const VeloZoneGeometry g = Graph();
  EXPECT_EQ(g.Y(127), 8);
  EXPECT_EQ(g.Y(64), 89);
  EXPECT_EQ(g.Y(0), 170);
  EXPECT_EQ(g.Y(500), 8);  // clamped
  EXPECT_EQ(g.ZoneStep(), 10);
}

TEST(VeloZone, ZonesStackDownwardsAndCollapse) {
  struct Case {
    int32_t mode;
    int32_t spans[3][2];
  };
  const Case cases[] = {
      {0, {{8, 90}, {171, 171}, {90, 170}}},
      {2, {{8, 170}, {170, 170}, {170, 170}}},
      {3, {{8, 170}, {170, 170}, {170, 170}}},
  };
  for (const Case& c : cases) {
    VeloZoneGeometry g = Graph();
    g.SetZone(0, Zone(0, 1, 64, 127, c.mode));
    g.SetZone(1, Zone(1, 1, 100, 127, c.mode));
    g.SetZone(2, Zone(2, 1, 1, 127, c.mode));
    g.ComputeSpans();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g.ZoneTop(i), c.spans[i][0]) << "mode " << c.mode << " zone " << i;
      EXPECT_EQ(g.ZoneBottom(i), c.spans[i][1]) << "mode " << c.mode << " zone " << i;
    }
  }
}

TEST(VeloZone, SingleZoneModesDrawZoneZeroAloneWithoutWedge) {
  VeloZoneGeometry g = Graph();
  g.SetZone(0, Zone(0, 0, 64, 127, 2));
  g.ComputeSpans();
  const std::vector<GraphLine> lines = g.Plan(0, 0, false, false);
  ASSERT_EQ(lines.size(), 8u);  // eight columns, no wedge
  for (int j = 0; j < 8; ++j) {
    EXPECT_EQ(lines[j].x0, 6 + j);
    EXPECT_EQ(lines[j].y0, 8);
    EXPECT_EQ(lines[j].y1, 170 - 9 + 8);
    EXPECT_EQ(lines[j].colour, VeloZoneGeometry::kBlue[j]);  // blue although the zone is off
  }
}

TEST(VeloZone, MarkersWedgesAndColours) {
  VeloZoneGeometry g = Graph();
  VeloZone z0 = Zone(0, 1, 64, 120);
  z0.slope = 20;
  g.SetZone(0, z0);
  g.SetZone(1, Zone(1, 0, 40, 120));
  g.SetZone(2, Zone(2, 1, 1, 120));
  g.ComputeSpans();
  const std::vector<GraphLine> all = g.Plan(100, 50, true, true);
  // The upper marker line (not 127), one line per zone, and the stack line.
  EXPECT_EQ(all[0].y0, g.Y(120) + 50 - 1);
  EXPECT_EQ(all[0].colour, VeloZoneGeometry::kMarkerColour);
  EXPECT_EQ(all[9].penWidth, 3);
  EXPECT_EQ(all[9].x0, 100 + 6 + 90);
  const std::vector<GraphLine> bare = g.Plan(100, 50, false, false);
  EXPECT_EQ(all.size(), bare.size() + 10);
  // Zone 1 is off: grey columns. Zone 0's wedge goes to the next zone that is on (zone 2), in grey
  // because zone 1 (the one before it) is off.
  const auto has = [&](int32_t x, uint32_t colour) {
    return std::any_of(bare.begin(), bare.end(), [&](const GraphLine& l) { return l.x0 == x && l.colour == colour; });
  };
  EXPECT_TRUE(has(100 + 16, VeloZoneGeometry::kGrey[0]));            // zone 1's first column
  EXPECT_TRUE(has(100 + 6, VeloZoneGeometry::kBlue[0]));             // zone 0's
  EXPECT_TRUE(has(100 + 26, VeloZoneGeometry::kBlue[0]));            // zone 2's
  const bool wedgeGrey = has(100 + 26, VeloZoneGeometry::kGrey[0]);  // zone 0's wedge beside zone 2
  EXPECT_TRUE(wedgeGrey);
  // An upper marker of 127 draws no top line.
  VeloZoneGeometry h = Graph();
  h.ComputeSpans();
  EXPECT_EQ(h.Plan(0, 0, true, true).size(), h.Plan(0, 0, false, false).size() + 8 + 1);
}

TEST(VeloZone, SettersIgnoreBadIndicesAndGetterCarriesZoneZeroWords) {
  VeloZoneGeometry g = Graph();
  EXPECT_FALSE(g.SetZone(8, Zone(8, 1, 5)));
  EXPECT_FALSE(g.SetZone(-1, Zone(0, 1, 5)));
  VeloZone out;
  EXPECT_FALSE(g.GetZone(&out, 8));
  g.SetZone(0, Zone(0, 1, 5, 100, 3));
  ASSERT_TRUE(g.GetZone(&out, 5));
  EXPECT_EQ(out.index, 5);
  EXPECT_EQ(out.mode, 3);
  EXPECT_EQ(out.upperMarker, 100);
  EXPECT_EQ(out.curve, 0);
  ASSERT_TRUE(g.GetZone(&out, 7));
  EXPECT_EQ(out.curve, 2);  // the last zone is flat
  VeloZoneGeometry bad;
  EXPECT_FALSE(bad.Configure(0, 90, 8, 0, 127));
  EXPECT_FALSE(bad.Configure(175, 90, 8, 10, 5));
}

namespace {
ZoneSlopeBarLogic Bar() {
  const ZoneSlopeBarParams p = ZoneSlopeBarPreset(750);
  ZoneSlopeBarLogic b;
  EXPECT_TRUE(b.Configure(0, 0, p.barWidth, 14, p.minimum, p.maximum, p.dragScale));
  return b;
}
}  // namespace

TEST(ZoneSlopeBar, StartsAtTheWholeRangeAndPicksHandlesInOrder) {
  ZoneSlopeBarLogic b = Bar();
  EXPECT_EQ(b.BottomKey(), 0);
  EXPECT_EQ(b.TopKey(), 127);
  EXPECT_EQ(b.BottomSlopeKey(), 0);
  EXPECT_EQ(b.TopSlopeKey(), 127);
  ZoneSlopeHandle r = b.Press(746);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(b.Active(), ZoneSlopeBarLogic::kTop);
  r = b.Press(300);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.value, 51);
  // Top key before bottom key, then top slope, then bottom slope.
  b.SetBottomKey(60);
  b.SetTopKey(60);
  b.SetTopSlopeKey(60);
  b.SetBottomSlopeKey(60);
  EXPECT_EQ(b.Press(b.Px(60) + 1).code, 1);
  b.SetTopKey(100);
  EXPECT_EQ(b.Press(b.Px(60) + 1).code, 0);
  b.SetBottomKey(20);
  EXPECT_EQ(b.Press(b.Px(60) + 1).code, 3);
  b.SetTopSlopeKey(90);
  EXPECT_EQ(b.Press(b.Px(60) + 1).code, 2);
}

TEST(ZoneSlopeBar, DragAndShift) {
  ZoneSlopeBarLogic b = Bar();
  b.Press(300);  // key 51
  ZoneSlopeHandle r;
  int reports = 0;
  for (int x = 301; x <= 310; ++x) reports += b.Move(x, true, 1.0f, &r);
  EXPECT_EQ(reports, 1);  // ten pixels with Shift: one key
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.value, 52);
  EXPECT_FALSE(b.Move(310, false, 1.0f, &r));  // no travel
  // Without Shift a bar width of travel spans the range; past the end the key holds the end, and
  // turning back moves it at once.
  EXPECT_TRUE(b.Move(310 + 750, false, 1.0f, &r));
  EXPECT_EQ(r.value, 127);
  EXPECT_FALSE(b.Move(310 + 1500, false, 1.0f, &r));
  EXPECT_TRUE(b.Move(310 + 1500 - 12, false, 1.0f, &r));
  EXPECT_EQ(r.value, 125);
  // Limits inside the range (a velocity bar from 1) hold the press and the drag as well.
  b.SetLimits(1, 127);
  EXPECT_EQ(b.Press(0).value, 1);
  EXPECT_FALSE(b.Move(-400, false, 1.0f, &r));
  EXPECT_TRUE(b.Move(-400 + 12, false, 1.0f, &r));
  EXPECT_EQ(r.value, 3);
  b.Release();
  EXPECT_FALSE(b.Move(100, false, 1.0f, &r));
}

TEST(ZoneSlopeBar, SetTextCodesClampAndMarks) {
  ZoneSlopeBarLogic b = Bar();
  EXPECT_TRUE(b.Apply({0, -5}));
  EXPECT_EQ(b.BottomKey(), 0);
  EXPECT_TRUE(b.Apply({1, 300}));
  EXPECT_EQ(b.TopKey(), 127);
  EXPECT_TRUE(b.Apply({2, 10}));
  EXPECT_TRUE(b.Apply({3, 100}));
  EXPECT_EQ(b.BottomSlopeKey(), 10);
  EXPECT_EQ(b.TopSlopeKey(), 100);
  EXPECT_TRUE(b.Apply({4, 64}));
  EXPECT_EQ(b.Mark(64), 1);
  EXPECT_TRUE(b.Apply({5, 64}));
  EXPECT_EQ(b.Mark(64), -1);       // -1 is not shown
  EXPECT_TRUE(b.Apply({4, 200}));  // outside the range: ignored
  EXPECT_TRUE(b.Apply({4, 3}));
  EXPECT_TRUE(b.Apply({6, 0}));
  EXPECT_EQ(b.Mark(3), 0);
  EXPECT_FALSE(b.Apply({7, 0}));
}

TEST(ZoneSlopeBar, ZoneSpansAndRefusedWidth) {
  ZoneSlopeBarLogic b = Bar();
  const ZoneSlopeBarLogic::Span all = b.ZoneSpan(0, 127);
  EXPECT_TRUE(all.shown);
  EXPECT_EQ(all.v, 0);
  EXPECT_EQ(all.width, 5 + 744 - 0 + 1);
  EXPECT_FALSE(b.ZoneSpan(80, 20).shown);
  ZoneSlopeBarLogic zero;
  EXPECT_FALSE(zero.Configure(0, 0, 0, 14, 0, 127, 10.0f));
  EXPECT_FALSE(zero.Configure(0, 0, 750, 14, 10, 5, 10.0f));
}

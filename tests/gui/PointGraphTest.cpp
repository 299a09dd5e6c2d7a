// Envelope and filter handle arithmetic: layouts after creation, hit tests, drags and arrow keys.
#include <gtest/gtest.h>

#include <vector>

#include "gui/graphs/GraphPresets.h"
#include "gui/graphs/PointGraphMath.h"

using namespace pvlgraph;

namespace {

struct EnvelopeFixture {
  EnvelopeGeometry geo;
  std::vector<int32_t> levels, times;
  explicit EnvelopeFixture(const EnvelopeGraphParams& p, const std::vector<EnvelopePoint>& pts) {
    geo = {p.width, p.height, p.pointSize, p.maximum};
    for (const EnvelopePoint& e : pts) {
      levels.push_back(ClampValue(e.level, p.minimum, p.maximum));
      times.push_back(ClampValue(e.time, p.minimum, p.maximum));
    }
  }
  std::vector<GraphPos> Layout() const { return LayoutEnvelope(geo, levels, times); }
};

}  // namespace

TEST(EnvelopeLayout, PointsAfterCreation) {
  struct Case {
    bool large;
    int32_t type;
    std::vector<int32_t> xs;
    int32_t y;
  };
  const Case cases[] = {
      {false, 0, {5, 15, 25, 35, 35, 45}, 19},
      {true, 0, {5, 30, 55, 80, 105, 105}, 32},
      {true, 2, {5, 30, 55, 80, 105, 130}, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "large " << c.large << " type " << c.type);
    EnvelopeFixture f(c.large ? LargeEnvelopeParams(c.type) : SmallEnvelopeParams(c.type),
                      c.large ? LargeEnvelopeStartPoints(c.type) : SmallEnvelopeStartPoints(c.type));
    const std::vector<GraphPos> pos = f.Layout();
    ASSERT_EQ(pos.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(pos[i].x, c.xs[i]) << i;
      EXPECT_EQ(pos[i].y, c.y) << i;
    }
  }
}

TEST(EnvelopeLayout, PointZeroTimeIsIgnoredAndClampedValuesStayOnTheGraph) {
  const EnvelopeGraphParams p = LargeEnvelopeParams(1);
  EnvelopeFixture f(p, LargeEnvelopeStartPoints(1));
  f.times[0] = 0;
  const std::vector<GraphPos> a = f.Layout();
  f.times[0] = 198;
  EXPECT_EQ(f.Layout(), a);
  // A negative level from a faulty owner is clamped by the setters: the point stays at the bottom,
  // not far below it as an unsigned division would put it.
  EnvelopeFixture g(p, {{0, -5, 0}, {1, 300, -7}});
  const std::vector<GraphPos> pos = g.Layout();
  EXPECT_EQ(pos[0].y, p.height - p.pointSize + p.pointSize / 2);
  EXPECT_EQ(pos[1].y, p.pointSize / 2);
  EXPECT_EQ(pos[1].x, pos[0].x);
}

TEST(EnvelopeHit, LaterIndexWinsAndUndraggablePointsAreNeverHit) {
  const EnvelopeGraphParams p = LargeEnvelopeParams(0);  // flags 1,1,1,0,0,1
  EnvelopeFixture f(p, LargeEnvelopeStartPoints(0));
  const std::vector<GraphPos> pos = f.Layout();
  // Points 4 and 5 overlap at x 105; point 4 is not draggable, point 5 is.
  EXPECT_EQ(HitEnvelopePoint(pos, p.draggable, p.pointSize, 105, 32), 5);
  // Point 3 (x 80) is not draggable: nothing there.
  EXPECT_EQ(HitEnvelopePoint(pos, p.draggable, p.pointSize, 80, 32), kNoPoint);
  // Two draggable points on top of each other: the later one.
  f.times[2] = 0;
  const std::vector<GraphPos> pos2 = f.Layout();
  EXPECT_EQ(pos2[1].x, pos2[2].x);
  EXPECT_EQ(HitEnvelopePoint(pos2, p.draggable, p.pointSize, pos2[1].x, 32), 2);
  // The hit box is strict: r = 8, so x - 8 and x - 8 + 17 miss, one pixel inside hits.
  EXPECT_EQ(HitEnvelopePoint(pos, p.draggable, p.pointSize, 5 - 8, 32), kNoPoint);
  EXPECT_EQ(HitEnvelopePoint(pos, p.draggable, p.pointSize, 5 - 7, 32), 0);
  EXPECT_EQ(HitEnvelopePoint(pos, p.draggable, p.pointSize, 5 + 9, 32), kNoPoint);
  EXPECT_EQ(HitEnvelopePoint(pos, p.draggable, p.pointSize, 5 + 8, 32), 0);
  EXPECT_EQ(HitEnvelopePoint(pos, nullptr, p.pointSize, 5, 32), kNoPoint);
}

TEST(EnvelopeDrag, BackToTheStartSendsNothingAndShiftMovesOneStepPerTwentyPixels) {
  const EnvelopeGraphParams p = LargeEnvelopeParams(1);
  const int32_t seg = EnvelopeGeometry{p.width, p.height, p.pointSize, p.maximum}.Segment(6);
  const int32_t span = p.height - p.pointSize;
  const int32_t k = p.maximum + p.pointSize / 2;
  PointDrag d;
  d.Start(100, 99, p.dragScale, k, p.minimum, p.maximum);
  // A step that stays inside the starting values sends nothing.
  EXPECT_FALSE(d.MoveEnvelope(1, 0, true, 1.0f, seg, span));
  EXPECT_FALSE(d.MoveEnvelope(-1, 0, true, 1.0f, seg, span));
  EXPECT_TRUE(d.MoveEnvelope(5, 0, false, 1.0f, seg, span));
  EXPECT_GT(d.lastH, 100);
  EXPECT_TRUE(d.MoveEnvelope(-5, 0, false, 1.0f, seg, span));
  EXPECT_EQ(d.lastH, 100);
  EXPECT_EQ(d.lastLevel, 99);

  // With Shift (whatever the step factor) 100 px move five steps: one per 20 px.
  PointDrag s;
  s.Start(100, 99, p.dragScale, k, p.minimum, p.maximum);
  int reports = 0;
  for (int i = 0; i < 100; ++i) reports += s.MoveEnvelope(1, 0, true, 0.1f, seg, span);
  EXPECT_EQ(reports, 5);
  EXPECT_EQ(s.lastH, 105);
  // Moving down lowers the level at the same rate.
  for (int i = 0; i < 100; ++i) s.MoveEnvelope(0, 1, true, 1.0f, seg, span);
  EXPECT_EQ(s.lastLevel, 94);

  // One segment width of travel spans the whole range (clamped at the maximum).
  PointDrag w;
  w.Start(0, 99, p.dragScale, k, p.minimum, p.maximum);
  EXPECT_TRUE(w.MoveEnvelope(seg, 0, false, 1.0f, seg, span));
  EXPECT_EQ(w.lastH, p.maximum);
  // A slow drag (step factor not 1) moves half of factor times as far.
  PointDrag slow;
  slow.Start(0, 99, p.dragScale, k, p.minimum, p.maximum);
  slow.MoveEnvelope(seg / 2, 0, false, StepFactor(1600), seg, span);
  // 5 + (50 / 1600 / 2) * 10 * 12 * 199 / 25 = 19.9 sub-steps: one value step (96 at full speed).
  EXPECT_EQ(slow.lastH, 1);
}

TEST(StepFactor, FollowsTheEventSpacing) {
  EXPECT_FLOAT_EQ(StepFactor(0), 1.0f);
  EXPECT_FLOAT_EQ(StepFactor(100), 1.0f);
  EXPECT_FLOAT_EQ(StepFactor(200), 0.25f);
  EXPECT_FLOAT_EQ(StepFactor(5000), 50.0f / 1600);
}

TEST(FilterHandle, LayoutHitAndDrag) {
  const FilterGraphParams p = SmallFilterParams(0xFF00FF00);
  const FilterPoint start = FilterStartPoint(0);
  EXPECT_EQ(start.level, 99);
  EXPECT_EQ(start.position, 0);
  EXPECT_EQ(FilterStartPoint(1).level, 0);
  EXPECT_EQ(FilterStartPoint(1).position, 50);
  const GraphPos pos = LayoutFilterPoint(p.width, p.height, p.pointSize, p.maximum, 99, 198);
  EXPECT_EQ(pos.x, 4 + 53);
  EXPECT_EQ(pos.y, 30 + 4 - 15);
  const std::vector<GraphPos> pts{pos};
  EXPECT_EQ(HitFilterPoint(pts, p.pointSize, 0, pos.x - 8, pos.y), 0);
  EXPECT_EQ(HitFilterPoint(pts, p.pointSize, 0, pos.x - 9, pos.y), kNoPoint);
  EXPECT_EQ(HitFilterPoint(pts, p.pointSize, 0, pos.x + 9, pos.y + 9), 0);
  EXPECT_EQ(HitFilterPoint(pts, p.pointSize, 0, pos.x + 10, pos.y), kNoPoint);

  PointDrag d;
  const int32_t k = p.maximum + p.pointSize / 2;
  d.Start(98, 99, p.dragScale, k, p.minimum, p.maximum);
  EXPECT_TRUE(d.MoveFilter(1, 0, true, 0.2f, p.width - p.pointSize, p.height - p.pointSize));
  EXPECT_EQ(d.lastH, 99);  // half a value step per pixel from the middle of a step
  EXPECT_TRUE(d.MoveFilter(-1, 0, true, 1.0f, p.width - p.pointSize, p.height - p.pointSize));
  EXPECT_EQ(d.lastH, 98);
  EXPECT_FALSE(d.MoveFilter(0, 0, true, 1.0f, p.width - p.pointSize, p.height - p.pointSize));
  // Without Shift the horizontal axis is never slowed by the step factor.
  PointDrag f;
  f.Start(0, 99, p.dragScale, k, p.minimum, p.maximum);
  f.MoveFilter(p.width - p.pointSize, 0, false, 0.03125f, p.width - p.pointSize, p.height - p.pointSize);
  EXPECT_EQ(f.lastH, p.maximum);
}

TEST(ArrowKeys, LeftAddsTwoLessTheKeyStepAndUpRaisesTheLevel) {
  struct Case {
    int32_t key, keyStep, level, h;
    bool handled, changed;
    int32_t wantLevel, wantH;
  };
  const Case cases[] = {
      {28, 0, 99, 50, true, true, 99, 52},   {29, 0, 99, 50, true, true, 99, 48},
      {28, 1, 99, 50, true, true, 99, 51},   {30, 0, 99, 50, true, true, 100, 50},
      {31, 0, 0, 50, true, false, 0, 50},    {28, 0, 99, 198, true, false, 99, 198},
      {65, 0, 99, 50, false, false, 99, 50},
  };
  for (const Case& c : cases) {
    int32_t level = c.level, h = c.h;
    bool changed = false;
    EXPECT_EQ(ApplyArrowKey(c.key, c.keyStep, 0, 198, &level, &h, &changed), c.handled) << c.key;
    EXPECT_EQ(changed, c.changed) << c.key;
    EXPECT_EQ(level, c.wantLevel) << c.key;
    EXPECT_EQ(h, c.wantH) << c.key;
  }
}

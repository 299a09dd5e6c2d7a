// The LFO waves, the shape table and the preview's curves.
#include <gtest/gtest.h>

#include <vector>

#include "gui/graphs/LfoWaveGenerator.h"

using namespace pvlgraph;

TEST(LfoWave, GoldenSamples) {
  struct Case {
    int32_t wave;
    std::vector<int32_t> want;  // samples 0, 35, 70, 105 (and 140 for the random waves)
  };
  // Waves outside 0..19 are flat, and as long as the random waves.
  const Case cases[] = {
      {0, {0, 35, 0, -35}},        {1, {35, 17, 0, -18}},        {3, {0, 35, 0, -35}},
      {5, {-35, -26, 35, -26}},    {9, {-35, -11, 35, 11}},      {12, {16, 35, -23, 28, 9}},
      {13, {16, -7, 23, 23, -11}}, {15, {30, -13, -11, 16, -4}}, {17, {35, 25, 31, -19, -35}},
      {19, {-34, 0, 34, 0}},       {25, {0, 0, 0, 0}},           {-1, {0, 0, 0, 0}},
      {2, {35, 35, -35, -35}},     {18, {35, 35, 0, 0}},         {20, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const LfoWaveGenerator g(c.wave, 70, 140, 0);
    EXPECT_EQ(g.Length(), (c.wave > 11 || c.wave < 0) ? 141 : 140) << c.wave;
    for (size_t k = 0; k < c.want.size(); ++k)
      EXPECT_EQ(g.GetSample(static_cast<int32_t>(35 * k)), c.want[k]) << c.wave << " sample " << 35 * k;
  }
}

TEST(LfoWave, RandomWavesEndOnTheirOwnLastSampleAndPositionsWrap) {
  EXPECT_EQ(LfoWaveGenerator(12, 70, 140, 0).GetSample(140), 4 * 70 / 30);
  EXPECT_EQ(LfoWaveGenerator(13, 70, 140, 0).GetSample(140), -5 * 70 / 30);
  const LfoWaveGenerator tri(0, 70, 140, 0);
  EXPECT_EQ(tri.GetSample(-105), tri.GetSample(35));
  EXPECT_EQ(tri.GetSample(140 + 35), 35);
  // Samples saturate: a large amplitude clips at +127 and -127.
  const LfoWaveGenerator big(2, 254, 140, 0);
  EXPECT_EQ(big.GetSample(0), 127);
  EXPECT_EQ(big.GetSample(100), -127);
}

TEST(LfoWave, RoundingIsHalfAwayFromZero) {
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(-2.4), -2);
  EXPECT_EQ(RoundHalfAway(0.0), 0);
}

TEST(LfoShape, RampBendAndMirror) {
  const LfoWaveGenerator flat(0, 70, 140, 0);
  ASSERT_EQ(flat.TableSize(), 71);
  for (int32_t i = 0; i < 71; ++i) EXPECT_EQ(flat.TableEntry(i), i - 35);
  const LfoWaveGenerator up(0, 70, 140, 99);
  const LfoWaveGenerator down(0, 70, 140, -99);
  const int32_t at[] = {0, 10, 35, 60, 70};
  const int32_t want[] = {-35, -16, 17, 34, 35};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(up.TableEntry(at[k]), want[k]) << at[k];
    EXPECT_EQ(down.TableEntry(70 - at[k]), -want[k]) << at[k];
  }
  // The shape is limited to -99..99: 198 would divide by zero, beyond it the bend turns over.
  LfoWaveGenerator wild(0, 70, 140, 500);
  for (int32_t i = 0; i < 71; ++i) EXPECT_EQ(wild.TableEntry(i), up.TableEntry(i)) << i;
  wild.BuildShapeTable(1, -198);
  for (int32_t i = 0; i < 71; ++i) EXPECT_EQ(wild.TableEntry(i), down.TableEntry(i)) << i;
  // ApplyShape clamps its index to the table.
  EXPECT_EQ(up.ApplyShape(-100), -35);
  EXPECT_EQ(up.ApplyShape(100), 35);
  // Mode 0 restores the ramp; another mode leaves the table as it is.
  wild.BuildShapeTable(7, 50);
  EXPECT_EQ(wild.TableEntry(10), down.TableEntry(10));
  wild.BuildShapeTable(0, 50);
  EXPECT_EQ(wild.TableEntry(10), -25);
}

TEST(LfoCurves, PhaseShiftAndTwoTraces) {
  const int32_t left = 10, top = 20, bottom = 97;  // 142 x 77 at (10, 20)
  const int32_t mid = (bottom - top) / 2;
  const LfoWaveGenerator tri(0, 70, 140, 0);
  EXPECT_EQ(LfoPhaseOffset(18), 35);
  const LfoCurves shifted = BuildLfoCurves(tri, 0, 18, left, top, bottom);
  ASSERT_EQ(shifted.modifiedLine.size(), 140u);
  EXPECT_FALSE(shifted.twoTraces);
  EXPECT_EQ(shifted.plainLine[0], (LfoPoint{11, top + mid}));
  EXPECT_EQ(shifted.modifiedLine[0], (LfoPoint{11, top + mid - 35}));  // 35 px on: the peak
  EXPECT_EQ(shifted.modifiedLine[105], (LfoPoint{116, top + mid}));    // wraps to sample 0

  const LfoCurves traces = BuildLfoCurves(tri, 0, 37, left, top, bottom);
  ASSERT_TRUE(traces.twoTraces);
  EXPECT_EQ(traces.traceRight[10].y, top + mid - traces.shaped[0]);
  EXPECT_EQ(traces.traceLeft[0].y, top + mid - traces.shaped[10]);
  EXPECT_EQ(traces.traceRight[0].y, top + mid - traces.shaped[130]);

  for (int32_t w = 12; w <= 17; ++w) {
    const LfoWaveGenerator g(w, 70, 140, 0);
    const LfoCurves c = BuildLfoCurves(g, w, 37, left, top, bottom);
    EXPECT_FALSE(c.twoTraces) << w;
    EXPECT_EQ(c.modifiedLine, c.plainLine) << w;  // no shift either
  }
}

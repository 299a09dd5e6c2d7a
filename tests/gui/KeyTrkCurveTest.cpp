// The key-tracking curve's segments, divisors and cuts.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "gui/graphs/KeyTrkCurve.h"

using namespace pvlgraph;

namespace {

// Builds key-tracking curves from three keys and four slopes and compares their segments, cuts,
// divisors and screen positions with worked numbers. Curve() hands the settings to Compute, and
// S() packs a segment's two ends, computed or expected, into pairs that compare directly. Slopes
// count outward from the middle key, where the level is 0. The fourth point has a slope but no key
// of its own, so its key is passed as 0.
KeyTrkCurve Curve(std::array<int32_t, 3> keys, std::array<int32_t, 4> slopes, int32_t style = 60) {
  std::array<KeyTrkPoint, 4> p{};
  for (int32_t i = 0; i < 4; ++i) p[i] = {i, i < 3 ? keys[i] : 0, slopes[i], 1};
  KeyTrkCurve c;
  c.Compute(p, style);
  return c;
}

using Seg = std::pair<KeyLevel, KeyLevel>;
Seg S(const KeyTrkCurve& c, int i) { return {c.a[i], c.b[i]}; }
Seg S(int k0, int l0, int k1, int l1) { return {{k0, l0}, {k1, l1}}; }

}  // namespace

TEST(KeyTrkCurve, GoldenSegments) {
  struct Case {
    std::array<int32_t, 3> keys;
    std::array<int32_t, 4> slopes;
    int32_t style;
    std::vector<std::pair<int, Seg>> want;
  };
  // With slope 30 and style 60, the 36 keys from 60 down to 24 give 36 x 30 / 60 = 18. In the last
  // case the divisor is 13: 36 x 50 / 13 = 138 would pass 99, so segment 1 stops at key 35, where
  // 25 x 50 / 13 = 96.
  const Case cases[] = {
      {{24, 60, 96},
       {0, 0, 0, 0},
       60,
       {{0, S(0, 0, 24, 0)}, {1, S(24, 0, 60, 0)}, {3, S(60, 0, 96, 0)}, {4, S(96, 0, 127, 0)}}},
      {{24, 60, 96},
       {0, 30, 30, 0},
       60,
       {{0, S(0, 18, 24, 18)}, {1, S(24, 18, 60, 0)}, {3, S(60, 0, 96, 18)}, {4, S(96, 18, 127, 18)}}},
      {{24, 60, 96}, {10, 30, 30, 10}, 60, {{0, S(0, 22, 24, 18)}, {4, S(96, 18, 127, 23)}}},
      {{0, 60, 127}, {0, 100, 0, 0}, 60, {{1, S(60, 0, 60, 100)}}},
      {{24, 60, 96}, {0, 50, -50, 0}, 2, {{1, S(35, 96, 60, 0)}, {3, S(60, 0, 85, -99)}}},
  };
  for (const Case& c : cases) {
    const KeyTrkCurve k = Curve(c.keys, c.slopes, c.style);
    for (const auto& [i, seg] : c.want) {
      EXPECT_EQ(S(k, i), seg) << "slopes " << c.slopes[0] << "," << c.slopes[1] << "," << c.slopes[2] << ","
                              << c.slopes[3] << " segment " << i;
    }
  }
}

// Slope 100 stands upright at key 60, so the outer segment on that side is hidden while the other
// side's stays.
TEST(KeyTrkCurve, VerticalStepHidesTheOuterSegment) {
  const KeyTrkCurve up = Curve({0, 60, 127}, {0, 100, 0, 0});
  EXPECT_FALSE(up.SegmentShown(0));
  EXPECT_TRUE(up.SegmentShown(4));
  const KeyTrkCurve down = Curve({0, 60, 127}, {0, 0, -100, 0});
  EXPECT_EQ(S(down, 3), S(60, 0, 60, -100));
  EXPECT_FALSE(down.SegmentShown(4));
}

TEST(KeyTrkCurve, NeverBeyondLevel99) {
  // Style 2 with a zero slope below the cut: segment 0 would lie at level 138, above the graph.
  const KeyTrkCurve c = Curve({24, 60, 96}, {0, 50, -50, 0}, 2);
  // Index 2 is checked here too; the golden cases leave it out.
  for (int i = 0; i < 5; ++i) {
    EXPECT_LE(c.a[i].level, 99) << i;
    EXPECT_GE(c.a[i].level, -99) << i;
    EXPECT_LE(c.b[i].level, 99) << i;
    EXPECT_GE(c.b[i].level, -99) << i;
  }
  EXPECT_EQ(S(c, 0), S(0, 99, 24, 99));
  EXPECT_EQ(S(c, 4), S(96, -99, 127, -99));
}

TEST(KeyTrkCurve, Divisors) {
  // From -95 up the divisor stays 13; below that it shrinks step by step to 2 at -99.
  const std::pair<int32_t, int32_t> style2[] = {{-99, 2}, {-98, 4}, {-97, 6}, {-96, 9}, {0, 13}, {-95, 13}, {99, 13}};
  for (const auto& [i, d] : style2) EXPECT_EQ(KeyTrkDivisor(2, i), d) << i;
  EXPECT_EQ(KeyTrkDivisor(60, -98), 60);
  EXPECT_EQ(KeyTrkDivisor(0, 0), 60);
}

TEST(KeyTrkCurve, ScreenMapping) {
  // Level 0 lies at 99 x height / 199 + 1 below the top.
  EXPECT_EQ(KeyTrkScreenY(0, 0, 60), 99 * 60 / 199 + 1);
  EXPECT_EQ(KeyTrkScreenY(99, 10, 60), 11);
  // Keys span the picture's width: on the 160-px picture C4 sits on its mark at 75 and key 127 on
  // the last column.
  EXPECT_EQ(KeyTrkScreenX(60, 0, 160), 75);
  EXPECT_EQ(KeyTrkScreenX(0, 5, 160), 5);
  EXPECT_EQ(KeyTrkScreenX(127, 5, 160), 5 + 159);
}

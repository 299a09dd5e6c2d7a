// The filter graph's response curve against values worked out from its formulas by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/graphs/FilterResponse.h"

using namespace pvlgraph;

TEST(FilterResponse, GoldenColumns) {
  struct Case {
    int32_t type, cutoff, resonance, width, height, column;
    double v, x, y;
  };
  const Case cases[] = {
      {0, 49, 0, 62, 39, 31, -8.158851, 32.319037, 24.990976},
      {0, 49, 50, 62, 39, 31, 12.719909, 32.319037, 20.919618},
      {3, 49, 0, 62, 39, 31, -33.638216, 32.319037, 29.959452},
      {2, 49, 0, 62, 39, 0, -73.489537, 1.827234, 37.730460},
      {0, 49, 0, 40, 25, 20, -8.641347, 22.673898, 16.080168},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " q " << c.resonance << " width " << c.width);
    const std::vector<FilterColumn> cols = FilterResponse(c.type, c.cutoff, c.resonance, c.width, c.height);
    ASSERT_EQ(cols.size(), static_cast<size_t>(c.width));
    const FilterColumn& col = cols[static_cast<size_t>(c.column)];
    EXPECT_NEAR(col.v, c.v, 1e-6);
    EXPECT_NEAR(col.x, c.x, 1e-6);
    EXPECT_NEAR(col.y, c.y, 1e-6);
    EXPECT_FALSE(col.gap);
  }
}

TEST(FilterResponse, GapsBreakTheLineAndTheFirstVisibleColumnDrawsNothing) {
  const std::vector<FilterColumn> hp = FilterResponse(1, 49, 0, 62, 39);
  EXPECT_NEAR(hp[0].v, -146.971450, 1e-6);
  EXPECT_TRUE(hp[0].gap);
  EXPECT_FALSE(hp[0].drawn);
  size_t first = 0;
  while (first < hp.size() && hp[first].gap) ++first;
  ASSERT_LT(first, hp.size());
  EXPECT_FALSE(hp[first].drawn);
  EXPECT_EQ(hp[first].prevX, hp[first].x);  // no line from the gap
  for (size_t i = first + 1; i < hp.size(); ++i) {
    if (hp[i].gap || hp[i - 1].gap) continue;
    EXPECT_EQ(hp[i].prevX, hp[i - 1].x) << i;  // each column joins the one before, drawn or not
  }
  // A band pass falls below -90 at both ends: the column after the upper gap starts afresh.
  const std::vector<FilterColumn> bp = FilterResponse(2, 0, 0, 62, 39);
  for (size_t i = 1; i < bp.size(); ++i) {
    if (!bp[i].gap && bp[i - 1].gap) {
      EXPECT_EQ(bp[i].prevY, bp[i].y) << i;
    }
  }
}

TEST(FilterResponse, OpenCutoffIsFlatAndTheFixedCurveIsPracticallyFlat) {
  for (int32_t w : {40, 62, 140}) {
    for (const FilterColumn& c : FilterResponse(0, 99, 0, w, 39)) EXPECT_NEAR(c.v, 0.0, 1e-9);
    for (const FilterColumn& c : FilterResponse(0, 150, 0, w, 39)) EXPECT_NEAR(c.v, 0.0, 1e-9);  // clamped
  }
  // The fixed handle's curve: below 0.001 except beside the notch at the very bottom of the axis,
  // where it stays under 0.01 (a few thousandths of a pixel).
  for (int32_t w : {40, 62}) {
    const std::vector<FilterColumn> fixed = FilterResponse(3, 0, 99, w, 39);
    for (size_t i = 0; i < fixed.size(); ++i) {
      EXPECT_LT(std::abs(fixed[i].v), i < 4 ? 0.01 : 0.001) << w << " column " << i;
      EXPECT_FALSE(fixed[i].gap);
    }
  }
  for (const FilterColumn& c : FilterResponse(4, 49, 0, 62, 39)) {
    EXPECT_TRUE(c.gap);
    EXPECT_FALSE(c.drawn);
  }
}

TEST(FilterResponse, NarrowGraphsUseTheirOwnAxis) {
  // 50 px and less: 12 x (log + 2.05); wider: 20 x (log + 1.6). Column 0 is at f = 0.0005.
  EXPECT_NEAR(FilterResponse(0, 49, 0, 50, 25)[0].x, (std::log10(50 * 0.0005) + 2.05) * 12, 1e-9);
  EXPECT_NEAR(FilterResponse(0, 49, 0, 51, 25)[0].x, (std::log10(51 * 0.0005) + 1.6) * 20, 1e-9);
}

// Dirty rectangles: the list form and the bounding form.
#include <gtest/gtest.h>

#include <vector>

#include "gui/framework/PvlDirtyRects.h"

namespace {

TEST(DirtyRectsTest, ListKeepsSeparateAreasAndDropsContainedOnes) {
  CPvlDirtyRects d;
  d.SetMode(CPvlDirtyRects::kList);
  struct Step {
    PvlRect add;
    std::vector<PvlRect> after;
  } const steps[] = {
      {{0, 0, 10, 10}, {{0, 0, 10, 10}}},
      {{2, 2, 5, 5}, {{0, 0, 10, 10}}},                        // inside: dropped
      {{0, 0, 20, 20}, {{0, 0, 20, 20}}},                      // holds the entry: replaces it
      {{15, 15, 30, 30}, {{0, 0, 20, 20}, {15, 15, 30, 30}}},  // overlaps: appended
      {{0, 0, 20, 20}, {{0, 0, 20, 20}, {15, 15, 30, 30}}},    // equal edges count as inside
  };
  for (const Step& s : steps) {
    d.Add(s.add);
    EXPECT_EQ(d.GetList(), s.after);
  }
  // A new rectangle holding several entries replaces only the first of them.
  d.Add(PvlRect{0, 0, 40, 40});
  EXPECT_EQ(d.GetList(), (std::vector<PvlRect>{{0, 0, 40, 40}, {15, 15, 30, 30}}));
  EXPECT_EQ(d.Take().size(), 2u);
  EXPECT_TRUE(d.GetList().empty());
}

TEST(DirtyRectsTest, BoundingRectangleStartsAfreshAfterATake) {
  CPvlDirtyRects d;
  EXPECT_TRUE(d.Take().empty());  // nothing pending, nothing drawn
  d.Add(PvlRect{10, 10, 20, 20});
  d.Add(PvlRect{30, 5, 40, 15});
  EXPECT_EQ(d.GetBounding(), (PvlRect{10, 5, 40, 20}));
  EXPECT_EQ(d.Take(), (std::vector<PvlRect>{{10, 5, 40, 20}}));
  // Not united with the empty {0,0,0,0} left by the take.
  d.Add(PvlRect{50, 50, 60, 60});
  EXPECT_EQ(d.GetBounding(), (PvlRect{50, 50, 60, 60}));
  d.SetMode(2);  // ignored
  EXPECT_EQ(d.GetMode(), CPvlDirtyRects::kBounding);
  d.SetMode(CPvlDirtyRects::kList);
  EXPECT_EQ(d.GetMode(), CPvlDirtyRects::kList);
}

}  // namespace

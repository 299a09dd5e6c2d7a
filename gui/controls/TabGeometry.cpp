/*
 * Works out, from sizes and the current group, which tabs show and where they lie. The drawing and
 * hit functions share First() and End(), so count has to be current before either is asked.
 */
#include "gui/controls/TabGeometry.h"

#include <algorithm>

namespace zuctl {

int32_t TabBarGeometry::GroupCount() const {
  if (!paging) return 1;
  const int32_t g = std::max(1, groupSize);
  // Rounds up, so a part-filled group counts: 7 tabs in groups of 3 make 3.
  return (count + g - 1) / g;
}

int32_t TabBarGeometry::End() const { return paging ? std::min(groupSize * (group + 1), count) : count; }

PvlRect TabBarGeometry::TabRect(int32_t i) const {
  const int32_t a = HasLeftArrow() ? kArrowShift : 0;
  const int32_t x = -1 + (i - First()) * (tabWidth + spacing) + a + (i > 0 ? firstExtra : 0);
  // Each tab but the last also covers the gap to its right, leaving no bare strip between
  // neighbours.
  const int32_t width = tabWidth + (i == 0 ? firstExtra : 0) + (i == count - 1 ? lastExtra : spacing);
  return PvlRect{x, 0, x + width, tabHeight};
}

int32_t TabBarGeometry::TabSourceX(int32_t i) const { return i * (tabWidth + spacing) + (i > 0 ? firstExtra : 0); }

PvlRect TabBarGeometry::LeftArrowRect() const { return PvlRect{4, 4, 4 + kArrowSize, 4 + kArrowSize}; }

PvlRect TabBarGeometry::RightArrowRect() const {
  const int32_t a = HasLeftArrow() ? kArrowShift : 0;
  const int32_t r = (tabWidth + spacing) * (End() - First()) + 4 + a;
  return PvlRect{r, 4, r + kArrowSize, 4 + kArrowSize};
}

int32_t TabBarGeometry::TabAt(int32_t x, int32_t y) const {
  if (y > kHitHeight) return -1;
  const int32_t d = HasLeftArrow() ? x - kArrowShift : x;
  // Must come before the division, which rounds toward zero and would turn a small negative d into
  // column 0.
  if (d < 0) return -1;
  const int32_t column = d / (tabWidth + spacing);
  // Only the tabs the group shows: a click right of the last one hits nothing.
  if (column >= End() - First()) return -1;
  return column + First();
}

}  // namespace zuctl

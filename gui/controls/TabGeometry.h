#pragma once
// The tab bar's geometry: which tabs a group shows, where each tab and arrow lies, which tab a
// click hits. Coordinates are relative to the bar. Portable.
#include <cstdint>

#include "gui/framework/PvlRect.h"

namespace zuctl {

struct TabBarGeometry {
  static constexpr int32_t kArrowSize = 24;
  static constexpr int32_t kArrowShift = 32;  // tabs move right by this while the left arrow shows
  static constexpr int32_t kHitHeight = 32;   // clicks below y 32 hit no tab

  int32_t tabWidth = 55, tabHeight = 29, spacing = 3;
  int32_t firstExtra = 0, lastExtra = 0;
  bool paging = false;
  int32_t groupSize = 1;
  int32_t group = 0;
  int32_t count = 0;

  int32_t GroupCount() const;
  bool HasLeftArrow() const { return paging && group > 0; }
  bool HasNextGroup() const { return paging && group + 1 < GroupCount(); }
  int32_t First() const { return paging ? groupSize * group : 0; }
  int32_t End() const;
  // Tab i's rectangle in the bar and its source x in the skin.
  PvlRect TabRect(int32_t i) const;
  int32_t TabSourceX(int32_t i) const;
  PvlRect LeftArrowRect() const;
  PvlRect RightArrowRect() const;
  // The tab under (x, y) among the visible ones, or -1.
  int32_t TabAt(int32_t x, int32_t y) const;
};

}  // namespace zuctl

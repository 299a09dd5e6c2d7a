#pragma once
// The key-tracking curve: five straight segments in (key, level) units through a low break key, a
// centre key at level 0 and a high break key, one slope per region, with +/-100 meaning a vertical
// step; steep segments are cut at level +/-99. Portable.
#include <array>
#include <cstdint>

#include "gui/graphs/GraphRecords.h"

namespace pvlgraph {

struct KeyLevel {
  int32_t key = 0;
  int32_t level = 0;
  bool operator==(const KeyLevel&) const = default;
};

// Divisor of a slope: with style 2 the four steepest negative slopes step 2, 4, 6, 9, every other
// 13; any other style divides by 60.
int32_t KeyTrkDivisor(int32_t style, int32_t intensity);

struct KeyTrkCurve {
  std::array<KeyLevel, 5> a{};
  std::array<KeyLevel, 5> b{};
  // Recomputes the segments from the four points (point 3's key unused). Segments 0 and 4 keep their
  // last values while the neighbouring region is a vertical step (they are not drawn then).
  void Compute(const std::array<KeyTrkPoint, 4>& points, int32_t style);
  bool SegmentShown(int32_t i) const;
};

// Screen position of a curve point for a graph at (x, y) of width x height. Keys 0 to 127 span the
// picture's whole width, as its plot and keyboard strip place them (C4 at (width - 1) * 60 / 127).
inline int32_t KeyTrkScreenX(int32_t key, int32_t x, int32_t width) { return (width - 1) * key / 127 + x; }
inline int32_t KeyTrkScreenY(int32_t level, int32_t y, int32_t height) { return (99 - level) * height / 199 + y + 1; }

}  // namespace pvlgraph

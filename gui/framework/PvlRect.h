#pragma once
// Integer rectangles and points of the GUI framework. Any thread (plain values).
#include <cstdint>

// A rectangle whose right and bottom edges are exclusive.
struct PvlRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;

  static PvlRect& Set(PvlRect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom);
  // dest = the smallest rectangle holding a and b; an empty rectangle counts like any other, so
  // {0,0,0,0} and {5,5,10,10} give {0,0,10,10}. dest may be a or b.
  static void Union(PvlRect& dest, const PvlRect& a, const PvlRect& b);

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};

struct PvlPoint {
  int32_t x;
  int32_t y;

  static PvlPoint& Set(PvlPoint& point, int32_t x, int32_t y);
};

inline bool operator==(const PvlRect& a, const PvlRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const PvlPoint& a, const PvlPoint& b) { return a.x == b.x && a.y == b.y; }

/*
 * Plain arithmetic on rectangles and points the caller owns.
 */
#include "gui/framework/PvlRect.h"

#include <algorithm>

PvlRect& PvlRect::Set(PvlRect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  rect.left = left;
  rect.top = top;
  rect.right = right;
  rect.bottom = bottom;
  return rect;
}

void PvlRect::Union(PvlRect& dest, const PvlRect& a, const PvlRect& b) {
  // Built apart first: writing straight into dest would spoil a or b when it is the same object.
  const PvlRect u{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)};
  dest = u;
}

PvlPoint& PvlPoint::Set(PvlPoint& point, int32_t x, int32_t y) {
  point.x = x;
  point.y = y;
  return point;
}

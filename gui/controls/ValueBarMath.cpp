/*
 * Maps values to columns of a bar and back, and turns mouse travel into values. Products of ranges
 * and widths are formed in 64 bits, because a full int32 range would overflow. A drag is seeded by
 * BeginBar or BeginText and must continue with the matching Move method, since the two scale the
 * accumulator differently.
 */
#include "gui/controls/ValueBarMath.h"

#include <algorithm>
#include <cmath>

namespace zuctl {

namespace {

// ceil(a / b) for a >= 0, b > 0, in 64 bits.
int64_t CeilDiv(int64_t a, int64_t b) { return b > 0 ? (a + b - 1) / b : 0; }

int32_t ClampValue(double v, int32_t minimum, int32_t maximum) {
  const double t = std::trunc(v);
  if (t < double(minimum)) return minimum;
  if (t > double(maximum)) return maximum;
  return int32_t(t);
}

}  // namespace

int32_t ValueBarOrigin(int32_t minimum, int32_t maximum, int32_t origin) {
  if (minimum < 0 && maximum > 0) {
    // Negated in 64 bits because INT32_MIN has no int32 counterpart.
    return int64_t(-int64_t(minimum)) == int64_t(maximum) ? 0 : origin;
  }
  return minimum;
}

// p is the origin's column, and a fill that starts inside the bar includes it on either side. For
// -50..50 around 0 and 101 columns p is 50: value 50 fills [50, 101), -50 fills [0, 51), and 0
// draws column 50 alone. With the origin at the minimum, that value draws nothing.
FillSpan ValueBarFill(int32_t v, int32_t mn, int32_t mx, int32_t o, int32_t w) {
  FillSpan span;
  if (w <= 0) return span;
  const int64_t p = mx != mn ? (int64_t(o) - mn) * w / (int64_t(mx) - mn) : 0;
  const bool atLeftEnd = o <= mn;
  if (v == o) {
    if (!atLeftEnd) span = {int32_t(p), 1};
  } else if (v > o) {
    if (int64_t(mx) <= o) return span;
    const int64_t width = atLeftEnd ? CeilDiv((w - p) * (int64_t(v) - o), int64_t(mx) - o)
                                    : CeilDiv((w - p - 1) * (int64_t(v) - o), int64_t(mx) - o) + 1;
    span = {int32_t(p), int32_t(width)};
  } else {
    if (int64_t(o) <= mn) return span;
    const int64_t k = CeilDiv(p * (int64_t(o) - v), int64_t(o) - mn);
    span = {int32_t(p - k), int32_t(k + 1)};
  }
  // A value outside the range never draws outside the fill.
  const int32_t end = std::min(span.start + span.width, w);
  // The end was taken before this clamp, so a span reaching left of 0 is cut, not shifted: start
  // -10 and width 61 become [0, 51).
  span.start = std::clamp(span.start, 0, w);
  span.width = std::max(0, end - span.start);
  return span;
}

int32_t ValueBarValueAt(int32_t x, int32_t mn, int32_t mx, int32_t w) {
  if (w <= 0) return mn;
  // The + 1 gives each value an equal share of columns: with 0..9 over 100 columns, column 99
  // gives 9. The result stays in range for x from 0 to w - 1.
  return int32_t(mn + (int64_t(mx) - mn + 1) * x / w);
}

void ValueBarDrag::BeginBar(int32_t value) {
  current = value;
  // Half a step is added so that a value of 5 starts at 55, midway between 50 and 60, and needs
  // the same travel to change either way.
  accumulator = float(value) * scale + scale / 2.0f;
}

void ValueBarDrag::BeginText(int32_t value) {
  current = value;
  accumulator = float(value) * unit * scale + scale / 2.0f;
}

int32_t ValueBarDrag::MoveBar(int32_t dx, bool shift, int32_t mn, int32_t mx, int32_t w, float stepFactor) {
  if (dx == 0 || w <= 0) return current;
  // Unshifted, the full width covers the whole range: for 0..127 over 128 columns one column adds
  // 10, one value at the default scale. With shift a column adds 1, a tenth of a value, and
  // stepFactor is ignored.
  const float delta = shift ? float(dx) : scale * float(dx) * float(int64_t(mx) - mn + 1) / float(w) * stepFactor;
  accumulator += delta;
  return ClampValue(accumulator / scale, mn, mx);
}

int32_t ValueBarDrag::MoveText(int32_t dy, bool shift, int32_t mn, int32_t mx, float stepFactor) {
  if (dy == 0) return current;
  accumulator += shift ? fine * float(dy) : scale * float(dy) * stepFactor;
  return ClampValue(accumulator / (scale * unit), mn, mx);
}

}  // namespace zuctl

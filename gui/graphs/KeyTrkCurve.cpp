/*
 * Turns four key and intensity points into five line segments around the centre key. The inner
 * regions come first, because each outer segment starts from the level its inner line reached at
 * the break key. SegmentShown reads the step state back from the end levels alone, so it relies on
 * the level limiting at the end of Compute. All arithmetic is in integers, and divisions drop the
 * fraction toward zero.
 */
#include "gui/graphs/KeyTrkCurve.h"

#include <algorithm>

namespace pvlgraph {

namespace {
bool IsStep(int32_t i) { return i == 100 || i == -100; }
int32_t Limit99(int32_t v) { return std::clamp(v, -99, 99); }
}  // namespace

// A smaller divisor gives a steeper line: at intensity -99, style 2 changes about 49 levels per
// key and other styles fewer than 2. The result is never 0, so Compute divides by it unchecked.
int32_t KeyTrkDivisor(int32_t style, int32_t intensity) {
  if (style != 2) return 60;
  switch (intensity) {
    case -99:
      return 2;
    case -98:
      return 4;
    case -97:
      return 6;
    case -96:
      return 9;
    default:
      return 13;
  }
}

void KeyTrkCurve::Compute(const std::array<KeyTrkPoint, 4>& p, int32_t style) {
  const int32_t k0 = p[0].key, k1 = p[1].key, k2 = p[2].key;
  const int32_t i0 = p[0].intensity, i1 = p[1].intensity, i2 = p[2].intensity, i3 = p[3].intensity;
  // The ends of a vertical step lie at level +/-100 and are drawn so; every other level stays on
  // the graph, also where a zero slope carries an out-of-range level along.
  bool stepEnd[5] = {};

  a[2] = b[2] = {k1, 0};

  // Region k0..k1 and the segment below k0.
  if (IsStep(i1)) {
    a[1] = {k1, 0};
    b[1] = {k1, i1};
    stepEnd[1] = true;
  } else {
    const int32_t d = KeyTrkDivisor(style, i1);
    const int32_t e = (k1 - k0) * i1 / d;
    a[1] = {k0, e};
    // Past the limit, the segment starts where the line crosses 99 instead of at k0. With k0 = 0,
    // k1 = 64, i1 = 99 and d = 60, e is 105, f is 60 and the start becomes key 4 at level 99.
    if (e >= 100 && i1 != 0) {
      const int32_t f = d * 99 / i1;
      a[1] = {k1 - f, f * i1 / d};
    } else if (e < -99 && i1 != 0) {
      const int32_t f = d * -99 / i1;
      a[1] = {k1 - f, f * i1 / d};
    }
    b[1] = {k1, 0};
    const int32_t g = KeyTrkDivisor(style, i0);
    if (IsStep(i0)) {
      a[0] = {k0, Limit99(e)};
      b[0] = {k0, i0};
      stepEnd[0] = true;
    } else {
      a[0] = {0, e + k0 * i0 / g};
      if (a[0].level >= 100 && i0 != 0) {
        // Solves e + x * i0 / g = 99 for x, the distance below k0.
        a[0] = {k0 - (99 - e) * g / i0, 99};
      } else if (a[0].level < -99 && i0 != 0) {
        a[0] = {k0 - (-e - 99) * g / i0, -99};
      }
      b[0] = {k0, e};
      if (e >= 100 && i0 != 0) {
        b[0] = {k0 - (99 - e) * g / i0, 99};
      } else if (e < -99 && i0 != 0) {
        b[0] = {k0 - (-e - 99) * g / i0, -99};
      }
    }
  }

  // Region k1..k2 and the segment above k2.
  if (IsStep(i2)) {
    a[3] = {k1, 0};
    b[3] = {k1, i2};
    stepEnd[3] = true;
  } else {
    const int32_t d = KeyTrkDivisor(style, i2);
    a[3] = {k1, 0};
    const int32_t l2 = (k2 - k1) * i2 / d;
    b[3] = {k2, l2};
    if (l2 >= 100 && i2 != 0) b[3] = {k1 + d * 99 / i2, 99};
    if (b[3].level < -99 && i2 != 0) b[3] = {k1 - d * 99 / i2, -99};
    const int32_t l = KeyTrkDivisor(style, i3);
    // m / i3 and -o / i3 are the distances from k2 at which the outer line meets 99 and -99. With
    // k2 = 100, l2 = 90, i3 = 90 and l = 60, m is 540 and the cut falls at key 106.
    const int32_t m = (99 - l2) * l, o = l * (l2 + 99);
    if (IsStep(i3)) {
      a[4] = {k2, Limit99(l2)};
      b[4] = {k2, i3};
      stepEnd[4] = true;
    } else {
      a[4] = {k2, l2};
      if (a[4].level >= 100 && i3 != 0) {
        a[4] = {k2 + m / i3, 99};
      } else if (a[4].level < -99 && i3 != 0) {
        a[4] = {k2 - o / i3, -99};
      }
      b[4] = {127, l2 + (127 - k2) * i3 / l};
      if (b[4].level >= 100 && i3 != 0) {
        b[4] = {k2 + m / i3, 99};
      } else if (b[4].level < -99 && i3 != 0) {
        b[4] = {k2 - o / i3, -99};
      }
    }
  }

  for (int32_t i = 0; i < 5; ++i) {
    a[i].level = Limit99(a[i].level);
    // Only a step may keep +/-100 in b, since SegmentShown takes that level as the sign of a step.
    if (!stepEnd[i]) b[i].level = Limit99(b[i].level);
  }
}

bool KeyTrkCurve::SegmentShown(int32_t i) const {
  if (i == 0) return !IsStep(b[1].level);
  if (i == 4) return !IsStep(b[3].level);
  return i >= 0 && i < 5;
}

}  // namespace pvlgraph

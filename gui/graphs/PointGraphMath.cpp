/*
 * Converts between parameter values and pixels for graphs with draggable points. The layout
 * functions produce point centres, the hit tests search those same centres, and PointDrag turns
 * pointer movement into new values. A drag begins with Start, which sets the scale that Settle
 * divides by; each Move function then adds to two running sums and lets Settle derive the clamped
 * values from them.
 */
#include "gui/graphs/PointGraphMath.h"

#include <algorithm>
#include <cmath>

namespace pvlgraph {

// If minimum is above maximum, the result is still one of the two, whereas std::clamp would be
// undefined.
int32_t ClampValue(int32_t v, int32_t minimum, int32_t maximum) {
  if (v < minimum) return minimum;
  if (v > maximum) return maximum;
  return v;
}

int32_t EnvelopeGeometry::Segment(int32_t count) const {
  if (count < 2) return 0;
  // This is the widest step one time value can add: width 200, pointSize 8 and 4 points give 64.
  // The width must not be below pointSize, because the unsigned difference would wrap.
  return static_cast<int32_t>(static_cast<uint32_t>(width - pointSize) / static_cast<uint32_t>(count - 1));
}

// Entries beyond the shorter list are ignored, and fewer than two points or a maximum that is not
// positive give an empty result. Levels and times must not be negative, since they are multiplied
// as unsigned values.
std::vector<GraphPos> LayoutEnvelope(const EnvelopeGeometry& g, const std::vector<int32_t>& levels,
                                     const std::vector<int32_t>& times) {
  const size_t n = std::min(levels.size(), times.size());
  if (n < 2 || g.maximum <= 0) return {};
  const uint32_t seg = static_cast<uint32_t>(g.Segment(static_cast<int32_t>(n)));
  const uint32_t span = static_cast<uint32_t>(g.Span());
  const uint32_t max = static_cast<uint32_t>(g.maximum);
  const int32_t h = g.Half();
  std::vector<GraphPos> pos(n);
  pos[0].x = h;
  for (size_t i = 0; i < n; ++i) {
    // Each time is a distance from the previous point, so a change moves all later points too, and
    // times[0] has no effect. With seg = 64 and max = 127, a time of 63 adds 31 pixels.
    if (i > 0) pos[i].x = pos[i - 1].x + static_cast<int32_t>(static_cast<uint32_t>(times[i]) * seg / max);
    pos[i].y = static_cast<int32_t>(span - static_cast<uint32_t>(levels[i]) * span / max) + h;
  }
  return pos;
}

int32_t HitEnvelopePoint(const std::vector<GraphPos>& pos, const uint8_t* draggable, int32_t pointSize, int32_t px,
                         int32_t py) {
  const int32_t r = pointSize / 2 + 3;
  int32_t hit = kNoPoint;
  for (size_t i = 0; i < pos.size(); ++i) {
    if (!draggable || !draggable[i]) continue;
    const int32_t left = pos[i].x - r, top = pos[i].y - r;
    // The box reaches 3 pixels past the point, with its edges excluded: size 8 at x = 50 accepts
    // 44 to 56. Later matches overwrite earlier ones, so the highest index wins where points
    // overlap.
    if (left < px && px < left + pointSize + 6 && top < py && py < top + pointSize + 6) hit = static_cast<int32_t>(i);
  }
  return hit;
}

GraphPos LayoutFilterPoint(int32_t width, int32_t height, int32_t pointSize, int32_t maximum, int32_t level,
                           int32_t position) {
  const int32_t h = pointSize / 2;
  if (maximum <= 0) return {h, h};
  const uint32_t w = static_cast<uint32_t>(width - pointSize), span = static_cast<uint32_t>(height - pointSize);
  const uint32_t max = static_cast<uint32_t>(maximum);
  GraphPos p;
  p.x = h + static_cast<int32_t>(static_cast<uint32_t>(position) * w / max);
  // Level 0 lies at the bottom and the maximum at the top, half a point size inside the edges.
  p.y = static_cast<int32_t>(span) + h - static_cast<int32_t>(static_cast<uint32_t>(level) * span / max);
  return p;
}

int32_t HitFilterPoint(const std::vector<GraphPos>& pos, int32_t pointSize, int32_t lastSet, int32_t px, int32_t py) {
  const int32_t r = pointSize / 2 + 5;
  const int32_t n = static_cast<int32_t>(pos.size());
  int32_t hit = kNoPoint;
  for (int32_t k = 0; k < n; ++k) {
    // The last match wins, so the scan direction decides between overlapping points: index 0 wins
    // when lastSet is 0, otherwise the highest index.
    const int32_t i = lastSet != 0 ? k : n - 1 - k;
    const int32_t left = pos[i].x - r, top = pos[i].y - r;
    if (left < px && px < left + pointSize + 10 && top < py && py < top + pointSize + 10) hit = i;
  }
  return hit;
}

float StepFactor(uint32_t elapsedMs) {
  if (elapsedMs <= 100) return 1.0f;
  // The factor drops straight from 1 to just under 0.5 beyond 100 ms, is 0.25 at 200 ms and stops
  // falling at 1600 ms.
  return 50.0f / static_cast<float>(std::min<uint32_t>(elapsedMs, 1600));
}

void PointDrag::Start(int32_t horizontal, int32_t level, float dragScale, int32_t kValue, int32_t min, int32_t max) {
  scale = dragScale;
  k = kValue;
  minimum = min;
  maximum = max;
  lastH = horizontal;
  lastLevel = level;
  accH = scale * (static_cast<float>(horizontal) + 0.5f);
  // The level is stored as its distance below k because y grows downwards. The added 0.5 puts the
  // sum in the middle of a value: scale 2, k = 127 and level 100 give 55, which Settle turns back
  // into 100.
  accL = scale * (static_cast<float>(k - level) + 0.5f);
}

// Only the values are clamped, not the sums, so a pointer dragged past a limit has to come back
// the same distance before the value changes. Movement too small for a full step stays in the
// sums.
bool PointDrag::Settle() {
  const int32_t h = ClampValue(static_cast<int32_t>(accH / scale), minimum, maximum);
  const int32_t level = ClampValue(k - static_cast<int32_t>(accL / scale), minimum, maximum);
  const bool changed = h != lastH || level != lastLevel;
  lastH = h;
  lastLevel = level;
  return changed;
}

bool PointDrag::MoveEnvelope(int32_t dx, int32_t dy, bool shift, float factor, int32_t segment, int32_t span) {
  float ux, uy;
  float f = factor;
  if (shift) {
    f = 1.0f;
    ux = static_cast<float>(dx) * 0.5f;
    uy = static_cast<float>(dy) * 0.5f;
  } else {
    const float range = static_cast<float>(maximum - minimum + 1);
    // Crossing one segment covers the whole range: with 128 values over 64 pixels, one pixel is 2
    // steps at factor 1. A factor of 0.25 is halved again below, which leaves a quarter of a step.
    ux = segment > 0 ? scale * static_cast<float>(dx) * range / static_cast<float>(segment) : 0.0f;
    uy = span > 0 ? scale * static_cast<float>(dy) * range / static_cast<float>(span) : 0.0f;
    if (f != 1.0f) f *= 0.5f;
  }
  accH += f * ux;
  accL += f * uy;
  return Settle();
}

bool PointDrag::MoveFilter(int32_t dx, int32_t dy, bool shift, float factor, int32_t width, int32_t height) {
  float ux, uy;
  float f = factor;
  if (shift) {
    f = 1.0f;
    ux = scale * static_cast<float>(dx) * 0.5f;
    uy = scale * static_cast<float>(dy) * 0.5f;
  } else {
    const float range = static_cast<float>(maximum - minimum + 1);
    // Here the range is spread over the full width and height, and the factor acts on the level
    // alone.
    ux = width > 0 ? range * scale * static_cast<float>(dx) / static_cast<float>(width) : 0.0f;
    uy = height > 0 ? range * scale * static_cast<float>(dy) / static_cast<float>(height) : 0.0f;
  }
  accH += ux;
  accL += f * uy;
  return Settle();
}

bool PointDrag::StepByKey(int32_t key, int32_t keyStep, int32_t min, int32_t max) {
  bool changed = false;
  // The running sums are not updated, so a drag that follows a key step needs a new Start.
  ApplyArrowKey(key, keyStep, min, max, &lastLevel, &lastH, &changed);
  return changed;
}

// Returns true for a handled key even if clamping left both values alone; changed tells the
// difference. Other keys leave all outputs untouched, so the caller must initialise changed.
bool ApplyArrowKey(int32_t key, int32_t keyStep, int32_t minimum, int32_t maximum, int32_t* level, int32_t* horizontal,
                   bool* changed) {
  int32_t l = *level, h = *horizontal;
  switch (key) {
    case 28:
      // A keyStep of 1 moves by 1, 0 moves by 2, and 2 blocks horizontal movement; the level moves
      // by 1 in every case.
      h += 2 - keyStep;
      break;
    case 29:
      h += -2 + keyStep;
      break;
    case 30:
      l += 1;
      break;
    case 31:
      l -= 1;
      break;
    default:
      return false;
  }
  l = ClampValue(l, minimum, maximum);
  h = ClampValue(h, minimum, maximum);
  *changed = l != *level || h != *horizontal;
  *level = l;
  *horizontal = h;
  return true;
}

}  // namespace pvlgraph

/*
 * Converts pointer positions to knob values and values to filmstrip frames. A circular drag passes
 * its point through CircularPosition, FollowCircular and CircularValue, with the caller keeping
 * the last position between moves. LinearDrag instead carries its own running value, and relative
 * turning compares two angles around a centre.
 */
#include "gui/controls/KnobGeometry.h"

#include <cmath>
#include <numbers>

namespace pvlknob {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

float CircularPosition(int32_t x, int32_t y, int32_t width, int32_t height, float offset) {
  const float dy = offset - static_cast<float>(y - height / 2);
  const float dx = static_cast<float>(x - width / 2) - offset;
  float angle = std::atan2(dy, dx);
  if (angle < 0.0f) {
    angle += kTwoPi;
  }
  // Clockwise distance from the start angle, 0..2 pi.
  float diff = kStartAngle - angle;
  // A point at 330 degrees gives 246 - 330 = -84, so 276 degrees clockwise from the start, which
  // reads 276 / 312 = 0.88.
  if (diff < 0.0f) {
    diff += kTwoPi;
  }
  const float sweep = -kSweep;
  if (diff <= sweep) {
    return 1.0f + (diff - sweep) * -kInvSweep;
  }
  // In the gap: the half past straight down (closer to the start) reads 0, the other half 1.
  return diff >= sweep + kHalfGap ? 0.0f : 1.0f;
}

int32_t CircularValue(float position, int32_t minimum, int32_t maximum) {
  return minimum + static_cast<int32_t>(position * static_cast<float>(maximum - minimum));
}

float FollowCircular(float last, float position, float* newLast) {
  // A jump from 0.9 to 0.1 returns 1 and leaves *newLast alone, so the drag stays at that end
  // until the pointer is back within half a sweep of the last accepted position.
  if (last - position > 0.5f) {
    return 1.0f;
  }
  if (position - last > 0.5f) {
    return 0.0f;
  }
  *newLast = position;
  return position;
}

int32_t FrameOf(int32_t value, int32_t minimum, int32_t maximum, int32_t frames, bool stepped) {
  if (stepped) {
    // The 1 added to the span keeps the maximum on the last frame: 127 of 0..127 with 32 frames
    // gives 127 * 32 / 128 = 31.
    const int64_t span = static_cast<int64_t>(maximum) - minimum + 1;
    if (span <= 0) {
      return 0;
    }
    return static_cast<int32_t>((static_cast<int64_t>(value) - minimum) * frames / span);
  }
  if (maximum == 0 || frames <= 1) {
    return 0;
  }
  // The small subtraction keeps the maximum below the frame count: with 64 frames it gives 63.98,
  // frame 63. The minimum plays no part here.
  const float f = static_cast<float>(value) / static_cast<float>(maximum) * static_cast<float>(frames) -
                  1.0f / static_cast<float>(frames - 1);
  const int32_t frame = static_cast<int32_t>(f);
  return frame < 0 ? 0 : frame;
}

int32_t LinearDrag::MoveTo(int32_t y, int32_t step, bool shift) {
  int32_t perPixel = shift ? 1 : step;
  if (!shift && step > 1 && running % step != 0) {
    // The double remainder rounds down for negative values too: -7 with step 5 becomes -10. From
    // 13, one pixel down snaps to 15 and then moves to 10, while one pixel up goes from 10 to 15.
    int32_t down = running - ((running % step) + step) % step;
    running = y > startY ? down + step : down;
  }
  running += (startY - y) * perPixel;
  startY = y;
  return running;
}

double AngleFromUp(double x, double y, double cx, double cy) {
  double a = std::atan2(x - cx, -(y - cy));
  return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

int32_t RelativeChange(int32_t sx, int32_t sy, int32_t x, int32_t y, double cx, double cy, int32_t span) {
  const double a0 = AngleFromUp(sx, sy, cx, cy);
  double a1 = AngleFromUp(x, y, cx, cy);
  // The sign tells the turning direction, positive being clockwise on the screen, so that a turn
  // across straight up counts the short way: from 350 to 10 degrees is +20, not -340.
  const double cross = (sx - cx) * (y - cy) - (sy - cy) * (x - cx);
  if (cross > 0.0 && a1 < a0) {
    a1 += 2.0 * std::numbers::pi;
  } else if (cross < 0.0 && a1 > a0) {
    a1 -= 2.0 * std::numbers::pi;
  }
  return static_cast<int32_t>(span * (a1 / kRelativeFullTurn - a0 / kRelativeFullTurn));
}

}  // namespace pvlknob

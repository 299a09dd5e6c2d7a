#pragma once
// The knob's arithmetic: where on its 312-degree sweep a point lies, which filmstrip frame a
// value shows, and the linear drag shared with the wheels. Portable.
#include <cstdint>

namespace pvlknob {

// Single-precision radians of the sweep: it starts at 246 degrees (lower left, anticlockwise from
// the positive x axis with y upwards) and runs 312 degrees clockwise; the 48-degree gap below the
// centre is split at straight down.
constexpr float kStartAngle = 4.2935100f;
constexpr float kSweep = -5.4454270f;
constexpr float kHalfGap = 0.4188790f;
constexpr float kInvSweep = -0.1836403f;
constexpr double kRelativeFullTurn = 5.235988;  // 300 degrees: a full range in relative mode

// Position 0..1 on the sweep of a point in control coordinates, for a knob of width x height
// whose centre is moved by offset (0 for knobs sized from their strip).
float CircularPosition(int32_t x, int32_t y, int32_t width, int32_t height, float offset);
// Value of a circular position in the range: the minimum plus the position's share of the span.
int32_t CircularValue(float position, int32_t minimum, int32_t maximum);
// A circular drag refuses to jump across the gap: the position it takes from the last one.
float FollowCircular(float last, float position, float* newLast);
// Frame of value among frames: stepped maps the range evenly, otherwise value / maximum.
int32_t FrameOf(int32_t value, int32_t minimum, int32_t maximum, int32_t frames, bool stepped);

// The vertical drag of knobs and wheels: up increases; Shift moves 1 per pixel; without it the
// running value first snaps to a multiple of the step (upwards when the pointer moved down).
struct LinearDrag {
  int32_t running = 0;
  int32_t startY = 0;
  // Moves the drag to pointer y and returns the running value (unclamped).
  int32_t MoveTo(int32_t y, int32_t step, bool shift);
};

// The angle, clockwise from straight up, of (x, y) around (cx, cy).
double AngleFromUp(double x, double y, double cx, double cy);
// Relative mode: the value change of turning from (sx, sy) to (x, y) around (cx, cy).
int32_t RelativeChange(int32_t sx, int32_t sy, int32_t x, int32_t y, double cx, double cy, int32_t span);

}  // namespace pvlknob

/*
 * Turns pointer moves into knob values and values into meter angles. Begin seeds a float
 * accumulator and Move adds to it, so fractions of a step carry over to later moves; the remaining
 * functions keep no state.
 */
#include "gui/controls/KnobDrag.h"

#include <algorithm>
#include <cmath>

namespace zuctl {

void KnobDrag::Begin(int32_t value, uint32_t nowMs) {
  current = value;
  accumulator = float(value);
  lastTime = nowMs;
}

bool KnobDrag::Move(int32_t dy, bool shift, uint32_t nowMs, float coarse, float fine, int32_t mn, int32_t mx,
                    int32_t* report) {
  if (dy == 0) return false;
  float increment = shift ? fine : coarse;
  // Unsigned subtraction gives the right gap even when the millisecond clock wraps between two
  // moves.
  const uint32_t dt = nowMs - lastTime;
  lastTime = nowMs;
  // A gap of 200 ms leaves a quarter of the increment; from 1600 ms on it stays at 1/32.
  if (dt > 100) increment *= 50.0f / float(std::min<uint32_t>(dt, 1600));
  accumulator += float(dy) * increment;
  // The accumulator itself is not clamped, so a drag that overshot a limit must come back by the
  // same amount before the value changes. Comparing as double keeps out-of-range numbers away from
  // the integer cast.
  const double t = std::trunc(double(accumulator));
  const int32_t value = t < mn ? mn : t > mx ? mx : int32_t(t);
  if (value == current) return false;
  current = value;
  if (report != nullptr) *report = value;
  return true;
}

float KnobAngle(int32_t value, int32_t mn, int32_t mx, float start, float end) {
  if (mx == mn) return start;
  return start + float(int64_t(value) - mn) * (end - start) / float(int64_t(mx) - mn);
}

KnobArc KnobMeterArc(int32_t value, int32_t centre, int32_t mn, int32_t mx, float start, float end, float halfWidth) {
  KnobArc arc;
  if (mx == mn) {
    arc.full = true;
    return arc;
  }
  arc.a = KnobAngle(std::min(value, centre), mn, mx, start, end);
  arc.b = KnobAngle(std::max(value, centre), mn, mx, start, end);
  // This expects angles that fall as the value rises. A value equal to the centre gives a = b, and
  // so a mark centred on that angle.
  if (arc.a - arc.b < 2.0f * halfWidth) {
    const float middle = (arc.a + arc.b) / 2.0f;
    arc.a = middle + halfWidth;
    arc.b = middle - halfWidth;
  }
  return arc;
}

std::string KnobCommitText(const char* text) {
  std::string out = text != nullptr ? text : "";
  if (!out.empty() && out[0] == 2) out[0] = '+';
  if (!out.empty() && out[0] == 4) out[0] = '-';
  return out;
}

}  // namespace zuctl

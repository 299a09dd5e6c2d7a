#pragma once
// The product knob's arithmetic: the float drag accumulator on the control clock, the angles of
// its meter, the value text box and the typed text it commits. Portable.
#include <cstdint>
#include <string>

namespace zuctl {

// The increment-mode drag: the accumulator starts at the value; each move of dy pixels (upwards
// positive) adds dy x increment, the increment shrinking to 50 / min(gap, 1600) of itself when
// the previous move lies more than 100 ms back.
struct KnobDrag {
  float accumulator = 0.0f;
  int32_t current = 0;
  uint32_t lastTime = 0;

  void Begin(int32_t value, uint32_t nowMs);
  // True (and the new value in *report) when the clamped value differs from the current one.
  bool Move(int32_t dy, bool shift, uint32_t nowMs, float coarse, float fine, int32_t minimum, int32_t maximum,
            int32_t* report);
};

// Angle of a value on the knob's sweep; the start angle when the range is empty.
float KnobAngle(int32_t value, int32_t minimum, int32_t maximum, float startAngle, float endAngle);

// The lit arc of the meter from angle a (the larger) down to b; `full` when the whole ring stays
// lit (an empty range). Narrower than twice halfWidth, it becomes a mark of that width.
struct KnobArc {
  bool full = false;
  float a = 0.0f, b = 0.0f;
};
KnobArc KnobMeterArc(int32_t value, int32_t centre, int32_t minimum, int32_t maximum, float startAngle, float endAngle,
                     float halfWidth);

// The value text box's x for a text of `length` characters.
inline int32_t KnobTextX(int32_t length) { return (24 - 6 * length) / 2 + 7; }

// The text a commit sends: a first byte 2 becomes '+', 4 becomes '-'.
std::string KnobCommitText(const char* text);

}  // namespace zuctl

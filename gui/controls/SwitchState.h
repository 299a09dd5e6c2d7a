#pragma once
// The switches' value logic: the pressed look carried in bit 31 of a value, the filmstrip frame
// it shows, and the position under the pointer of a vertical slide switch. Portable.
#include <algorithm>
#include <cstdint>

struct PvlSwitchState {
  static constexpr uint32_t kPressed = 0x80000000u;

  int32_t value = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  uint32_t pressed = 0;
  bool singleImage = false;

  // A value with bit 31 set shows the pressed look (and, being negative, clamps to the
  // minimum); a plain value clears it. Returns true when what is shown changed.
  bool SetValue(int32_t v) {
    bool changed = false;
    if (pressed != 0 && v >= 0) {
      pressed = 0;
      changed = true;
    } else if (pressed == 0 && v < 0) {
      pressed = kPressed;
      changed = true;
    }
    const int32_t clamped = std::clamp(v, minimum, std::max(minimum, maximum));
    if (clamped != value) {
      value = clamped;
      changed = true;
    }
    return changed;
  }
  int32_t Frame() const { return singleImage ? value : 2 * value + (pressed != 0 ? 1 : 0); }
  static int32_t TotalFrames(int32_t states, bool singleImage, bool disabledFrame) {
    return (states + (disabledFrame ? 1 : 0)) * (singleImage ? 1 : 2);
  }
  int32_t DisabledFrame(int32_t states) const { return singleImage ? states : 2 * states; }
};

// The slide switch's position under pointer y (control coordinates): the top is the maximum.
inline int32_t PvlSlidePosition(int32_t y, int32_t height, int32_t frames) {
  const int32_t maximum = frames - 1;
  const int32_t per = std::max(1, frames > 0 ? height / frames : 1);
  return std::clamp(maximum - y / per, 0, std::max(0, maximum));
}

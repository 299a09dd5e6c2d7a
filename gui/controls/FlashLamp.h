#pragma once
// The MIDI activity lamp's fade: a level starts a countdown of level x period - 1 ms, and each
// idle tick shows the picture of the countdown as it stood before the tick. Portable.
#include <algorithm>
#include <cstdint>

namespace zuctl {

struct FlashLamp {
  int32_t levels = 5;  // pictures 0..levels - 1 light, picture `levels` is the disabled one
  int32_t periodMs = 50;
  int32_t countdown = 0;
  int32_t shown = 0;

  void Light(int32_t level) { countdown = std::clamp(level, 0, levels) * periodMs - 1; }
  // One idle tick; true when the picture shown changed. Disabled, the countdown still runs.
  bool Tick(uint32_t elapsedMs, bool enabled) {
    bool changed = false;
    if (enabled) {
      const int32_t picture = countdown / periodMs;
      changed = picture != shown;
      shown = picture;
    }
    if (countdown > 0) countdown = int32_t(std::max<int64_t>(0, int64_t(countdown) - elapsedMs));
    return changed;
  }
  void OnEnable() { shown = countdown / periodMs; }
  void OnDisable() { shown = levels; }
};

}  // namespace zuctl

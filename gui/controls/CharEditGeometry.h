#pragma once
// The value field's size and its vertical value drag. Portable.
#include <algorithm>
#include <cstdint>

// Width of a field of fixed cells (one pixel of margin) or of a proportional font's "W"s.
inline int32_t PvlCharEditWidth(bool proportional, int32_t cell, int32_t maxLength) {
  return proportional ? cell * maxLength - 1 : cell * maxLength + 1;
}

struct PvlValueDrag {
  double running = 0.0;
  int32_t lastReported = 0;
  int32_t previousY = 0;

  // Moves the drag to pointer y with the step factor and speed; true with *out set when the
  // clamped value differs from the last one reported.
  bool MoveTo(int32_t y, float factor, double speed, int32_t minimum, int32_t maximum, int32_t* out) {
    bool report = false;
    if (y != previousY) {
      running += static_cast<double>(factor) * speed * static_cast<double>(previousY - y);
      const int32_t value = std::clamp(static_cast<int32_t>(running), minimum, maximum);
      if (value != lastReported) {
        lastReported = value;
        *out = value;
        report = true;
      }
    }
    previousY = y;
    return report;
  }
};

// A drag step's weight from the time since the previous one: full within 100 ms, else
// 50 / min(elapsed, 1600) so that a slow, careful move changes the value less.
inline float PvlStepFactorOf(uint32_t elapsedMs) {
  return elapsedMs <= 100 ? 1.0f : 50.0f / static_cast<float>(std::min<uint32_t>(elapsedMs, 1600));
}

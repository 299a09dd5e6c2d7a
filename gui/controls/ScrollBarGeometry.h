#pragma once
// The skinned scroll bar's arithmetic: thumb length and travel, value and thumb offset, the part
// under a point, and the auto-repeat of a held press on the editor tick. Portable.
#include <cstdint>

namespace zuctl {

struct ScrollBarGeometry {
  enum Part : int32_t { kDecrement, kIncrement, kTrackBefore, kThumb, kTrackAfter };
  static constexpr int32_t kMinThumb = 10;

  // Inputs.
  int32_t length = 0;      // along the bar
  int32_t breadth = 0;     // across it
  int32_t button = 0;      // B: each step button's length
  int32_t insetStart = 0;  // insets along the bar (start, end) and across it
  int32_t insetEnd = 0;
  int32_t insetAcross = 0;  // both insets across, summed
  int32_t minimum = 0, maximum = 1, page = 1;
  // Derived by Update.
  int32_t range = 0;  // R
  int32_t track = 0;  // L
  int32_t thickness = 0;
  int32_t thumb = 0;  // T
  int32_t travel = 0;

  // Recomputes R, L, thickness, T and travel; true when one of R, L, T or travel changed.
  bool Update();
  bool CanScroll() const { return thumb < track; }
  int32_t ThumbOffset(int32_t value) const;
  int32_t ValueAt(int32_t offset) const;
  Part PartAt(int32_t c, int32_t value) const;
};

// A held press: the first repeat 500 ms after the press, then every 30 ms, counted from the
// missed moment, or from now when more than 30 ms late.
struct ScrollRepeat {
  int32_t timer = 0;
  void Start() { timer = 500; }
  void Stop() { timer = 0; }
  // True when a step is due after elapsedMs.
  bool Tick(uint32_t elapsedMs);
};

}  // namespace zuctl

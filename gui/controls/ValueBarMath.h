#pragma once
// The horizontal value bar's arithmetic: the origin a range fills from, the columns a value
// fills, the value under a press, and the two drag accumulators. Portable.
#include <cstdint>

namespace zuctl {

// The origin of a range: 0 when it is symmetric around 0, the given origin when it straddles 0
// unevenly, otherwise the minimum.
int32_t ValueBarOrigin(int32_t minimum, int32_t maximum, int32_t origin);

// Columns [start, start + width) of a fill of fillWidth columns; width 0 draws nothing.
struct FillSpan {
  int32_t start = 0;
  int32_t width = 0;
};
FillSpan ValueBarFill(int32_t value, int32_t minimum, int32_t maximum, int32_t origin, int32_t fillWidth);

// The value under column x of the fill (press and double click on the bar).
int32_t ValueBarValueAt(int32_t x, int32_t minimum, int32_t maximum, int32_t fillWidth);

// The bar drag (along the bar) and the text drag (up and down the text box). The accumulator
// holds value x scale; a move returns the clamped value, which the caller reports when it
// differs from `current`.
struct ValueBarDrag {
  float unit = 1.0f, scale = 10.0f, fine = 1.0f;
  float accumulator = 0.0f;
  int32_t current = 0;

  void BeginBar(int32_t value);
  void BeginText(int32_t value);
  // dx > 0 to the right; stepFactor from the control's clock.
  int32_t MoveBar(int32_t dx, bool shift, int32_t minimum, int32_t maximum, int32_t fillWidth, float stepFactor);
  // dy > 0 upwards.
  int32_t MoveText(int32_t dy, bool shift, int32_t minimum, int32_t maximum, float stepFactor);
};

}  // namespace zuctl

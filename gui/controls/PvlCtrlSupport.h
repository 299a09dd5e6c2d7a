#pragma once
// Small drawing steps the generic controls share: repainting an area from a background bitmap and
// corner marks. GUI thread only.
#include <cstdint>

class CPvlBmp;
class CPvlDrawContext;

namespace pvlctrl {

// Clears (x, y, w, h), then paints the background's area at (bx, by) over it when there is one.
void PaintBackground(CPvlDrawContext* context, int x, int y, int w, int h, CPvlBmp* background, int bx, int by);
// The colour with its alpha scaled (a disabled control's text).
inline uint32_t ScaleAlpha(uint32_t argb, float factor) {
  const float a = float(argb >> 24) * factor;
  const uint32_t alpha = a <= 0.0f ? 0u : a >= 255.0f ? 255u : uint32_t(a);
  return (alpha << 24) | (argb & 0x00FFFFFFu);
}
// Four corner marks 3 px long around (x, y, w, h) in a 1-px pen.
void CornerMarks(CPvlDrawContext* context, int x, int y, int w, int h, uint32_t colour);

}  // namespace pvlctrl

#pragma once
// Small steps the generic controls share: taking and testing the mouse capture, dropping the
// editor's key focus, and repainting an area from a background bitmap. GUI thread only.
#include <cstdint>

class CPvlBmp;
class CPvlControl;
class CPvlDrawContext;

namespace pvlctrl {

// Captures the mouse for the control in its layer's window and sets its cursor.
void Capture(CPvlControl* control);
bool HoldsCapture(const CPvlControl* control);
// Releases the capture when the control holds it (which runs its capture-released slot).
bool ReleaseCapture(const CPvlControl* control);
// The owner of the control's editor keyboard, if any, loses it.
void DropEditorKeyFocus(const CPvlControl* control);
// Clears (x, y, w, h), then paints the background's area at (bx, by) over it when there is one.
void PaintBackground(CPvlDrawContext* context, int x, int y, int w, int h, CPvlBmp* background, int bx, int by);
// The press belongs to the control's key focus: it takes it when it takes focus on a press,
// otherwise any key focus in the layer is dropped.
void FocusOnPress(CPvlControl* control);
// The colour with its alpha scaled (a disabled control's text).
inline uint32_t ScaleAlpha(uint32_t argb, float factor) {
  const float a = float(argb >> 24) * factor;
  const uint32_t alpha = a <= 0.0f ? 0u : a >= 255.0f ? 255u : uint32_t(a);
  return (alpha << 24) | (argb & 0x00FFFFFFu);
}
// Four corner marks 3 px long around (x, y, w, h) in a 1-px pen.
void CornerMarks(CPvlDrawContext* context, int x, int y, int w, int h, uint32_t colour);

}  // namespace pvlctrl

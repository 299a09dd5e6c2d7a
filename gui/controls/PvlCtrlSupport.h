#pragma once
// Small drawing steps the generic controls share: repainting an area from a background bitmap and
// corner marks. GUI thread only.
#include <cstdint>

#include "gui/framework/PvlRect.h"

class CPvlBmp;
class CPvlControl;
class CPvlDrawContext;
class CPvlEditTextEngine;

namespace pvlctrl {

// Clears (x, y, w, h), then paints the background's area at (bx, by) over it when there is one.
void PaintBackground(CPvlDrawContext* context, int x, int y, int w, int h, CPvlBmp* background, int bx, int by);
// The colour with its alpha scaled (a disabled control's text).
inline uint32_t ScaleAlpha(uint32_t argb, float factor) {
  const float a = float(argb >> 24) * factor;
  const uint32_t alpha = a <= 0.0f ? 0u : a >= 255.0f ? 255u : uint32_t(a);
  return (alpha << 24) | (argb & 0x00FFFFFFu);
}
// The whole cell of a control's line of text: the control's area, grown to the rows of the font's
// cell (cellHeight from the line's top) where they stick out above or below it. A 9-pixel line of
// a 12-pixel cell centred in a 13-pixel control covers one row under the control: the descenders.
PvlRect TextCell(const PvlRect& area, int lineTop, int cellHeight);
// The smallest rectangle holding both.
inline PvlRect Joined(const PvlRect& a, const PvlRect& b) {
  PvlRect out;
  PvlRect::Union(out, a, b);
  return out;
}
// Clears the cell and paints the background's area under it, the background lying at (bx, by)
// under the control's bounds: whatever an earlier text left there goes.
void PaintTextCell(CPvlDrawContext* context, const PvlRect& cell, const PvlRect& bounds, CPvlBmp* background, int bx,
                   int by);
// Four corner marks 3 px long around (x, y, w, h) in a 1-px pen.
void CornerMarks(CPvlDrawContext* context, int x, int y, int w, int h, uint32_t colour);
// A key pressed while the control's entry is open: the editing keys go to its engine (characters
// come as characters). While the press that selects text is still held, Return and Escape end the
// entry as they do after the release, and the drag with it; the other editing keys wait.
void EntryKey(CPvlControl* control, CPvlEditTextEngine* engine, int32_t code, int32_t mods);

}  // namespace pvlctrl

/*
 * Paints backgrounds, text cells and corner marks into the caller's context and filters keys for
 * an open text entry, keeping no state between calls.
 */
#include "gui/controls/PvlCtrlSupport.h"

#include "gui/controls/EditTextEngine.h"
#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlDrawContext.h"

namespace pvlctrl {

void PaintBackground(CPvlDrawContext* context, int x, int y, int w, int h, CPvlBmp* background, int bx, int by) {
  context->ClearRect(x, y, w, h);
  if (background != nullptr) context->DrawBmp(x, y, w, h, background, bx, by);
}

PvlRect TextCell(const PvlRect& area, int lineTop, int cellHeight) {
  PvlRect cell = area;
  // A height of 0, as passed for a control without a font, leaves the area unchanged.
  if (cellHeight <= 0) return cell;
  if (lineTop < cell.top) cell.top = lineTop;
  if (lineTop + cellHeight > cell.bottom) cell.bottom = lineTop + cellHeight;
  return cell;
}

void PaintTextCell(CPvlDrawContext* context, const PvlRect& cell, const PvlRect& bounds, CPvlBmp* background, int bx,
                   int by) {
  // Shifts the source by the cell's offset from the bounds: a cell 2 pixels above the control
  // reads from by - 2, so the picture stays aligned.
  PaintBackground(context, cell.left, cell.top, cell.Width(), cell.Height(), background, bx + cell.left - bounds.left,
                  by + cell.top - bounds.top);
}

void CornerMarks(CPvlDrawContext* context, int x, int y, int w, int h, uint32_t colour) {
  context->SetPenColor(colour);
  context->SetPenWidth(1.0f);
  // Last column and row inside the area: x 10 with width 20 gives 29.
  const int r = x + w - 1, b = y + h - 1;
  context->MoveTo(x, y + 3);
  context->LineTo(x, y);
  context->LineTo(x + 3, y);
  context->MoveTo(r - 3, y);
  context->LineTo(r, y);
  context->LineTo(r, y + 3);
  context->MoveTo(x, b - 3);
  context->LineTo(x, b);
  context->LineTo(x + 3, b);
  context->MoveTo(r - 3, b);
  context->LineTo(r, b);
  context->LineTo(r, b - 3);
}

void EntryKey(CPvlControl* control, CPvlEditTextEngine* engine, int32_t code, int32_t mods) {
  if (code >= 32 && code != CPvlEditTextEngine::kKeyDelete) return;
  if (control->HoldsCapture()) {
    if (code != CPvlEditTextEngine::kKeyEnter && code != CPvlEditTextEngine::kKeyEscape) return;
    // The entry ends with the press still down: the field follows the pointer no further.
    engine->EndMouseSelect();
    control->DropCapture();
  }
  // Reached during a held press only by Return and Escape, after the selection drag and the
  // capture have ended.
  engine->OnKey(code, mods);
}

}  // namespace pvlctrl

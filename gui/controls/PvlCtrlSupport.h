#pragma once
// Small steps the generic controls share: taking and testing the mouse capture, dropping the
// process-wide key focus, and repainting an area from a background bitmap. GUI thread only.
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
// The key focus holder loses the Win32 focus.
void DropProcessKeyFocus();
// Clears (x, y, w, h), then paints the background's area at (bx, by) over it when there is one.
void PaintBackground(CPvlDrawContext* context, int x, int y, int w, int h, CPvlBmp* background, int bx, int by);
// The press belongs to the control's key focus: it takes it when it takes focus on a press,
// otherwise any key focus in the layer is dropped.
void FocusOnPress(CPvlControl* control);

}  // namespace pvlctrl

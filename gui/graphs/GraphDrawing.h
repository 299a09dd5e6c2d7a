#pragma once
// Drawing and capture steps the graph controls share. GUI thread only.
#include <cstdint>
#include <vector>

#include "gui/graphs/GraphLine.h"

class CPvlControl;
class CPvlDrawContext;

namespace pvlgraph {

// Keeps the RGB bits and scales alpha by d (truncated).
uint32_t ScaleAlpha(uint32_t argb, float d);
// Takes the mouse capture in the control's window and applies its cursor.
void TakeCapture(CPvlControl* control);
bool HoldsCapture(const CPvlControl* control);
// Releases the capture when the control holds it.
bool DropCapture(const CPvlControl* control);
// Clears the key focus of the control's editor.
void ClearEditorKeyFocus(const CPvlControl* control);
// The press takes the layer key focus (index 0) when the control accepts focus, else clears it.
void FocusOnPress(CPvlControl* control);
// Eight 2-px ticks at the corners of a square of half-side outer around (cx, cy), ending at inner.
void DrawCornerMarks(CPvlDrawContext* context, int32_t cx, int32_t cy, int32_t outer, int32_t inner, uint32_t colour);
void DrawLines(CPvlDrawContext* context, const std::vector<GraphLine>& lines);

}  // namespace pvlgraph

#pragma once
// Drawing steps the graph controls share. GUI thread only.
#include <cstdint>
#include <vector>

#include "gui/graphs/GraphLine.h"

class CPvlDrawContext;

namespace pvlgraph {

// Keeps the RGB bits and scales alpha by d (truncated).
uint32_t ScaleAlpha(uint32_t argb, float d);
// Eight 2-px ticks at the corners of a square of half-side outer around (cx, cy), ending at inner.
void DrawCornerMarks(CPvlDrawContext* context, int32_t cx, int32_t cy, int32_t outer, int32_t inner, uint32_t colour);
void DrawLines(CPvlDrawContext* context, const std::vector<GraphLine>& lines);

}  // namespace pvlgraph

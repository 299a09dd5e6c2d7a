/*
 * Holds stateless helpers that scale a colour's alpha and draw on the caller's context, leaving
 * their last pen settings in place.
 */
#include "gui/graphs/GraphDrawing.h"

#include "gui/framework/PvlDrawContext.h"

namespace pvlgraph {

uint32_t ScaleAlpha(uint32_t argb, float d) {
  // An alpha of 0xFF at 0.25 gives 63.75, cut to 0x3F.
  const uint32_t a = static_cast<uint32_t>(static_cast<float>(argb >> 24) * d);
  return (argb & 0x00FFFFFFu) | ((a & 0xFFu) << 24);
}

void DrawCornerMarks(CPvlDrawContext* c, int32_t cx, int32_t cy, int32_t outer, int32_t inner, uint32_t colour) {
  c->SetPenWidth(1.0f);
  c->SetPenColor(colour);
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      // Both ticks start at this corner and run along x and y to the inner offset.
      const int x = cx + sx * outer, y = cy + sy * outer;
      c->MoveTo(x, y);
      c->LineTo(cx + sx * inner, y);
      c->MoveTo(x, y);
      c->LineTo(x, cy + sy * inner);
    }
  }
}

void DrawLines(CPvlDrawContext* c, const std::vector<GraphLine>& lines) {
  for (const GraphLine& l : lines) {
    c->SetPenWidth(static_cast<float>(l.penWidth));
    c->SetPenColor(l.colour);
    c->MoveTo(l.x0, l.y0);
    c->LineTo(l.x1, l.y1);
  }
}

}  // namespace pvlgraph

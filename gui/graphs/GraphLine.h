#pragma once
// A straight line a graph asks its control to draw: the portable geometry hands lists of these to
// the Windows controls, and tests read them directly.
#include <cstdint>

namespace pvlgraph {

struct GraphLine {
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;
  uint32_t colour = 0;
  int32_t penWidth = 1;
  bool operator==(const GraphLine&) const = default;
};

}  // namespace pvlgraph

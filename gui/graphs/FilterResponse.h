#pragma once
// The magnitude response drawn by the filter graph: a two-pole state-variable filter evaluated in
// double precision at one frequency per column of a logarithmic axis (0.0005 .. 0.5 of the sample
// rate), turned into screen points relative to the control rectangle's top-left. Portable.
#include <cstdint>
#include <vector>

namespace pvlgraph {

struct FilterColumn {
  double v = 0.0;  // 10 * ln of the squared magnitude
  double x = 0.0;
  double y = 0.0;
  bool gap = false;    // v below -90: nothing drawn
  bool drawn = false;  // a fill column and a line from (prevX, prevY)
  double prevX = 0.0;
  double prevY = 0.0;
};

// Response of filter type (0 low pass, 1 high pass, 2 band pass, 3 band reject; any other type is
// silent) at cutoff 0..99 (clamped) and resonance q, for a graph width x height.
std::vector<FilterColumn> FilterResponse(int32_t type, int32_t cutoff, int32_t resonance, int32_t width,
                                         int32_t height);

}  // namespace pvlgraph

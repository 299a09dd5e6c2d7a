#pragma once
// The velocity zone graph's geometry: zones stacked downwards from the upper marker, each ending at
// its own value, drawn as 8-px shaded columns with a crossfade wedge beside them. Portable.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/graphs/GraphLine.h"
#include "gui/graphs/GraphRecords.h"

namespace pvlgraph {

class VeloZoneGeometry {
 public:
  static constexpr int32_t kLeftMargin = 6;
  static constexpr int32_t kTopMargin = 8;
  static constexpr uint32_t kMarkerColour = 0xFFFA8C89;
  static constexpr uint32_t kStackColour = 0xFF0060C0;
  static const uint32_t kBlue[8];
  static const uint32_t kGrey[8];

  // False for a height not positive, an empty range or more than 64 zones.
  bool Configure(int32_t height, int32_t zoneAreaWidth, int32_t count, int32_t minimum, int32_t maximum);

  int32_t Count() const { return static_cast<int32_t>(zones_.size()); }
  int32_t Range() const { return maximum_ - minimum_ + 1; }
  int32_t Bottom() const { return bottom_; }
  int32_t Right() const { return right_; }
  int32_t ZoneStep() const { return step_; }
  // Value to y inside the inner area, relative to the rectangle's top.
  int32_t Y(int32_t v) const;

  // Zone storage; index outside 0..count-1 is ignored or answers false.
  bool SetZone(int32_t index, const VeloZone& z);
  bool GetZone(VeloZone* out, int32_t index) const;
  bool SingleZoneMode() const;

  // Spans each zone from y0 to y1 (relative to the top); collapsed zones lie at the bottom.
  void ComputeSpans();
  int32_t ZoneTop(int32_t i) const { return zones_[static_cast<size_t>(i)].y0; }
  int32_t ZoneBottom(int32_t i) const { return zones_[static_cast<size_t>(i)].y1; }

  // The lines of one drawing at (left, top): marker lines (when shown), the zone columns and wedges.
  std::vector<GraphLine> Plan(int32_t left, int32_t top, bool markersShown, bool stackLine) const;

 private:
  std::vector<VeloZone> zones_;
  int32_t minimum_ = 0;
  int32_t maximum_ = 127;
  int32_t zoneAreaWidth_ = 0;
  int32_t bottom_ = 0;
  int32_t right_ = 0;
  int32_t step_ = 2;
};

}  // namespace pvlgraph

#pragma once
// The creation records and first points the control factory gives each graph, apart from the
// pictures (which the factory takes from its bitmap cache) and the position (moved by its origin).
// Kept here so the values are one table the factory and the tests share. Portable.
#include <cstdint>
#include <vector>

#include "gui/graphs/GraphRecords.h"

namespace pvlgraph {

// Envelope graphs of type 0 (pitch), 1 and 2; large graphs stay editable, small ones are display-only.
EnvelopeGraphParams SmallEnvelopeParams(int32_t type);
EnvelopeGraphParams LargeEnvelopeParams(int32_t type);
// The six points each envelope graph is given right after creation.
std::vector<EnvelopePoint> SmallEnvelopeStartPoints(int32_t type);
std::vector<EnvelopePoint> LargeEnvelopeStartPoints(int32_t type);
// The large graphs' container pictures by type.
const char* LargeEnvelopeContainer(int32_t type);

// The overview filter graph (40 x 25, display-only) and the editable small one (62 x 39) of a colour.
FilterGraphParams OverviewFilterParams();
FilterGraphParams SmallFilterParams(uint32_t colour);
// Both start at filter type 0 with these two points.
FilterPoint FilterStartPoint(int32_t index);

ZoneSlopeBarParams ZoneSlopeBarPreset(int32_t width);
constexpr int32_t kZoneSlopeBarCursor = 10;
KeyTrkGraphParams KeyTrkPreset(int32_t style);
VeloZoneGraphParams VeloZonePreset(bool wide);
FxRoutingGraphParams FxRoutingPreset(int32_t width, int32_t kind);
LFOGraphParams LfoPreset();
constexpr float kGraphDisabledAlpha = 0.25f;

}  // namespace pvlgraph

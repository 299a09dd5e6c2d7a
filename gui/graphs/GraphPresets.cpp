/*
 * Fills creation records and starting points from constants, with nothing kept between calls. The
 * envelope presets build on CommonEnvelope and SmallFilterParams builds on OverviewFilterParams,
 * so a change in either base reaches the presets made from it. Fields that a preset doesn't set
 * keep the record's defaults.
 */
#include "gui/graphs/GraphPresets.h"

namespace pvlgraph {

namespace {

// Which envelope points can be grabbed: the pitch envelope (type 0) has no draggable point 3.
constexpr uint8_t kDraggableType0[6] = {1, 1, 1, 0, 0, 1};
constexpr uint8_t kDraggableType12[6] = {1, 1, 1, 1, 0, 1};

// Types below 0 act as 0 and types above 2 as 2, so each type maps to a preset.
int32_t ClampType(int32_t type) { return type < 0 ? 0 : (type > 2 ? 2 : type); }

EnvelopeGraphParams CommonEnvelope(int32_t type) {
  EnvelopeGraphParams p;
  p.count = 6;
  p.pointSize = 11;
  p.minimum = 0;
  p.maximum = 198;
  p.lineColour = 0xFF0000FF;
  p.unit = 1.0f;
  p.dragScale = 10.0f;
  // The record stores only a pointer; the tables have static lifetime, so it stays valid after the
  // return.
  p.draggable = ClampType(type) == 0 ? kDraggableType0 : kDraggableType12;
  return p;
}

}  // namespace

EnvelopeGraphParams SmallEnvelopeParams(int32_t type) {
  type = ClampType(type);
  EnvelopeGraphParams p = CommonEnvelope(type);
  p.width = 64;
  p.height = type == 0 ? 38 : (type == 1 ? 37 : 40);
  p.fillColour = p.colour3 = p.colour4 = p.pointFillColour = p.pointOutlineColour = 0;
  p.fillMode = type == 2 ? 0 : 1;
  return p;
}

EnvelopeGraphParams LargeEnvelopeParams(int32_t type) {
  type = ClampType(type);
  EnvelopeGraphParams p = CommonEnvelope(type);
  p.width = 140;
  p.height = type == 2 ? 69 : 65;
  p.fillMode = type == 2 ? 0 : 1;
  p.backgroundX = 2;
  p.backgroundY = 2;
  p.fillColour = 0x7E0000FF;
  p.colour3 = 0xFF0000FF;
  p.colour4 = 0xFF000000;
  p.pointFillColour = 0xFF000099;
  p.pointOutlineColour = 0xFF000000;
  return p;
}

const char* LargeEnvelopeContainer(int32_t type) {
  return ClampType(type) == 2 ? "Container_Graph_Unsigned_Large" : "Container_Graph_Large";
}

std::vector<EnvelopePoint> SmallEnvelopeStartPoints(int32_t type) {
  std::vector<EnvelopePoint> pts;
  // A time of 0 gives type 0's point 4 a segment of no width, so it sits at point 3's horizontal
  // position.
  for (int32_t i = 0; i < 6; ++i) pts.push_back({i, 99, (ClampType(type) == 0 && i == 4) ? 0 : 198});
  return pts;
}

std::vector<EnvelopePoint> LargeEnvelopeStartPoints(int32_t type) {
  type = ClampType(type);
  // 99 is the middle of the 0 to 198 range; type 2 starts at the bottom instead.
  const int32_t level = type == 2 ? 0 : 99;
  std::vector<EnvelopePoint> pts;
  for (int32_t i = 0; i < 6; ++i) pts.push_back({i, level, (type == 0 && i == 5) ? 0 : 198});
  return pts;
}

FilterGraphParams OverviewFilterParams() {
  FilterGraphParams p;
  p.width = 40;
  p.height = 25;
  p.filterType = 0;
  p.pointSize = 9;
  p.minimum = 0;
  p.maximum = 198;
  p.curveColour = 0xFF0000FF;
  p.curveFillColour = p.colour3 = p.colour4 = p.pointFillColour = p.pointOutlineColour = 0;
  // SmallFilterParams inherits this 0, which replaces the record's default of 1.
  p.keyStep = 0;
  return p;
}

FilterGraphParams SmallFilterParams(uint32_t colour) {
  FilterGraphParams p = OverviewFilterParams();
  p.width = 62;
  p.height = 39;
  p.curveColour = colour;
  // Keeps the curve's RGB at alpha 0x10: 0xFF0000FF gives 0x100000FF.
  p.curveFillColour = (colour & 0x00FFFFFF) | 0x10000000;
  p.colour3 = p.colour4 = colour;
  // The mask clears bits and doesn't scale: 0xFF0000FF gives 0xFF000099, but a channel of 0x66
  // becomes 0.
  p.pointFillColour = colour & 0xFF999999;
  p.pointOutlineColour = 0xFF000000;
  return p;
}

// Every index other than 0 yields the second point.
FilterPoint FilterStartPoint(int32_t index) { return index == 0 ? FilterPoint{0, 99, 0, 0} : FilterPoint{1, 0, 50, 0}; }

ZoneSlopeBarParams ZoneSlopeBarPreset(int32_t width) {
  ZoneSlopeBarParams p;
  p.width = width;
  // The bar spans the full control width; both heights keep their default of 0.
  p.barWidth = width;
  p.zoneColour = 0xFF003983;
  p.markColour = 0xFFDB0330;
  p.minimum = 0;
  p.maximum = 127;
  p.dragScale = 10.0f;
  return p;
}

KeyTrkGraphParams KeyTrkPreset(int32_t style) {
  KeyTrkGraphParams p;
  p.count = 4;
  p.minimum = 0;
  p.maximum = 255;
  p.style = style;
  p.lineColour = 0xFF0000FF;
  return p;
}

VeloZoneGraphParams VeloZonePreset(bool wide) {
  VeloZoneGraphParams p;
  // The wide form adds 12 px beyond the zone area, which stays at 90.
  p.width = wide ? 102 : 90;
  p.height = 175;
  p.zoneAreaWidth = 90;
  p.count = 8;
  p.minimum = 0;
  p.maximum = 127;
  return p;
}

FxRoutingGraphParams FxRoutingPreset(int32_t width, int32_t kind) {
  FxRoutingGraphParams p;
  p.width = width;
  p.height = 90;
  // Only kind 0 shifts the strip, by -12.
  p.stripOffsetX = kind == 0 ? -12 : 0;
  return p;
}

LFOGraphParams LfoPreset() {
  LFOGraphParams p;
  p.width = 142;
  p.height = 77;
  p.mainColour = 0xDD0000FF;
  p.referenceColour = 0x99222222;
  return p;
}

}  // namespace pvlgraph

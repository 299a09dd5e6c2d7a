#pragma once
// The records the parameter graphs exchange with their owners (point setters, SetText and the
// reports) and the creation records the control factory fills. Every field is a named member:
// the picture fields are real pointers, so nothing here may be sized or laid out as an int array
// (the plug-in ships 32-bit, the tests run 64-bit). Portable: pictures are only declared.
#include <cstdint>

class CPvlBmp;

// A point of an envelope graph: index, level (vertical) and time (width of the segment ending here).
struct EnvelopePoint {
  int32_t index = 0;
  int32_t level = 0;
  int32_t time = 0;
};

// The handle of a filter graph: level is the resonance (99 = none), position twice the cutoff; a
// fixed flag on point 0 hides the handle. Reports carry only the first three fields.
struct FilterPoint {
  int32_t index = 0;
  int32_t level = 0;
  int32_t position = 0;
  int32_t fixed = 0;
};

// A point of the key-tracking graph: key, intensity (slope, or +/-100 for a vertical step) and mode.
struct KeyTrkPoint {
  int32_t index = 0;
  int32_t key = 0;
  int32_t intensity = 0;
  int32_t mode = 0;
};

// A velocity zone. The graph takes index, on, value, slope, curve, the two markers and the mode
// from a record; the other words are its own.
struct VeloZone {
  int32_t index = 0;        // 0
  int32_t on = 0;           // 1
  int32_t value = 0;        // 2 lower boundary
  int32_t slope = 0;        // 3 crossfade width
  int32_t curve = 0;        // 4 0 linear, 1 quadratic, else flat
  int32_t upperMarker = 0;  // 5 zone 0 only (127 = no line)
  int32_t lowerMarker = 0;  // 6 zone 0 only
  int32_t range = 0;        // 7
  int32_t columnWidth = 0;  // 8
  int32_t x0 = 0;           // 9
  int32_t y0 = 0;           // 10
  int32_t mode = 0;         // 11 zone 0 only: 2 and 3 show one zone
  int32_t y1 = 0;           // 12
  int32_t spare13 = 0;
  int32_t spare14 = 0;
  int32_t spare15 = 0;
  int32_t spare16 = 0;
};

// A report or instruction of the key zone bar: codes 0-3 the four keys, 4 mark, 5 unmark, 6 clear.
struct ZoneSlopeHandle {
  int32_t code = 0;
  int32_t value = 0;
};

// One entry of the effect routing graph: 17 words (see FxRoutingModel for their meaning).
struct FxRoutingEntry {
  static constexpr int kWords = 17;
  int32_t word[kWords] = {};
};

// One cell of the arpeggiator assignment: column 0-15, value 0 none, 1 first, 2 second.
struct ArpAssignCell {
  int32_t column = 0;
  int32_t value = 0;
};

// The arpeggio pattern shown by the pattern grid: its number (-1 none, 0-4 presets) and the
// pattern record as the instrument stores it.
struct ArpPatternView {
  static constexpr int kRecordBytes = 424;
  int32_t number = -1;
  uint8_t record[kRecordBytes] = {};
};

// The oscillator picture: the image number and a second value (-1 unset).
struct OscImageView {
  int32_t image = 0;
  int32_t second = -1;
};

struct EnvelopeGraphParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 250;
  int32_t height = 100;
  CPvlBmp* background = nullptr;
  int32_t backgroundX = 0;
  int32_t backgroundY = 0;
  int32_t count = 0;
  int32_t pointSize = 5;
  CPvlBmp* labelStrip = nullptr;
  int32_t minimum = 0;
  int32_t maximum = 127;
  uint32_t lineColour = 0xFF000000;
  uint32_t fillColour = 0xFF000000;
  uint32_t colour3 = 0xFFFF0000;
  uint32_t colour4 = 0xFF000000;
  uint32_t pointFillColour = 0xFF000000;
  uint32_t pointOutlineColour = 0xFF000000;
  float unit = 1.0f;
  float dragScale = 10.0f;
  int32_t keyStep = 1;
  int32_t fillMode = 0;
  int32_t spare = 0;
  const uint8_t* draggable = nullptr;
};

struct FilterGraphParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 250;
  int32_t height = 100;
  CPvlBmp* background = nullptr;
  CPvlBmp* frame = nullptr;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  int32_t filterType = 0;
  int32_t pointSize = 5;
  CPvlBmp* labelStrip = nullptr;
  int32_t minimum = 0;
  int32_t maximum = 127;
  uint32_t curveColour = 0xFF000000;
  uint32_t curveFillColour = 0xFF000000;
  uint32_t colour3 = 0xFF000000;
  uint32_t colour4 = 0xFFFF0000;
  uint32_t pointFillColour = 0xFF000000;
  uint32_t pointOutlineColour = 0xFF000000;
  float unit = 1.0f;
  float dragScale = 10.0f;
  int32_t keyStep = 1;
};

struct LFOGraphParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  CPvlBmp* container = nullptr;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  int32_t spare = 0;
  uint32_t otherColour = 0xFF000000;
  uint32_t mainColour = 0xFF000000;
  uint32_t referenceColour = 0xFF000000;
};

struct KeyTrkGraphParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 250;
  int32_t height = 100;
  int32_t spareHeight = 100;
  CPvlBmp* picture = nullptr;
  CPvlBmp* keyStrip = nullptr;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  int32_t count = 0;
  int32_t minimum = 0;
  int32_t maximum = 127;
  int32_t style = 60;
  uint32_t lineColour = 0xFF000000;
  float spareFloat = 10.0f;
};

struct VeloZoneGraphParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 250;
  int32_t height = 100;
  int32_t zoneAreaWidth = 100;
  CPvlBmp* picture = nullptr;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  int32_t count = 0;
  int32_t minimum = 0;
  int32_t maximum = 127;
  uint32_t colour = 0xFF000000;
  float spareFloat = 10.0f;
};

struct ZoneSlopeBarParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t backX = 0;
  int32_t backY = 0;
  CPvlBmp* back = nullptr;
  int32_t barX = 0;
  int32_t barY = 0;
  int32_t barWidth = 0;
  int32_t barHeight = 0;
  CPvlBmp* zone = nullptr;
  CPvlBmp* slope = nullptr;
  uint32_t zoneColour = 0;
  uint32_t markColour = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  float dragScale = 0.0f;
};

struct FxRoutingGraphParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  CPvlBmp* background = nullptr;
  CPvlBmp* sourceStrip = nullptr;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  int32_t stripOffsetX = 0;
};

struct ArpAssignParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  CPvlBmp* background = nullptr;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  int32_t kept1 = 0;
  int32_t kept2 = 0;
};

struct ArpPatParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  CPvlBmp* toneStrip = nullptr;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
};

struct OscImageParams {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  CPvlBmp* background = nullptr;
  int32_t kept1 = 0;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  int32_t kept2 = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
};

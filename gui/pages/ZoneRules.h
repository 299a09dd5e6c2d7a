#pragma once
// The zone rules of the Combination and Multi pages that need no control: the fade widths of the
// key and velocity slope steps, the nearest step a dragged slope handle lands on, the ordered
// write of a timbre's or track's key and velocity zone (its two fades never overlap), where the
// zone bar's marks sit, the ordered ends of a zone without fades (the drum track), the number
// typed into a zone field and the value a played note teaches a field. Pure functions; any thread.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "teska_tables/RowIds.h"

namespace N58237 {

class IStringConverter;

// ---- Slope steps --------------------------------------------------------------------------------

constexpr int kSlopeStepCount = 16;
// Fade widths by step index: keys 0, 1, 2, 3, 4, 6 ... 72; velocities 8 x index.
const std::array<int, kSlopeStepCount>& KeySlopeSteps();
const std::array<int, kSlopeStepCount>& VelocitySlopeSteps();
// The width of a step index, the index clamped to the table.
int SlopeWidth(const std::array<int, kSlopeStepCount>& steps, int index);

// The step whose width lies nearest to `distance` without passing `room`: a tie goes to the lower
// step, a negative room gives 0, and past the last index the answer is the last index.
int FindNearestSlopeStep(const int* steps, int count, int distance, int room);

// ---- Timbre and track zones ---------------------------------------------------------------------

// The zone rows of a timbre (Combination) or track (Multi), local to its block.
namespace zonerow {
inline constexpr int kTopKey = ids::CombiTimbre::kTopKey;
inline constexpr int kTopKeySlope = ids::CombiTimbre::kTopKeySlope;
inline constexpr int kBottomKeySlope = ids::CombiTimbre::kBottomKeySlope;
inline constexpr int kBottomKey = ids::CombiTimbre::kBottomKey;
inline constexpr int kTopVelocity = ids::CombiTimbre::kTopVelocity;
inline constexpr int kTopVelocitySlope = ids::CombiTimbre::kTopVelocitySlope;
inline constexpr int kBottomVelocitySlope = ids::CombiTimbre::kBottomVelocitySlope;
inline constexpr int kBottomVelocity = ids::CombiTimbre::kBottomVelocity;
}  // namespace zonerow

constexpr int kZoneTimbreCount = 16;
// The id base of timbre t's block: (t + 12) << 8 on the Combination page (kind 0), (t + 11) << 8
// on the Multi page (kind 4); -1 for another kind.
int ZoneSectionBase(int kind, int timbre);
// The timbre of a zone ParamID: ((id & 0xFF00) - base(0)) >> 8, or -1 outside 0..15.
int ZoneTimbreOf(int kind, int paramId);
// Whether a local row is one of the key rows (0x31-0x34) or velocity rows (0x35-0x38).
bool IsKeyZoneRow(int row);
bool IsVelocityZoneRow(int row);

// One zone of a timbre: its ends and the step indexes of its two fades.
struct ZoneState {
  int top = 127;
  int bottom = 0;
  int topSlope = 0;
  int bottomSlope = 0;
};
// Reads a zone of a timbre by the local rows of its four values.
ZoneState ReadZone(bool velocity, const std::function<int(int row)>& value);

// The value written for row `row` (key or velocity, per `velocity`) when the user gives `value`,
// so that bottom + bottom fade + top fade never pass the top. `fromField` marks a value from a
// field or list (a slope's step index); clear, a slope value is the key its handle was dragged to.
// None for a row outside the zone.
std::optional<int> OrderZoneValue(bool velocity, int row, int value, bool fromField, const ZoneState& zone);

// The marks a bar takes when row `row` shows `value` (the other values from `zone`); an unset
// mark stays where it is.
struct ZoneBarMarks {
  std::optional<int> top, topSlope, bottomSlope, bottom;
  bool operator==(const ZoneBarMarks&) const = default;
};
ZoneBarMarks ZoneBarMarksFor(bool velocity, int row, int value, const ZoneState& zone);

// The local row a zone bar's handle edits: 0 bottom end, 1 top end, 2 bottom fade, 3 top fade;
// -1 for any other handle.
int ZoneRowOfHandle(bool velocity, int handle);

// ---- Ordered zone ends without fades ------------------------------------------------------------

// A zone whose bottom never passes its top (ParamIDs in one section kind).
struct ZoneEnds {
  int topId;
  int bottomId;
};
// The value to write for `id`: a bottom as min(value, its top), a top as max(value, its bottom);
// none when id is no end of these zones.
std::optional<int> OrderZoneEnd(const ZoneEnds* zones, int count, int id, int value,
                                const std::function<int(int id)>& current);

// ---- Typed and learned values -------------------------------------------------------------------

// The value typed into a zone field: its decimal number when that lies within 1..127, else what
// the row's converter reads from the text (note names; the converter is null when the row's
// description is not at hand, and the number counts then); none when the text names no value.
std::optional<int> ZoneTextValue(const char* text, const IStringConverter* converter);

// The value a note-on teaches a field of local row `row`: the note for a key end, the velocity for
// a velocity end; none for any other status or row.
std::optional<int> LearnedZoneValue(int row, uint8_t status, uint8_t data1, uint8_t data2);
// A message from the instrument as (status, data 1, data 2): missing data bytes read 0; none for
// an empty message.
struct ShortMessage {
  uint8_t status, data1, data2;
};
std::optional<ShortMessage> ShortMessageOf(const uint8_t* bytes, int length);

}  // namespace N58237

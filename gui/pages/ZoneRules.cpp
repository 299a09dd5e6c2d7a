/*
 * Keeps the key and velocity zones of timbres and tracks in order with arithmetic on plain values.
 * A caller reads a zone's four rows into a `ZoneState`, passes it with the edited row to
 * `OrderZoneValue` for the value to write, and gets from `ZoneBarMarksFor` the marks that row
 * moves. Both turn slope indexes into widths through the same step tables, so value and marks
 * agree. The remaining functions map ids and handles to rows and turn typed text or MIDI bytes
 * into values; an empty optional means there is nothing to write.
 */
#include "gui/pages/ZoneRules.h"

#include <algorithm>
#include <cstdlib>

#include "gui/frame/BindingRules.h"

namespace N58237 {

// `zonerow` takes its numbers from the Combination's timbre ids, so the same code fits a Multi
// track only while these rows match; a mismatch stops the build.
static_assert(ids::MultiTrack::kTopKey == zonerow::kTopKey && ids::MultiTrack::kBottomKey == zonerow::kBottomKey &&
                  ids::MultiTrack::kTopVelocity == zonerow::kTopVelocity &&
                  ids::MultiTrack::kBottomVelocity == zonerow::kBottomVelocity &&
                  ids::MultiTrack::kTopKeySlope == zonerow::kTopKeySlope &&
                  ids::MultiTrack::kBottomVelocitySlope == zonerow::kBottomVelocitySlope,
              "timbre and track blocks share their zone rows");

// ---- Slope steps --------------------------------------------------------------------------------

const std::array<int, kSlopeStepCount>& KeySlopeSteps() {
  static const std::array<int, kSlopeStepCount> steps{0, 1, 2, 3, 4, 6, 8, 10, 12, 18, 24, 30, 36, 48, 60, 72};
  return steps;
}

const std::array<int, kSlopeStepCount>& VelocitySlopeSteps() {
  // Built once, on the first call; index 15 gives the widest fade, 120.
  static const std::array<int, kSlopeStepCount> steps = [] {
    std::array<int, kSlopeStepCount> s{};
    for (int i = 0; i < kSlopeStepCount; ++i) s[i] = 8 * i;
    return s;
  }();
  return steps;
}

int SlopeWidth(const std::array<int, kSlopeStepCount>& steps, int index) {
  return steps[std::clamp(index, 0, kSlopeStepCount - 1)];
}

// Needs ascending widths. The room is tested before the distance, so a far drag stops at the last
// step that fits. With the key steps, distance 60 and room 20 give index 9 (width 18, as 24 is too
// wide); distance 7 with ample room ties between 6 and 8 and gives index 5, the lower.
int FindNearestSlopeStep(const int* steps, int count, int distance, int room) {
  if (steps == nullptr || count <= 0) return 0;
  for (int i = 0; i + 1 < count; ++i) {
    const int next = steps[i + 1];
    if (next > room) return i;
    if (next > distance) return std::abs(next - distance) < std::abs(steps[i] - distance) ? i + 1 : i;
  }
  return count - 1;
}

// ---- Timbre and track zones ---------------------------------------------------------------------

int ZoneSectionBase(int kind, int timbre) {
  if (kind == 0) return (timbre + 12) << 8;
  if (kind == 4) return (timbre + 11) << 8;
  return -1;
}

int ZoneTimbreOf(int kind, int paramId) {
  const int base = ZoneSectionBase(kind, 0);
  if (base < 0 || paramId < 0) return -1;
  // Parenthesised in full: the page block of the id, less the first timbre's base, in blocks.
  const int timbre = ((paramId & 0xFF00) - base) >> 8;
  // On the Combination page id 0x0E31 gives 0x0E00 - 0x0C00 = 0x0200, so timbre 2. Bits above the
  // low sixteen are masked off and don't affect the result.
  return timbre >= 0 && timbre < kZoneTimbreCount ? timbre : -1;
}

bool IsKeyZoneRow(int row) { return row >= zonerow::kTopKey && row <= zonerow::kBottomKey; }
bool IsVelocityZoneRow(int row) { return row >= zonerow::kTopVelocity && row <= zonerow::kBottomVelocity; }

namespace {

// The four rows of a zone in the order top, top fade, bottom fade, bottom.
int FirstRow(bool velocity) { return velocity ? zonerow::kTopVelocity : zonerow::kTopKey; }
const std::array<int, kSlopeStepCount>& StepsOf(bool velocity) {
  return velocity ? VelocitySlopeSteps() : KeySlopeSteps();
}

// The largest index from `index` down whose width fits the room; 0 when none does.
int FittingStep(const std::array<int, kSlopeStepCount>& steps, int index, int room) {
  // Index 0 is left out of the loop because it is the answer even when the room is negative. Key
  // index 10 (width 24) in a room of 20 falls to index 9 (width 18).
  for (int i = std::clamp(index, 0, kSlopeStepCount - 1); i > 0; --i)
    if (steps[i] <= room) return i;
  return 0;
}

}  // namespace

// Relies on the four rows being consecutive from the zone's top row.
ZoneState ReadZone(bool velocity, const std::function<int(int row)>& value) {
  const int first = FirstRow(velocity);
  ZoneState zone;
  zone.top = value(first);
  zone.topSlope = value(first + 1);
  zone.bottomSlope = value(first + 2);
  zone.bottom = value(first + 3);
  return zone;
}

// Only the edited value gives way; the other three stay as `zone` holds them.
std::optional<int> OrderZoneValue(bool velocity, int row, int value, bool fromField, const ZoneState& zone) {
  const auto& steps = StepsOf(velocity);
  const int wt = SlopeWidth(steps, zone.topSlope);
  const int wb = SlopeWidth(steps, zone.bottomSlope);
  switch (row - FirstRow(velocity)) {
    case 0:  // top
      // With bottom 40 and fades of 12 and 6 keys, the top can't go below 58.
      return std::max(value, zone.bottom + wb + wt);
    case 3:  // bottom
      return std::min(value, zone.top - wb - wt);
    case 2: {  // bottom fade
      // The room is what the opposite fade leaves between the two ends.
      const int room = zone.top - wt - zone.bottom;
      if (fromField) return FittingStep(steps, value, room);
      return FindNearestSlopeStep(steps.data(), kSlopeStepCount, value - zone.bottom, room);
    }
    case 1: {  // top fade
      // The top fade runs downwards, so a handle's distance is counted from the top. With top 100,
      // bottom 40 and a bottom fade of 12 the room is 48; a handle dragged to 70 is 30 away and
      // gives index 11.
      const int room = zone.top - wb - zone.bottom;
      if (fromField) return FittingStep(steps, value, room);
      return FindNearestSlopeStep(steps.data(), kSlopeStepCount, zone.top - value, room);
    }
    default:
      return std::nullopt;
  }
}

// Moving an end carries its own fade mark along, since the fade's width is kept: top 100 with a
// key fade of index 5 (width 6) puts that mark at 94. Editing a fade moves its mark alone.
ZoneBarMarks ZoneBarMarksFor(bool velocity, int row, int value, const ZoneState& zone) {
  const auto& steps = StepsOf(velocity);
  ZoneBarMarks marks;
  switch (row - FirstRow(velocity)) {
    case 0:
      marks.top = value;
      marks.topSlope = value - SlopeWidth(steps, zone.topSlope);
      break;
    case 1:
      marks.topSlope = zone.top - SlopeWidth(steps, value);
      break;
    case 2:
      marks.bottomSlope = zone.bottom + SlopeWidth(steps, value);
      break;
    case 3:
      marks.bottom = value;
      marks.bottomSlope = value + SlopeWidth(steps, zone.bottomSlope);
      break;
    default:
      break;
  }
  return marks;
}

int ZoneRowOfHandle(bool velocity, int handle) {
  // Handles 0 bottom, 1 top, 2 bottom fade, 3 top fade; rows run top, top fade, bottom fade, bottom.
  static constexpr int kOffset[4] = {3, 0, 2, 1};
  if (handle < 0 || handle > 3) return -1;
  return FirstRow(velocity) + kOffset[handle];
}

// ---- Ordered zone ends without fades ------------------------------------------------------------

std::optional<int> OrderZoneEnd(const ZoneEnds* zones, int count, int id, int value,
                                const std::function<int(int id)>& current) {
  if (zones == nullptr || id < 0) return std::nullopt;
  for (int i = 0; i < count; ++i) {
    // The partner end is read only once the id has matched. The ends may meet but not cross: a
    // bottom of 70 under a top of 60 becomes 60.
    if (id == zones[i].bottomId) return std::min(value, current(zones[i].topId));
    if (id == zones[i].topId) return std::max(value, current(zones[i].bottomId));
  }
  return std::nullopt;
}

// ---- Typed and learned values -------------------------------------------------------------------

std::optional<int> ZoneTextValue(const char* text, const IStringConverter* converter) {
  const TypedEntry entry = ResolveTypedNumberOrName(converter, text, 1, 127);
  if (entry.action != TypedEntry::kSetValue) return std::nullopt;
  return entry.value;
}

std::optional<int> LearnedZoneValue(int row, uint8_t status, uint8_t data1, uint8_t data2) {
  // The mask drops the channel, so a note-on from any MIDI channel is accepted.
  if ((status & 0xF0) != 0x90) return std::nullopt;
  if (row == zonerow::kTopKey || row == zonerow::kBottomKey) return data1;
  if (row == zonerow::kTopVelocity || row == zonerow::kBottomVelocity) return data2;
  return std::nullopt;
}

std::optional<ShortMessage> ShortMessageOf(const uint8_t* bytes, int length) {
  // Bytes are read only as far as `length` reaches, so a two-byte message gets 0 as its second
  // data byte.
  if (bytes == nullptr || length <= 0) return std::nullopt;
  return ShortMessage{bytes[0], length >= 2 ? bytes[1] : uint8_t{0}, length >= 3 ? bytes[2] : uint8_t{0}};
}

}  // namespace N58237

/*
 * Turns a scroll bar's lengths and value range into a thumb, and converts between values and
 * pixels along the bar. Update must run after an input changes, since the conversions and the hit
 * test read what it stored.
 */
#include "gui/controls/ScrollBarGeometry.h"

#include <algorithm>

namespace zuctl {

bool ScrollBarGeometry::Update() {
  if (page < 1) page = 1;
  const int32_t oldRange = range, oldTrack = track, oldThumb = thumb, oldTravel = travel;
  range = maximum - minimum + 1;
  track = std::max(0, length - 2 * button - insetStart - insetEnd);
  thickness = std::max(0, breadth - insetAcross);
  // Track 200, page 20 and range 81 give 200 * 20 / 100 = 40, leaving a travel of 160. The track
  // limit comes last, so on a very short track it wins over kMinThumb.
  int64_t t = range != 0 ? int64_t(track) * page / (int64_t(page) + range - 1) : track;
  t = std::max<int64_t>(t, kMinThumb);
  t = std::min<int64_t>(t, track);
  thumb = int32_t(t);
  travel = track - thumb;
  return oldRange != range || oldTrack != track || oldThumb != thumb || oldTravel != travel;
}

int32_t ScrollBarGeometry::ThumbOffset(int32_t value) const {
  if (range < 2) return button + insetStart;
  value = std::clamp(value, minimum, maximum);
  return int32_t((int64_t(value) - minimum) * travel / (range - 1)) + button + insetStart;
}

int32_t ScrollBarGeometry::ValueAt(int32_t offset) const {
  if (travel <= 0) return minimum;
  const int32_t p = std::max(0, offset - insetStart - button);
  return minimum + int32_t(int64_t(std::min(p, travel)) * (range - 1) / travel);
}

ScrollBarGeometry::Part ScrollBarGeometry::PartAt(int32_t c, int32_t value) const {
  if (c < button) return kDecrement;
  if (c >= length - button) return kIncrement;
  const int32_t offset = ThumbOffset(value);
  if (c < offset) return kTrackBefore;
  if (c < offset + thumb) return kThumb;
  return kTrackAfter;
}

bool ScrollRepeat::Tick(uint32_t elapsedMs) {
  if (timer <= 0) return false;
  // The cap keeps a huge elapsed time positive as int32_t and the subtraction from overflowing.
  timer -= int32_t(std::min<uint32_t>(elapsedMs, 1u << 30));
  if (timer > 0) return false;
  // A step 5 ms late waits 25 ms; one 40 ms late waits a full 30.
  timer = timer + 30 > 0 ? timer + 30 : 30;
  return true;
}

}  // namespace zuctl

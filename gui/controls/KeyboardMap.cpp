/*
 * Unpacks the run-length coded hit map of the on-screen keyboard on first use and keeps one state
 * word per picture slice, with the lit keys in bits 0 to 2 and a redraw mark in bit 31. Note
 * values pass through SetNoteValue to Light, which changes the slices a key lies in and marks
 * them. The lights hold the tables by pointer, so these must outlive them.
 */
#include "gui/controls/KeyboardMap.h"

#include <array>

namespace {

// Generated with the keyboard picture: kKeyboardWidth, kKeyboardHeight, kKeyboardSlices,
// kKeyboardNotes and kKeyboardHitRuns (per row, pairs of note index and run length).
#include "KeyboardTables.inc"

struct Expanded {
  std::array<uint8_t, kKeyboardWidth * kKeyboardHeight> hitMap{};
  KeyboardTables tables;
  Expanded() {
    size_t at = 0;
    // The runs should cover the whole picture: a pixel that none reaches keeps 0, which is a valid
    // key index and not kNoKey. Both loops also stop at the end of the map.
    for (size_t i = 0; i + 1 < sizeof(kKeyboardHitRuns) && at < hitMap.size(); i += 2) {
      for (int n = 0; n < kKeyboardHitRuns[i + 1] && at < hitMap.size(); ++n) {
        hitMap[at++] = kKeyboardHitRuns[i];
      }
    }
    tables.width = kKeyboardWidth;
    tables.height = kKeyboardHeight;
    tables.noteCount = static_cast<int32_t>(sizeof(kKeyboardNotes) / sizeof(kKeyboardNotes[0]));
    tables.sliceCount = static_cast<int32_t>(sizeof(kKeyboardSlices) / sizeof(kKeyboardSlices[0]));
    tables.slices = kKeyboardSlices;
    tables.notes = kKeyboardNotes;
    // The tables point into this same object, so a copy of it would still refer to the first one's
    // map.
    tables.hitMap = hitMap.data();
    tables.baseNote = kKeyboardBaseNote;
  }
};

}  // namespace

const KeyboardTables& PvlControllerKeyboardTables() {
  static const Expanded expanded;
  return expanded.tables;
}

// Each slice starts unlit but marked, so that a first pass over the marks covers the whole
// picture.
CPvlKeyboardLights::CPvlKeyboardLights(const KeyboardTables* tables)
    : m_tables(tables), m_states(static_cast<size_t>(tables->sliceCount), kRedraw) {}

void CPvlKeyboardLights::Light(int32_t index, bool on) {
  if (index < 0 || index >= m_tables->noteCount) {
    return;
  }
  const KeyboardNote& note = m_tables->notes[index];
  const uint32_t mask = static_cast<uint32_t>(note.mask) & 7u;
  // The same mask applies to both slices of a key; a slice index outside the table is skipped.
  for (int32_t slice : {note.firstSlice, note.secondSlice}) {
    if (slice < 0 || slice >= m_tables->sliceCount) {
      continue;
    }
    uint32_t& state = m_states[static_cast<size_t>(slice)];
    if (on) {
      state |= mask | kRedraw;
    } else {
      // The mask is inverted within three bits, so this also clears bit 31 and the mark has to be
      // set again: state 5 with mask 4 becomes 5 & 3 = 1.
      state &= mask ^ 7u;
      state |= kRedraw;
    }
  }
}

bool CPvlKeyboardLights::SetNoteValue(int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  // With base note 21, 0x8000003C is note 60 lit, index 39.
  const int32_t index = static_cast<int32_t>(bits & 0x7FFFFFFFu) - m_tables->baseNote;
  if (index < 0 || index >= m_tables->noteCount) {
    return false;
  }
  Light(index, (bits & 0x80000000u) != 0);
  return true;
}

void CPvlKeyboardLights::MarkAll() {
  for (uint32_t& state : m_states) {
    state |= kRedraw;
  }
}

uint8_t CPvlKeyboardLights::KeyAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= m_tables->width || y >= m_tables->height || m_tables->hitMap == nullptr) {
    return kNoKey;
  }
  return m_tables->hitMap[static_cast<size_t>(y) * static_cast<size_t>(m_tables->width) + static_cast<size_t>(x)];
}

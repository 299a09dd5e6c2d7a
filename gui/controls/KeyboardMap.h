#pragma once
// The on-screen keyboard's data and its lighting: the picture is cut into vertical slices, each
// holding the pixels of at most three keys, and the strip's eight images hold every combination
// of those keys lit; a slice's lit mask is the image it is copied from. Portable.
#include <cstddef>
#include <cstdint>
#include <vector>

struct KeyboardSlice {
  int32_t left, top, right, bottom;
};

struct KeyboardNote {
  int32_t firstSlice, secondSlice, mask, zero;
};

// The keyboard picture's tables (generated with the picture).
struct KeyboardTables {
  int32_t width = 0;
  int32_t height = 0;
  int32_t noteCount = 0;
  int32_t sliceCount = 0;
  const KeyboardSlice* slices = nullptr;
  const KeyboardNote* notes = nullptr;
  const uint8_t* hitMap = nullptr;  // width x height, row by row: note index or kNoKey
  int32_t baseNote = 0;
};

// The tables of "ControllerKeyboard" (88 keys from MIDI note 21).
const KeyboardTables& PvlControllerKeyboardTables();

class CPvlKeyboardLights {
 public:
  static constexpr uint32_t kRedraw = 0x80000000u;
  static constexpr uint8_t kNoKey = 255;

  explicit CPvlKeyboardLights(const KeyboardTables* tables);

  // Note index n on or off; out of range indexes change nothing.
  void Light(int32_t index, bool on);
  // Value with bit 31 set lights the note (base note + index), without it unlights it.
  bool SetNoteValue(int32_t value);
  void MarkAll();
  uint32_t State(int32_t slice) const { return m_states[static_cast<size_t>(slice)]; }
  int32_t Image(int32_t slice) const { return static_cast<int32_t>(m_states[static_cast<size_t>(slice)] & 7u); }
  void ClearMark(int32_t slice) { m_states[static_cast<size_t>(slice)] &= ~kRedraw; }
  // Key index under a point in control coordinates; kNoKey outside the picture.
  uint8_t KeyAt(int32_t x, int32_t y) const;
  const KeyboardTables* Tables() const { return m_tables; }

 private:
  const KeyboardTables* m_tables;
  std::vector<uint32_t> m_states;
};

// Notes a dragging pointer plays: a new key's note on before the old key's note off.
struct KeyboardGesture {
  uint8_t lastKey = CPvlKeyboardLights::kNoKey;
  // Calls out(value) for each report of moving onto key; returns true when the key changed.
  template <typename Out>
  bool MoveTo(uint8_t key, int32_t baseNote, Out out) {
    if (key == lastKey) {
      return false;
    }
    if (key != CPvlKeyboardLights::kNoKey) {
      out(static_cast<int32_t>((baseNote + key) | 0x80000000u));
    }
    if (lastKey != CPvlKeyboardLights::kNoKey) {
      out(baseNote + lastKey);
    }
    lastKey = key;
    return true;
  }
  // The end of the gesture: the note off of the key still sounding.
  template <typename Out>
  void Release(int32_t baseNote, Out out) {
    if (lastKey != CPvlKeyboardLights::kNoKey) {
      out(baseNote + lastKey);
    }
    lastKey = CPvlKeyboardLights::kNoKey;
  }
};

/*
 * Derives from a pattern record which symbol each grid cell shows, and keeps the values of the
 * assignment's columns. ArpSymbolAt reads the mode, length and step bytes itself and takes the
 * tone bits from ArpToneWord. The oscillator picture helpers share no state with either.
 */
#include "gui/graphs/ArpPatternGrid.h"

#include <cstdio>

namespace pvlgraph {

const char* ArpSymbol::Name() const {
  static const char* const kNames[2][2][2] = {
      {{"Switch_Arp_SolidCircle", "Switch_Arp_SolidCircle_D"}, {"Switch_Arp_SolidSquare", "Switch_Arp_SolidSquare_D"}},
      {{"Switch_Arp_FrameCircle", "Switch_Arp_FrameCircle_D"}, {"Switch_Arp_FrameSquare", "Switch_Arp_FrameSquare_D"}},
  };
  return kNames[frame ? 1 : 0][square ? 1 : 0][dimmed ? 1 : 0];
}

bool ArpPatternEnabled(const ArpPatternView& view) { return view.number > 4; }

int32_t ArpPatternLength(const ArpPatternView& view) { return view.record[kArpLengthByte]; }

uint16_t ArpToneWord(const ArpPatternView& view, int32_t step) {
  if (step < 0 || step >= kArpSteps) return 0;
  // Step 47 reads bytes 420 and 421, so the last step still ends inside the 424-byte record.
  const int32_t at = kArpFirstStep + step * kArpStepBytes + 4;
  return static_cast<uint16_t>(view.record[at] | (view.record[at + 1] << 8));
}

ArpSymbol ArpSymbolAt(const ArpPatternView& view, int32_t step, int32_t row) {
  ArpSymbol s;
  if (step < 0 || step >= kArpSteps || row < 0 || row >= kArpTones) return s;
  s.frame = (view.record[kArpModeByte] & kArpFrameBit) != 0;
  s.square = view.record[kArpFirstStep + step * kArpStepBytes + 1] == kArpSquareGate;
  // Steps count from 0, so a length of 16 dims steps 16 to 47.
  s.dimmed = step >= ArpPatternLength(view);
  // Row 0 tests bit 11 and row 11 tests bit 0; presets keep their shape flags but never light.
  s.lit = view.number >= 5 && ((ArpToneWord(view, step) >> (11 - row)) & 1) != 0;
  return s;
}

bool ArpAssignCells::Set(int32_t column, int32_t value) {
  if (column < 0 || column >= kColumns) return false;
  values_[column] = value;
  return true;
}

bool ArpAssignCells::Get(ArpAssignCell* out, int32_t column) const {
  if (!out || column < 0 || column >= kColumns) return false;
  out->column = column;
  out->value = values_[column];
  return true;
}

bool ArpAssignCells::Lit(int32_t column, int32_t row) const {
  if (column < 0 || column >= kColumns) return false;
  return values_[column] == row;
}

std::string OscImageName(int32_t image) {
  char name[32];
  std::snprintf(name, sizeof name, "OscImage%03d", image);
  return name;
}

bool OscImageActive(int32_t bindingId, int32_t second) {
  // For this id an unset second value of -1 also counts as active.
  if (bindingId != kOsc2ImageId) return true;
  return second != 0 && second != 2;
}

}  // namespace pvlgraph

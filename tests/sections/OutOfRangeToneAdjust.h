#pragma once
// A tone adjust as an instrument may send it: every sample target on a knob and on a switch that
// is on, each holding a number outside the range its row gives (above the highest, at or below
// the lowest, beyond the bank list), and a page's reading of every row of a section.
#include <cstdint>

#include "model/ParamInfo.h"
#include "model/Section.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

// Assigns through tone (ids from firstId, the block's row numbering) and writes the values and
// switch states straight into block, the 64-byte tone adjust, as a dump writes them.
inline void StoreSampleTargetsOutOfRange(ISection& tone, int firstId, uint8_t* block) {
  namespace ta = ids::ToneAdjust;
  struct Case {
    int code;
    int16_t knob, switchValue;
  };
  static constexpr Case kCases[8] = {{40, 1653, -7}, {41, 99, -3}, {42, 1653, -2}, {43, -5, 2000},
                                     {60, 1653, -7}, {61, 99, -3}, {62, 1653, -2}, {63, -5, 2000}};
  for (int s = 0; s < 8; ++s) {
    const Case& c = kCases[s];
    tone.SetValueEx(firstId + ta::kKnob1Target + (ta::kKnob2Target - ta::kKnob1Target) * s, c.code, SVF_FORCE, 0);
    tone.SetValueEx(firstId + ta::kSwitch1Target + (ta::kSwitch2Target - ta::kSwitch1Target) * s, c.code, SVF_FORCE, 0);
    uint8_t* knob = block + 4 * s;
    knob[2] = static_cast<uint8_t>(c.knob & 0xFF);
    knob[3] = static_cast<uint8_t>((c.knob >> 8) & 0xFF);
    uint8_t* sw = block + 32 + 4 * s;
    sw[1] = 1;
    sw[2] = static_cast<uint8_t>(c.switchValue & 0xFF);
    sw[3] = static_cast<uint8_t>((c.switchValue >> 8) & 0xFF);
  }
}

// What a page does with a section it shows: each row described, its value and its text read.
inline void ShowEveryRow(ISection& s) {
  for (int i = 0; i < s.GetParamCount(); ++i) {
    ParamInfo row;
    if (!s.GetParamInfo(i, &row)) continue;
    s.GetValue(row.id);
    s.GetValueText(row.id);
  }
}

}  // namespace N58237

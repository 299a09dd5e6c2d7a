/*
 * Computes each row's ids by adding the same slot offsets to two block bases, one for the
 * placeholder controls and one for the parameters.
 */
#include "gui/frame/ToneAdjustRows.h"

#include <cstdint>

namespace N58237 {

namespace {
// Unsigned addition wraps where a signed one could overflow, and the shift leaves the low byte
// free for the slot offset: 1 and 2 give 0x300.
int BlockBase(int first, int second) {
  uint32_t block = (static_cast<uint32_t>(first) + static_cast<uint32_t>(second)) & 0xFFFFFFu;
  return static_cast<int>(block << 8);
}
}  // namespace

void PlanToneAdjustRows(int a, int b, int c, ToneAdjustRowIds rows[kToneAdjustSlotCount]) {
  const int controls = BlockBase(a, b);
  const int params = BlockBase(a, c);
  for (int slot = 0; slot < kToneAdjustSlotCount; ++slot) {
    const int offset = GetToneAdjustSlotOffset(slot);
    const int value = GetToneAdjustValueOffset(offset);
    const bool hasOnOff = slot < 8;
    rows[slot] = ToneAdjustRowIds{slot,
                                  controls + offset,
                                  params + offset,
                                  hasOnOff ? controls + offset + 1 : -1,
                                  hasOnOff ? params + offset + 1 : -1,
                                  controls + value,
                                  params + value};
  }
}

}  // namespace N58237

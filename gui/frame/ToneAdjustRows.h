#pragma once
// The geometry and ids of a tone-adjust page's sixteen rows, decided without the controls: where a
// row's value control sits, and which placeholder control ids a page turns into which rows bound
// to which parameters. Slots 0-7 take three ids each (target, on/off, value), slots 8-15 two
// (target, value), at the slot offsets of model/ToneAdjustAssign.h.
// Pure functions; any thread.
#include "model/ToneAdjustAssign.h"

namespace N58237 {

struct ToneAdjustPlace {
  int x;
  int y;
};
// The value control of a slot: x 239 for slots 0-7, 591 for 8-15; y 64 + 18 * (slot mod 8).
constexpr ToneAdjustPlace ToneAdjustValuePlace(int slot) { return {slot < 8 ? 239 : 591, 64 + 18 * (slot % 8)}; }
// The slot of a control or parameter id (by its low byte); -1 for no slot.
inline int ToneAdjustSlotOfId(int id) { return GetToneAdjustSlotIndex(id & 0xFF); }

// One row: the placeholder control ids a page holds and the parameter ids the new controls bind.
// onOff ids are -1 for slots 8-15.
struct ToneAdjustRowIds {
  int slot;
  int targetControl;
  int targetParam;
  int onOffControl;
  int onOffParam;
  int valueControl;
  int valueParam;
};
// The rows of a page whose placeholders start at ((a + b) & 0xFFFFFF) * 256 and whose parameters
// start at ((a + c) & 0xFFFFFF) * 256, in slot order.
void PlanToneAdjustRows(int a, int b, int c, ToneAdjustRowIds rows[kToneAdjustSlotCount]);

}  // namespace N58237

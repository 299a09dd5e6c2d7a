#pragma once
// Tone-adjust slots and targets. A tone adjust has eight switches (slots 0-7, three relative ids
// each: assignment, on/off, on-value) and eight knobs (slots 8-15, two ids each: assignment,
// value); every search over the slots runs in slot order. A slot's assignment holds a target code,
// which names the program parameter the slot adjusts.
// Pure functions over constant tables; any thread.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/RecordSizes.h"

namespace N58237 {

// One entry of ToneAdjustAssignTable: a target code and the program parameter id it adjusts.
struct ToneAdjustAssign {
  uint8_t target;
  int32_t paramId;
};

// 31 targets with their program parameters, in search order, then the end entry {0, -1}.
constexpr int kToneAdjustAssignCount = 31;
extern const ToneAdjustAssign ToneAdjustAssignTable[kToneAdjustAssignCount + 1];

constexpr int kToneAdjustSlotCount = 16;

// The relative assignment id of slot 0..15: 0, 3, .. 21 for the switches, 24, 26, .. 38 for the
// knobs; -1 for any other slot.
int GetToneAdjustSlotOffset(int slot);
// The slot that holds a relative id 0..39 (id / 3 below 24, (id - 24) / 2 + 8 from 24 on); -1 for
// any other id, so the result can always index a table of the sixteen slots.
int GetToneAdjustSlotIndex(int relativeId);

// The program parameter id of the first table entry with this target code, -1 when none. The
// oscillator mode does not change the answer.
int GetToneAdjustTargetParam(int target, int oscMode = 0);
// The target code of the first entry naming this program parameter id, 0 when none.
int GetToneAdjustTargetCode(int paramId, int oscMode = 0);
// Targets whose switch carries the parameter value in both its on/off and its on-value: 31
// ("Unison") and 36 ("[OSC1&2] Hold").
constexpr bool IsToneAdjustLinkedTarget(int target, int /*oscMode*/ = 0) { return target == 31 || target == 36; }
// Targets that adjust nothing: 0 ("Off") and 19 ("Pitch EG Sustain (N/A)").
constexpr bool IsToneAdjustTargetOff(int target, int /*oscMode*/ = 0) { return target == 0 || target == 19; }

enum ToneAdjustKind { TAK_NONE, TAK_ABS, TAK_REL, TAK_META };
// How a target's value applies: none for 0 and 19, relative, absolute or a meta target.
ToneAdjustKind ToneAdjustKindOf(int target);
// "Abs", "Rel", "Meta", and "------" for none.
const char* GetToneAdjustKindName(ToneAdjustKind kind);
// ToneAdjustKindOf for the callers that pass an oscillator mode, which does not change the kind.
inline ToneAdjustKind GetToneAdjustKind(int target, int /*oscMode*/ = 0) { return ToneAdjustKindOf(target); }

// The relative id of a slot's value from the slot's assignment id: + 2 for the switches (after
// the on/off byte), + 1 for the knobs (from 24 on).
constexpr int GetToneAdjustValueOffset(int slotOffset) { return slotOffset > 23 ? slotOffset + 1 : slotOffset + 2; }

// The control a page shows for a target's value.
enum ToneAdjustControlType {
  TACT_EDIT = 0,      // an edit field: targets that adjust nothing (0, 19)
  TACT_DROPDOWN = 1,  // a drop-down list
  TACT_VALUEBAR = 2,  // a value bar
  TACT_SELECTOR = 3,  // a parameter selector
};
ToneAdjustControlType GetToneAdjustControlType(int target);

// The tone-adjust pages of the combination's timbres and the multi's tracks: one page each, in
// timbre order, from these pages on (a page is the high byte of a row id).
constexpr int kCombiToneAdjustFirstPage = 0x1C;
constexpr int kMultiToneAdjustFirstPage = 0x2B;
constexpr int kToneAdjustPageCount = 16;

// Whether a parameter id of a mode's sound section is a slot's assignment, on/off or value byte of
// a tone adjust: its low byte is one of the sixteen slot offsets and it lies on the mode's
// tone-adjust pages (the combination's and the multi's sixteen from the pages above, the program's
// one). False for any other mode.
bool IsToneAdjustSlotParam(int mode, int paramId);

// The tone-adjust block of a program (bytes 864-927) or a timbre: knob k at 4·k, switch k at
// 32 + 4·k, each entry an assignment byte, a second byte and a signed 16-bit value at +2.
constexpr size_t kToneAdjustBlockSize = kToneAdjustBytes;
constexpr int kToneAdjustBlockEntries = 8;

// The block of the initial program: knobs on 48, 65, 63, 58, 5, 6, 7, 8 at value 0 and the eight
// switch entries. The init program carries it and LoadDefaultToneAdjust copies it, so both agree.
constexpr std::array<uint8_t, kToneAdjustBlockSize> MakeDefaultToneAdjustBlock() {
  std::array<uint8_t, kToneAdjustBlockSize> b{};
  constexpr uint8_t knobs[kToneAdjustBlockEntries] = {48, 65, 63, 58, 5, 6, 7, 8};
  struct Switch {
    uint8_t assign;
    int16_t value;
  };
  constexpr Switch switches[kToneAdjustBlockEntries] = {{52, 12}, {180, 7}, {51, 0}, {179, 10},
                                                        {53, -1}, {1, 10},  {2, 40}, {3, 10}};
  for (int k = 0; k < kToneAdjustBlockEntries; ++k) {
    b[4 * size_t(k)] = knobs[k];
    const size_t at = 32 + 4 * size_t(k);
    const uint16_t v = static_cast<uint16_t>(switches[k].value);
    b[at] = switches[k].assign;
    b[at + 2] = static_cast<uint8_t>(v & 0xFF);
    b[at + 3] = static_cast<uint8_t>(v >> 8);
  }
  return b;
}
inline constexpr std::array<uint8_t, kToneAdjustBlockSize> kDefaultToneAdjustBlock = MakeDefaultToneAdjustBlock();

}  // namespace N58237

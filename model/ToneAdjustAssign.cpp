/*
 * Holds the numbering rules of the tone adjust: slots to relative ids and back, target codes to
 * program parameter ids and back, and target codes to a kind and a control. Both table searches
 * run from the front to the entry whose parameter id is -1, so new rows go before it and
 * kToneAdjustAssignCount must grow with them. Kind and control come from separate switches over
 * the same codes, so a change to a code's meaning has to be checked in both.
 */
#include "model/ToneAdjustAssign.h"

#include "model/SoundIndex.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {
namespace osc = ids::ProgOSC;
}  // namespace

// The targets that assign a row of the program's oscillators: the voice rows, then OSC1's and
// OSC2's drive, boost, pitch slope, filter and amp modulation and LFO waves.
const ToneAdjustAssign ToneAdjustAssignTable[kToneAdjustAssignCount + 1] = {
    {31, osc::kUnison},
    {32, osc::kUnisonVoices},
    {33, osc::kDetune},
    {34, osc::kThickness},
    {36, osc::kHold},
    {45, osc::kOsc1Drive},
    {46, osc::kOsc1LowBoost},
    {47, osc::kOsc1PitchSlope},
    {52, osc::kOsc1Filter1Lfo1Intensity},
    {53, osc::kOsc1Filter2Lfo1Intensity},
    {54, osc::kOsc1Filter1Lfo2Intensity},
    {55, osc::kOsc1Filter2Lfo2Intensity},
    {48, osc::kOsc1Lfo1Wave},
    {50, osc::kOsc1AmpLfo1Intensity},
    {56, osc::kOsc1PitchLfo1AmsIntensity},
    {49, osc::kOsc1Lfo2Wave},
    {51, osc::kOsc1AmpLfo2Intensity},
    {57, osc::kOsc1PitchLfo2AmsIntensity},
    {65, osc::kOsc2Drive},
    {66, osc::kOsc2LowBoost},
    {67, osc::kOsc2PitchSlope},
    {72, osc::kOsc2Filter1Lfo1Intensity},
    {73, osc::kOsc2Filter2Lfo1Intensity},
    {74, osc::kOsc2Filter1Lfo2Intensity},
    {75, osc::kOsc2Filter2Lfo2Intensity},
    {68, osc::kOsc2Lfo1Wave},
    {70, osc::kOsc2AmpLfo1Intensity},
    {76, osc::kOsc2PitchLfo1AmsIntensity},
    {69, osc::kOsc2Lfo2Wave},
    {71, osc::kOsc2AmpLfo2Intensity},
    {77, osc::kOsc2PitchLfo2AmsIntensity},
    {0, -1},
};

int GetToneAdjustSlotOffset(int slot) {
  if (slot < 0 || slot >= kToneAdjustSlotCount) return -1;
  // The eight switches fill ids 0-23, hence the base of 24 for the knobs: slot 7 gives 21, slot 9
  // gives 26.
  return slot < 8 ? slot * 3 : 24 + (slot - 8) * 2;
}

int GetToneAdjustSlotIndex(int relativeId) {
  if (relativeId < 0 || relativeId >= 40) return -1;
  // Integer division maps any id of a slot to that slot: 22 gives switch 7, and 27 gives (27 - 24)
  // / 2 + 8 = 9, as 26 does.
  return relativeId < 24 ? relativeId / 3 : (relativeId - 24) / 2 + 8;
}

int GetToneAdjustTargetParam(int target, int /*oscMode*/) {
  // The loop stops before comparing the end entry, so target 0 answers -1 although that entry
  // carries the code 0.
  for (const ToneAdjustAssign* e = ToneAdjustAssignTable; e->paramId != -1; ++e) {
    if (e->target == target) return e->paramId;
  }
  return -1;
}

int GetToneAdjustTargetCode(int paramId, int /*oscMode*/) {
  for (const ToneAdjustAssign* e = ToneAdjustAssignTable; e->paramId != -1; ++e) {
    if (e->paramId == paramId) return e->target;
  }
  // 0 is the "Off" code, so a parameter without a target reads as one that adjusts nothing.
  return 0;
}

ToneAdjustKind ToneAdjustKindOf(int target) {
  switch (target) {
    case 0:
    case 19:
      return TAK_NONE;
    case 25:
    case 29:
    case 31:
    case 32:
    case 33:
    case 34:
    case 36:
    case 37:
    case 40:
    case 41:
    case 60:
    case 61:
      return TAK_ABS;
    case 42:
    case 43:
    case 62:
    case 63:
      return TAK_META;
    default:
      break;
  }
  // The second range has no upper bound, so a code from 64 on counts as absolute. The meta codes
  // 42, 43, 62 and 63 have already returned above.
  if ((target >= 44 && target <= 57) || target >= 64) return TAK_ABS;
  // 1-18, 20-24, 26-28, 30, 35, 38, 39, 58, 59; a negative code adjusts nothing.
  return target > 0 ? TAK_REL : TAK_NONE;
}

ToneAdjustControlType GetToneAdjustControlType(int target) {
  switch (target) {
    case 0:
    case 19:
      return TACT_EDIT;
    case 25:
    case 29:
    case 31:
    case 32:
    case 34:
    case 36:
    case 37:
      return TACT_DROPDOWN;
    default:
      break;
  }
  // Leaving here for lower codes, negative ones included, keeps the remainder below within 0-19.
  if (target < 38) return TACT_VALUEBAR;
  // Codes from 38 on repeat one pattern every twenty codes.
  switch ((target - 38) % 20) {
    // The two oscillators' matching targets get the same control: the LFO1 wave codes 48 and 68
    // both leave 10, a drop-down, and the drive codes 45 and 65 both leave 7, a value bar.
    case 2:
    case 4:
    case 5:
      return TACT_SELECTOR;
    case 3:
    case 6:
    case 10:
    case 11:
      return TACT_DROPDOWN;
    default:
      return TACT_VALUEBAR;
  }
}

bool IsToneAdjustSlotParam(int mode, int paramId) {
  int first, pages;
  switch (mode) {
    case 0:
      first = kCombiToneAdjustFirstPage * kSoundPageStride, pages = kToneAdjustPageCount;
      break;
    case 2:
      first = ids::ProgPlay::kToneAdjustSwitch1Target, pages = 1;
      break;
    case 4:
      first = kMultiToneAdjustFirstPage * kSoundPageStride, pages = kToneAdjustPageCount;
      break;
    default:
      return false;
  }
  // The last id is inclusive, so the first id of the page after the block is refused.
  const int last = first + pages * kSoundPageStride - 1;
  if (paramId < first || paramId > last) return false;
  int low = paramId & 0xFF;
  for (int slot = 0; slot < kToneAdjustSlotCount; ++slot) {
    // Only assignment ids match: low byte 26 is knob slot 9 and answers true, while 27, the value
    // of that slot, answers false.
    if (GetToneAdjustSlotOffset(slot) == low) return true;
  }
  return false;
}

const char* GetToneAdjustKindName(ToneAdjustKind kind) {
  switch (kind) {
    case TAK_ABS:
      return "Abs";
    case TAK_REL:
      return "Rel";
    case TAK_META:
      return "Meta";
    // Covers TAK_NONE and any value outside the enum, so the result is never null.
    default:
      return "------";
  }
}

}  // namespace N58237

/*
 * Turns the bytes of a preset record into row writes on the high-level section. The writes all
 * pass through Put one at a time, so the section can apply its rules after each, and a later write
 * meets the rows as the earlier ones left them. ApplyHiLvlKnob and WriteHiLvlAssignment share
 * WriteSub, while LoadHiLvlPreset has an order of its own and uses element 1 only.
 */
#include "sections/HiLvlPresetTransfer.h"

#include "sections/HiLvlStorageSection.h"
#include "sections/HighLevelParamSection.h"

namespace N58237 {

using namespace hilvl;

namespace {

CHighLevelParamSectionImpl* SectionOf(IRemoteSynth* synth) {
  return synth != nullptr ? dynamic_cast<CHighLevelParamSectionImpl*>(synth->GetHighLevelParamSection()) : nullptr;
}

void Put(CHighLevelParamSectionImpl* section, int id, int value) { section->SetValueEx(id, value, SVF_NOTIFY, 0); }

// Sub-assignment sub (36 bytes) into (K, s): the target, element 1, then elements 2..4 while the
// chain flags ask for them, then the chain flags from the deepest written element back to 1.
void WriteSub(CHighLevelParamSectionImpl* section, const uint8_t* sub, int K, int s) {
  int32_t target = HiLvlSubTarget(sub);
  if (!IsValidHiLvlTarget(target)) {
    // For an unused sub-assignment only the target is written; its element rows keep their values.
    Put(section, SubTargetID(K, s), 0);
    return;
  }
  Put(section, SubTargetID(K, s), target);
  // Indexed by element number, so slot 0 is unused.
  int flags[5] = {};
  int written = 1;
  WriteHiLvlFields(section, ElementID(1, K, s), HiLvlElement(sub, 1));
  flags[1] = HiLvlElement(sub, 1)[7];
  for (int j = 2; j <= 4 && flags[j - 1] != 0; ++j) {
    WriteHiLvlFields(section, ElementID(j, K, s), HiLvlElement(sub, j));
    written = j;
    if (j < 4) flags[j] = HiLvlElement(sub, j)[7];
  }
  if (written == 4) Put(section, ElementID(4, K, s) + kChain, 0);
  for (int j = written < 4 ? written : 3; j >= 1; --j) Put(section, ElementID(j, K, s) + kChain, flags[j]);
}

void WriteKnob(CHighLevelParamSectionImpl* section, int K, const HiLvlPresetRecord& record) {
  // s counts from 0 in the row ids, while HiLvlSub counts from 1.
  for (int s = 0; s < kHiLvlSubCount; ++s) WriteSub(section, HiLvlSub(record.bytes, s + 1), K, s);
}

}  // namespace

void WriteHiLvlFields(CHighLevelParamSectionImpl* section, int t, const uint8_t* b) {
  if (section == nullptr || b == nullptr) return;
  // The type goes first: the section protects min, max and step while the stored type is not a
  // curve (0..5).
  Put(section, t, b[0]);
  // Signed from here on: 0xFF arrives as -1. Byte 7, the chain flag, is left to the caller.
  Put(section, t + kOpt1, static_cast<int8_t>(b[1]));
  Put(section, t + kOpt2, static_cast<int8_t>(b[2]));
  Put(section, t + kOpt3, static_cast<int8_t>(b[3]));
  Put(section, t + kOpt4, static_cast<int8_t>(b[4]));
  Put(section, t + kOpt5, static_cast<int8_t>(b[5]));
  Put(section, t + kOpt6, static_cast<int8_t>(b[6]));
}

void ApplyHiLvlKnob(IRemoteSynth* synth, int knobID, const HiLvlPresetRecord& record) {
  CHighLevelParamSectionImpl* section = SectionOf(synth);
  if (section == nullptr) return;
  for (int K = 1; K <= 4; ++K) {
    if (knobID == KnobPresetID(K)) WriteKnob(section, K, record);
  }
}

void ClearHiLvlKnob(IRemoteSynth* synth, int knobID) { ApplyHiLvlKnob(synth, knobID, HiLvlOffTemplate()); }

void LoadHiLvlPreset(IRemoteSynth* synth, const HiLvlPresetRecord& record) {
  CHighLevelParamSectionImpl* section = SectionOf(synth);
  if (section == nullptr) return;
  for (int s = 0; s < kHiLvlSubCount; ++s) {
    const uint8_t* sub = HiLvlSub(record.bytes, s + 1);
    // While the target is 0 the section finds no parameter for this sub-assignment, so the field
    // writes below rebuild no member.
    Put(section, SubTargetID(1, s), 0);
    int32_t target = HiLvlSubTarget(sub);
    if (!IsValidHiLvlTarget(target)) continue;
    // Last flag first, because a flag row is protected once the flag before it is 0.
    for (int j = 4; j >= 1; --j) Put(section, ElementID(j, 1, s) + kChain, 0);
    WriteHiLvlFields(section, ElementID(1, 1, s), HiLvlElement(sub, 1));
    // The target comes last, so the member is built from finished fields.
    Put(section, SubTargetID(1, s), target);
  }
}

void WriteHiLvlAssignment(IRemoteSynth* synth, const uint8_t* sub, int pid, int knob) {
  CHighLevelParamSectionImpl* section = SectionOf(synth);
  if (section == nullptr || sub == nullptr || pid < 0 || pid > 3 || knob < 0 || knob > 3) return;
  // Knob indexes start at 0 here and at 1 in the row ids.
  WriteSub(section, sub, knob + 1, pid);
}

}  // namespace N58237

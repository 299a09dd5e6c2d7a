#include "sections/ProgToneAdjustSection.h"

#include "platform/Clock.h"
#include "sections/ProgramRecord.h"

namespace N58237 {

void CProgToneAdjustSectionImpl::Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase,
                                      uint8_t* record, int size, const uint8_t* initRecord, ISection* programSection) {
  CToneAdjustSectionImpl::Init(owner, desc, partCode, idBase, record, size, initRecord);
  m_program = programSection;
  m_busy = false;
}

int CProgToneAdjustSectionImpl::GetOSCMode() {
  auto* sound = dynamic_cast<ISoundSection*>(m_program);
  return sound != nullptr ? sound->GetSoundOSCMode() : 0;
}

int CProgToneAdjustSectionImpl::SetValueEx(int id, int value, int flags, int extra) {
  if (id < kProgToneAdjustBase || id >= kProgToneAdjustBase + kProgToneAdjustPageIds) {
    return CSectionImplBaseT::SetValueEx(id, value, flags, extra);
  }
  int old = GetStoredValue(id);
  int result = 0;
  if (IsKnobValueID(id)) {
    result = SetTargetValue(id, value, flags, id - 1, extra);
  } else if (IsSwitchValueID(id)) {
    result = SetTargetValue(id, value, flags, id - 2, extra);
  } else {
    result = CSectionImplBaseT::SetValueEx(id, value, flags & ~SVF_NOTIFY, extra);
  }
  int now = GetStoredValue(id);
  if ((flags & SVF_NOTIFY) != 0) OnValueChanged(id, now, old, extra);
  return result;
}

void CProgToneAdjustSectionImpl::OnValueChanged(int id, int newValue, int oldValue, int extra) {
  NotifyValueChanged(id, extra);
  if (id < kProgToneAdjustBase) return;
  int rel = id - kProgToneAdjustBase;
  int s = (rel - ids::ToneAdjust::kSwitch1Target) / kToneAdjustSwitchRows;
  switch (ToneAdjustRowOf(rel)) {
    case ToneAdjustRow::SwitchTarget:
      PostParamInfoChanged(id + 1);
      PostParamInfoChanged(id + 2);
      NotifyRelatedTargets(id, oldValue);
      ApplyAssignChange(id, newValue, 0, true, false);
      break;
    case ToneAdjustRow::SwitchOn: {
      int code = GetValue(id - 1);
      ApplySwitch(id, s, newValue, code);
      NotifyRelatedTargets(id, code);
      break;
    }
    case ToneAdjustRow::SwitchOnValue: {
      int code = GetValue(id - 2);
      int state = GetValue(id - 1);
      if (state == 1) {
        ApplyToProgram(newValue, code);
        NotifyRelatedTargets(id, code);
      } else if (IsToneAdjustLinkedTarget(code)) {
        NotifyRelatedTargets(id, code);
      }
      break;
    }
    case ToneAdjustRow::KnobTarget:
      PostParamInfoChanged(id + 1);
      NotifyRelatedTargets(id, oldValue);
      ApplyAssignChange(id, newValue, 0, true, false);
      break;
    case ToneAdjustRow::KnobValue: {
      int code = GetValue(id - 1);
      ApplyToProgram(newValue, code);
      NotifyRelatedTargets(id, code);
      break;
    }
    case ToneAdjustRow::None:
      break;
  }
}

void CProgToneAdjustSectionImpl::ApplyToProgram(int value, int code) {
  int param = GetToneAdjustTargetParam(code);
  if (param < 0 || m_program == nullptr) return;
  ISection* target = m_program;
  auto* sound = dynamic_cast<ISoundSection*>(m_program);
  ISection* owner = nullptr;
  if (sound != nullptr && sound->GetSubSection(param, &owner) && owner != nullptr) target = owner;
  target->SetValueEx(param, value, 0x80FD, 0);
}

void CProgToneAdjustSectionImpl::ApplySwitch(int onOffId, int slot, int state, int code) {
  int value = 0;
  if (IsToneAdjustLinkedTarget(code)) {
    value = state;
  } else if (state == 0) {
    value = ToneAdjustOffValues[slot & 7];
  } else {
    value = GetStoredValue(onOffId + 1);
  }
  if (!m_busy) ApplyToProgram(value, code);
}

void CProgToneAdjustSectionImpl::ReapplyAll() {
  m_busy = true;
  for (int slot = 0; slot < 16; ++slot) {
    int id = MakeParamID(GetToneAdjustSlotOffset(slot));
    int code = GetStoredValue(id);
    // A knob whose target has no program parameter (a relative offset such as "F/A EG Release
    // Time", a "PROG"/Off/On choice) holds the musician's own value, which the instrument keeps
    // with the program. There is nothing to derive it from: re-deriving would put the target's
    // neutral value in its place, unsent, so the editor would no longer hold what the instrument
    // holds and the next send of the program would store the neutral value over the musician's.
    if (slot >= 8 && !DerivesFromProgram(code)) continue;
    // A switch the musician turned on stays on for the same reason: its state is the program's
    // own, which the instrument keeps, and the target already holds the on-value. Its off-value
    // becomes the target's value as ever; only a linked target's state follows the program, and a
    // limit's switch is on whatever the record says.
    if (slot < 8 && KeepsSwitchState(code) && GetStoredValue(id + 1) != 0) {
      RememberOffValue(id, GetTargetValue(code));
      continue;
    }
    ApplyAssignChange(id, code, SVF_NOTIFY, false, true);
  }
  m_busy = false;
}

void CProgToneAdjustSectionImpl::ResendValues() {
  static constexpr int kDeferred[6] = {43, 42, 40, 63, 62, 60};
  int deferredId[6] = {-1, -1, -1, -1, -1, -1};
  int deferredValue[6] = {};
  for (int slot = 0; slot < 16; ++slot) {
    int a = MakeParamID(GetToneAdjustSlotOffset(slot));
    int code = GetValue(a);
    for (int e = 0; e < 6; ++e) {
      if (kDeferred[e] == code) deferredId[e] = a;
    }
  }
  IRemoteMIDI* link = Owner() != nullptr ? Owner()->GetRemoteMIDI() : nullptr;
  int part = GetPartCode() & 0xFF;
  for (int slot = 0; slot < 16; ++slot) {
    int vId = MakeParamID(GetToneAdjustSlotOffset(slot)) + 1;
    int v = GetValue(vId);
    bool kept = false;
    for (int e = 0; e < 6 && !kept; ++e) {
      if (deferredId[e] + 1 == vId) {
        deferredValue[e] = v;
        kept = true;
      }
    }
    if (!kept && link != nullptr) link->SendParamChange(part, vId, v);
  }
  for (int e = 0; e < 6; ++e) {
    if (deferredId[e] == -1) continue;
    PvlSleepMs(200);
    if (link != nullptr) link->SendParamChange(part, deferredId[e] + 1, deferredValue[e]);
  }
}

}  // namespace N58237

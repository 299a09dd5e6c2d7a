/*
 * Applies a timbre's tone adjust settings to the program that timbre plays. The program is loaded
 * into a scratch shared by the parts, so the reading methods take its guard and load before they
 * evaluate. SetValueEx writes a value and then passes old and new to OnValueChanged, which
 * announces the rows that depend on it. OnProgramChanged can pull a new program's own assignments
 * in through CopyFromProgram, which writes through SetValueEx again.
 */
#include "sections/CombiToneAdjustSection.h"

#include "model/Accessor.h"
#include "sections/ProgramRecord.h"

namespace N58237 {

void CCombiToneAdjustSectionImpl::Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int pageBase,
                                       uint8_t* block, int index, CTimbreProgramScratch* scratch, ISection* sound,
                                       int followId, ISection* timbre, int timbreProgramId) {
  m_index = index;
  m_pageBase = pageBase;
  m_scratch = scratch;
  m_sound = sound;
  m_followId = followId;
  m_timbre = timbre;
  m_timbreProgramId = timbreProgramId;
  CToneAdjustSectionImpl::Init(owner, desc, partCode, (pageBase + index) * 256, block, 64, nullptr);
}

bool CCombiToneAdjustSectionImpl::LoadProgram() {
  m_loaded = m_scratch != nullptr && m_scratch->Load(TimbreProgram());
  return m_loaded;
}

ISection* CCombiToneAdjustSectionImpl::GetProgramSection() {
  // The scratch section is given out only while m_loaded stands, which the readers clear before
  // their guard goes; afterwards the scratch may hold another timbre's program.
  return m_loaded && m_scratch != nullptr ? m_scratch->Section() : nullptr;
}

int CCombiToneAdjustSectionImpl::GetOSCMode() {
  if (m_scratch == nullptr) return 0;
  auto guard = m_scratch->Guard();
  return m_scratch->Load(TimbreProgram()) ? m_scratch->OSCMode() : 0;
}

int CCombiToneAdjustSectionImpl::GetOSCBankParam(int oscillator) {
  if (m_scratch == nullptr) return 0;
  auto guard = m_scratch->Guard();
  if (!LoadProgram()) return 0;
  int result = CToneAdjustSectionImpl::GetOSCBankParam(oscillator);
  m_loaded = false;
  return result;
}

int CCombiToneAdjustSectionImpl::GetTargetValue(int code) {
  // A timbre without a program record evaluates nothing: its targets read 0.
  if (m_scratch == nullptr) return 0;
  auto guard = m_scratch->Guard();
  if (!LoadProgram()) return 0;
  int result = CToneAdjustSectionImpl::GetTargetValue(code);
  m_loaded = false;
  return result;
}

int CCombiToneAdjustSectionImpl::SetValueEx(int id, int value, int flags, int extra) {
  int page = (id >> 8) & 0xFF;
  // The pages of all sixteen parts are accepted here, not just the one of this index; others, and
  // negative ids, go to the base class.
  if (id < 0 || page < m_pageBase || page >= m_pageBase + 16) {
    return CToneAdjustSectionImpl::SetValueEx(id, value, flags, extra);
  }
  int oldValue = GetStoredValue(id);
  ToneAdjustRow row = ToneAdjustRowOf(id & 0xFF);
  int result = 0;
  // A switch has its target two rows before its on value, a knob one row before its value, and
  // SetTargetValue is given that target row.
  if (row == ToneAdjustRow::SwitchOnValue) {
    result = SetTargetValue(id, value, flags, id - 2, extra);
  } else if (row == ToneAdjustRow::KnobValue) {
    result = SetTargetValue(id, value, flags, id - 1, extra);
  } else {
    // The notify flag is held back so that the announcement is left to OnValueChanged below, which
    // also gets the old value.
    result = CToneAdjustSectionImpl::SetValueEx(id, value, flags & ~SVF_NOTIFY, extra);
  }
  if ((flags & SVF_NOTIFY) != 0) OnValueChanged(id, GetStoredValue(id), oldValue, extra);
  return result;
}

void CCombiToneAdjustSectionImpl::OnValueChanged(int id, int newValue, int oldValue, int extra) {
  NotifyValueChanged(id, extra);
  int r = id & 0xFF;
  ToneAdjustRow row = ToneAdjustRowOf(r);
  if (row == ToneAdjustRow::None) return;
  int p = (id >> 8) * 256;
  if (row == ToneAdjustRow::SwitchTarget) {
    PostParamInfoChanged(p + r + 1);
    PostParamInfoChanged(p + r + 2);
    NotifyRelatedTargets(id, oldValue);
    ApplyAssignChange(id, newValue, 0, true, false);
  } else if (row == ToneAdjustRow::KnobTarget) {
    PostParamInfoChanged(p + r + 1);
    NotifyRelatedTargets(id, oldValue);
    ApplyAssignChange(id, newValue, 0, true, false);
  } else if (row == ToneAdjustRow::SwitchOnValue) {
    int c = GetValue(id - 2);
    // While the switch is off, a new on value is passed on to the related targets only if the
    // target is a linked one.
    if (GetValue(id - 1) == 1 || IsToneAdjustLinkedTarget(c)) NotifyRelatedTargets(id, c);
  } else {
    NotifyRelatedTargets(id, GetValue(id - 1));
  }
}

void CCombiToneAdjustSectionImpl::OnProgramChanged(int newValue, int oldValue) {
  (void)oldValue;
  if (m_sound == nullptr || m_sound->GetValue(m_followId) == 0) return;
  CopyFromProgram(newValue);
}

void CCombiToneAdjustSectionImpl::CopyFromProgram(int soundIndex) {
  // The program's own block, read with this section's rows (the same layout).
  uint8_t block[64];
  {
    if (m_scratch == nullptr) return;
    // The bytes are copied out under the guard, so the writes below do not depend on which program
    // the scratch holds by then.
    auto guard = m_scratch->Guard();
    if (!m_scratch->Load(soundIndex)) return;
    for (int i = 0; i < 64; ++i) block[i] = m_scratch->Record()[kProgToneAdjustOffset + i];
  }
  auto stored = [&](int rel) {
    ParamInfo row;
    if (!CSectionImplBaseT::GetParamInfoByID(MakeParamID(rel), &row)) return 0;
    auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
    return accessor != nullptr ? accessor->Get(block, row.offset) : 0;
  };
  namespace ta = ids::ToneAdjust;
  for (int k = 0; k < 8; ++k) {
    int target = ta::kSwitch1Target + kToneAdjustSwitchRows * k;
    int onValue = ta::kSwitch1OnValue + kToneAdjustSwitchRows * k;
    int c = stored(target);
    int v = stored(onValue);
    // The target goes first, because SetValueEx refers to the target row when it stores the on
    // value.
    SetValueEx(MakeParamID(target), c, SVF_NOTIFY, 0);
    SetValueEx(MakeParamID(onValue), v, SVF_NOTIFY, 0);
    // These four codes also turn the switch on; for others this loop does not write the on row.
    if (c == 42 || c == 43 || c == 62 || c == 63) {
      SetValueEx(MakeParamID(ta::kSwitch1On + kToneAdjustSwitchRows * k), 1, SVF_NOTIFY, 0);
    }
  }
  for (int j = 0; j < 8; ++j) {
    int target = ta::kKnob1Target + kToneAdjustKnobRows * j;
    // Knobs take over the target alone; their values are not read from the program's block.
    SetValueEx(MakeParamID(target), stored(target), SVF_NOTIFY, 0);
  }
}

}  // namespace N58237

#include "sections/MultiTrackSection.h"

#include "sections/MultiSection.h"

namespace N58237 {

void CMultiTrackSectionImpl::Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase,
                                  uint8_t* block, int size, const uint8_t* initBlock, CTimbreProgramScratch* scratch,
                                  ICombiRTCLink* rtc, CMultiToneAdjustSectionImpl* toneAdjust, CMultiSectionImpl* multi,
                                  int index) {
  m_multi = multi;
  CCombiTimbreSectionImpl::Init(owner, desc, partCode, idBase, block, size, initBlock, toneAdjust, scratch, rtc, multi,
                                index);
  m_firstPage = 0x0B;
}

int CMultiTrackSectionImpl::GetKnobCC(int knob) {
  static const int kFixed[] = {74, 71, 79, 72};
  if (knob >= 0 && knob < 4) return kFixed[knob];
  if (knob > 7 || m_multi == nullptr) return -1;
  int function = m_multi->GetValue(0x09 + knob - 4);
  return function > 143 ? -1 : KnobFunctionToCC(function);
}

int CMultiTrackSectionImpl::GetSwitchCC(int n) {
  if (m_multi == nullptr || n < 0 || n > 1) return -1;
  return SwitchFunctionToCC(m_multi->GetValue(0x03 + n), n);
}

bool CMultiTrackSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CTimbreStdSectionImpl::GetParamInfo(index, out)) return false;
  if (out->id < 0) return true;
  int r = Rel(out->id);
  bool busy = m_multi != nullptr && m_multi->Synth() != nullptr && m_multi->Synth()->GetRemoteBusyFlag();
  if (busy && (r == 0x03 || r == 0x04 || (r >= 0x13 && r <= 0x27) || r == 0x42)) out->flags |= PF_PROTECTED;
  if ((r == 0x05 || r == 0x06) && GetValue(PageId(out->id, 0x03)) != 4) out->flags |= PF_PROTECTED;
  return true;
}

}  // namespace N58237

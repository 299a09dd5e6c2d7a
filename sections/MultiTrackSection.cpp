/*
 * Adapts the combination's timbre section to a song track: the controllers of its knobs and
 * switches come from the multi section, and rows are protected by the synth's busy flag and the
 * track's status. Init stores the multi section before the base is initialised; without it the
 * assignable controllers answer -1 and the busy rule is off.
 */
#include "sections/MultiTrackSection.h"

#include "sections/MultiSection.h"

namespace N58237 {

namespace {
namespace mtrack = ids::MultiTrack;
constexpr int kStatusEX2 = 4;  // the song track's status that uses the two EX2 values
}  // namespace

void CMultiTrackSectionImpl::Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase,
                                  uint8_t* block, int size, const uint8_t* initBlock, CTimbreProgramScratch* scratch,
                                  ICombiRTCLink* rtc, CMultiToneAdjustSectionImpl* toneAdjust, CMultiSectionImpl* multi,
                                  int index) {
  m_multi = multi;
  CCombiTimbreSectionImpl::Init(owner, desc, partCode, idBase, block, size, initBlock, toneAdjust, scratch, rtc, multi,
                                index);
  m_firstPage = kMultiIds.firstTimbrePage;
}

int CMultiTrackSectionImpl::GetKnobCC(int knob) {
  static const int kFixed[] = {74, 71, 79, 72};
  if (knob >= 0 && knob < 4) return kFixed[knob];
  if (knob > 7 || m_multi == nullptr) return -1;
  // Knobs 0 to 3 have fixed controllers; knobs 4 to 7 look up their assigned function, so knob 5
  // reads knobFunction[1]. A function above 143 has no controller and gives -1.
  int function = m_multi->GetValue(kMultiIds.knobFunction[knob - 4]);
  return function > 143 ? -1 : KnobFunctionToCC(function);
}

int CMultiTrackSectionImpl::GetSwitchCC(int n) {
  if (m_multi == nullptr || n < 0 || n > 1) return -1;
  return SwitchFunctionToCC(m_multi->GetValue(kMultiIds.swFunction[n]), n);
}

bool CMultiTrackSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CTimbreStdSectionImpl::GetParamInfo(index, out)) return false;
  if (out->id < 0) return true;
  int r = Rel(out->id);
  bool busy = m_multi != nullptr && m_multi->Synth() != nullptr && m_multi->Synth()->GetRemoteBusyFlag();
  // While the song plays, its tracks' status, channel and receive switches stay as they are.
  bool receive = (r >= mtrack::kReceiveProgramChange && r <= mtrack::kReceiveOtherControlChange) ||
                 r == mtrack::kReceiveBankChange;
  if (busy && (r == mtrack::kStatus || r == mtrack::kMidiChannel || receive)) out->flags |= PF_PROTECTED;
  // The EX2 bank rows are open only while the status on the same page is 4. The status row does
  // not meet this condition itself, so asking for its value does not lead back into this branch.
  if ((r == mtrack::kEx2BankMsb || r == mtrack::kEx2BankLsb) &&
      GetValue(PageId(out->id, mtrack::kStatus)) != kStatusEX2) {
    out->flags |= PF_PROTECTED;
  }
  return true;
}

}  // namespace N58237

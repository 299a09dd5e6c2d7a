/*
 * Ties the program edit section to one oscillator view on the same program record and spreads
 * refreshes to that view, the real-time controls and the high-level section. Either link may be
 * null and is then skipped.
 */
#include "sections/ProgEditSection.h"

#include "sections/HighLevelIds.h"
#include "sections/ProgramRecord.h"
#include "teska_tables/Tables.h"

namespace N58237 {

void CProgEditSectionImpl::Init(IHostProxy* owner, IProgRTCLink* rtc, CProgPlaySectionImpl* progPlay,
                                IProgHighLevelLink* highLevel, uint8_t* programRecord) {
  m_rtc = rtc;
  m_highLevel = highLevel;
  m_osc.Init(owner, PC_PROGEDIT, progPlay, programRecord);
  m_osc.SetHighLevel(highLevel);
  InitSection(owner, &ProgNameTable, 0, PC_PROGEDIT, programRecord, 4, InitProgramRecord());
}

bool CProgEditSectionImpl::GetSubSection(int id, ISection** out) {
  if (out == nullptr) return false;
  if (hilvl::IsHighLevelID(id)) {
    *out = m_highLevel != nullptr ? m_highLevel->Section() : this;
  } else {
    *out = &m_osc;
  }
  // False is returned only when the high-level link has no section to give; with no link at all
  // the section answers for itself.
  return *out != nullptr;
}

void CProgEditSectionImpl::RefreshAll(const ModeTransition* transition) {
  PostSectionChanged();
  m_osc.Refresh(transition);
  if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
  if (m_highLevel != nullptr) m_highLevel->RefreshAll(transition);
}

void CProgEditSectionImpl::OnParamChanged(int id, int extra) {
  PostParamChanged(id);
  if (m_highLevel != nullptr) m_highLevel->OnParamChanged(id, extra);
}

}  // namespace N58237

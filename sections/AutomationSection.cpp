/*
 * Maps sixteen automation ids onto parameters held by other sections and stores no values itself.
 * An id becomes an index n: 0 to 7 go to the real-time knobs, 8 to 15 go through FindTarget, which
 * reads the current mode to pick the sound section and its effect switch row. Reading, writing and
 * text all take this path, so a mode change can redirect the same id to another section.
 */
#include "sections/AutomationSection.h"

#include "sections/SoundModeRows.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {

constexpr int kRTCKnob1 = ids::RTC::kKnob1;

// The index 0..15 of an automation id; -1 outside the 16 ids.
int AutomationIndex(int id) {
  // The unsigned subtraction wraps for ids below the first one, so a single comparison rejects
  // both sides of the range.
  uint32_t n = static_cast<uint32_t>(id) - static_cast<uint32_t>(kAutomationFirstID);
  return n < static_cast<uint32_t>(kAutomationCount) ? static_cast<int>(n) : -1;
}

}  // namespace

void CAutomationSectionImpl::Init(IHostProxy* owner, ISection* rtc, ISection* progPlay, ISection* combiPlay,
                                  ISection* multi) {
  m_rtc = rtc;
  m_progPlay = progPlay;
  m_combiPlay = combiPlay;
  m_multi = multi;
  InitSection(owner, &AutomationTable, 0, 0, nullptr, 0, nullptr);
}

ISection* CAutomationSectionImpl::FindTarget(int k, int* id) {
  IHostProxy* owner = Owner();
  if (owner == nullptr || k < 0 || k > 7 || id == nullptr) return nullptr;
  auto pick = [k, id](ISection* section, const SoundModeRows& rows) -> ISection* {
    // Leaving before the write keeps the caller's id unchanged when the section was not supplied.
    if (section == nullptr) return nullptr;
    *id = EffectSwitchRow(rows, k);
    return section;
  };
  switch (owner->GetCurrentModeByte()) {
    case 0:
      return pick(m_combiPlay, kCombiModeRows);
    case 2:
    case 3:
      return pick(m_progPlay, kProgramModeRows);
    case 4:
      return pick(m_multi, kMultiModeRows);
    default:
      return nullptr;
  }
}

int CAutomationSectionImpl::GetValue(int id) {
  int n = AutomationIndex(id);
  if (n < 0 || m_rtc == nullptr) return 0;
  if (n < 8) return m_rtc->GetValue(kRTCKnob1 + n);
  int target = 0;
  // An n of 10 is effect switch 2 in the numbering of FindTarget.
  ISection* section = FindTarget(n - 8, &target);
  return section != nullptr ? section->GetValue(target) : 0;
}

int CAutomationSectionImpl::SetValue(int id, int value) {
  int n = AutomationIndex(id);
  if (n < 0) return 0;
  if (n < 8) return m_rtc != nullptr ? m_rtc->SetValue(kRTCKnob1 + n, value) : 0;
  int target = 0;
  ISection* section = FindTarget(n - 8, &target);
  return section != nullptr ? section->SetValue(target, value) : 0;
}

DisplayText CAutomationSectionImpl::GetValueText(int id) {
  int n = AutomationIndex(id);
  if (n < 0) return CSectionImplBaseT::GetValueText(id);
  if (m_rtc == nullptr) return DisplayText("error");
  if (n < 8) return m_rtc->GetValueText(kRTCKnob1 + n);
  int target = 0;
  ISection* section = FindTarget(n - 8, &target);
  return section != nullptr ? section->GetValueText(target) : DisplayText("error");
}

}  // namespace N58237

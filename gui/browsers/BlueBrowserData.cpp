/*
 * Holds one selection and two filters for the registered pages, which are raw pointers that
 * nothing here deletes. SelectSound changes the selection and the synthesizer but tells no page,
 * so callers follow it with ShowSelectionAll or NotifyBrowsers. Mode and connection events both
 * end in Reset, while the end of an audition clears the selection without calling the synthesizer.
 */
#include "gui/browsers/BlueBrowserData.h"

#include <algorithm>

#include "gui/browsers/BrowserRules.h"
#include "platform/Clock.h"

namespace N58237 {
namespace {
constexpr int kSoundAudition = 1;
}

BlueBrowserData::BlueBrowserData(IRemoteSynth* synth) : m_synth(synth) {}

void BlueBrowserData::AddPage(IBlueBrowserPage* page) {
  if (page != nullptr && std::find(m_pages.begin(), m_pages.end(), page) == m_pages.end()) m_pages.push_back(page);
}

void BlueBrowserData::RemovePage(IBlueBrowserPage* page) {
  m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), page), m_pages.end());
}

void BlueBrowserData::SelectSound(SoundDesignation sound) {
  if (!(sound == kNoSound) && !(sound == m_selection) && m_synth != nullptr) {
    if (!m_synth->IsAuditioning()) m_synth->BeginAudition(kSoundAudition);
    SoundDesignation put{};
    m_synth->PutCurSound(&put, &sound);
  }
  m_selection = sound;
}

void BlueBrowserData::NotifyBrowsers(IBlueBrowserPage* /*sender*/, bool refillTexts) {
  // A page may close itself while it is told: walk a copy.
  std::vector<IBlueBrowserPage*> pages = m_pages;
  for (IBlueBrowserPage* page : pages) {
    page->OnFilterChanged(refillTexts);
    page->ShowSelection();
  }
}

void BlueBrowserData::ShowSelectionAll() {
  std::vector<IBlueBrowserPage*> pages = m_pages;
  for (IBlueBrowserPage* page : pages) page->ShowSelection();
}

// The current sound is read first, because it is put back after EndAudition when committing.
// SelectSound(kNoSound) sends nothing to the synthesizer; it just empties the selection.
void BlueBrowserData::FinishAudition(bool commit) {
  SoundDesignation current = kNoSound;
  if (m_synth != nullptr) m_synth->GetCurrentSound(&current, 0);
  SelectSound(kNoSound);
  if (m_synth != nullptr) {
    m_synth->EndAudition(commit);
    if (commit) {
      SoundDesignation put{};
      m_synth->PutCurSound(&put, &current);
    }
  }
  // The size is read again on each pass. Three pages block the calling thread for 3 * 200 = 600
  // ms; with no pages there is neither a redraw nor a pause.
  for (size_t i = 0; i < m_pages.size(); ++i) {
    SelectSound(kNoSound);
    ShowSelectionAll();
    PvlSleepMs(kPickPauseMs);
  }
}

void BlueBrowserData::Reset() {
  // Without a running audition the selection survives a reset; the filters go back to -1 (all)
  // either way.
  if (m_synth != nullptr && m_synth->IsAuditioning()) {
    m_selection = kNoSound;
    m_synth->EndAudition(false);
    ShowSelectionAll();
  }
  m_categoryFilter = -1;
  m_bankFilter = -1;
  NotifyBrowsers(nullptr, true);
}

void BlueBrowserData::HandleModeChanged(IRemoteSynth* /*synth*/, int /*mode*/) { Reset(); }

void BlueBrowserData::HandleConnectionChanged(IRemoteSynth* /*synth*/, bool /*connected*/, bool /*ready*/) { Reset(); }

void BlueBrowserData::HandleAuditionChanged(IRemoteSynth* /*synth*/, bool active) {
  if (active) return;
  m_selection = kNoSound;
  ShowSelectionAll();
}

}  // namespace N58237

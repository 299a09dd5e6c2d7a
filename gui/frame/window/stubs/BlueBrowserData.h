#pragma once
// Stand-in for the sound browser's shared data until the sound browser lands, with the same
// interface the main window uses: the two filters the top bar writes, the list of browser pages
// the Browse window adds to, the notice of a filter change and the idle drain of its own model
// events. GUI thread, except the queueing listener operations of the base.
#include <algorithm>
#include <vector>

#include "gui/frame/RemoteSynthEventHandler.h"

namespace N58237 {

// A page that shows the browser's state.
class IBlueBrowserPage {
 public:
  virtual ~IBlueBrowserPage() = default;
  virtual void OnFilterChanged(bool refillTexts) = 0;
  virtual void ShowSelection() = 0;
};

class BlueBrowserData : public ZuRemoteSynthEventHandler {
 public:
  explicit BlueBrowserData(IRemoteSynth* synth) : m_synth(synth) {}
  ~BlueBrowserData() override = default;

  IRemoteSynth* GetSynth() const { return m_synth; }
  void AddPage(IBlueBrowserPage* page) {
    if (page != nullptr && std::find(m_pages.begin(), m_pages.end(), page) == m_pages.end()) m_pages.push_back(page);
  }
  void RemovePage(IBlueBrowserPage* page) {
    m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), page), m_pages.end());
  }
  void ClearPages() { m_pages.clear(); }
  const std::vector<IBlueBrowserPage*>& Pages() const { return m_pages; }

  int GetCategoryFilter() const { return m_categoryFilter; }
  int GetBankFilter() const { return m_bankFilter; }
  void SetCategoryFilterValue(int category) { m_categoryFilter = category; }
  void SetBankFilterValue(int bank) { m_bankFilter = bank; }

  void NotifyBrowsers(IBlueBrowserPage* sender, bool refillTexts) {
    for (IBlueBrowserPage* page : std::vector<IBlueBrowserPage*>(m_pages)) {
      if (page == sender) continue;
      page->OnFilterChanged(refillTexts);
      page->ShowSelection();
    }
  }
  void OnIdle() { ProcessEvents(); }

 private:
  IRemoteSynth* m_synth;
  std::vector<IBlueBrowserPage*> m_pages;
  int m_categoryFilter = -1;
  int m_bankFilter = -1;
};

}  // namespace N58237

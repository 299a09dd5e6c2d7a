#pragma once
// BlueBrowserData: the sound browser's shared state, owned by the main frame and alive as long as
// it: the selection and the two filters, and the pages that show them. Model events reach it
// through its own queue (ZuRemoteSynthEventHandler), run by the frame's idle tick (OnIdle): a
// mode or connection change ends a running audition without keeping it and resets the filters,
// and the end of an audition clears the selection.
//
// Thread contract: the GUI thread, except the queueing listener operations of the base.
#include <vector>

#include "gui/frame/RemoteSynthEventHandler.h"

namespace N58237 {

// A page that shows the browser's state (BlueBrowserBase).
class IBlueBrowserPage {
 public:
  virtual ~IBlueBrowserPage() = default;
  // A filter or the mode changed: with refillTexts the category and bank texts are read anew; the
  // list is rebuilt on the page's next idle tick.
  virtual void OnFilterChanged(bool refillTexts) = 0;
  // The selection changed: the page marks it in its list and updates OK and its texts.
  virtual void ShowSelection() = 0;
};

class BlueBrowserData : public ZuRemoteSynthEventHandler {
 public:
  // synth: borrowed, may be null. Filters all, nothing selected, no pages.
  explicit BlueBrowserData(IRemoteSynth* synth);
  ~BlueBrowserData() override = default;

  IRemoteSynth* GetSynth() const { return m_synth; }

  // ---- Pages (the frame adds the page it opens and clears the list when the modal layer closes) ----
  void AddPage(IBlueBrowserPage* page);
  void RemovePage(IBlueBrowserPage* page);
  void ClearPages() { m_pages.clear(); }
  const std::vector<IBlueBrowserPage*>& Pages() const { return m_pages; }

  // ---- State ----
  int GetCategoryFilter() const { return m_categoryFilter; }
  int GetBankFilter() const { return m_bankFilter; }
  void SetCategoryFilterValue(int category) { m_categoryFilter = category; }
  void SetBankFilterValue(int bank) { m_bankFilter = bank; }
  SoundDesignation GetSelection() const { return m_selection; }

  // A sound other than none and other than the selection begins an audition of kind 1 (unless one
  // runs) and goes to the synthesizer; the selection becomes the sound in every case.
  void SelectSound(SoundDesignation sound);
  // OnFilterChanged(refillTexts), then ShowSelection, on every page. sender: the page that caused
  // it, or null.
  void NotifyBrowsers(IBlueBrowserPage* sender, bool refillTexts);
  void ShowSelectionAll();
  // Runs the queued model events; the frame's idle tick calls it.
  void OnIdle() { ProcessEvents(); }
  // Ends the audition (kept with commit, the current sound put back) and clears every page's
  // selection, pausing after each page as a pick does.
  void FinishAudition(bool commit);

  // ---- Queued model events ----
  void HandleModeChanged(IRemoteSynth* synth, int mode) override;
  void HandleConnectionChanged(IRemoteSynth* synth, bool connected, bool ready) override;
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;

 private:
  void Reset();

  IRemoteSynth* m_synth;
  std::vector<IBlueBrowserPage*> m_pages;
  int m_categoryFilter = -1;
  int m_bankFilter = -1;
  SoundDesignation m_selection = kNoSound;
};

}  // namespace N58237

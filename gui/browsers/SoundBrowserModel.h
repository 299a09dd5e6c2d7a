#pragma once
// CSoundBrowserModel: the window-free half of the sound browser page (BigBlueBrowserLayer). It
// keeps what the page shows (19 category and 25 bank switches, the 3 x 23 sound list with its
// scroll range, OK and Cancel, the two texts of the selected sound) and runs the page's rules:
// the filters and their walks, the rebuild deferred to the idle tick under the page's lock, the
// picks paced by a pause, OK with the MULTI song creation, Cancel and closing. The window layer
// derives from it and mirrors the state on its controls (StateChanged, CloseModal).
//
// Thread contract: the GUI thread; the lock guards the rebuild request against the idle rebuild.
#include <string>

#include "gui/browsers/BlueBrowserData.h"
#include "gui/browsers/BrowserItems.h"
#include "gui/browsers/BrowserRules.h"
#include "platform/CriticalSection.h"

namespace N58237 {

struct BrowserSwitchState {
  std::string text;
  bool enabled = false;
  bool lit = false;
  bool operator==(const BrowserSwitchState&) const = default;
};

class CSoundBrowserModel : public IBlueBrowserPage {
 public:
  // data: the frame's shared state, borrowed.
  explicit CSoundBrowserModel(BlueBrowserData* data);
  ~CSoundBrowserModel() override = default;
  CSoundBrowserModel(const CSoundBrowserModel&) = delete;
  CSoundBrowserModel& operator=(const CSoundBrowserModel&) = delete;

  // Building: nothing selected, both filters all, the switches and the list filled, the selection
  // shown.
  void Build();

  // ---- The page's operations ----
  void FillCategoryList();
  void FillBankList();
  void FillSoundList();
  void OnFilterChanged(bool refillTexts) override;
  void ShowSelection() override;
  void SetCategoryFilter(int category);
  void SetBankFilter(int bank);
  // A click on category switch sub-id 0-18 (0 = all) or bank switch 0-24.
  void ClickCategory(int subId);
  void ClickBank(int subId);
  // A select request for list item index: the sound goes to the synthesizer, every page shows it,
  // then a pause paces the picks.
  void PickItem(int index);
  void SelectSoundDelayed(SoundDesignation sound);
  // The scroll bar moved the list's first column.
  void ScrollTo(int column);
  // The idle tick: the requested rebuild.
  void OnIdle();
  void RebuildList();
  // OK (the switch, a double click, Enter): MULTI offers to create an unused song; then the
  // audition ends and the page closes.
  void OnOk();
  // Cancel (the switch, Escape): a running audition ends without keeping; the page closes.
  void OnCancel();
  // The page is being destroyed: a running audition ends without keeping.
  void OnDestroy();

  // ---- What the page shows ----
  const BrowserSwitchState& CategorySwitch(int subId) const { return m_categories[subId]; }
  const BrowserSwitchState& BankSwitch(int subId) const { return m_banks[subId]; }
  const BrowserItems& Items() const { return m_items; }
  int SelectedItem() const { return m_selectedItem; }
  int ScrollMaximum() const { return m_scrollMaximum; }
  int TopColumn() const { return m_topColumn; }
  bool OkEnabled() const { return m_okEnabled; }
  bool OkLit() const { return m_okLit; }
  bool CancelEnabled() const { return m_cancelEnabled; }
  bool CancelLit() const { return m_cancelLit; }
  bool ListEnabled() const { return m_listEnabled; }
  const std::string& SelectedText() const { return m_selectedText; }
  const std::string& CategoryText() const { return m_categoryText; }
  bool RebuildRequested();
  // How many rebuilds the idle tick has run.
  int RebuildCount() const { return m_rebuildCount; }
  bool Closed() const { return m_closed; }
  BlueBrowserData* Data() const { return m_data; }

 protected:
  // The window mirrors the state on its controls.
  virtual void StateChanged() {}
  // The window closes the modal layer that holds the page.
  virtual void CloseModal() { m_closed = true; }
  // The native window that owns the page's message boxes (null: none).
  virtual void* OwnerWindow() { return nullptr; }

 private:
  IRemoteSynth* Synth() const { return m_data->GetSynth(); }
  int Group() const;
  void SelectItemById(int id);
  void DisableControls();

  BlueBrowserData* m_data;
  BrowserSwitchState m_categories[kCategorySwitchCount];
  BrowserSwitchState m_banks[kBankSwitchCount];
  BrowserItems m_items;
  int m_selectedItem = -1;
  int m_scrollMaximum = 0;
  int m_topColumn = 0;
  bool m_okEnabled = false;
  bool m_okLit = false;
  bool m_cancelEnabled = true;
  bool m_cancelLit = true;
  bool m_listEnabled = true;
  std::string m_selectedText;
  std::string m_categoryText;
  CPvlCriticalSection m_rebuildLock;
  bool m_rebuildRequested = false;
  int m_rebuildCount = 0;
  bool m_closed = false;
};

}  // namespace N58237

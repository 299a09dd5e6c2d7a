#pragma once
// MainWindowLogic: what the main window decides, apart from the window that shows it. It follows
// the model (mode, current sound, tempo), turns top-bar presses, typed texts and tab changes into
// model calls, queues the frame requests and runs the idle tick's steps in their order. It reaches
// the window through IMainWindowView (controls by binding id, the four main tab sets, menus, the
// modal windows, the sound browser's data), so it is built and tested without Windows.
//
// Thread contract: the GUI thread, except PostRequest and the Post* helpers (any thread). Sleeps
// and press times go through the platform clock (64-bit milliseconds, which never wrap).
#include <cstdint>
#include <string>
#include <vector>

#include "gui/frame/window/FrameRequest.h"
#include "link/interfaces/RemoteSynth.h"
#include "platform/CriticalSection.h"
#include "platform/ThreadCheck.h"

namespace N58237 {

struct MainMenuItem {
  unsigned id;
  std::string text;
  bool greyed;
  bool checked;
};

class IMainWindowView {
 public:
  virtual ~IMainWindowView() = default;

  // ---- Controls by (binding id, sub-id); a missing control is skipped ----
  virtual bool HasControl(int id, int subId) = 0;
  // -1 without the control.
  virtual int GetControlValue(int id, int subId) = 0;
  virtual void SetControlValue(int id, int subId, int value, bool redraw) = 0;
  virtual void SetControlText(int id, int subId, const std::string& text) = 0;
  virtual void EnableControl(int id, int subId, bool enable) = 0;
  // The control's left, top and bottom edges in window coordinates; false without it.
  virtual bool GetControlEdges(int id, int subId, int* left, int* top, int* bottom) = 0;

  // ---- The main tab sets, by mode button 0 COMBI, 1 SEQ, 2 PROG, 3 GLOBAL, and 4 the Program
  // mode's Easy-Edit set ----
  virtual bool HasTabSet(int button) = 0;
  // -1 without the set.
  virtual int GetSelectedTab(int button) = 0;
  // Shown: value 1, its selected page marked for repaint, made visible when hidden. Hidden: made
  // invisible when visible.
  virtual void ShowTabSet(int button, bool show) = 0;
  virtual void SelectTab(int button, int tab) = 0;
  // The sub-tab of an edit page of the set; nothing for other pages.
  virtual void SelectSubTab(int button, int tab, int subTab) = 0;
  // The oscillator group (0 none, 1, 2) of the page at a tab of the Program set.
  virtual int GetProgOscGroup(int tab) = 0;
  // Raises the Easy Edit event (1 show the Easy-Edit set, 0 the Program set) on the window's own
  // event handler; it comes back through HandleEasyEditChanged on the idle tick.
  virtual void RaiseEasyEdit(int value) = 0;

  // ---- Popup menus: the chosen command id, 0 when none ----
  virtual unsigned TrackMenu(const std::vector<MainMenuItem>& items, int x, int y) = 0;

  // ---- Modal windows ----
  virtual bool IsBrowseOpen() = 0;
  virtual bool IsBrowseCloseRequested() = 0;
  virtual void RequestBrowseClose() = 0;
  virtual void OpenBrowseWindow() = 0;
  virtual void CloseBrowseWindow() = 0;
  virtual bool IsAboutOpen() = 0;
  virtual bool IsAboutCloseRequested() = 0;
  virtual void OpenAboutBox() = 0;
  virtual void CloseAboutBox() = 0;
  // Any modal layer (Browse, About, a browser or dialog) is open.
  virtual bool IsModalOpen() = 0;
  virtual void OpenSelectBrowser(int type, int kind, int paramId) = 0;
  virtual void OpenParamBrowser(int type, int kind, int paramId) = 0;
  virtual void OpenWriteDialog() = 0;
  virtual void ShowUtilityMenu() = 0;
  // Takes the keys from whoever holds them: a field open for typing closes without sending and
  // shows its stored value.
  virtual void WithdrawKeyFocus() = 0;
  virtual void AllSoundOff() = 0;

  // ---- The sound browser's shared data ----
  virtual void BrowserDataIdle(uint32_t elapsedMs) = 0;
  virtual void NotifyBrowsers() = 0;
  virtual void SetBrowserCategoryFilter(int category) = 0;
  virtual void SetBrowserBankFilter(int bank) = 0;
  // The sound picked in the Browse window (the one an audition plays); kNoSound when none.
  virtual SoundDesignation GetBrowserSelection() = 0;

  // ---- The layer ----
  virtual void ProcessSynthEvents() = 0;
  virtual void TickControls(uint32_t elapsedMs) = 0;
  virtual void RequestRepaint() = 0;
  virtual void UpdateRealTimeKnobs() = 0;
  // The LED thread's tempo in beats per minute (at least 1).
  virtual void SetLedTempo(int bpm) = 0;
  virtual std::string GetProductString() = 0;
  // The checker of the window's thread rule: each GUI-thread entry of the logic checks it.
  virtual const CThreadCheck& GuiThread() const = 0;
};

class MainWindowLogic {
 public:
  MainWindowLogic(IRemoteSynth* synth, IMainWindowView* view) : m_synth(synth), m_view(view) {}

  // The state OnCreate starts from: no press times, no pending tab, refresh pending.
  void Reset();

  // ---- Frame requests ----
  void PostRequest(const FrameRequest& request) { m_requests.Post(request); }
  bool PopRequest(FrameRequest* out) { return m_requests.Pop(out); }
  void PostAboutRequest() { PostRequest({FRQ_ABOUT, 0, 0, 0}); }
  void PostSelectBrowserRequest(int type, int kind, int paramId) {
    PostRequest({FRQ_SELECTBROWSER, type, kind, paramId});
  }
  void PostParamBrowserRequest(int type, int kind, int paramId) {
    PostRequest({FRQ_PARAMBROWSER, type, kind, paramId});
  }
  void PostWriteRequest() { PostRequest({FRQ_WRITE, 0, 0, 0}); }

  // The idle tick's steps after the layer's own event drain. While a press handler runs (its
  // nested modal loops tick the window too), no request is taken and no modal layer is closed.
  void OnIdle(uint32_t elapsedMs);
  // Press handlers bracket their work so nested ticks know.
  void EnterPress() { ++m_pressDepth; }
  void LeavePress() { --m_pressDepth; }
  bool InPress() const { return m_pressDepth > 0; }

  // ---- Mode and tabs ----
  void RefreshFrame();
  void SelectMode(int button);
  void GoToPage(int mode, int tab, int subTab);
  // A tab control's new tab; true when the control is one of the main tab sets.
  bool OnTabChanged(int controlId, int tab);
  // Index 0-3 of the first lit mode button; -1 when none.
  int GetModeButtonIndex();
  // The tab set on screen: the lit mode button's, or kSetProgEasyEdit while the Easy-Edit set
  // stands in for the Program set; -1 when no button is lit.
  int GetShownTabSet();
  void SetRefreshPending() { m_refreshPending = true; }
  int LastPressedButton() const { return m_lastPressed; }

  // ---- Sounds ----
  void UpdateSoundDisplay();
  void SelectSound(int bank, int number);
  // The new number; -1 when nothing was selected.
  int SelectNextSound();
  int SelectPreviousSound();
  void ShowBankMenu();
  // The name field shows a status text until the next display refresh, or until the page that
  // showed it is left (another tab or tab set shows); show false refreshes now.
  void ShowStatusText(const std::string& text, bool show);
  // The model's sequencer is busy: multi mode with the link's busy flag raised.
  bool IsBusy();

  // ---- Tempo ----
  void UpdateTempoDisplay();
  void OnTempoTyped(const char* text);
  void OnTempoFieldValue(int hundredths);
  void OnTempoKnobValue(int bpm);

  // ---- Control reports ----
  // Typed text of a field (the number field and the tempo field are handled).
  void OnControlDataChanged(int id, int subId, const char* text);
  // A new value of a control; true when handled here.
  bool OnControlValueChanged(int id, int subId, int value);
  // Up and down on the number and name fields step the sound; true when handled.
  bool OnControlKeyDown(int id, int subId, int key);
  bool OnControlLButtonDblClk(int id, int subId);
  // A press on a top-bar control; true when the control must not handle it itself.
  bool OnControlLButtonDown(int id, int subId);

  // ---- Synth events ----
  void HandleConnectionChanged();
  void HandleModeChanged() { RefreshFrame(); }
  // The Easy Edit event: in a program mode the Easy-Edit set (value 1) or the Program set (0) is
  // shown; the mode stays. Leaving the program modes shows the Program set again next time.
  void HandleEasyEditChanged(int value);
  bool IsEasyEditShown() const { return m_easyEdit; }
  void HandleCurrentSoundChanged();
  void HandleSeqRunningChanged();
  void HandleParamInfoChanged(int paramId);
  void HandleParamChanged(int paramId);
  void UpdateLogo();

  CPvlCriticalSection* FrameLock() { return &m_frameLock; }

 private:
  // A drop-down's press time, 64-bit milliseconds of the platform clock; unset when released.
  struct PressTime {
    bool set = false;
    uint64_t ms = 0;
  };
  void RunRequest(const FrameRequest& request);
  void ReleaseDropdown(PressTime& press, int id, uint64_t now);
  void SetTempoValue(int hundredths);
  void ShowLogoMenu();
  // The top-bar buttons whose press ends an open entry before it acts.
  static bool EndsEntryOnPress(int id);
  void SetKnobMode(int index);
  void OnSoundNumberTyped(const char* text);
  bool IsProgramGroupGMBank(int bank);
  bool InProgramMode();
  // Shows the Program set or, while the Easy Edit event asks for it, the Easy-Edit set.
  void ShowProgramSet();
  // The shown page changes: a status text it put into the name field gives way to the sound's name.
  void EndStatusText();

  IRemoteSynth* m_synth;
  IMainWindowView* m_view;
  FrameRequestQueue m_requests;
  CPvlCriticalSection m_frameLock;
  bool m_refreshPending = false;
  bool m_browserFilterChanged = false;
  int m_pendingTab = -1;
  PressTime m_categoryPress;
  PressTime m_bankPress;
  int m_lastPressed = -1;
  int m_pressDepth = 0;
  bool m_easyEdit = false;
  bool m_statusShown = false;  // the name field holds a status text
};

// RAII bracket of a press handler.
class MainWindowPressScope {
 public:
  explicit MainWindowPressScope(MainWindowLogic* logic) : m_logic(logic) { m_logic->EnterPress(); }
  ~MainWindowPressScope() { m_logic->LeavePress(); }
  MainWindowPressScope(const MainWindowPressScope&) = delete;
  MainWindowPressScope& operator=(const MainWindowPressScope&) = delete;

 private:
  MainWindowLogic* m_logic;
};

}  // namespace N58237

// monkey: endurance of the editor against the simulated TESKA of the WinMM stand-in. Loads the
// plug-in object in this process as a host would, opens its editor in a frame window, lets the
// connection at load synchronise, then:
//   1. tours every page through posted clicks on the mode buttons, tabs and sub-tabs (this also
//      fills the bitmap and font caches), closes the editor and counts the process's resources;
//   2. opens and closes the editor CYCLES times; while each is open, a seeded monkey posts random
//      clicks, drags and keys to whatever window lies under a random point of the editor, now and
//      then clicks a tab button, opens dialogs and the sound browser from the Utility and Browse
//      buttons and cancels what is open, for SECONDS / CYCLES seconds. Many clicks, and every
//      Cancel, are held as a person holds them: a press, about 100 ms of small moves over several
//      ticks, then the release. It also types into fields as a musician does (a double click on a
//      value bar, knob or value box on screen, typed text, clicks, drags and editing keys inside
//      the open text, then one of the ways an entry ends, what Return and OK stored checked
//      against the text typed, or against the value whose shown text a spelling spells) and runs
//      command dialogs from the Utility menu by ticking their check boxes now and then, typing
//      into their fields and pressing OK, answering their confirmation OK or Cancel
//      (MonkeyEntries);
//   3. counts the resources again and compares them with step 1 within fixed allowances;
//   4. dumps the Global settings (as the Global pages' "Global Dump" does: the monkey cancels that
//      button's confirmation, so Global edits are still the editor's alone), compares the
//      instrument's whole memory, edit buffers included, with the plug-in's, closes the plug-in,
//      starts a fresh one whose connection at load reads the instrument's whole memory, and
//      compares that image with the instrument's byte for byte (the fresh handshake selects its
//      own sounds and mode, which reloads the edit buffers; the current program's tone-adjust
//      values, which its dump leaves as the plug-in had them, aside).
// The editor is driven only through window messages. Message boxes are answered Cancel (named on
// the output), except a command dialog's confirmation, answered by a seeded choice; file dialogs
// are cancelled, popup menus answered by a seeded choice that leaves out the transfers (a whole
// send or receive would only measure the wire).
//   monkey [--seed N] [--seconds S] [--cycles N] [--shots DIR] [--log FILE] [--sync-ms MS] [--no-tour]
//          [--watch]
// --log names a file that gets one line per action, written and flushed before the action runs,
// so that a host that dies leaves its last action behind. The last line of the output is always
// "monkey: end, status N"; an output without it means the process died.
// --watch compares the edit buffers after every action (once a running audition has ended) and
// names the first lasting difference of each (MonkeyWatch.h).
// --no-tour leaves step 1 to the first editor's opening (shorter; the caches then fill while
// the monkey runs, within the allowances).
// With --shots, the first sight of every page is saved as DIR/SET_TT[_sSS]_CLASS.bmp.
// The output names how many entries were opened and how each ended ("monkey: entries ..."), what
// was done inside open fields and how many commits were checked ("monkey: typing ..."), how many
// spellings were typed and checked ("monkey: spellings ...") and how many dialogs ran by OK
// ("monkey: dialogs ..."); a run of 300 s or more that opened no entry, pressed inside none,
// checked no commit or spelling or ran no dialog by OK fails.
// Answers 0 when nothing leaked, the images agree, no typed entry went wrong and the run reached
// entries and dialogs, 1 otherwise. The resource count lives in MonkeyFigures, the stand-in's
// readouts and the watch in MonkeyWatch, the entries and dialogs in MonkeyEntries (the typed text
// and the glyphs' places in MonkeyTyping, the spellings in MonkeySpelling, the judging of commits
// in MonkeyCommits); this file drives the editor.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "gui/browsers/BlueBrowser.h"
#include "gui/browsers/PickerPageLayer.h"
#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TabGeometry.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/frame/window/MainWindowRules.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlFileDialog.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlWindowLayer.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/RecordSizes.h"
#include "model/SynthMemoryImage.h"
#include "platform/MessageBox.h"
#include "platform/win32/PopupMenu.h"
#include "plugin/N58237Vst.h"
#include "plugin/N97VstEditor.h"
#include "teska_tables/RowIds.h"
#include "tests/support/ImageDifference.h"
#include "tools/testhost/EditorWindow.h"
#include "tools/testhost/MonkeyEntries.h"
#include "tools/testhost/MonkeyFigures.h"
#include "tools/testhost/MonkeyWatch.h"

namespace {

intptr_t VST_CALL Host(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  switch (opcode) {
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterAutomate:
      return 1;
    default:
      return AnswerToolHostCall(opcode, ptr, "TESKA Monkey");
  }
}

constexpr const char* kSetNames[4] = {"combi", "seq", "prog", "global"};

// A dump of the current program keeps the editor's own tone-adjust values wherever the dump
// assigns a knob or switch as the editor did (the values the editor held before it, which a
// fresh plug-in starts with, not the instrument's): in the instrument's image those value bytes
// become the plug-in's before a fresh plug-in's synchronisation is compared with it. The
// assignments themselves are compared.
void TakeOwnToneAdjustValues(const uint8_t* plugin, uint8_t* instrument) {
  const size_t block = N58237::SynthMemoryImage::kCurrentProgramOffset + N58237::kProgramToneAdjustOffset;
  const uint8_t* own = plugin + block;
  uint8_t* theirs = instrument + block;
  for (size_t knob = 0; knob < 8; ++knob) {
    const size_t at = 4 * knob, switchAt = 32 + 4 * knob;
    if (own[at] == theirs[at]) std::memcpy(theirs + at + 2, own + at + 2, 2);
    if (own[switchAt] == theirs[switchAt]) theirs[switchAt + 1] = own[switchAt + 1];
  }
}

class Monkey : private MonkeyHands {
 public:
  Monkey(unsigned seed, std::string shotDir) : m_random(seed), m_shotDir(std::move(shotDir)) {}
  ~Monkey() {
    if (m_log != nullptr) std::fclose(m_log);
  }

  bool Start() {
    m_plugin = new N58237Vst(&Host);
    if (!m_plugin->Init()) return false;
    m_effect = m_plugin->getAeffect();
    return true;
  }

  bool OpenEditor() {
    if (!OpenEditorFrame(m_effect, &m_editorFrame)) return false;
    m_frame = m_editorFrame.hwnd;
    m_width = m_editorFrame.width;
    m_height = m_editorFrame.height;
    ShowWindow(m_frame, SW_SHOWNORMAL);
    UpdateWindow(m_frame);
    Pump(50);
    return true;
  }

  void CloseEditor() {
    CloseStrayWindows();
    CloseEditorFrame(m_effect, &m_editorFrame);
    m_frame = nullptr;
    Pump(50);
  }

  // Pumps until the connection at load has run and its progress window is gone for a second.
  bool WaitForSync(DWORD limitMs) {
    auto* root = dynamic_cast<N58237::CRemoteSynthImpl*>(m_plugin->GetRemoteSynth());
    const DWORD start = GetTickCount();
    const bool synced = PumpUntilSettled(m_frame != nullptr ? m_effect : nullptr, limitMs, [root] {
      return root == nullptr || !root->IsConnected() ||
             (root->GetRemoteMIDI() != nullptr && root->GetRemoteMIDI()->IsProgressOpen());
    });
    std::printf("[%.1f s] sync: %s after %lu ms\n", Elapsed(), synced ? "done" : "not done",
                static_cast<unsigned long>(GetTickCount() - start));
    return synced;
  }

  // Every mode button, then every tab of its set and every sub-tab of each, by posted clicks.
  void Tour() {
    for (int button = 0; button < N58237::mainwin::kModeButtonCount; ++button) {
      ClickModeButton(button);
      CTabControl* tabs = Main() != nullptr ? Main()->GetTabControl(button) : nullptr;
      const int count = tabs != nullptr ? tabs->GetPageCount() : 0;
      for (int tab = 0; tab < count; ++tab) {
        ClickTab(Main(), tabs, tab);
        auto* layer = dynamic_cast<N58237::CTabPageLayer*>(tabs->GetPage(tab));
        CTabControl* sub = layer != nullptr ? layer->GetSubTabControl() : nullptr;
        for (int s = 0; sub != nullptr && s < sub->GetPageCount(); ++s) ClickTab(layer, sub, s);
      }
    }
    std::printf("[%.1f s] tour: %d pages seen\n", Elapsed(), ShotCount());
  }

  // Random input for ms milliseconds.
  void Run(DWORD ms) {
    WaitUntilReady();
    m_recent.push_back("editor opened (" + FrameState() + ")");
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
      const int what = Pick(100);
      const bool modal = ModalPage() != nullptr;
      std::string done;
      // Each action is named, and logged, before it runs: a host that dies in it leaves its name.
      std::function<void()> act;
      MonkeyEntries::Entry entry;
      m_outcome.clear();
      if (modal && what < 12) {
        done = "cancel " + ModalName();
        act = [this] { CancelModal(); };
      } else if (what < 8) {
        const int button = int(Pick(N58237::mainwin::kModeButtonCount));
        done = "mode button " + std::to_string(button);
        act = [this, button] { ClickModeButton(button); };
      } else if (what < 10) {
        // The Global arpeggiator rows and the user patterns are edited on one page only, which
        // random mode and tab clicks seldom show: it is visited on purpose now and then.
        done = "Global pattern page";
        act = [this] { ShowGlobalPage(kArpPatternPage); };
      } else if (what < 14) {
        // The Utility menu (a dialog of its, or nothing, is chosen) or the sound browser.
        const bool browse = Pick(3) == 0;
        done = std::string(browse ? "Browse" : "Utility") + " button";
        act = [this, browse] {
          ClickMainButton(browse ? N58237::mainwin::kBrowseButton : N58237::mainwin::kUtilityButton);
        };
      } else if (what < 25) {
        done = "some tab";
        act = [this] { ClickSomeTab(); };
      } else if (what >= 72 && what < 75 && !modal && !HasStrayWindows()) {
        // A command dialog from the Utility menu, its fields typed, OK pressed and confirmed.
        done = "dialog from the Utility menu";
        act = [this] { m_outcome = m_entries.RunDialog(); };
      } else if (what >= 64 && what < 75 && !HasStrayWindows() && m_entries.Plan(&entry)) {
        // A typed entry in a field on screen, ended one of the ways there are.
        done = entry.text;
        act = [this, entry] { m_outcome = m_entries.Run(entry); };
      } else if (what < 75) {
        const int x = int(Pick(m_width)), y = int(Pick(m_height));
        const bool held = Pick(2) == 0;
        done = std::string(held ? "held click " : "click ") + std::to_string(x) + "," + std::to_string(y);
        act = [this, x, y, held] { Click(x, y, held); };
      } else if (what < 88) {
        const int x = int(Pick(m_width)), y = int(Pick(m_height)), dx = int(Pick(61)) - 30, dy = int(Pick(61)) - 30;
        done = "drag " + std::to_string(x) + "," + std::to_string(y) + " by " + std::to_string(dx) + "," +
               std::to_string(dy);
        act = [this, x, y, dx, dy] { Drag(x, y, dx, dy); };
      } else {
        const UINT key = PickKey();
        done = "key " + std::to_string(key);
        act = [this, key] { Key(key); };
      }
      ++m_actions;
      LogAction(done.c_str());
      act();
      if (!m_outcome.empty()) {
        Step("-> " + m_outcome);
        done += " -> " + m_outcome;
      }
      // What a press asks of the frame's next ticks (a picker opened by a selector, a page jump's
      // mode followed by its tab set) is done before the monkey looks again, as it is before a
      // person's next press: a look within that tick would find the picker not yet open and press
      // a tab that the picker's modal layer then takes.
      Pump(kSettleMs);
      CountModal();
      m_recent.push_back(std::to_string(m_actions) + ": " + done + " (" + FrameState() + ")");
      if (m_recent.size() > 30) m_recent.erase(m_recent.begin());
      NoteVisit();
      CheckShownSetFollowsMode();
      // A modal window that a click opened stays for a few actions, then is closed as a user
      // would close it; the monkey keeps clicking inside it meanwhile.
      if (HasStrayWindows() && Pick(8) == 0) {
        LogAction("close a stray window");
        CloseStrayWindows();
        m_recent.back() += ", then closed a stray window";
      }
      if (m_watch) Watch();
    }
  }

  // Opens the action log: one line per action, flushed before the action runs.
  bool OpenLog(const std::string& path) {
    m_log = std::fopen(path.c_str(), "w");
    return m_log != nullptr;
  }
  void LogAction(const char* what) {
    if (m_log == nullptr) return;
    std::fprintf(m_log, "%d: %s\n", m_actions, what);
    std::fflush(m_log);
  }

  // Shown menus and their dismissals, counted by the menu answerer.
  void CountMenu(bool dismissed) {
    ++m_menus;
    m_menusDismissed += dismissed;
  }
  int Menus() const { return m_menus; }
  int MenusDismissed() const { return m_menusDismissed; }
  int DialogsOpened() const { return m_dialogsOpened; }
  int DialogsCancelled() const { return m_dialogsCancelled; }

  // With --watch: after each action the edit buffers of the plug-in and of the instrument are
  // compared (a difference must outlast the traffic in flight), and the first lasting difference
  // of each buffer (program, combination, song timbre set) is printed with the actions that led
  // to it; the other buffers stay watched. While an audition runs (the sound browser, a picker)
  // the instrument plays what is auditioned, not what the editor holds: the buffers are compared
  // once it has ended, when the instrument has been given back the kept or the former sound.
  void SetWatch(bool on) { m_watch = on; }
  void Watch() {
    const N58237::SynthMemoryImage* image = Image();
    if (m_watchBuffers.AllReported() || image == nullptr || Auditioning()) return;
    EditBufferWatch::Difference difference;
    const bool agree = PumpUntil(
        [&] {
          if (Auditioning()) return true;
          const std::vector<uint8_t> instrument = InstrumentMemory();
          difference = instrument.empty() ? EditBufferWatch::Difference{}
                                          : m_watchBuffers.First(image->bytes, instrument.data());
          return difference.buffer < 0;
        },
        20);
    if (agree) return;
    m_watchBuffers.MarkReported(difference.buffer);
    std::printf("watch: after action %d the edit buffers differ: %s\n", m_actions, difference.text.c_str());
    for (const std::string& a : m_recent) std::printf("watch:   %s\n", a.c_str());
  }
  bool Auditioning() const {
    N58237::IRemoteSynth* root = m_plugin != nullptr ? m_plugin->GetRemoteSynth() : nullptr;
    return root != nullptr && root->IsAuditioning();
  }

  const N58237::SynthMemoryImage* Image() const {
    auto* root = dynamic_cast<N58237::CRemoteSynthImpl*>(m_plugin->GetRemoteSynth());
    return root != nullptr ? root->GetMemoryImage() : nullptr;
  }

  // Sends the editor's Global settings as the Global pages' "Global Dump" does. The monkey
  // answers that button's confirmation Cancel, and Global settings reach the instrument only by
  // that dump, so edits made on the Global pages are still the editor's alone. False when the
  // transfer failed.
  bool DumpGlobal() {
    N58237::IRemoteSynth* root = m_plugin != nullptr ? m_plugin->GetRemoteSynth() : nullptr;
    int result = 0;
    const bool sent = root != nullptr && root->ExecuteCommand(N58237::RSCMD_TRANSMITGLOBAL, 0, 0, 0, 0, &result);
    Pump(100);
    return sent;
  }

  void Finish() {
    delete m_plugin;
    m_plugin = nullptr;
    m_effect = nullptr;
    Pump(100);
  }

  int Actions() const { return m_actions; }
  int PatternChoices() const { return m_patternChoices; }
  int ShotCount() const { return int(m_seen.size()); }
  MonkeyEntries& Entries() { return m_entries; }
  unsigned Pick(unsigned n) override { return n == 0 ? 0 : unsigned(m_random() % n); }

  void Pump(DWORD ms) override { PumpHost(m_effect != nullptr && m_frame != nullptr ? m_effect : nullptr, ms, 5); }
  // Asks `done` up to `tries` times, pumping 50 ms after each no; true once it says yes.
  template <typename Done>
  bool PumpUntil(Done done, int tries) {
    for (int i = 0; i < tries; ++i) {
      if (done()) return true;
      Pump(50);
    }
    return false;
  }

 private:
  // A new editor shows the Program set on its first page, with COMBI lit, until its first tick
  // has followed the model's mode: a press before that would fall on a page about to be hidden.
  void WaitUntilReady() {
    PumpUntil(
        [this] {
          N58237::BackgroundLayer* main = Main();
          return main == nullptr ||
                 (main->GetModeButtonIndex() == N58237::mainwin::ModeButtonOfMode(SynthMode()) && FrameShowsMode());
        },
        40);
  }

  // ---- The hands the entries and dialogs use (MonkeyEntries) ----
  void PressAt(CPvlWindowLayer* layer, POINT at, Press press) override {
    if (press != Press::kDouble) {
      ClickLayerPoint(layer, at, press == Press::kHeld);
      return;
    }
    PvlPoint point{at.x, at.y};
    if (layer == nullptr || m_frame == nullptr || !layer->LayerToScreen(&point)) return;
    POINT client = {point.x, point.y};
    ScreenToClient(m_frame, &client);
    DoubleClick(client.x, client.y);
    Pump(60);
    NoteVisit();
  }
  void DragIn(CPvlWindowLayer* layer, POINT from, POINT to) override {
    PvlPoint point{from.x, from.y};
    if (layer == nullptr || m_frame == nullptr || !layer->LayerToScreen(&point)) return;
    POINT client = {point.x, point.y};
    ScreenToClient(m_frame, &client);
    Drag(client.x, client.y, to.x - from.x, to.y - from.y);
    Pump(60);
  }
  int Action() const override { return m_actions; }
  void Char(char character) override {
    HWND target = GetFocus();
    PostMessageA(target != nullptr ? target : m_frame, WM_CHAR, WPARAM(static_cast<unsigned char>(character)), 1);
  }
  void ReopenEditor() override {
    CloseEditor();
    if (!OpenEditor()) return;
    WaitUntilReady();
  }
  void Step(const std::string& what) override {
    if (m_log == nullptr) return;
    std::fprintf(m_log, "%d:   %s\n", m_actions, what.c_str());
    std::fflush(m_log);
  }

  N58237::BackgroundLayer* Main() const override {
    auto* editor = m_plugin != nullptr ? static_cast<N97VstEditor*>(m_plugin->getEditor()) : nullptr;
    return editor != nullptr && m_frame != nullptr ? editor->GetProductRootLayer() : nullptr;
  }

  static std::string ClassName(HWND window) {
    char name[64] = {};
    if (window != nullptr) GetClassNameA(window, name, sizeof name);
    return window == nullptr ? "none" : name;
  }

  // The window under a point of the editor's client area, the point turned into its client
  // coordinates; null when none.
  HWND WindowAt(POINT* p) const {
    ClientToScreen(m_frame, p);
    HWND target = WindowFromPoint(*p);
    if (target != nullptr) ScreenToClient(target, p);
    return target;
  }

  // Posts a press and release at a point of the editor's client area to the window under it. A
  // held press lasts as a person's does: about 100 ms of small moves over several ticks, then the
  // release.
  void Click(int x, int y, bool held = false) {
    POINT p = {x, y};
    HWND target = WindowAt(&p);
    m_clicked = target;
    if (target == nullptr) return;
    PostMessageA(target, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    const int moves = held ? 5 : 0;
    for (int step = 1; step <= moves; ++step) {
      Pump(20);
      PostMessageA(target, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x + (step & 1), p.y));
    }
    Pump(5);
    PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(p.x + (moves & 1), p.y));
  }

  // A double click as the window sees one of a person's: press, release, the second press as
  // WM_LBUTTONDBLCLK (the editor's window class asks for double clicks), release. Posted presses
  // are never turned into double clicks by the system.
  void DoubleClick(int x, int y) {
    POINT p = {x, y};
    HWND target = WindowAt(&p);
    m_clicked = target;
    if (target == nullptr) return;
    const LPARAM at = MAKELPARAM(p.x, p.y);
    PostMessageA(target, WM_MOUSEMOVE, 0, at);
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
    PostMessageA(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageA(target, WM_LBUTTONUP, 0, at);
  }

  void Drag(int x, int y, int dx, int dy) {
    POINT p = {x, y};
    HWND target = WindowAt(&p);
    if (target == nullptr) return;
    PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    Pump(5);
    for (int step = 1; step <= 4; ++step) {
      PostMessageA(target, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x + dx * step / 4, p.y + dy * step / 4));
      Pump(5);
    }
    PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(p.x + dx, p.y + dy));
  }

  // Arrows, page keys, Tab, Enter, Escape, or (as 0) a digit.
  UINT PickKey() {
    static const UINT keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_TAB, VK_RETURN, VK_ESCAPE};
    if (Pick(3) == 0) return 0;
    return keys[Pick(sizeof keys / sizeof keys[0])];
  }
  // A key to the focused window (or the editor's); 0 types a digit.
  void Key(UINT key) override {
    HWND target = GetFocus();
    if (target == nullptr) target = m_frame;
    if (key == 0) {
      PostMessageA(target, WM_CHAR, WPARAM('0' + Pick(10)), 1);
      return;
    }
    PostMessageA(target, WM_KEYDOWN, key, 1);
    PostMessageA(target, WM_KEYUP, key, LPARAM(0xC0000001));
  }

  // The page of the modal window on screen (a dialog, the sound browser, a picker); null when
  // none is open.
  CTabPageBase* ModalPage() const override {
    N58237::BackgroundLayer* main = Main();
    CTabControl* tabs = main != nullptr ? main->GetModalTabControl() : nullptr;
    return tabs != nullptr && tabs->GetPageCount() > 0 ? tabs->GetPage(0) : nullptr;
  }
  std::string ModalName() const {
    CTabPageBase* page = ModalPage();
    return page != nullptr ? ShortClassName(typeid(*page)) : "nothing";
  }
  // Counts a modal window that has appeared since the last look.
  void CountModal() {
    CTabPageBase* page = ModalPage();
    if (page != nullptr && page != m_modalSeen) ++m_dialogsOpened;
    m_modalSeen = page;
  }
  // Cancels the modal window as a person does: a held click on its Cancel button (Escape for a
  // page without one). Counted once the window has gone.
  void CancelModal() {
    CTabPageBase* page = ModalPage();
    auto* layer = dynamic_cast<N58237::ZuLayerBase*>(page);
    if (layer == nullptr) return;
    int cancelId = -1;
    if (dynamic_cast<N58237::CommandDialog*>(page) != nullptr) cancelId = N58237::CommandDialog::kCancelId;
    if (dynamic_cast<N58237::BlueBrowserBase*>(page) != nullptr) cancelId = N58237::BlueBrowserBase::kCancelId;
    if (dynamic_cast<N58237::CPickerPageLayer*>(page) != nullptr) cancelId = N58237::CPickerPageLayer::kCancelId;
    CPvlControl* cancel = cancelId >= 0 ? layer->FindControl(cancelId, 0) : nullptr;
    if (cancel != nullptr && cancel->IsVisible() && cancel->IsEnabled()) {
      ClickControl(layer, cancel->GetBounds(), true);
    } else {
      Key(VK_ESCAPE);
    }
    if (PumpUntil([this, page] { return ModalPage() != page; }, 10)) ++m_dialogsCancelled;
  }

  void ClickMainButton(int id) override {
    N58237::BackgroundLayer* main = Main();
    CPvlControl* control = main != nullptr ? main->FindControl(id, 0) : nullptr;
    if (control != nullptr && control->IsVisible()) ClickControl(main, control->GetBounds(), true);
  }

  // Clicks a control's centre; its bounds are in its layer's client coordinates.
  void ClickControl(CPvlWindowLayer* layer, const PvlRect& r, bool held = false) {
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClickLayerPoint(layer, p, held);
  }

  void ClickLayerPoint(CPvlWindowLayer* layer, POINT p, bool held = false) {
    PvlPoint point{p.x, p.y};
    if (layer == nullptr || m_frame == nullptr || !layer->LayerToScreen(&point)) return;
    POINT client = {point.x, point.y};
    ScreenToClient(m_frame, &client);
    Click(client.x, client.y, held);
    Pump(60);
    NoteVisit();
  }

  void ClickModeButton(int button) override {
    N58237::BackgroundLayer* main = Main();
    CPvlControl* control = main != nullptr ? main->FindControl(N58237::mainwin::ModeButtonId(button), button) : nullptr;
    if (control != nullptr) ClickControl(main, control->GetBounds());
  }

  // The frame shows the tab set of the model's mode, and no other, once the mode's notice has been
  // handled: a frame that does not is printed once, with the actions that led to it.
  void CheckShownSetFollowsMode() {
    N58237::BackgroundLayer* main = Main();
    N58237::IRemoteSynth* root = m_plugin != nullptr ? m_plugin->GetRemoteSynth() : nullptr;
    if (m_setDrifted || main == nullptr || root == nullptr || root->IsAuditioning() || HasStrayWindows()) return;
    if (PumpUntil([this] { return FrameShowsMode(); }, 20)) return;
    m_setDrifted = true;
    std::printf(
        "frame: after action %d the model's mode is %d but the frame does not show its tab set alone; lit "
        "button %d\n",
        m_actions, root->GetMode(), main->GetModeButtonIndex());
    for (int b = 0; b < 5; ++b) {
      CTabControl* tabs = main->GetTabControl(b);
      if (tabs != nullptr && tabs->IsVisible())
        std::printf("frame:   set %d shows tab %d\n", b, tabs->GetSelectedIndex());
    }
    if (const std::string stray = StrayPage(main); !stray.empty()) std::printf("frame:   %s\n", stray.c_str());
    for (const std::string& a : m_recent) std::printf("frame:   %s\n", a.c_str());
  }
  // True when the frame shows the tab set of the model's mode alone (in Program mode the Easy-Edit
  // set stands for the Program set), with only its selected page, or while an audition runs.
  bool FrameShowsMode() const {
    N58237::BackgroundLayer* main = Main();
    N58237::IRemoteSynth* root = m_plugin != nullptr ? m_plugin->GetRemoteSynth() : nullptr;
    if (main == nullptr || root == nullptr || root->IsAuditioning()) return true;
    const int button = N58237::mainwin::ModeButtonOfMode(root->GetMode());
    bool own = false, other = false;
    for (int set = 0; set < 5; ++set) {
      CTabControl* tabs = main->GetTabControl(set);
      if (tabs == nullptr || !tabs->IsVisible()) continue;
      const bool mine =
          set == button || (set == N58237::mainwin::kSetProgEasyEdit && button == N58237::mainwin::kButtonProg);
      (mine ? own : other) = true;
    }
    return own && !other && StrayPage(main).empty();
  }
  // A page shown where its bar does not show it: a page of a hidden set, or one beside its set's
  // selected page. Named, or empty when none.
  static std::string StrayPage(N58237::BackgroundLayer* main) {
    for (int set = 0; set < 5; ++set) {
      CTabControl* tabs = main->GetTabControl(set);
      for (int p = 0; tabs != nullptr && p < tabs->GetPageCount(); ++p) {
        CTabPageBase* page = tabs->GetPage(p);
        if (page == nullptr || !page->IsVisible() || (tabs->IsVisible() && p == tabs->GetSelectedIndex())) continue;
        return "page " + std::to_string(p) + " " + ShortClassName(typeid(*page)) + " of set " + std::to_string(set) +
               " shown; the set is " +
               (tabs->IsVisible() ? "shown on " + std::to_string(tabs->GetSelectedIndex()) : "hidden");
      }
    }
    return std::string();
  }

  // What the frame shows after an action, for the reports: the lit mode button, the model's mode,
  // the tab sets shown, the modal layer and the windows of its own in front.
  std::string FrameState() const {
    N58237::BackgroundLayer* main = Main();
    std::string text = "mode button " + std::to_string(main != nullptr ? main->GetModeButtonIndex() : -1) + ", mode " +
                       std::to_string(SynthMode()) + ", sets";
    for (int set = 0; set < 5 && main != nullptr; ++set) {
      CTabControl* tabs = main->GetTabControl(set);
      if (tabs != nullptr && tabs->IsVisible()) text += " " + std::to_string(set);
    }
    if (const std::string modal = ModalInFront(); !modal.empty()) text += ", under " + modal;
    for (HWND window : StrayWindows()) text += ", window " + ClassName(window);
    return text;
  }

  int SynthMode() const {
    N58237::IRemoteSynth* root = m_plugin != nullptr ? m_plugin->GetRemoteSynth() : nullptr;
    return root != nullptr ? root->GetMode() : -1;
  }

  // Names the visible layers over a point of `layer`, topmost first, with their controls there:
  // the first one that takes a press there is the one the press went to.
  static std::string LayersAt(CPvlWindowLayer* layer, POINT p) {
    CPvlWindow* window = layer != nullptr ? layer->GetWindow() : nullptr;
    if (window == nullptr) return std::string();
    const PvlRect& own = layer->GetRect();
    const int x = own.left + p.x, y = own.top + p.y;
    std::string text = "at " + std::to_string(x) + "," + std::to_string(y) + ":";
    for (int i = window->GetLayerCount() - 1; i >= 0; --i) {
      CPvlWindowLayer* l = window->GetLayer(i);
      if (l == nullptr || !l->IsVisible()) continue;
      const PvlRect& r = l->GetRect();
      if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
      text += " " + ShortClassName(typeid(*l));
      // Its controls there, in the order a press tries them.
      for (int c = 0; c < l->GetControlCount(); ++c) {
        CPvlControl* control = l->GetControl(c);
        if (control == nullptr || !control->IsVisible()) continue;
        const PvlRect& b = control->GetBounds();
        if (x - r.left < b.left || x - r.left >= b.right || y - r.top < b.top || y - r.top >= b.bottom) continue;
        text += " <" + ShortClassName(typeid(*control)) + (control->IsEnabled() ? ">" : " disabled>");
      }
    }
    return text;
  }

  // The modal layer over the pages (a browser, picker or dialog, or the About box), named by
  // what it shows; empty when none. It takes every press: one on its page goes to the page, any
  // other closes it (a press outside is a Cancel), so no press reaches a tab bar under it.
  std::string ModalInFront() const {
    N58237::BackgroundLayer* main = Main();
    if (main == nullptr) return std::string();
    if (main->GetAboutLayer() != nullptr) return "AboutLayer";
    if (main->GetModalLayer() == nullptr) return std::string();
    return ModalPage() != nullptr ? ModalName() : "ModalLayer";
  }

  // What a missed tab's report tells of the moment before the press.
  struct TabPressContext {
    int synthMode = -1;
    std::string layers, captureHolder;
  };
  TabPressContext TabPressBefore(CPvlWindowLayer* layer, POINT at) const {
    CPvlMouse* mouse = ContextMouse(layer->GetEditorContext());
    CPvlMouseListener* holder = mouse != nullptr ? mouse->GetCaptureHolder() : nullptr;
    return {SynthMode(), LayersAt(layer, at), holder != nullptr ? ShortClassName(typeid(*holder)) : "none"};
  }

  // A press on a tab with nothing in front that did not select it: what the frame showed, the
  // layers over the point before and after, a picture, and whether a second press selects it.
  void ReportMissedTab(CPvlWindowLayer* layer, CTabControl* tabs, int tab, POINT at, const TabPressContext& before) {
    std::printf("tab %d: selected %d instead; the synth's mode was %d, is %d; capture before the press: %s\n", tab,
                tabs->GetSelectedIndex(), before.synthMode, SynthMode(), before.captureHolder.c_str());
    const bool visible = tabs->IsVisible();
    const bool stray = HasStrayWindows();
    N58237::BackgroundLayer* main = Main();
    const int mode = main != nullptr ? main->GetModeButtonIndex() : -1;
    Pump(1000);
    std::printf("tab %d: the click did not select it (bar %s, mode %d, %s a second later%s, clicked window class %s)\n",
                tab, visible ? "shown" : "hidden", mode,
                tabs->GetSelectedIndex() == tab ? "selected" : "still not selected",
                stray ? ", a window of its own open" : "", ClassName(m_clicked).c_str());
    if (N58237::BackgroundLayer* frame = Main()) {
      std::printf("  tab sets:");
      for (int b = 0; b < 5; ++b) {
        CTabControl* set = frame->GetTabControl(b);
        if (set != nullptr)
          std::printf(" %d %s on %d%s", b, set->IsVisible() ? "shown" : "hidden", set->GetSelectedIndex(),
                      set == tabs ? " (clicked)" : "");
      }
      std::printf("; lit %d, shown set %d\n", frame->GetModeButtonIndex(), frame->GetShownTabSet());
    }
    std::printf("  layers before the press %s\n  layers after it %s\n", before.layers.c_str(),
                LayersAt(layer, at).c_str());
    if (!m_shotDir.empty()) {
      const std::string file = m_shotDir + "\\missed_tab_" + std::to_string(m_actions) + ".bmp";
      SaveEditorFrame(m_editorFrame, file.c_str());
    }
    ClickLayerPoint(layer, at);
    std::printf("  a second press there: %s; in action %d, after:\n",
                tabs->GetSelectedIndex() == tab ? "selected" : "not selected", m_actions);
    for (const std::string& a : m_recent) std::printf("tab:   %s\n", a.c_str());
  }

  // Finds a point of the tab bar that hits tab `tab` and clicks it there; a tab of another group
  // of a paged bar is reached through the bar's arrows first. The bar's hit test works in the
  // bar's own coordinates, its bounds in the layer's.
  void ClickTab(CPvlWindowLayer* layer, CTabControl* tabs, int tab) {
    if (layer == nullptr || tabs == nullptr) return;
    for (int attempt = 0; attempt < 12; ++attempt) {
      const PvlRect& r = tabs->GetBounds();
      int lowest = -1, highest = -1;
      for (int x = 1; x < r.right - r.left; x += 3) {
        int32_t index = -1;
        if (tabs->TabFromPoint(x, 10, &index) == 0) continue;
        if (lowest < 0) lowest = index;
        highest = index;
        if (index == tab) {
          const POINT at{r.left + x + 6, r.top + 10};
          // A modal layer in front takes the press, as it takes a person's: the tab stays.
          const std::string modal = ModalInFront();
          const TabPressContext before = TabPressBefore(layer, at);
          ClickLayerPoint(layer, at);
          if (modal.empty() && tabs->GetSelectedIndex() != tab) ReportMissedTab(layer, tabs, tab, at, before);
          return;
        }
      }
      if (lowest < 0) break;
      zuctl::TabBarGeometry g;
      const PvlRect arrow = tab > highest ? g.RightArrowRect() : g.LeftArrowRect();
      // The right arrow's place depends on the group shown: ask the bar's own geometry.
      PvlRect at = arrow;
      if (tab > highest) {
        at = PvlRect{r.right - r.left, 0, 0, 0};
        for (int x = r.right - r.left - 1; x >= 0; --x) {
          int32_t index = -1;
          if (tabs->TabFromPoint(x, 10, &index) != 0) break;
          at.left = x;
        }
        at = PvlRect{at.left + 4, 4, at.left + 4 + zuctl::TabBarGeometry::kArrowSize,
                     4 + zuctl::TabBarGeometry::kArrowSize};
      }
      ClickLayerPoint(layer, POINT{r.left + (at.left + at.right) / 2, r.top + (at.top + at.bottom) / 2});
    }
    std::printf("tab %d: no point of the tab bar shows it\n", tab);
  }

  // Three of the editor's 16 ms ticks.
  static constexpr DWORD kSettleMs = 50;

  // The Global set's arpeggio-pattern page.
  static constexpr int kArpPatternPage = 5;
  void ShowGlobalPage(int tab) {
    // A press on Global while Global shows goes back to the sound mode: press it only to enter.
    N58237::BackgroundLayer* main = Main();
    if (main != nullptr && main->GetModeButtonIndex() != N58237::mainwin::kButtonGlobal)
      ClickModeButton(N58237::mainwin::kButtonGlobal);
    main = Main();
    CTabControl* tabs = main != nullptr ? main->GetTabControl(N58237::mainwin::kButtonGlobal) : nullptr;
    // The Global set shows once the model has reported the mode: a press before that would fall
    // on the hidden bar.
    if (tabs == nullptr || !PumpUntil([tabs] { return tabs->IsVisible(); }, 40)) return;
    if (tab == kArpPatternPage) ChooseUserPattern();
    if (tab < tabs->GetPageCount()) ClickTab(main, tabs, tab);
  }

  // The factory sounds play preset patterns, which the pattern page shows read-only, so random
  // clicks there would never edit a user pattern. Now and then the current sound is given a user
  // pattern, as choosing one in the page's pattern list does (sent to the instrument as well).
  void ChooseUserPattern() {
    N58237::IRemoteSynth* root = m_plugin != nullptr ? m_plugin->GetRemoteSynth() : nullptr;
    N58237::ISection* global = root != nullptr ? root->GetGlobalSection() : nullptr;
    if (global == nullptr || Pick(2) != 0) return;
    const int user = kFirstUserPattern + int(Pick(kUserPatternCount));
    global->SetValue(N58237::ids::Global::kArpPattern, user);
    ++m_patternChoices;
    Pump(20);
  }
  static constexpr int kFirstUserPattern = 5;
  static constexpr unsigned kUserPatternCount = 1028;

  void ClickSomeTab() override {
    N58237::BackgroundLayer* main = Main();
    if (main == nullptr) return;
    // The set on screen. It is not always the lit button's: in Program mode a second press on its
    // button shows the Easy-Edit set over the Program set, and a pressed mode button is lit (its
    // value set, not yet drawn) before the model reports the mode and the frame changes sets.
    CTabControl* tabs = nullptr;
    for (int set = 0; set < 5 && tabs == nullptr; ++set) {
      CTabControl* candidate = main->GetTabControl(set);
      if (candidate != nullptr && candidate->IsVisible()) tabs = candidate;
    }
    if (tabs == nullptr || tabs->GetPageCount() == 0) return;
    auto* layer = dynamic_cast<N58237::CTabPageLayer*>(tabs->GetSelectedPage());
    CTabControl* sub = layer != nullptr ? layer->GetSubTabControl() : nullptr;
    if (sub != nullptr && sub->GetPageCount() > 0 && Pick(2) == 0) {
      ClickTab(layer, sub, int(Pick(unsigned(sub->GetPageCount()))));
    } else {
      ClickTab(main, tabs, int(Pick(unsigned(tabs->GetPageCount()))));
    }
  }

  // Saves the editor's picture the first time a page shows.
  void NoteVisit() {
    N58237::BackgroundLayer* main = Main();
    if (main == nullptr || m_shotDir.empty() || HasStrayWindows()) return;
    const int button = main->GetModeButtonIndex();
    CTabControl* tabs = main->GetTabControl(button);
    if (button < 0 || button > 3 || tabs == nullptr) return;
    const int tab = tabs->GetSelectedIndex();
    CTabPageBase* page = tabs->GetSelectedPage();
    auto* layer = dynamic_cast<N58237::CTabPageLayer*>(page);
    CTabControl* sub = layer != nullptr ? layer->GetSubTabControl() : nullptr;
    const int subIndex = sub != nullptr ? sub->GetSelectedIndex() : -1;
    if (page == nullptr || !m_seen.insert(button * 10000 + tab * 100 + subIndex + 1).second) return;
    Pump(150);
    char name[160];
    std::snprintf(name, sizeof name, "%s_%02d", kSetNames[button], tab);
    std::string file = m_shotDir + "\\" + name;
    if (subIndex >= 0) file += "_s" + std::to_string(subIndex);
    file += "_" + ShortClassName(typeid(*page)) + ".bmp";
    if (!SaveEditorFrame(m_editorFrame, file.c_str())) {
      std::printf("page: %s not saved\n", file.c_str());
    }
  }

  // Visible top-level windows of this thread other than the frame: dialogs, pickers, progress.
  static BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM list) {
    if (IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
  }
  std::vector<HWND> StrayWindows() const {
    std::vector<HWND> all, stray;
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&all));
    for (HWND hwnd : all) {
      if (hwnd != m_frame) stray.push_back(hwnd);
    }
    return stray;
  }
  bool HasStrayWindows() const { return !StrayWindows().empty(); }
  void CloseStrayWindows() {
    for (int round = 0; round < 20; ++round) {
      std::vector<HWND> stray = StrayWindows();
      if (stray.empty()) return;
      for (HWND hwnd : stray) {
        PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
      }
      Pump(50);
    }
  }

  std::mt19937 m_random;
  std::string m_shotDir;
  N58237Vst* m_plugin = nullptr;
  AEffect* m_effect = nullptr;
  EditorFrame m_editorFrame;
  HWND m_frame = nullptr;  // m_editorFrame.hwnd while the editor is open
  int m_width = 0, m_height = 0;
  int m_actions = 0;
  HWND m_clicked = nullptr;   // the window the last click went to
  bool m_setDrifted = false;  // a shown set that did not follow the mode was printed
  int m_patternChoices = 0;
  bool m_watch = false;
  EditBufferWatch m_watchBuffers;
  std::vector<std::string> m_recent;  // the last 30 random actions, oldest first
  std::set<int> m_seen;
  FILE* m_log = nullptr;
  const void* m_modalSeen = nullptr;  // the modal page at the last look
  int m_dialogsOpened = 0, m_dialogsCancelled = 0, m_menus = 0, m_menusDismissed = 0;
  MonkeyEntries m_entries{*this};
  std::string m_outcome;  // what became of the running entry or dialog action
};

}  // namespace

static int MonkeyMain(int argc, char** argv);

// Every way out names its status last: an output without this line is a process that died.
int main(int argc, char** argv) {
  const int status = MonkeyMain(argc, argv);
  std::printf("monkey: end, status %d\n", status);
  return status;
}

static int MonkeyMain(int argc, char** argv) {
  unsigned seed = 1;
  double seconds = 20;
  int cycles = 3;
  DWORD syncMs = 120000;
  std::string shots, log;
  bool tour = true, watch = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--no-tour" || a == "--watch") {
      (a == "--watch" ? watch : tour) = a == "--watch";
      --i;
      continue;
    }
    const char* v = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--seed") {
      seed = unsigned(std::strtoul(v, nullptr, 10));
    } else if (a == "--seconds") {
      seconds = std::atof(v);
    } else if (a == "--cycles") {
      cycles = std::atoi(v);
    } else if (a == "--shots") {
      shots = v;
    } else if (a == "--log") {
      log = v;
    } else if (a == "--sync-ms") {
      syncMs = DWORD(std::strtoul(v, nullptr, 10));
    } else {
      std::printf(
          "usage: monkey [--seed N] [--seconds S] [--cycles N] [--shots DIR] [--log FILE] [--sync-ms MS] [--no-tour] "
          "[--watch]\n");
      return 2;
    }
  }
  if (cycles < 1) cycles = 1;
  setvbuf(stdout, nullptr, _IONBF, 0);
  std::printf("monkey: seed %u, %.0f s, %d cycles\n", seed, seconds, cycles);

  PvlSetFileDialogAnswererForTest([](const PvlFileDialogRequest&) { return PvlFileDialogAnswer{}; });
  Monkey monkey(seed, shots);
  PvlSetMessageBoxAnswererForTest(
      [&monkey](const PvlMessageBoxRequest& request) { return monkey.Entries().AnswerBox(request); });
  monkey.SetWatch(watch);
  if (!log.empty() && !monkey.OpenLog(log)) {
    std::printf("monkey: the action log %s cannot be written\n", log.c_str());
    return 1;
  }
  CPvlPopupMenu::SetAnswererForTest([&monkey](const std::vector<PvlPopupMenuItem>& items, int, int) -> unsigned {
    unsigned dialog = 0;
    if (monkey.Entries().AnswerMenu(items, &dialog)) return dialog;
    std::vector<unsigned> choices;
    for (const PvlPopupMenuItem& item : items) {
      const bool transfer =
          item.text.find("Send") != std::string::npos || item.text.find("Receive") != std::string::npos ||
          item.text.find("Transmit") != std::string::npos || item.text.find("Connect") != std::string::npos;
      if (!item.separator && !item.greyed && !transfer) choices.push_back(item.id);
    }
    const bool dismiss = choices.empty() || monkey.Pick(2) == 0;
    monkey.CountMenu(dismiss);
    return dismiss ? 0u : choices[monkey.Pick(unsigned(choices.size()))];
  });

  if (!monkey.Start() || !monkey.OpenEditor()) {
    std::printf("monkey: the plug-in or its editor did not start\n");
    return 1;
  }
  if (!monkey.WaitForSync(syncMs)) return 1;
  if (tour) monkey.Tour();
  monkey.CloseEditor();
  monkey.Pump(1000);
  const Figures before = Count();
  PrintFigures("before", before);

  const DWORD slice = DWORD(seconds * 1000.0 / cycles);
  for (int cycle = 0; cycle < cycles; ++cycle) {
    if (!monkey.OpenEditor()) {
      std::printf("monkey: cycle %d: the editor did not open\n", cycle + 1);
      return 1;
    }
    // The figures with the editor shown, to see that each counter moves at all.
    if (cycle == 0) PrintFigures("with the editor open", Count());
    monkey.Run(slice);
    monkey.CloseEditor();
  }
  // Threads the editor started (a dialog's transfer) end shortly after it closes.
  monkey.Pump(1000);
  const Figures after = Count();
  PrintFigures("after", after);
  std::printf("monkey: %d actions in %d cycles, %d pages seen, %d user patterns chosen\n", monkey.Actions(), cycles,
              monkey.ShotCount(), monkey.PatternChoices());
  std::printf("monkey: %d dialogs opened by other actions, %d cancelled; %d menus shown, %d dismissed\n",
              monkey.DialogsOpened(), monkey.DialogsCancelled(), monkey.Menus(), monkey.MenusDismissed());
  monkey.Entries().Print();
  PrintEditsByPart();
  bool ok = Compare(before, after, Allowance{});
  if (!monkey.Entries().Reached(seconds)) ok = false;
  if (!monkey.Entries().Faultless()) ok = false;

  // The instrument's memory, read whole by a fresh plug-in, against the first plug-in's image,
  // once the Global settings were dumped as a user ends a session of Global edits.
  if (!monkey.DumpGlobal()) {
    std::printf("image: the Global settings could not be dumped\n");
    return 1;
  }
  std::printf("image: the editor's Global settings dumped to the instrument\n");
  std::vector<uint8_t> first(N58237::SynthMemoryImage::kSize);
  const N58237::SynthMemoryImage* image = monkey.Image();
  if (image == nullptr) return 1;
  std::memcpy(first.data(), image->bytes, first.size());
  // Before a fresh handshake reloads them: the instrument's edit buffers (the current program,
  // combination and multi every edit of the run went to) and stored memory, read from the
  // stand-in, against the plug-in's image.
  if (const std::vector<uint8_t> instrument = InstrumentMemory(); !instrument.empty()) {
    const std::string difference = N58237::FirstImageDifference(first.data(), instrument.data());
    if (difference.empty()) {
      std::printf("image: the instrument's memory, edit buffers included, equals the plug-in's\n");
    } else {
      std::printf("image: the instrument's memory differs from the plug-in's: %s\n", difference.c_str());
      ok = false;
    }
  }
  monkey.Finish();
  Monkey reader(seed, "");
  if (!reader.Start() || !reader.OpenEditor() || !reader.WaitForSync(syncMs) || reader.Image() == nullptr) {
    std::printf("image: the instrument could not be read again\n");
    return 1;
  }
  // Right after its synchronisation the fresh plug-in holds every byte the instrument sends, the
  // stored memory the first plug-in left there included (its handshake selects its own sounds
  // and mode on the instrument, which reloads the edit buffers it then receives), but for the
  // current program's tone-adjust values that its dump leaves as the plug-in had them.
  if (std::vector<uint8_t> instrument = InstrumentMemory(); !instrument.empty()) {
    TakeOwnToneAdjustValues(reader.Image()->bytes, instrument.data());
    const std::string difference = N58237::FirstImageDifference(reader.Image()->bytes, instrument.data());
    if (difference.empty()) {
      std::printf("image: a fresh plug-in's synchronisation mirrors the instrument's memory\n");
    } else {
      std::printf("image: after a fresh plug-in's synchronisation its image differs: %s\n", difference.c_str());
      ok = false;
    }
  }
  reader.CloseEditor();
  reader.Finish();
  std::printf("monkey: %s\n", ok ? "passed" : "FAILED");
  return ok ? 0 : 1;
}

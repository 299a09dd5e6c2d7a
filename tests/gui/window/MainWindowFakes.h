/*
 * Stands in for the two sides that MainWindowLogic talks to, so that its decisions can be checked
 * without a real window or instrument. The model fake answers from plain fields that a test sets
 * beforehand and appends the modes, sounds and oscillators it is given to vectors. The view fake
 * applies what it is told to its own state at once, so a later query in the same call already sees
 * it. Its control map starts empty, and a test has to create a control through At before the logic
 * can find it.
 */
#pragma once
// Doubles for the main window's portable tests: a model root with modes, a current sound, bank
// lists, songs, tempo, clock and busy flag, and a view that keeps each control's value, text and
// enable flag, the four tab sets, the modal windows and the menus it was asked to track.
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/frame/window/MainWindowLogic.h"
#include "model/SynthMemoryImage.h"
#include "tests/gui/FrameFakes.h"

namespace N58237 {

class CMainWindowSynth : public CFakeFrameSynth {
 public:
  int mode = MODE_PROGPLAY;
  SoundDesignation current{0, 0};
  std::set<int> usedSongs;
  bool busy = false;
  bool connected = false;
  CFakeFrameSection rtc;
  std::vector<int> modesSet;
  std::vector<SoundDesignation> soundsPut;
  std::vector<int> editOscillators;

  int GetMode() override { return mode; }
  // Records the request and applies it at once, so the next GetMode sees it. Asking for the mode
  // already set is recorded too, which lets a test tell a repeated request from none.
  int SetMode(int m) override {
    modesSet.push_back(m);
    mode = m;
    return m;
  }
  SoundDesignation* GetCurrentSound(SoundDesignation* out, int) override {
    *out = current;
    return out;
  }
  // The sound put becomes the current one, so a second step starts where the first ended.
  SoundDesignation* PutCurSound(SoundDesignation* out, const SoundDesignation* sound) override {
    soundsPut.push_back(*sound);
    current = *sound;
    *out = *sound;
    return out;
  }
  // Group 2 alone has a limit: of 20 listed banks, 0 to 16 pass and 17 to 19 are refused. Other
  // groups accept whatever number they are given.
  bool IsValidBank(int group, int bank) override { return group != 2 || (bank >= 0 && bank <= 16); }
  // Group 4 alone looks at usedSongs, so an empty set there means that no song can be chosen.
  bool IsSongUsed(int group, int song) override { return group != 4 || usedSongs.count(song) != 0; }
  bool GetRemoteBusyFlag() override { return busy; }
  // The result is the whole answer; the port, channel and flag outputs are left untouched.
  bool GetConnectionInfo(MIDIPortDesc*, MIDIPortDesc*, uint8_t*, uint8_t*, bool*) override { return connected; }
  ISection* GetRTCSection() override { return &rtc; }
  void SetEditOscillator(int osc) override { editOscillators.push_back(osc); }
};

struct FakeControl {
  int value = 0;
  std::string text;
  bool enabled = true;
};

class CFakeMainView : public IMainWindowView {
 public:
  std::map<std::pair<int, int>, FakeControl> controls;
  // The four sets of the mode buttons, then the Program mode's Easy-Edit set.
  bool tabSetExists[5] = {true, true, true, true, true};
  int selectedTab[5] = {0, 0, 0, 0, 0};
  bool tabShown[5] = {false, false, false, false, false};
  int oscGroups[16] = {};
  std::vector<int> easyEditEvents;  // values of the Easy Edit events raised
  std::vector<std::vector<MainMenuItem>> menus;
  // Plays the user in TrackMenu and returns the id of the chosen item; 0 is a menu closed without
  // a choice. It runs inside the logic's call, so a test can also post requests or tick from here,
  // as a modal menu loop would.
  std::function<unsigned(const std::vector<MainMenuItem>&)> answer = [](const std::vector<MainMenuItem>&) {
    return 0u;
  };
  bool browseOpen = false, browseClose = false, aboutOpen = false, aboutClose = false, otherModal = false;
  std::vector<std::string> opened;  // "about", "browse", "select 1 2 3", "param ...", "write"
  int browseCloses = 0, aboutCloses = 0, notifies = 0, utilityMenus = 0, allSoundOffs = 0, ticks = 0, repaints = 0;
  int withdrawals = 0;               // key focus withdrawals asked for
  std::function<void()> onWithdraw;  // runs at each
  // -2 marks a filter that has not been set; tests put it back to see whether a press sets one
  // again.
  int categoryFilter = -2, bankFilter = -2, ledTempo = 0;
  SoundDesignation browserSelection = kNoSound;
  std::string product = "TESKA Plug-In Editor";

  // Creates the control when it is absent, so even reading through At makes HasControl true from
  // then on.
  FakeControl& At(int id, int sub = 0) { return controls[{id, sub}]; }

  bool HasControl(int id, int sub) override { return controls.count({id, sub}) != 0; }
  int GetControlValue(int id, int sub) override { return HasControl(id, sub) ? At(id, sub).value : -1; }
  // A write to a control the test did not create is dropped and does not add it to the map.
  void SetControlValue(int id, int sub, int value, bool) override {
    if (HasControl(id, sub)) At(id, sub).value = value;
  }
  void SetControlText(int id, int sub, const std::string& text) override {
    if (HasControl(id, sub)) At(id, sub).text = text;
  }
  void EnableControl(int id, int sub, bool enable) override {
    if (HasControl(id, sub)) At(id, sub).enabled = enable;
  }
  bool GetControlEdges(int id, int sub, int* left, int* top, int* bottom) override {
    if (!HasControl(id, sub)) return false;
    *left = 10;
    *top = 20;
    *bottom = 33;
    return true;
  }
  bool HasTabSet(int b) override { return tabSetExists[b]; }
  int GetSelectedTab(int b) override { return tabSetExists[b] ? selectedTab[b] : -1; }
  // Showing one set does not hide the others; the logic has to hide them itself, and the tests
  // check that it does.
  void ShowTabSet(int b, bool show) override { tabShown[b] = show; }
  void SelectTab(int b, int tab) override { selectedTab[b] = tab; }
  void SelectSubTab(int, int, int) override {}
  int GetProgOscGroup(int tab) override { return tab >= 0 && tab < 16 ? oscGroups[tab] : 0; }
  void RaiseEasyEdit(int value) override { easyEditEvents.push_back(value); }
  unsigned TrackMenu(const std::vector<MainMenuItem>& items, int, int) override {
    menus.push_back(items);
    return answer(items);
  }
  bool IsBrowseOpen() override { return browseOpen; }
  bool IsBrowseCloseRequested() override { return browseClose; }
  // Only raises the flag. The window counts as open until CloseBrowseWindow clears both flags, so
  // an old request cannot close the next window.
  void RequestBrowseClose() override { browseClose = true; }
  void OpenBrowseWindow() override {
    browseOpen = true;
    opened.push_back("browse");
  }
  void CloseBrowseWindow() override {
    browseOpen = browseClose = false;
    ++browseCloses;
  }
  bool IsAboutOpen() override { return aboutOpen; }
  bool IsAboutCloseRequested() override { return aboutClose; }
  void OpenAboutBox() override {
    aboutOpen = true;
    opened.push_back("about");
  }
  void CloseAboutBox() override {
    aboutOpen = aboutClose = false;
    ++aboutCloses;
  }
  bool IsModalOpen() override { return browseOpen || aboutOpen || otherModal; }
  void OpenSelectBrowser(int a, int b, int c) override { opened.push_back(Text("select", a, b, c)); }
  void OpenParamBrowser(int a, int b, int c) override { opened.push_back(Text("param", a, b, c)); }
  void OpenWriteDialog() override { opened.push_back("write"); }
  void ShowUtilityMenu() override { ++utilityMenus; }
  void WithdrawKeyFocus() override {
    ++withdrawals;
    if (onWithdraw) onWithdraw();
  }
  void AllSoundOff() override { ++allSoundOffs; }
  void BrowserDataIdle(uint32_t) override {}
  void NotifyBrowsers() override { ++notifies; }
  void SetBrowserCategoryFilter(int c) override { categoryFilter = c; }
  void SetBrowserBankFilter(int b) override { bankFilter = b; }
  SoundDesignation GetBrowserSelection() override { return browserSelection; }
  void ProcessSynthEvents() override {}
  void TickControls(uint32_t) override { ++ticks; }
  void RequestRepaint() override { ++repaints; }
  void UpdateRealTimeKnobs() override {}
  void SetLedTempo(int bpm) override { ledTempo = bpm; }
  std::string GetProductString() override { return product; }
  const CThreadCheck& GuiThread() const override { return guiThread; }
  CThreadCheck guiThread;  // bound to the thread that made the view

 private:
  // Numbers are written in decimal, so a request made with 0x40 is logged as 64.
  static std::string Text(const char* what, int a, int b, int c) {
    return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
  }
};

}  // namespace N58237

/*
 * Drives MainWindowLogic through the calls a window would make (presses, typed text, value
 * changes, idle ticks) and reads the outcome from the fake model and view. A virtual clock records
 * sleeps and moves only when told to, so delays are checked exactly and without waiting. Many
 * tests run a table of cases first and then continue with single steps on the same objects. Mode,
 * current sound, clock and open windows therefore carry over from one block to the next, and
 * reordering blocks can change what they check.
 */
#include "gui/frame/window/MainWindowLogic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/frame/window/MainWindowIds.h"
#include "gui/frame/window/MainWindowRules.h"
#include "gui/framework/PvlKeyCodes.h"
#include "model/Bank.h"
#include "tests/gui/window/MainWindowFakes.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

using namespace mainwin;

// A model root with 20 program banks (17 valid, 6-16 the GM banks), four combination banks, a
// song list, play sections holding category and tempo, and a view with every top-bar control.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names are packed in one string with a NUL between them, one for each of the 20 banks. X1
    // to X3 are banks 17 to 19, which the fake model calls invalid, so they exist in the list but
    // must not be selectable.
    static const char kProgramBanks[] =
        "A\0B\0C\0D\0E\0F\0GM\0g(1)\0g(2)\0g(3)\0g(4)\0g(5)\0g(6)\0g(7)\0g(8)\0g(9)\0g(d)\0X1\0X2\0X3";
    // One zeroed buffer of 20 * 2 * 1884 = 75360 bytes serves all three lists; the combination
    // list is given only its first 4 * 2 * 1884 = 15072 bytes. It is declared before the lists and
    // so is destroyed after them.
    bytes.assign(20 * 2 * 1884, 0);
    programList.AddBanks(20, 2, kProgramBanks, bytes.data(), bytes.size());
    combiList.AddBanks(4, 2, "Bank-A\0B\0C\0D", bytes.data(), 4 * 2 * 1884);
    songList.AddBanks(1, 128, "Songs", bytes.data(), bytes.size());
    synth.bankLists[SK_PROGPLAY] = &programList;
    synth.bankLists[SK_COMBIPLAY] = &combiList;
    synth.bankLists[SK_MULTI] = &songList;
    synth.playSections[SK_PROGPLAY] = &programPlay;
    synth.soundSections[SK_PROGPLAY] = &programPlay;
    synth.soundSections[SK_COMBIPLAY] = &combiPlay;
    synth.playSections[SK_COMBIPLAY] = &combiPlay;
    synth.playSections[SK_MULTI] = &multiPlay;
    // Tempos are in hundredths of a beat per minute: 12000 is shown as 120.00. The program's
    // category is 3, while the combination's -1 stands for no category and leaves that field empty
    // and disabled.
    programPlay.self.values = {{0x000, 3}, {0x600, 12000}};
    combiPlay.self.values = {{0x100, -1}, {0x800, 13000}};
    multiPlay.self.values = {{0x3B01, 9000}};
    synth.globalSection = &global;
    // The explicit length of 15 keeps the bytes after the embedded NUL, where a plain literal
    // would end at "Keyboard". The display tests expect just the part before the NUL, without its
    // padding spaces.
    global.valueTexts[static_cast<int>(0x90000003u)] = std::string("Keyboard   \0Kbd", 15);
    synth.image = std::make_unique<SynthMemoryImage>();
    // Calling At is what makes a control exist in the fake view. A control missing here would
    // silently ignore what the logic writes to it.
    for (int b = 0; b < 4; ++b) view.At(ModeButtonId(b), b);
    for (int id : {kSoundNumber, kSoundName, kCategoryDropdown, kBankDropdown, kTempoField, kTempoKnob, kUtilityButton,
                   kBrowseButton, kLogo})
      view.At(id);
    for (int i = 0; i < 3; ++i) view.At(kKnobModeFirst + i, i);
    // Comes last, so that the reset already finds the lists, the sections and the controls in
    // place.
    logic.Reset();
  }

  // Group and mode are set apart because they can differ: a program edit test uses group 2 with
  // mode 3. Group 0 is the combinations, 2 the programs and 4 the songs.
  void Group(int group, int mode, SoundDesignation sound) {
    synth.modeGroup = group;
    synth.mode = mode;
    synth.current = sound;
  }

  // Declared first, so that the virtual clock is installed before the logic is constructed and
  // until after it is destroyed.
  ScopedVirtualClock clock{5000};
  std::vector<uint8_t> bytes;
  CBankListImpl programList, combiList, songList;
  CFakeFrameSoundSection programPlay, combiPlay, multiPlay;
  CFakeFrameSection global;
  CMainWindowSynth synth;
  CFakeMainView view;
  // Holds pointers to the two fakes, so it has to stay declared after them.
  MainWindowLogic logic{&synth, &view};
};

// Each row gives the tabs shown before the refresh and the button and tab expected after it. Modes
// 0 and 2 force tab 0. Modes 1 and 3 move from tab 0 to tab 1 but keep a later tab, as with 5 and
// 4. Mode 6 keeps the GLOBAL tab, and mode 9, which has no button of its own, lights COMBI and
// keeps its tab.
TEST_F(MainWindow, ModeChoosesLitButtonAndTab) {
  struct Case {
    int mode, combiShown, progShown, globalShown;
    int button, tab;
  } cases[] = {
      {0, 3, 0, 0, kButtonCombi, 0}, {1, 0, 0, 0, kButtonCombi, 1},  {1, 5, 0, 0, kButtonCombi, 5},
      {3, 0, 0, 0, kButtonProg, 1},  {3, 0, 4, 0, kButtonProg, 4},   {2, 0, 4, 0, kButtonProg, 0},
      {4, 0, 0, 0, kButtonSeq, 0},   {6, 0, 0, 2, kButtonGlobal, 2}, {9, 3, 0, 0, kButtonCombi, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    synth.mode = c.mode;
    synth.editOscillators.clear();
    view.selectedTab[kButtonCombi] = c.combiShown;
    view.selectedTab[kButtonProg] = c.progShown;
    view.selectedTab[kButtonGlobal] = c.globalShown;
    view.browseOpen = true;
    // Cleared for each row, so that the check below sees this refresh raise it and not an earlier
    // one.
    view.browseClose = false;
    logic.RefreshFrame();
    EXPECT_EQ(logic.GetModeButtonIndex(), c.button);
    EXPECT_EQ(view.selectedTab[c.button], c.tab);
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(view.tabShown[b], b == c.button);
      EXPECT_EQ(view.At(ModeButtonId(b), b).value, b == c.button ? 1 : 0);
    }
    EXPECT_EQ(synth.editOscillators, c.mode == 6 ? std::vector<int>{} : std::vector<int>{0});
    EXPECT_TRUE(view.browseClose) << "a refresh closes the Browse window on the next tick";
  }
  // A pending tab from GoToPage replaces the choice once.
  synth.mode = 2;
  // The mode goes out at once, but tab 5 waits for the next refresh. The second refresh starts
  // from tab 0 and gets tab 1 by the usual rule for mode 3, which shows that the pending tab was
  // used up.
  logic.GoToPage(3, 5, -1);
  EXPECT_EQ(synth.modesSet.back(), 3);
  logic.RefreshFrame();
  EXPECT_EQ(view.selectedTab[kButtonProg], 5);
  view.selectedTab[kButtonProg] = 0;
  logic.RefreshFrame();
  EXPECT_EQ(view.selectedTab[kButtonProg], 1);
}

TEST_F(MainWindow, ModeButtonsAndTabChangesAskTheModel) {
  // A second GLOBAL press returns to the mode group and lights its button.
  Group(4, 4, {0, 3});
  // The first press asks for mode 6. The fake applies it, so the second press finds GLOBAL active
  // and asks for the mode of group 4 instead.
  logic.SelectMode(kButtonGlobal);
  logic.SelectMode(kButtonGlobal);
  EXPECT_EQ(synth.modesSet, (std::vector<int>{6, 4}));
  EXPECT_EQ(view.At(kModeSeq, kButtonSeq).value, 1);
  EXPECT_EQ(view.At(kModeGlobal, kButtonGlobal).value, 0);
  EXPECT_EQ(logic.LastPressedButton(), kButtonSeq);

  // Tab 0 asks for the play mode even when it is already set, as in {kProgTabs, 2, 0, {2}}. A
  // later tab asks only when the mode has to change: Program tab 3 in mode 2 asks for 3, tab 4 in
  // mode 3 asks for nothing. GLOBAL tabs ask for nothing.
  struct Case {
    int control, mode, tab;
    std::vector<int> set;
  } cases[] = {
      {kProgTabs, 2, 0, {2}},  {kProgTabs, 2, 3, {3}},  {kProgTabs, 3, 4, {}}, {kCombiTabs, 1, 0, {0}},
      {kCombiTabs, 0, 2, {1}}, {kCombiTabs, 1, 2, {}},  {kSeqTabs, 4, 0, {4}}, {kSeqTabs, 4, 2, {}},
      {kSeqTabs, 0, 2, {4}},   {kGlobalTabs, 6, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control * 100 + c.tab);
    synth.mode = c.mode;
    synth.modesSet.clear();
    EXPECT_TRUE(logic.OnControlValueChanged(c.control, 0, c.tab));
    EXPECT_EQ(synth.modesSet, c.set);
  }

  // Leaving a Program page stores its oscillator group; tabs outside 2-6 give oscillator 1.
  Group(2, 3, {0, 0});
  view.oscGroups[3] = 2;
  // Tab 3 takes the 2 stored in oscGroups above, while tabs 0 and 7 fall back to 1 without using
  // their group.
  for (auto [tab, osc] : {std::pair{3, 2}, {0, 1}, {7, 1}}) {
    view.selectedTab[kButtonProg] = tab;
    synth.editOscillators.clear();
    logic.SelectMode(kButtonCombi);
    EXPECT_EQ(synth.editOscillators, std::vector<int>{osc});
  }
}

TEST_F(MainWindow, ASecondPressOfTheLitProgButtonSwapsInTheEasyEditSetAndKeepsTheMode) {
  Group(2, 3, {0, 0});
  view.selectedTab[kButtonProg] = 3;
  logic.RefreshFrame();
  ASSERT_TRUE(view.tabShown[kButtonProg]);
  EXPECT_FALSE(view.tabShown[kSetProgEasyEdit]);
  // The press raises the event and changes nothing else; the event shows the Easy-Edit set.
  synth.modesSet.clear();
  logic.SelectMode(kButtonProg);
  EXPECT_EQ(view.easyEditEvents, std::vector<int>{1});
  EXPECT_TRUE(synth.modesSet.empty());
  EXPECT_TRUE(view.tabShown[kButtonProg]);
  // The fake view only records the event it is asked to raise, so the test has to deliver it by
  // hand. Until then the Program set must still be showing.
  logic.HandleEasyEditChanged(1);
  EXPECT_TRUE(view.tabShown[kSetProgEasyEdit]);
  EXPECT_FALSE(view.tabShown[kButtonProg]);
  EXPECT_EQ(view.At(kModeProg, kButtonProg).value, 1);
  // A refresh in a program mode keeps it; its tab changes ask the model for nothing.
  logic.RefreshFrame();
  EXPECT_TRUE(view.tabShown[kSetProgEasyEdit]);
  EXPECT_FALSE(view.tabShown[kButtonProg]);
  // The hidden Program set keeps its own tab, so it can return to the same page.
  EXPECT_EQ(view.selectedTab[kButtonProg], 3);
  EXPECT_TRUE(logic.OnControlValueChanged(kProgEasyTabs, 0, 1));
  EXPECT_EQ(view.selectedTab[kSetProgEasyEdit], 1);
  EXPECT_TRUE(synth.modesSet.empty());
  // A further press brings the Program set back.
  logic.SelectMode(kButtonProg);
  EXPECT_EQ(view.easyEditEvents, (std::vector<int>{1, 0}));
  logic.HandleEasyEditChanged(0);
  EXPECT_TRUE(view.tabShown[kButtonProg]);
  EXPECT_FALSE(view.tabShown[kSetProgEasyEdit]);

  // Leaving the program modes from the Easy-Edit set stores oscillator 1 (its pages edit none),
  // and the Program set is what comes back.
  view.oscGroups[3] = 2;
  // Tab 3 is still selected in the hidden Program set and its group is 2, so a result of 1 proves
  // that the Easy-Edit set decided.
  logic.HandleEasyEditChanged(1);
  synth.editOscillators.clear();
  logic.SelectMode(kButtonCombi);
  EXPECT_EQ(synth.editOscillators, std::vector<int>{1});
  EXPECT_EQ(synth.modesSet, std::vector<int>{0});
  logic.RefreshFrame();
  EXPECT_FALSE(view.tabShown[kSetProgEasyEdit]);
  synth.mode = 2;
  logic.RefreshFrame();
  EXPECT_TRUE(view.tabShown[kButtonProg]);
  EXPECT_FALSE(view.tabShown[kSetProgEasyEdit]);
  // Outside the program modes the event shows nothing; GoToPage brings the Program set back.
  synth.mode = 0;
  logic.HandleEasyEditChanged(1);
  EXPECT_FALSE(logic.IsEasyEditShown());
  synth.mode = 3;
  logic.RefreshFrame();
  logic.HandleEasyEditChanged(1);
  // The Program set has to return within this call; no refresh follows before the checks.
  logic.GoToPage(3, 3, 5);
  EXPECT_FALSE(logic.IsEasyEditShown());
  EXPECT_TRUE(view.tabShown[kButtonProg]);
  EXPECT_FALSE(view.tabShown[kSetProgEasyEdit]);
}

// Each row makes one step from a sound. Invalid banks are left out of the wrap: forward from
// 16/127 gives 0/0, and back from 0/0 gives 16/127, not a sound of bank 19. With songs 5 and 9
// used, a step from 5 passes over 6, 7 and 8. With no used song the search must end with -1,
// without selecting or sleeping.
TEST_F(MainWindow, SoundSteppingWrapsSkipsAndSleeps) {
  struct Case {
    const char* what;
    int group;
    SoundDesignation from;
    bool next;
    std::set<int> used;
    int bank, number;  // -1: nothing selected
  } cases[] = {
      {"last program bank forward", 2, {16, 127}, true, {}, 0, 0},
      {"program bank 0 back", 2, {0, 0}, false, {}, 16, 127},
      {"program forward in bank", 2, {5, 3}, true, {}, 5, 4},
      {"combination forward", 0, {3, 127}, true, {}, 0, 0},
      {"combination back", 0, {0, 0}, false, {}, 3, 127},
      {"empty songs skipped forward", 4, {0, 5}, true, {5, 9}, 0, 9},
      {"songs wrap forward", 4, {0, 9}, true, {5, 9}, 0, 5},
      {"songs wrap back", 4, {0, 5}, false, {5, 9}, 0, 9},
      {"no used song forward", 4, {0, 5}, true, {}, -1, -1},
      {"no used song back", 4, {0, 5}, false, {}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Group(c.group, c.group, c.from);
    synth.usedSongs = c.used;
    synth.soundsPut.clear();
    clock.ClearSleeps();
    const int got = c.next ? logic.SelectNextSound() : logic.SelectPreviousSound();
    EXPECT_EQ(got, c.number);
    if (c.number < 0) {
      EXPECT_TRUE(synth.soundsPut.empty());
      EXPECT_TRUE(clock.Sleeps().empty());
    } else {
      ASSERT_EQ(synth.soundsPut.size(), 1u);
      EXPECT_EQ(synth.soundsPut[0], (SoundDesignation{uint8_t(c.bank), uint8_t(c.number)}));
      // A successful step sleeps 50 ms once; whatever a caller adds comes after it.
      EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>{50});
    }
  }
  // The arrows sleep 50 ms more; the keys of the number field 100 ms more and show the number.
  Group(2, 2, {0, 10});
  // The first 50 belongs to the step itself and the second to the arrow.
  clock.ClearSleeps();
  EXPECT_FALSE(logic.OnControlLButtonDown(kNextSound, 0));
  EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{50, 50}));
  clock.ClearSleeps();
  // The arrow above moved from 10 to 11 and this key steps back, so the field must show 10. The
  // control's value was 0 until now, so the 10 can only come from this key.
  EXPECT_TRUE(logic.OnControlKeyDown(kSoundNumber, 0, kPvlKeyDown));
  EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{50, 100}));
  EXPECT_EQ(view.At(kSoundNumber).value, 10);
  EXPECT_FALSE(logic.OnControlKeyDown(kSoundNumber, 0, 'a'));
}

TEST_F(MainWindow, BankMenuListsGreysChecksAndKeepsTheNumber) {
  Group(2, 2, {1, 42});
  // Item ids are the bank index plus one, because 0 means that nothing was chosen. Choosing 4
  // therefore selects bank 3, and number 42 is kept.
  view.answer = [](const std::vector<MainMenuItem>&) { return 4u; };
  logic.ShowBankMenu();
  ASSERT_EQ(view.menus.size(), 1u);
  const std::vector<MainMenuItem>& items = view.menus[0];
  ASSERT_EQ(items.size(), 20u);
  for (unsigned i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, i + 1);
    EXPECT_EQ(items[i].greyed, i > 16);
    EXPECT_EQ(items[i].checked, i == 1);
  }
  EXPECT_EQ(items[6].text, "GM");
  ASSERT_EQ(synth.soundsPut.size(), 1u);
  EXPECT_EQ(synth.soundsPut[0], (SoundDesignation{3, 42}));

  // The current bank, a greyed bank, nothing and an id beyond the list select nothing.
  for (unsigned pick : {4u, 19u, 0u, 21u}) {
    synth.soundsPut.clear();
    view.answer = [pick](const std::vector<MainMenuItem>&) { return pick; };
    logic.ShowBankMenu();
    EXPECT_TRUE(synth.soundsPut.empty()) << pick;
  }
  // No menu in MULTI.
  Group(4, 4, {0, 1});
  view.menus.clear();
  logic.ShowBankMenu();
  EXPECT_TRUE(view.menus.empty());
}

// GM banks count from 1 on the display, so number 0 reads "001" there, while number 7 of bank A
// reads "007". Without a sound the number is dashes and the bank field is off, yet the category
// stays because it comes from the play section and not from the sound.
TEST_F(MainWindow, SoundDisplayFieldsAndTypedNumbers) {
  struct Case {
    const char* what;
    int group;
    SoundDesignation sound;
    const char* number;
    const char* category;
    bool categoryOn;
    const char* bank;
    bool bankOn;
  } cases[] = {
      {"program A", 2, {0, 7}, "007", "Category: Keyboard", true, "A", true},
      {"GM bank from 1", 2, {6, 0}, "001", "Category: Keyboard", true, "GM", true},
      {"no sound", 2, {255, 255}, "---", "Category: Keyboard", true, "", false},
      {"combination without category", 0, {0, 12}, "012", "", false, "Bank", true},
      {"multi", 4, {0, 3}, "003", "", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Group(c.group, c.group, c.sound);
    logic.UpdateSoundDisplay();
    EXPECT_EQ(view.At(kSoundNumber).text, c.number);
    EXPECT_EQ(view.At(kCategoryDropdown).text, c.category);
    EXPECT_EQ(view.At(kCategoryDropdown).enabled, c.categoryOn);
    EXPECT_EQ(view.At(kBankDropdown).text, c.bank);
    EXPECT_EQ(view.At(kBankDropdown).enabled, c.bankOn);
  }
  // Typed numbers: one lower in a GM bank in both program modes, clamped, empty ignored.
  struct Typed {
    // The start number is 50, which no row expects, so each accepted entry is a real change. In GM
    // bank 6, "001" gives 0 and "000" would give -1 and is raised to 0. In bank 0, "200" is
    // lowered to 127, and text without a digit selects nothing.
    int mode;
    int bank;
    const char* text;
    int number;  // -1: nothing selected
  } typed[] = {{2, 6, "001", 0},   {3, 6, "001", 0}, {2, 6, "000", 0}, {2, 0, "001", 1},
               {2, 0, "200", 127}, {2, 0, "", -1},   {2, 0, "x", -1}};
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.text);
    Group(2, t.mode, {uint8_t(t.bank), 50});
    synth.soundsPut.clear();
    logic.OnControlDataChanged(kSoundNumber, 0, t.text);
    if (t.number < 0) {
      EXPECT_TRUE(synth.soundsPut.empty());
    } else {
      ASSERT_EQ(synth.soundsPut.size(), 1u);
      EXPECT_EQ(synth.soundsPut[0], (SoundDesignation{uint8_t(t.bank), uint8_t(t.number)}));
    }
  }
  // A status text stays until the next display refresh, or until another tab shows.
  logic.ShowStatusText("Receiving...", true);
  EXPECT_EQ(view.At(kSoundName).text, "Receiving...");
  logic.UpdateSoundDisplay();
  const std::string name = view.At(kSoundName).text;
  EXPECT_NE(name, "Receiving...");
  logic.ShowStatusText("     Flavor 3 = -25", true);
  logic.OnTabChanged(kProgEasyTabs, 0);
  EXPECT_EQ(view.At(kSoundName).text, name);
}

// While the sequencer runs, presses are reported as handled but have no effect, and a typed number
// is dropped. The modes, sounds, menus and windows recorded by the fakes must all stay empty.
TEST_F(MainWindow, BusySequencerEmptiesTheRowsAndRefusesPresses) {
  Group(4, 4, {0, 3});
  synth.busy = true;
  logic.UpdateSoundDisplay();
  logic.UpdateTempoDisplay();
  EXPECT_EQ(view.At(kSoundNumber).text, "");
  EXPECT_EQ(view.At(kSoundName).text, "SEQ Running....");
  EXPECT_FALSE(view.At(kCategoryDropdown).enabled);
  EXPECT_FALSE(view.At(kBankDropdown).enabled);
  EXPECT_EQ(view.At(kBankDropdown).text, "");
  EXPECT_FALSE(view.At(kTempoField).enabled);
  for (int id : {kModeProg, kUtilityButton, kBrowseButton})
    EXPECT_TRUE(logic.OnControlLButtonDown(id, id - kModeCombi));
  logic.OnControlLButtonDown(kNextSound, 0);
  logic.OnControlDataChanged(kSoundNumber, 0, "5");
  EXPECT_TRUE(synth.modesSet.empty());
  EXPECT_TRUE(synth.soundsPut.empty());
  EXPECT_EQ(view.utilityMenus, 0);
  EXPECT_TRUE(view.opened.empty());
  // The sequencer stopping restores the display.
  synth.busy = false;
  // Clearing the busy flag redraws nothing by itself; this call refreshes both the sound and the
  // tempo fields.
  logic.HandleSeqRunningChanged();
  EXPECT_EQ(view.At(kSoundNumber).text, "003");
  EXPECT_TRUE(view.At(kTempoField).enabled);
}

TEST_F(MainWindow, RequestsOpenOnePerTickInOrder) {
  logic.PostAboutRequest();
  logic.PostSelectBrowserRequest(1, 2, 3);
  // A request of a kind the logic does not know uses up its tick but opens nothing. That is why
  // ticks 1 to 5 leave 1, 2, 2, 3 and 4 windows opened.
  logic.PostRequest({7, 0, 0, 0});
  logic.PostParamBrowserRequest(12, 3, 0x40);
  logic.PostWriteRequest();
  const std::vector<std::string> want = {"about", "select 1 2 3", "param 12 3 64", "write"};
  for (size_t tick = 1; tick <= 5; ++tick) {
    logic.OnIdle(16);
    EXPECT_EQ(view.opened.size(), tick < 3 ? tick : tick - 1) << "tick " << tick;
  }
  EXPECT_EQ(view.opened, want);
  FrameRequest left{};
  EXPECT_FALSE(logic.PopRequest(&left));

  // A request posted while a press handler runs its nested loop opens after the handler.
  view.opened.clear();
  // The first part left the About box open, and the logo menu would then refuse to ask for
  // another.
  view.aboutOpen = false;
  // Runs inside the logo's press handler. The two ticks must leave the write request queued, and
  // the About request is added only after this returns, so "write" opens first.
  view.answer = [this](const std::vector<MainMenuItem>&) {
    logic.PostWriteRequest();
    logic.OnIdle(16);  // the menu's modal loop ticks the window
    logic.OnIdle(16);
    return kLogoAbout;
  };
  EXPECT_TRUE(logic.OnControlLButtonDown(kLogo, 0));
  EXPECT_TRUE(view.opened.empty());
  logic.OnIdle(16);
  logic.OnIdle(16);
  EXPECT_EQ(view.opened, (std::vector<std::string>{"write", "about"}));
  // A flagged About box is closed by a tick outside a press handler only.
  view.aboutClose = true;
  // EnterPress and LeavePress bracket a press by hand, without a control. The raised close flag
  // must survive the tick between them and be served by the first tick after.
  logic.EnterPress();
  logic.OnIdle(16);
  EXPECT_TRUE(view.aboutOpen);
  logic.LeavePress();
  logic.OnIdle(16);
  EXPECT_FALSE(view.aboutOpen);
  EXPECT_EQ(view.aboutCloses, 1);
}

TEST_F(MainWindow, TempoDisplayTypedTempoAndKnob) {
  // The tempo is in hundredths, and a clock other than 0 is external. The knob takes whole beats
  // with the fraction cut off: 4050 gives 40. At 3999, just under the lowest tempo of 40.00, the
  // text turns to dashes but the knob still follows.
  struct Shown {
    int tempo;
    uint8_t clock;
    const char* text;
    bool knobOn;
    int knob;
  } shown[] = {{12000, 0, "120.00", true, 120},
               {4050, 0, "040.50", true, 40},
               {3999, 0, "---.--", true, 39},
               {12000, 2, "EXT", false, 77},
               {12000, 1, "EXT", false, 77}};
  Group(4, 4, {0, 1});
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.text);
    multiPlay.self.values[0x3B01] = s.tempo;
    synth.clock[2] = s.clock;
    // 77 matches none of the tempos, so finding it afterwards shows that the knob was not written,
    // as the rows with an external clock expect.
    view.At(kTempoKnob).value = 77;
    logic.UpdateTempoDisplay();
    EXPECT_EQ(view.At(kTempoField).text, s.text);
    EXPECT_EQ(view.At(kTempoKnob).enabled, s.knobOn);
    EXPECT_EQ(view.At(kTempoKnob).value, s.knob);
  }
  // The tempo field's press and double click are swallowed while the clock is external.
  EXPECT_TRUE(logic.OnControlLButtonDown(kTempoField, 0));
  EXPECT_TRUE(logic.OnControlLButtonDblClk(kTempoField, 0));
  synth.clock[2] = 0;
  EXPECT_FALSE(logic.OnControlLButtonDown(kTempoField, 0));
  EXPECT_FALSE(logic.OnControlLButtonDblClk(kTempoField, 0));
  EXPECT_TRUE(logic.OnControlLButtonDblClk(kSoundName, 0));

  Group(2, 2, {0, 0});
  // The tempo is held between 40.00 and 300.00: "10" writes 4000 and "300.99" writes 30000. One
  // decimal counts as tenths, so "120.5" gives 12050 while "120.05" gives 12005. Text without a
  // digit writes nothing.
  struct Typed {
    const char* text;
    int written;  // -1: nothing
  } typed[] = {{"95", 9500},      {"300.99", 30000}, {"120.5", 12050}, {"120.05", 12005},
               {"120.50", 12050}, {"10", 4000},      {".", -1},        {"", -1}};
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.text);
    programPlay.self.writes.clear();
    logic.OnControlDataChanged(kTempoField, 0, t.text);
    if (t.written < 0) {
      EXPECT_TRUE(programPlay.self.writes.empty());
    } else {
      ASSERT_EQ(programPlay.self.writes.size(), 1u);
      EXPECT_EQ(programPlay.self.writes[0], (std::pair<int, int>{0x600, t.written}));
    }
  }
  programPlay.self.writes.clear();
  // The knob counts whole beats, so 140 is written as 140 * 100 = 14000.
  EXPECT_TRUE(logic.OnControlValueChanged(kTempoKnob, 0, 140));
  EXPECT_EQ(programPlay.self.writes, (std::vector<std::pair<int, int>>{{0x600, 14000}}));
  EXPECT_EQ(view.ledTempo, 140);
  // Half a beat lasts 30000 / tempo milliseconds, cut to a whole number: 30000 / 140 = 214. A
  // tempo of 0 is taken as 1, which also avoids a division by zero.
  EXPECT_EQ(LedHalfPeriodMs(140), 214);
  EXPECT_EQ(LedHalfPeriodMs(0), 30000) << "the LED's tempo is at least 1";
}

TEST_F(MainWindow, DropdownPressesReleaseAfter100msAlsoPast2To31) {
  // The starts lie at an ordinary time, just past 2^31 and just past 2^32, where a time kept in 32
  // bits turns negative when signed or wraps to 0.
  for (uint64_t start : {uint64_t{5000}, uint64_t{0x80000000u} + 77, uint64_t{0x100000000u} + 5}) {
    SCOPED_TRACE(start);
    clock.Set(start);
    Group(2, 2, {4, 9});
    view.notifies = 0;
    view.categoryFilter = view.bankFilter = -2;
    EXPECT_FALSE(logic.OnControlLButtonDown(kCategoryDropdown, 0));
    EXPECT_EQ(view.At(kCategoryDropdown).value, 1);
    EXPECT_EQ(view.categoryFilter, 3);
    // Put back to -2, so that a filter set by the second press would show.
    view.categoryFilter = -2;
    clock.Advance(50);
    EXPECT_TRUE(logic.OnControlLButtonDown(kCategoryDropdown, 0)) << "a second press within 100 ms";
    EXPECT_EQ(view.categoryFilter, -2);
    view.answer = [](const std::vector<MainMenuItem>&) { return 0u; };
    // Pressed 50 ms after the category, so each dropdown needs its own release time.
    EXPECT_TRUE(logic.OnControlLButtonDown(kBankDropdown, 0));
    EXPECT_EQ(view.bankFilter, 4);
    clock.Advance(50);  // 100 ms after the category press: not yet released
    logic.OnIdle(16);
    EXPECT_EQ(view.At(kCategoryDropdown).value, 1);
    // The release needs more than 100 ms: the category press is now 101 ms old and the bank press
    // only 51.
    clock.Advance(1);
    logic.OnIdle(16);
    EXPECT_EQ(view.At(kCategoryDropdown).value, 0);
    EXPECT_EQ(view.notifies, 0) << "the browsers hear of it on the next tick";
    logic.OnIdle(16);
    EXPECT_EQ(view.notifies, 1);
    // The bank press is now 151 ms old. The first tick releases it and the second tells the
    // browsers.
    clock.Advance(100);
    logic.OnIdle(16);
    logic.OnIdle(16);
    EXPECT_EQ(view.At(kBankDropdown).value, 0);
    EXPECT_EQ(view.notifies, 2);
  }
}

TEST_F(MainWindow, TopBarPressesById) {
  // Browse: ignored in GLOBAL and while a modal window is open, drawn pressed otherwise.
  view.At(kModeGlobal, kButtonGlobal).value = 1;
  EXPECT_TRUE(logic.OnControlLButtonDown(kBrowseButton, 0));
  EXPECT_EQ(view.At(kBrowseButton).value, 0);
  view.At(kModeGlobal, kButtonGlobal).value = 0;
  view.At(kModeProg, kButtonProg).value = 1;
  EXPECT_TRUE(logic.OnControlLButtonDown(kBrowseButton, 0));
  EXPECT_EQ(view.At(kBrowseButton).value, 1);
  // The window from the first press is still open and counts as modal, so this press is taken but
  // opens nothing.
  EXPECT_TRUE(logic.OnControlLButtonDown(kBrowseButton, 0));
  EXPECT_EQ(view.opened, std::vector<std::string>{"browse"}) << "two presses give one window";

  // USER lights USER alone and sets the knob mode.
  EXPECT_FALSE(logic.OnControlLButtonDown(kKnobModeFirst + 1, 1));
  EXPECT_EQ(view.At(kKnobModeFirst, 0).value, 0);
  EXPECT_EQ(view.At(kKnobModeFirst + 1, 1).value, 1);
  EXPECT_EQ(view.At(kKnobModeFirst + 2, 2).value, 0);
  EXPECT_EQ(synth.rtc.writes, (std::vector<std::pair<int, int>>{{0x8000, 1}}));

  // Utility: pressed while its menu shows, released after.
  EXPECT_TRUE(logic.OnControlLButtonDown(kUtilityButton, 0));
  EXPECT_EQ(view.utilityMenus, 1);
  EXPECT_EQ(view.At(kUtilityButton).value, 0);

  // The logo menu: its items, and nothing while an About box is open.
  view.answer = [](const std::vector<MainMenuItem>&) { return kLogoAbout; };
  // The menu still appears with both items, but choosing About queues no request while a box is
  // open.
  view.aboutOpen = true;
  EXPECT_TRUE(logic.OnControlLButtonDown(kLogo, 0));
  ASSERT_EQ(view.menus.back().size(), 2u);
  EXPECT_EQ(view.menus.back()[0].text, "All Sound Off");
  EXPECT_EQ(view.menus.back()[1].text, "About TESKA Plug-In Editor");
  FrameRequest request{};
  EXPECT_FALSE(logic.PopRequest(&request));
  view.aboutOpen = false;
  // All Sound Off acts within the press itself and needs no tick, unlike About.
  view.answer = [](const std::vector<MainMenuItem>&) { return kLogoAllSoundOff; };
  logic.OnControlLButtonDown(kLogo, 0);
  EXPECT_EQ(view.allSoundOffs, 1);

  // The mode buttons select by sub-id, once an entry left open is withdrawn; other ids are not
  // handled. The top bar's fields and the keyboard leave the keys alone.
  Group(2, 2, {0, 0});
  const int withdrawn = view.withdrawals;
  for (int id : {kSoundNumber, kSoundName, kTempoField, kKeyboard, 12345}) logic.OnControlLButtonDown(id, 0);
  EXPECT_EQ(view.withdrawals, withdrawn);
  // 99 cannot be a real count here, so it would reveal that the callback never ran. The callback
  // notes how many modes had gone out when the entry was withdrawn, and 0 proves that the
  // withdrawal came first.
  size_t modesAtWithdrawal = 99;
  view.onWithdraw = [&] { modesAtWithdrawal = synth.modesSet.size(); };
  EXPECT_FALSE(logic.OnControlLButtonDown(kModeCombi, kButtonCombi));
  EXPECT_EQ(modesAtWithdrawal, 0u) << "the mode went out before the entry was withdrawn";
  EXPECT_EQ(synth.modesSet, std::vector<int>{0});
  EXPECT_FALSE(logic.OnControlLButtonDown(12345, 0));

  // The logo shows the connection.
  synth.connected = true;
  logic.UpdateLogo();
  EXPECT_EQ(view.At(kLogo).value, 1);
}

}  // namespace
}  // namespace N58237

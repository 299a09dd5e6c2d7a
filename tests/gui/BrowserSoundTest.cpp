// The sound browser without a window: its shared data and its page's rules on model doubles and
// the virtual clock (switches, list, filters and selection, the deferred rebuild, the paced picks,
// the mode change, OK in MULTI with the song creation).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BrowserFakes.h"
#include "gui/browsers/BlueBrowserData.h"
#include "gui/browsers/SoundBrowserModel.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

constexpr int kRecord = 1024;
constexpr int kPrograms = 30;

// Fixture that joins a fake synth, the shared browser data and one page model, all without a
// window. Tests drive it by clicks, picks and explicit OnIdle calls, then compare the page's state
// with the calls the fake synth recorded.
class SoundBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    programs.assign(3 * kPrograms * kRecord, 0);
    for (int b = 0; b < 3; ++b) {
      for (int n = 0; n < kPrograms; ++n) {
        uint8_t* record = At(b, n);
        std::string name = "Prog " + std::to_string(b) + "-" + std::to_string(n);
        // The name is copied without a terminator; the zero-filled buffer supplies the byte that
        // ends it.
        std::memcpy(record, name.data(), name.size());
        // Categories repeat 0, 1, 2 through each bank, so a category filter of 0 to 2 finds about
        // a third of every bank.
        record[kProgramCategoryByte] = static_cast<uint8_t>(n % 3);
      }
    }
    At(0, 29)[kProgramCategoryByte] = (1 << 5) | 25;  // low bits 25: listed under 17
    // The bank names are packed as consecutive NUL-terminated strings, the literal's own
    // terminator closing "C".
    programList.AddBanks(3, kPrograms, "A\0B\0C", programs.data(), programs.size());
    songs.assign(10 * 64, 0);
    songList.AddBanks(1, 10, "SONG", songs.data(), songs.size());
    synth.bankLists[SK_PROGPLAY] = &programList;
    synth.bankLists[SK_MULTI] = &songList;
    synth.globalSection = &global;
    // The names are stored with two trailing blanks, while the switch tests expect "Cat 0" without
    // them, so trimming is covered too.
    for (int c = 0; c < 18; ++c)
      global.valueTexts[static_cast<int>(0x90000000u) + c] = "Cat " + std::to_string(c) + "  ";
    global.valueTexts[static_cast<int>(0x90000020u)] = "Sub 0";
    synth.invalidBanks = {1};
    data.AddPage(&page);
  }
  uint8_t* At(int b, int n) { return programs.data() + (static_cast<size_t>(b) * kPrograms + n) * kRecord; }
  // An item's id is bank * 256 + number, so bank 2, number 1 is 513. The rows of bank B carry -1
  // instead and cannot be found this way.
  int ItemOf(int bank, int number) { return FindBrowserItem(page.Items(), bank * 256 + number); }
  // A failed ASSERT here returns from this helper only; the calling test runs on without a pick.
  void Pick(int bank, int number) {
    int index = ItemOf(bank, number);
    ASSERT_GE(index, 0);
    page.PickItem(index);
  }

  ScopedVirtualClock clock;
  std::vector<uint8_t> programs, songs;
  CBankListImpl programList, songList;
  CFakeFrameSection global;
  CBrowserSynth synth;
  // Members are built in declaration order: data takes the address of synth and page that of data,
  // so this order must stay.
  BlueBrowserData data{&synth};
  CSoundBrowserModel page{&data};
};

// Switch 0 is ALL and switch i stands for category or bank i - 1. The unfiltered list holds the
// banks one after the other, 30 rows each, so row 61 is program 1 of bank C.
TEST_F(SoundBrowser, BuildsSwitchesAndList) {
  page.Build();
  EXPECT_EQ(page.CategorySwitch(0), (BrowserSwitchState{"ALL", true, true}));
  EXPECT_EQ(page.CategorySwitch(1), (BrowserSwitchState{"Cat 0", true, false}));
  EXPECT_EQ(page.CategorySwitch(18), (BrowserSwitchState{"Cat 17", true, false}));
  EXPECT_EQ(page.BankSwitch(0), (BrowserSwitchState{"ALL", true, true}));
  EXPECT_EQ(page.BankSwitch(1), (BrowserSwitchState{"A", true, false}));
  EXPECT_EQ(page.BankSwitch(2), (BrowserSwitchState{"B", false, false}));  // a bank the model cannot use
  EXPECT_EQ(page.BankSwitch(4), (BrowserSwitchState{}));
  ASSERT_EQ(page.Items().size(), 90u);
  EXPECT_EQ(page.Items()[31].id, -1);  // bank B: shown, not selectable
  EXPECT_FALSE(page.Items()[31].selectable);
  EXPECT_EQ(page.Items()[61].id, 2 * 256 + 1);
  EXPECT_EQ(page.Items()[61].text, "C001 Prog 2-1");
  EXPECT_EQ(page.ScrollMaximum(), 1);  // ceil(90 / 23) - 3
  EXPECT_FALSE(page.OkEnabled());
  EXPECT_TRUE(page.CancelEnabled());
  EXPECT_EQ(page.SelectedText(), "UNSELECTED");
  EXPECT_EQ(data.GetSelection(), kNoSound);
}

// The mode group selects the list: with SK_MULTI the page shows the ten songs of the single song
// bank.
TEST_F(SoundBrowser, SongsHaveNoBankOrCategorySwitches) {
  synth.modeGroup = SK_MULTI;
  page.Build();
  EXPECT_EQ(page.BankSwitch(0).text, "ALL");
  for (int i = 1; i < kBankSwitchCount; ++i) EXPECT_FALSE(page.BankSwitch(i).enabled) << i;
  for (int i = 1; i < kCategorySwitchCount; ++i) EXPECT_EQ(page.CategorySwitch(i), BrowserSwitchState{}) << i;
  ASSERT_EQ(page.Items().size(), 10u);
  EXPECT_EQ(page.Items()[5].id, 5);
}

TEST_F(SoundBrowser, CategoriesFromTheRecordByte) {
  page.Build();
  page.ClickCategory(18);  // category 17
  page.OnIdle();
  ASSERT_EQ(page.Items().size(), 1u);
  EXPECT_EQ(page.Items()[0].id, 29);
  page.ClickCategory(2);  // category 1: programs 1, 4, ... 28 of banks A, B and C
  page.OnIdle();
  // Ten programs per bank have category 1. Bank B's ten count as well, because rows that cannot be
  // selected are still listed.
  EXPECT_EQ(page.Items().size(), 30u);
  page.ClickBank(3);  // bank C
  page.OnIdle();
  // The bank filter works together with the category still chosen, which leaves 10 of bank C's 30
  // programs.
  EXPECT_EQ(page.Items().size(), 10u);
  EXPECT_EQ(page.Items()[0].id, 2 * 256 + 1);
}

TEST_F(SoundBrowser, FiltersKeepOrClearTheSelection) {
  page.Build();
  Pick(0, 3);  // category 0
  EXPECT_EQ(synth.calls, (std::vector<std::string>{"BeginAudition(1)", "PutCurSound(0,3)"}));
  EXPECT_EQ(data.GetSelection(), (SoundDesignation{0, 3}));
  EXPECT_TRUE(page.OkEnabled());
  EXPECT_EQ(page.SelectedText(), "A003 Prog 0-3");
  EXPECT_EQ(page.CategoryText(), "Category Cat 0 (Sub 0)");

  // ALL -> a category: the selection stays (and is still listed after the rebuild).
  page.ClickCategory(1);
  page.OnIdle();
  EXPECT_EQ(data.GetSelection(), (SoundDesignation{0, 3}));
  // The selected row is found again by id, since its index moves: program 3 was row 3 in the full
  // list and is row 1 among 0, 3, 6 and so on.
  EXPECT_GE(page.SelectedItem(), 0);
  EXPECT_EQ(page.Items()[page.SelectedItem()].id, 3);

  // A category -> another category: the selection is cleared; the rebuild then finds nothing
  // selected, ends the audition without keeping and leaves only Cancel usable.
  page.ClickCategory(2);
  // The click itself clears the selection; the audition ends later, in the rebuild at the idle
  // tick.
  EXPECT_EQ(data.GetSelection(), kNoSound);
  page.OnIdle();
  EXPECT_EQ(synth.calls.back(), "EndAudition(false)");
  EXPECT_FALSE(page.OkEnabled());
  EXPECT_TRUE(page.CancelEnabled());
}

// Each pick pauses 200 ms and each filter click 50 ms, read from the virtual clock's record.
// Clicks only request a rebuild, so three of them cost one.
TEST_F(SoundBrowser, PausesAndOneRebuildForQuickClicks) {
  page.Build();
  clock.ClearSleeps();
  Pick(0, 3);
  EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{200}));
  clock.ClearSleeps();
  int rebuilds = page.RebuildCount();
  page.ClickCategory(1);
  page.ClickCategory(0);
  page.ClickBank(1);
  EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{50, 50, 50}));
  EXPECT_EQ(page.RebuildCount(), rebuilds);
  EXPECT_TRUE(page.RebuildRequested());
  page.OnIdle();
  // The second tick finds no request left and must not rebuild again.
  page.OnIdle();
  EXPECT_EQ(page.RebuildCount(), rebuilds + 1);
  EXPECT_FALSE(page.RebuildRequested());
  EXPECT_EQ(page.Items().size(), 30u);  // bank A, every category
}

TEST_F(SoundBrowser, ModeChangeEndsTheAuditionAndResetsTheFilters) {
  page.Build();
  page.ClickCategory(1);
  page.ClickBank(1);
  page.OnIdle();
  // Program 3 of bank A has category 0, so it is listed under both filters set above.
  Pick(0, 3);
  synth.calls.clear();
  data.OnModeChanged(&synth, MODE_PROGEDIT);
  EXPECT_TRUE(synth.calls.empty());  // queued until the frame's idle tick
  data.OnIdle();
  EXPECT_EQ(synth.calls, (std::vector<std::string>{"EndAudition(false)"}));
  EXPECT_EQ(data.GetCategoryFilter(), -1);
  EXPECT_EQ(data.GetBankFilter(), -1);
  EXPECT_TRUE(page.CategorySwitch(0).lit);
  EXPECT_TRUE(page.BankSwitch(0).lit);
  EXPECT_FALSE(page.CategorySwitch(1).lit);
  EXPECT_EQ(data.GetSelection(), kNoSound);
  // Two idle ticks are involved: the data's handles the queued mode change, the page's then
  // rebuilds the list without filters.
  page.OnIdle();
  EXPECT_EQ(page.Items().size(), 90u);

  // The end of an audition (from anywhere) clears the selection.
  Pick(2, 4);
  data.OnAuditionChanged(&synth, false);
  data.OnIdle();
  EXPECT_EQ(data.GetSelection(), kNoSound);
  EXPECT_FALSE(page.OkEnabled());
}

TEST_F(SoundBrowser, OkAndCancelOutsideMulti) {
  page.Build();
  Pick(2, 4);
  synth.calls.clear();
  clock.ClearSleeps();
  page.OnOk();
  // OK ends the audition as kept first and then puts the picked sound once more.
  EXPECT_EQ(synth.calls, (std::vector<std::string>{"EndAudition(true)", "PutCurSound(2,4)"}));
  EXPECT_TRUE(page.Closed());
  EXPECT_FALSE(page.ListEnabled());
  EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{200}));  // one page cleared

  // Every registered page's selection display is cleared, each with the pick's pause.
  CSoundBrowserModel other(&data);
  data.AddPage(&other);
  clock.ClearSleeps();
  data.FinishAudition(false);
  EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{200, 200}));
  EXPECT_EQ(data.GetSelection(), kNoSound);

  CSoundBrowserModel second(&data);
  // Drops the earlier pages, so that only the new one is registered for the cancel check.
  data.ClearPages();
  data.AddPage(&second);
  second.Build();
  int index = FindBrowserItem(second.Items(), 5);
  second.PickItem(index);
  synth.calls.clear();
  second.OnCancel();
  EXPECT_EQ(synth.calls, (std::vector<std::string>{"EndAudition(false)"}));
  EXPECT_EQ(data.GetSelection(), kNoSound);
  EXPECT_TRUE(second.Closed());
}

// In MULTI, OK on an unused song first asks whether to create it. Declining still keeps the pick,
// a failed creation shows an error and ends the audition without keeping, and a successful one
// names the song, marks it used and then keeps it.
TEST_F(SoundBrowser, OkOnAnUnusedSongInMulti) {
  using A = PvlMessageBoxAnswer;
  struct Case {
    const char* name;
    std::vector<A> answers;
    // Unsigned so that 0xC0000003 fits without narrowing; it is cast to int when handed to the
    // fake synth.
    uint32_t result;
    std::vector<std::string> calls;
    std::vector<std::string> boxes;
  } cases[] = {
      {"question cancelled", {A::Cancel}, 0, {"EndAudition(true)", "PutCurSound(0,5)"}, {"Create New Song?"}},
      {"not exist",
       {A::Ok, A::Ok},
       0xC0000003u,
       {"ExecuteCommand(23,4,0,5,255,&r)", "EndAudition(false)"},
       {"Create New Song?", "Create New Song Error\nNOT EXIST OBJECT."}},
      {"created",
       {A::Ok},
       0,
       {"ExecuteCommand(23,4,0,5,255,&r)", "SetSongName(5,NEW SONG)", "ExecuteCommand(23,4,0,5,255,null)",
        "MarkSongUsed(5)", "PutCurSound(0,5)", "EndAudition(true)", "PutCurSound(0,5)"},
       {"Create New Song?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    synth.modeGroup = SK_MULTI;
    synth.mode = MODE_MULTI;
    synth.createResult = static_cast<int>(c.result);
    synth.auditioning = false;
    CSoundBrowserModel multi(&data);
    // The previous round's model has gone out of scope, so its entry must go before this round's
    // page is added.
    data.ClearPages();
    data.AddPage(&multi);
    multi.Build();
    multi.PickItem(FindBrowserItem(multi.Items(), 5));
    // Forgets the calls made by the pick, leaving only those of OK to compare.
    synth.calls.clear();
    CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Cancel);
    for (A answer : c.answers) boxes.Script({answer});
    multi.OnOk();
    EXPECT_EQ(synth.calls, c.calls);
    std::vector<std::string> texts;
    for (const PvlMessageBoxRequest& box : boxes.Asked()) {
      texts.push_back(box.text);
      // The question and the error box both carry the song's number as caption.
      EXPECT_EQ(box.caption, "S005");
    }
    EXPECT_EQ(texts, c.boxes);
    EXPECT_TRUE(multi.Closed());
  }
}

}  // namespace
}  // namespace N58237

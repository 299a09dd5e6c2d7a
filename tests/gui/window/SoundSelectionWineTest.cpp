// A sound selected as a musician selects it, on the main window over the simulated TESKA: in each
// mode the editor has, by each way it offers (the top bar's arrows, the bank menu, a number typed
// into the top bar, the sound browser's choice, a program change from the host). The instrument
// then plays that sound and records it as its own selection, as the editor does: the two memories,
// the sound each mode plays included, are equal byte for byte.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "gui/browsers/BlueBrowser.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlList.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/PvlKeyFocus.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/SynthMemoryImage.h"
#include "platform/Clock.h"
#include "platform/vst/VstAbi.h"
#include "plugin/core/HostMidi.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

using namespace mainwin;
using Image = SynthMemoryImage;

// Songs in use besides the factory memory's song 0, on both sides, so that a multi has songs to
// step through.
constexpr int kSongsInUse[] = {5, 9};

// How the sound is chosen.
enum class SelectionWay {
  kNextArrow,          // a press on the top bar's right arrow
  kPreviousArrow,      // a press on its left arrow (from the first sound: the last of the last bank)
  kBankMenu,           // the bank drop-down, bank C chosen
  kTypedNumber,        // "9" typed into the top bar's number, Return
  kBrowser,            // the Browse window: a sound clicked, OK
  kHostProgramChange,  // the host's bank select (bank B) and program change 9 on the global channel
};

struct SelectionCase {
  const char* name;
  int mode;  // the mode the sound is chosen in; an edit mode is reached by a press on a page tab
  SelectionWay way;
  SoundDesignation chosen;  // the editor's current sound afterwards
};

// A failure names its case.
void PrintTo(const SelectionCase& c, std::ostream* out) { *out << c.name; }

class SoundSelectionWine : public MainWindowInSync, public ::testing::WithParamInterface<SelectionCase> {
 protected:
  // Both sides hold the factory memory (sounds that differ, so a wrong record shows), as after a
  // synchronisation: program A000, combination A000 and song 0 selected.
  void BeforeConnect() override {
    LoadFactoryMemory(teska);
    for (const int song : kSongsInUse) {
      teska.SetSongExists(song, true);
      std::memcpy(teska.SongTimbre(song), "Song in use             ", 24);
    }
    TakeTheInstrumentsMemory();
  }

  // The mode by its button, and an edit mode by a page tab.
  void EnterMode(int mode) {
    const int button = mode == MODE_MULTI ? kButtonSeq : mode <= MODE_COMBIEDIT ? kButtonCombi : kButtonProg;
    // A press on the lit PROG button would show the Easy-Edit set instead.
    if (layer->GetModeButtonIndex() != button) Press(ModeButtonId(button), button);
    if (mode == MODE_COMBIEDIT || mode == MODE_PROGEDIT) ClickTab(layer->GetTabControl(button), 1);
  }
  void Choose(SelectionWay way);
};

void SoundSelectionWine::Choose(SelectionWay way) {
  switch (way) {
    case SelectionWay::kNextArrow:
      Press(kNextSound);
      return;
    case SelectionWay::kPreviousArrow:
      Press(kPreviousSound);
      return;
    case SelectionWay::kBankMenu: {
      bool offered = false;
      CPvlPopupMenu::SetAnswererForTest([&offered](const std::vector<PvlPopupMenuItem>& items, int, int) {
        for (const PvlPopupMenuItem& each : items)
          if (each.text.rfind("C", 0) == 0 && !each.greyed) {
            offered = true;
            return each.id;
          }
        return 0u;
      });
      Press(kBankDropdown);
      CPvlPopupMenu::SetAnswererForTest(nullptr);
      EXPECT_TRUE(offered) << "the bank menu offered no bank C";
      return;
    }
    case SelectionWay::kTypedNumber: {
      CPvlControl* number = layer->FindControl(kSoundNumber, 0);
      ASSERT_NE(number, nullptr);
      const PvlPoint at = Centre(number);
      guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
      guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, at.x, at.y, 0);
      Click(at, WM_LBUTTONDBLCLK);
      ASSERT_NE(window.GetKeyFocus()->GetKeyWindow(), nullptr) << "the number took no keys";
      ::SendMessageA(Keys(), WM_CHAR, '9', 1);
      ::SendMessageA(Keys(), WM_KEYDOWN, VK_RETURN, 1);
      ::SendMessageA(Keys(), WM_KEYUP, VK_RETURN, 0xC0000001);
      Tick(2);
      return;
    }
    case SelectionWay::kBrowser: {
      Press(kBrowseButton);
      ASSERT_NE(layer->GetBrowseTabControl(), nullptr) << "the Browse button opened no browser";
      auto* page = dynamic_cast<BigBlueBrowserLayer*>(layer->GetBrowseTabControl()->GetPage(0));
      ASSERT_NE(page, nullptr);
      Tick();
      const SoundDesignation wanted = GetParam().chosen;
      CTqrCtrlList* list = page->List();
      int index = -1;
      for (int i = 0; i < list->GetItemCount() && index < 0; ++i)
        index = list->GetItem(i)->userValue == wanted.bank * 256 + wanted.number ? i : -1;
      ASSERT_GE(index, 0) << "the browser does not list the sound";
      ASSERT_FALSE(list->IsIndexOutOfView(index));
      PvlPoint cell{};
      list->GetCellPosition(&cell, list->ItemToCell(index));
      const PvlRect& r = page->GetRect();
      Click(PvlPoint{r.left + cell.x + 20, r.top + cell.y + int(list->Grid().cellHeight) / 2});
      ASSERT_TRUE(root->IsAuditioning());
      Click(Centre(page->OkSwitch()));
      EXPECT_FALSE(root->IsAuditioning()) << "OK ended no audition";
      return;
    }
    case SelectionWay::kHostProgramChange: {
      const uint8_t channel = teska.Channel();
      const uint8_t events[][3] = {
          {uint8_t(0xB0 | channel), 0, 0}, {uint8_t(0xB0 | channel), 32, 1}, {uint8_t(0xC0 | channel), 9, 0}};
      std::vector<VstMidiEvent> records(std::size(events));
      std::vector<VstEvent*> pointers;
      for (size_t i = 0; i < records.size(); ++i) {
        records[i].type = kVstMidiType;
        records[i].byteSize = sizeof(VstMidiEvent);
        for (int b = 0; b < 3; ++b) records[i].midiData[b] = static_cast<char>(events[i][b]);
        pointers.push_back(reinterpret_cast<VstEvent*>(&records[i]));
      }
      std::vector<char> block(sizeof(VstEvents) + pointers.size() * sizeof(VstEvent*));
      auto* list = reinterpret_cast<VstEvents*>(block.data());
      list->numEvents = static_cast<int32_t>(pointers.size());
      std::memcpy(list->events, pointers.data(), pointers.size() * sizeof(VstEvent*));
      CHostMidiRouter router;
      router.SetSynth(root.get());
      router.QueueHostEvents(list);
      // Each bank select ends the audio block it came in.
      for (int blocks = 0; blocks < 10 && router.HostToSynth().Count() > 0; ++blocks)
        router.FromMaster(router.HostToSynth(), -1, PvlClockMs() * 1000, 48000.0, 512);
      Tick(2);
      return;
    }
  }
}

TEST_P(SoundSelectionWine, TheInstrumentRecordsTheSoundAsTheEditorDoes) {
  const SelectionCase& c = GetParam();
  ASSERT_EQ(Settle(), "") << "the rig starts apart";
  EnterMode(c.mode);
  ASSERT_EQ(Settle(), "") << "after the mode change";
  ASSERT_EQ(root->GetMode(), c.mode);
  SoundDesignation before = kNoSound;
  root->GetCurrentSound(&before, 0);
  ASSERT_EQ(before, (SoundDesignation{0, 0}));

  Choose(c.way);
  const std::string apart = Settle();
  SoundDesignation after = kNoSound;
  root->GetCurrentSound(&after, 0);
  EXPECT_EQ(after, c.chosen) << "the editor chose another sound";
  EXPECT_EQ(root->GetMode(), c.mode);
  EXPECT_EQ(apart, "") << teska.TranscriptText();
}

// The first sound of the last bank's last number: the drum programs (g(d)) and combination D127.
constexpr SoundDesignation kLastProgram{16, 127}, kLastCombi{3, 127};

const SelectionCase kSelectionCases[] = {
    {"ProgramNextArrow", MODE_PROGPLAY, SelectionWay::kNextArrow, {0, 1}},
    {"ProgramPreviousArrowIntoTheDrumPrograms", MODE_PROGPLAY, SelectionWay::kPreviousArrow, kLastProgram},
    {"ProgramBankMenu", MODE_PROGPLAY, SelectionWay::kBankMenu, {2, 0}},
    {"ProgramTypedNumber", MODE_PROGPLAY, SelectionWay::kTypedNumber, {0, 9}},
    {"ProgramBrowser", MODE_PROGPLAY, SelectionWay::kBrowser, {0, 5}},
    {"ProgramHostProgramChange", MODE_PROGPLAY, SelectionWay::kHostProgramChange, {1, 9}},
    {"ProgramEditNextArrow", MODE_PROGEDIT, SelectionWay::kNextArrow, {0, 1}},
    {"CombinationNextArrow", MODE_COMBIPLAY, SelectionWay::kNextArrow, {0, 1}},
    {"CombinationPreviousArrow", MODE_COMBIPLAY, SelectionWay::kPreviousArrow, kLastCombi},
    {"CombinationBankMenu", MODE_COMBIPLAY, SelectionWay::kBankMenu, {2, 0}},
    {"CombinationTypedNumber", MODE_COMBIPLAY, SelectionWay::kTypedNumber, {0, 9}},
    {"CombinationBrowser", MODE_COMBIPLAY, SelectionWay::kBrowser, {0, 5}},
    {"CombinationHostProgramChange", MODE_COMBIPLAY, SelectionWay::kHostProgramChange, {1, 9}},
    {"CombinationEditNextArrow", MODE_COMBIEDIT, SelectionWay::kNextArrow, {0, 1}},
    {"MultiNextArrow", MODE_MULTI, SelectionWay::kNextArrow, {0, 5}},
    {"MultiPreviousArrow", MODE_MULTI, SelectionWay::kPreviousArrow, {0, 9}},
    {"MultiTypedNumber", MODE_MULTI, SelectionWay::kTypedNumber, {0, 9}},
    {"MultiBrowser", MODE_MULTI, SelectionWay::kBrowser, {0, 5}},
};

INSTANTIATE_TEST_SUITE_P(EveryWay, SoundSelectionWine, ::testing::ValuesIn(kSelectionCases),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace N58237

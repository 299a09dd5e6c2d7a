// The Global pages on the page bench. On a model root: every page builds with its controls where
// the page places them, a press writes its section, the pages follow the model on the next tick
// and rebind their fields. On a small model double: the "Global Dump" switch with scripted message
// boxes and the MIDI port lists.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/ResultMessages.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlWindow.h"
#include "gui/pages/global/GlobalArpeggioPatternLayer.h"
#include "gui/pages/global/GlobalCategoryNameLayer.h"
#include "gui/pages/global/GlobalDrumKitLayer.h"
#include "gui/pages/global/GlobalSoftwareSetupLayer.h"
#include "gui/pages/global/GlobalSystemLayer.h"
#include "gui/pages/global/GlobalUserScaleLayer.h"
#include "link/root/RemoteSynthImpl.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/FrameFakes.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/PageBench.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

namespace g = ids::Global;
namespace gp = globalpages;

constexpr uint32_t kPress = 0x80000000u;

class GlobalPagesWindowTest : public ::testing::Test {
 protected:
  // The model's announcements reach the page, which handles them on its tick.
  void Settle(ZuLayerBase*) { bench.Tick(); }
  // The Arpeggio Pattern page showing a user pattern (number 5), whose steps may be edited.
  void BuildOnUserPattern(GlobalArpeggioPatternLayer** page, IGlobalArraySection** pattern) {
    *page = bench.Build<GlobalArpeggioPatternLayer>(root);
    *pattern = root->GetArpPatternSection();
    ASSERT_NE(*pattern, nullptr);
    (*pattern)->Select(5, 0);
    Settle(*page);
  }
  int BoundId(ZuSynthLayer* page, CPvlControl* control) {
    const ParamBinding binding = page->FindBindingOf(control);
    return binding.section != nullptr ? binding.paramId : -1;
  }

  PageBench bench;
  CRemoteSynthImpl* root = bench.Root();
};

TEST_F(GlobalPagesWindowTest, EveryPageBuildsWithItsAnchors) {
  auto* system = bench.Build<GlobalSystemLayer>(root);
  auto* setup = bench.Build<GlobalSoftwareSetupLayer>(root);
  auto* drum = bench.Build<GlobalDrumKitLayer>(root);
  auto* arp = bench.Build<GlobalArpeggioPatternLayer>(root);
  auto* scale = bench.Build<GlobalUserScaleLayer>(root);
  auto* category = bench.Build<GlobalCategoryNameLayer>(root);

  // The dump switch on the three pages that want it.
  for (ZuLayerBase* page : std::vector<ZuLayerBase*>{system, scale, category})
    EXPECT_TRUE(PageBench::At(page->FindControl(gp::kDumpSwitchId, 0), 698, 6));
  EXPECT_EQ(setup->FindControl(gp::kDumpSwitchId, 0), nullptr);
  EXPECT_EQ(setup->GetDumpSwitchId(), -1);
  EXPECT_EQ(drum->GetDumpSwitchId(), -1);
  EXPECT_EQ(arp->GetDumpSwitchId(), -1);

  EXPECT_TRUE(PageBench::At(system->FindControl(GlobalSystemLayer::kMasterTuneLabelId, 0), 24, 48));
  EXPECT_TRUE(PageBench::At(system->FindControl(g::kMasterTune, 0), 134, 48));
  const int protect[] = {g::kProtectProgram, g::kProtectCombination, g::kProtectSong, g::kProtectDrumKit,
                         g::kProtectArpUserPattern};
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(PageBench::At(system->FindControl(protect[k], 0), 276, 150 + 18 * k)) << k;

  EXPECT_TRUE(PageBench::At(setup->FindControl(GlobalSoftwareSetupLayer::kMidiInListId, 0), 519, 91));
  EXPECT_TRUE(PageBench::At(setup->FindControl(GlobalSoftwareSetupLayer::kMidiOutListId, 0), 519, 118));
  EXPECT_TRUE(PageBench::At(drum->FindControl(GlobalDrumKitLayer::kKeyFieldId, 0), 69, 30));
  for (int i = 0; i < GlobalDrumKitLayer::kSubPages; ++i) EXPECT_NE(drum->GetSubPage(i), nullptr) << i;
  EXPECT_TRUE(PageBench::At(category->FindControl(static_cast<int>(gp::CategoryNameBase(0)) + 5, 0), 79, 205));
  EXPECT_TRUE(PageBench::At(scale->FindControl(GlobalUserScaleLayer::kOctaveSelectorId, 0), 119, 358));
  // Note fields on their keyboards at (179, 61) and (179, 225): black keys high, white keys low.
  EXPECT_TRUE(PageBench::At(scale->FindControl(static_cast<int>(gp::kOctaveScaleBase) + 11, 0), 179 + 362, 61 + 85));
  EXPECT_TRUE(PageBench::At(scale->FindControl(static_cast<int>(gp::kAllNotesBase) + 1, 0), 179 + 38, 225 + 30));
  CPvlControl* keyLabel = scale->FindControl(GlobalUserScaleLayer::kScaleLabelBase, 0);
  ASSERT_NE(keyLabel, nullptr);
  EXPECT_STREQ(keyLabel->GetText(), "C(Key)");
  // The grid's columns start where the length bar and the step slider start (39 into the Edit
  // box), right of the tone numbers; tone 12 on top.
  const int editX = 9 + 2 * (798 / 4), editY = 138;
  for (int s : {0, 17, 47})
    for (int t : {0, 11})
      EXPECT_TRUE(PageBench::At(arp->FindControl(gp::GridParamId(s, t), 0), editX + 39 + 7 * s, editY + 19 + 7 * t))
          << s << " " << t;
}

// The tone numbers left of the grid show whole: the grid's columns start where the length bar
// starts, right of the numbers, and no switch is drawn over them.
TEST_F(GlobalPagesWindowTest, ArpToneNumbersStandClearOfTheGrid) {
  auto* arp = bench.Build<GlobalArpeggioPatternLayer>(root);
  bench.ShowOnly(arp);
  bench.Tick();
  arp->Paint();
  CPvlControl* bar = arp->FindControl(9 * 0x10000 + 2, 0);  // the length bar
  CPvlControl* first = arp->FindControl(gp::GridParamId(0, 0), 0);
  ASSERT_TRUE(bar != nullptr && first != nullptr);
  EXPECT_EQ(first->GetBounds().left, bar->GetBounds().left);
  CPvlBmp* tone = bench.Context().Bitmap("Image_Arp_Tone");
  ASSERT_NE(tone, nullptr);
  const int x0 = bar->GetBounds().left - 12, y0 = bar->GetBounds().top + 10;
  int opaque = 0, hidden = 0;
  for (int y = 0; y < tone->GetHeight(); ++y) {
    for (int x = 0; x < tone->GetWidth(); ++x) {
      const uint32_t want = guitest::GetPixel(*tone, x, y);
      if ((want >> 24) != 0xFF) continue;
      ++opaque;
      if (guitest::GetPixel(*arp->GetBuffer()->GetBuffer(), x0 + x, y0 + y) != want) ++hidden;
    }
  }
  EXPECT_GT(opaque, 20);
  EXPECT_EQ(hidden, 0) << "of " << opaque << " pixels of the tone numbers";
}

TEST_F(GlobalPagesWindowTest, ControlsOfAPageDoNotOverlap) {
  auto* system = bench.Build<GlobalSystemLayer>(root);
  auto* setup = bench.Build<GlobalSoftwareSetupLayer>(root);
  auto* scale = bench.Build<GlobalUserScaleLayer>(root);
  auto* category = bench.Build<GlobalCategoryNameLayer>(root);
  auto* arp = bench.Build<GlobalArpeggioPatternLayer>(root);
  for (ZuLayerBase* page : std::vector<ZuLayerBase*>{system, setup, scale, category, arp}) {
    std::vector<CPvlControl*> controls;
    page->GetControls(controls);
    for (size_t i = 0; i < controls.size(); ++i) {
      // Labels stand beside their controls as the pages place them; only value controls count.
      if (!controls[i]->IsVisible() || controls[i]->GetBindingId() == -1) continue;
      const PvlRect& a = controls[i]->GetBounds();
      for (size_t j = i + 1; j < controls.size(); ++j) {
        if (!controls[j]->IsVisible() || controls[j]->GetBindingId() == -1) continue;
        const PvlRect& b = controls[j]->GetBounds();
        const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        EXPECT_FALSE(overlap) << std::hex << controls[i]->GetBindingId() << " and " << controls[j]->GetBindingId()
                              << std::dec << " at " << a.left << "," << a.top << " / " << b.left << "," << b.top;
      }
    }
  }
}

// The panel rows bind as their ids say: a text with a row's id shows that row (bound and heard),
// texts and controls with the pages' own ids stay unbound (the texts unheard), a bind= row binds
// to its row in its kind whatever its own id, and a NOLISTEN row is bound but not heard.
TEST_F(GlobalPagesWindowTest, PanelRowsBindAndListenByTheirIds) {
  auto* setup = bench.Build<GlobalSoftwareSetupLayer>(root);
  auto* system = bench.Build<GlobalSystemLayer>(root);
  auto* arp = bench.Build<GlobalArpeggioPatternLayer>(root);
  ISection* global = root->GetGlobalSection();
  struct Case {
    ZuSynthLayer* page;
    int id;
    ISection* section;  // null: unbound, row -1
    int row;
    bool heard;
  } const cases[] = {
      {setup, ids::Setup::kAutoLoadFileName, root->GetSetupSection(), ids::Setup::kAutoLoadFileName, true},
      {setup, GlobalSoftwareSetupLayer::kMidiInListId, nullptr, -1, true},
      {system, GlobalSystemLayer::kMasterTuneLabelId, nullptr, -1, false},
      {system, g::kFilterExclusive, global, g::kFilterExclusive, false},
      {arp, GlobalArpeggioPatternLayer::kArpSelectLabelId, nullptr, -1, false},
      {arp, GlobalArpeggioPatternLayer::kPatternSelectorId, global, g::kArpPattern, true},
      {arp, GlobalArpeggioPatternLayer::kStepSliderId, nullptr, -1, true},
  };
  for (const Case& c : cases) {
    CPvlControl* control = c.page->FindControl(c.id, 0);
    ASSERT_NE(control, nullptr) << std::hex << c.id;
    const ParamBinding binding = c.page->FindBindingOf(control);
    EXPECT_EQ(binding.section, c.section) << std::hex << c.id;
    EXPECT_EQ(binding.paramId, c.row) << std::hex << c.id;
    EXPECT_EQ(control->GetOwner() == c.page, c.heard) << std::hex << c.id;
  }
}

TEST_F(GlobalPagesWindowTest, BasicSetupWritesAndFollowsTheGlobalSection) {
  auto* page = bench.Build<GlobalSystemLayer>(root);
  ISection* global = root->GetGlobalSection();
  CPvlControl* beep = page->FindControl(g::kBeepEnable, 0);
  ASSERT_NE(beep, nullptr);
  const int before = global->GetValue(g::kBeepEnable);
  page->OnControlValueChanged(beep, before != 0 ? 0 : 1);
  EXPECT_EQ(global->GetValue(g::kBeepEnable), before != 0 ? 0 : 1);

  // "Exclusive" takes no clicks but follows its parameter.
  CPvlControl* exclusive = page->FindControl(g::kFilterExclusive, 0);
  ASSERT_NE(exclusive, nullptr);
  EXPECT_EQ(exclusive->GetOwner(), nullptr);
  const int shown = global->GetValue(g::kFilterExclusive);
  global->SetValueEx(g::kFilterExclusive, shown != 0 ? 0 : 1, SVF_NOTIFY | SVF_FORCE, 0);
  ASSERT_EQ(global->GetValue(g::kFilterExclusive), shown != 0 ? 0 : 1);
  Settle(page);
  EXPECT_EQ(exclusive->GetValue(), shown != 0 ? 0 : 1);

  // A master-tune change received rewrites the label on the next tick.
  global->SetValue(g::kMasterTune, 50);
  Settle(page);
  CPvlControl* label = page->FindControl(GlobalSystemLayer::kMasterTuneLabelId, 0);
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->GetText(), "Master Tune [452.89Hz]");
}

TEST_F(GlobalPagesWindowTest, CategoryPageFollowsAModeChangeMadeElsewhere) {
  auto* page = bench.Build<GlobalCategoryNameLayer>(root);
  CPvlControl* first = page->FindControl(static_cast<int>(gp::CategoryNameBase(0)), 0);
  CPvlControl* sub = page->FindControl(static_cast<int>(gp::SubCategoryNameBase(0, 0)), 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(BoundId(page, first), static_cast<int>(gp::CategoryNameBase(0)));
  root->GetGlobalSection()->SetValue(g::kCategorySet, 1);
  Settle(page);
  EXPECT_EQ(page->GetMode(), 1);
  EXPECT_EQ(BoundId(page, first), static_cast<int>(gp::CategoryNameBase(1)));
  EXPECT_EQ(BoundId(page, sub), static_cast<int>(gp::SubCategoryNameBase(1, 0)));
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(BoundId(page, page->FindControl(static_cast<int>(gp::CategoryNameBase(0)) + i, 0)),
              static_cast<int>(gp::CategoryNameBase(1)) + i);
}

TEST_F(GlobalPagesWindowTest, CategoryNamesStoreTwentyFourCharactersAndTitleTheSubCategories) {
  auto* page = bench.Build<GlobalCategoryNameLayer>(root);
  const int id = static_cast<int>(gp::CategoryNameBase(0)) + 5;
  CPvlControl* field = page->FindControl(id, 0);
  ASSERT_NE(field, nullptr);
  page->OnControlLButtonDown(field, 0, 0, 0);
  EXPECT_EQ(page->GetCategory(), 5);
  page->OnControlDataChanged(field, "Brass and Winds, Extended 1234");
  const std::string stored = root->GetGlobalSection()->GetValueText(id).Long();
  EXPECT_EQ(stored.substr(0, stored.find_last_not_of(std::string(" \0", 2)) + 1), "Brass and Winds, Extende");
  EXPECT_EQ(page->UpdateSubCategoryTitle(), "Sub Category of [05: Brass and Winds, Extende]");
  EXPECT_EQ(BoundId(page, page->FindControl(static_cast<int>(gp::SubCategoryNameBase(0, 0)), 0)),
            static_cast<int>(gp::SubCategoryNameBase(0, 5)));
}

// The sub-category title names its category as the instrument's Global has it once that Global
// arrives (a synchronisation), not as the memory the page was built on had it.
TEST_F(GlobalPagesWindowTest, SubCategoryTitleFollowsAReceivedGlobal) {
  auto* page = bench.Build<GlobalCategoryNameLayer>(root);
  auto shownTitle = [page]() -> std::string {
    std::vector<CPvlControl*> controls;
    page->GetControls(controls);
    for (CPvlControl* c : controls) {
      const char* text = c->GetText();
      if (text != nullptr && std::string(text).rfind("Sub Category of [", 0) == 0) return text;
    }
    return "";
  };
  const std::string before = shownTitle();
  ASSERT_EQ(before.rfind("Sub Category of [00: ", 0), 0u) << before;
  // The instrument names category 00 "Acoustic Pianos"; its whole Global arrives.
  SynthMemoryImage* image = root->GetMemoryImage();
  const std::vector<uint8_t> kept(image->Global(), image->Global() + SynthMemoryImage::kGlobalSize);
  root->GetGlobalSection()->SetValueTextEx(static_cast<int>(gp::CategoryNameBase(0)), "Acoustic Pianos", SVF_FORCE, 0);
  const std::vector<uint8_t> received(image->Global(), image->Global() + SynthMemoryImage::kGlobalSize);
  std::copy(kept.begin(), kept.end(), image->Global());
  ASSERT_NE(received, kept);
  EXPECT_EQ(root->Receiver()->OnRcvGlobalDump(nullptr, received.data(), received.size()), RSR_OK);
  bench.Tick(2);
  EXPECT_EQ(shownTitle(), "Sub Category of [00: Acoustic Pianos]");
}

// Octave 10 gives the all-notes keyboard its shorter picture and leaves the octave scale's alone:
// right of the shorter picture's end the page shows through in the lower box only.
TEST_F(GlobalPagesWindowTest, UserScaleOctaveTenShortensTheLowerKeyboardOnly) {
  auto* page = bench.Build<GlobalUserScaleLayer>(root);
  bench.ShowOnly(page);
  auto paintedAt = [&](int x, int y) {
    bench.Tick();
    page->Paint();
    return guitest::GetPixel(*page->GetBuffer()->GetBuffer(), x, y);
  };
  // 350 pixels into each keyboard box (179, 61) and (179, 225), between its fields and labels.
  const uint32_t upper = paintedAt(529, 111), lower = paintedAt(529, 275);
  page->ShowAllNotesOctave(10);
  EXPECT_EQ(paintedAt(529, 111), upper);
  EXPECT_NE(paintedAt(529, 275), lower);
  page->ShowAllNotesOctave(3);
  EXPECT_EQ(paintedAt(529, 275), lower);
}

TEST_F(GlobalPagesWindowTest, UserScaleRebindsAndHidesTheMissingNotes) {
  auto* page = bench.Build<GlobalUserScaleLayer>(root);
  page->ShowAllNotesOctave(10);
  for (int n = 0; n < 12; ++n) {
    CPvlControl* field = page->FindControl(static_cast<int>(gp::kAllNotesBase) + n, 0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->IsVisible(), n < 8) << n;
    if (n < 8) {
      EXPECT_EQ(BoundId(page, field), static_cast<int>(gp::AllNotesParam(10, n)));
    }
  }
  page->ShowAllNotesOctave(4);
  CPvlControl* label = page->FindControl(GlobalUserScaleLayer::kOctaveLabelBase + 11, 0);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->IsVisible());
  EXPECT_STREQ(label->GetText(), "B3");
  page->ShowOctaveScale(7);
  EXPECT_EQ(BoundId(page, page->FindControl(static_cast<int>(gp::kOctaveScaleBase) + 3, 0)),
            static_cast<int>(gp::OctaveScaleParam(7, 3)));
  EXPECT_EQ(BoundId(page, page->FindControl(static_cast<int>(gp::kAllNotesBase) + 3, 0)),
            static_cast<int>(gp::AllNotesParam(4, 3)));
}

TEST_F(GlobalPagesWindowTest, ArpeggioGridFollowsThePattern) {
  auto* page = bench.Build<GlobalArpeggioPatternLayer>(root);
  IGlobalArraySection* pattern = root->GetArpPatternSection();
  ASSERT_NE(pattern, nullptr);
  CPvlControl* selector = page->FindControl(GlobalArpeggioPatternLayer::kPatternSelectorId, 0);
  ASSERT_NE(selector, nullptr);
  selector->SetValue(5, false);
  page->OnControlValueChanged(selector, 5);
  Settle(page);
  CPvlControl* slider = page->FindControl(GlobalArpeggioPatternLayer::kStepSliderId, 0);
  ASSERT_NE(slider, nullptr);
  EXPECT_TRUE(slider->IsEnabled());

  pattern->SetValue(GlobalArpeggioPatternLayer::kLengthRow, 8);
  Settle(page);
  CBitmapCache* cache = bench.Context().Bitmaps();
  EXPECT_EQ(page->ToneSwitchSkin(7, 0), cache->GetBitmap("Switch_Arp_SolidCircle"));
  EXPECT_EQ(page->ToneSwitchSkin(8, 0), cache->GetBitmap("Switch_Arp_SolidCircle_D"));
  EXPECT_EQ(page->ToneSwitchSkin(47, 11), cache->GetBitmap("Switch_Arp_SolidCircle_D"));

  // A grid switch writes its tone and its step becomes the selected one.
  CPvlControl* tone = page->FindControl(gp::GridParamId(3, 2), 0);
  ASSERT_NE(tone, nullptr);
  page->OnControlValueChanged(tone, 1);
  EXPECT_EQ(pattern->GetValue(gp::GridParamId(3, 2)), 1);
  Settle(page);
  EXPECT_EQ(page->SelectedStep(), 3);

  // The Global latch switch shares a tone row's low byte: it leaves the grid alone.
  root->GetGlobalSection()->SetValue(g::kArpLatch, 1);
  Settle(page);
  EXPECT_EQ(page->SelectedStep(), 3);
  EXPECT_EQ(page->ToneSwitchSkin(7, 0), cache->GetBitmap("Switch_Arp_SolidCircle"));

  // Typed steps are clamped to the pattern; typed fixed notes to 0-127.
  CPvlControl* stepField = page->FindControl(GlobalArpeggioPatternLayer::kStepFieldId, 0);
  ASSERT_NE(stepField, nullptr);
  const struct {
    const char* text;
    int step;
    const char* shown;
  } steps[] = {{"99", 47, "48"}, {"0", 0, "1"}, {"12", 11, "12"}};
  for (const auto& c : steps) {
    page->OnControlDataChanged(stepField, c.text);
    EXPECT_EQ(page->SelectedStep(), c.step) << c.text;
    EXPECT_STREQ(stepField->GetText(), c.shown) << c.text;
  }
  // Fixed notes are open with the "Fixed Note" tone mode, whose symbols are hollow.
  pattern->SetValue(GlobalArpeggioPatternLayer::kToneModeRow, 1);
  Settle(page);
  EXPECT_EQ(page->ToneSwitchSkin(0, 0), cache->GetBitmap("Switch_Arp_FrameCircle"));
  const int fixedNote = 256 * 3 + GlobalArpeggioPatternLayer::kFixedNoteRow;
  CPvlControl* note = page->FindControl(fixedNote, 0);
  ASSERT_NE(note, nullptr);
  for (const auto& [text, stored] : std::vector<std::pair<const char*, int>>{{"200", 127}, {"-5", 0}, {"64", 64}}) {
    page->OnControlDataChanged(note, text);
    EXPECT_EQ(pattern->GetValue(fixedNote), stored) << text;
  }

  // A preset pattern gives no step selection.
  selector->SetValue(0, false);
  page->OnControlValueChanged(selector, 0);
  EXPECT_FALSE(slider->IsEnabled());
}

// A click on a grid cell of a user pattern toggles that tone, both ways, and the instrument hears
// the new state once: no write of 0 before it.
TEST_F(GlobalPagesWindowTest, AClickOnAGridCellTogglesItsTone) {
  GlobalArpeggioPatternLayer* page = nullptr;
  IGlobalArraySection* pattern = nullptr;
  ASSERT_NO_FATAL_FAILURE(BuildOnUserPattern(&page, &pattern));
  auto* link = static_cast<CFakeRemoteMIDI*>(root->GetRemoteMIDI());
  for (const auto& [step, row] : {std::pair{2, 4}, std::pair{9, 0}}) {
    const int id = gp::GridParamId(step, row);
    CPvlControl* cell = page->FindControl(id, 0);
    ASSERT_NE(cell, nullptr);
    for (int click = 0; click < 2; ++click) {
      const int before = pattern->GetValue(id);
      link->TakeCalls();
      bench.Press(cell);
      Settle(page);
      const int after = before == 0 ? 1 : 0;
      EXPECT_EQ(pattern->GetValue(id), after) << step << "/" << row << " click " << click;
      EXPECT_EQ(cell->GetValue(), after) << step << "/" << row << " click " << click;
      std::vector<int64_t> sent;
      for (const LinkCall& call : link->TakeCalls())
        if (call.op == "SendArpPatternParamChange") sent.push_back(call.args[3]);
      EXPECT_EQ(sent, std::vector<int64_t>{after}) << step << "/" << row << " click " << click;
    }
    EXPECT_EQ(page->SelectedStep(), step);
  }
}

// A press on the step slider of a user pattern selects the step under it: the field shows it and
// the step editors follow it. The Global arpeggiator's switches, whose ids are not their rows,
// write the Global section when pressed, and the pattern's own rows stay as they were.
TEST_F(GlobalPagesWindowTest, SliderAndGlobalSwitchPressesReachTheirRows) {
  GlobalArpeggioPatternLayer* page = nullptr;
  IGlobalArraySection* pattern = nullptr;
  ASSERT_NO_FATAL_FAILURE(BuildOnUserPattern(&page, &pattern));
  CPvlControl* slider = page->FindControl(GlobalArpeggioPatternLayer::kStepSliderId, 0);
  CPvlControl* field = page->FindControl(GlobalArpeggioPatternLayer::kStepFieldId, 0);
  CPvlControl* gate = page->FindControl(page->EditorId(GlobalArpeggioPatternLayer::kGateRow), 0);
  ASSERT_TRUE(slider != nullptr && field != nullptr && gate != nullptr);
  ASSERT_TRUE(slider->IsEnabled());
  bench.Press(slider);
  Settle(page);
  const int step = page->SelectedStep();
  EXPECT_GT(step, 0);
  EXPECT_LT(step, gp::kPatternSteps - 1);
  EXPECT_EQ(slider->GetValue(), step);
  EXPECT_EQ(field->GetText(), std::to_string(step + 1));
  EXPECT_EQ(BoundId(page, gate), 256 * step + GlobalArpeggioPatternLayer::kGateRow);

  ISection* global = root->GetGlobalSection();
  for (const int row : {g::kArpSort, g::kArpLatch, g::kArpKeySync, g::kArpKeyboard}) {
    CPvlControl* box = page->FindControl(0x60000 + row, 0);
    ASSERT_NE(box, nullptr) << std::hex << row;
    const int before = global->GetValue(row);
    const int lowRow = pattern->GetValue(256 * step + (row & 0xFF));
    bench.Press(box);
    Settle(page);
    EXPECT_EQ(global->GetValue(row), before == 0 ? 1 : 0) << std::hex << row;
    EXPECT_EQ(pattern->GetValue(256 * step + (row & 0xFF)), lowRow) << std::hex << row;
    EXPECT_EQ(page->SelectedStep(), step) << std::hex << row;
  }
}

// Opened in Program mode on a Drums program with kit 7, the Drum Kit page shows kit 7 and stays on
// it: the key the page applies on its next tick keeps the kit it has just taken.
TEST_F(GlobalPagesWindowTest, ShownInProgramModeTheKitPageShowsTheProgramsKit) {
  root->SetMode(MODE_PROGPLAY);
  bench.Tick();
  ASSERT_EQ(root->GetSoundModeGroup(), 2);
  ASSERT_TRUE(bench.Set(SK_PROGEDIT, 0, 2));  // Drums
  ASSERT_TRUE(bench.Set(SK_PROGEDIT, 0x302, 7));
  auto* page = bench.Build<GlobalDrumKitLayer>(root);
  ASSERT_NE(page, nullptr);
  bench.Tick(3);
  IGlobalArraySection* kits = root->GetDrumKitSection();
  ASSERT_NE(kits, nullptr);
  EXPECT_EQ(kits->GetSelection().index, 7);
  EXPECT_EQ(kits->GetSelection().sub, 60);
  CPvlControl* selector = page->FindControl(1, 0);
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(selector->GetValue(), 7);
  // A key typed afterwards keeps the kit.
  CPvlControl* key = page->FindControl(GlobalDrumKitLayer::kKeyFieldId, 0);
  ASSERT_NE(key, nullptr);
  bench.Press(key);
  bench.Type("36");
  bench.Key(VK_RETURN);  // a page field takes a typed key with Return
  bench.Tick(2);
  EXPECT_EQ(kits->GetSelection().index, 7);
  EXPECT_EQ(kits->GetSelection().sub, 36);
  EXPECT_EQ(selector->GetValue(), 7);
}

TEST_F(GlobalPagesWindowTest, TypedKeyRebindsThePageAndItsSubPages) {
  auto* page = bench.Build<GlobalDrumKitLayer>(root);
  CPvlControl* key = page->FindControl(GlobalDrumKitLayer::kKeyFieldId, 0);
  ASSERT_NE(key, nullptr);
  page->OnControlDataChanged(key, "D4");
  Settle(page);
  EXPECT_EQ(key->GetValue(), 62);
  int bound = 0;
  auto expectKey = [&](ZuSynthLayer* layer) {
    std::vector<CPvlControl*> controls;
    layer->GetControls(controls);
    for (CPvlControl* control : controls) {
      const int id = BoundId(layer, control);
      if (id == -1) continue;
      ++bound;
      EXPECT_EQ((id >> 8) & 0x7F, 62) << std::hex << id;
    }
  };
  expectKey(page);
  for (int i = 0; i < GlobalDrumKitLayer::kSubPages; ++i) {
    ASSERT_NE(page->GetSubPage(i), nullptr);
    expectKey(page->GetSubPage(i));
  }
  EXPECT_GT(bound, 30);
}

// Saves a picture of each page (global_N.png, in the main window's order) into the folder named
// by TESKA_PAGE_SHOTS; for a person to look at.
TEST_F(GlobalPagesWindowTest, DISABLED_SaveEveryPage) {
  const char* folder = std::getenv("TESKA_PAGE_SHOTS");
  const std::string prefix = folder != nullptr && folder[0] != '\0' ? std::string(folder) + "/" : std::string();
  std::vector<ZuLayerBase*> pages = {
      bench.Build<GlobalSoftwareSetupLayer>(root), bench.Build<GlobalSystemLayer>(root),
      bench.Build<GlobalUserScaleLayer>(root),     bench.Build<GlobalCategoryNameLayer>(root),
      bench.Build<GlobalDrumKitLayer>(root),       bench.Build<GlobalArpeggioPatternLayer>(root)};
  for (size_t i = 0; i < pages.size(); ++i) {
    for (ZuLayerBase* other : pages) other->Hide(false);
    pages[i]->Show(false);
    pages[i]->Paint();
    CPvlBmp* buffer = pages[i]->GetBuffer() != nullptr ? pages[i]->GetBuffer()->GetBuffer() : nullptr;
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(guitest::SavePng(*buffer, prefix + "global_" + std::to_string(i) + ".png"));
  }
  // The arpeggio page again on a user pattern: steps past the length, a legato step and set tones.
  auto* arp = static_cast<GlobalArpeggioPatternLayer*>(pages.back());
  IGlobalArraySection* pattern = root->GetArpPatternSection();
  ASSERT_NE(pattern, nullptr);
  pattern->Select(5, 0);
  bench.Tick();
  pattern->SetValue(GlobalArpeggioPatternLayer::kLengthRow, 12);
  pattern->SetValue(256 * 3 + GlobalArpeggioPatternLayer::kGateRow, gp::kLegatoGate);
  for (int s : {0, 3, 7, 20}) pattern->SetValue(gp::GridParamId(s, s % 12), 1);
  bench.Tick();
  arp->SelectStep(3);
  arp->Paint();
  ASSERT_NE(arp->GetBuffer(), nullptr);
  EXPECT_TRUE(guitest::SavePng(*arp->GetBuffer()->GetBuffer(), prefix + "global_5_user.png"));
}

// ---- On a model double ----

class DumpSynth : public CFakeFrameSynth {
 public:
  struct Call {
    int code, a, b, c, flags;
  };
  bool ExecuteCommand(int code, int a, int b, int c, int flags, int* result) override {
    calls.push_back({code, a, b, c, flags});
    if (result != nullptr) *result = static_cast<int>(resultWord);
    return succeed;
  }
  int GetEditOscillator() override { return editOsc; }
  SoundDesignation* GetCurrentSound(SoundDesignation* out, int) override {
    if (out != nullptr) *out = SoundDesignation{bank, 0};
    return out;
  }
  std::vector<Call> calls;
  int editOsc = 1;
  uint8_t bank = 0;
  bool succeed = true;
  uint32_t resultWord = 0;
};

class GlobalPagesDoubleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    synth.setupSection = &setup;
    setup.values[ids::Setup::kMidiInName] = 0;
    setup.values[ids::Setup::kMidiOutName] = 0;
    setup.valueTexts[ids::Setup::kMidiInName] = "";
    setup.valueTexts[ids::Setup::kMidiOutName] = "";
  }

  // The double outlives the bench's pages, which leave it when they go.
  DumpSynth synth;
  CFakeFrameSection setup;
  PageBench bench;
};

TEST_F(GlobalPagesDoubleTest, DumpSwitchAsksAndSendsOnThePressOnly) {
  CScriptedMessageBoxes boxes;
  auto* page = bench.Build<GlobalSystemLayer>(&synth);
  CPvlControl* dump = page->FindControl(gp::kDumpSwitchId, 0);
  ASSERT_NE(dump, nullptr);

  page->OnControlValueChanged(dump, 0);  // the release
  EXPECT_TRUE(boxes.Asked().empty());

  boxes.Script({PvlMessageBoxAnswer::Cancel});
  page->OnControlValueChanged(dump, static_cast<int32_t>(kPress));
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].text, "Dump Global Setting");
  EXPECT_TRUE(synth.calls.empty());

  boxes.Script({PvlMessageBoxAnswer::Ok});
  page->OnControlValueChanged(dump, static_cast<int32_t>(kPress));
  ASSERT_EQ(synth.calls.size(), 1u);
  EXPECT_EQ(synth.calls[0].code, RSCMD_TRANSMITGLOBAL);
  EXPECT_EQ(synth.calls[0].a | synth.calls[0].b | synth.calls[0].c | synth.calls[0].flags, 0);
  EXPECT_EQ(boxes.Asked().size(), 2u);

  // The space key on the focused switch reports a press too.
  boxes.Script({PvlMessageBoxAnswer::Cancel});
  static_cast<CPvlCtrlSwitch*>(dump)->HandleChar(' ');
  EXPECT_EQ(boxes.Asked().size(), 3u);
}

TEST_F(GlobalPagesDoubleTest, AFailedDumpIsToldAndACancelledOneIsNot) {
  struct Case {
    uint32_t result;
    const char* told;  // null: no second box
  } cases[] = {{0x80000004u, "Dump Global Setting Error!\nTimeOut"},
               {0x12345678u, "Dump Global Setting Error"},
               {kResultCancelled, nullptr}};
  auto* page = bench.Build<GlobalUserScaleLayer>(&synth);
  CPvlControl* dump = page->FindControl(gp::kDumpSwitchId, 0);
  ASSERT_NE(dump, nullptr);
  synth.succeed = false;
  for (const Case& c : cases) {
    CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
    synth.resultWord = c.result;
    page->OnControlValueChanged(dump, static_cast<int32_t>(kPress));
    const auto asked = boxes.Asked();
    ASSERT_EQ(asked.size(), c.told != nullptr ? 2u : 1u) << std::hex << c.result;
    if (c.told != nullptr) {
      EXPECT_EQ(asked[1].text, c.told);
      EXPECT_EQ(asked[1].iconKind, kPvlMBIconError);
    }
  }
}

TEST_F(GlobalPagesDoubleTest, PagesWithoutTheSwitchKeepTheirOwnControl) {
  CScriptedMessageBoxes boxes;
  auto* drum = bench.Build<GlobalDrumKitLayer>(&synth);
  CPvlControl* key = drum->FindControl(GlobalDrumKitLayer::kKeyFieldId, 0);
  ASSERT_NE(key, nullptr);
  drum->OnControlValueChanged(key, static_cast<int32_t>(kPress | 5));
  EXPECT_TRUE(boxes.Asked().empty());
  EXPECT_TRUE(synth.calls.empty());
}

TEST_F(GlobalPagesDoubleTest, PortListsRefillOnEveryConnectionChange) {
  synth.inputs = {MIDIPortDesc(kMIDIPortKindWinMM, "In A", nullptr, 0),
                  MIDIPortDesc(kMIDIPortKindWinMM, "Synth (none)", nullptr, 0)};
  synth.outputs = {MIDIPortDesc(kMIDIPortKindWinMM, "Out A", nullptr, 0)};
  auto* page = bench.Build<GlobalSoftwareSetupLayer>(&synth);
  auto* in = static_cast<ZuDropdownList*>(page->FindControl(GlobalSoftwareSetupLayer::kMidiInListId, 0));
  auto* out = static_cast<ZuDropdownList*>(page->FindControl(GlobalSoftwareSetupLayer::kMidiOutListId, 0));
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(in->GetItemCount(), 3);
  EXPECT_EQ(out->GetItemCount(), 2);

  // "(none)" stores nothing; a port whose own name holds "(none)" stores its name.
  page->OnControlValueChanged(in, 0);
  EXPECT_TRUE(setup.textWrites.empty());
  page->OnControlValueChanged(in, 2);
  ASSERT_EQ(setup.textWrites.size(), 1u);
  EXPECT_EQ(setup.textWrites[0].second, "Synth (none)");

  synth.inputs.push_back(MIDIPortDesc(kMIDIPortKindWinMM, "In C", nullptr, 0));
  synth.outputs.push_back(MIDIPortDesc(kMIDIPortKindWinMM, "Out B", nullptr, 0));
  page->OnConnectionChanged(&synth, true, true);
  EXPECT_EQ(in->GetItemCount(), 4);
  EXPECT_EQ(out->GetItemCount(), 3);
}

TEST_F(GlobalPagesDoubleTest, ShownInProgramModeTheKitPageFollowsTheProgramsKit) {
  constexpr int kKitRow = (60 << 8) | 1;
  struct Case {
    int oscMode;
    uint8_t bank;
    int editOsc;
    int written;  // -1: nothing
  } cases[] = {
      {2, 0, 1, 7},   // Drums: the program's kit
      {3, 0, 2, 9},   // Double Drums on oscillator 2
      {3, 0, 1, 7},   // Double Drums on oscillator 1
      {2, 16, 1, 0},  // a bank-16 program is ignored: the first time kit 0
      {0, 0, 1, 0},   // no drum program: the first time kit 0
  };
  CFakeFrameSection program;
  program.values = {{0, 0}, {0x302, 7}, {0x1302, 9}};
  CFakeFrameSoundSection sound;
  sound.owners = {{0, &program}, {0x302, &program}, {0x1302, &program}};
  CFakeFrameSection kits;
  synth.soundSections[SK_PROGEDIT] = &sound;
  synth.drumKitSection = &kits;
  synth.modeGroup = 2;
  for (const Case& c : cases) {
    program.values[0] = c.oscMode;
    synth.bank = c.bank;
    synth.editOsc = c.editOsc;
    kits.writes.clear();
    auto* page = bench.Build<GlobalDrumKitLayer>(&synth);  // shown once
    std::vector<std::pair<int, int>> kitWrites;
    for (const auto& write : kits.writes)
      if (write.first == kKitRow) kitWrites.push_back(write);
    ASSERT_EQ(kitWrites.size(), c.written >= 0 ? 1u : 0u) << c.oscMode << " " << int(c.bank);
    if (c.written >= 0) {
      EXPECT_EQ(kitWrites[0].second, c.written);
    }
    // Shown again without a drum program, the kit it has is not written again.
    if (c.oscMode != 0) continue;
    kits.writes.clear();
    page->Show(false);
    EXPECT_TRUE(kits.writes.empty());
  }
  synth.soundSections[SK_PROGEDIT] = nullptr;
  synth.drumKitSection = nullptr;
}

TEST_F(GlobalPagesDoubleTest, KeyChaseTakesTheLastNoteOnOfATick) {
  auto* page = bench.Build<GlobalDrumKitLayer>(&synth);
  CPvlControl* key = page->FindControl(GlobalDrumKitLayer::kKeyFieldId, 0);
  CPvlControl* chase = page->FindControl(GlobalDrumKitLayer::kKeyChaseId, 0);
  ASSERT_NE(key, nullptr);
  ASSERT_NE(chase, nullptr);
  page->Tick(16);
  const uint8_t noteOn[] = {0x99, 40, 100}, silentOn[] = {0x99, 45, 0}, noteOff[] = {0x89, 47, 0};
  page->OnMIDIMessage(&synth, noteOn, 3);  // chase off: nothing
  page->Tick(16);
  EXPECT_EQ(key->GetValue(), 60);
  page->OnControlLButtonDown(chase, 0, 0, 0);
  EXPECT_EQ(chase->GetValue(), 1);
  page->OnMIDIMessage(&synth, noteOn, 3);
  page->OnMIDIMessage(&synth, silentOn, 3);  // the instrument's note-off form still selects
  page->OnMIDIMessage(&synth, noteOff, 3);   // a note-off never does
  page->Tick(16);
  EXPECT_EQ(key->GetValue(), 45);
  page->OnMIDI(0x90, 50, 90);
  page->Tick(16);
  EXPECT_EQ(key->GetValue(), 50);
}

}  // namespace
}  // namespace N58237

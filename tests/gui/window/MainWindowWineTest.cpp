// The main window in a window on a model root: it opens on Program Play with its top bar, opens
// and closes the Browse window and the About box on its idle tick, joins exactly its sections,
// and opens and closes fifty times without leaving a thread, window or GDI object behind.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/controls/TabControl.h"
#include "gui/frame/window/AboutLayer.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/frame/window/NonLinearKnob.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlWindow.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/ExBankRegistry.h"
#include "platform/win32/PopupMenu.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRoot.h"
#include "tests/support/OwnThreadCount.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/StubRemoteSynth.h"

namespace N58237 {
namespace {

using namespace mainwin;

// Drives the main window by hand: a test opens a host window with OpenWindow, calls
// CreateMainWindow on a model root, sends presses or MIDI straight to the layer, and reads its
// controls and the window's layers back. Tick pumps the queued model work and then runs the
// layer's idle step, where deferred actions such as opening the About box or closing Browse take
// place, so several checks come in pairs, before and after a tick. Context, dispatch and root are
// made afresh for each test by gtest. The main window goes first, then its host window, then the
// root in TearDown.
class MainWindowWine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.HasCaches());
    root.reset(CreateOfflineRoot(&dispatch));
    ASSERT_NE(root, nullptr);
    dispatch.PumpAll();
  }
  // The menu answerer is static and outlives the test, and the lambdas installed here capture
  // locals of the test body by reference, so it is cleared before another test could call it.
  void TearDown() override {
    CPvlPopupMenu::SetAnswererForTest(nullptr);
    root.reset();
  }
  // Create's result goes back to the caller, which asserts on it. The size 822 x 600 is the one
  // the main layer is later expected to fill.
  bool OpenWindow(CPvlWindow* window) {
    window->SetEditorContext(&context);  // as the editor hands its context to its window
    return window->Create("editor", 0, 0, 822, 600, CPvlWindow::kCaption, nullptr, nullptr);
  }
  // Each cast adds 1 for a ModalLayer and 0 for another kind of layer, so Browse and About boxes
  // count alike.
  int ModalLayers(CPvlWindow* window) {
    int n = 0;
    for (int i = 0; i < window->GetLayerCount(); ++i) n += dynamic_cast<ModalLayer*>(window->GetLayer(i)) != nullptr;
    return n;
  }
  // Pumping comes first so that the layer's step sees the model events already delivered. Only the
  // main layer is ticked here, not the other layers of the window.
  void Tick(BackgroundLayer* layer, int times = 1) {
    for (int i = 0; i < times; ++i) {
      dispatch.PumpAll();
      layer->Tick(16);
    }
  }

  CEditorContext context;  // the skin caches, held while the fixture lives
  // Declared before root, which is created on its address, so it is destroyed after root.
  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
};

TEST_F(MainWindowWine, OpensOnProgramPlayWithTheTopBar) {
  guitest::RecordingWindow window;
  ASSERT_TRUE(OpenWindow(&window));
  // The mode is set and pumped before the main window exists, so the window has to pick it up as
  // it opens rather than from a later change.
  root->SetMode(MODE_PROGPLAY);
  dispatch.PumpAll();
  // Taken before the main window is added. The count must return to this number after
  // DestroyMainWindow, which shows that no layer stayed behind.
  const int windowLayers = window.GetLayerCount();
  BackgroundLayer* layer = CreateMainWindow(&window, nullptr, root.get());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetWidth(), 822);
  EXPECT_EQ(layer->GetHeight(), 600);
  const int ids[] = {kSoundNumber,  kSoundName,       kNextSound, kPreviousSound, kCategoryDropdown, kBankDropdown,
                     kTempoField,   kDrumTrackSwitch, kArpSwitch, kTempoLed,      kTempoKnob,        kUtilityButton,
                     kBrowseButton, kCombiTabs,       kSeqTabs,   kProgTabs,      kGlobalTabs,       kLogo,
                     kKeyboard};
  for (int id : ids) EXPECT_NE(layer->FindControl(id, 0), nullptr) << id;
  // A mode button is found by its own id together with its index as the second argument; the knob
  // mode buttons below follow the same pattern.
  for (int b = 0; b < 4; ++b) EXPECT_NE(layer->FindControl(ModeButtonId(b), b), nullptr) << b;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NE(layer->FindControl(kRealTimeKnobFirst + i, 0), nullptr);
    EXPECT_NE(layer->FindControl(kKnobLabelFirst + i, 0), nullptr);
  }
  for (int i = 0; i < 3; ++i) EXPECT_NE(layer->FindControl(kKnobModeFirst + i, i), nullptr);
  // Both wheels share one id and differ only in the second argument: 0 is pitch, 1 is modulation.
  for (int sub = 0; sub < 2; ++sub) EXPECT_NE(layer->FindControl(kWheels, sub), nullptr);
  // The receiver count below follows from these: 8 + 8 Combination and Sequencer pages, less the 2
  // master-effect pages, plus the Drum Kit page, gives 15.
  const int pageCounts[4] = {8, 8, 9, 6};
  for (int b = 0; b < 4; ++b) ASSERT_EQ(layer->GetTabControl(b)->GetPageCount(), pageCounts[b]);
  // The Combination and Sequencer pages and the Drum Kit page take the frame's note-ons; the two
  // master-effect pages have no lamps and take none.
  EXPECT_EQ(layer->GetMIDIReceivers().size(), 15u);

  Tick(layer);
  EXPECT_EQ(layer->GetModeButtonIndex(), kButtonProg);
  CTabControl* prog = layer->GetTabControl(kButtonProg);
  EXPECT_TRUE(prog->IsVisible());
  EXPECT_EQ(prog->GetSelectedIndex(), 0);
  for (int b : {kButtonCombi, kButtonSeq, kButtonGlobal}) EXPECT_FALSE(layer->GetTabControl(b)->IsVisible()) << b;
  EXPECT_EQ(layer->FindControl(kTempoField, 0)->GetText(), std::string("120.00"));
  auto* knob = dynamic_cast<CPvlCtrlNonLinearKnob*>(layer->FindControl(kTempoKnob, 0));
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->GetValue(), 120);
  EXPECT_EQ(knob->GetPivotFrame(), 63);

  // The bank menu through the platform menu: the program banks with the invalid ones greyed and
  // the current one checked.
  SoundDesignation before = kNoSound;
  // The expected check mark comes from the model's current sound, so the test does not depend on
  // which bank the root starts in.
  root->GetCurrentSound(&before, 0);
  std::vector<PvlPopupMenuItem> banks;
  CPvlPopupMenu::SetAnswererForTest([&banks](const std::vector<PvlPopupMenuItem>& items, int, int) {
    banks = items;
    // Item ids are the bank index plus 1, so this answer picks the item at index 2. The checks
    // below look only at the items offered, not at the bank chosen.
    return 3u;
  });
  EXPECT_TRUE(layer->OnControlLButtonDown(layer->FindControl(kBankDropdown, 0), 0, 0, 0));
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(banks.empty());
  for (size_t i = 0; i < banks.size(); ++i) {
    EXPECT_EQ(banks[i].id, i + 1);
    EXPECT_EQ(banks[i].greyed, !root->IsValidBank(MODE_PROGPLAY, int(i))) << i;
    EXPECT_EQ(banks[i].checked, int(i) == before.bank) << i;
  }

  // The About box: the logo menu's second item, opened on the next tick, with the version of the
  // module's resource.
  std::vector<PvlPopupMenuItem> seen;
  CPvlPopupMenu::SetAnswererForTest([&seen](const std::vector<PvlPopupMenuItem>& items, int, int) {
    seen = items;
    return kLogoAbout;
  });
  EXPECT_TRUE(layer->OnControlLButtonDown(layer->FindControl(kLogo, 0), 0, 0, 0));
  // Asserted, not just expected, because the next lines index both items.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].id, kLogoAllSoundOff);
  EXPECT_EQ(seen[0].text, "All Sound Off");
  EXPECT_EQ(seen[1].text, "About ");  // no plug-in object: no product string
  // Choosing the item only leaves a request; the layer appears in the tick that follows.
  EXPECT_EQ(layer->GetAboutLayer(), nullptr);
  Tick(layer);
  ASSERT_NE(layer->GetAboutLayer(), nullptr);
  EXPECT_EQ(layer->GetFileVersion(), "1.0.0");
  EXPECT_EQ(layer->GetAboutLayer()->GetTitleLine(), " Ver. 1.0.0");
  // Any press closes it on the next tick.
  layer->GetAboutLayer()->OnLButtonDown(nullptr, 5, 5, 0);
  Tick(layer);
  EXPECT_EQ(layer->GetAboutLayer(), nullptr);
  EXPECT_EQ(ModalLayers(&window), 0);

  DestroyMainWindow(&window, layer);
  EXPECT_EQ(window.GetLayerCount(), windowLayers);
  window.Destroy();
}

TEST_F(MainWindowWine, AboutBoxListsInstalledExpansions) {
  guitest::RecordingWindow window;
  ASSERT_TRUE(OpenWindow(&window));
  ExBankRegistryPair* pair = root->GetExBankRegistries();
  ASSERT_NE(pair, nullptr);
  // The ids run on through both loops, 100 to 102 and then 103 to 106, so no two banks share one.
  int id = 100;
  for (const char* name : {"ROM", "ROM2", "E12"}) pair->Get(false)->AddBank(id++, name, name, 1);
  for (const char* name : {"ROM", "ROM2", "EX1", "EXA"}) pair->Get(true)->AddBank(id++, name, name, 1);
  const int windowLayers = window.GetLayerCount();
  BackgroundLayer* layer = CreateMainWindow(&window, nullptr, root.get());
  ASSERT_NE(layer, nullptr);
  // Both requests are posted before a tick, and two ticks follow, so a second request that had
  // been kept would get its chance to open another box.
  layer->PostAboutRequest();
  layer->PostAboutRequest();
  Tick(layer, 2);
  ASSERT_NE(layer->GetAboutLayer(), nullptr);
  EXPECT_EQ(ModalLayers(&window), 1) << "a second request while one is open does nothing";
  // The line merges both registries: E12 from the first is shown as EX12, EX1 from the second
  // stays as it is, and ROM, ROM2 and EXA are left out.
  EXPECT_EQ(layer->GetAboutLayer()->GetExpansionLine(), "QV-LNK-PCM:  EX1 EX12");
  EXPECT_EQ(layer->GetAboutLayer()->GetControlCount(), 2);
  DestroyMainWindow(&window, layer);
  EXPECT_EQ(window.GetLayerCount(), windowLayers) << "the open About box goes with the main window";
  window.Destroy();
}

TEST_F(MainWindowWine, BrowseWindowOpensOnceAndClosesOnTheNextTick) {
  guitest::RecordingWindow window;
  ASSERT_TRUE(OpenWindow(&window));
  BackgroundLayer* layer = CreateMainWindow(&window, nullptr, root.get());
  ASSERT_NE(layer, nullptr);
  Tick(layer);
  CPvlControl* browse = layer->FindControl(kBrowseButton, 0);
  // Browse opens inside the press itself, unlike the About box: the layer is counted below with no
  // tick in between.
  EXPECT_TRUE(layer->OnControlLButtonDown(browse, 0, 0, 0));
  EXPECT_TRUE(layer->OnControlLButtonDown(browse, 0, 0, 0));
  EXPECT_EQ(ModalLayers(&window), 1) << "two Browse presses give one layer";
  EXPECT_EQ(browse->GetValue(), 1);
  ASSERT_NE(layer->GetBrowseTabControl(), nullptr);
  EXPECT_EQ(layer->GetBrowserData()->Pages().size(), 1u);

  // A press inside a control of the modal layer falls through; elsewhere it closes on the next tick.
  ModalLayer* modal = layer->GetBrowseLayer();
  // One pixel in from the corner of the tab control is a point surely within its bounds.
  const PvlRect tabs = layer->GetBrowseTabControl()->GetBounds();
  EXPECT_FALSE(modal->OnLButtonDown(nullptr, tabs.left + 1, tabs.top + 1, 0));
  // A close request wrongly left by that press would take effect in this tick.
  Tick(layer);
  EXPECT_NE(layer->GetBrowseLayer(), nullptr);
  // This point lies inside the 822 x 600 window but away from the controls, so the layer takes the
  // press and marks itself for closing.
  EXPECT_TRUE(modal->OnLButtonDown(nullptr, 800, 590, 0));
  EXPECT_NE(layer->GetBrowseLayer(), nullptr) << "never torn down inside the press";
  // The browse layer goes away here, so modal must not be used after this tick.
  Tick(layer);
  EXPECT_EQ(layer->GetBrowseLayer(), nullptr);
  EXPECT_EQ(ModalLayers(&window), 0);
  EXPECT_EQ(browse->GetValue(), 0);
  EXPECT_TRUE(layer->GetBrowserData()->Pages().empty());

  // A mode change closes it on the next tick; the browser's data still hears the model.
  layer->OnControlLButtonDown(browse, 0, 0, 0);
  ASSERT_NE(layer->GetBrowseLayer(), nullptr);
  // The event handler is called directly; the root itself is not switched to Combination.
  layer->OnModeChanged(root.get(), MODE_COMBIPLAY);
  Tick(layer);
  EXPECT_EQ(layer->GetBrowseLayer(), nullptr);
  EXPECT_FALSE(root->AddSink(layer->GetBrowserData())) << "still registered";

  // Not in GLOBAL.
  for (int b = 0; b < 4; ++b) layer->FindControl(ModeButtonId(b), b)->SetValue(b == kButtonGlobal ? 1 : 0, false);
  // The press still counts as handled, though nothing opens and the button stays at 0.
  EXPECT_TRUE(layer->OnControlLButtonDown(browse, 0, 0, 0));
  EXPECT_EQ(layer->GetBrowseLayer(), nullptr);
  EXPECT_EQ(browse->GetValue(), 0);
  DestroyMainWindow(&window, layer);
  window.Destroy();
}

TEST_F(MainWindowWine, InstrumentMIDIMovesTheKeyboardAndWheels) {
  guitest::RecordingWindow window;
  ASSERT_TRUE(OpenWindow(&window));
  BackgroundLayer* layer = CreateMainWindow(&window, nullptr, root.get());
  ASSERT_NE(layer, nullptr);
  CPvlControl* pitch = layer->FindControl(kWheels, 0);
  CPvlControl* modulation = layer->FindControl(kWheels, 1);
  ASSERT_NE(pitch, nullptr);
  ASSERT_NE(modulation, nullptr);
  EXPECT_EQ(pitch->GetValue(), 640);
  EXPECT_EQ(modulation->GetValue(), 635);
  // Data bytes 0x00 and 0x40 make the 14-bit bend 0x40 * 128 + 0 = 8192, the MIDI centre, which is
  // 635 on a wheel running from 0 to 1270.
  layer->OnMIDI(0xE0, 0x00, 0x40);
  EXPECT_EQ(pitch->GetValue(), 635);
  // Controller 1 moves the wheel up from the middle: the full value 127 gives 127 * 10 = 1270.
  layer->OnMIDI(0xB0, 1, 127);
  EXPECT_EQ(modulation->GetValue(), 1270);
  // Controller 2 works the same wheel downwards, so its full value 127 ends at 0, not at 1270.
  layer->OnMIDI(0xB0, 2, 127);
  EXPECT_EQ(modulation->GetValue(), 0);
  layer->OnMIDI(0xB0, 7, 127);
  EXPECT_EQ(modulation->GetValue(), 0) << "other controllers leave it";
  // Registering a page twice keeps one entry.
  const size_t receivers = layer->GetMIDIReceivers().size();
  layer->RegisterMIDIReceivers(layer->GetTabControl(kButtonCombi)->GetPage(0));
  EXPECT_EQ(layer->GetMIDIReceivers().size(), receivers) << "a page is registered once";
  DestroyMainWindow(&window, layer);
  window.Destroy();
}

// A model root whose commands all fail.
class FailingSynth : public CStubRemoteSynth {
 public:
  // Codes in the order they were run; the arguments are not kept.
  std::vector<int> commands;
  bool ExecuteCommand(int code, int, int, int, int, int* result) override {
    commands.push_back(code);
    // The high bit is set, so the result is negative as an int, and a caller sees the failure both
    // here and in the return value.
    if (result != nullptr) *result = static_cast<int>(0x80000004u);
    return false;
  }
};

// The presets saved as the window closes: the command runs, and its failure shows no box.
TEST_F(MainWindowWine, AFailedSavePresetAtCloseShowsNothing) {
  guitest::RecordingWindow window;
  ASSERT_TRUE(OpenWindow(&window));
  // Declared after window and used by the layer, so the layer must be destroyed before the test
  // body ends.
  FailingSynth synth;
  BackgroundLayer* layer = CreateMainWindow(&window, nullptr, &synth);
  ASSERT_NE(layer, nullptr);
  layer->Tick(16);
  layer->OpenBrowse();
  ASSERT_NE(layer->GetBrowseLayer(), nullptr);
  // The two flags are set by hand in place of user input, and the next tick acts on both: it saves
  // the presets and removes the layer.
  layer->GetBrowseLayer()->savePresetsOnClose = true;
  layer->GetBrowseLayer()->closeRequested = true;
  // Installed before the tick, so that a box shown by mistake would be recorded in Asked and
  // answered with Ok.
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  layer->Tick(16);
  EXPECT_EQ(layer->GetBrowseLayer(), nullptr);
  EXPECT_EQ(synth.commands, std::vector<int>{RSCMD_SAVEPRESET});
  EXPECT_TRUE(boxes.Asked().empty());
  DestroyMainWindow(&window, layer);
  window.Destroy();
}

// Every section of the model root that the main window could join, each once.
std::vector<ISection*> CandidateSections(IRemoteSynth* synth) {
  std::vector<ISection*> all;
  // Drops null and repeated sections but keeps the order of discovery. A section reached by two
  // routes would otherwise be counted twice in the joined total.
  auto add = [&all](ISection* s) {
    if (s == nullptr) return;
    for (ISection* known : all)
      if (known == s) return;
    all.push_back(s);
  };
  for (int mode = 0; mode < 5; ++mode) {
    ISoundSection* sound = synth->GetSoundSection(mode);
    add(sound);
    // Probes 64 ids per mode, 0x0000 to 0x3F00; an id without a section is skipped when
    // GetSubSection returns false.
    for (int id = 0; id < 0x4000; id += 0x100) {
      ISection* sub = nullptr;
      if (sound != nullptr && sound->GetSubSection(id, &sub)) add(sub);
    }
  }
  for (ISection* s : {synth->GetRTCSection(), synth->GetGlobalSection(), synth->GetSetupSection(),
                      synth->GetAutomationSection(), synth->GetHighLevelParamSection()})
    add(s);
  add(synth->GetDrumKitSection());
  add(synth->GetArpPatternSection());
  return all;
}

// Membership is tested by trying to remove the sink, which succeeds only if it was joined. It is
// then added again, so the probe leaves the section joined as before.
bool HoldsSink(ISection* section, ISectionSink* sink) {
  if (!section->RemoveSink(sink)) return false;
  section->AddSink(sink);
  return true;
}

TEST_F(MainWindowWine, SectionSinkJoinsExactlyTheListedSections) {
  guitest::RecordingWindow window;
  ASSERT_TRUE(OpenWindow(&window));
  BackgroundLayer* layer = CreateMainWindow(&window, nullptr, root.get());
  ASSERT_NE(layer, nullptr);
  // Sections know the layer by its ISectionSink base, so the probes use that pointer.
  ISectionSink* sink = layer;
  // A set, so a section listed twice counts once. With all of them present and distinct it holds 5
  // sound sections, 2 shared ones, 2 single subsections, 32 of mode 0 and 32 of mode 4, 73 in all.
  std::set<ISection*> want;
  for (int mode : {2, 3, 0, 1, 4}) want.insert(root->GetSoundSection(mode));
  want.insert(root->GetRTCSection());
  want.insert(root->GetGlobalSection());
  auto sub = [this, &want](int mode, int id) {
    ISection* s = nullptr;
    if (root->GetSoundSection(mode)->GetSubSection(id, &s) && s != nullptr) want.insert(s);
  };
  sub(3, 0);
  sub(2, 0x100);
  for (int id = 0x0C00; id <= 0x2B00; id += 0x100) sub(0, id);  // 0x0C00-0x1B00 and 0x1C00-0x2B00
  for (int id = 0x0B00; id <= 0x1A00; id += 0x100) sub(4, id);
  for (int id = 0x2B00; id <= 0x3A00; id += 0x100) sub(4, id);
  int joined = 0;
  for (ISection* section : CandidateSections(root.get())) {
    const bool holds = HoldsSink(section, sink);
    EXPECT_EQ(holds, want.count(section) != 0);
    joined += holds;
  }
  // Catches a wanted section that CandidateSections never reached, or a null one, which the loop
  // above could not report.
  EXPECT_EQ(joined, int(want.size()));
  EXPECT_EQ(layer->GetSinkSections().size(), want.size());
  std::vector<ISection*> sections = CandidateSections(root.get());
  // Destroy is called on its own, not through DestroyMainWindow, so that the layer still exists
  // while the sections and the root are asked whether they hold it.
  layer->Destroy();
  for (ISection* section : sections) EXPECT_FALSE(HoldsSink(section, sink));
  EXPECT_FALSE(root->RemoveSink(layer)) << "the event handler left the model";
  // The window lets go of the pointer before the layer is deleted by hand.
  window.RemoveLayer(layer, false);
  delete layer;
  window.Destroy();
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  // TRUE keeps the enumeration going; FALSE would stop it at the first window.
  return TRUE;
}

// EnumThreadWindows visits the thread's top-level windows, hidden ones included, but not child
// windows.
int WindowCount() {
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&n));
  return n;
}

TEST_F(MainWindowWine, FiftyOpenCloseCyclesLeaveNothingBehind) {
  // An ASSERT inside the lambda leaves only that cycle; the test body goes on with the next one.
  auto cycle = [this](bool waitForBlink) {
    CPvlWindow window;
    ASSERT_TRUE(OpenWindow(&window));
    BackgroundLayer* layer = CreateMainWindow(&window, nullptr, root.get());
    ASSERT_NE(layer, nullptr);
    // A fast tempo keeps the wait short: at 300 beats per minute a beat lasts 60000 / 300 = 200
    // ms, well within the roughly one second the loop below allows.
    layer->GetLedTimer()->SetTempo(300);
    Tick(layer);
    if (waitForBlink) {
      CPvlControl* led = layer->FindControl(kTempoLed, 0);
      const int first = led->GetValue();
      bool toggled = false;
      for (int i = 0; i < 100 && !toggled; ++i) {
        ::Sleep(10);
        // The LED is read only after a tick, which gives the layer the chance to show a change.
        Tick(layer);
        toggled = led->GetValue() != first;
      }
      EXPECT_TRUE(toggled) << "the LED blinks";
    }
    DestroyMainWindow(&window, layer);
    window.Destroy();
    // Handles messages still queued after the window is gone, so they do not pile up into the next
    // cycle or the final counts.
    guitest::PumpMessages();
  };
  cycle(true);  // the first opening creates what lives for the process (caches, classes)
  // The baselines are taken after a full cycle that waited for a blink, so what is created once on
  // first use is already included.
  const int threads = OwnThreadCount();
  const int windows = WindowCount();
  const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  // Cycles 0, 10, 20, 30 and 40 wait for the LED; the other 45 close at once, which also covers
  // closing before a blink was seen.
  for (int i = 0; i < 50; ++i) cycle(i % 10 == 0);
  EXPECT_EQ(OwnThreadCount(), threads);
  EXPECT_EQ(WindowCount(), windows);
  // Equality is strict: a single GDI object lost per cycle would show up as a difference of 50.
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
}

}  // namespace
}  // namespace N58237

#pragma once
// The main window over a model root that the loopback ports connect to the simulated TESKA, in an
// editor-sized window, the root in Program Play: the fixture of the Windows tests that watch what
// the instrument hears, with the hands those tests press, type and wait with.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/EditTextEngine.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/LayerBase.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlWindow.h"
#include "link/RemoteMIDIImpl.h"
#include "link/interfaces/RemoteMIDI.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/win32/PopupMenu.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OwnedLoopbackDevices.h"
#include "tests/support/SimulatedProgramRule.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {

class MainWindowOnTheInstrument : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.HasCaches());
    // Time moves on only while nothing is in flight: the simulated instrument answers inside the
    // send on the link's sender thread, so once the message has left, a wait still running can end
    // only by its time (a time-out or a pause). Until then the link's thread gets real time.
    ui.SetOnModalIdle([this](CFakeProgressUI&) {
      if (NothingInFlight()) {
        clock.Advance(1);
      } else {
        ::Sleep(1);
      }
      dispatch.Pump();
    });
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.progressUI = realProgressWindow ? nullptr : &ui;
    env.createInput = [this] { return static_cast<IMIDIIn*>(new OwnedLoopbackIn(&pair.in)); };
    env.createOutput = [this] { return static_cast<IMIDIOut*>(new OwnedLoopbackOut(&pair.out)); };
    root.reset(CreateRemoteSynth(nullptr, env));
    ASSERT_NE(root, nullptr);
    BeforeConnect();
    link = root->GetRemoteMIDI();
    if (openLink) {
      ASSERT_TRUE(link->ConnectAutoSearch(root->Receiver(), true));
      root->SetConnected(true);
    }
    dispatch.Pump();
    root->SetMode(MODE_PROGPLAY);
    dispatch.Pump();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("editor", 0, 0, 822, 600, CPvlWindow::kCaption, nullptr, nullptr));
    layer = CreateMainWindow(&window, nullptr, root.get());
    ASSERT_NE(layer, nullptr);
    dispatch.Pump();
    layer->Tick(16);
    teska.ClearTranscript();
  }
  void TearDown() override {
    CPvlPopupMenu::SetAnswererForTest(nullptr);
    if (layer != nullptr) DestroyMainWindow(&window, layer);
    window.Destroy();
    if (link != nullptr) link->Close();
    root.reset();
  }

  // Called once the root exists, before the link connects.
  virtual void BeforeConnect() {}

  // The simulated instrument handles parameter and control changes as the TESKA does (it edits
  // its memory, and a program change chooses the sound it plays). Before SetUp.
  void AnswerAsTheInstrument() {
    teska.SetParamRule(InstrumentParamRule());
    teska.SetControlRule(InstrumentControlRule());
  }
  // The tempo LED's thread sleeps its half periods on the installed clock, which is virtual here:
  // each sleep moves the clock at once, so that it would race through the timeouts of the
  // commands' waits. Nothing of the LED is under test. After SetUp.
  void StopTheTempoLed() {
    if (layer != nullptr && layer->GetLedTimer() != nullptr) layer->GetLedTimer()->Stop();
  }
  // Whether the link's sender thread holds no message still to send (and so no answer still to
  // come from the simulated instrument).
  bool NothingInFlight() {
    auto* engine = root != nullptr ? dynamic_cast<CRemoteMIDIImpl*>(root->GetRemoteMIDI()) : nullptr;
    return engine == nullptr || !engine->Session().IsSending();
  }
  // The plug-in's memory becomes the instrument's, as a synchronisation leaves it. In BeforeConnect.
  void TakeTheInstrumentsMemory() {
    const std::vector<uint8_t> memory = InstrumentImage(teska);
    std::memcpy(root->GetMemoryImage()->Data(), memory.data(), SynthMemoryImage::kSize);
  }

  // As the editor ticks: the dispatcher, then every visible layer of the window.
  void Tick(int times = 1) {
    for (int n = 0; n < times; ++n) {
      clock.Advance(16);
      dispatch.Pump();
      for (int i = 0; i < window.GetLayerCount(); ++i) {
        auto* each = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
        if (each != nullptr && each->IsVisible()) each->Tick(16);
      }
    }
  }

  // The first difference between the editor's memory and the instrument's; empty when equal.
  std::string Apart() { return FirstImageDifference(root->GetMemoryImage()->Data(), InstrumentImage(teska).data()); }
  // The link's output thread sends on its own: ticks until the instrument's memory is the
  // editor's (bounded: a failure reports, it does not hang), then a while more for whatever would
  // come after. Without `follows` (the editor holds edits of its own, such as Global edits before
  // a Global Dump) the ticks run without waiting and nothing is compared.
  std::string Settle(bool follows = true) {
    for (int i = 0; follows && i < 3000 && !Apart().empty(); ++i) {
      ::Sleep(1);
      Tick();
    }
    for (int i = 0; i < 30; ++i) {
      ::Sleep(1);
      Tick();
    }
    return follows ? Apart() : std::string();
  }

  // The control of a row that a page of the window shows (not a hidden helper field placed
  // outside its page).
  CPvlControl* Shown(int id, int subId = 0) {
    for (int i = 0; i < window.GetLayerCount(); ++i) {
      auto* each = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
      CPvlControl* control = each != nullptr && each->IsVisible() ? each->FindControl(id, subId) : nullptr;
      if (control != nullptr && control->IsVisible() && control->GetBounds().right <= each->GetWidth() &&
          control->GetBounds().bottom <= each->GetHeight())
        return control;
    }
    return nullptr;
  }
  // A point of a control in window coordinates, given in the control's own.
  static PvlPoint At(CPvlControl* control, PvlPoint local) {
    const PvlRect& page = control->GetParentLayer()->GetRect();
    return PvlPoint{page.left + control->GetBounds().left + local.x, page.top + control->GetBounds().top + local.y};
  }
  static PvlPoint Centre(CPvlControl* control) {
    return At(control, PvlPoint{control->GetBounds().Width() / 2, control->GetBounds().Height() / 2});
  }
  // Where a click opens or focuses a field: a value bar's value text, the middle of the others.
  static PvlPoint TextPoint(CPvlControl* control) {
    if (auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(control)) {
      const PvlRect box = bar->GetTextBox();
      return At(control, PvlPoint{box.left + 2, (box.top + box.bottom) / 2});
    }
    return Centre(control);
  }
  // A press (or another button-down message) and a release at a window point, then two ticks.
  void Click(PvlPoint at, UINT down = WM_LBUTTONDOWN) {
    guitest::PostAt(window.GetHandle(), down, at.x, at.y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, at.x, at.y, 0);
    Tick(2);
  }
  // A double click as Windows reports one: press, release, double-click press, release; no tick.
  void DoubleClick(PvlPoint at) {
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, at.x, at.y, 0);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDBLCLK, at.x, at.y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, at.x, at.y, 0);
  }
  // A click on a control of the main window (the top bar, the keyboard).
  void Press(int id, int subId = 0) {
    CPvlControl* control = layer->FindControl(id, subId);
    ASSERT_NE(control, nullptr) << id;
    Click(Centre(control));
  }
  // Presses UTILITY and takes the first item whose text begins with `prefix`; false when the menu
  // offers none.
  bool ChooseUtility(const std::string& prefix) {
    bool offered = false;
    CPvlPopupMenu::SetAnswererForTest([&offered, prefix](const std::vector<PvlPopupMenuItem>& items, int, int) {
      for (const PvlPopupMenuItem& each : items)
        if (!each.greyed && each.text.rfind(prefix, 0) == 0) {
          offered = true;
          return each.id;
        }
      return 0u;
    });
    Click(TextPoint(layer->FindControl(mainwin::kUtilityButton, 0)));
    CPvlPopupMenu::SetAnswererForTest(nullptr);
    Tick(2);
    return offered;
  }
  // A click on OK of the command dialog the window shows, which then closes.
  void PressDialogOk() {
    CTabControl* modal = layer->GetModalTabControl();
    auto* dialog = modal != nullptr ? dynamic_cast<ZuLayerBase*>(modal->GetPage(0)) : nullptr;
    ASSERT_NE(dialog, nullptr) << "no dialog";
    Click(Centre(dialog->FindControl(CommandDialog::kOkId, 0)));
    Tick(3);
    EXPECT_EQ(layer->GetModalTabControl(), nullptr) << "the dialog stayed";
  }
  // A press and release on tab `index` of a bar.
  void ClickTab(CTabControl* bar, int index) {
    ASSERT_NE(bar, nullptr);
    const PvlRect& r = bar->GetBounds();
    int x = -1;
    for (int i = 0, tab = -1; i < r.Width() && x < 0; ++i)
      x = bar->TabFromPoint(i, 10, &tab) != 0 && tab == index ? i : -1;
    ASSERT_GE(x, 0) << "no tab " << index << " on the bar";
    Click(At(bar, PvlPoint{x + 4, 10}));
  }
  // Characters and keys go where the keyboard is: to the key window while a control holds one,
  // else to the editor's window.
  HWND Keys() {
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    return keys != nullptr ? keys : window.GetHandle();
  }
  void Type(const std::string& text) {
    for (char c : text) ::SendMessageA(Keys(), WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  void Key(WPARAM key) {
    ::SendMessageA(Keys(), WM_KEYDOWN, key, 1);
    ::SendMessageA(Keys(), WM_KEYUP, key, 0xC0000001);
    Tick(2);
  }

  // Parameter changes the instrument heard so far, of any part.
  int ParamChangesHeard() {
    int n = 0;
    for (const auto& [part, count] : teska.ParamCounts()) n += count;
    return n;
  }
  // The index in a tab set of the page of that class; -1 when none.
  int TabOf(int set, const std::type_info& page) {
    CTabControl* tabs = layer->GetTabControl(set);
    for (int i = 0; tabs != nullptr && i < tabs->GetPageCount(); ++i)
      if (typeid(*tabs->GetPage(i)) == page) return i;
    return -1;
  }
  // The engine of a field open for typing (a value bar, a knob or a value box); null when the
  // control holds no open entry.
  static CPvlEditTextEngine* EngineOf(CPvlControl* control) {
    if (auto* b = dynamic_cast<CWyCtrlHorizontalValueBar*>(control)) return b->IsEditing() ? b->GetEngine() : nullptr;
    if (auto* k = dynamic_cast<CTqrCtrlKnob*>(control)) return k->IsEditing() ? k->GetEngine() : nullptr;
    if (auto* t = dynamic_cast<CPvlCtrlCharEditText*>(control)) return t->IsEditing() ? t->GetEngine() : nullptr;
    return nullptr;
  }
  static bool Editing(CPvlControl* control) { return EngineOf(control) != nullptr; }

  // true: the link shows its own progress dialog, a real window, in place of the fake `ui`.
  bool realProgressWindow = false;
  bool openLink = true;    // false: the window opens before any connection, as at the plug-in's start
  CEditorContext context;  // the skin caches, held while the fixture lives
  ScopedVirtualClock clock;
  CLoopbackMIDIPair pair;
  CSimulatedTeska teska{&pair.out, &pair.in};
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  std::unique_ptr<CRemoteSynthImpl> root;
  IRemoteMIDI* link = nullptr;
  guitest::RecordingWindow window;
  BackgroundLayer* layer = nullptr;
};

// The rig as after a synchronisation: the instrument answers as the TESKA does, both memories are
// alike, and the tempo LED is still.
class MainWindowInSync : public MainWindowOnTheInstrument {
 protected:
  void SetUp() override {
    AnswerAsTheInstrument();
    MainWindowOnTheInstrument::SetUp();
    StopTheTempoLed();
  }
  void BeforeConnect() override { LoadInstrumentImage(teska, root->GetMemoryImage()->Data()); }
};

// The rig as after a synchronisation with an instrument that holds its factory memory: named
// programs, combinations, songs, kits and patterns whose sounds differ, so that a wrong record
// shows.
class MainWindowOnFactoryMemory : public MainWindowInSync {
 protected:
  void BeforeConnect() override {
    LoadFactoryMemory(teska);
    TakeTheInstrumentsMemory();
  }
};

}  // namespace N58237

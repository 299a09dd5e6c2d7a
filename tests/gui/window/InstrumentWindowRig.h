#pragma once
// The main window over a model root that the loopback ports connect to the simulated TESKA, in an
// editor-sized window, the root in Program Play: the fixture of the Windows tests that watch what
// the instrument hears.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "gui/frame/LayerBase.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlWindow.h"
#include "link/interfaces/RemoteMIDI.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/win32/PopupMenu.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OwnedLoopbackDevices.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {

class MainWindowOnTheInstrument : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.HasCaches());
    // Real time passes too, so the instrument's thread answers before the virtual clock times out.
    ui.SetOnModalIdle([this](CFakeProgressUI&) {
      ::Sleep(1);
      clock.Advance(1);
      dispatch.Pump();
    });
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.progressUI = &ui;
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

}  // namespace N58237

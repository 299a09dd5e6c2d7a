#pragma once
// The main window over a model root on a fake link, in a hidden editor-sized window, the root in
// Program Play: the fixture of the main window's Windows tests. Ticks as the editor does.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "gui/frame/TabPageLayer.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlFileDialog.h"
#include "gui/framework/PvlWindow.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/win32/PopupMenu.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OfflineRoot.h"

namespace N58237 {

class MainWindowRig : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.HasCaches());
    root.reset(CreateOfflineRoot(&dispatch));
    ASSERT_NE(root, nullptr);
    root->SetMode(MODE_PROGPLAY);
    dispatch.PumpAll();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("editor", 0, 0, 822, 600, CPvlWindow::kCaption, nullptr, nullptr));
    layer = CreateMainWindow(&window, nullptr, root.get());
    ASSERT_NE(layer, nullptr);
    Tick();
  }
  void TearDown() override {
    CPvlPopupMenu::SetAnswererForTest(nullptr);
    PvlSetFileDialogAnswererForTest(nullptr);
    if (layer != nullptr) DestroyMainWindow(&window, layer);
    window.Destroy();
    root.reset();
  }
  // As the editor ticks: every visible layer of the window, the main window and the pages.
  void Tick(int times = 1) {
    for (int n = 0; n < times; ++n) {
      dispatch.PumpAll();
      for (int i = 0; i < window.GetLayerCount(); ++i) {
        auto* each = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
        if (each != nullptr && each->IsVisible()) each->Tick(16);
      }
    }
  }
  // Paints every visible layer and saves the window as it shows them, as a PNG (a relative path
  // beside the test program); false when it could not be written.
  bool SaveWindowPicture(const std::string& path) {
    CPvlOffscreenContext canvas(layer->GetWidth(), layer->GetHeight());
    for (int i = 0; i < window.GetLayerCount(); ++i) {
      auto* each = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
      if (each == nullptr || !each->IsVisible() || each->GetBuffer() == nullptr) continue;
      each->Paint();
      const PvlRect& r = each->GetRect();
      each->GetBuffer()->BlitTo(&canvas, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0);
    }
    return canvas.GetBuffer() != nullptr && guitest::SavePng(*canvas.GetBuffer(), path);
  }
  int ModalLayers() {
    int n = 0;
    for (int i = 0; i < window.GetLayerCount(); ++i) n += dynamic_cast<ModalLayer*>(window.GetLayer(i)) != nullptr;
    return n;
  }

  CEditorContext context;  // the skin caches, held while the fixture lives
  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
  guitest::RecordingWindow window;
  BackgroundLayer* layer = nullptr;
};

}  // namespace N58237

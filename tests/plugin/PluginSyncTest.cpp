// The plug-in's editor while the connection at load synchronises the simulated TESKA of the WinMM
// stand-in (beside this program only): the main window is open from the start, the whole memory
// arrives without a question, nothing runs off its thread, and the editor then shows Program Play
// with the instrument's current program.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>

#include "gui/controls/TabControl.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/PvlControl.h"
#include "link/root/RemoteSynthImpl.h"
#include "platform/MessageBox.h"
#include "platform/ThreadCheck.h"
#include "plugin/N58237Vst.h"
#include "plugin/N97VstEditor.h"

namespace {

intptr_t VST_CALL Host(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterGetProductString:
      std::strncpy(static_cast<char*>(ptr), "Foreign Host", 63);
      return 1;
    default:
      return 0;
  }
}

std::atomic<int> g_threadReports{0};
std::atomic<int> g_boxes{0};

TEST(PluginSync, TheEditorOpenDuringTheSyncShowsProgramPlayAfterIt) {
  SetThreadCheckHook([](const char* where) {
    std::printf("thread check: %s\n", where);
    ++g_threadReports;
  });
  PvlSetMessageBoxAnswererForTest([](const PvlMessageBoxRequest& request) {
    std::printf("message box \"%s\": %s -> cancel\n", request.caption.c_str(),
                request.text.substr(0, request.text.find('\n')).c_str());
    ++g_boxes;
    return PvlMessageBoxAnswer::Cancel;
  });
  auto plugin = std::make_unique<N58237Vst>(&Host);
  ASSERT_TRUE(plugin->Init());
  AEffect* effect = plugin->getAeffect();
  HWND parent =
      ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "Foreign Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                        0, 900, 700, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(effect->dispatcher(effect, effEditOpen, 0, 0, parent, 0.0f), 1);
  auto* editor = static_cast<N97VstEditor*>(plugin->getEditor());
  N58237::BackgroundLayer* main = editor->GetProductRootLayer();
  ASSERT_NE(main, nullptr);

  // The host idles while the connection (run at the first pumped messages) synchronises; it keeps
  // its progress window open until the end.
  auto* root = dynamic_cast<N58237::CRemoteSynthImpl*>(plugin->GetRemoteSynth());
  ASSERT_NE(root, nullptr);
  const DWORD start = ::GetTickCount();
  int settled = 0;
  while (::GetTickCount() - start < 150000 && settled < 20) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    const bool busy = !root->IsConnected() || root->GetRemoteMIDI()->IsProgressOpen();
    settled = busy ? 0 : settled + 1;
  }
  ASSERT_GE(settled, 20) << "the synchronisation did not end";
  EXPECT_EQ(g_boxes.load(), 0);
  EXPECT_EQ(g_threadReports.load(), 0);

  // The instrument's memory is the editor's; the window shows Program Play with its program.
  EXPECT_EQ(root->GetMode(), 2);
  EXPECT_EQ(main->GetModeButtonIndex(), 2);
  CTabControl* prog = main->GetTabControl(2);
  ASSERT_NE(prog, nullptr);
  EXPECT_TRUE(prog->IsVisible());
  EXPECT_EQ(prog->GetSelectedPage(), prog->GetPage(0));
  N58237::SoundDesignation current{};
  root->GetCurrentSound(&current, 0);
  CPvlControl* number = main->FindControl(N58237::mainwin::kSoundNumber, 0);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetValue(), current.number);

  effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
  plugin.reset();
  ::DestroyWindow(parent);
  PvlSetMessageBoxAnswererForTest(nullptr);
  SetThreadCheckHook(nullptr);
}

}  // namespace

// The plug-in editor window: the host's calls, the tick posted to the GUI thread, mouse clicks
// reaching controls, and the process-wide class and GDI+ start-up.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/framework/BitmapCache.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlVstEditor.h"
#include "platform/ThreadCheck.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/BoundaryCapture.h"

using guitest::PumpUntil;
using guitest::RecordingControl;

namespace {

std::atomic<int> g_threadReports{0};
void CountReport(const char*) { ++g_threadReports; }

// An editor with one layer holding one control at (40, 30) of 20 x 20.
class TestEditor : public CPvlVstEditor {
 public:
  TestEditor() : control(&log, "control") { SetEditorRect(0, 0, 200, 120); }
  ~TestEditor() override { close(); }
  bool CreateRootLayer() override {
    if (!CPvlVstEditor::CreateRootLayer()) return false;
    layer.Create(0, 0, 200, 120, this);
    layer.Show(false);
    control.Create(40, 30, 20, 20, 1);
    layer.AddControl(&control, false);
    control.Show(false);
    control.Enable(false);
    return true;
  }
  void OnDestroyWindow() override {
    RemoveLayer(&layer, false);
    layer.Destroy();
    CPvlVstEditor::OnDestroyWindow();
  }
  void Tick() override {
    if (throwInTick) throw std::runtime_error("tick failed");
    ++ticks;
    if (::GetCurrentThreadId() != guiThread) ++foreignTicks;
    FlushDirtyRects();
  }

  std::vector<std::string> log;
  CPvlWindowLayer layer;
  RecordingControl control;
  int ticks = 0;
  int foreignTicks = 0;
  bool throwInTick = false;
  DWORD guiThread = ::GetCurrentThreadId();
};

class VstEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    SetThreadCheckHook(&CountReport);
    g_threadReports = 0;
  }
  void TearDown() override {
    SetThreadCheckHook(nullptr);
    ::DestroyWindow(parent);
    guitest::PumpMessages();
  }
  HWND parent = nullptr;
};

TEST_F(VstEditorTest, TicksRunOnTheGuiThreadFromOneIdleThread) {
  TestEditor editor;
  ERect* rect = nullptr;
  ASSERT_TRUE(editor.getRect(&rect));
  EXPECT_EQ(rect->right, 200);
  EXPECT_EQ(rect->bottom, 120);
  ASSERT_TRUE(editor.open(parent));
  EXPECT_TRUE(editor.IsOpened());
  EXPECT_TRUE(editor.isOpen());
  char cls[32] = {};
  ::GetClassNameA(editor.GetHandle(), cls, sizeof cls);
  EXPECT_STREQ(cls, "PvlVstEditorClass");
  EXPECT_EQ(::GetParent(editor.GetHandle()), parent);

  for (int i = 0; i < 20; ++i) editor.idle();  // many idle calls, one thread
  EXPECT_TRUE(editor.HasIdleThread());
  ASSERT_TRUE(PumpUntil([&] { return editor.ticks >= 3; }));
  EXPECT_EQ(editor.foreignTicks, 0);

  // WM_PAINT only marks a full copy for the next tick.
  ::InvalidateRect(editor.GetHandle(), nullptr, FALSE);
  ::UpdateWindow(editor.GetHandle());
  EXPECT_TRUE(editor.IsRedrawPending());
  int before = editor.ticks;
  ASSERT_TRUE(PumpUntil([&] { return editor.ticks > before; }));
  EXPECT_FALSE(editor.IsRedrawPending());

  editor.close();
  EXPECT_FALSE(editor.HasIdleThread());
  EXPECT_EQ(editor.GetHandle(), nullptr);
  int after = editor.ticks;
  guitest::PumpMessages();
  ::Sleep(50);
  guitest::PumpMessages();
  EXPECT_EQ(editor.ticks, after);  // no tick after close
  EXPECT_EQ(g_threadReports.load(), 0);
}

TEST_F(VstEditorTest, APostedClickReachesTheControlAndEmptySpaceTakesTheKeyboard) {
  TestEditor editor;
  ASSERT_TRUE(editor.open(parent));
  ::PostMessageA(editor.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 38));
  ASSERT_TRUE(PumpUntil([&] { return !editor.log.empty(); }));
  EXPECT_EQ(editor.log, (std::vector<std::string>{"control down 5,8"}));
  CPvlKey* key = &editor.Context().Key();
  EXPECT_NE(key->GetFocusOwner(), static_cast<CPvlKeyListener*>(&editor));

  // Nobody takes a press on empty space: the editor's key part takes the keyboard.
  ::SendMessageA(editor.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
  EXPECT_EQ(key->GetFocusOwner(), static_cast<CPvlKeyListener*>(&editor));
  // A release nobody takes releases the capture.
  struct Holder : CPvlMouseListener {
    int released = 0;
    bool OnCaptureReleased(CPvlMouse*) override { return ++released, true; }
  } holder;
  CPvlMouse* mouse = &editor.Context().Mouse();
  mouse->SetCapture(&holder, &editor);
  ::SendMessageA(editor.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(150, 100));
  EXPECT_EQ(holder.released, 1);
  EXPECT_EQ(mouse->GetCaptureHolder(), nullptr);
  EXPECT_EQ(mouse->GetWindow(), &editor);
  // The close takes the editor's keyboard and last mouse event with its window.
  editor.close();
  EXPECT_EQ(key->GetFocusOwner(), nullptr);
  EXPECT_EQ(mouse->GetWindow(), nullptr);
  EXPECT_EQ(g_threadReports.load(), 0);
}

// Two editors on one thread: a capture held in one routes none of the other's presses, and a
// press that gives one editor the keyboard leaves the other's key focus where it was.
TEST_F(VstEditorTest, TwoEditorsOnOneThreadKeepTheirOwnCaptureAndKeyFocus) {
  TestEditor first, second;
  ASSERT_TRUE(first.open(parent));
  ASSERT_TRUE(second.open(parent));
  struct Holder : CPvlMouseListener {
    std::vector<std::string> log;
    bool OnScreenLButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) override {
      log.push_back("holder down");
      return true;
    }
  } holder;
  first.Context().Mouse().SetCapture(&holder, &first);
  ::SendMessageA(second.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 38));
  EXPECT_EQ(second.log, (std::vector<std::string>{"control down 5,8"}));
  EXPECT_TRUE(holder.log.empty());
  EXPECT_EQ(second.Context().Mouse().GetCaptureHolder(), nullptr);
  EXPECT_EQ(first.Context().Mouse().GetCaptureHolder(), &holder);
  first.Context().Mouse().ReleaseCapture();

  // Presses on empty space: each editor's key part takes its own editor's keyboard.
  ::SendMessageA(first.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
  ::SendMessageA(second.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
  EXPECT_EQ(first.Context().Key().GetFocusOwner(), static_cast<CPvlKeyListener*>(&first));
  EXPECT_EQ(second.Context().Key().GetFocusOwner(), static_cast<CPvlKeyListener*>(&second));
  second.close();
  EXPECT_EQ(first.Context().Key().GetFocusOwner(), static_cast<CPvlKeyListener*>(&first));
  first.close();
  EXPECT_EQ(g_threadReports.load(), 0);
}

TEST_F(VstEditorTest, ClassAndObjectsLiveWhileAnEditorDoes) {
  EXPECT_EQ(CPvlVstEditor::GetEditorCount(), 0);
  WNDCLASSA info;
  auto* first = new TestEditor();
  {
    TestEditor second;
    EXPECT_EQ(CPvlVstEditor::GetEditorCount(), 2);
    delete first;
    EXPECT_TRUE(::GetClassInfoA(::GetModuleHandleA(nullptr), CPvlVstEditor::kClassName, &info));
    // close without an idle thread still destroys the window.
    ASSERT_TRUE(second.open(parent));
    HWND h = second.GetHandle();
    second.close();
    EXPECT_FALSE(::IsWindow(h));
  }
  EXPECT_EQ(CPvlVstEditor::GetEditorCount(), 0);
  EXPECT_FALSE(::GetClassInfoA(::GetModuleHandleA(nullptr), CPvlVstEditor::kClassName, &info));
}

// Each editor hands its own context down: its layers and controls find it, the host's knob mode
// stays with that editor, and GDI+ is up while it lives.
TEST_F(VstEditorTest, EachEditorHandsItsOwnContextDown) {
  TestEditor first;
  TestEditor second;
  ASSERT_TRUE(first.open(parent));
  EXPECT_EQ(first.layer.GetEditorContext(), &first.Context());
  EXPECT_EQ(first.control.GetEditorContext(), &first.Context());
  EXPECT_TRUE(first.Context().HasGdiplus());
  EXPECT_EQ(first.GetKnobMode(), CEditorContext::kKnobLinear);
  first.setKnobMode(CEditorContext::kKnobCircular);
  EXPECT_EQ(first.GetKnobMode(), CEditorContext::kKnobCircular);
  EXPECT_EQ(second.GetKnobMode(), CEditorContext::kKnobLinear);
  first.close();
}

// The skin caches are shared by the editors and live as long as the last of them: a second editor
// finds what the first decoded, and keeps its bitmaps and fonts when the first goes.
TEST_F(VstEditorTest, TheSkinCachesLiveAsLongAsTheLastEditor) {
  ASSERT_EQ(CEditorContext::CacheHolderCount(), 0);
  auto* first = new TestEditor();
  ASSERT_TRUE(first->Context().HasCaches());
  CPvlBmp* strip = first->Context().Bitmap("TextW4H9");
  ASSERT_NE(strip, nullptr);
  {
    TestEditor second;
    EXPECT_EQ(second.Context().Bitmaps(), first->Context().Bitmaps());
    EXPECT_EQ(second.Context().Fonts(), first->Context().Fonts());
    EXPECT_EQ(second.Context().Bitmap("TextW4H9"), strip);  // not decoded again
    delete first;
    ASSERT_EQ(CEditorContext::CacheHolderCount(), 1);
    BitmapFont* font = second.Context().Fonts()->FindFont("TextW4H9");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->strip, second.Context().Bitmap("TextW4H9"));
    ASSERT_TRUE(second.open(parent));  // the second editor still paints
    second.close();
  }
  EXPECT_EQ(CEditorContext::CacheHolderCount(), 0);
}

TEST_F(VstEditorTest, AWindowThatCannotBeMadeAnswersFalseAndKeepsNothing) {
  TestEditor editor;
  EXPECT_FALSE(editor.open(reinterpret_cast<HWND>(uintptr_t(0x7FF0))));  // no such parent
  EXPECT_EQ(editor.GetHandle(), nullptr);
  EXPECT_FALSE(editor.isOpen());
  EXPECT_EQ(editor.Context().Mouse().GetCaptureHolder(), nullptr);
  EXPECT_EQ(editor.Context().Key().GetFocusOwner(), nullptr);
  editor.close();
}

// The host closes the editor from inside a modal loop that one of the window's handlers runs (here
// the tick): the window goes at once and the subclass hears of it, while the layers stay until the
// outermost handler has returned; the editor opens again only after that.
class ClosingEditor : public TestEditor {
 public:
  HWND parent = nullptr;
  void Tick() override {
    if (!closeInTick) return;
    closeInTick = false;
    log.push_back("tick");
    close();
    close();  // a host that closes twice
    during.handle = GetHandle();
    during.layers = GetLayerCount();
    during.reopened = open(parent);
    log.push_back("tick returns");
  }
  void OnCloseDeferred() override { log.push_back("deferred"); }
  void OnDestroyWindow() override {
    log.push_back(IsHandlingMessage() ? "layers down inside a handler" : "layers down");
    TestEditor::OnDestroyWindow();
  }
  void OnHandlerLeave() override {
    if (!IsHandlingMessage() && !log.empty() && log.back() != "left") log.push_back("left");
  }
  bool closeInTick = false;
  struct {
    HWND handle = nullptr;
    int layers = 0;
    bool reopened = true;
  } during;
};

TEST_F(VstEditorTest, ACloseFromInsideAHandlerDestroysTheWindowNowAndTheLayersOnceItHasReturned) {
  ClosingEditor editor;
  editor.parent = parent;
  ASSERT_TRUE(editor.open(parent));
  HWND window = editor.GetHandle();
  ASSERT_NE(window, nullptr);
  editor.log.clear();
  editor.closeInTick = true;
  ::SendMessageA(window, CPvlVstEditor::kTickMessage, 0, 0);
  EXPECT_EQ(editor.log, (std::vector<std::string>{"tick", "deferred", "tick returns", "layers down", "left"}));
  EXPECT_EQ(editor.during.handle, nullptr);
  EXPECT_GT(editor.during.layers, 1);
  EXPECT_FALSE(editor.during.reopened);
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_FALSE(editor.IsCloseDeferred());
  EXPECT_EQ(editor.GetLayerCount(), 0);
  EXPECT_EQ(editor.Context().Mouse().GetCaptureHolder(), nullptr);
  EXPECT_EQ(editor.Context().Mouse().GetWindow(), nullptr);
  // Closed for good, the editor opens again.
  ASSERT_TRUE(editor.open(parent));
  EXPECT_NE(editor.GetHandle(), nullptr);
  editor.close();
}

// A handler that throws: each window procedure stops the exception, traces it and answers with
// Windows' default handling; the window goes on handling messages afterwards.
class MovingWindow : public guitest::RecordingWindow {
 public:
  void OnMove(int, int) override {
    if (throwOnMove) throw std::runtime_error("move failed");
    ++moves;
  }
  bool throwOnMove = false;
  int moves = 0;
};

TEST_F(VstEditorTest, AnExceptionInAHandlerStopsAtTheWindowProcedure) {
  BoundaryCapture capture;
  TestEditor editor;
  editor.SetThreaded(false);
  ASSERT_TRUE(editor.open(parent));
  editor.throwInTick = true;
  EXPECT_EQ(::SendMessageA(editor.GetHandle(), CPvlVstEditor::kTickMessage, 0, 0), 0);
  EXPECT_FALSE(editor.IsHandlingMessage());
  editor.throwInTick = false;
  ::SendMessageA(editor.GetHandle(), CPvlVstEditor::kTickMessage, 0, 0);
  EXPECT_EQ(editor.ticks, 1);
  editor.close();

  MovingWindow window;
  ASSERT_TRUE(window.Create("boundary", 10, 10, 120, 80, CPvlWindow::kCaption, nullptr, nullptr));
  window.throwOnMove = true;
  EXPECT_EQ(::SendMessageA(window.GetHandle(), WM_MOVE, 0, MAKELPARAM(5, 5)), 0);
  window.throwOnMove = false;
  ::SendMessageA(window.GetHandle(), WM_MOVE, 0, MAKELPARAM(6, 6));
  EXPECT_EQ(window.moves, 1);
  window.Destroy();
  EXPECT_EQ(capture.Reports(), (std::vector<std::string>{"CPvlVstEditor::EditorWndProc: tick failed",
                                                         "CPvlWindow::WindowProc: move failed"}));
}

}  // namespace

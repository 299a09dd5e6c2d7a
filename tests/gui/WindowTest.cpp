// Windows: dirty rectangles, layers and their composition, mouse routing through the layers,
// keys of a plain framework window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlKeyListener.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "tests/gui/WindowTestSupport.h"

using guitest::FillLayer;
using guitest::RecordingLayer;
using guitest::RecordingWindow;

namespace {

class WindowTest : public guitest::GdiplusTest {
 protected:
  void SetUp() override {
    GdiplusTest::SetUp();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("window test", 10, 10, 320, 240, CPvlWindow::kCaption, nullptr, nullptr));
    ASSERT_NE(window.GetRootLayer(), nullptr);
  }
  void TearDown() override {
    window.Destroy();
    GdiplusTest::TearDown();
  }
  // A layer of the window at (x, y), filled with colour and shown.
  RecordingLayer* AddLayer(const std::string& name, int x, int y, int w, int h, uint32_t colour, bool answer = true) {
    layers.push_back(std::make_unique<RecordingLayer>(&log, name, answer));
    RecordingLayer* layer = layers.back().get();
    EXPECT_TRUE(layer->Create(x, y, w, h, &window));
    FillLayer(layer, colour);
    layer->Show(true);
    return layer;
  }
  uint32_t RootPixel(int x, int y) { return guitest::BufferPixel(window.GetRootLayer()->GetBuffer(), x, y); }

  CEditorContext context;  // the mouse and key objects, as an editor holds them
  RecordingWindow window;
  std::vector<std::string> log;
  std::vector<std::unique_ptr<RecordingLayer>> layers;
};

TEST_F(WindowTest, LayerListRefusesDuplicatesAndKeepsOrder) {
  RecordingLayer* a = AddLayer("a", 0, 0, 10, 10, 0xFF000000);
  EXPECT_EQ(window.GetLayerCount(), 2);  // the root layer and a
  EXPECT_FALSE(window.AddLayer(a, false));
  EXPECT_FALSE(window.AddLayer(nullptr, false));
  EXPECT_EQ(window.GetLayer(1), a);
  EXPECT_EQ(window.GetLayer(2), nullptr);
  EXPECT_EQ(window.GetLayer(-1), nullptr);
  EXPECT_TRUE(window.RemoveLayer(a, false));
  EXPECT_EQ(a->GetWindow(), nullptr);
  EXPECT_FALSE(window.RemoveLayer(a, false));
  EXPECT_EQ(window.GetLayerCount(), 1);
}

TEST_F(WindowTest, CompositionBlendsVisibleLayersBottomFirst) {
  AddLayer("red", 0, 0, 40, 40, 0xFFFF0000);
  RecordingLayer* blue = AddLayer("blue", 20, 20, 40, 40, 0xFF0000FF);
  RecordingLayer* hidden = AddLayer("green", 0, 0, 40, 40, 0xFF00FF00);
  hidden->Hide(false);
  window.UpdateRect(PvlRect{0, 0, 100, 100}, true);
  EXPECT_EQ(RootPixel(5, 5), 0xFFFF0000u);       // only red there; the hidden layer is not composed
  EXPECT_EQ(RootPixel(25, 25), 0xFF0000FFu);     // blue was added later: on top
  EXPECT_EQ(RootPixel(70, 70) & 0xFFFFFFu, 0u);  // nothing there
  EXPECT_EQ(window.shown.back(), (PvlRect{0, 0, 100, 100}));

  // A rectangle with a negative left edge is composed from x = 0, narrower by that amount; the
  // caller's rectangle is shown.
  FillLayer(blue, 0xFF00FFFF);
  window.UpdateRect(PvlRect{-30, 20, 25, 60}, true);
  EXPECT_EQ(RootPixel(24, 30), 0xFF00FFFFu);
  EXPECT_EQ(RootPixel(25, 30), 0xFF0000FFu);  // outside the clipped area: as before
  EXPECT_EQ(window.shown.back(), (PvlRect{-30, 20, 25, 60}));
}

TEST_F(WindowTest, ALayersBufferGoesToTheEditorContextAndComesBackCleared) {
  CEditorContext editorContext;
  RecordingWindow editor;
  editor.SetEditorContext(&editorContext);
  ASSERT_TRUE(editor.Create("editor", 10, 10, 320, 240, CPvlWindow::kCaption, nullptr, nullptr));
  auto first = std::make_unique<RecordingLayer>(&log, "first");
  ASSERT_TRUE(first->Create(0, 0, 40, 30, &editor));
  FillLayer(first.get(), 0xFF123456);
  CPvlBmp* pixels = first->GetBuffer()->GetBuffer();
  first->Destroy();
  EXPECT_EQ(editorContext.KeptBufferCount(), 1u);

  // A layer of another size makes its own; one of the same size draws on the kept pixels, as
  // transparent as a new buffer.
  RecordingLayer other(&log, "other");
  ASSERT_TRUE(other.Create(0, 0, 41, 30, &editor));
  EXPECT_NE(other.GetBuffer()->GetBuffer(), pixels);
  RecordingLayer same(&log, "same");
  ASSERT_TRUE(same.Create(5, 5, 40, 30, &editor));
  EXPECT_EQ(same.GetBuffer()->GetBuffer(), pixels);
  EXPECT_EQ(editorContext.KeptBufferCount(), 0u);
  for (int y = 0; y < 30; y += 29)
    for (int x = 0; x < 40; x += 39) EXPECT_EQ(guitest::BufferPixel(same.GetBuffer(), x, y), 0u) << x << "," << y;
  same.Destroy();
  other.Destroy();
  editor.Destroy();  // the root layer's buffer is kept as well

  // At most two of one size are kept; a locked bitmap is never kept.
  CEditorContext store;
  for (int i = 0; i < 3; ++i) {
    auto bmp = std::make_unique<CPvlBmp>();
    ASSERT_TRUE(bmp->Create(8, 8));
    store.KeepBuffer(bmp.release());
  }
  EXPECT_EQ(store.KeptBufferCount(), CEditorContext::kMaxKeptPerSize);
  auto locked = std::make_unique<CPvlBmp>();
  ASSERT_TRUE(locked->Create(9, 9));
  ASSERT_NE(locked->LockBits(), nullptr);
  store.KeepBuffer(locked.release());  // deleted, lock and all
  EXPECT_EQ(store.KeptBufferCount(), CEditorContext::kMaxKeptPerSize);
  EXPECT_EQ(store.TakeBuffer(9, 9), nullptr);
  std::unique_ptr<CPvlBmp> taken(store.TakeBuffer(8, 8));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->GetWidth(), 8);
  EXPECT_EQ(store.KeptBufferCount(), CEditorContext::kMaxKeptPerSize - 1);
}

TEST_F(WindowTest, UpdateWithoutRedrawCollectsAndFlushComposes) {
  RecordingLayer* layer = AddLayer("red", 0, 0, 40, 40, 0xFF000000);
  FillLayer(layer, 0xFFFF0000);
  window.shown.clear();
  window.UpdateRect(PvlRect{0, 0, 10, 10}, false);
  window.UpdateRect(PvlRect{20, 20, 30, 30}, false);
  EXPECT_TRUE(window.shown.empty());
  EXPECT_EQ(RootPixel(25, 25), 0xFF000000u);  // not yet recomposed
  window.FlushDirtyRects();
  EXPECT_EQ(window.shown, (std::vector<PvlRect>{{0, 0, 30, 30}}));
  EXPECT_EQ(RootPixel(25, 25), 0xFFFF0000u);
  window.FlushDirtyRects();  // nothing pending: nothing drawn
  EXPECT_EQ(window.shown.size(), 1u);
}

TEST_F(WindowTest, LayerResizeRecomposesTheUnionOfOldAndNewAreas) {
  RecordingLayer* layer = AddLayer("a", 100, 50, 200, 100, 0xFF000000);
  window.shown.clear();
  ASSERT_TRUE(layer->Resize(150, 120, true));
  EXPECT_EQ(window.shown, (std::vector<PvlRect>{{100, 50, 300, 170}}));
  EXPECT_EQ(layer->GetRect(), (PvlRect{100, 50, 250, 170}));
  EXPECT_EQ(layer->GetWidth(), 150);

  // Moving a visible layer recomposes the union of where it was and where it is.
  window.shown.clear();
  ASSERT_TRUE(layer->MoveTo(90, 60, true));
  EXPECT_EQ(window.shown, (std::vector<PvlRect>{{90, 50, 250, 180}}));
}

TEST_F(WindowTest, AClickReachesTheTopmostLayerUnderThePointThatTakesIt) {
  AddLayer("bottom", 0, 0, 100, 100, 0xFF000000);
  AddLayer("top", 50, 50, 100, 100, 0xFF000000);
  RecordingLayer* hidden = AddLayer("hidden", 0, 0, 200, 200, 0xFF000000);
  hidden->Hide(false);
  CPvlMouse* m = &context.Mouse();

  EXPECT_TRUE(window.OnLButtonDown(m, 60, 70, 0));
  EXPECT_TRUE(window.OnLButtonDown(m, 10, 20, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"top down 10,20", "bottom down 10,20"}));

  // A layer that does not take the press passes it down.
  log.clear();
  AddLayer("passing", 50, 50, 20, 20, 0xFF000000, false);
  EXPECT_TRUE(window.OnLButtonDown(m, 55, 55, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"passing down 5,5", "top down 5,5"}));
  // The root layer takes nothing; outside every layer nothing answers.
  EXPECT_FALSE(window.OnLButtonDown(m, 300, 200, 0));
}

TEST_F(WindowTest, MouseMessagesAreRecordedAndRoutedInClientCoordinates) {
  AddLayer("a", 10, 10, 50, 50, 0xFF000000);
  ::SendMessageA(window.GetHandle(), WM_LBUTTONDOWN, MK_SHIFT | MK_CONTROL, MAKELPARAM(15, 25));
  EXPECT_EQ(log, (std::vector<std::string>{"a down 5,15"}));
  CPvlMouse* m = &context.Mouse();
  EXPECT_EQ(m->GetWindow(), &window);
  EXPECT_EQ(m->GetClientX(), 15);
  EXPECT_EQ(m->GetClientY(), 25);
  EXPECT_EQ(m->GetModifiers() & 3, 3);
  PvlPoint p{15, 25};
  window.ClientToScreen(&p);
  EXPECT_EQ(m->GetScreenX(), p.x);
  EXPECT_EQ(m->GetScreenY(), p.y);
}

// A control that takes the capture on a press, as switches, knobs and graphs do, and lets go at
// the release. What it hears is counted outside it, since some cases delete it.
class CapturingControl : public CPvlControl {
 public:
  explicit CapturingControl(std::vector<std::string>* log) : m_log(log) {}
  bool OnLButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) override {
    m_log->push_back("held down");
    TakeCapture();
    return true;
  }
  bool OnMouseMove(CPvlMouse*, int32_t, int32_t, int32_t) override {
    m_log->push_back("held move");
    return true;
  }
  bool OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) override {
    m_log->push_back("held up");
    DropCapture();
    return true;
  }
  bool OnCaptureReleased(CPvlMouse*) override {
    m_log->push_back("held released");
    return true;
  }

 private:
  std::vector<std::string>* m_log;
};

// Whatever holds the capture lets go when it is destroyed, deleted, hidden or taken out of its
// window mid-press, in whichever order its owner tears it down; the messages that follow the
// press reach nothing that is gone, and the next click works.
TEST_F(WindowTest, AHolderThatGoesMidPressLeavesNoCaptureBehind) {
  using Layer = CPvlWindowLayer;
  using Control = CPvlControl;
  struct Case {
    const char* how;
    void (*teardown)(CPvlWindow*, Layer*, Control*&);
    bool told;  // the holder still exists when it lets go
  } cases[] = {
      // As a page deletes its controls: out of the layer first, then destroyed and deleted.
      {"control removed, then destroyed and deleted",
       [](CPvlWindow*, Layer* l, Control*& c) {
         l->RemoveControl(c, false);
         c->Destroy();
         delete c, c = nullptr;
       },
       true},
      {"control deleted", [](CPvlWindow*, Layer*, Control*& c) { delete c, c = nullptr; }, false},
      {"control hidden", [](CPvlWindow*, Layer*, Control*& c) { c->Hide(false); }, true},
      // As a tab page and a modal layer close: out of the window first, then destroyed, the
      // controls deleted.
      {"layer removed from the window, then destroyed",
       [](CPvlWindow* w, Layer* l, Control*& c) {
         w->RemoveLayer(l, false);
         l->Destroy();
         delete c, c = nullptr;
       },
       true},
      {"layer destroyed", [](CPvlWindow*, Layer* l, Control*&) { l->Destroy(); }, true},
      {"layer hidden", [](CPvlWindow*, Layer* l, Control*&) { l->Hide(false); }, true},
  };
  const HWND h = window.GetHandle();
  AddLayer("other", 200, 0, 100, 100, 0xFF000000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    log.clear();
    auto layer = std::make_unique<Layer>();
    ASSERT_TRUE(layer->Create(0, 0, 100, 100, &window));
    layer->Show(false);
    Control* control = new CapturingControl(&log);
    control->Create(10, 10, 40, 40, 1);
    control->Enable(false);
    control->Show(false);
    layer->AddControl(control, false);

    guitest::PostAt(h, WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
    ASSERT_EQ(context.Mouse().GetCaptureHolder(), static_cast<CPvlMouseListener*>(control));
    log.clear();
    c.teardown(&window, layer.get(), control);
    ASSERT_EQ(context.Mouse().GetCaptureHolder(), nullptr) << "a holder is left behind";
    EXPECT_NE(::GetCapture(), h);

    for (int x = 21; x <= 25; ++x) guitest::PostAt(h, WM_MOUSEMOVE, x, 20, MK_LBUTTON);
    guitest::PostAt(h, WM_LBUTTONUP, 25, 20);
    guitest::PostAt(h, WM_LBUTTONDOWN, 250, 50, MK_LBUTTON);
    guitest::PostAt(h, WM_LBUTTONUP, 250, 50);
    std::vector<std::string> heard{"other down 50,50"};
    if (c.told) heard.insert(heard.begin(), "held released");
    EXPECT_EQ(log, heard);
    delete control;
    window.RemoveLayer(layer.get(), false);
  }
}

struct KeyRecorder : CPvlKeyListener {
  std::vector<int> codes;
  bool OnKeyInput(CPvlKey*, int32_t code, intptr_t) override {
    codes.push_back(code);
    return true;
  }
};

TEST_F(WindowTest, KeysOfAPlainWindowReachTheKeyObject) {
  KeyRecorder recorder;
  context.Key().SetFocus(&recorder, window.GetHandle());
  HWND h = window.GetHandle();
  ::SendMessageA(h, WM_KEYDOWN, VK_LEFT, 0);
  ::SendMessageA(h, WM_KEYDOWN, 'A', 0);  // left to WM_CHAR
  ::SendMessageA(h, WM_CHAR, 'a', 0);
  ::SendMessageA(h, WM_CHAR, '(', 0);  // shares its code with the down arrow: not passed on
  ::SendMessageA(h, WM_KEYDOWN, VK_DELETE, 0);
  ::SendMessageA(h, WM_CHAR, '.', 0);  // shares its code with Delete
  EXPECT_EQ(recorder.codes, (std::vector<int>{VK_LEFT, 'a', VK_DELETE}));
  context.Key().ClearFocus();
}

}  // namespace

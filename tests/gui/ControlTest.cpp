// Controls: creation state, update and erase, focus frames, the step factor, key reports to the
// owner; and how a layer routes mouse and drag events to its children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/VirtualClock.h"

using guitest::RecordingControl;
using guitest::RecordingWindow;

namespace {

// A drawing context that records the rectangles and lines drawn into it and their pen colours.
class RecordingContext : public CPvlDrawContext {
 public:
  RecordingContext() : CPvlDrawContext(nullptr) {}
  void DrawRect(int x, int y, int w, int h) override {
    rects.push_back({x, y, x + w, y + h});
    alphas.push_back(GetPenColor() >> 24);
  }
  void MoveTo(int x, int y) override { from = {x, y}; }
  void LineTo(int x, int y) override {
    lines.push_back({from.x, from.y, x, y});
    from = {x, y};
  }
  std::vector<PvlRect> rects;
  std::vector<uint32_t> alphas;
  std::vector<PvlRect> lines;  // {x0, y0, x1, y1}
  PvlPoint from{0, 0};
};

class ControlTest : public guitest::GdiplusTest {
 protected:
  void SetUp() override {
    GdiplusTest::SetUp();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("control test", 10, 10, 200, 150, CPvlWindow::kCaption, nullptr, nullptr));
    ASSERT_TRUE(layer.Create(20, 10, 150, 100, &window));
    layer.Show(true);
  }
  void TearDown() override {
    window.RemoveLayer(&layer, false);
    layer.Destroy();
    window.Destroy();
    GdiplusTest::TearDown();
  }
  RecordingControl* AddControl(const std::string& name, int x, int y, int w, int h, bool answer = true) {
    controls.push_back(std::make_unique<RecordingControl>(&log, name, answer));
    RecordingControl* c = controls.back().get();
    c->Create(x, y, w, h, 7);
    layer.AddControl(c, false);
    c->Show(false);
    c->Enable(false);
    return c;
  }

  CEditorContext context;  // the mouse and key objects, as an editor holds them
  RecordingWindow window;
  CPvlWindowLayer layer;
  std::vector<std::string> log;
  std::vector<std::unique_ptr<RecordingControl>> controls;
};

TEST_F(ControlTest, ANewControlTakesNoClickUntilEnabledAndShown) {
  RecordingControl c(&log, "c");
  c.Create(10, 10, 20, 20, 5);
  EXPECT_FALSE(c.IsVisible());
  EXPECT_FALSE(c.IsEnabled());
  EXPECT_TRUE(c.IsDirty());
  EXPECT_EQ(c.GetBindingId(), 5);
  layer.AddControl(&c, false);
  CPvlMouse* m = &context.Mouse();
  EXPECT_FALSE(layer.RouteLButtonDown(m, 15, 15, 0));
  c.Enable(false);
  EXPECT_FALSE(layer.RouteLButtonDown(m, 15, 15, 0));  // still hidden
  c.Show(false);
  EXPECT_TRUE(layer.RouteLButtonDown(m, 15, 15, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"c down 5,5"}));
  c.Disable(false);
  EXPECT_FALSE(layer.RouteLButtonDown(m, 15, 15, 0));
  c.Destroy();
  EXPECT_EQ(layer.GetControlCount(), 0);
  EXPECT_EQ(c.GetParentLayer(), nullptr);
}

TEST_F(ControlTest, OverlappingChildrenAndACapturingLayer) {
  AddControl("first", 0, 0, 50, 50, false);
  AddControl("second", 20, 20, 50, 50);
  CPvlMouse* m = &context.Mouse();
  // The first child added is asked first; the second only when the first answers false.
  EXPECT_TRUE(layer.RouteLButtonDown(m, 30, 30, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"first down 30,30", "second down 10,10"}));

  // A layer holding the capture takes the press itself, children or not.
  struct CapturingLayer : CPvlWindowLayer {
    int presses = 0;
    bool OnLButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) override { return ++presses, true; }
  } capturing;
  ASSERT_TRUE(capturing.Create(0, 0, 100, 100, nullptr));
  RecordingControl child(&log, "child");
  child.Create(0, 0, 100, 100, 0);
  capturing.AddControl(&child, false);
  child.Show(false);
  child.Enable(false);
  m->SetCapture(&capturing, nullptr);
  log.clear();
  EXPECT_TRUE(capturing.RouteLButtonDown(m, 5, 5, 0));
  EXPECT_EQ(capturing.presses, 1);
  EXPECT_TRUE(log.empty());
  m->CancelCapture();
  EXPECT_TRUE(capturing.RouteLButtonDown(m, 5, 5, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"child down 5,5"}));
  child.Destroy();
}

TEST_F(ControlTest, RemovingAndDestroyingAnswerFalseWhereNothingIsLeft) {
  RecordingControl stranger(&log, "stranger");
  stranger.Create(0, 0, 5, 5, 0);
  EXPECT_FALSE(layer.RemoveControl(&stranger, false));

  CPvlWindowLayer gone;
  ASSERT_TRUE(gone.Create(0, 0, 10, 10, nullptr));
  EXPECT_TRUE(gone.Destroy());
  EXPECT_FALSE(gone.Show(false));
  EXPECT_FALSE(gone.Hide(false));
  EXPECT_FALSE(gone.MoveTo(1, 1, false));
  EXPECT_FALSE(gone.Destroy());
}

TEST_F(ControlTest, UpdateDrawsOnceWhenDirtyAndHideErasesOnce) {
  RecordingControl* c = AddControl("c", 10, 10, 20, 20);
  window.shown.clear();
  c->Update(false, true);
  EXPECT_EQ(log, (std::vector<std::string>{"c draw"}));
  // The layer recomposes the control's area in window coordinates.
  EXPECT_EQ(window.shown, (std::vector<PvlRect>{{30, 20, 50, 40}}));
  c->Update(false, true);  // clean: nothing
  EXPECT_EQ(log.size(), 1u);
  c->Hide(false);
  c->Update(false, true);
  c->Update(false, true);
  EXPECT_EQ(log, (std::vector<std::string>{"c draw", "c erase"}));
  EXPECT_EQ(window.shown.size(), 2u);
}

// A hidden layer has no back buffer until something needs one: its controls' updates wait, and
// the buffer, once made, gets every waiting picture (drawn or erased) before it is shown.
TEST_F(ControlTest, AHiddenLayerDefersItsBufferAndItsControlsDrawWhenItIsMade) {
  CPvlWindowLayer hidden;
  ASSERT_TRUE(hidden.Create(0, 0, 60, 40, &window));
  EXPECT_FALSE(hidden.HasBuffer());
  EXPECT_EQ(hidden.GetWidth(), 60);
  EXPECT_EQ(hidden.GetHeight(), 40);
  RecordingControl shown(&log, "shown"), gone(&log, "gone");
  shown.Create(0, 0, 10, 10, 1);
  gone.Create(20, 0, 10, 10, 2);
  for (RecordingControl* c : {&shown, &gone}) {
    hidden.AddControl(c, false);
    c->Show(false);
  }
  gone.Hide(false);
  window.shown.clear();
  shown.Update(true, true);
  gone.Update(true, true);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(window.shown.empty());
  EXPECT_FALSE(hidden.HasBuffer());

  // Shown and recomposed: the buffer is made and the waiting pictures go on it first.
  hidden.Show(true);
  EXPECT_TRUE(hidden.HasBuffer());
  EXPECT_EQ(log, (std::vector<std::string>{"shown draw", "gone erase"}));
  shown.Update(false, false);  // clean now
  EXPECT_EQ(log.size(), 2u);

  // Hidden again with its buffer: updates draw as before.
  hidden.Hide(false);
  shown.MarkDirty();
  shown.Update(false, false);
  EXPECT_EQ(log.back(), "shown draw");
  // A resize keeps the size and makes no buffer of a layer that has none.
  CPvlWindowLayer other;
  ASSERT_TRUE(other.Create(0, 0, 30, 30, nullptr));
  EXPECT_TRUE(other.Resize(50, 20, false));
  EXPECT_EQ(other.GetWidth(), 50);
  EXPECT_FALSE(other.HasBuffer());
  ASSERT_NE(other.GetBuffer(), nullptr);
  EXPECT_EQ(other.GetBuffer()->GetWidth(), 50);
  EXPECT_FALSE(other.Resize(0, 20, false));
  CPvlWindowLayer empty;
  EXPECT_FALSE(empty.Create(0, 0, 0, 10, nullptr));
  EXPECT_EQ(empty.GetBuffer(), nullptr);

  window.RemoveLayer(&hidden, false);
  hidden.Destroy();
}

TEST_F(ControlTest, FocusFrameRingsFadeInwardsAndCornerMarksHaveThreePixels) {
  struct Case {
    int width;
    std::vector<uint32_t> alphas;
  } const cases[] = {{3, {85, 170, 255}}, {2, {127, 255}}, {1, {255}}};
  for (const Case& k : cases) {
    CPvlControl c;
    c.Create(10, 20, 30, 40, 0);
    c.Show(false);
    c.SetFocusFrameWidth(k.width);
    RecordingContext dc;
    c.DrawFocusFrame(&dc);
    EXPECT_EQ(dc.alphas, k.alphas) << k.width;
    ASSERT_EQ(dc.rects.size(), size_t(k.width));
    EXPECT_EQ(dc.rects.back(), (PvlRect{10 - k.width, 20 - k.width, 40 + k.width, 60 + k.width}));
    EXPECT_EQ(c.GetFrameBounds(), dc.rects.back());
  }

  CPvlControl c;
  c.Create(10, 20, 30, 40, 0);
  c.Show(false);
  c.SetFocusFrameWidth(-3);  // counts as 0: corner marks
  EXPECT_EQ(c.GetFocusFrameWidth(), 0);
  RecordingContext dc;
  c.DrawFocusFrame(&dc);
  EXPECT_TRUE(dc.rects.empty());
  ASSERT_EQ(dc.lines.size(), 8u);
  EXPECT_EQ(dc.lines[0], (PvlRect{10, 20, 13, 20}));
  EXPECT_EQ(dc.lines[1], (PvlRect{10, 20, 10, 23}));
  EXPECT_EQ(dc.lines[6], (PvlRect{39, 59, 36, 59}));
  EXPECT_EQ(dc.lines[7], (PvlRect{39, 59, 39, 56}));

  c.SetFocusColour(0);  // no colour, no frame
  RecordingContext none;
  c.DrawFocusFrame(&none);
  EXPECT_TRUE(none.lines.empty());
}

TEST(ControlStepFactorTest, PausesScaleTheStepDown) {
  ScopedVirtualClock clock(10000);
  CPvlControl c;
  c.GetStepFactor();
  struct Step {
    uint64_t after;
    float factor;
  } const steps[] = {{50, 1.0f}, {50, 1.0f}, {400, 0.125f}, {5000, 0.03125f}, {100, 1.0f}, {101, 50.0f / 101.0f}};
  for (const Step& s : steps) {
    clock.Advance(s.after);
    EXPECT_FLOAT_EQ(c.GetStepFactor(), s.factor) << s.after;
  }
}

struct KeyOwner : CPvlControlListener {
  bool takeKeys = false;
  std::vector<std::string> log;
  bool OnControlKeyDown(CPvlControl*, int32_t code, int32_t, int32_t) override {
    log.push_back("owner key " + std::to_string(code));
    return takeKeys;
  }
  void OnControlFocusGained(CPvlControl*) override { log.push_back("gained"); }
  void OnControlFocusLost(CPvlControl*) override { log.push_back("lost"); }
};

TEST_F(ControlTest, KeysGoToTheOwnerFirst) {
  RecordingControl* c = AddControl("c", 0, 0, 10, 10);
  KeyOwner owner;
  c->SetOwner(&owner);
  c->OnKeyDown(nullptr, 28, 0, 0);
  owner.takeKeys = true;
  c->OnKeyDown(nullptr, 29, 0, 0);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"owner key 28", "owner key 29"}));
  EXPECT_EQ(log, (std::vector<std::string>{"c key 28"}));
  c->OnSetFocus(nullptr);
  c->OnKillFocus(nullptr);
  EXPECT_EQ(owner.log.back(), "lost");
  EXPECT_EQ(c->GetFocusIndex(), -1);
}

TEST_F(ControlTest, DragRoutingMovesTheEnteredMarkBetweenChildren) {
  RecordingControl* a = AddControl("a", 0, 0, 20, 20);
  RecordingControl* b = AddControl("b", 30, 0, 20, 20);
  RecordingControl* hidden = AddControl("hidden", 0, 0, 100, 100);
  hidden->Hide(false);
  b->Disable(false);  // drags still reach disabled children
  PvlPoint inA{5, 5}, inB{35, 5};
  layer.LayerToScreen(&inA);
  layer.LayerToScreen(&inB);
  uint32_t effect = 0;
  EXPECT_TRUE(layer.OnScreenDragEnter(nullptr, nullptr, inA.x, inA.y, 0, &effect));
  EXPECT_TRUE(layer.OnScreenDragOver(nullptr, nullptr, inB.x, inB.y, 0, &effect));
  EXPECT_TRUE(layer.OnScreenDragOver(nullptr, nullptr, inB.x, inB.y, 0, &effect));
  layer.OnScreenDragLeave(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a leave", "b enter", "b over", "b leave"}));
  EXPECT_FALSE(a->IsDragEntered());
  EXPECT_FALSE(b->IsDragEntered());
}

}  // namespace

// Rectangles, the mouse object (capture, cursor table, recorded event) and the key object (focus),
// and the thread rule they share.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlKeyFocusListener.h"
#include "gui/framework/PvlKeyListener.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlMouseListener.h"
#include "gui/framework/PvlRect.h"
#include "platform/ThreadCheck.h"
#include "tests/platform/ThreadCheckCapture.h"

namespace {

// Union takes the smaller left and top and the larger right and bottom. In the second case 5 and
// -3 give left -3, 5 and 7 give top 5, 10 and 8 give right 10, 10 and 20 give bottom 20. The first
// case differs from Win32 UnionRect, which ignores an empty rectangle.
TEST(PvlRectTest, UnionSetAndSize) {
  struct Case {
    PvlRect a, b, expected;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {5, 5, 10, 10}, {0, 0, 10, 10}},  // an empty rectangle takes part
      {{5, 5, 10, 10}, {-3, 7, 8, 20}, {-3, 5, 10, 20}},
      {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    PvlRect out{};
    PvlRect::Union(out, c.a, c.b);
    EXPECT_EQ(out, c.expected);
  }
  PvlRect r{};
  PvlRect a{0, 0, 4, 4};
  // This would fail if the destination were cleared or partly written before both operands had
  // been read.
  PvlRect::Union(a, a, PvlRect{2, 2, 9, 6});  // destination may be an operand
  EXPECT_EQ(a, (PvlRect{0, 0, 9, 6}));
  // Set returns the rectangle it filled, checked by address, and sizes are plain differences: 10 -
  // 3 = 7 and 6 - 4 = 2.
  EXPECT_EQ(&PvlRect::Set(r, 3, 4, 10, 6), &r);
  EXPECT_EQ(r.Width(), 7);
  EXPECT_EQ(r.Height(), 2);
  PvlPoint p{};
  EXPECT_EQ(PvlPoint::Set(p, -1, 9), (PvlPoint{-1, 9}));
}

// Logs releases into a vector it does not own, which must outlive it. Several listeners can share
// one log, so the name prefix shows who was told and the entries show in what order.
struct RecordingMouseListener : CPvlMouseListener {
  std::vector<std::string>* log;
  std::string name;
  CPvlMouseListener* holderWhenReleased = nullptr;
  RecordingMouseListener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  bool OnCaptureReleased(CPvlMouse* mouse) override {
    log->push_back(name + " released");
    // Read during the callback, because afterwards it would no longer show whether the new holder
    // was already in place when the old one was told.
    holderWhenReleased = mouse->GetCaptureHolder();
    return true;
  }
};

class MouseTest : public ::testing::Test {
 protected:
  CPvlMouse* mouse() { return &m_mouse; }
  std::vector<std::string> log;

 private:
  // Declared before the mouse because members are built in order and the mouse is constructed with
  // it; it is also destroyed after the mouse.
  CThreadCheck m_guiThread;
  CPvlMouse m_mouse{m_guiThread};
};

TEST_F(MouseTest, CaptureHandOverTellsThePreviousHolderAfterTheNewOneIsInPlace) {
  RecordingMouseListener a(&log, "a"), b(&log, "b");
  mouse()->SetCapture(&a, nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(mouse()->GetCaptureHolder(), &a);

  // The holder capturing again is told and still holds the capture.
  mouse()->SetCapture(&a, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a released"}));
  EXPECT_EQ(a.holderWhenReleased, &a);
  EXPECT_EQ(mouse()->GetCaptureHolder(), &a);

  mouse()->SetCapture(&b, nullptr);
  EXPECT_EQ(log.back(), "a released");
  // The callback to a already saw b as holder, so a listener that queries the mouse while being
  // released finds its successor.
  EXPECT_EQ(a.holderWhenReleased, &b);

  mouse()->CancelCapture();
  EXPECT_EQ(log.back(), "b released");
  EXPECT_EQ(mouse()->GetCaptureHolder(), nullptr);

  // The count is compared rather than the last entry, since a repeated "b released" would leave
  // the last entry looking the same.
  const size_t count = log.size();
  mouse()->CancelCapture();  // no holder: nobody is told
  mouse()->ReleaseCapture();
  EXPECT_EQ(log.size(), count);

  mouse()->SetCapture(&b, nullptr);
  mouse()->ReleaseCapture();
  EXPECT_EQ(log.back(), "b released");
  EXPECT_EQ(mouse()->GetCaptureHolder(), nullptr);
}

// Kept at namespace scope because the resolver is a plain function and cannot carry the test's
// local state.
HWND g_window = nullptr;
HWND HandleOfTestWindow(CPvlWindow*) { return g_window; }

TEST_F(MouseTest, CaptureWithAWindowTakesTheWin32Capture) {
  g_window =
      ::CreateWindowExA(0, "STATIC", "capture", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(g_window, nullptr);
  // Installed before the capture, since SetCapture obtains the Win32 handle for its window
  // argument through it.
  mouse()->SetWindowHandleResolver(HandleOfTestWindow);
  RecordingMouseListener a(&log, "a");
  auto* window = reinterpret_cast<CPvlWindow*>(&a);  // only passed through to the resolver
  mouse()->SetCapture(&a, window);
  EXPECT_EQ(::GetCapture(), g_window);
  // One call has to undo both halves: the Win32 capture is gone and the listener is told exactly
  // once.
  mouse()->ReleaseCapture();
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a released"}));
  ::DestroyWindow(g_window);
  g_window = nullptr;
}

TEST_F(MouseTest, CursorTableAndOutOfRangeIndices) {
  // With a null instance these are shared system cursors: repeated loads return the same handle,
  // so handles can be compared, and they must not be destroyed.
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR beam = ::LoadCursor(nullptr, IDC_IBEAM);
  const HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
  const HCURSOR sizewe = ::LoadCursor(nullptr, IDC_SIZEWE);
  // The position in this list is the cursor index. Several indices share a shape: 11 to 14 are the
  // wait cursor and 15 to 17 the horizontal resize cursor.
  const HCURSOR expected[CPvlMouse::kCursorCount] = {arrow,
                                                     arrow,
                                                     arrow,
                                                     arrow,
                                                     beam,
                                                     ::LoadCursor(nullptr, IDC_CROSS),
                                                     arrow,
                                                     wait,
                                                     arrow,
                                                     arrow,
                                                     ::LoadCursor(nullptr, IDC_HAND),
                                                     wait,
                                                     wait,
                                                     wait,
                                                     wait,
                                                     sizewe,
                                                     sizewe,
                                                     sizewe};
  for (int i = 0; i < CPvlMouse::kCursorCount; ++i) EXPECT_EQ(mouse()->GetCursorHandle(i), expected[i]) << i;

  // The beam is set first because it is not the arrow, so a bad index that fell back to the arrow
  // would be noticed below.
  mouse()->SetCursor(4);
  EXPECT_EQ(::GetCursor(), beam);
  // 18 is just past the last index, -1 lies below the first, and 127 and 128 straddle the limit of
  // a signed byte. Each has to leave the current cursor alone.
  for (int bad : {18, -1, 127, 128}) {
    mouse()->SetCursor(bad);
    EXPECT_EQ(::GetCursor(), beam) << bad;
  }
}

TEST_F(MouseTest, TheRecordedEventIsForgottenWithTheWindow) {
  RecordingMouseListener a(&log, "a");
  auto* window = reinterpret_cast<CPvlWindow*>(&a);  // only recorded, never used
  // Without a resolver the window stays a mere pointer value, which matters because it really
  // points at a listener.
  mouse()->SetWindowHandleResolver(nullptr);
  mouse()->SetCapture(&a, window);
  // The five numbers are all different, so two swapped coordinates could not pass unnoticed.
  mouse()->RecordEvent(window, 100, 200, 10, 20, 3);
  EXPECT_EQ(mouse()->GetWindow(), window);
  EXPECT_EQ(mouse()->GetScreenX(), 100);
  EXPECT_EQ(mouse()->GetScreenY(), 200);
  EXPECT_EQ(mouse()->GetClientX(), 10);
  EXPECT_EQ(mouse()->GetClientY(), 20);
  EXPECT_EQ(mouse()->GetModifiers(), 3);
  // Unlike CancelCapture, this drops the holder silently, and it also resets the recorded window,
  // position and modifiers.
  mouse()->Forget();  // nobody is told
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(mouse()->GetCaptureHolder(), nullptr);
  EXPECT_EQ(mouse()->GetWindow(), nullptr);
  EXPECT_EQ(mouse()->GetScreenX(), 0);
  EXPECT_EQ(mouse()->GetModifiers(), 0);
}

// Answers true from each handler it overrides, so a true result from the key object shows that a
// listener was reached. It leaves the event behind ForwardA at its default.
struct RecordingKeyListener : CPvlKeyListener {
  std::vector<std::string>* log;
  std::string name;
  RecordingKeyListener(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  bool OnKeyInput(CPvlKey*, int32_t code, intptr_t flags) override {
    log->push_back(name + " key " + std::to_string(code) + "/" + std::to_string(flags));
    return true;
  }
  bool OnKeyEventB(CPvlKey*, int32_t a, int32_t b) override {
    // Logs the sum of both arguments, so ForwardB(1, 2) appears as "b 3".
    log->push_back(name + " b " + std::to_string(a + b));
    return true;
  }
  bool OnKeyFocusGained(CPvlKey*) override {
    log->push_back(name + " gained");
    return true;
  }
  bool OnKeyFocusLost(CPvlKey*) override {
    log->push_back(name + " lost");
    return true;
  }
};

TEST(KeyTest, FocusOwnershipAndForwarding) {
  CThreadCheck guiThread;
  CPvlKey object(guiThread);
  CPvlKey* key = &object;
  std::vector<std::string> log;
  RecordingKeyListener a(&log, "a"), b(&log, "b");

  // Without an owner there is nobody to handle the input, so the answer is false.
  EXPECT_FALSE(key->KeyInput(13, 0));  // nobody owns the keyboard
  EXPECT_FALSE(key->ForwardA(1, 2));
  key->ReleaseFocus();  // without an owner: nothing
  EXPECT_TRUE(log.empty());

  key->SetFocus(&a, nullptr);
  // This differs from the mouse, where the holder capturing again is told of a release.
  key->SetFocus(&a, nullptr);  // already focused: nothing more
  EXPECT_EQ(log, (std::vector<std::string>{"a gained"}));
  EXPECT_TRUE(key->KeyInput(27, 5));
  EXPECT_FALSE(key->ForwardA(1, 2));  // the default event answers false
  EXPECT_TRUE(key->ForwardB(1, 2));

  key->SetFocus(&b, nullptr);  // a is forgotten without being told
  // The whole log is compared to prove an absence: no "a lost" stands between "a b 3" and "b
  // gained".
  EXPECT_EQ(log, (std::vector<std::string>{"a gained", "a key 27/5", "a b 3", "b gained"}));
  EXPECT_EQ(key->GetFocusOwner(), &b);

  // ReleaseFocus is the way of losing focus that tells the owner; replacement above, and
  // ClearFocus and Forget below, are silent.
  key->ReleaseFocus();
  EXPECT_EQ(log.back(), "b lost");
  EXPECT_EQ(key->GetFocusOwner(), nullptr);

  key->SetFocus(&a, nullptr);
  key->ClearFocus();  // forgotten without being told
  EXPECT_EQ(log.back(), "a gained");
  EXPECT_EQ(key->GetFocusOwner(), nullptr);

  key->SetFocus(&b, nullptr);
  key->Forget();  // forgotten, nobody told
  EXPECT_EQ(log.back(), "b gained");
  EXPECT_EQ(key->GetFocusOwner(), nullptr);
}

// The mouse and key objects belong to one editor's GUI thread: each entry called from another
// thread is reported by name, and still does its work.
TEST(InputThreadTest, EntriesCalledFromAnotherThreadAreReported) {
  // Created on the test's own thread, which thereby becomes the owner that later calls are
  // measured against.
  CThreadCheck guiThread;
  CPvlMouse mouse(guiThread);
  CPvlKey key(guiThread);
  std::vector<std::string> log;
  RecordingMouseListener holder(&log, "holder");
  RecordingKeyListener owner(&log, "owner");
  // In place before the first calls, so the empty list below really shows that calls from the
  // owner thread go unreported.
  ThreadCheckCapture reports;
  mouse.SetWindowHandleResolver(nullptr);
  mouse.SetCapture(&holder, nullptr);
  key.SetFocus(&owner, nullptr);
  EXPECT_TRUE(reports.Names().empty());  // the owner thread is not reported
  std::thread other([&] {
    mouse.RecordEvent(nullptr, 1, 2, 3, 4, 0);
    // The index is out of range, so no cursor changes, yet the call must still be reported: the
    // thread check does not depend on a valid argument.
    mouse.SetCursor(-1);
    mouse.CancelCapture();
    key.KeyInput(13, 0);
    key.ReleaseFocus();
  });
  // Joining first makes it sound to read the log and the mouse here, as the other thread wrote to
  // both through references.
  other.join();
  // The exact list also shows that each call is reported once, in call order, with no extra names
  // from nested calls.
  EXPECT_EQ(reports.Names(),
            (std::vector<std::string>{"RecordEvent", "SetCursor", "CancelCapture", "KeyInput", "ReleaseFocus"}));
  EXPECT_EQ(mouse.GetScreenX(), 1);
  // Only "owner gained" comes from the test thread; the remaining entries show that the reported
  // calls still reached their listeners.
  EXPECT_EQ(log, (std::vector<std::string>{"owner gained", "holder released", "owner key 13/0", "owner lost"}));
}

// The listener overrides OnKeyDown alone, so the inherited OnKeyRepeat has to pass the event on
// and return its answer: true for 28, false for 29, with two downs counted. The null focus object
// is harmless to this handler, which ignores it.
TEST(KeyFocusListenerTest, RepeatFallsBackToKeyDown) {
  struct Listener : CPvlKeyFocusListener {
    int downs = 0;
    bool OnKeyDown(CPvlKeyFocus*, int32_t code, int32_t, int32_t) override {
      ++downs;
      return code == 28;
    }
  } listener;
  EXPECT_TRUE(listener.OnKeyRepeat(nullptr, 28, 0, 0));
  EXPECT_FALSE(listener.OnKeyRepeat(nullptr, 29, 0, 0));
  EXPECT_EQ(listener.downs, 2);
}

}  // namespace

// The key window of a framework window: who holds the keyboard, and how key and character
// messages reach the listener; the key code and drop effect mappings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlKeyFocusListener.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

struct FocusRecorder : CPvlKeyFocusListener {
  FocusRecorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  std::vector<std::string>* log;
  std::string name;
  void OnSetFocus(CPvlKeyFocus*) override { log->push_back(name + " set"); }
  void OnKillFocus(CPvlKeyFocus*) override { log->push_back(name + " kill"); }
  bool OnKeyDown(CPvlKeyFocus*, int32_t code, int32_t, int32_t) override {
    log->push_back(name + " down " + std::to_string(code));
    return true;
  }
  bool OnKeyRepeat(CPvlKeyFocus*, int32_t code, int32_t, int32_t) override {
    log->push_back(name + " repeat " + std::to_string(code));
    return true;
  }
  bool OnKeyUp(CPvlKeyFocus*, int32_t code, int32_t, int32_t) override {
    log->push_back(name + " up " + std::to_string(code));
    return false;
  }
  bool OnChar(CPvlKeyFocus*, int32_t c) override {
    log->push_back(name + " char " + std::to_string(c));
    return true;
  }
};

// The window lies on the display the other test programs share: the pointer they move passes over
// it, and the window hears that as mouse messages while the test pumps. Like every framework window
// it needs its editor's mouse object for them (without one it reports "Mouse=0" in a message box, which no
// one answers in a test run), and any message box is answered and counted, not left open.
class KeyFocusTest : public guitest::GdiplusTest {
 protected:
  void SetUp() override {
    GdiplusTest::SetUp();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("key test", 10, 10, 100, 100, CPvlWindow::kCaption, nullptr, nullptr));
    window.ShowWindow();
    ::SetForegroundWindow(window.GetHandle());
    guitest::PumpMessages();
  }
  void TearDown() override {
    window.KillKeyFocus(nullptr);
    window.Destroy();
    EXPECT_TRUE(boxes.Asked().empty()) << boxes.Asked().front().text;
    GdiplusTest::TearDown();
  }
  CPvlKeyFocus* holder() { return window.GetKeyFocus(); }

  CEditorContext context;  // the mouse object, as an editor holds it
  CScriptedMessageBoxes boxes{PvlMessageBoxAnswer::Ok};
  CPvlWindow window;
  std::vector<std::string> log;
  // Members, so that a listener still outlives the holder's last call when a check stops a test.
  FocusRecorder a{&log, "a"}, b{&log, "b"};
};

TEST_F(KeyFocusTest, AHolderChangeTellsTheOldListenerOnceAndMakesANewKeyWindow) {
  ASSERT_TRUE(window.SetKeyFocus(&a));
  HWND first = holder()->GetKeyWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(::GetFocus(), first);
  EXPECT_TRUE(window.HasKeyFocus(&a));
  char cls[16] = {}, title[32] = {};
  ::GetClassNameA(first, cls, sizeof cls);
  ::GetWindowTextA(first, title, sizeof title);
  EXPECT_STREQ(cls, "Edit");
  EXPECT_STREQ(title, "ControlForKeyEvents");

  ASSERT_TRUE(window.SetKeyFocus(&a));  // the same listener keeps its key window
  EXPECT_EQ(holder()->GetKeyWindow(), first);

  ASSERT_TRUE(window.SetKeyFocus(&b));
  EXPECT_FALSE(::IsWindow(first));
  EXPECT_TRUE(window.HasKeyFocus(&b));
  EXPECT_EQ(log, (std::vector<std::string>{"a set", "a kill", "b set"}));

  window.KillKeyFocus(&a);  // a does not hold it: nothing
  EXPECT_TRUE(window.HasKeyFocus(&b));
  window.KillKeyFocus(nullptr);
  EXPECT_EQ(log.back(), "b kill");
  EXPECT_EQ(std::count(log.begin(), log.end(), "b kill"), 1);
  EXPECT_EQ(holder()->GetKeyWindow(), nullptr);
  EXPECT_FALSE(window.SetKeyFocus(nullptr));
}

// A key window that cannot be made (the parent is no window) leaves no holder behind: the
// listener is not told of a loss later, when it may no longer exist.
TEST_F(KeyFocusTest, AKeyWindowThatCannotBeMadeLeavesNoListener) {
  ASSERT_TRUE(window.SetKeyFocus(&a));
  EXPECT_FALSE(holder()->SetFocus(&b, reinterpret_cast<HWND>(uintptr_t{0x7FFF0})));
  EXPECT_EQ(holder()->GetListener(), nullptr);
  EXPECT_EQ(holder()->GetKeyWindow(), nullptr);
  window.KillKeyFocus(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a set", "a kill"}));
}

TEST_F(KeyFocusTest, KeysAndCharactersArriveWithFrameworkCodes) {
  ASSERT_TRUE(window.SetKeyFocus(&a));
  HWND k = holder()->GetKeyWindow();
  log.clear();
  // Holding the left arrow: auto-repeated downs (previous-state bit 30) are downs, not repeats.
  EXPECT_EQ(::SendMessageA(k, WM_KEYDOWN, VK_LEFT, 1), 0);
  EXPECT_EQ(::SendMessageA(k, WM_KEYDOWN, VK_LEFT, 0x40000001), 0);
  EXPECT_EQ(::SendMessageA(k, WM_KEYDOWN, VK_DELETE, 1), 0);
  // A typed 'a': key down 65, character 97.
  ::SendMessageA(k, WM_KEYDOWN, 'A', 1);
  EXPECT_EQ(::SendMessageA(k, WM_CHAR, 'a', 1), 0);
  // Enter, Backspace and Escape: key downs only; their characters are not passed on.
  for (WPARAM key : {WPARAM(13), WPARAM(8), WPARAM(27)}) {
    ::SendMessageA(k, WM_KEYDOWN, key, 1);
    EXPECT_EQ(::SendMessageA(k, WM_CHAR, key, 1), -1);
  }
  EXPECT_EQ(::SendMessageA(k, WM_KEYUP, VK_UP, 1), -1);  // the listener did not take it
  EXPECT_EQ(::SendMessageA(k, WM_GETDLGCODE, 13, 0), -1);
  EXPECT_EQ(log, (std::vector<std::string>{"a down 28", "a down 28", "a down 127", "a down 65", "a char 97",
                                           "a down 13", "a down 8", "a down 27", "a up 30"}));
  // The edit never holds text.
  EXPECT_EQ(::GetWindowTextLengthA(k), int(std::strlen("ControlForKeyEvents")));
  // Bit 14 of lParam selects the repeat call.
  ::SendMessageA(k, WM_KEYDOWN, VK_RIGHT, 0x4001);
  EXPECT_EQ(log.back(), "a repeat 29");
}

}  // namespace

/*
 * Checks the dispatcher that carries calls to a window's thread by queueing them and waking its
 * window with a message. The tests look at the window itself, at failed creation, at draining the
 * queue from one wake-up and at a call that throws. They fetch or send the wake-up message by
 * hand, so each step of the delivery can be checked separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/AsyncDispatchWin32.h"
#include "tests/support/BoundaryCapture.h"

using AsyncDispatchWIN32::CAsyncDispatchWin32;

namespace {
class Recorder : public IAsyncDispatchHandler {
 public:
  intptr_t OnAsyncDispatch(uintptr_t data, int argument) override {
    // Packs both values into one number: data 1 with argument 2 is recorded as 1002.
    calls.push_back(int(data) * 1000 + argument);
    return 0;
  }
  std::vector<int> calls;
};

// Makes every window creation of this thread fail while it lives.
class RefuseWindows {
 public:
  // A nonzero return from a CBT hook for HCBT_CREATEWND makes the window creation fail. The hook
  // is limited to the current thread, so windows of other threads are not affected.
  RefuseWindows()
      : m_hook(SetWindowsHookExA(
            WH_CBT, [](int code, WPARAM, LPARAM) -> LRESULT { return code == HCBT_CREATEWND ? 1 : 0; }, nullptr,
            GetCurrentThreadId())) {}
  ~RefuseWindows() { UnhookWindowsHookEx(m_hook); }
  bool Active() const { return m_hook != nullptr; }

 private:
  HHOOK m_hook;
};
}  // namespace

TEST(AsyncDispatchWin32, HiddenToolWindowOfClassAsyncDispatchHoldsTheObject) {
  std::unique_ptr<CAsyncDispatchWin32> dispatch(CAsyncDispatchWin32::Create());
  ASSERT_NE(dispatch, nullptr);
  HWND window = dispatch->Window();
  ASSERT_NE(window, nullptr);
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  EXPECT_STREQ(name, "AsyncDispatch");
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_NE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  // Message-only: no window of the desktop's (which costs Wine a display-driver window).
  EXPECT_NE(GetAncestor(window, GA_PARENT), GetDesktopWindow());
  // The window keeps the pointer to its dispatcher in its extra bytes at offset 0.
  EXPECT_EQ(GetWindowLongPtrA(window, 0), reinterpret_cast<LONG_PTR>(dispatch.get()));

  // A second dispatcher shares the class; the class outlives the first one.
  std::unique_ptr<CAsyncDispatchWin32> second(CAsyncDispatchWin32::Create());
  ASSERT_NE(second, nullptr);
  dispatch.reset();
  // Destroying the dispatcher destroys its window, but the class must stay registered because the
  // second dispatcher still uses it.
  EXPECT_FALSE(IsWindow(window));
  std::unique_ptr<CAsyncDispatchWin32> third(CAsyncDispatchWin32::Create());
  EXPECT_NE(third, nullptr);
}

TEST(AsyncDispatchWin32, CreateFailsWhenItsWindowCannotBeMade) {
  RefuseWindows refuse;
  ASSERT_TRUE(refuse.Active());
  EXPECT_EQ(CAsyncDispatchWin32::Create(), nullptr);
}

TEST(AsyncDispatchWin32, TheFirstWakeUpDrainsEveryQueuedCall) {
  std::unique_ptr<CAsyncDispatchWin32> dispatch(CAsyncDispatchWin32::Create());
  ASSERT_NE(dispatch, nullptr);
  Recorder handler;
  std::vector<std::thread> workers;
  for (int w = 1; w <= 3; ++w) {
    // The worker number is captured by value because the loop changes it while the threads run.
    workers.emplace_back([&, w] {
      for (int i = 0; i < 3; ++i) dispatch->Dispatch(&handler, uintptr_t(w), i, false);
    });
  }
  for (auto& t : workers) t.join();
  // Nine wake-ups are waiting; handling the first one runs all nine calls.
  MSG msg;
  // The filter takes exactly one wake-up and leaves the others in the queue to be counted below.
  ASSERT_TRUE(PeekMessageA(&msg, dispatch->Window(), AsyncDispatchWIN32::WM_ASYNCDISPATCH,
                           AsyncDispatchWIN32::WM_ASYNCDISPATCH, PM_REMOVE));
  DispatchMessageA(&msg);
  EXPECT_EQ(handler.calls.size(), 9u);
  int wakeUps = 0;
  while (PeekMessageA(&msg, dispatch->Window(), 0, 0, PM_REMOVE)) {
    wakeUps += msg.message == AsyncDispatchWIN32::WM_ASYNCDISPATCH;
    DispatchMessageA(&msg);
  }
  // Nine were posted and one was handled above. The other eight find the queue empty, so the
  // number of calls stays at nine.
  EXPECT_EQ(wakeUps, 8);
  EXPECT_EQ(handler.calls.size(), 9u);
}

// A queued call that throws is stopped at the window procedure and traced; the calls queued
// behind it still run.
TEST(AsyncDispatchWin32, AQueuedCallThatThrowsIsTracedAndTheRestRun) {
  // Throws before anything is recorded, so the call with argument 1 leaves a gap between 1000 and
  // 1002.
  class Throwing : public Recorder {
   public:
    intptr_t OnAsyncDispatch(uintptr_t data, int argument) override {
      if (argument == 1) throw std::runtime_error("queued call failed");
      return Recorder::OnAsyncDispatch(data, argument);
    }
  };
  std::unique_ptr<CAsyncDispatchWin32> dispatch(CAsyncDispatchWin32::Create());
  ASSERT_NE(dispatch, nullptr);
  Throwing handler;
  BoundaryCapture capture;
  for (int i = 0; i < 3; ++i) dispatch->Dispatch(&handler, 1, i, true);
  // Sending to a window of the same thread calls its procedure directly, so the queued calls have
  // run by the time this returns.
  SendMessageA(dispatch->Window(), AsyncDispatchWIN32::WM_ASYNCDISPATCH, 0, 0);
  EXPECT_EQ(handler.calls, (std::vector<int>{1000, 1002}));
  EXPECT_EQ(capture.Reports(), std::vector<std::string>{"posted call: queued call failed"});
  MSG msg;
  while (PeekMessageA(&msg, dispatch->Window(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

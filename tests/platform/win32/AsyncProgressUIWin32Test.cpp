/*
 * Checks the modal progress dialog: its controls, its owner's enabled state, updates from worker
 * threads, the ways its loop can end, and its in-memory template. Open creates the dialog,
 * RunModal runs the message loop until an end is requested or the dialog is destroyed, and Close
 * removes it. The tests post input or start workers before entering the loop, because RunModal
 * blocks the calling thread.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/win32/AsyncProgressUIWin32.h"
#include "tests/platform/PlatformPump.h"

using namespace AsyncProgressUIWIN32;

namespace {
struct CancelCounter : IAsyncProgressHandler {
  void OnCancel() override {
    ++count;
    if (ui != nullptr) {
      // The handler ends the loop from its worker, as the link's progress object does.
      std::thread([this] { ui->EndModal(); }).detach();
    }
  }
  std::atomic<int> count{0};
  // When null, OnCancel only counts, and the loop has to be ended some other way.
  IAsyncProgressUI* ui = nullptr;
};

struct OwnerWindow {
  OwnerWindow()
      : window(CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                               nullptr, nullptr, nullptr)) {}
  ~OwnerWindow() { DestroyWindow(window); }
  HWND window;
};

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

int g_setTextCount = 0;
WNDPROC g_staticProc = nullptr;
// Counts the text writes and hands every message on to the control's own procedure, so the control
// still works as usual.
LRESULT CALLBACK CountingStaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) ++g_setTextCount;
  return CallWindowProcA(g_staticProc, window, message, wParam, lParam);
}
}  // namespace

TEST(AsyncProgressUIWin32, OpenShowsTheThreeControlsAndDisablesTheOwnerUntilClose) {
  // Declared before the dialog object so that it is destroyed after it; Windows destroys owned
  // windows together with their owner.
  OwnerWindow owner;
  std::unique_ptr<CAsyncProgressUIWin32> ui(CAsyncProgressUIWin32::Create());
  CancelCounter handler;
  ASSERT_TRUE(ui->Open(owner.window, "Synchronizing...", false, &handler));
  // A second Open is refused while the dialog is up and leaves it alone: the caption read below is
  // still the first one.
  EXPECT_FALSE(ui->Open(owner.window, "again", true, &handler));
  HWND dialog = ui->Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CAsyncProgressUIWin32::CurrentDialog(), dialog);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner.window);
  EXPECT_FALSE(IsWindowEnabled(owner.window));
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_NE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  char caption[64] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "Synchronizing...");
  EXPECT_EQ(ClassOf(GetDlgItem(dialog, kTextId)), "Static");
  EXPECT_EQ(ClassOf(GetDlgItem(dialog, kBarId)), "msctls_progress32");
  EXPECT_EQ(ClassOf(GetDlgItem(dialog, kCancelId)), "Button");
  char button[16] = {};
  GetDlgItemTextA(dialog, kCancelId, button, sizeof button);
  EXPECT_STREQ(button, "Cancel");
  // The false passed to Open creates the Cancel button disabled, until EnableCancel turns it on.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kCancelId)));
  EXPECT_TRUE(ui->EnableCancel(true));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kCancelId)));
  EXPECT_TRUE(ui->SetTitle("Transmitting..."));
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "Transmitting...");

  ui->Close();
  EXPECT_FALSE(ui->IsOpen());
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(owner.window));
  EXPECT_EQ(CAsyncProgressUIWin32::CurrentDialog(), nullptr);
  EXPECT_FALSE(ui->SetTitle("x"));
  EXPECT_FALSE(ui->EnableCancel(true));
  ui->SetProgress("ignored", 1, 1);  // no dialog: nothing happens
  ui->EndModal();
  // Without a dialog the loop must not start, since nothing could end it; false tells this apart
  // from a loop that ran.
  EXPECT_FALSE(ui->RunModal());
}

TEST(AsyncProgressUIWin32, ProgressFromAWorkerSetsTheBarAndRewritesOnlyAChangedText) {
  std::unique_ptr<CAsyncProgressUIWin32> ui(CAsyncProgressUIWin32::Create());
  ASSERT_TRUE(ui->Open(nullptr, "Progress", true, nullptr));
  HWND dialog = ui->Dialog();
  HWND text = GetDlgItem(dialog, kTextId);
  // Replaces the text control's procedure and keeps the old one, which CountingStaticProc needs
  // for passing messages on.
  g_staticProc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(text, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingStaticProc)));
  g_setTextCount = 0;
  // The position is done * 1024 / total, rounded down: 2 of 3 gives 2048 / 3 = 682. A total of 0
  // gives 0 instead of a division. The second case moves the bar but repeats the text.
  const struct {
    int total, done, position;
    const char* text;
  } cases[] = {{0, 5, 0, "A"}, {3, 2, 682, "A"}, {1, 1, 1024, "B"}};
  for (const auto& c : cases) {
    // The worker is joined before this thread handles any message, so SetProgress must not wait
    // for the dialog's thread. The new values show only once the pump below runs.
    std::thread([&] { ui->SetProgress(c.text, c.total, c.done); }).join();
    PumpEventsUntil([&] { return int(SendDlgItemMessageA(dialog, kBarId, PBM_GETPOS, 0, 0)) == c.position; }, 2000);
    // The first case expects position 0, which the bar may already have, so the wait above can end
    // at once; this gives the text time to arrive.
    PumpEventsFor(20);
    EXPECT_EQ(int(SendDlgItemMessageA(dialog, kBarId, PBM_GETPOS, 0, 0)), c.position) << c.total << "/" << c.done;
    char shown[32] = {};
    GetWindowTextA(text, shown, sizeof shown);
    EXPECT_STREQ(shown, c.text);
  }
  EXPECT_EQ(g_setTextCount, 2);  // "A", then "B": the repeated "A" was not written again
  // With FALSE, PBM_GETRANGE returns the upper limit of the bar.
  EXPECT_EQ(SendDlgItemMessageA(dialog, kBarId, PBM_GETRANGE, FALSE, 0), kAsyncProgressRange);
  ui->Close();
}

TEST(AsyncProgressUIWin32, CloseBoxAndCancelCallOnCancelOnceAndEndModalFromAWorkerEndsTheLoop) {
  std::unique_ptr<CAsyncProgressUIWin32> ui(CAsyncProgressUIWin32::Create());
  CancelCounter handler;
  handler.ui = ui.get();
  ASSERT_TRUE(ui->Open(nullptr, "Receiving", true, &handler));
  HWND dialog = ui->Dialog();
  // The close command waits in the queue until the loop in RunModal handles it. That calls
  // OnCancel, whose worker then ends the loop.
  PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(ui->RunModal());
  EXPECT_EQ(handler.count, 1);
  EXPECT_TRUE(ui->IsOpen());  // the dialog stays until its owner closes it

  // The same open dialog can run its loop again. The click works because Open enabled the button.
  PostMessageA(GetDlgItem(dialog, kCancelId), BM_CLICK, 0, 0);
  EXPECT_TRUE(ui->RunModal());
  EXPECT_EQ(handler.count, 2);

  // EndModal before the loop starts: the loop handles the waiting end and returns.
  handler.ui = nullptr;
  // Joined first, so the request to end is already waiting when the loop begins. The cancel count
  // stays at 2 because ending is not cancelling.
  std::thread([&] { ui->EndModal(); }).join();
  EXPECT_TRUE(ui->RunModal());
  EXPECT_EQ(handler.count, 2);

  // Destroying the dialog while the loop runs ends the loop too.
  PostMessageA(dialog, WM_NULL, 0, 0);
  // A timer without a window runs its callback when its message is dispatched, so the dialog is
  // destroyed from inside the running loop. KillTimer makes it fire only once.
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    DestroyWindow(CAsyncProgressUIWin32::CurrentDialog());
  });
  EXPECT_TRUE(ui->RunModal());
  EXPECT_FALSE(ui->IsOpen());
}

TEST(AsyncProgressUIWin32, TemplateHoldsTheCaptionCutTo127Characters) {
  std::string longCaption(300, 'x');
  auto t = CAsyncProgressUIWin32::BuildTemplate(longCaption.c_str(), true);
  const auto* words = reinterpret_cast<const uint16_t*>(t.data());
  // Version 1 and the signature 0xFFFF mark an extended dialog template. The help id, extended
  // style and style fill words 2 to 7, so the item count is word 8.
  EXPECT_EQ(words[0], 1);
  EXPECT_EQ(words[1], 0xFFFF);
  EXPECT_EQ(words[8], 3);  // item count
  // Caption after the header (26 bytes), menu and class words.
  const uint16_t* caption = words + 13 + 2;
  size_t n = 0;
  while (caption[n] != 0) ++n;
  EXPECT_EQ(n, 127u);
  std::unique_ptr<CAsyncProgressUIWin32> ui(CAsyncProgressUIWin32::Create());
  // Windows must also accept the template with the shortened caption, not just the reader above.
  ASSERT_TRUE(ui->Open(nullptr, longCaption.c_str(), true, nullptr));
  ui->Close();
}

TEST(AsyncProgressUIWin32, WithoutOwnerOnAThreadWithoutWindowsNothingIsDisabled) {
  // A new thread has no windows of its own, so there is none that could become the owner.
  std::thread([] {
    std::unique_ptr<CAsyncProgressUIWin32> ui(CAsyncProgressUIWin32::Create());
    ASSERT_TRUE(ui->Open(nullptr, "Alone", true, nullptr));
    EXPECT_EQ(GetWindow(ui->Dialog(), GW_OWNER), nullptr);
    // Requested before the loop starts, because no other thread is there to end it.
    ui->EndModal();
    EXPECT_TRUE(ui->RunModal());
    ui->Close();
    EXPECT_FALSE(ui->IsOpen());
  }).join();
}

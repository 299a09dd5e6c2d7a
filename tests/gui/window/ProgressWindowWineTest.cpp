// The progress window of a long transfer as a musician sees it: every song sent to the simulated
// TESKA under the link's own progress dialog (a real window), started as a user starts it. While
// the songs go out the dialog's thread handles its messages, so the window is drawn with its title,
// its text and a bar that moves. Hooks of the test thread look at the window whenever it handles
// one of the window's messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/FileIO.h"
#include "gui/frame/UtilityMenuItems.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/PvlFileDialog.h"
#include "platform/AsyncProgressUI.h"
#include "platform/win32/PopupMenu.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace progress_window {
namespace {

// What the progress window showed when its thread handled one of its messages.
struct Looked {
  std::string title, text;
  int position;
  bool painting;  // the message was a WM_PAINT: the window was being drawn
};

// The looks of the running test and what moves time on meanwhile.
struct Watch {
  std::vector<Looked> looks;
  VirtualClock* clock = nullptr;
  CManualDispatch* dispatch = nullptr;
  std::function<bool()> nothingInFlight;
};
Watch* g_watch = nullptr;

// A look at the window on a message that its thread handles for it (or for one of its controls).
void Look(HWND to, UINT message) {
  static bool looking = false;  // the look's own messages to the window are not looked at
  HWND dialog = static_cast<HWND>(AsyncProgressCurrentDialog());
  if (looking || g_watch == nullptr || dialog == nullptr || to == nullptr || (to != dialog && !::IsChild(dialog, to)))
    return;
  looking = true;
  char title[160] = {}, text[160] = {};
  ::GetWindowTextA(dialog, title, sizeof title);
  ::GetDlgItemTextA(dialog, 128, text, sizeof text);
  const int position = static_cast<int>(::SendDlgItemMessageA(dialog, 129, PBM_GETPOS, 0, 0));
  g_watch->looks.push_back(Looked{title, text, position, message == WM_PAINT});
  looking = false;
}

// The messages the test thread takes from its queue and those sent to its windows: a window whose
// thread handles no message is never drawn.
LRESULT CALLBACK TakenMessage(int code, WPARAM removed, LPARAM message) {
  const auto* m = reinterpret_cast<const MSG*>(message);
  if (code == HC_ACTION && removed == PM_REMOVE) Look(m->hwnd, m->message);
  return ::CallNextHookEx(nullptr, code, removed, message);
}
LRESULT CALLBACK SentMessage(int code, WPARAM sent, LPARAM message) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(message);
  if (code == HC_ACTION) Look(m->hwnd, m->message);
  return ::CallNextHookEx(nullptr, code, sent, message);
}

// Time passes as for a person watching whenever the test thread handles its messages (inside the
// window's loop while a transfer runs), so the link's waits and time-outs can end; but only while
// no message is in flight, so that no wait times out before its answer could come.
VOID CALLBACK MoveTimeOn(HWND, UINT, UINT_PTR, DWORD) {
  if (g_watch == nullptr) return;
  if (g_watch->nothingInFlight()) g_watch->clock->Advance(10);
  g_watch->dispatch->Pump();
}

class ProgressWindowWine : public MainWindowOnTheInstrument {
 protected:
  ProgressWindowWine() { realProgressWindow = true; }
  void SetUp() override {
    // The link's waits in its window end on the dispatcher's timer: the test's timer moves time on
    // from the start, the connection's port search included.
    watch.clock = &clock;
    watch.dispatch = &dispatch;
    watch.nothingInFlight = [this] { return NothingInFlight(); };
    g_watch = &watch;
    timer = ::SetTimer(nullptr, 0, 10, MoveTimeOn);
    ASSERT_NE(timer, 0u);
    taken = ::SetWindowsHookExA(WH_GETMESSAGE, TakenMessage, nullptr, ::GetCurrentThreadId());
    sent = ::SetWindowsHookExA(WH_CALLWNDPROC, SentMessage, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(taken, nullptr);
    ASSERT_NE(sent, nullptr);
    MainWindowOnTheInstrument::SetUp();
    StopTheTempoLed();
  }
  void TearDown() override {
    for (HHOOK hook : {taken, sent})
      if (hook != nullptr) ::UnhookWindowsHookEx(hook);
    if (timer != 0) ::KillTimer(nullptr, timer);
    g_watch = nullptr;
    MainWindowOnTheInstrument::TearDown();
  }
  // An item of the Utility menu, chosen as a user chooses it.
  void Menu(unsigned item) {
    CPvlPopupMenu::SetAnswererForTest([item](const std::vector<PvlPopupMenuItem>&, int, int) { return item; });
    Press(mainwin::kUtilityButton);
    CPvlPopupMenu::SetAnswererForTest(nullptr);
  }

  Watch watch;
  UINT_PTR timer = 0;
  HHOOK taken = nullptr, sent = nullptr;
};

// A file of all songs loaded from the Utility menu while connected: the 128 songs go out one short
// message after another. The window shows its title, "All SEQ Transmitting..." and a bar that
// moves from song to song, not a blank frame until the last song has gone.
TEST_F(ProgressWindowWine, AnAllSongsLoadShowsItsTitleTextAndAMovingBar) {
  char temp[MAX_PATH] = {};
  ASSERT_GT(::GetTempPathA(MAX_PATH, temp), 0u);
  const std::string file = std::string(temp) + "teska-songs-" + std::to_string(::GetCurrentProcessId()) + ".TSKasq";
  ASSERT_TRUE(root->SaveStateFile(file.c_str(), FT_ALLSEQ, 0));
  PvlSetFileDialogAnswererForTest([&file](const PvlFileDialogRequest&) {
    PvlFileDialogAnswer answer;
    answer.kind = PvlFileDialogAnswer::Kind::Chosen;
    answer.path = file;
    return answer;
  });
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  Menu(UMI_LOAD);
  PvlSetFileDialogAnswererForTest(nullptr);
  ::DeleteFileA(file.c_str());
  for (const PvlMessageBoxRequest& asked : boxes.Asked()) ADD_FAILURE() << "asked \"" << asked.text << "\"";

  std::set<std::string> titles;
  std::set<int> positions;
  int drawn = 0;
  for (const Looked& look : watch.looks) {
    if (look.text.rfind("All SEQ Transmitting...", 0) != 0) continue;
    drawn += look.painting;
    titles.insert(look.title);
    positions.insert(look.position);
  }
  EXPECT_GT(drawn, 0) << "the window was never drawn while the songs went out (" << watch.looks.size()
                      << " of its messages handled in all)";
  // The rig connects as the standalone host does.
  EXPECT_EQ(titles, std::set<std::string>{"TESKA Editor"});
  EXPECT_GE(positions.size(), 3u) << "the bar did not move";
  EXPECT_GE(positions.empty() ? 0 : *positions.rbegin(), kAsyncProgressRange * 3 / 4) << "the bar stopped early";
  EXPECT_EQ(AsyncProgressCurrentDialog(), nullptr) << "the window stayed";
}

}  // namespace
}  // namespace progress_window
}  // namespace N58237

/*
 * Checks the Win32 message box code without anyone there to click. Two tables cover the way in,
 * from button and icon codes to MB_ flags, and the way out, from button ids through an answer to
 * the number the caller gets. The other tests cover the two paths on which no box appears: a
 * scripted answer and an owner window that no longer exists.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/PlatformOs.h"
#include "platform/win32/MessageBoxWin32.h"
#include "tests/support/ScriptedMessageBoxes.h"

TEST(MessageBoxWin32, KindsMapToTheMessageBoxFlags) {
  // Icons 2 and 5 both give the question mark, icon 1 adds no flag, and a button code outside the
  // known ones, such as 7, falls back to MB_OK.
  const struct {
    int buttons, icon;
    unsigned flags;
  } cases[] = {
      {0, 0, MB_OK},
      {1, 3, MB_OKCANCEL | MB_ICONWARNING},
      {2, 5, MB_YESNO | MB_ICONQUESTION},
      {2, 2, MB_YESNO | MB_ICONQUESTION},
      {0, 4, MB_OK | MB_ICONERROR},
      {7, 1, MB_OK},
      {1, 0, MB_OKCANCEL},
  };
  for (const auto& c : cases) EXPECT_EQ(PvlMessageBoxFlags(c.buttons, c.icon), c.flags) << c.buttons << "/" << c.icon;
}

TEST(MessageBoxWin32, AnswersMapThroughTheirButtonIds) {
  // Id 0 is what MessageBox returns when it fails, and it counts as 2, the same as Cancel.
  const struct {
    int id, result;
  } cases[] = {{IDOK, 1},       {IDYES, 1},    {IDABORT, 0}, {IDRETRY, 0}, {IDIGNORE, 0}, {IDTRYAGAIN, 0},
               {IDCONTINUE, 0}, {IDCANCEL, 2}, {IDNO, 2},    {IDCLOSE, 2}, {IDHELP, 2},   {0, 2}};
  for (const auto& c : cases) EXPECT_EQ(PvlMessageBoxResultOf(PvlMessageBoxAnswerOf(c.id)), c.result) << c.id;
}

TEST(MessageBoxWin32, ATestAnswersWithoutAWindowAppearing) {
  CScriptedMessageBoxes boxes;
  bool windowSeen = false;
  PvlSetMessageBoxAnswererForTest([&](const PvlMessageBoxRequest&) {
    // Looks at this thread's windows while the question is being answered. The callback must be a
    // plain function pointer, so the lambda captures nothing and gets the flag through LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM seen) -> BOOL {
          if (IsWindowVisible(window)) *reinterpret_cast<bool*>(seen) = true;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&windowSeen));
    return PvlMessageBoxAnswer::Yes;
  });
  EXPECT_EQ(PvlMessageBoxNoOwner("TESKA Hardware not found.\nRescan all the MIDI devices?", "TESKA", 1, 5), 1);
  EXPECT_FALSE(windowSeen);
}

// A box for a window that is gone (an editor the host closed while the work that asks still ran) is
// not shown: the caller hears a failed box, as Cancel.
TEST(MessageBoxWin32, ABoxForAWindowThatIsGoneIsNotShown) {
  HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  DestroyWindow(owner);
  PvlMessageBoxRequest request;
  request.text = "Receive All Error";
  request.caption = "TESKA Plug-In Editor";
  request.ownerWindow = owner;
  EXPECT_EQ(pvl_os::ShowMessageBox(request), PvlMessageBoxAnswer::Failed);
}

#pragma once
// The message box of the editor: every error, question and confirmation goes through
// PvlMessageBox, so tests answer any box through one hook and no test ever waits for a window.
// GUI thread (the hook may be installed and answered from any thread).
#include <functional>
#include <string>

// Button kinds: 1 OK and Cancel, 2 Yes and No, anything else OK alone.
enum : int { kPvlMBOk = 0, kPvlMBOkCancel = 1, kPvlMBYesNo = 2 };
// Icon kinds: 2 and 5 question, 3 warning, 4 error, anything else none.
enum : int {
  kPvlMBIconNone = 0,
  kPvlMBIconQuestion = 2,
  kPvlMBIconWarning = 3,
  kPvlMBIconError = 4,
  kPvlMBIconAsk = 5
};

// What the user pressed, independent of the platform; Failed when the box could not be shown.
enum class PvlMessageBoxAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No, Close, Help, TryAgain, Continue, Failed };

// The result callers see: 1 for OK or Yes (go ahead), 0 for Abort, Retry, Ignore, Try Again or
// Continue, 2 for everything else (Cancel, No, Close, Help, a failed box).
int PvlMessageBoxResultOf(PvlMessageBoxAnswer answer);

// Shows a modal box owned by the native window (or by none) with the buttons and icon of the
// kinds, and maps the answer. 0, 1 or 2.
int PvlMessageBox(const char* text, const char* caption, void* ownerWindow, int buttonKind, int iconKind);
int PvlMessageBoxNoOwner(const char* text, const char* caption, int buttonKind, int iconKind);

// The test hook: while installed it answers every message box in place of the platform's box.
struct PvlMessageBoxRequest {
  std::string text;
  std::string caption;
  void* ownerWindow = nullptr;
  int buttonKind = 0;
  int iconKind = 0;
};
using PvlMessageBoxAnswerer = std::function<PvlMessageBoxAnswer(const PvlMessageBoxRequest&)>;
// An empty function removes the hook.
void PvlSetMessageBoxAnswererForTest(PvlMessageBoxAnswerer answerer);

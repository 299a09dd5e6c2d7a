#include "platform/win32/MessageBoxWin32.h"

#include <windows.h>

#include "platform/PlatformOs.h"

unsigned PvlMessageBoxFlags(int buttonKind, int iconKind) {
  unsigned flags = MB_OK;
  if (buttonKind == kPvlMBOkCancel) flags = MB_OKCANCEL;
  if (buttonKind == kPvlMBYesNo) flags = MB_YESNO;
  switch (iconKind) {
    case kPvlMBIconQuestion:
    case kPvlMBIconAsk:
      flags |= MB_ICONQUESTION;
      break;
    case kPvlMBIconWarning:
      flags |= MB_ICONWARNING;
      break;
    case kPvlMBIconError:
      flags |= MB_ICONERROR;
      break;
    default:
      break;
  }
  return flags;
}

PvlMessageBoxAnswer PvlMessageBoxAnswerOf(int win32Answer) {
  switch (win32Answer) {
    case IDOK:
      return PvlMessageBoxAnswer::Ok;
    case IDCANCEL:
      return PvlMessageBoxAnswer::Cancel;
    case IDABORT:
      return PvlMessageBoxAnswer::Abort;
    case IDRETRY:
      return PvlMessageBoxAnswer::Retry;
    case IDIGNORE:
      return PvlMessageBoxAnswer::Ignore;
    case IDYES:
      return PvlMessageBoxAnswer::Yes;
    case IDNO:
      return PvlMessageBoxAnswer::No;
    case IDCLOSE:
      return PvlMessageBoxAnswer::Close;
    case IDHELP:
      return PvlMessageBoxAnswer::Help;
    case IDTRYAGAIN:
      return PvlMessageBoxAnswer::TryAgain;
    case IDCONTINUE:
      return PvlMessageBoxAnswer::Continue;
    default:
      return PvlMessageBoxAnswer::Failed;
  }
}

PvlMessageBoxAnswer pvl_os::ShowMessageBox(const PvlMessageBoxRequest& request) {
  // A box for a window that is gone (an editor the host closed while the work that asks still ran)
  // has no one to answer it: it is not shown, and the caller hears a failed box (as Cancel).
  HWND owner = static_cast<HWND>(request.ownerWindow);
  if (owner != nullptr && !IsWindow(owner)) return PvlMessageBoxAnswer::Failed;
  return PvlMessageBoxAnswerOf(MessageBoxA(static_cast<HWND>(request.ownerWindow), request.text.c_str(),
                                           request.caption.c_str(),
                                           PvlMessageBoxFlags(request.buttonKind, request.iconKind)));
}

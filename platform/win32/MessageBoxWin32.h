#pragma once
// The Win32 side of PvlMessageBox: the kinds as MessageBoxA flags and its answers as
// platform-neutral ones. GUI thread.
#include "platform/MessageBox.h"

// MB_OK / MB_OKCANCEL / MB_YESNO combined with MB_ICONQUESTION / MB_ICONWARNING / MB_ICONERROR.
unsigned PvlMessageBoxFlags(int buttonKind, int iconKind);
// IDOK, IDCANCEL, ... as answers; 0 (the box failed) and unknown values as Failed.
PvlMessageBoxAnswer PvlMessageBoxAnswerOf(int win32Answer);

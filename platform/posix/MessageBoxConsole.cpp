// The native build's message box: the text goes to standard error and the test hook answers. With
// no hook installed nothing can answer, which counts as a box that could not be shown (2).
#include <cstdio>

#include "platform/MessageBox.h"

int PvlMessageBox(const char* text, const char* caption, void* ownerWindow, int buttonKind, int iconKind) {
  PvlMessageBoxRequest request;
  request.text = text ? text : "";
  request.caption = caption ? caption : "";
  request.ownerWindow = ownerWindow;
  request.buttonKind = buttonKind;
  request.iconKind = iconKind;
  PvlMessageBoxAnswer answer = PvlMessageBoxAnswer::Failed;
  if (!PvlAskMessageBoxAnswerer(request, &answer)) {
    std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
  }
  return PvlMessageBoxResultOf(answer);
}

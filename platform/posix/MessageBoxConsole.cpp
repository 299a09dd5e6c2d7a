// The native build's message box: there is no window to show, so the text goes to standard error
// and the box counts as one that could not be shown (2). Tests answer through the hook instead.
#include <cstdio>

#include "platform/PlatformOs.h"

PvlMessageBoxAnswer pvl_os::ShowMessageBox(const PvlMessageBoxRequest& request) {
  std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
  return PvlMessageBoxAnswer::Failed;
}

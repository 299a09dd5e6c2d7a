/*
 * Packs a message-box call into a request, takes the answer from the installed hook or else from
 * the platform's box, and reduces it to 0, 1 or 2. One lock guards the hook.
 */
#include "platform/MessageBox.h"

#include <mutex>

#include "platform/PlatformOs.h"

int PvlMessageBoxResultOf(PvlMessageBoxAnswer answer) {
  switch (answer) {
    case PvlMessageBoxAnswer::Ok:
    case PvlMessageBoxAnswer::Yes:
      return 1;
    case PvlMessageBoxAnswer::Abort:
    case PvlMessageBoxAnswer::Retry:
    case PvlMessageBoxAnswer::Ignore:
    case PvlMessageBoxAnswer::TryAgain:
    case PvlMessageBoxAnswer::Continue:
      return 0;
    // A box that could not be shown ends here like Cancel, so a failure never reads as consent.
    default:
      return 2;
  }
}

int PvlMessageBoxNoOwner(const char* text, const char* caption, int buttonKind, int iconKind) {
  return PvlMessageBox(text, caption, nullptr, buttonKind, iconKind);
}

namespace {
std::mutex g_hookLock;
PvlMessageBoxAnswerer g_answerer;
}  // namespace

void PvlSetMessageBoxAnswererForTest(PvlMessageBoxAnswerer answerer) {
  std::lock_guard<std::mutex> lock(g_hookLock);
  g_answerer = std::move(answerer);
}

namespace {
bool AskAnswerer(const PvlMessageBoxRequest& request, PvlMessageBoxAnswer* answer) {
  PvlMessageBoxAnswerer answerer;
  {
    // Copied out so that the answerer runs without the lock and may itself replace the hook.
    std::lock_guard<std::mutex> lock(g_hookLock);
    answerer = g_answerer;
  }
  // An empty function means no hook; the answer is left unset and the caller has to fill it.
  if (!answerer) return false;
  *answer = answerer(request);
  return true;
}
}  // namespace

int PvlMessageBox(const char* text, const char* caption, void* ownerWindow, int buttonKind, int iconKind) {
  PvlMessageBoxRequest request;
  // A std::string must not be built from a null pointer, so null becomes empty text.
  request.text = text ? text : "";
  request.caption = caption ? caption : "";
  request.ownerWindow = ownerWindow;
  request.buttonKind = buttonKind;
  request.iconKind = iconKind;
  PvlMessageBoxAnswer answer;
  if (!AskAnswerer(request, &answer)) answer = pvl_os::ShowMessageBox(request);
  return PvlMessageBoxResultOf(answer);
}

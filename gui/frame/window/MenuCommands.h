#pragma once
// The Utility-menu items that run one model command: the command and arguments of each item, the
// memory-protection checks, the confirmation and the result messages. No window: GUI thread,
// tested natively.
#include <cstdint>
#include <string>

#include "gui/frame/window/FileTypes.h"

namespace N58237 {

class IRemoteSynth;

namespace mainwin {

struct MenuCommandCall {
  int code = 0;
  int a = 0;
  int b = 0;
  int c = 0;
  int flags = 0;
  int protectionParam = 0;   // the Global protect switch checked first; 0 for none
  bool stepInLabel = false;  // the pattern's current step joins the label
};

// Whether the item runs one model command (has a row here).
bool IsMenuCommand(int32_t menuId);

// The call of a menu item from the model's mode, current sound and selected pattern; false for an
// item without a command.
bool MapMenuCommand(IRemoteSynth* synth, int32_t menuId, MenuCommandCall* out);

// Runs the item's command: protection check, confirmation "label ?", the call and its message.
// True only when the command ran and succeeded.
bool RunMenuCommand(IRemoteSynth* synth, int32_t menuId, const std::string& label, const MessageTarget& target);

}  // namespace mainwin
}  // namespace N58237

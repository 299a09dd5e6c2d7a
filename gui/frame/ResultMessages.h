#pragma once
// The words a failed model command is told in: a label (a menu item's, or a page's action) followed
// by a suffix chosen by the command's result word. Shared by the main window's menu commands and
// the pages that run a command of their own.
//
// Thread contract: pure functions.
#include <cstdint>
#include <string>

namespace N58237 {

// A transfer the user cancelled in the progress window: nothing is told.
constexpr uint32_t kResultCancelled = 0x80000002u;

// " Error!\nMode is Wrong" (0xC0000004), " Error!\nWrite Protected." (0xC0000002),
// " Error!\nPreset data." (0xC0000041), " Error!\nTimeOut" (0x80000004), " Error" for any other.
const char* ResultMessageSuffix(uint32_t result);
// The suffix of a protection check that failed before any command ran.
constexpr const char* kProtectedSuffix = " Error\nWrite Protected.";
inline std::string ResultMessage(const std::string& label, uint32_t result) {
  return label + ResultMessageSuffix(result);
}

}  // namespace N58237

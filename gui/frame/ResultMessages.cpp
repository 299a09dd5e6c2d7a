/*
 * Maps the result word of a failed command to a constant text, comparing the whole word; unlisted
 * words share the default.
 */
#include "gui/frame/ResultMessages.h"

namespace N58237 {

const char* ResultMessageSuffix(uint32_t result) {
  switch (result) {
    case 0xC0000004u:
      return " Error!\nMode is Wrong";
    case 0xC0000002u:
      return " Error!\nWrite Protected.";
    case 0xC0000041u:
      return " Error!\nPreset data.";
    case 0x80000004u:
      return " Error!\nTimeOut";
    default:
      return " Error";
  }
}

}  // namespace N58237

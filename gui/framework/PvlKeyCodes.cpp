/*
 * Translates between code sets with fixed switches and range tests, and keeps no state.
 */
#include "gui/framework/PvlKeyCodes.h"

int32_t PvlMapKeyCode(uint32_t virtualKey) {
  switch (virtualKey) {
    case 37:
      return kPvlKeyLeft;
    case 38:
      return kPvlKeyUp;
    case 39:
      return kPvlKeyRight;
    case 40:
      return kPvlKeyDown;
    case 46:
      return kPvlKeyDelete;
    default:
      return int32_t(virtualKey);
  }
}

uint32_t PvlDropEffectOf(int32_t effectCode) {
  switch (effectCode) {
    case 1:
      return 2;  // DROPEFFECT_MOVE
    case 2:
      return 1;  // DROPEFFECT_COPY
    case 3:
      return 4;  // DROPEFFECT_LINK
    default:
      return 0;  // DROPEFFECT_NONE
  }
}

// Expects the raw virtual key, not the result of PvlMapKeyCode: Left is 37 here, and its mapped
// code 28 would answer false.
bool PvlIsWindowKeyDownCode(uint32_t code) {
  return code == 8 || code == 13 || code == 27 || (code >= 37 && code <= 40) || code == 46;
}

#pragma once
// The framework's key codes and the small mappings between them and the platform's codes.
// Portable (plain numbers); any thread.
#include <cstdint>

// Key codes the key focus holder hands its listeners: the arrows and Delete get codes of their
// own, every other virtual key arrives as itself (Backspace 8, Enter 13, Escape 27, letters as
// their upper-case codes).
enum PvlKeyCodes : int32_t {
  kPvlKeyBackspace = 8,
  kPvlKeyEnter = 13,
  kPvlKeyEscape = 27,
  kPvlKeyLeft = 28,
  kPvlKeyRight = 29,
  kPvlKeyUp = 30,
  kPvlKeyDown = 31,
  kPvlKeyDelete = 127,
};

// Modifier bits of mouse, drag and key events.
enum PvlModifiers : int32_t { kPvlShift = 1, kPvlCtrl = 2, kPvlAlt = 4 };

// Virtual-key code -> key code: 37 -> 28, 38 -> 30, 39 -> 29, 40 -> 31, 46 -> 127, others unchanged.
int32_t PvlMapKeyCode(uint32_t virtualKey);

// The effect code a drag listener chose -> the OLE drop effect: 1 move (2), 2 copy (1), 3 link
// (4), anything else none (0).
uint32_t PvlDropEffectOf(int32_t effectCode);

// The plain framework window passes these virtual keys (Backspace, Enter, Escape, the arrows,
// Delete) to the key object on key down, and every other character on WM_CHAR.
bool PvlIsWindowKeyDownCode(uint32_t code);

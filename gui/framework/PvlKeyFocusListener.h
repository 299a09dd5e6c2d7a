#pragma once
// Receives keys from a window's key focus holder (arrows 28-31, Delete 127, Backspace 8, Enter 13,
// Escape 27, other keys as virtual-key codes). GUI thread only.
#include <cstdint>

class CPvlKeyFocus;

class CPvlKeyFocusListener {
 public:
  virtual ~CPvlKeyFocusListener() = default;

  virtual void OnSetFocus(CPvlKeyFocus*) {}
  virtual void OnKillFocus(CPvlKeyFocus*) {}
  // (holder, key code, 0, modifier bits)
  virtual bool OnKeyDown(CPvlKeyFocus*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnKeyRepeat(CPvlKeyFocus* holder, int32_t code, int32_t zero, int32_t modifiers) {
    return OnKeyDown(holder, code, zero, modifiers);
  }
  virtual bool OnKeyUp(CPvlKeyFocus*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnChar(CPvlKeyFocus*, int32_t) { return false; }
  virtual bool HitTest(CPvlKeyFocus*, int32_t /*screenX*/, int32_t /*screenY*/) { return false; }
};

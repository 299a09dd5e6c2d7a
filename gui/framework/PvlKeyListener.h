#pragma once
// Receives the keyboard while it owns its editor's key object's focus. GUI thread only.
#include <cstdint>

class CPvlKey;

class CPvlKeyListener {
 public:
  virtual ~CPvlKeyListener() = default;

  // Two events forwarded by the key object without a meaning of their own.
  virtual bool OnKeyEventA(CPvlKey*, int32_t, int32_t) { return false; }
  virtual bool OnKeyEventB(CPvlKey*, int32_t, int32_t) { return false; }
  virtual bool OnKeyInput(CPvlKey*, int32_t /*code*/, intptr_t /*flags*/) { return false; }
  virtual bool OnKeyFocusGained(CPvlKey*) { return false; }
  virtual bool OnKeyFocusLost(CPvlKey*) { return false; }
};

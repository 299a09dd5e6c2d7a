#pragma once
// Receives mouse events: windows, layers and controls implement it. GUI thread only.
// Every handler answers whether it handled the event (true ends the routing). Modifier bits:
// 1 Shift, 2 Ctrl, 4 Alt.
#include <cstdint>

class CPvlMouse;

class CPvlMouseListener {
 public:
  CPvlMouseListener() = default;
  // A copy holds no capture.
  CPvlMouseListener(const CPvlMouseListener&) {}
  CPvlMouseListener& operator=(const CPvlMouseListener&) { return *this; }
  // A listener that goes while it holds a capture leaves its mouse without a holder (untold, as
  // it is gone), so no later message can reach it.
  virtual ~CPvlMouseListener();

  // Local events, in the receiver's coordinates.
  virtual bool OnLButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnLButtonDblClk(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnRButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnRButtonDblClk(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnRButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnMButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnMButtonDblClk(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnMButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnMouseMove(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }

  // Screen-coordinate forms; a capture holder receives these. Each follows a query that nothing
  // gives a meaning to.
  virtual bool QueryScreenLButtonDown(CPvlMouse*) { return false; }
  virtual bool OnScreenLButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool QueryScreenLButtonDblClk(CPvlMouse*) { return false; }
  virtual bool OnScreenLButtonDblClk(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool QueryScreenLButtonUp(CPvlMouse*) { return false; }
  virtual bool OnScreenLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool QueryScreenRButtonDown(CPvlMouse*) { return false; }
  virtual bool OnScreenRButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool QueryScreenRButtonDblClk(CPvlMouse*) { return false; }
  virtual bool OnScreenRButtonDblClk(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool QueryScreenRButtonUp(CPvlMouse*) { return false; }
  virtual bool OnScreenRButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool QueryScreenMButtonDown(CPvlMouse*) { return false; }
  virtual bool OnScreenMButtonDown(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool QueryScreenMButtonDblClk(CPvlMouse*) { return false; }
  virtual bool OnScreenMButtonDblClk(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool QueryScreenMButtonUp(CPvlMouse*) { return false; }
  virtual bool OnScreenMButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }
  virtual bool QueryScreenMouseMove(CPvlMouse*) { return false; }
  virtual bool OnScreenMouseMove(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }

  virtual bool QueryMouse(CPvlMouse*, int32_t, int32_t, int32_t) { return false; }

  // (mouse, x, y, 0, wheel delta, modifier bits)
  virtual bool OnMouseWheel(CPvlMouse*, int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnScreenMouseWheel(CPvlMouse*, int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }

  // The capture this listener held has gone (released, cancelled or taken over).
  virtual bool OnCaptureReleased(CPvlMouse*) { return false; }

  // The mouse whose capture this listener holds; null when it holds none. Kept by the mouse.
  CPvlMouse* CaptureMouse() const { return m_captureMouse; }

 private:
  friend class CPvlMouse;
  CPvlMouse* m_captureMouse = nullptr;
};

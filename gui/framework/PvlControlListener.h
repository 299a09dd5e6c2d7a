#pragma once
// The owner of a control (the page that created it) hears through this what the user does with
// the control; it writes the parameter and sets the value back. Every default does nothing and
// answers false. GUI thread only.
#include <cstdint>

class CPvlControl;

class CPvlControlListener {
 public:
  virtual ~CPvlControlListener() = default;

  virtual void OnControlNotify(CPvlControl*, int32_t) {}
  // A value the user chose.
  virtual void OnControlValueChanged(CPvlControl*, int32_t) {}
  // Typed text of text fields, edit records of graphs.
  virtual void OnControlDataChanged(CPvlControl*, const void*) {}
  virtual bool QueryControlA(CPvlControl*, int32_t) { return false; }
  // Ctrl+click: true makes the control take *value.
  virtual bool GetControlDefaultValue(CPvlControl*, int32_t*) { return false; }
  virtual bool QueryControlB(CPvlControl*, int32_t) { return false; }
  virtual void OnControlBeginEdit(CPvlControl*) {}
  virtual void OnControlEndEdit(CPvlControl*) {}
  // Presses offered before the control's own handling; true ends it.
  virtual bool OnControlLButtonDown(CPvlControl*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnControlLButtonDblClk(CPvlControl*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnControlLButtonUp(CPvlControl*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnControlRButtonDown(CPvlControl*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnControlRButtonUp(CPvlControl*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnControlMouseMove(CPvlControl*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnControlCaptureReleased(CPvlControl*) { return false; }
  virtual bool OnControlDragEnter(CPvlControl*) { return false; }
  virtual bool OnControlDragOver(CPvlControl*) { return false; }
  virtual bool OnControlDragLeave(CPvlControl*) { return false; }
  virtual bool OnControlDrop(CPvlControl*) { return false; }
  // Key focus changes of the control.
  virtual void OnControlFocusGained(CPvlControl*) {}
  virtual void OnControlFocusLost(CPvlControl*) {}
  // Keys offered before the control's own handling; true ends it. (control, code, 0, modifiers)
  virtual bool OnControlKeyDown(CPvlControl*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnControlKeyRepeat(CPvlControl*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnControlKeyUp(CPvlControl*, int32_t, int32_t, int32_t) { return false; }
  virtual bool OnControlChar(CPvlControl*, int32_t) { return false; }
  // Events of the list control (code, argument, data).
  virtual bool OnListEvent(CPvlControl*, int32_t, int32_t, void*) { return false; }
};

#pragma once
// What an embedded single-line text editor tells its owner. Every default does nothing.
// GUI thread only.
#include <cstdint>

class CPvlEditTextEngine;

class CPvlEditTextEngineListener {
 public:
  virtual ~CPvlEditTextEngineListener() = default;
  virtual void OnTextChanged(CPvlEditTextEngine*) {}
  virtual void OnCaretMoved(CPvlEditTextEngine*, int32_t /*caret*/) {}
  virtual void OnSelectionChanged(CPvlEditTextEngine*, int32_t /*start*/, int32_t /*end*/) {}
  virtual void OnRedrawNeeded(CPvlEditTextEngine*) {}
  virtual void OnEnter(CPvlEditTextEngine*) {}
  virtual void OnEscape(CPvlEditTextEngine*) {}
  virtual void OnReserved(CPvlEditTextEngine*) {}
};

#pragma once
// The editor-window half of the plug-in interface: the host asks for the editor's rectangle,
// opens it in a parent window it owns, calls idle while it is open and closes it. The plug-in
// object that owns the editor hands it to the host (AudioEffect::setEditor); the editor itself
// knows nothing of the plug-in object.
#include <cstdint>

#include "platform/vst/VstAbi.h"

class AEffEditor {
 public:
  AEffEditor() = default;
  virtual ~AEffEditor() = default;

  virtual bool getRect(ERect** rect) {
    *rect = nullptr;
    return false;
  }
  virtual bool open(void* parentWindow) {
    m_systemWindow = parentWindow;
    return false;
  }
  virtual void close() { m_systemWindow = nullptr; }
  virtual void idle() {}
  // The host's knob mode (0 circular, 1 relative circular, 2 linear); false: not taken.
  virtual bool setKnobMode(int32_t /*mode*/) { return false; }
  virtual bool isOpen() const { return m_systemWindow != nullptr; }

 protected:
  void* m_systemWindow = nullptr;
};

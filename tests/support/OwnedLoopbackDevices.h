#pragma once
// The loopback's two sides as MIDI devices the link engine owns and may close, while the loopback
// itself stays the test's: a root built on an environment of device factories reaches the
// simulated instrument through them. Both sides list one port, "USB-MIDI".
#include <cstdint>
#include <vector>

#include "platform/MIDIPort.h"
#include "tests/support/LoopbackMIDI.h"

namespace N58237 {

inline MIDIPortList OneUsbPort() {
  const std::vector<uint8_t> id = MIDIPortIdFromIndex(0);
  return {MIDIPortDesc(kMIDIPortKindWinMM, "USB-MIDI", id.data(), id.size())};
}

class OwnedLoopbackIn : public IMIDIIn, public IMIDIInCallback {
 public:
  explicit OwnedLoopbackIn(CLoopbackMIDIIn* real) : m_real(real) {}
  ~OwnedLoopbackIn() override { close(); }
  void enumPorts(MIDIPortList& ports) override { ports = OneUsbPort(); }
  bool open(const MIDIPortDesc*, IMIDIInCallback* callback, int count, int size) override {
    m_callback = callback;
    m_open = m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], this, count, size);
    return m_open;
  }
  void close() override {
    if (m_open) m_real->close();
    m_open = false;
  }
  bool isOpen() override { return m_open; }
  void OnMIDIShort(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDIShort(this, t, b, n); }
  void OnMIDILong(IMIDIIn*, uint64_t t, const uint8_t* b, int n) override { m_callback->OnMIDILong(this, t, b, n); }
  void OnMIAddBuffer(IMIDIIn*, uintptr_t h, void* header) override { m_callback->OnMIAddBuffer(this, h, header); }

 private:
  CLoopbackMIDIIn* m_real;
  IMIDIInCallback* m_callback = nullptr;
  bool m_open = false;
};

class OwnedLoopbackOut : public IMIDIOut {
 public:
  explicit OwnedLoopbackOut(CLoopbackMIDIOut* real) : m_real(real) {}
  void enumPorts(MIDIPortList& ports) override { ports = OneUsbPort(); }
  bool open(const MIDIPortDesc*, int count, int size) override {
    m_open = m_real->open(&CLoopbackMIDIIn::DefaultPorts()[0], count, size);
    return m_open;
  }
  void close() override { m_open = false; }
  bool isOpen() override { return m_open; }
  bool sendShort(const uint8_t* b, int n) override { return m_real->sendShort(b, n); }
  bool sendSysEx(const uint8_t* b, int n, uint32_t t) override { return m_real->sendSysEx(b, n, t); }

 private:
  CLoopbackMIDIOut* m_real;
  bool m_open = false;
};

}  // namespace N58237

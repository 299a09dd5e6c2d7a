// The native build has no MIDI ports: enumeration gives an empty list and nothing opens. Tests
// use the loopback ports of tests/support instead.
#include "platform/MIDIPort.h"

namespace {
class CMIDIOutNone final : public IMIDIOut {
 public:
  void enumPorts(MIDIPortList& ports) override { ports.clear(); }
  bool open(const MIDIPortDesc*, int, int) override { return false; }
  void close() override {}
  bool isOpen() override { return false; }
  bool sendShort(const uint8_t*, int) override { return false; }
  bool sendSysEx(const uint8_t*, int, uint32_t) override { return false; }
};

class CMIDIInNone final : public IMIDIIn {
 public:
  void enumPorts(MIDIPortList& ports) override { ports.clear(); }
  bool open(const MIDIPortDesc*, IMIDIInCallback*, int, int) override { return false; }
  void close() override {}
  bool isOpen() override { return false; }
};
}  // namespace

IMIDIOut* CreateMIDIOut() { return new CMIDIOutNone(); }
IMIDIIn* CreateMIDIIn() { return new CMIDIInNone(); }

// No device reports driver ids here.
bool MIDIDeviceDriverIds(uint32_t, bool, uint16_t*, uint16_t*) { return false; }

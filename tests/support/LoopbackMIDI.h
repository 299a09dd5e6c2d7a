#pragma once
// A loopback MIDI port pair. What is sent on the out side arrives at the in side's callback, on
// the sending thread, with the installed clock's time in microseconds. Long messages are split
// into buffers of the size the in side was opened with; each filled buffer goes to OnMIDILong and
// then OnMIAddBuffer, and comes back to the device through MIDIInReturnBuffer (the dispatcher's
// PostMIAddBuffer). A test, or a simulated instrument, can also inject input directly and take
// over what is sent (SetSink). Any thread; after close no callback arrives.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/MIDIPort.h"

struct LoopbackMessage {
  uint64_t timeUs;
  bool isLong;
  std::vector<uint8_t> bytes;
};

class CLoopbackMIDIIn : public IMIDIIn, private IMIDIInBufferOwner {
 public:
  // Ports offered by enumPorts; by default one, {1, "Loopback MIDI", index 0}.
  explicit CLoopbackMIDIIn(MIDIPortList ports = DefaultPorts());
  ~CLoopbackMIDIIn() override;

  static MIDIPortList DefaultPorts();

  void enumPorts(MIDIPortList& ports) override;
  bool open(const MIDIPortDesc* port, IMIDIInCallback* callback, int bufferCount, int bufferSize) override;
  void close() override;
  bool isOpen() override;

  // Delivers a short message as the device would: dropped when MIDIShortMsgLength of its status
  // is 0, else with that length. False when closed or dropped.
  bool DeliverShort(const uint8_t* bytes, int length);
  // Delivers a long message in buffer-size parts. A part that finds no buffer queued at the
  // device is lost (counted in LostBuffers), as input overruns are. False when closed.
  bool DeliverLong(const uint8_t* bytes, int length);

  void SetFailOpen(bool fail);
  // Buffers queued at the device (not handed to the callback and not yet returned).
  int QueuedBuffers();
  int LostBuffers();
  uintptr_t Handle();

 private:
  struct Buffer {
    bool queued = true;
    std::vector<uint8_t> data;
  };
  bool ReturnInputBuffer(uintptr_t inputHandle, void* header) override;

  MIDIPortList m_ports;
  std::recursive_mutex m_deliverLock;  // held while a callback runs, so close waits for it
  std::mutex m_poolLock;
  IMIDIInCallback* m_callback = nullptr;
  uintptr_t m_handle = 0;
  int m_bufferSize = 0;
  std::vector<std::unique_ptr<Buffer>> m_buffers;
  bool m_failOpen = false;
  int m_lost = 0;
};

class CLoopbackMIDIOut : public IMIDIOut {
 public:
  // peer: the in side that receives what is sent (may be null); it must outlive this object.
  explicit CLoopbackMIDIOut(CLoopbackMIDIIn* peer = nullptr, MIDIPortList ports = CLoopbackMIDIIn::DefaultPorts());

  void enumPorts(MIDIPortList& ports) override;
  bool open(const MIDIPortDesc* port, int bufferCount, int bufferSize) override;
  void close() override;
  bool isOpen() override;
  bool sendShort(const uint8_t* bytes, int length) override;
  // Fails, as the device does, when the message is longer than a buffer.
  bool sendSysEx(const uint8_t* bytes, int length, uint32_t timeoutMs) override;

  // Replaces the peer: every sent message goes to the sink instead (a simulated instrument).
  using Sink = std::function<void(const LoopbackMessage&)>;
  void SetSink(Sink sink);
  void SetFailOpen(bool fail);
  void SetFailSends(bool fail);
  // Every message accepted so far, in order, and the time-outs sendSysEx was given.
  std::vector<LoopbackMessage> Sent();
  std::vector<uint32_t> SysExTimeouts();
  void ClearSent();

 private:
  void Forward(const LoopbackMessage& message);

  CLoopbackMIDIIn* m_peer;
  MIDIPortList m_ports;
  std::mutex m_lock;
  bool m_open = false;
  int m_bufferSize = 0;
  bool m_failOpen = false;
  bool m_failSends = false;
  Sink m_sink;
  std::vector<LoopbackMessage> m_sent;
  std::vector<uint32_t> m_timeouts;
};

// Both sides, connected.
struct CLoopbackMIDIPair {
  CLoopbackMIDIIn in;
  CLoopbackMIDIOut out{&in};
};

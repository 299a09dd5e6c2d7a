#pragma once
// MIDI port devices: the thin layer under the link. A port is named by a descriptor; output
// devices send short and long (SysEx) messages, input devices deliver every incoming message with
// a time stamp in microseconds through IMIDIInCallback. Input buffers come back to the device on
// the dispatcher's thread (IMIDIInCallback::OnMIAddBuffer -> IAsyncDispatch::PostMIAddBuffer ->
// MIDIInReturnBuffer).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A port: kind (1 = a WinMM device), the device's product name, and id bytes (for WinMM the device
// index as 4 bytes, least significant first).
struct MIDIPortDesc {
  int kind = 0;
  std::string name;
  std::vector<uint8_t> id;

  MIDIPortDesc() = default;
  // A null name gives "", null id bytes an empty id.
  MIDIPortDesc(int kind, const char* name, const uint8_t* idBytes, size_t idLength);
  // 0 when kind, name (byte for byte) and id bytes are equal, else 1.
  int Differs(const MIDIPortDesc& other) const;
  bool operator==(const MIDIPortDesc& other) const { return Differs(other) == 0; }
};
using MIDIPortList = std::vector<MIDIPortDesc>;

constexpr int kMIDIPortKindWinMM = 1;

// The id bytes of a WinMM device index, and back. IndexFromId is false for an id under 4 bytes.
std::vector<uint8_t> MIDIPortIdFromIndex(uint32_t index);
bool MIDIPortIndexFromId(const std::vector<uint8_t>& id, uint32_t* index);
// The manufacturer and product ids the system's MIDI device number index reports (an input or an
// output device); false when the device does not answer or the system has no such devices.
bool MIDIDeviceDriverIds(uint32_t index, bool isInput, uint16_t* manufacturer, uint16_t* product);

// The length of a complete short message with this status byte, status included; 0 for data
// bytes, system exclusive, time-code quarter frames and undefined statuses (never delivered).
int MIDIShortMsgLength(uint8_t status);

// The longest a SysEx send waits for the device to finish, whatever the caller asks for: a device
// that never reports the end must not block the sender for ever.
constexpr uint32_t kMIDISysExMaxWaitMs = 10000;
constexpr uint32_t kMIDIWaitForever = 0xFFFFFFFFu;

class IMIDIIn;

class IMIDIInCallback {
 public:
  virtual ~IMIDIInCallback() = default;
  // One complete short message. Called on the device's thread.
  virtual void OnMIDIShort(IMIDIIn* device, uint64_t timeUs, const uint8_t* bytes, int length) = 0;
  // The bytes of one filled long-message buffer: a SysEx message or a part of one.
  virtual void OnMIDILong(IMIDIIn* device, uint64_t timeUs, const uint8_t* bytes, int length) = 0;
  // The buffer may be given back to the device: hand it to IAsyncDispatch::PostMIAddBuffer.
  virtual void OnMIAddBuffer(IMIDIIn* device, uintptr_t inputHandle, void* header) = 0;
};

class IMIDIOut {
 public:
  virtual ~IMIDIOut() = default;
  // Fills the list with the system's output ports.
  virtual void enumPorts(MIDIPortList& ports) = 0;
  // Opens the port with a pool of bufferCount buffers of bufferSize bytes; closes first. False
  // when the port is missing or changed since it was enumerated, or the device fails.
  virtual bool open(const MIDIPortDesc* port, int bufferCount, int bufferSize) = 0;
  virtual void close() = 0;
  virtual bool isOpen() = 0;
  // Sends 1..4 bytes as one short message. False when closed or refused.
  virtual bool sendShort(const uint8_t* bytes, int length) = 0;
  // Sends a whole SysEx message from one buffer and waits until the device has finished it, at
  // most timeoutMs (and never beyond kMIDISysExMaxWaitMs). False when closed, no buffer is free,
  // the message is longer than a buffer, the device refuses it or the wait times out.
  virtual bool sendSysEx(const uint8_t* bytes, int length, uint32_t timeoutMs) = 0;
};

class IMIDIIn {
 public:
  virtual ~IMIDIIn() = default;
  virtual void enumPorts(MIDIPortList& ports) = 0;
  // Opens the port, queues bufferCount buffers of bufferSize bytes at it and starts input; closes
  // first. After close no callback arrives.
  virtual bool open(const MIDIPortDesc* port, IMIDIInCallback* callback, int bufferCount, int bufferSize) = 0;
  virtual void close() = 0;
  virtual bool isOpen() = 0;
};

// The devices of this platform: WinMM on Windows; natively a system without MIDI ports. Null on
// failure.
IMIDIOut* CreateMIDIOut();
IMIDIIn* CreateMIDIIn();

// Input buffers come back through one process-wide table of open input devices, so that a buffer
// whose device was closed (or destroyed) meanwhile is dropped instead of reaching a stale handle.
class IMIDIInBufferOwner {
 public:
  virtual ~IMIDIInBufferOwner() = default;
  // Gives the buffer back to the device when the header belongs to its current pool; false (and
  // nothing done) otherwise. Called with the table's lock held: it must not register or unregister.
  virtual bool ReturnInputBuffer(uintptr_t inputHandle, void* header) = 0;
};
// Devices register while open. Unregister waits for a return in progress. Any thread.
void MIDIInRegisterBufferOwner(uintptr_t inputHandle, IMIDIInBufferOwner* owner);
void MIDIInUnregisterBufferOwner(uintptr_t inputHandle);
// Hands the buffer to the open device of that handle; false (dropped) when none or when the device
// does not know the header. The dispatcher calls it on its thread.
bool MIDIInReturnBuffer(uintptr_t inputHandle, void* header);

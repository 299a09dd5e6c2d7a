/*
 * Compares port descriptors, turns device indexes into id bytes and back, gives short-message
 * lengths, and routes used input buffers to open devices. The routing uses one locked map from
 * input handle to owner: MIDIInReturnBuffer looks the handle up, and unregistering ends it.
 */
#include "platform/MIDIPort.h"

#include <map>
#include <mutex>

#include "platform/ByteOrder.h"

MIDIPortDesc::MIDIPortDesc(int kind_, const char* name_, const uint8_t* idBytes, size_t idLength)
    : kind(kind_), name(name_ ? name_ : "") {
  if (idBytes != nullptr) id.assign(idBytes, idBytes + idLength);
}

int MIDIPortDesc::Differs(const MIDIPortDesc& other) const {
  return (kind == other.kind && name == other.name && id == other.id) ? 0 : 1;
}

// Index 258 gives the bytes 02 01 00 00.
std::vector<uint8_t> MIDIPortIdFromIndex(uint32_t index) {
  std::vector<uint8_t> id(4);
  byteorder::PutLE32(id.data(), index);
  return id;
}

bool MIDIPortIndexFromId(const std::vector<uint8_t>& id, uint32_t* index) {
  if (id.size() < 4) return false;
  *index = byteorder::GetLE32(id.data());
  return true;
}

int MIDIShortMsgLength(uint8_t status) {
  if (status < 0x80) return 0;
  if (status < 0xC0) return 3;  // note off/on, poly pressure, control change
  if (status < 0xE0) return 2;  // program change, channel pressure
  if (status < 0xF0) return 3;  // pitch bend
  // System messages: common (F0..F7) and real-time (F8..FF).
  static const int8_t kSystem[16] = {0, 0, 3, 2, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1};
  // The low four bits pick the entry: F2 gives 3 and F8 gives 1.
  return kSystem[status - 0xF0];
}

namespace {
std::mutex& OwnersLock() {
  static std::mutex lock;
  return lock;
}
std::map<uintptr_t, IMIDIInBufferOwner*>& Owners() {
  static std::map<uintptr_t, IMIDIInBufferOwner*> owners;
  return owners;
}
}  // namespace

void MIDIInRegisterBufferOwner(uintptr_t inputHandle, IMIDIInBufferOwner* owner) {
  std::lock_guard<std::mutex> lock(OwnersLock());
  Owners()[inputHandle] = owner;
}

void MIDIInUnregisterBufferOwner(uintptr_t inputHandle) {
  std::lock_guard<std::mutex> lock(OwnersLock());
  Owners().erase(inputHandle);
}

bool MIDIInReturnBuffer(uintptr_t inputHandle, void* header) {
  if (inputHandle == 0 || header == nullptr) return false;
  std::lock_guard<std::mutex> lock(OwnersLock());
  auto it = Owners().find(inputHandle);
  if (it == Owners().end()) return false;
  // The lock stays held through this call, so an unregister on another thread waits and the owner
  // remains registered until the buffer has been handled.
  return it->second->ReturnInputBuffer(inputHandle, header);
}

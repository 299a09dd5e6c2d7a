#pragma once
// The pool of prepared long-message buffers of one MIDI device: one block holding, for each
// buffer, its MIDIHDR, two list links, state bits and the data bytes. Free buffers are a stack
// (the most recently freed first), buffers in use a list in the order they were taken. Every
// operation takes the pool's lock, so the sender, the driver's callback thread and the dispatcher
// thread may use it at the same time.
#include <cstdint>
#include <memory>

#include "platform/CriticalSection.h"
#include "platform/win32/WinMMApi.h"

namespace MIDIIO_MM {

class CMIDIBufAlloc {
 public:
  explicit CMIDIBufAlloc(IWinMMApi* api);
  ~CMIDIBufAlloc();
  CMIDIBufAlloc(const CMIDIBufAlloc&) = delete;
  CMIDIBufAlloc& operator=(const CMIDIBufAlloc&) = delete;

  // Allocates count buffers of size bytes and prepares each for output or input at the device.
  // A failed preparation is traced and the buffer pooled anyway. False when the block cannot be
  // allocated (or count or size is not positive).
  bool commit(uintptr_t device, bool output, int count, int size);
  // Takes the first free buffer onto the tail of the in-use list; null when none is free.
  MIDIHDR* alloc();
  // Back to the free list with its recorded length 0; nothing for a header not in the pool.
  void release(MIDIHDR* header);
  // Releases every buffer in use, unprepares the prepared ones, frees the block.
  void decommit();

  // The header starts a buffer of the current block.
  bool owns(const void* header);
  bool isCommitted();
  int bufferCount();
  int bufferSize();
  int freeCount();

  // A send that timed out leaves its buffer to the device: abandon keeps it out of the free list
  // until the device returns it (onDeviceDone) or decommit. False when the device has finished
  // with it already (then it is still in use, for the caller to release).
  bool abandon(MIDIHDR* header);
  // The device finished with a buffer (MOM_DONE). True when a sender waits for it; an abandoned
  // buffer goes back to the free list instead and false is returned, as for a foreign header.
  bool onDeviceDone(MIDIHDR* header);

  // Input buffers: queued marks a buffer handed to the device, so that one that is not at the
  // device is not handed out twice. takeFromDevice clears the mark; false for a buffer that was
  // not queued (or not in the pool).
  bool markQueued(MIDIHDR* header);
  bool takeFromDevice(MIDIHDR* header);

 private:
  struct Node;
  Node* nodeOf(const void* header);  // lock held
  void releaseNode(Node* node);      // lock held

  IWinMMApi* m_api;
  CPvlCriticalSection m_lock;
  uintptr_t m_device = 0;
  bool m_output = false;
  int m_count = 0;
  int m_size = 0;
  size_t m_stride = 0;
  std::unique_ptr<uint8_t[]> m_block;
  Node* m_free = nullptr;
  Node* m_usedHead = nullptr;
  Node* m_usedTail = nullptr;
};

}  // namespace MIDIIO_MM

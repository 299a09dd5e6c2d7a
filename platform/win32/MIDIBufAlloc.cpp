/*
 * Keeps a fixed pool of equally sized MIDI buffers, cut from one heap block and prepared for one
 * device. commit builds the pool, alloc moves a node from the free list to the used list, and
 * release moves it back; the state bits record what the device still has to do with it. The lists
 * and states are guarded by m_lock. decommit must run while the device handle is still valid,
 * because it unprepares the headers.
 */
#include "platform/win32/MIDIBufAlloc.h"

#include <new>

#include "platform/Trace.h"

namespace MIDIIO_MM {

namespace {
enum : uint32_t { kInUse = 1, kDone = 2, kAbandoned = 4, kQueued = 8 };
}

struct CMIDIBufAlloc::Node {
  MIDIHDR header;  // first, so that a header's address is its node's
  Node* next;
  Node* prev;
  uint32_t state;
};

namespace {
constexpr size_t kAlign = 16;
// Rounds up to a multiple of 16: 20 gives 35 / 16 * 16 = 32, and 16 stays 16.
constexpr size_t RoundUp(size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
}  // namespace

CMIDIBufAlloc::CMIDIBufAlloc(IWinMMApi* api) : m_api(api) {}

CMIDIBufAlloc::~CMIDIBufAlloc() { decommit(); }

// Returns false when count or size is not positive or memory runs out. A header that cannot be
// prepared is traced, but its node still joins the free list.
bool CMIDIBufAlloc::commit(uintptr_t device, bool output, int count, int size) {
  CPvlScopedLock lock(&m_lock);
  m_device = device;
  m_output = output;
  m_count = count;
  m_size = size;
  m_free = m_usedHead = m_usedTail = nullptr;
  m_block.reset();
  if (count <= 0 || size <= 0) return false;
  m_stride = RoundUp(sizeof(Node)) + RoundUp(size_t(size));
  // Zeroed: a buffer never carries what the heap held before into a message.
  m_block.reset(new (std::nothrow) uint8_t[m_stride * size_t(count) + kAlign]());
  if (!m_block) return false;
  for (int i = 0; i < count; ++i) {
    auto* node = new (m_block.get() + m_stride * size_t(i)) Node{};
    node->header.lpData = reinterpret_cast<LPSTR>(reinterpret_cast<uint8_t*>(node) + RoundUp(sizeof(Node)));
    node->header.dwBufferLength = DWORD(size);
    MMRESULT r = output ? m_api->outPrepareHeader(reinterpret_cast<HMIDIOUT>(device), &node->header, sizeof(MIDIHDR))
                        : m_api->inPrepareHeader(reinterpret_cast<HMIDIIN>(device), &node->header, sizeof(MIDIHDR));
    if (r != MMSYSERR_NOERROR) {
      if (output) {
        TracePrintf("midiOutPrepareHeader() failed, %s\n", MIDIOutErrorText(r, m_api).c_str());
      } else {
        TracePrintf("midiInPrepareHeader() failed, %s\n", MIDIInErrorText(r, m_api).c_str());
      }
    }
    node->next = m_free;
    m_free = node;
  }
  return true;
}

// Accepts only the exact start of a node. With a stride of 160 and 4 buffers, offset 320 is node
// 2, 330 is no multiple, and 640 would be node 4 and is refused. The caller holds m_lock.
CMIDIBufAlloc::Node* CMIDIBufAlloc::nodeOf(const void* header) {
  if (!m_block || header == nullptr) return nullptr;
  auto p = reinterpret_cast<uintptr_t>(header);
  auto base = reinterpret_cast<uintptr_t>(m_block.get());
  if (p < base) return nullptr;
  uintptr_t offset = p - base;
  if (offset % m_stride != 0 || offset / m_stride >= uintptr_t(m_count)) return nullptr;
  return reinterpret_cast<Node*>(m_block.get() + offset);
}

MIDIHDR* CMIDIBufAlloc::alloc() {
  CPvlScopedLock lock(&m_lock);
  Node* node = m_free;
  if (node == nullptr) return nullptr;
  m_free = node->next;
  node->next = nullptr;
  node->prev = m_usedTail;
  if (m_usedTail != nullptr) m_usedTail->next = node;
  m_usedTail = node;
  if (m_usedHead == nullptr) m_usedHead = node;
  node->state = kInUse;
  return &node->header;
}

// The caller holds m_lock. Without the kInUse check a second release would put the node on the
// free list twice, and two alloc calls could return the same buffer.
void CMIDIBufAlloc::releaseNode(Node* node) {
  if ((node->state & kInUse) == 0) return;  // free already
  node->header.dwBytesRecorded = 0;
  if (node->prev != nullptr) node->prev->next = node->next;
  if (node->next != nullptr) node->next->prev = node->prev;
  if (m_usedHead == node) m_usedHead = node->next;
  if (m_usedTail == node) m_usedTail = node->prev;
  node->prev = nullptr;
  node->next = m_free;
  node->state = 0;
  m_free = node;
}

void CMIDIBufAlloc::release(MIDIHDR* header) {
  CPvlScopedLock lock(&m_lock);
  if (Node* node = nodeOf(header)) releaseNode(node);
}

void CMIDIBufAlloc::decommit() {
  CPvlScopedLock lock(&m_lock);
  if (!m_block) return;
  while (m_usedHead != nullptr) releaseNode(m_usedHead);
  for (int i = 0; i < m_count && m_device != 0; ++i) {
    auto* node = reinterpret_cast<Node*>(m_block.get() + m_stride * size_t(i));
    // A header whose preparation failed lacks this flag and is skipped.
    if ((node->header.dwFlags & MHDR_PREPARED) == 0) continue;
    if (m_output) {
      m_api->outUnprepareHeader(reinterpret_cast<HMIDIOUT>(m_device), &node->header, sizeof(MIDIHDR));
    } else {
      m_api->inUnprepareHeader(reinterpret_cast<HMIDIIN>(m_device), &node->header, sizeof(MIDIHDR));
    }
  }
  m_block.reset();
  m_free = m_usedHead = m_usedTail = nullptr;
  m_device = 0;
  m_output = false;
  m_count = m_size = 0;
  m_stride = 0;
}

bool CMIDIBufAlloc::owns(const void* header) {
  CPvlScopedLock lock(&m_lock);
  return nodeOf(header) != nullptr;
}

bool CMIDIBufAlloc::isCommitted() {
  CPvlScopedLock lock(&m_lock);
  return bool(m_block);
}

int CMIDIBufAlloc::bufferCount() {
  CPvlScopedLock lock(&m_lock);
  return m_count;
}

int CMIDIBufAlloc::bufferSize() {
  CPvlScopedLock lock(&m_lock);
  return m_size;
}

int CMIDIBufAlloc::freeCount() {
  CPvlScopedLock lock(&m_lock);
  int n = 0;
  for (Node* node = m_free; node != nullptr; node = node->next) ++n;
  return n;
}

// Leaves the release to onDeviceDone. False means that no such release will follow: the device is
// already done with the buffer, or the header is not in use here.
bool CMIDIBufAlloc::abandon(MIDIHDR* header) {
  CPvlScopedLock lock(&m_lock);
  Node* node = nodeOf(header);
  if (node == nullptr || (node->state & kInUse) == 0 || (node->state & kDone) != 0) return false;
  node->state |= kAbandoned;
  return true;
}

// True leaves the buffer in use, for the caller to release. False means there is nothing left to
// do with it: it was abandoned and is now free, or was not in use.
bool CMIDIBufAlloc::onDeviceDone(MIDIHDR* header) {
  CPvlScopedLock lock(&m_lock);
  Node* node = nodeOf(header);
  if (node == nullptr || (node->state & kInUse) == 0) return false;
  if ((node->state & kAbandoned) != 0) {
    releaseNode(node);
    return false;
  }
  node->state |= kDone;
  return true;
}

bool CMIDIBufAlloc::markQueued(MIDIHDR* header) {
  CPvlScopedLock lock(&m_lock);
  Node* node = nodeOf(header);
  if (node == nullptr || (node->state & kInUse) == 0 || (node->state & kQueued) != 0) return false;
  node->state |= kQueued;
  return true;
}

// Succeeds once per markQueued: the first caller clears the bit, and a second one gets false, so
// two paths cannot both take the same buffer.
bool CMIDIBufAlloc::takeFromDevice(MIDIHDR* header) {
  CPvlScopedLock lock(&m_lock);
  Node* node = nodeOf(header);
  if (node == nullptr || (node->state & kQueued) == 0) return false;
  node->state &= ~uint32_t(kQueued);
  return true;
}

}  // namespace MIDIIO_MM

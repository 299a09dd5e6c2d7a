/*
 * Carries MIDI from an out port to an in port by direct calls, so the receiver's callback has run
 * by the time a send returns. The out side checks and logs a message, then forwards it to the sink
 * or, without one, to its peer. The in side splits long input over a pool of buffers that the
 * callback's owner must hand back before they can be filled again. One lock on the in side
 * serialises deliveries with open and close, and a second guards the pool, so buffers can be
 * returned while a delivery runs.
 */
#include "tests/support/LoopbackMIDI.h"

#include <algorithm>
#include <atomic>

#include "platform/Clock.h"

namespace {
// Every open gets a new handle, so a buffer coming back for an earlier open is not taken.
std::atomic<uintptr_t> g_nextHandle{0x10000};

// A null port is in no list, so both open methods refuse it. Ports match by content, not by
// address.
bool InList(const MIDIPortList& ports, const MIDIPortDesc* port) {
  return port != nullptr &&
         std::any_of(ports.begin(), ports.end(), [port](const MIDIPortDesc& p) { return p.Differs(*port) == 0; });
}
}  // namespace

CLoopbackMIDIIn::CLoopbackMIDIIn(MIDIPortList ports) : m_ports(std::move(ports)) {}

CLoopbackMIDIIn::~CLoopbackMIDIIn() { close(); }

MIDIPortList CLoopbackMIDIIn::DefaultPorts() {
  auto id = MIDIPortIdFromIndex(0);
  return {MIDIPortDesc(kMIDIPortKindWinMM, "Loopback MIDI", id.data(), id.size())};
}

void CLoopbackMIDIIn::enumPorts(MIDIPortList& ports) { ports = m_ports; }

bool CLoopbackMIDIIn::open(const MIDIPortDesc* port, IMIDIInCallback* callback, int bufferCount, int bufferSize) {
  // An open port is closed first, so an open that then fails leaves the port closed and its
  // earlier buffers gone.
  close();
  std::lock_guard<std::recursive_mutex> deliver(m_deliverLock);
  if (m_failOpen || !InList(m_ports, port) || bufferCount <= 0 || bufferSize <= 0) return false;
  {
    std::lock_guard<std::mutex> pool(m_poolLock);
    m_buffers.clear();
    for (int i = 0; i < bufferCount; ++i) m_buffers.push_back(std::make_unique<Buffer>());
    m_bufferSize = bufferSize;
    m_callback = callback;
    // Counting up from a non-zero start keeps handles distinct from 0, which marks a closed port.
    m_handle = ++g_nextHandle;
  }
  MIDIInRegisterBufferOwner(m_handle, this);
  return true;
}

void CLoopbackMIDIIn::close() {
  // Waits for a delivery running on another thread to finish. The lock is recursive, so a thread
  // that already holds it does not block on itself.
  std::lock_guard<std::recursive_mutex> deliver(m_deliverLock);
  uintptr_t handle;
  {
    std::lock_guard<std::mutex> pool(m_poolLock);
    handle = m_handle;
  }
  if (handle == 0) return;
  // The owner is unregistered before the buffers are freed, and without holding the pool lock,
  // which ReturnInputBuffer also takes.
  MIDIInUnregisterBufferOwner(handle);
  std::lock_guard<std::mutex> pool(m_poolLock);
  m_handle = 0;
  m_callback = nullptr;
  m_buffers.clear();
}

bool CLoopbackMIDIIn::isOpen() {
  std::lock_guard<std::mutex> pool(m_poolLock);
  return m_handle != 0;
}

bool CLoopbackMIDIIn::DeliverShort(const uint8_t* bytes, int length) {
  std::lock_guard<std::recursive_mutex> deliver(m_deliverLock);
  if (m_callback == nullptr || length <= 0) return false;
  int n = MIDIShortMsgLength(bytes[0]);
  if (n == 0) return false;
  // The length comes from the status byte, not from the caller: extra bytes are cut off and
  // missing ones read 0. For example, 0x90 0x3C with length 2 is delivered as the three bytes 0x90
  // 0x3C 0x00.
  uint8_t message[4] = {};
  std::copy(bytes, bytes + std::min(n, length), message);
  m_callback->OnMIDIShort(this, PvlClockUs(), message, n);
  return true;
}

bool CLoopbackMIDIIn::DeliverLong(const uint8_t* bytes, int length) {
  std::lock_guard<std::recursive_mutex> deliver(m_deliverLock);
  if (m_callback == nullptr) return false;
  // With 2,048-byte buffers, 5,000 bytes arrive as parts of 2,048, 2,048 and 904. A lost part
  // leaves a gap but does not stop the parts after it, and the result is still true. A length of 0
  // makes no callback.
  for (int offset = 0; offset < length;) {
    int part = std::min(length - offset, m_bufferSize);
    Buffer* buffer = nullptr;
    {
      // The pool lock covers just the choice and filling of a buffer. It must be free during the
      // callbacks, because a callback that returns its buffer at once enters ReturnInputBuffer,
      // which takes this non-recursive lock.
      std::lock_guard<std::mutex> pool(m_poolLock);
      for (auto& b : m_buffers) {
        if (b->queued) {
          buffer = b.get();
          break;
        }
      }
      if (buffer != nullptr) {
        buffer->queued = false;
        buffer->data.assign(bytes + offset, bytes + offset + part);
      } else {
        ++m_lost;
      }
    }
    if (buffer != nullptr) {
      // The data has to be consumed during this call: once the buffer is returned its bytes are
      // cleared and it may be filled again.
      m_callback->OnMIDILong(this, PvlClockUs(), buffer->data.data(), part);
      m_callback->OnMIAddBuffer(this, m_handle, buffer);
    }
    offset += part;
  }
  return true;
}

bool CLoopbackMIDIIn::ReturnInputBuffer(uintptr_t inputHandle, void* header) {
  std::lock_guard<std::mutex> pool(m_poolLock);
  // A return meant for an earlier open fails here. Below, the header is compared as a pointer and
  // not dereferenced until it matches a buffer in the pool, so an unknown pointer is simply
  // refused.
  if (inputHandle != m_handle) return false;
  for (auto& b : m_buffers) {
    if (b.get() == header) {
      if (b->queued) return false;  // returned twice
      b->queued = true;
      b->data.clear();
      return true;
    }
  }
  return false;
}

void CLoopbackMIDIIn::SetFailOpen(bool fail) {
  std::lock_guard<std::recursive_mutex> deliver(m_deliverLock);
  m_failOpen = fail;
}

int CLoopbackMIDIIn::QueuedBuffers() {
  std::lock_guard<std::mutex> pool(m_poolLock);
  return int(std::count_if(m_buffers.begin(), m_buffers.end(), [](const auto& b) { return b->queued; }));
}

int CLoopbackMIDIIn::LostBuffers() {
  std::lock_guard<std::mutex> pool(m_poolLock);
  return m_lost;
}

uintptr_t CLoopbackMIDIIn::Handle() {
  std::lock_guard<std::mutex> pool(m_poolLock);
  return m_handle;
}

CLoopbackMIDIOut::CLoopbackMIDIOut(CLoopbackMIDIIn* peer, MIDIPortList ports)
    : m_peer(peer), m_ports(std::move(ports)) {}

void CLoopbackMIDIOut::enumPorts(MIDIPortList& ports) { ports = m_ports; }

bool CLoopbackMIDIOut::open(const MIDIPortDesc* port, int bufferCount, int bufferSize) {
  std::lock_guard<std::mutex> lock(m_lock);
  // Cleared before the checks, so a failed reopen leaves the port closed. The log of sent messages
  // is kept across opens.
  m_open = false;
  if (m_failOpen || !InList(m_ports, port) || bufferCount <= 0 || bufferSize <= 0) return false;
  m_open = true;
  m_bufferSize = bufferSize;
  return true;
}

void CLoopbackMIDIOut::close() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_open = false;
}

bool CLoopbackMIDIOut::isOpen() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_open;
}

bool CLoopbackMIDIOut::sendShort(const uint8_t* bytes, int length) {
  LoopbackMessage message{PvlClockUs(), false, {}};
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_open || m_failSends || length < 1 || length > 4) return false;
    message.bytes.assign(bytes, bytes + length);
    m_sent.push_back(message);
  }
  Forward(message);
  return true;
}

bool CLoopbackMIDIOut::sendSysEx(const uint8_t* bytes, int length, uint32_t timeoutMs) {
  LoopbackMessage message{PvlClockUs(), true, {}};
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // Noted before the checks, so refused sends count too and this list can be longer than the
    // SysEx messages in Sent.
    m_timeouts.push_back(timeoutMs);
    if (!m_open || m_failSends || length <= 0 || length > m_bufferSize) return false;
    message.bytes.assign(bytes, bytes + length);
    m_sent.push_back(message);
  }
  // Forwarded after the lock is released, since the receiving side may answer by sending or
  // reading the log on this same port. The message is already logged by then.
  Forward(message);
  return true;
}

// Works on a copy of the sink, so SetSink may be called while one runs; the call under way
// finishes with the old sink. What the peer reports about delivery is ignored: a message lost on
// the in side still counts as sent.
void CLoopbackMIDIOut::Forward(const LoopbackMessage& message) {
  Sink sink;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    sink = m_sink;
  }
  if (sink) {
    sink(message);
  } else if (m_peer != nullptr) {
    if (message.isLong) {
      m_peer->DeliverLong(message.bytes.data(), int(message.bytes.size()));
    } else {
      m_peer->DeliverShort(message.bytes.data(), int(message.bytes.size()));
    }
  }
}

void CLoopbackMIDIOut::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_sink = std::move(sink);
}

void CLoopbackMIDIOut::SetFailOpen(bool fail) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_failOpen = fail;
}

void CLoopbackMIDIOut::SetFailSends(bool fail) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_failSends = fail;
}

std::vector<LoopbackMessage> CLoopbackMIDIOut::Sent() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_sent;
}

std::vector<uint32_t> CLoopbackMIDIOut::SysExTimeouts() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_timeouts;
}

void CLoopbackMIDIOut::ClearSent() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_sent.clear();
  m_timeouts.clear();
}

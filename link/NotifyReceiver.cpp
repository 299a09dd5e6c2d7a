/*
 * Hands notifications from a posting thread to a callback on a worker thread. Post fills a ring
 * slot under the lock and sets the event; ThreadProc wakes, drains the ring through GotNotify and
 * makes the callback without holding the lock. The callback pointer is also the run flag, so Start
 * stores it before the thread starts and Stop clears it before it wakes and joins the thread.
 */
#include "link/NotifyReceiver.h"

#include "platform/Trace.h"

namespace N58237 {

CNotifyReceiver::~CNotifyReceiver() { Stop(); }

bool CNotifyReceiver::Start(IRemoteMIDICallback* callback, IRemoteMIDI* engine) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  Stop();
  if (!callback) return false;
  m_engine = engine;
  m_event.Reset();
  m_callback.store(callback);
  if (!m_thread.Start(this, ThreadPriority::Normal)) {
    m_callback.store(nullptr);
    return false;
  }
  return true;
}

void CNotifyReceiver::Stop() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  m_callback.store(nullptr);
  m_event.Set();
  m_thread.Join();
}

bool CNotifyReceiver::Post(int id, uint8_t argument) {
  {
    CPvlScopedLock lock(&m_lock);
    const int next = (m_write + 1) % kSlots;
    // One slot stays free, because equal indices mean empty: 127 notifications can wait.
    if (next == m_read) return false;
    m_ring[m_write] = Notification{id, argument};
    m_write = next;
  }
  m_event.Set();
  return true;
}

bool CNotifyReceiver::GotNotify(Notification* out) {
  CPvlScopedLock lock(&m_lock);
  while (m_read != m_write) {
    Notification& slot = m_ring[m_read];
    TracePrintf("GotNotify%d(%d), Rd=%d, Wr=%d\n", slot.id, slot.id >= 0 ? slot.argument : -1, m_read, m_write);
    m_read = (m_read + 1) % kSlots;
    if (slot.id < 0) continue;
    *out = slot;
    slot = Notification{};
    return true;
  }
  return false;
}

uint32_t CNotifyReceiver::ThreadProc() {
  while (m_callback.load()) {
    m_event.Wait();
    Notification n;
    while (GotNotify(&n)) {
      IRemoteMIDICallback* cb = m_callback.load();
      // Stop may clear the pointer while the ring is being drained, so it is loaded again here.
      if (!cb) break;
      if (n.id == kExBankChanged) cb->OnExBankChanged(m_engine);
    }
  }
  return 0;
}

}  // namespace N58237

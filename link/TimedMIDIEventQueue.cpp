#include "link/TimedMIDIEventQueue.h"

#include <new>

namespace N58237 {

bool TimedMIDIEventQueue::Allocate(int capacity) {
  CPvlScopedLock lock(&m_lock);
  try {
    m_entries.assign(capacity > 0 ? capacity : 0, TimedMIDIEvent{});
  } catch (const std::bad_alloc&) {
    m_entries.clear();
    m_capacity = m_count = m_write = m_read = 0;
    return false;
  }
  m_capacity = capacity > 0 ? capacity : 0;
  m_count = m_write = m_read = 0;
  return true;
}

void TimedMIDIEventQueue::Free() {
  CPvlScopedLock lock(&m_lock);
  m_entries.clear();
  m_entries.shrink_to_fit();
  m_capacity = m_count = m_write = m_read = 0;
}

bool TimedMIDIEventQueue::Insert(const TimedMIDIEvent& event) {
  CPvlScopedLock lock(&m_lock);
  if (m_count >= m_capacity) return false;
  // Walk back from the newest event past every event due later than the new one; the new event
  // goes right after the first that is not later, so equal times keep their arrival order.
  int pos = m_write;  // slot the new event will take
  for (int i = 0; i < m_count; ++i) {
    const int prev = (pos + m_capacity - 1) % m_capacity;
    if (m_entries[prev].due <= event.due) break;
    m_entries[pos] = m_entries[prev];
    pos = prev;
  }
  m_entries[pos] = event;
  m_write = (m_write + 1) % m_capacity;
  ++m_count;
  return true;
}

bool TimedMIDIEventQueue::PeekHead(TimedMIDIEvent* out) {
  CPvlScopedLock lock(&m_lock);
  if (m_count == 0) return false;
  *out = m_entries[m_read];
  return true;
}

bool TimedMIDIEventQueue::PopDue(int64_t nowUs, TimedMIDIEvent* out) {
  CPvlScopedLock lock(&m_lock);
  if (m_count == 0) return false;
  const TimedMIDIEvent& head = m_entries[m_read];
  if ((head.due - nowUs) / 1000 > 0) return false;
  *out = head;
  m_read = (m_read + 1) % m_capacity;
  --m_count;
  return true;
}

void TimedMIDIEventQueue::Clear() {
  CPvlScopedLock lock(&m_lock);
  m_count = m_write = m_read = 0;
}

int TimedMIDIEventQueue::Count() {
  CPvlScopedLock lock(&m_lock);
  return m_count;
}

int TimedMIDIEventQueue::Capacity() {
  CPvlScopedLock lock(&m_lock);
  return m_capacity;
}

}  // namespace N58237

/*
 * A ring of events whose indices move under one lock; the count tells full from empty, since the
 * two indices are equal in both cases.
 */
#include "plugin/core/MidiFifo.h"

CMidiFifo::CMidiFifo(int capacity) {
  // A capacity of 1000 gives 1024, whose mask 1023 wraps index 1023 + 1 to 0.
  int size = 1;
  while (size < capacity && size < (1 << 20)) size <<= 1;
  m_capacity = size;
  m_events = std::make_unique<MidiFifoEvent[]>(static_cast<size_t>(size));
}

bool CMidiFifo::Push(uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames) {
  CPvlScopedLock hold(&m_lock);
  if (m_count.load(std::memory_order_relaxed) >= m_capacity) return false;
  m_events[m_write] = MidiFifoEvent{status, data1, data2, 0, deltaFrames};
  m_write = (m_write + 1) & (m_capacity - 1);
  m_count.fetch_add(1, std::memory_order_release);
  return true;
}

bool CMidiFifo::Pop(MidiFifoEvent* out) {
  CPvlScopedLock hold(&m_lock);
  if (m_count.load(std::memory_order_relaxed) == 0) return false;
  if (out) *out = m_events[m_read];
  m_read = (m_read + 1) & (m_capacity - 1);
  m_count.fetch_sub(1, std::memory_order_release);
  return true;
}

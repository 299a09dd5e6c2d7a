#pragma once
// A ring of 128 entries with one writer and one reader on different threads. The writer
// publishes an entry before it advances the write index; the reader advances the read index only
// after it has used the entry. A writer that finds the ring full (127 entries pending) does not
// overwrite unread entries: the new entry is dropped and counted, so a loss is always the newest
// entry, never the whole ring.
#include <array>
#include <atomic>
#include <cstddef>

namespace N58237 {

template <typename T, size_t N = 128>
class CReceiveRing {
 public:
  // Writer thread. False (and counted) when the ring is full.
  bool Push(const T& entry) {
    const size_t w = m_write.load(std::memory_order_relaxed);
    const size_t next = (w + 1) % N;
    if (next == m_read.load(std::memory_order_acquire)) {
      m_dropped.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
    m_entries[w] = entry;
    m_write.store(next, std::memory_order_release);
    return true;
  }
  // Reader thread: the oldest entry without removing it; false when empty.
  bool Peek(T* out) const {
    const size_t r = m_read.load(std::memory_order_relaxed);
    if (r == m_write.load(std::memory_order_acquire)) return false;
    *out = m_entries[r];
    return true;
  }
  // Reader thread: removes the oldest entry (after it was used).
  void Advance() {
    const size_t r = m_read.load(std::memory_order_relaxed);
    if (r != m_write.load(std::memory_order_acquire)) m_read.store((r + 1) % N, std::memory_order_release);
  }
  bool Empty() const { return m_read.load(std::memory_order_acquire) == m_write.load(std::memory_order_acquire); }
  size_t Dropped() const { return m_dropped.load(std::memory_order_relaxed); }
  static constexpr size_t Capacity() { return N - 1; }

 private:
  std::array<T, N> m_entries{};
  std::atomic<size_t> m_write{0};
  std::atomic<size_t> m_read{0};
  std::atomic<size_t> m_dropped{0};
};

}  // namespace N58237

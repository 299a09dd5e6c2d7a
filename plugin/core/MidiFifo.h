#pragma once
// A bounded FIFO of short MIDI messages between one or more producers and one consumer. A full
// FIFO drops the new event rather than block, so the audio thread never waits on it.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/CriticalSection.h"

struct MidiFifoEvent {
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
  uint8_t pad;
  int32_t deltaFrames;  // host events only; 0 for editor and instrument messages
};
static_assert(sizeof(MidiFifoEvent) == 8);

class CMidiFifo {
 public:
  static constexpr int kDefaultCapacity = 1024;

  // capacity is rounded up to a power of two (at least 1).
  explicit CMidiFifo(int capacity = kDefaultCapacity);
  virtual ~CMidiFifo() = default;
  CMidiFifo(const CMidiFifo&) = delete;
  CMidiFifo& operator=(const CMidiFifo&) = delete;

  // False (the event dropped) when the FIFO is full.
  bool Push(uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames);
  // False when empty; else removes the oldest event, copied to out when out is given.
  bool Pop(MidiFifoEvent* out);
  // Read without the lock by the consumer, which drains at most this many.
  int Count() const { return m_count.load(std::memory_order_acquire); }
  int Capacity() const { return m_capacity; }

 private:
  std::unique_ptr<MidiFifoEvent[]> m_events;
  int m_capacity;
  int m_read = 0;
  int m_write = 0;
  std::atomic<int> m_count{0};
  CPvlCriticalSection m_lock;
};

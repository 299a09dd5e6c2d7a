#pragma once
// The queue of timed short messages of the MIDI output: a fixed ring kept sorted by due time,
// allocated once when the output opens so that queuing never allocates. Events with equal due
// times keep the order in which they were queued. Any thread: every operation takes the lock.
#include <cstdint>
#include <vector>

#include "platform/CriticalSection.h"

namespace N58237 {

struct TimedMIDIEvent {
  int64_t due = 0;  // microseconds on the injectable clock
  uint8_t data[4] = {};
  int length = 0;
};

class TimedMIDIEventQueue {
 public:
  // Allocates capacity zero-filled entries and empties the queue; false when memory is short.
  bool Allocate(int capacity);
  void Free();
  // Inserts in due-time order; false when the queue is full (or not allocated).
  bool Insert(const TimedMIDIEvent& event);
  // Copies the head (the next due event); false when the queue is empty.
  bool PeekHead(TimedMIDIEvent* out);
  // Removes and returns the head when it is due at nowUs (less than 1 ms ahead); false (and
  // nothing removed) when the queue is empty or the head is not due, so a Flush between looking
  // and taking never removes an event that was not looked at.
  bool PopDue(int64_t nowUs, TimedMIDIEvent* out);
  void Clear();
  int Count();
  int Capacity();

 private:
  CPvlCriticalSection m_lock;
  std::vector<TimedMIDIEvent> m_entries;
  int m_capacity = 0;
  int m_count = 0;
  int m_write = 0;
  int m_read = 0;
};

}  // namespace N58237

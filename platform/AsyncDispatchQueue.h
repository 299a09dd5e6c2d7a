#pragma once
// The parts of the dispatcher that every platform shares: the queue of deferred calls (any thread)
// and the table of timers with their ids 128..1151 (owner thread only).
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

#include "platform/AsyncDispatch.h"

struct AsyncDispatchCall {
  IAsyncDispatchHandler* handler;
  uintptr_t data;
  int argument;
};

// A first-in-first-out list of calls under its own lock, which is never held while a call runs.
class AsyncDispatchQueue {
 public:
  void Push(const AsyncDispatchCall& call);
  // Takes the oldest call; false when the queue is empty.
  bool Pop(AsyncDispatchCall* call);
  // Removes every call of the handler.
  void DropHandler(IAsyncDispatchHandler* handler);
  void Clear();
  size_t Size();

 private:
  std::mutex m_lock;
  std::deque<AsyncDispatchCall> m_calls;
};

struct AsyncDispatchTimer {
  IAsyncDispatchHandler* handler;
  int period;  // milliseconds, 0 = stopped
};

// Timer ids by number. Owner thread only: no lock.
class AsyncDispatchTimers {
 public:
  // Enters the lowest free id with {handler, 0}; false when all 1,024 ids are taken.
  bool Reserve(IAsyncDispatchHandler* handler, int* outId);
  AsyncDispatchTimer* Find(int id);
  bool Erase(int id);
  const std::map<int, AsyncDispatchTimer>& All() const { return m_timers; }
  void Clear() { m_timers.clear(); }

 private:
  std::map<int, AsyncDispatchTimer> m_timers;
};

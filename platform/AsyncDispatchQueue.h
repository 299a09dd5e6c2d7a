#pragma once
// The parts of the dispatcher that every platform shares: the queue of deferred calls and notices
// (any thread) and the table of timers with their ids 128..1151 (owner thread only).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/AsyncDispatch.h"

struct AsyncDispatchCall {
  IAsyncDispatchHandler* handler;
  uintptr_t data;
  int argument;
};

// One entry of the queue: a call made through Dispatch, or a notice made through PostNotice.
struct AsyncDispatchItem {
  IAsyncDispatchHandler* handler = nullptr;
  bool isNotice = false;
  AsyncDispatchCall call{};  // a call: handler, data and argument
  AsyncNotice notice;        // a notice: kind, latest value and count

  // Delivers the entry to its handler (OnAsyncDispatch or OnAsyncNotice).
  void Run() const;
};

// A first-in-first-out list of calls and notices under its own lock, which is never held while an
// entry runs. A notice merges into the waiting notice of the same handler and kind.
class AsyncDispatchQueue {
 public:
  void Push(const AsyncDispatchCall& call);
  // Queues a notice, or merges it into the waiting notice of the same handler and kind (which
  // keeps its place, takes the value and counts the post). True when a new entry was queued (the
  // owner thread needs a wake-up), false when the post merged.
  bool PushNotice(IAsyncDispatchHandler* handler, int kind, intptr_t value);
  // Takes the oldest entry; false when the queue is empty.
  bool Pop(AsyncDispatchItem* item);
  // Removes every call and notice of the handler.
  void DropHandler(IAsyncDispatchHandler* handler);
  void Clear();
  size_t Size();

 private:
  using NoticeKey = std::pair<IAsyncDispatchHandler*, int>;
  void IndexNotices();

  std::mutex m_lock;
  std::deque<AsyncDispatchItem> m_items;
  // The number of entries ever taken from the front: the entry at position i has the sequence
  // number m_taken + i.
  uint64_t m_taken = 0;
  // The sequence number of the waiting notice of each (handler, kind).
  std::map<NoticeKey, uint64_t> m_waitingNotices;
};

// Lets a dispatcher's drain notice that a call it delivered destroyed the dispatcher (a plug-in
// that the host closed while a call of its own ran deletes itself when that call returns). The
// dispatcher holds one; a drain takes a watch before it runs anything and stops at once when the
// watch reads false. Owner thread only.
class AsyncDispatchLife {
 public:
  AsyncDispatchLife() = default;
  AsyncDispatchLife(const AsyncDispatchLife&) = delete;
  AsyncDispatchLife& operator=(const AsyncDispatchLife&) = delete;
  ~AsyncDispatchLife() { *m_alive = false; }
  std::shared_ptr<const bool> Watch() const { return m_alive; }

 private:
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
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

#pragma once
// A dispatcher pumped by hand. Calls made on the owner thread (the one that built it) without
// forceQueue run at once, as with the real dispatcher; everything else waits until the test calls
// Pump() on the owner thread. Calls and notices share the platform's queue (so notices merge as
// they do there); buffer returns wait in a list of their own. Timers run against the installed clock (a VirtualClock):
// Pump() fires each running timer whose period has passed since it was started or last fired,
// once per Pump (ticks coalesce, as window timers do). Dispatch, PostNotice, DropCalls and
// PostMIAddBuffer may come from any thread.
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AsyncDispatchQueue.h"

class CManualDispatch : public IAsyncDispatch {
 public:
  CManualDispatch();
  // Queued calls are discarded and never run.
  ~CManualDispatch() override;

  bool CreateTimer(IAsyncDispatchHandler* handler, int* outId) override;
  bool SetTimerPeriod(int id, int periodMs) override;
  bool DeleteTimer(int id) override;
  intptr_t Dispatch(IAsyncDispatchHandler* handler, uintptr_t data, int argument, bool forceQueue) override;
  void PostNotice(IAsyncDispatchHandler* handler, int kind, intptr_t value) override;
  void DropCalls(IAsyncDispatchHandler* handler) override;
  void PostMIAddBuffer(uintptr_t inputHandle, void* header) override;

  // Runs every queued call and notice in order (also those queued while it runs), then the buffer
  // returns in order, again until both are empty, then the due timers. Returns how many calls,
  // notices, buffer returns and ticks ran. A call or tick that destroys the dispatcher ends the
  // pump there.
  int Pump();
  // Pumps until nothing is left to run (at most maxRounds), for chains of calls and timers.
  int PumpAll(int maxRounds = 1000);

  // Calls, notices and buffer returns waiting.
  size_t QueuedCount();
  // The stored period of a timer, -1 for an id that does not exist.
  int TimerPeriod(int id);
  int TimerCount();
  // Buffer returns that reached a device, and those dropped (no open device knew the buffer).
  int BuffersReturned();
  int BuffersDropped();
  // Dispatch calls that ran at once on the owner thread.
  int ImmediateCalls();

 private:
  struct BufferReturn {
    uintptr_t inputHandle;
    void* header;
  };
  struct Timer {
    IAsyncDispatchHandler* handler;
    int period;
    uint64_t lastMs;
  };

  std::thread::id m_owner;
  AsyncDispatchQueue m_queue;
  std::mutex m_lock;
  std::vector<BufferReturn> m_buffers;
  std::map<int, Timer> m_timers;
  int m_returned = 0;
  int m_dropped = 0;
  int m_immediate = 0;
  AsyncDispatchLife m_life;
};

#pragma once
// The dispatcher of the native build, over the owner thread's CPvlEventLoop. It needs five things
// of the loop: the owner thread's identity, a wake-up that runs the queue drain there, timers by
// id, ordered posted work (the return of MIDI input buffers) and forgetting everything of this
// dispatcher at teardown. Made and destroyed on the owner thread, which runs its loop.
#include <thread>

#include "platform/AsyncDispatchQueue.h"
#include "platform/ThreadCheck.h"
#include "platform/posix/EventLoop.h"

class CAsyncDispatchLoop : public IAsyncDispatch {
 public:
  static CAsyncDispatchLoop* Create();
  // Discards pending wake-ups and stops the timers; queued calls never run. Owner thread.
  ~CAsyncDispatchLoop() override;

  bool CreateTimer(IAsyncDispatchHandler* handler, int* outId) override;
  bool SetTimerPeriod(int id, int periodMs) override;
  bool DeleteTimer(int id) override;
  intptr_t Dispatch(IAsyncDispatchHandler* handler, uintptr_t data, int argument, bool forceQueue) override;
  void PostNotice(IAsyncDispatchHandler* handler, int kind, intptr_t value) override;
  void DropCalls(IAsyncDispatchHandler* handler) override;
  void PostMIAddBuffer(uintptr_t inputHandle, void* header) override;

  CPvlEventLoop* Loop() const { return m_loop; }

 private:
  CAsyncDispatchLoop();
  void Drain();
  void OnTick(int id);

  // The owner thread: the timer operations and the destructor are checked against it.
  CThreadCheck m_ownerCheck;
  std::thread::id m_owner;
  CPvlEventLoop* m_loop;
  AsyncDispatchTimers m_timers;
  AsyncDispatchQueue m_queue;
  AsyncDispatchLife m_life;
};

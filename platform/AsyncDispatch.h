#pragma once
// The dispatcher: the one way from any thread back to the GUI thread. It runs timer ticks and
// deferred calls on the thread that created it (its owner thread), either at once when the caller
// already is on that thread, or later through the thread's event loop (on Windows a hidden window).
// It also gives MIDI input buffers back to their device on its thread.
#include <cstdint>

// A typed message for a handler: what happened (the handler's own numbering of kinds) and one
// value. Notices of one kind for one handler merge while they wait in the queue, so the thousands
// of "changed" notices of a bank dump cost the handler one delivery (and one redraw).
struct AsyncNotice {
  int kind = 0;
  // The value of the latest post merged into this notice.
  intptr_t value = 0;
  // How many posts this delivery stands for: 1, or more when later posts merged into it.
  int count = 1;
};

class IAsyncDispatchHandler {
 public:
  virtual ~IAsyncDispatchHandler() = default;
  // A timer of this handler fired. Owner thread.
  virtual void OnTimer(int id) { (void)id; }
  // A call made through IAsyncDispatch::Dispatch. Owner thread. The meaning of data and argument
  // belongs to the handler; the result is passed through Dispatch when the call runs at once.
  virtual intptr_t OnAsyncDispatch(uintptr_t data, int argument) {
    (void)data;
    (void)argument;
    return 0;
  }
  // A notice posted through IAsyncDispatch::PostNotice. Owner thread.
  virtual void OnAsyncNotice(const AsyncNotice& notice) { (void)notice; }
};

// Timer ids run from 128 to 1151: 1,024 timers per dispatcher.
constexpr int kAsyncDispatchFirstTimerId = 128;
constexpr int kAsyncDispatchTimerCount = 1024;

class IAsyncDispatch {
 public:
  virtual ~IAsyncDispatch() = default;

  // The timer operations are for the owner thread only; a call from another thread is reported by
  // the thread checker (platform/ThreadCheck.h).
  // Reserves the lowest free timer id for the handler (not running yet). False when all 1,024
  // ids are taken. Owner thread only.
  virtual bool CreateTimer(IAsyncDispatchHandler* handler, int* outId) = 0;
  // Period >= 1 (re)starts the timer, <= 0 stops it. False for an unknown id. Owner thread only.
  virtual bool SetTimerPeriod(int id, int periodMs) = 0;
  // Stops and frees the id. False for an unknown id. Owner thread only.
  virtual bool DeleteTimer(int id) = 0;

  // Runs handler->OnAsyncDispatch(data, argument) on the owner thread: at once (returning its
  // result) when called there without forceQueue, otherwise queued in call order (returning 0).
  // Any thread. The handler stays alive until its calls have run or were dropped.
  // A queued call (or a timer tick) may destroy the dispatcher that delivers it: the delivery
  // then ends as the call returns, and nothing else queued runs.
  virtual intptr_t Dispatch(IAsyncDispatchHandler* handler, uintptr_t data, int argument, bool forceQueue) = 0;

  // Queues a notice of that kind and value for handler->OnAsyncNotice on the owner thread, always
  // queued (also when posted there). While a notice of the same handler and kind still waits, the
  // post merges into it instead: the waiting notice keeps its place in the queue, takes the new
  // value and counts one more post. A notice that is being delivered no longer waits, so a post
  // made meanwhile queues a new one. Any thread. The handler stays alive as for Dispatch.
  virtual void PostNotice(IAsyncDispatchHandler* handler, int kind, intptr_t value) = 0;

  // Drops every queued call and notice of the handler, so that it can be destroyed safely while calls for it
  // are still waiting. Any thread; when called on the owner thread no call of the handler runs
  // afterwards. Does not touch timers (DeleteTimer does).
  virtual void DropCalls(IAsyncDispatchHandler* handler) = 0;

  // Gives a MIDI input buffer back to the device that owns the input handle, on the owner thread
  // (see MIDIInReturnBuffer in platform/MIDIPort.h). Any thread.
  virtual void PostMIAddBuffer(uintptr_t inputHandle, void* header) = 0;
};

// The dispatcher of this platform, made on (and bound to) the calling thread, which must run an
// event loop: the Win32 message loop, or natively the thread's CPvlEventLoop. Null on failure.
IAsyncDispatch* CreateAsyncDispatch();

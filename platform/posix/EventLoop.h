#pragma once
// The event loop of a thread in the native build: what the Win32 message loop gives the
// dispatcher and the progress dialog there. Work is posted from any thread and runs on the loop's
// thread in the order it was posted; timers tick on that thread against the installed clock
// (PvlClockMs). Every item belongs to a client (an opaque pointer), so a client that goes away can
// discard its pending work and stop its timers at once. The thread that owns the loop runs it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

class CPvlEventLoop {
 public:
  // The loop of the calling thread, made on first use; lives as long as the thread.
  static CPvlEventLoop* ForCurrentThread();

  // Any thread: queues work and wakes the loop.
  void Post(const void* client, std::function<void()> work);
  // Loop thread: (re)starts a periodic timer; a tick calls the function. Period >= 1 ms.
  void StartTimer(const void* client, int id, uint32_t periodMs, std::function<void()> tick);
  void StopTimer(const void* client, int id);
  // Any thread: discards the client's pending work and stops its timers.
  void Forget(const void* client);

  // Loop thread. Runs the posted work present now and the timers that are due; the number run.
  int RunPending();
  // Waits until work is posted, a timer is due or maxWaitMs passed (real time), then RunPending.
  int RunOnce(uint32_t maxWaitMs);
  // Runs until Quit (any thread) or until done() is true.
  void Run();
  bool RunUntil(const std::function<bool()>& done, uint32_t maxWaitPerRoundMs = 10);
  void Quit();
  // Wakes a waiting RunOnce without posting work.
  void Wake();

 private:
  struct Work {
    const void* client;
    std::function<void()> run;
  };
  struct Timer {
    uint32_t period;
    uint64_t dueMs;
    std::function<void()> tick;
  };

  std::mutex m_lock;
  std::condition_variable m_wake;
  std::deque<Work> m_work;
  std::map<std::pair<const void*, int>, Timer> m_timers;
  bool m_quit = false;
  bool m_woken = false;
};

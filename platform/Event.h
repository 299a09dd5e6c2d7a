#pragma once
// A waitable event shared between threads, auto-reset or manual-reset. Timed waits count on the
// injectable clock (platform/Clock.h), so a wait's time-out follows a virtual clock in tests and
// the system clock in the product. Any thread.
//
// Under a clock other than the system's (a test's virtual clock) a timed wait does not count real
// time: the clock calls PvlClockMoved after every move, and that call ends each wait whose
// deadline has come, on the thread that moved the clock. A wait then ends for a time-out exactly
// when virtual time reaches its deadline, however late its own thread runs.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace N58237 {

constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

class CPvlEvent {
 public:
  explicit CPvlEvent(bool manualReset = false) : m_manual(manualReset) {}
  CPvlEvent(const CPvlEvent&) = delete;
  CPvlEvent& operator=(const CPvlEvent&) = delete;

  void Set();
  void Reset();
  // Waits until the event is signalled (an auto-reset event is reset again by the wait that
  // returns true) or ms milliseconds of the installed clock have passed. kWaitForever: no limit.
  bool WaitMs(uint32_t ms);
  void Wait() { WaitMs(kWaitForever); }

 private:
  friend void PvlClockMoved();
  bool TakeLocked();
  bool WaitVirtual(uint32_t ms);

  std::mutex m_lock;
  std::condition_variable m_cv;
  bool m_signalled = false;
  bool m_manual;
};

// Called by an installed clock after its time moved: ends the timed waits whose deadline has come.
void PvlClockMoved();
// True while the thread is blocked in a timed wait under an installed clock (tests wait for this
// before they move a virtual clock on, so the waiting thread's step is done).
bool PvlIsInTimedWait(std::thread::id thread);

}  // namespace N58237

#pragma once
// A waitable event shared between threads, auto-reset or manual-reset. Timed waits count on the
// injectable clock (platform/Clock.h), so a wait's time-out follows a virtual clock in tests and
// the system clock in the product. Any thread.
#include <condition_variable>
#include <cstdint>
#include <mutex>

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
  bool TakeLocked();

  std::mutex m_lock;
  std::condition_variable m_cv;
  bool m_signalled = false;
  bool m_manual;
};

}  // namespace N58237

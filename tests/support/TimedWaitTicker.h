#pragma once
// Moves a virtual clock on while a thread waits with a time-out, for as long as the object lives:
// nothing but time ends a wait for a silent instrument. Built and destroyed on the test's thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/Event.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {

class TimedWaitTicker {
 public:
  explicit TimedWaitTicker(VirtualClock& clock, uint64_t stepMs = 50,
                           std::thread::id waiter = std::this_thread::get_id()) {
    m_ticker = std::thread([this, &clock, stepMs, waiter] {
      while (!m_done.load()) {
        if (PvlIsInTimedWait(waiter)) clock.Advance(stepMs);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    });
  }
  ~TimedWaitTicker() {
    m_done.store(true);
    m_ticker.join();
  }
  TimedWaitTicker(const TimedWaitTicker&) = delete;
  TimedWaitTicker& operator=(const TimedWaitTicker&) = delete;

 private:
  std::atomic<bool> m_done{false};
  std::thread m_ticker;
};

}  // namespace N58237

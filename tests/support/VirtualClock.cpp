/*
 * Holds a single microsecond count behind a lock, which real time never changes. Sleeping returns
 * at once after adding its length to the count. Each change is announced through PvlClockMoved
 * only once the lock is released, so code run by that call can read the clock without deadlock.
 */
#include "tests/support/VirtualClock.h"

#include "platform/Event.h"

uint64_t VirtualClock::NowMs() {
  std::lock_guard<std::mutex> lock(m_lock);
  // Rounds down: 1999 microseconds read as 1 ms.
  return m_nowUs / 1000;
}

uint64_t VirtualClock::NowUs() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nowUs;
}

void VirtualClock::SleepMs(uint32_t ms) {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nowUs += uint64_t(ms) * 1000;
    m_sleeps.push_back(ms);
  }
  N58237::PvlClockMoved();
}

void VirtualClock::Advance(uint64_t ms) { AdvanceUs(ms * 1000); }

void VirtualClock::AdvanceUs(uint64_t us) {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nowUs += us;
  }
  N58237::PvlClockMoved();
}

void VirtualClock::Set(uint64_t ms) {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // Replaces the count outright, so time may go back; recorded sleeps stay.
    m_nowUs = ms * 1000;
  }
  N58237::PvlClockMoved();
}

std::vector<uint32_t> VirtualClock::Sleeps() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_sleeps;
}

void VirtualClock::ClearSleeps() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_sleeps.clear();
}

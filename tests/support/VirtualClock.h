#pragma once
// A virtual clock for tests: time stands still until a sleep or an explicit Advance moves it,
// and every sleep is recorded, so a script of messages and pauses runs at once and its pauses
// can be asserted. Install it with ScopedVirtualClock. Any thread.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Clock.h"

class VirtualClock : public IPvlClock {
 public:
  explicit VirtualClock(uint64_t startMs = 1000) : m_nowUs(startMs * 1000) {}

  uint64_t NowMs() override;
  uint64_t NowUs() override;
  void SleepMs(uint32_t ms) override;

  void Advance(uint64_t ms);
  void AdvanceUs(uint64_t us);
  void Set(uint64_t ms);
  // The sleeps made so far, in milliseconds, in the order they were made.
  std::vector<uint32_t> Sleeps() const;
  void ClearSleeps();

 private:
  mutable std::mutex m_lock;
  uint64_t m_nowUs;
  std::vector<uint32_t> m_sleeps;
};

// Installs a clock for the life of the object and restores the previous one.
class ScopedClock {
 public:
  explicit ScopedClock(IPvlClock* clock) : m_previous(PvlGetClock()) { PvlSetClock(clock); }
  ~ScopedClock() { PvlSetClock(m_previous); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  IPvlClock* m_previous;
};

// A virtual clock installed for the life of the object.
class ScopedVirtualClock : public VirtualClock {
 public:
  explicit ScopedVirtualClock(uint64_t startMs = 1000) : VirtualClock(startMs), m_scope(this) {}

 private:
  ScopedClock m_scope;
};

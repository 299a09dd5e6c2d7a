#pragma once
// The one clock and the one sleep of the portable core. The clock counts milliseconds (and
// microseconds for MIDI time stamps), is 64-bit and monotonic, so it never wraps; on Windows it
// follows timeGetTime. Both are injectable: tests install a virtual clock whose sleeps advance
// time at once and are recorded. Any thread.
#include <cstdint>

class IPvlClock {
 public:
  virtual ~IPvlClock() = default;
  virtual uint64_t NowMs() = 0;
  virtual uint64_t NowUs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
};

uint64_t PvlClockMs();
uint64_t PvlClockUs();
void PvlSleepMs(uint32_t ms);

// Installs a clock for the whole process (tests); null restores the system clock. The caller
// keeps the clock alive while it is installed.
void PvlSetClock(IPvlClock* clock);
IPvlClock* PvlGetClock();

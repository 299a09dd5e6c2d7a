/*
 * Routes time queries and sleeps through one replaceable clock, the system clock until another is
 * set. The pointer is loaded anew on each call, so a swap takes effect from the next one.
 */
#include "platform/Clock.h"

#include <atomic>

#include "platform/PlatformOs.h"

namespace {
class SystemClock final : public IPvlClock {
 public:
  uint64_t NowMs() override { return pvl_os::SystemClockMs(); }
  uint64_t NowUs() override { return pvl_os::SystemClockUs(); }
  void SleepMs(uint32_t ms) override { pvl_os::SystemSleepMs(ms); }
};

SystemClock g_systemClock;
std::atomic<IPvlClock*> g_clock{&g_systemClock};
}  // namespace

uint64_t PvlClockMs() { return g_clock.load(std::memory_order_acquire)->NowMs(); }
uint64_t PvlClockUs() { return g_clock.load(std::memory_order_acquire)->NowUs(); }
void PvlSleepMs(uint32_t ms) { g_clock.load(std::memory_order_acquire)->SleepMs(ms); }

// Null restores the system clock, so g_clock is never null. The clock is not owned here and must
// outlive its use.
void PvlSetClock(IPvlClock* clock) { g_clock.store(clock ? clock : &g_systemClock, std::memory_order_release); }
IPvlClock* PvlGetClock() { return g_clock.load(std::memory_order_acquire); }

/*
 * Checks the global clock functions against the system's time and against a scoped virtual clock.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "tests/support/VirtualClock.h"

TEST(Clock, SystemClocksAreMonotonicAndSleepsAdvanceThem) {
  uint64_t ms = PvlClockMs();
  uint64_t us = PvlClockUs();
  PvlSleepMs(20);
  uint64_t msAfter = PvlClockMs();
  uint64_t usAfter = PvlClockUs();
  // At least the time slept (coarse timers may round a little); never backwards.
  EXPECT_GE(msAfter, ms + 15);
  // Allows 5 ms less than the 20 slept.
  EXPECT_GE(usAfter, us + 15000);
  EXPECT_GE(PvlClockUs(), usAfter);
}

TEST(Clock, VirtualClockRecordsSleepsAndIsRestored) {
  IPvlClock* before = PvlGetClock();
  {
    ScopedVirtualClock clock(5000);
    EXPECT_EQ(PvlClockMs(), 5000u);
    PvlSleepMs(50);
    PvlSleepMs(100);
    clock.Advance(3000);
    // 5000 + 50 + 100 + 3000 = 8150; Advance moves time but is not recorded as a sleep.
    EXPECT_EQ(PvlClockMs(), 8150u);
    EXPECT_EQ(PvlClockUs(), 8150000u);
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{50, 100}));
  }
  EXPECT_EQ(PvlGetClock(), before);
}

TEST(Clock, SixtyFourBitTimeDoesNotWrapAt49Days) {
  // A 32-bit count would wrap to 0x10 here.
  ScopedVirtualClock clock(0xFFFFFFF0ull);
  PvlSleepMs(0x20);
  EXPECT_EQ(PvlClockMs(), 0x100000010ull);
}

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Event.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

// Blocks until the thread is in its timed wait (bounded in real time).
bool InTimedWait(std::thread::id id) {
  for (int i = 0; i < 10000; ++i) {
    if (PvlIsInTimedWait(id)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Under a virtual clock a timed wait counts virtual time only: real time passing ends nothing, the
// clock reaching the deadline ends it at once, and a Set before that wins.
TEST(Event, TimedWaitFollowsTheVirtualClock) {
  ScopedVirtualClock clock(5000);
  for (bool setFirst : {false, true}) {
    CPvlEvent event;
    std::atomic<int> result{-1};
    std::atomic<uint64_t> endedAt{0};
    std::thread waiter([&] {
      result = event.WaitMs(300) ? 1 : 0;
      endedAt = clock.NowMs();
    });
    const uint64_t start = clock.NowMs();
    const std::thread::id id = waiter.get_id();
    ASSERT_TRUE(InTimedWait(id));
    clock.Advance(299);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // longer than any real slice
    EXPECT_EQ(result.load(), -1) << "ended before its deadline";
    if (setFirst)
      event.Set();
    else
      clock.Advance(1);
    waiter.join();
    EXPECT_EQ(result.load(), setFirst ? 1 : 0);
    EXPECT_EQ(endedAt.load() - start, setFirst ? 299u : 300u);
    EXPECT_FALSE(PvlIsInTimedWait(id));
  }
}

}  // namespace
}  // namespace N58237

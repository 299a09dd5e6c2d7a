#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/CriticalSection.h"

using namespace std::chrono_literals;

TEST(CriticalSection, OtherThreadsGetTheLockOnlyAfterAsManyLeavesAsEntries) {
  CPvlCriticalSection cs;
  cs.Enter();
  cs.Enter();  // re-entry by the holder does not block
  std::atomic<bool> acquired{false};
  std::thread other([&] {
    cs.Enter();
    acquired = true;
    cs.Leave();
  });
  std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(acquired);
  cs.Leave();
  std::this_thread::sleep_for(30ms);
  EXPECT_FALSE(acquired) << "one leave of two entries must keep the lock";
  cs.Leave();
  other.join();
  EXPECT_TRUE(acquired);
}

TEST(CriticalSection, ScopedLockIsReleasedWhenAnExceptionPasses) {
  CPvlCriticalSection cs;
  try {
    CPvlScopedLock lock(&cs);
    throw std::runtime_error("leaving the scope");
  } catch (const std::runtime_error&) {
  }
  std::atomic<bool> acquired{false};
  std::thread other([&] {
    CPvlScopedLock lock(&cs);
    acquired = true;
  });
  other.join();
  EXPECT_TRUE(acquired);
}

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/CriticalSection.h"
#include "platform/Event.h"

namespace {
// Whether another thread can enter the lock right now (it leaves again at once).
bool OtherThreadCanEnter(CPvlCriticalSection& cs) {
  bool entered = false;
  std::thread([&] {
    entered = cs.TryEnter();
    if (entered) cs.Leave();
  }).join();
  return entered;
}
}  // namespace

TEST(CriticalSection, OtherThreadsGetTheLockOnlyAfterAsManyLeavesAsEntries) {
  CPvlCriticalSection cs;
  EXPECT_TRUE(OtherThreadCanEnter(cs));
  cs.Enter();
  ASSERT_TRUE(cs.TryEnter());  // re-entry by the holder does not block
  EXPECT_FALSE(OtherThreadCanEnter(cs));
  cs.Leave();
  EXPECT_FALSE(OtherThreadCanEnter(cs)) << "one leave of two entries must keep the lock";

  // A thread waiting in Enter gets the lock with the last leave, and not before it.
  std::atomic<int> leaves{1};
  int leavesSeen = -1;
  N58237::CPvlEvent waiting;
  std::thread other([&] {
    waiting.Set();
    cs.Enter();
    leavesSeen = leaves;
    cs.Leave();
  });
  waiting.Wait();
  leaves = 2;
  cs.Leave();
  other.join();
  EXPECT_EQ(leavesSeen, 2);
  EXPECT_TRUE(OtherThreadCanEnter(cs));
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

/*
 * Checks that a thread object runs one body at a time and that Join may be called when there is
 * nothing to wait for. Each body appends its id to a shared log under a lock, so the log shows
 * both which bodies ran and their order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/XThread.h"

namespace {
// A body that records its runs and, when gated, waits until the test opens the gate.
class RecordingProc : public IXThreadProc {
 public:
  RecordingProc(std::vector<int>* log, std::mutex* logLock, int id, bool gated)
      : m_log(log), m_logLock(logLock), m_id(id), m_gated(gated) {}
  uint32_t ThreadProc() override {
    // The wait comes before the log lock, so a held body does not block others from logging. A
    // promise gives out its future once, so a gated object can run only once.
    if (m_gated) m_gate.get_future().wait();
    std::lock_guard<std::mutex> lock(*m_logLock);
    m_log->push_back(m_id);
    return uint32_t(m_id);
  }
  void Open() { m_gate.set_value(); }

 private:
  std::vector<int>* m_log;
  std::mutex* m_logLock;
  int m_id;
  bool m_gated;
  std::promise<void> m_gate;
};
}  // namespace

TEST(XThread, StartOnARunningObjectWaitsForThePreviousBody) {
  std::vector<int> log;
  std::mutex logLock;
  RecordingProc first(&log, &logLock, 1, true);
  RecordingProc second(&log, &logLock, 2, false);
  CXThread thread;
  ASSERT_TRUE(thread.Start(&first));

  std::atomic<bool> secondStarted{false};
  // Start is expected to block here, so it runs on a helper thread and leaves the main thread free
  // to open the gate.
  std::thread starter([&] {
    EXPECT_TRUE(thread.Start(&second));
    secondStarted = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(secondStarted) << "Start must wait while the previous body runs";
  first.Open();
  starter.join();
  EXPECT_TRUE(secondStarted);
  thread.Join();
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(XThread, JoinWithoutAThreadOrTwiceReturnsAtOnce) {
  std::vector<int> log;
  std::mutex logLock;
  CXThread thread;
  thread.Join();
  RecordingProc proc(&log, &logLock, 7, false);
  ASSERT_TRUE(thread.Start(&proc));
  thread.Join();
  // Join also clears the started state, which leaves the second Join nothing to wait for.
  EXPECT_FALSE(thread.IsStarted());
  thread.Join();
  EXPECT_EQ(log, (std::vector<int>{7}));
}

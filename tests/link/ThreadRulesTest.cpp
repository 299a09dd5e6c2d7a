#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ThreadCheck.h"
#include "tests/support/LinkTestRig.h"

namespace N58237 {
namespace {

std::mutex g_lock;
std::vector<std::string> g_reports;

void Record(const char* where) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_reports.push_back(where);
}

std::vector<std::string> TakeReports() {
  std::lock_guard<std::mutex> lock(g_lock);
  return std::exchange(g_reports, {});
}

class ThreadRulesTest : public ::testing::Test, protected LinkTestRig {
 protected:
  void SetUp() override {
    TakeReports();
    SetThreadCheckHook(&Record);
  }
  void TearDown() override { SetThreadCheckHook(nullptr); }
};

// Entries a header keeps to the owner (GUI) thread are reported by name when a worker thread
// calls them; the call itself goes on as before. The same calls on the owner pass silently.
TEST_F(ThreadRulesTest, OwnerOnlyEntriesReportCallsFromAWorker) {
  const MIDIPortDesc noPort{};
  struct Case {
    const char* where;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"RunSession", [&] { EXPECT_EQ(Send(MakeModeRequest(0)), RSR_FAILED); }},
      {"WaitWithProgress", [&] { EXPECT_EQ(session.WaitWithProgress(0), RSR_OK); }},
      {"CloseProgress", [&] { session.CloseProgress(); }},
      {"StopSender", [&] { session.StopSender(); }},
      {"Wait", [&] { session.Progress().Wait(0, false); }},
      {"Open", [&] { EXPECT_FALSE(output.Open(noPort, 4, 1024, 16)); }},
      {"Close", [&] { output.Close(); }},
      {"OnAsyncDispatch", [&] { receiver.OnAsyncDispatch(CSysExReceiver::kMsgReceiveProgress, 0); }},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_TRUE(TakeReports().empty()) << c.where;
    std::thread(c.call).join();
    const auto reports = TakeReports();  // the entry first, then any checked entry it calls
    ASSERT_FALSE(reports.empty()) << c.where;
    EXPECT_EQ(reports.front(), c.where);
  }
}

}  // namespace
}  // namespace N58237

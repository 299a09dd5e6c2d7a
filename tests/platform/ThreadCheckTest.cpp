/*
 * Checks that a thread checker accepts its owner, reports other threads by entry name, and can
 * change owner. Reports arrive through a hook that the fixture installs for each test and removes
 * afterwards. The list needs no lock because each worker is joined before the main thread goes on.
 */
#include "platform/ThreadCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> g_reports;
void RecordReport(const char* where) { g_reports.emplace_back(where); }

class ThreadCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    SetThreadCheckHook(&RecordReport);
  }
  void TearDown() override { SetThreadCheckHook(nullptr); }
};

struct GuiOnly {
  CThreadCheck check;
  void Entry() { TESKA_THREAD_CHECK(check); }
};

TEST_F(ThreadCheckTest, OwnerPassesAndAnotherThreadIsReportedByName) {
  GuiOnly object;
  object.Entry();
  EXPECT_TRUE(g_reports.empty());

  std::thread([&] { object.Entry(); }).join();
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0], "Entry");
}

TEST_F(ThreadCheckTest, RebindMovesTheOwnerAndDetachBindsTheNextCaller) {
  CThreadCheck check;
  std::thread([&] {
    check.Rebind();
    EXPECT_TRUE(check.Check("worker"));
  }).join();
  EXPECT_FALSE(check.Check("main"));
  ASSERT_EQ(g_reports.size(), 1u);

  // Without an owner the next Check binds its caller, so the worker passes and the main thread
  // then causes the second report.
  check.Detach();
  std::thread([&] { EXPECT_TRUE(check.Check("first")); }).join();
  EXPECT_FALSE(check.IsOwner());
  EXPECT_FALSE(check.Check("main"));
  EXPECT_EQ(g_reports.size(), 2u);
}

}  // namespace

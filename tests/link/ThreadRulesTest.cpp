#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/ThreadCheckCapture.h"
#include "tests/support/LinkTestRig.h"

namespace N58237 {
namespace {

// Entries a header keeps to the owner (GUI) thread are reported by name when a worker thread
// calls them; the call itself goes on as before. The same calls on the owner pass silently.
TEST(ThreadRulesTest, OwnerOnlyEntriesReportCallsFromAWorker) {
  LinkTestRig rig;
  TransferSession& session = rig.session;
  CMIDIOut& output = rig.output;
  CSysExReceiver& receiver = rig.receiver;
  const MIDIPortDesc noPort{};
  struct Case {
    const char* where;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"RunSession", [&] { EXPECT_EQ(rig.Send(MakeModeRequest(0)), RSR_FAILED); }},
      {"WaitWithProgress", [&] { EXPECT_EQ(session.WaitWithProgress(0), RSR_OK); }},
      {"CloseProgress", [&] { session.CloseProgress(); }},
      {"StopSender", [&] { session.StopSender(); }},
      {"Wait", [&] { session.Progress().Wait(0, false); }},
      {"Open", [&] { EXPECT_FALSE(output.Open(noPort, 4, 1024, 16)); }},
      {"Close", [&] { output.Close(); }},
      {"OnAsyncDispatch", [&] { receiver.OnAsyncDispatch(CSysExReceiver::kMsgReceiveProgress, 0); }},
  };
  for (const Case& c : cases) {
    {
      ThreadCheckCapture capture;
      c.call();
      EXPECT_TRUE(capture.Names().empty()) << c.where;
    }
    ThreadCheckCapture capture;
    std::thread(c.call).join();
    const auto reports = capture.Names();  // the entry first, then any checked entry it calls
    ASSERT_FALSE(reports.empty()) << c.where;
    EXPECT_EQ(reports.front(), c.where);
  }
}

}  // namespace
}  // namespace N58237

// The platform's progress dialog through its interface: its modal loop keeps the dispatcher
// running (so notifications and host calls arrive during a transfer) and a worker ends it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/AsyncDispatch.h"
#include "platform/AsyncProgressUI.h"
#ifndef _WIN32
#include "platform/posix/AsyncProgressUILoop.h"
#endif

namespace {
// A worker that reports progress, asks the GUI thread for something through the dispatcher and
// ends the modal loop once that call has run.
class Transfer : public IAsyncDispatchHandler {
 public:
  Transfer(IAsyncDispatch* dispatch, IAsyncProgressUI* ui) : m_dispatch(dispatch), m_ui(ui) {}
  intptr_t OnAsyncDispatch(uintptr_t, int argument) override {
    ranOnGui = std::this_thread::get_id() == guiThread;
    calls += argument;
    m_ui->EndModal();
    return 0;
  }
  void Start() {
    guiThread = std::this_thread::get_id();
    m_worker = std::thread([this] {
      m_ui->SetProgress("Program A001", 3, 2);
      m_dispatch->Dispatch(this, 0, 1, false);
    });
  }
  void Join() { m_worker.join(); }
  std::atomic<int> calls{0};
  std::atomic<bool> ranOnGui{false};
  std::thread::id guiThread;

 private:
  IAsyncDispatch* m_dispatch;
  IAsyncProgressUI* m_ui;
  std::thread m_worker;
};
}  // namespace

TEST(AsyncProgressUI, ModalLoopRunsDispatcherCallsUntilAWorkerEndsIt) {
  std::unique_ptr<IAsyncDispatch> dispatch(CreateAsyncDispatch());
  std::unique_ptr<IAsyncProgressUI> ui(CreateAsyncProgressUI());
  ASSERT_NE(dispatch, nullptr);
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->RunModal());
  ASSERT_TRUE(ui->Open(nullptr, "Synchronizing...", true, nullptr));
  EXPECT_NE(AsyncProgressCurrentDialog(), nullptr);
  EXPECT_FALSE(ui->Open(nullptr, "again", true, nullptr));
  Transfer transfer(dispatch.get(), ui.get());
  transfer.Start();
  EXPECT_TRUE(ui->RunModal());
  transfer.Join();
  EXPECT_EQ(transfer.calls, 1);
  EXPECT_TRUE(transfer.ranOnGui);
#ifndef _WIN32
  auto* loop = static_cast<CAsyncProgressUILoop*>(ui.get());
  EXPECT_EQ(loop->Text(), "Program A001");
  EXPECT_EQ(loop->Position(), 682);
#endif
  ui->Close();
  EXPECT_FALSE(ui->IsOpen());
  EXPECT_EQ(AsyncProgressCurrentDialog(), nullptr);
}

TEST(AsyncProgressUI, PositionIsDoneTimes1024OverTotal) {
  const struct {
    int total, done, position;
  } cases[] = {{0, 5, 0}, {3, 2, 682}, {1, 1, 1024}, {100000000, 50000000, 512}, {4, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(AsyncProgressPosition(c.total, c.done), c.position) << c.total;
}

// The platform's dispatcher (the Win32 window, or natively the event loop), through its interface.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AsyncDispatch.h"
#include "platform/Event.h"
#include "platform/MIDIPort.h"
#include "tests/platform/PlatformPump.h"
#include "tests/platform/ThreadCheckCapture.h"
#include "tests/platform/TraceCapture.h"

namespace {
// Records what a dispatcher delivers. Calls and notices share one vector so that a test can
// compare their order: a call is stored as data * 1000 + argument and a notice as its negated
// kind, so data 7 with argument 0 gives 7000 and a notice of kind 1 gives -1.
class Recorder : public IAsyncDispatchHandler {
 public:
  void OnTimer(int id) override {
    std::lock_guard<std::mutex> lock(m_lock);
    ticks.push_back(id);
  }
  intptr_t OnAsyncDispatch(uintptr_t data, int argument) override {
    std::lock_guard<std::mutex> lock(m_lock);
    calls.push_back(int(data) * 1000 + argument);
    threads.push_back(std::this_thread::get_id());
    // The answer depends on the argument, so a caller that gets 42 for argument 2 knows that this
    // handler ran inside Dispatch.
    return 40 + argument;
  }
  void OnAsyncNotice(const AsyncNotice& notice) override {
    std::lock_guard<std::mutex> lock(m_lock);
    notices.push_back(notice);
    calls.push_back(-notice.kind);  // keeps the order of calls and notices
  }
  // Counts notices as well as calls, since both are added to the same vector. Taking the lock lets
  // a pump condition ask while another thread may be recording.
  size_t CallCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    return calls.size();
  }
  size_t TickCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    return ticks.size();
  }
  std::vector<int> ticks, calls;
  // Grows with calls but not with notices, so its indices match those of the calls vector only
  // while no notice has been recorded.
  std::vector<std::thread::id> threads;
  std::vector<AsyncNotice> notices;

 private:
  std::mutex m_lock;
};

// The caller owns the dispatcher. The thread that creates it is the owner thread, on which the
// tests expect deliveries while they pump events.
std::unique_ptr<IAsyncDispatch> MakeDispatch() {
  std::unique_ptr<IAsyncDispatch> dispatch(CreateAsyncDispatch());
  EXPECT_NE(dispatch, nullptr);
  return dispatch;
}
}  // namespace

TEST(AsyncDispatch, TimerIdsRunFrom128To1151AndFreedIdsAreReused) {
  auto dispatch = MakeDispatch();
  Recorder handler;
  int id = 0;
  for (int i = 0; i < 1024; ++i) {
    ASSERT_TRUE(dispatch->CreateTimer(&handler, &id));
    // Ids are handed out upwards without gaps: the first is 128 and the 1024th is 128 + 1023 =
    // 1151.
    ASSERT_EQ(id, 128 + i);
  }
  // A reserved id counts as taken even though no period was ever set for it.
  EXPECT_FALSE(dispatch->CreateTimer(&handler, &id));
  EXPECT_TRUE(dispatch->DeleteTimer(500));  // reserved, never started
  EXPECT_TRUE(dispatch->CreateTimer(&handler, &id));
  // With the other 1023 ids still reserved, 500 is the one id the dispatcher can give.
  EXPECT_EQ(id, 500);
  // 127 and 1152 lie just outside the two ends of the id range.
  EXPECT_FALSE(dispatch->DeleteTimer(127));
  EXPECT_FALSE(dispatch->DeleteTimer(1152));
  EXPECT_FALSE(dispatch->SetTimerPeriod(1152, 10));
}

TEST(AsyncDispatch, TimersTickOnTheOwnerThreadUntilAPeriodOfZeroStopsThem) {
  auto dispatch = MakeDispatch();
  Recorder handler, other;
  int id = 0, idle = 0;
  ASSERT_TRUE(dispatch->CreateTimer(&handler, &id));
  ASSERT_TRUE(dispatch->CreateTimer(&other, &idle));  // reserved only: never ticks
  ASSERT_TRUE(dispatch->SetTimerPeriod(id, 10));
  // Ticks reach the handler through this thread's event loop, so the test has to pump while it
  // waits.
  ASSERT_TRUE(PumpEventsUntil([&] { return handler.TickCount() >= 3; }, 5000));
  EXPECT_EQ(handler.ticks[0], id);
  ASSERT_TRUE(dispatch->SetTimerPeriod(id, 0));
  // Counted after the stop, because more than three ticks may have arrived by then. A tick
  // delivered late, after the period became zero, would break the comparison below.
  size_t ticks = handler.TickCount();
  PumpEventsFor(100);
  EXPECT_EQ(handler.TickCount(), ticks);
  EXPECT_EQ(other.TickCount(), 0u);
  // Deleting a running timer stops it too.
  ASSERT_TRUE(dispatch->SetTimerPeriod(id, 5));
  // No events are pumped between starting the timer and deleting it, so the count taken earlier
  // still holds for the comparison below.
  ASSERT_TRUE(dispatch->DeleteTimer(id));
  PumpEventsFor(60);
  EXPECT_EQ(handler.TickCount(), ticks);
}

TEST(AsyncDispatch, OwnerCallsRunAtOnceUnlessForcedIntoTheQueue) {
  auto dispatch = MakeDispatch();
  Recorder handler;
  // Unforced on the owner thread, the call runs inside Dispatch and its answer comes back: 40 + 2
  // = 42, recorded as 1 * 1000 + 2 = 1002.
  EXPECT_EQ(dispatch->Dispatch(&handler, 1, 2, false), 42);
  EXPECT_EQ(handler.calls, (std::vector<int>{1002}));
  dispatch->Dispatch(&handler, 3, 4, true);
  // The forced call is still waiting, even though the owner thread made it. It runs once events
  // are pumped.
  EXPECT_EQ(handler.CallCount(), 1u);
  ASSERT_TRUE(PumpEventsUntil([&] { return handler.CallCount() == 2; }, 2000));
  EXPECT_EQ(handler.calls[1], 3004);
}

TEST(AsyncDispatch, CallsFromThreeWorkersRunInTheirOrderOnTheOwnerThread) {
  auto dispatch = MakeDispatch();
  Recorder handler;
  std::vector<std::thread> workers;
  for (int w = 1; w <= 3; ++w) {
    workers.emplace_back([&, w] {
      // Dispatch must not wait for the call to run: the owner pumps nothing until it has joined
      // the workers, so a waiting worker would never finish.
      for (int i = 0; i < 50; ++i) dispatch->Dispatch(&handler, uintptr_t(w), i, false);
    });
  }
  for (auto& t : workers) t.join();
  EXPECT_EQ(handler.CallCount(), 0u);
  ASSERT_TRUE(PumpEventsUntil([&] { return handler.CallCount() == 150; }, 5000));
  // The next argument expected from each worker, indexed by its number, with slot 0 unused. The
  // three workers may interleave in any way, but each one's own calls must keep their order.
  int next[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < handler.calls.size(); ++i) {
    // Takes the recorded number apart again: 2017 is worker 2 with argument 17.
    int w = handler.calls[i] / 1000;
    EXPECT_EQ(handler.calls[i] % 1000, next[w]++);
    EXPECT_EQ(handler.threads[i], std::this_thread::get_id());
  }
  // The later wake-ups find the queue empty and run nothing twice.
  PumpEventsFor(30);
  EXPECT_EQ(handler.CallCount(), 150u);
}

TEST(AsyncDispatch, QueuedCallsNeverRunAfterTheDispatcherOrTheirHandlerIsGone) {
  Recorder handler, doomed;
  {
    auto dispatch = MakeDispatch();
    // This call is queued because it comes from another thread, the next one because it is forced.
    // Both are still pending when the scope destroys the dispatcher.
    std::thread([&] { dispatch->Dispatch(&handler, 1, 0, false); }).join();
    dispatch->Dispatch(&handler, 2, 0, true);
  }
  // Gives wake-ups left over from the destroyed dispatcher a chance to arrive. The handlers are
  // declared outside the scope, so they outlive it.
  PumpEventsFor(50);
  EXPECT_EQ(handler.CallCount(), 0u);

  auto dispatch = MakeDispatch();
  std::thread([&] {
    dispatch->Dispatch(&doomed, 1, 0, false);
    dispatch->Dispatch(&handler, 2, 0, false);
    dispatch->Dispatch(&doomed, 3, 0, false);
  }).join();
  // Removes the first and third call and leaves the one between them, which belongs to another
  // handler and must still run.
  dispatch->DropCalls(&doomed);
  ASSERT_TRUE(PumpEventsUntil([&] { return handler.CallCount() == 1; }, 2000));
  PumpEventsFor(30);
  EXPECT_EQ(doomed.CallCount(), 0u);
}

// A plug-in that the host closed while its own call ran deletes itself, and with it the
// dispatcher, when that call returns: the delivery stops there and nothing else queued runs.
TEST(AsyncDispatch, ACallThatDestroysItsDispatcherEndsTheDeliveryThere) {
  struct Closer : IAsyncDispatchHandler {
    IAsyncDispatch* dispatch = nullptr;
    int runs = 0;
    intptr_t OnAsyncDispatch(uintptr_t, int) override {
      ++runs;
      // The dispatcher goes away in the middle of its own delivery, so its delivery code must not
      // touch its members once this handler has returned.
      delete dispatch;
      dispatch = nullptr;
      return 0;
    }
  } closer;
  Recorder after;
  // Held as a raw pointer, since the handler itself deletes the dispatcher; an owning pointer here
  // would delete it a second time.
  closer.dispatch = CreateAsyncDispatch();
  ASSERT_NE(closer.dispatch, nullptr);
  closer.dispatch->Dispatch(&closer, 1, 0, true);
  closer.dispatch->Dispatch(&after, 2, 0, true);
  // A call and a notice both wait behind the closing call. Either one would raise the recorder's
  // call count if it were delivered.
  closer.dispatch->PostNotice(&after, 3, 0);
  ASSERT_TRUE(PumpEventsUntil([&] { return closer.runs == 1; }, 2000));
  PumpEventsFor(30);
  EXPECT_EQ(closer.runs, 1);
  EXPECT_EQ(after.CallCount(), 0u);
}

namespace {
// Stands in for an open input device. It needs no lock, because buffers are handed back on the
// thread that also reads these fields.
class BufferOwner : public IMIDIInBufferOwner {
 public:
  bool ReturnInputBuffer(uintptr_t, void* header) override {
    returned.push_back(header);
    thread = std::this_thread::get_id();
    return true;
  }
  std::vector<void*> returned;
  std::thread::id thread;
};
}  // namespace

TEST(AsyncDispatch, InputBuffersGoBackOnTheOwnerThreadOnlyToAnOpenDevice) {
  auto dispatch = MakeDispatch();
  BufferOwner owner;
  int header1 = 0, header2 = 0;
  // The dispatcher is given just a handle. This registration is what leads from 0x4242 to the
  // owner when the buffer is handed back.
  MIDIInRegisterBufferOwner(0x4242, &owner);
  std::thread([&] { dispatch->PostMIAddBuffer(0x4242, &header1); }).join();
  ASSERT_TRUE(PumpEventsUntil([&] { return owner.returned.size() == 1; }, 2000));
  EXPECT_EQ(owner.returned[0], &header1);
  EXPECT_EQ(owner.thread, std::this_thread::get_id());

  // Posted, then the device closes before the dispatcher gets to it: dropped.
  dispatch->PostMIAddBuffer(0x4242, &header2);
  // The owner is looked up at delivery, not when the buffer is posted, so unregistering before the
  // next pump is enough to have the pending return dropped.
  MIDIInUnregisterBufferOwner(0x4242);
  PumpEventsFor(30);
  EXPECT_EQ(owner.returned.size(), 1u);

  TraceCapture trace;
  // With handle 0 and no header there is nothing to hand back, and the delivery leaves a trace
  // message instead.
  dispatch->PostMIAddBuffer(0, nullptr);
  EXPECT_TRUE(PumpEventsUntil([&] { return trace.Has("WM_MIADDBUFFER: hmi and/or pmh are invalid.\n"); }, 2000));
}

TEST(AsyncDispatch, TimerOperationsFromAnotherThreadAreReportedByTheThreadChecker) {
  auto dispatch = MakeDispatch();
  Recorder handler;
  ThreadCheckCapture reports;
  int id = 0;
  ASSERT_TRUE(dispatch->CreateTimer(&handler, &id));
  ASSERT_TRUE(dispatch->SetTimerPeriod(id, 0));
  // The same kinds of operation on the owner thread leave no report, so the names checked at the
  // end come from the worker alone.
  EXPECT_TRUE(reports.Names().empty());

  std::thread([&] {
    int other = 0;
    // The result is ignored: this test looks at the report, not at whether the timer was created.
    dispatch->CreateTimer(&handler, &other);
    dispatch->SetTimerPeriod(4000, 10);  // unknown ids: the calls change nothing
    dispatch->DeleteTimer(4000);
  }).join();
  EXPECT_EQ(reports.Names(), (std::vector<std::string>{"CreateTimer", "SetTimerPeriod", "DeleteTimer"}));
}

// Two events hold the owner inside a call until the worker has posted everything. No delivery can
// then slip in between the posts, which makes the merged counts exact.
TEST(AsyncDispatch, NoticesPostedWhileTheOwnerIsBusyMergeByHandlerAndKind) {
  auto dispatch = MakeDispatch();
  Recorder handler, other;
  N58237::CPvlEvent busy, posted;
  // The owner thread is busy in a call while a worker posts a bank dump's worth of notices.
  struct Busy : IAsyncDispatchHandler {
    N58237::CPvlEvent *started, *release;
    intptr_t OnAsyncDispatch(uintptr_t, int) override {
      started->Set();
      release->Wait();
      return 0;
    }
  } blocker;
  blocker.started = &busy;
  blocker.release = &posted;
  // Forced into the queue so that the handler blocks later, during the pump. Run at once, it would
  // wait here for a worker that has not been started.
  dispatch->Dispatch(&blocker, 0, 0, true);
  std::thread worker([&] {
    busy.Wait();
    dispatch->PostNotice(&handler, 1, 0);
    // A call between two posts of the same kind shows that merging leaves the notice in its first
    // place, ahead of this call.
    dispatch->Dispatch(&handler, 7, 0, false);
    // Same kind but another handler, so it must stay a notice of its own.
    dispatch->PostNotice(&other, 1, 5);
    dispatch->PostNotice(&handler, 2, 6);
    // Together with the first post this makes 1 + 10000 = 10001 posts of kind 1, the last with
    // value 10000.
    for (int i = 1; i <= 10000; ++i) dispatch->PostNotice(&handler, 1, i);
    posted.Set();
  });
  ASSERT_TRUE(PumpEventsUntil([&] { return handler.CallCount() == 3; }, 5000));
  worker.join();
  PumpEventsFor(30);
  // One delivery of kind 1 for the 10,001 posts, in the place of the first, with the last value.
  EXPECT_EQ(handler.calls, (std::vector<int>{-1, 7000, -2}));
  ASSERT_EQ(handler.notices.size(), 2u);
  EXPECT_EQ(handler.notices[0].value, 10000);
  EXPECT_EQ(handler.notices[0].count, 10001);
  EXPECT_EQ(handler.notices[1].value, 6);
  EXPECT_EQ(handler.notices[1].count, 1);
  ASSERT_EQ(other.notices.size(), 1u);
  EXPECT_EQ(other.notices[0].value, 5);
  // The single entry here belongs to call 7000, as notices do not record their thread.
  EXPECT_EQ(handler.threads[0], std::this_thread::get_id());
}

TEST(AsyncDispatch, ANoticeNoLongerMergesOnceDeliveredOrDropped) {
  auto dispatch = MakeDispatch();
  // Posts its own kind again while the first is delivered: a second delivery follows.
  struct Repost : Recorder {
    IAsyncDispatch* dispatch = nullptr;
    void OnAsyncNotice(const AsyncNotice& notice) override {
      Recorder::OnAsyncNotice(notice);
      // Posts again for value 1 alone; reposting for value 2 as well would go on without end.
      if (notice.value == 1) dispatch->PostNotice(this, 3, 2);
    }
  } handler;
  handler.dispatch = dispatch.get();
  dispatch->PostNotice(&handler, 3, 1);  // queued, also on the owner thread
  EXPECT_EQ(handler.CallCount(), 0u);
  ASSERT_TRUE(PumpEventsUntil([&] { return handler.CallCount() == 2; }, 2000));
  EXPECT_EQ(handler.notices[1].value, 2);
  // A count of 1 shows that the second post started a new notice and did not join the one being
  // delivered.
  EXPECT_EQ(handler.notices[1].count, 1);

  Recorder doomed;
  std::thread([&] {
    dispatch->PostNotice(&doomed, 1, 1);
    dispatch->PostNotice(&doomed, 1, 2);
  }).join();
  dispatch->DropCalls(&doomed);
  // Dropping clears what is queued but does not shut the handler out. This post starts afresh, so
  // its count is 1 and not 3.
  dispatch->PostNotice(&doomed, 1, 3);
  ASSERT_TRUE(PumpEventsUntil([&] { return doomed.CallCount() == 1; }, 2000));
  PumpEventsFor(30);
  ASSERT_EQ(doomed.notices.size(), 1u);
  EXPECT_EQ(doomed.notices[0].value, 3);
  EXPECT_EQ(doomed.notices[0].count, 1);
}

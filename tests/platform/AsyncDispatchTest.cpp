// The platform's dispatcher (the Win32 window, or natively the event loop), through its interface.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AsyncDispatch.h"
#include "platform/MIDIPort.h"
#include "tests/platform/PlatformPump.h"
#include "tests/platform/TraceCapture.h"

namespace {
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
    return 40 + argument;
  }
  size_t CallCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    return calls.size();
  }
  size_t TickCount() {
    std::lock_guard<std::mutex> lock(m_lock);
    return ticks.size();
  }
  std::vector<int> ticks, calls;
  std::vector<std::thread::id> threads;

 private:
  std::mutex m_lock;
};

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
    ASSERT_EQ(id, 128 + i);
  }
  EXPECT_FALSE(dispatch->CreateTimer(&handler, &id));
  EXPECT_TRUE(dispatch->DeleteTimer(500));  // reserved, never started
  EXPECT_TRUE(dispatch->CreateTimer(&handler, &id));
  EXPECT_EQ(id, 500);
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
  ASSERT_TRUE(PumpEventsUntil([&] { return handler.TickCount() >= 3; }, 5000));
  EXPECT_EQ(handler.ticks[0], id);
  ASSERT_TRUE(dispatch->SetTimerPeriod(id, 0));
  size_t ticks = handler.TickCount();
  PumpEventsFor(100);
  EXPECT_EQ(handler.TickCount(), ticks);
  EXPECT_EQ(other.TickCount(), 0u);
  // Deleting a running timer stops it too.
  ASSERT_TRUE(dispatch->SetTimerPeriod(id, 5));
  ASSERT_TRUE(dispatch->DeleteTimer(id));
  PumpEventsFor(60);
  EXPECT_EQ(handler.TickCount(), ticks);
}

TEST(AsyncDispatch, OwnerCallsRunAtOnceUnlessForcedIntoTheQueue) {
  auto dispatch = MakeDispatch();
  Recorder handler;
  EXPECT_EQ(dispatch->Dispatch(&handler, 1, 2, false), 42);
  EXPECT_EQ(handler.calls, (std::vector<int>{1002}));
  dispatch->Dispatch(&handler, 3, 4, true);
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
      for (int i = 0; i < 50; ++i) dispatch->Dispatch(&handler, uintptr_t(w), i, false);
    });
  }
  for (auto& t : workers) t.join();
  EXPECT_EQ(handler.CallCount(), 0u);
  ASSERT_TRUE(PumpEventsUntil([&] { return handler.CallCount() == 150; }, 5000));
  int next[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < handler.calls.size(); ++i) {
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
    std::thread([&] { dispatch->Dispatch(&handler, 1, 0, false); }).join();
    dispatch->Dispatch(&handler, 2, 0, true);
  }
  PumpEventsFor(50);
  EXPECT_EQ(handler.CallCount(), 0u);

  auto dispatch = MakeDispatch();
  std::thread([&] {
    dispatch->Dispatch(&doomed, 1, 0, false);
    dispatch->Dispatch(&handler, 2, 0, false);
    dispatch->Dispatch(&doomed, 3, 0, false);
  }).join();
  dispatch->DropCalls(&doomed);
  ASSERT_TRUE(PumpEventsUntil([&] { return handler.CallCount() == 1; }, 2000));
  PumpEventsFor(30);
  EXPECT_EQ(doomed.CallCount(), 0u);
}

namespace {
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
  MIDIInRegisterBufferOwner(0x4242, &owner);
  std::thread([&] { dispatch->PostMIAddBuffer(0x4242, &header1); }).join();
  ASSERT_TRUE(PumpEventsUntil([&] { return owner.returned.size() == 1; }, 2000));
  EXPECT_EQ(owner.returned[0], &header1);
  EXPECT_EQ(owner.thread, std::this_thread::get_id());

  // Posted, then the device closes before the dispatcher gets to it: dropped.
  dispatch->PostMIAddBuffer(0x4242, &header2);
  MIDIInUnregisterBufferOwner(0x4242);
  PumpEventsFor(30);
  EXPECT_EQ(owner.returned.size(), 1u);

  TraceCapture trace;
  dispatch->PostMIAddBuffer(0, nullptr);
  EXPECT_TRUE(PumpEventsUntil([&] { return trace.Has("WM_MIADDBUFFER: hmi and/or pmh are invalid.\n"); }, 2000));
}

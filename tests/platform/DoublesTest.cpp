// The shared doubles behave as the devices and windows they stand for.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/Event.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/VirtualClock.h"

namespace {
// Hands input buffers to the dispatcher, as the link does, and records what arrived.
class Receiver : public IMIDIInCallback {
 public:
  explicit Receiver(IAsyncDispatch* dispatch) : m_dispatch(dispatch) {}
  void OnMIDIShort(IMIDIIn*, uint64_t timeUs, const uint8_t* bytes, int length) override {
    shorts.emplace_back(bytes, bytes + length);
    times.push_back(timeUs);
  }
  void OnMIDILong(IMIDIIn*, uint64_t timeUs, const uint8_t* bytes, int length) override {
    longs.emplace_back(bytes, bytes + length);
    times.push_back(timeUs);
  }
  // Does not hand the buffer back at once: it stays away from the input until the dispatcher is
  // pumped, which lets a test look at the state in between.
  void OnMIAddBuffer(IMIDIIn*, uintptr_t handle, void* header) override { m_dispatch->PostMIAddBuffer(handle, header); }
  std::vector<std::vector<uint8_t>> shorts, longs;
  std::vector<uint64_t> times;

 private:
  IAsyncDispatch* m_dispatch;
};

// Stores a call as data * 100 + argument, so data 1 with argument 7 reads 107. It has no lock; the
// tests let workers post but pump on their own thread.
class DispatchRecorder : public IAsyncDispatchHandler {
 public:
  void OnTimer(int id) override { ticks.push_back(id); }
  intptr_t OnAsyncDispatch(uintptr_t data, int argument) override {
    calls.push_back(int(data) * 100 + argument);
    return argument;
  }
  void OnAsyncNotice(const AsyncNotice& notice) override { notices.push_back(notice); }
  std::vector<int> ticks, calls;
  std::vector<AsyncNotice> notices;
};
}  // namespace

TEST(LoopbackMIDI, SentMessagesArriveSplitIntoBuffersThatComeBackThroughTheDispatcher) {
  ScopedVirtualClock clock(2000);
  CManualDispatch dispatch;
  CLoopbackMIDIPair pair;
  Receiver receiver(&dispatch);
  MIDIPortList ports;
  pair.out.enumPorts(ports);
  ASSERT_EQ(ports.size(), 1u);
  ASSERT_TRUE(pair.out.open(&ports[0], 4, 8));
  // Three input buffers of 4 bytes each. The output above takes messages of up to 8 bytes.
  ASSERT_TRUE(pair.in.open(&ports[0], &receiver, 3, 4));

  const uint8_t note[] = {0x90, 60, 100};
  const uint8_t quarterFrame[] = {0xF1, 0x10};
  EXPECT_TRUE(pair.out.sendShort(note, 3));
  EXPECT_TRUE(pair.out.sendShort(quarterFrame, 2));  // sent, but the input drops it
  const uint8_t sysex[] = {0xF0, 1, 2, 3, 4, 5, 0xF7};
  EXPECT_TRUE(pair.out.sendSysEx(sysex, 7, kMIDIWaitForever));
  const uint8_t tooLong[9] = {0xF0};
  // Nine bytes exceed the 8 the output was opened with, so the message is refused and does not
  // count as sent.
  EXPECT_FALSE(pair.out.sendSysEx(tooLong, 9, 100));

  ASSERT_EQ(receiver.shorts.size(), 1u);
  EXPECT_EQ(receiver.shorts[0], (std::vector<uint8_t>{0x90, 60, 100}));
  // The 7-byte message fills one 4-byte buffer and puts its last 3 bytes into a second.
  ASSERT_EQ(receiver.longs.size(), 2u);
  EXPECT_EQ(receiver.longs[0], (std::vector<uint8_t>{0xF0, 1, 2, 3}));
  EXPECT_EQ(receiver.longs[1], (std::vector<uint8_t>{4, 5, 0xF7}));
  // The virtual clock stands at 2000 ms, and callbacks get their time in microseconds.
  EXPECT_EQ(receiver.times[0], 2000000u);
  // Two of the three buffers went out with the long message. The pump below returns both and
  // brings the count back to 3.
  EXPECT_EQ(pair.in.QueuedBuffers(), 1);
  EXPECT_EQ(dispatch.Pump(), 2);
  EXPECT_EQ(dispatch.BuffersReturned(), 2);
  EXPECT_EQ(pair.in.QueuedBuffers(), 3);
  // The two short messages and the accepted long one. The quarter frame counts although the input
  // dropped it.
  EXPECT_EQ(pair.out.Sent().size(), 3u);

  // A buffer return that arrives after close is dropped, and no callback comes after close.
  pair.out.sendSysEx(sysex, 4, 0);
  pair.in.close();
  EXPECT_FALSE(pair.in.isOpen());
  pair.out.sendShort(note, 3);
  EXPECT_EQ(dispatch.Pump(), 1);
  // The pump still handles the queued return, but finds no open input to give the buffer to.
  EXPECT_EQ(dispatch.BuffersDropped(), 1);
  EXPECT_EQ(receiver.shorts.size(), 1u);
}

TEST(ManualDispatch, RunsOwnerCallsAtOnceQueuesTheRestAndTicksOnTheVirtualClock) {
  ScopedVirtualClock clock(0);
  CManualDispatch dispatch;
  DispatchRecorder handler, doomed;
  // An unforced call by the owner runs at once and passes on the handler's answer.
  EXPECT_EQ(dispatch.Dispatch(&handler, 1, 7, false), 7);
  dispatch.Dispatch(&handler, 2, 0, true);
  std::thread worker([&] {
    dispatch.Dispatch(&handler, 3, 0, false);
    dispatch.Dispatch(&doomed, 9, 0, false);
  });
  worker.join();
  // Has to come before the pump, which would otherwise deliver the worker's call to this handler
  // too.
  dispatch.DropCalls(&doomed);
  // Only the immediate call has run so far; the forced one and the worker's wait for the pump.
  EXPECT_EQ(handler.calls, (std::vector<int>{107}));
  dispatch.Pump();
  EXPECT_EQ(handler.calls, (std::vector<int>{107, 200, 300}));
  EXPECT_TRUE(doomed.calls.empty());

  int id = 0;
  ASSERT_TRUE(dispatch.CreateTimer(&handler, &id));
  EXPECT_EQ(id, kAsyncDispatchFirstTimerId);
  EXPECT_TRUE(dispatch.SetTimerPeriod(id, 16));
  // One millisecond short of the period of 16, so the pump must not tick yet. The next step
  // reaches it exactly.
  clock.Advance(15);
  dispatch.Pump();
  EXPECT_TRUE(handler.ticks.empty());
  clock.Advance(1);
  dispatch.Pump();
  EXPECT_EQ(handler.ticks, (std::vector<int>{id}));
  EXPECT_TRUE(dispatch.SetTimerPeriod(id, 0));
  // More than six old periods pass, yet a period of zero means no tick. The id stays reserved
  // until it is deleted.
  clock.Advance(100);
  dispatch.Pump();
  EXPECT_EQ(handler.ticks.size(), 1u);
  EXPECT_TRUE(dispatch.DeleteTimer(id));
  // The id was freed by the first delete, so a second one fails.
  EXPECT_FALSE(dispatch.DeleteTimer(id));
}

TEST(ManualDispatch, NoticesMergeWhileQueuedAndDropWithTheirHandler) {
  CManualDispatch dispatch;
  DispatchRecorder handler, doomed;
  std::thread([&] {
    for (int i = 0; i < 10000; ++i) dispatch.PostNotice(&handler, 1, i);
    dispatch.PostNotice(&doomed, 1, 0);
  }).join();
  dispatch.PostNotice(&handler, 2, 0);
  // The 10000 posts of kind 1 share one entry. The other handler's notice and the one of kind 2
  // add one each, which makes three.
  EXPECT_EQ(dispatch.QueuedCount(), 3u);
  dispatch.DropCalls(&doomed);
  // Pump answers the number of deliveries, not of posts: two entries are left after the drop.
  EXPECT_EQ(dispatch.Pump(), 2);
  ASSERT_EQ(handler.notices.size(), 2u);
  EXPECT_EQ(handler.notices[0].kind, 1);
  EXPECT_EQ(handler.notices[0].count, 10000);
  // The posted values run from 0 to 9999, and the merged notice carries the last of them.
  EXPECT_EQ(handler.notices[0].value, 9999);
  EXPECT_EQ(handler.notices[1].kind, 2);
  EXPECT_TRUE(doomed.notices.empty());
}

TEST(FakeProgressUI, ModalLoopRunsCallbacksUntilAnotherThreadEndsIt) {
  CFakeProgressUI ui;
  struct Cancel : IAsyncProgressHandler {
    void OnCancel() override { ++count; }
    std::atomic<int> count{0};
  } handler;
  // There is no loop to run before the dialog is open.
  EXPECT_FALSE(ui.RunModal());
  ASSERT_TRUE(ui.Open(nullptr, "Synchronizing...", true, &handler));
  EXPECT_FALSE(ui.Open(nullptr, "again", true, &handler));
  EXPECT_NE(AsyncProgressCurrentDialog(), nullptr);
  std::thread worker;
  // The worker ends the loop only after it has seen three idle rounds.
  N58237::CPvlEvent threeRounds;
  int idleRounds = 0;
  // Runs inside RunModal, so the worker starts with the loop already under way and its EndModal
  // cannot come too early.
  ui.SetOnModalStart([&](CFakeProgressUI& self) {
    self.Cancel();
    worker = std::thread([&] {
      threeRounds.Wait();
      ui.SetProgress("Program A000", 3, 2);
      ui.EndModal();
    });
  });
  ui.SetOnModalIdle([&](CFakeProgressUI&) {
    // Signals at exactly the third round. More rounds may follow before the worker ends the loop,
    // hence the check for at least three below.
    if (++idleRounds == 3) threeRounds.Set();
  });
  EXPECT_TRUE(ui.RunModal());
  worker.join();
  EXPECT_EQ(handler.count, 1);
  EXPECT_GE(idleRounds, 3);
  EXPECT_FALSE(ui.ModalRunning());
  ASSERT_TRUE(ui.EnableCancel(false));
  EXPECT_FALSE(ui.Cancel());  // a disabled button cannot be pressed
  // The close box still reaches the handler while the button is disabled, which brings the count
  // to 2: one cancel from the modal start and this one.
  EXPECT_TRUE(ui.PressCloseBox());
  EXPECT_EQ(handler.count, 2);
  EXPECT_EQ(ui.Text(), "Program A000");
  // 2 * 1024 / 3 in whole numbers.
  EXPECT_EQ(ui.Position(), 682);
  ui.Close();
  EXPECT_FALSE(ui.IsOpen());
  EXPECT_EQ(AsyncProgressCurrentDialog(), nullptr);
}

TEST(LoopbackMIDI, CloseWaitsForADeliveryInProgressAndNothingArrivesAfterIt) {
  CManualDispatch dispatch;
  CLoopbackMIDIIn in;
  struct Counter : IMIDIInCallback {
    void OnMIDIShort(IMIDIIn*, uint64_t, const uint8_t*, int) override { ++count; }
    void OnMIDILong(IMIDIIn*, uint64_t, const uint8_t*, int) override { ++count; }
    // Returns the buffer straight from the callback, without a dispatcher. Waiting for a pump
    // would soon leave the sender without buffers, since there are just two.
    void OnMIAddBuffer(IMIDIIn*, uintptr_t handle, void* header) override { MIDIInReturnBuffer(handle, header); }
    std::atomic<int> count{0};
  } counter;
  MIDIPortDesc port = CLoopbackMIDIIn::DefaultPorts()[0];
  ASSERT_TRUE(in.open(&port, &counter, 2, 8));
  std::atomic<bool> stop{false};
  std::thread sender([&] {
    const uint8_t clock[] = {0xF8};
    // Eleven bytes need both 8-byte buffers, 8 + 3, so each long delivery uses the whole supply.
    const uint8_t sysex[] = {0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xF7};
    // The sender keeps delivering after the close, so a callback that still got through would
    // change the count.
    while (!stop) {
      in.DeliverShort(clock, 1);
      in.DeliverLong(sysex, sizeof sysex);
    }
  });
  while (counter.count < 100) std::this_thread::yield();
  in.close();
  // Read after close has returned: a delivery in progress has finished by then, so this number
  // must be final.
  int atClose = counter.count;
  // Gives the sender time to attempt more deliveries on the closed input before the count is
  // compared.
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  stop = true;
  sender.join();
  EXPECT_EQ(counter.count, atClose);
  EXPECT_EQ(in.LostBuffers(), 0);
}

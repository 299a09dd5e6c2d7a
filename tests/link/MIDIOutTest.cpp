#include <gtest/gtest.h>

#include "link/MIDIOut.h"
#include "tests/support/LinkTestRig.h"

namespace N58237 {
namespace {

TimedMIDIEvent Ev(int64_t due, uint8_t tag) {
  TimedMIDIEvent e;
  e.due = due;
  e.data[0] = 0x90;
  e.data[1] = tag;
  e.length = 2;
  return e;
}

// Drains the queue as the thread would, far in the future, and lists the tags.
std::vector<int> Drain(TimedMIDIEventQueue& q) {
  std::vector<int> tags;
  TimedMIDIEvent e;
  while (q.PopDue(INT64_MAX / 2, &e)) tags.push_back(e.data[1]);
  return tags;
}

TEST(TimedMIDIEventQueue, KeepsTimeOrderAcrossTheRingEnd) {
  struct Case {
    const char* what;
    int preFill;  // events queued and taken first, to move the indices toward the ring end
    std::vector<std::pair<int64_t, uint8_t>> events;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"ties keep arrival order", 0, {{5, 1}, {5, 2}, {5, 3}}, {1, 2, 3}},
      {"earlier queued later leaves first", 0, {{1000, 1}, {500, 2}}, {2, 1}},
      {"mixed", 0, {{30, 1}, {10, 2}, {20, 3}, {10, 4}, {40, 5}}, {2, 4, 3, 1, 5}},
      {"wrapping", 6, {{30, 1}, {10, 2}, {20, 3}, {10, 4}, {5, 5}}, {5, 2, 4, 3, 1}},
  };
  for (const Case& c : cases) {
    TimedMIDIEventQueue q;
    ASSERT_TRUE(q.Allocate(8));
    for (int i = 0; i < c.preFill; ++i) ASSERT_TRUE(q.Insert(Ev(0, 0)));
    Drain(q);
    for (auto [due, tag] : c.events) ASSERT_TRUE(q.Insert(Ev(due, tag)));
    EXPECT_EQ(Drain(q), c.order) << c.what;
    EXPECT_EQ(q.Count(), 0) << c.what;
  }
}

// The thread looks at the head, then a Flush empties the queue before it takes the head: nothing
// is taken, the count stays 0 and later events keep their order.
TEST(TimedMIDIEventQueue, FlushBetweenLookAndTakeLosesNothing) {
  TimedMIDIEventQueue q;
  ASSERT_TRUE(q.Allocate(4));
  ASSERT_TRUE(q.Insert(Ev(0, 1)));
  TimedMIDIEvent head;
  ASSERT_TRUE(q.PeekHead(&head));
  q.Clear();
  TimedMIDIEvent e;
  EXPECT_FALSE(q.PopDue(1000000, &e));
  EXPECT_EQ(q.Count(), 0);
  for (uint8_t tag : {3, 4, 5, 6}) ASSERT_TRUE(q.Insert(Ev(tag, tag)));
  EXPECT_FALSE(q.Insert(Ev(0, 7)));
  EXPECT_EQ(Drain(q), (std::vector<int>{3, 4, 5, 6}));
  // An event not yet due stays.
  ASSERT_TRUE(q.Insert(Ev(5000, 8)));
  EXPECT_FALSE(q.PopDue(3000, &e));
  EXPECT_TRUE(q.PopDue(4001, &e));
}

class MIDIOutTest : public ::testing::Test, protected LinkTestRig {
 protected:
  MIDIOutTest() : LinkTestRig({10000}) {}
  void SetUp() override { ASSERT_TRUE(out.Open(CLoopbackMIDIIn::DefaultPorts()[0], 4, 1024, 1024)); }

  std::vector<int> SentTags() {
    std::vector<int> tags;
    for (const LoopbackMessage& m : pair.out.Sent()) tags.push_back(m.bytes.size() > 1 ? m.bytes[1] : -1);
    return tags;
  }
  bool WaitSent(size_t n) {
    return WaitUntil([&] { return pair.out.Sent().size() >= n; });
  }
  RemoteResult Note(int64_t dueMs, uint8_t tag) {
    const uint8_t bytes[3] = {0x90, tag, 0x40};
    return out.Enqueue(dueMs * 1000, bytes, 3);
  }

  CMIDIOut& out = output;
};

// Events leave when due on the virtual clock, in time order, ties in arrival order.
TEST_F(MIDIOutTest, EventsLeaveWhenDueInTimeOrder) {
  ASSERT_EQ(Note(11000, 1), RSR_OK);
  ASSERT_EQ(Note(10500, 2), RSR_OK);
  for (uint8_t tag : {3, 4, 5}) ASSERT_EQ(Note(12000, tag), RSR_OK);
  ASSERT_EQ(Note(9000, 6), RSR_OK);  // in the past: leaves at once
  ASSERT_TRUE(WaitSent(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(SentTags(), (std::vector<int>{6}));
  clock.Advance(500);
  ASSERT_TRUE(WaitSent(2));
  clock.Advance(500);
  ASSERT_TRUE(WaitSent(3));
  clock.Advance(1000);
  ASSERT_TRUE(WaitSent(6));
  EXPECT_EQ(SentTags(), (std::vector<int>{6, 2, 1, 3, 4, 5}));
  const auto sent = pair.out.Sent();
  EXPECT_EQ(sent[1].timeUs, 10500000u);
  EXPECT_EQ(sent[5].timeUs, 12000000u);
}

TEST_F(MIDIOutTest, QueueFullIsRefusedAndTraced) {
  TraceCapture trace;
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(Note(20000 + i, static_cast<uint8_t>(i & 0x7F)), RSR_OK) << i;
  EXPECT_EQ(Note(20000, 0), RSR_QUEUEFULL);
  EXPECT_TRUE(trace.Contains("CMIDIOut: queue limit\n"));
  clock.Advance(20000);
  ASSERT_TRUE(WaitSent(1024));
  const auto sent = pair.out.Sent();
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(sent[i].bytes[1], i & 0x7F) << i;
}

TEST_F(MIDIOutTest, FlushDropsQueuedEventsOnly) {
  ASSERT_EQ(Note(11000, 1), RSR_OK);
  ASSERT_EQ(Note(11000, 2), RSR_OK);
  EXPECT_TRUE(out.Flush());
  ASSERT_EQ(Note(11000, 3), RSR_OK);
  clock.Advance(1000);
  ASSERT_TRUE(WaitSent(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(SentTags(), (std::vector<int>{3}));
}

// Closing sends what is already due exactly once (a message sent just before a disconnect is not
// lost to the sender thread's timing) and drops what is not.
TEST_F(MIDIOutTest, CloseSendsWhatIsDueAndDropsTheRest) {
  ASSERT_EQ(Note(10000, 1), RSR_OK);
  ASSERT_EQ(Note(99000, 2), RSR_OK);
  out.Close();
  EXPECT_EQ(SentTags(), (std::vector<int>{1}));
}

// While a SysEx transfer holds the send mutex, a due note waits and leaves right after it.
TEST_F(MIDIOutTest, ShortMessagesWaitForTheSendMutex) {
  {
    std::lock_guard<std::mutex> transfer(out.SendMutex());
    ASSERT_EQ(Note(10000, 1), RSR_OK);
    const uint8_t block[] = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x12, 0xF7};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(pair.out.Sent().empty());
    EXPECT_EQ(out.SendLong(block, sizeof block), RSR_OK);
  }
  ASSERT_TRUE(WaitSent(2));
  const auto sent = pair.out.Sent();
  EXPECT_TRUE(sent[0].isLong);
  EXPECT_FALSE(sent[1].isLong);
}

TEST(MIDIOut, RefusesWhenNotRunning) {
  CLoopbackMIDIPair pair;
  CMIDIOut out(&pair.out, false);
  const uint8_t note[] = {0x90, 1, 2};
  EXPECT_EQ(out.Enqueue(0, note, 3), RSR_FAILED);
  EXPECT_FALSE(out.Flush());
  EXPECT_EQ(out.SendLong(note, 3), RSR_FAILED);
  EXPECT_FALSE(out.Open(MIDIPortDesc(2, "Other", nullptr, 0), 4, 1024, 16));
  pair.out.SetFailOpen(true);
  EXPECT_FALSE(out.Open(CLoopbackMIDIIn::DefaultPorts()[0], 4, 1024, 16));
  pair.out.SetFailOpen(false);
  ASSERT_TRUE(out.Open(CLoopbackMIDIIn::DefaultPorts()[0], 4, 1024, 16));
  EXPECT_EQ(out.Enqueue(0, note, 5), RSR_FAILED);
  out.Close();
  EXPECT_EQ(out.Enqueue(0, note, 3), RSR_FAILED);
  EXPECT_FALSE(pair.out.isOpen());
}

}  // namespace
}  // namespace N58237

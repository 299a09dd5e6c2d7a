/*
 * Checks that the MIDI queue holds 1024 events, refuses further ones and gives back what it
 * accepted in order, first on one thread and then with three producers and one consumer. Running
 * numbers in deltaFrames expose loss, duplication and reordering.
 */
#include "plugin/core/MidiFifo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(MidiFifo, FullFifoDropsTheNewestAndKeepsOrderOverWraps) {
  CMidiFifo fifo;
  int accepted = 0;
  for (int i = 0; i < 1025; ++i) accepted += fifo.Push(0x90, static_cast<uint8_t>(i & 0x7F), 1, i) ? 1 : 0;
  EXPECT_EQ(accepted, 1024);
  int popped = 0;
  MidiFifoEvent e{};
  while (fifo.Pop(&e)) {
    EXPECT_EQ(e.deltaFrames, popped);
    ++popped;
  }
  EXPECT_EQ(popped, 1024);
  EXPECT_FALSE(fifo.Pop(nullptr));

  // Three wraps with a varying fill level: order is kept.
  int next = 0, expected = 0;
  // 13 rounds. The fill after each is 300, 600, then 624 once the queue has been full; a refused
  // Push leaves next unchanged, so that number is retried.
  for (int round = 0; round < 3 * 1024 / 300 + 3; ++round) {
    for (int i = 0; i < 700 && fifo.Push(0x80, 0, 0, next); ++i) ++next;
    for (int i = 0; i < 400 && fifo.Pop(&e); ++i) ASSERT_EQ(e.deltaFrames, expected++);
  }
  while (fifo.Pop(&e)) ASSERT_EQ(e.deltaFrames, expected++);
  EXPECT_EQ(expected, next);
  EXPECT_GT(next, 3 * 1024);
  EXPECT_EQ(fifo.Count(), 0);
}

TEST(MidiFifo, ThreeProducersOneConsumerLoseNothingAccepted) {
  CMidiFifo fifo;
  constexpr int kEach = 20000;
  std::vector<int> lastSeen(3, -1);
  std::atomic<int> accepted{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < 3; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) {
        while (!fifo.Push(static_cast<uint8_t>(0x90 + p), 0, 0, i)) std::this_thread::yield();
        accepted.fetch_add(1);
      }
    });
  }
  int received = 0;
  MidiFifoEvent e{};
  while (received < 3 * kEach) {
    int n = fifo.Count();
    while (n-- > 0 && fifo.Pop(&e)) {
      const int p = e.status - 0x90;
      ASSERT_GT(e.deltaFrames, lastSeen[p]);  // each producer's order is kept
      lastSeen[p] = e.deltaFrames;
      ++received;
    }
  }
  // Join before reading accepted: a producer counts an event only after Push, so the consumer may
  // already have it.
  for (auto& t : producers) t.join();
  EXPECT_EQ(accepted.load(), 3 * kEach);
  EXPECT_EQ(fifo.Count(), 0);
}

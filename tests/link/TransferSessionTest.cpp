#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "tests/support/LinkTestRig.h"

namespace N58237 {
namespace {

// Stands in for the parser: every received SysEx completes the session, a RESULT REPORT with its
// result word.
class ReplyRouter : public IMIDIInCallback {
 public:
  explicit ReplyRouter(TransferSession* session) : m_session(session) {}
  void OnMIDIShort(IMIDIIn*, uint64_t, const uint8_t*, int) override {}
  void OnMIDILong(IMIDIIn*, uint64_t, const uint8_t* bytes, int length) override {
    const size_t n = length > 0 && bytes[length - 1] == 0xF7 ? length - 1 : length;
    const RemoteResult r = n >= 8 && bytes[6] == SXF_RESULT_REPORT ? ResultFromReportCode(bytes[7]) : RSR_OK;
    m_session->CompleteOnPattern(bytes, n, r);
  }
  void OnMIAddBuffer(IMIDIIn*, uintptr_t handle, void* header) override { MIDIInReturnBuffer(handle, header); }

 private:
  TransferSession* m_session;
};

class TransferSessionTest : public ::testing::Test, protected LinkTestRig {
 protected:
  TransferSessionTest() : LinkTestRig({50000}) {}
  void SetUp() override { ASSERT_TRUE(Connect(&router)); }
  void TearDown() override { Disconnect(); }
  // The instrument's answer to every request: a given message after a pause, or nothing.
  void Answer(SysExBytes reply, uint32_t pauseMs = 0) {
    pair.out.SetSink([this, reply, pauseMs](const LoopbackMessage& m) {
      if (!m.isLong) return;  // short messages come from the output thread; Sent() keeps them
      received.push_back(m.bytes);
      if (reply.empty() || m.bytes.size() < 2) return;
      if (pauseMs) PvlSleepMs(pauseMs);
      pair.in.DeliverLong(reply.data(), static_cast<int>(reply.size()));
    });
  }
  RemoteResult Request(uint8_t flags = SF_SEND | SF_WAIT_REPLY, uint32_t timeout = 0) {
    return session.RunSession(TransferRequest::Ask(request, MakeSysExHeaderSub(0xFF, SXF_OBJECT_DUMP, 0),
                                                   MakeSysExHeader(SXF_RESULT_REPORT, 0), flags)
                                  .Expect(2167)
                                  .Timeout(timeout));
  }

  ReplyRouter router{&session};
  std::vector<SysExBytes> received;
  SysExBytes request = MakeObjectDumpRequest(0, DK_PROGRAM, 1, 0, 5);
};

const std::vector<uint8_t> kProgram(kProgramBytes, 0x5A);

TEST_F(TransferSessionTest, ResultsByAnswer) {
  struct Case {
    const char* what;
    SysExBytes reply;
    uint32_t pauseMs;
    RemoteResult expected;
  };
  const Case cases[] = {
      {"dump", MakeObjectDump(0, DK_PROGRAM, 1, 0, 5, 0, kProgram.data(), kProgram.size()), 0, RSR_OK},
      {"error report", MakeBytes({0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x24, 0x02, 0xF7}), 0,
       static_cast<RemoteResult>(0xC0000002u)},
      {"report OK where a dump was asked for", MakeBytes({0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x24, 0x00, 0xF7}), 0,
       RSR_FAILED},
      {"dump of another channel", MakeObjectDump(1, DK_PROGRAM, 1, 0, 5, 0, kProgram.data(), 7), 0, RSR_TIMEOUT},
      {"late dump", MakeObjectDump(0, DK_PROGRAM, 1, 0, 5, 0, kProgram.data(), 7), 3500, RSR_TIMEOUT},
      {"slow but in time", MakeObjectDump(0, DK_PROGRAM, 1, 0, 5, 0, kProgram.data(), 7), 2900, RSR_OK},
      {"silence", SysExBytes(), 0, RSR_TIMEOUT},
  };
  for (const Case& c : cases) {
    Answer(c.reply, c.pauseMs);
    const uint64_t start = clock.NowMs();
    // Time passes by itself only where no answer comes; a late answer moves the clock itself.
    const bool silent = c.expected == RSR_TIMEOUT && c.pauseMs == 0;
    const RemoteResult r = silent ? WithTimePassing([&] { return Request(); }) : Request();
    EXPECT_EQ(static_cast<uint32_t>(r), static_cast<uint32_t>(c.expected)) << c.what;
    if (c.expected == RSR_TIMEOUT) {
      EXPECT_GE(clock.NowMs() - start, kDefaultReplyTimeoutMs) << c.what;
    }
    EXPECT_FALSE(session.IsActive());
  }
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.back(), request);
}

TEST_F(TransferSessionTest, FailedSessionIsTraced) {
  TraceCapture trace;
  Answer(SysExBytes());
  EXPECT_EQ(WithTimePassing([&] { return Request(); }), RSR_TIMEOUT);
  EXPECT_TRUE(trace.Contains("RemoteMIDI: SX session failed >> 01 15 72 00 01 00 ...\n"));
  // A short message (the device inquiry is 6 bytes) is traced without reading past its end.
  const SysExBytes inquiry = MakeDeviceInquiry();
  EXPECT_EQ(WithTimePassing([&] {
              return session.RunSession(
                  TransferRequest::Ask(inquiry, MakeBytes({0xF0, 0x7E, 0xFF, 0x06, 0x02, 0x42}), SysExBytes())
                      .Expect(15)
                      .Timeout(1000));
            }),
            RSR_TIMEOUT);
  EXPECT_TRUE(trace.Contains("RemoteMIDI: SX session failed >> 01 F7 00 00 00 00 ...\n"));
}

// A 2,167-byte program dump leaves as 1,024 + 1,024 + 119 bytes, the progress advancing per block.
TEST_F(TransferSessionTest, DumpLeavesInBlocks) {
  Answer(MakeBytes({0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x24, 0x00, 0xF7}));
  const SysExBytes header = MakeObjectDumpHeader(0, DK_PROGRAM, 1, 0, 5, 0);
  TransferRequest dump =
      TransferRequest::Dump(header, kProgram.data(), kProgram.size(), SF_SEND | SF_TX_PROGRESS | SF_WAIT_REPLY)
          .Expect(10);
  dump.reply = MakeResultReportPattern(0, 0);
  dump.error = MakeSysExHeader(SXF_RESULT_REPORT, 0);
  ASSERT_EQ(dump.total, 2167u);
  const RemoteResult r = session.RunSession(std::move(dump));
  EXPECT_EQ(r, RSR_OK);
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].size(), 1024u);
  EXPECT_EQ(received[1].size(), 1024u);
  EXPECT_EQ(received[2].size(), 119u);
  EXPECT_EQ(received[2].back(), 0xF7);
  SysExBytes whole;
  for (const auto& b : received) whole.insert(whole.end(), b.begin(), b.end());
  EXPECT_EQ(whole, MakeObjectDump(0, DK_PROGRAM, 1, 0, 5, 0, kProgram.data(), kProgram.size()));
  std::vector<int> positions;
  for (const auto& u : ui.Updates()) positions.push_back(u.position);
  EXPECT_EQ(positions, (std::vector<int>{0, 1024 * 1024 / 2167, 2048 * 1024 / 2167, 1024}));
  EXPECT_EQ(ui.Updates().back().text, "Transmitting...\n100 %");
  EXPECT_FALSE(ui.IsOpen());  // the session opened the window and closed it
}

// A note queued while a bank transfer is on the wire waits for the send mutex and leaves right
// after the transfer's last block.
TEST_F(TransferSessionTest, NoteWaitsForTheTransfer) {
  std::vector<uint8_t> bank(kProgramBankBytes, 0x33);
  auto queued = std::make_shared<std::atomic<bool>>(false);
  pair.out.SetSink([this, queued](const LoopbackMessage& m) {
    if (m.isLong && !queued->exchange(true)) {
      const uint8_t note[3] = {0x90, 60, 100};
      output.Enqueue(static_cast<int64_t>(PvlClockUs()), note, 3);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const SysExBytes header = MakeObjectDumpHeader(0, DK_PROGRAM_BANK, 2, 0, 0, 0);
  const TransferRequest dump = TransferRequest::Dump(header, bank.data(), bank.size(), SF_SEND);
  EXPECT_EQ(dump.total, 275616u);
  EXPECT_EQ(session.RunSession(dump), RSR_OK);
  ASSERT_TRUE(WaitUntil([&] { return !pair.out.Sent().empty() && !pair.out.Sent().back().isLong; }));
  const auto sent = pair.out.Sent();
  ASSERT_EQ(sent.size(), 270u + 1u);  // 275,616 bytes in 270 blocks, then the note
  size_t total = 0;
  for (size_t i = 0; i + 1 < sent.size(); ++i) {
    ASSERT_TRUE(sent[i].isLong) << i;
    total += sent[i].bytes.size();
  }
  EXPECT_EQ(total, 275616u);
  EXPECT_EQ(sent.back().bytes, MakeBytes({0x90, 60, 100}));
}

// A clock in front of the rig's that holds one thread at its next reading of the time, until let
// go: the output thread, woken for a queued message, is held before it can take the send mutex.
class CHoldingClock : public IPvlClock {
 public:
  explicit CHoldingClock(IPvlClock* inner) : m_inner(inner) {}
  uint64_t NowMs() override {
    HoldHere();
    return m_inner->NowMs();
  }
  uint64_t NowUs() override {
    HoldHere();
    return m_inner->NowUs();
  }
  void SleepMs(uint32_t ms) override { m_inner->SleepMs(ms); }
  void Hold(std::thread::id thread) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_thread = thread;
    m_holding = true;
  }
  bool WaitHeld() {
    std::unique_lock<std::mutex> lock(m_lock);
    return m_cv.wait_for(lock, std::chrono::seconds(10), [this] { return m_held; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_holding = false;
    m_cv.notify_all();
  }

 private:
  void HoldHere() {
    std::unique_lock<std::mutex> lock(m_lock);
    if (!m_holding || std::this_thread::get_id() != m_thread) return;
    m_held = true;
    m_cv.notify_all();
    m_cv.wait(lock, [this] { return !m_holding; });
  }
  IPvlClock* m_inner;
  std::mutex m_lock;
  std::condition_variable m_cv;
  std::thread::id m_thread;
  bool m_holding = false;
  bool m_held = false;
};

// A program change queued just before a transfer leaves before it, even while the output thread
// has not yet come to send it: a mode change sent next must not overtake it.
TEST_F(TransferSessionTest, AShortMessageQueuedBeforeATransferLeavesFirst) {
  // The output thread is the one that hands short messages to the device.
  auto outputThread = std::make_shared<std::atomic<std::thread::id>>();
  pair.out.SetSink([outputThread](const LoopbackMessage& m) {
    if (!m.isLong) outputThread->store(std::this_thread::get_id());
  });
  const uint8_t first[2] = {0xC0, 1};
  ASSERT_EQ(output.Enqueue(static_cast<int64_t>(PvlClockUs()), first, 2), RSR_OK);
  // The loopback records a message before it calls the sink: wait for the sink, which names the
  // thread.
  ASSERT_TRUE(WaitUntil([&] { return outputThread->load() != std::thread::id(); }));
  pair.out.ClearSent();

  CHoldingClock holding(&clock);
  ScopedClock scope(&holding);
  holding.Hold(outputThread->load());
  const uint8_t change[2] = {0xC0, 7};
  ASSERT_EQ(output.Enqueue(static_cast<int64_t>(PvlClockUs()), change, 2), RSR_OK);
  ASSERT_TRUE(holding.WaitHeld());
  EXPECT_EQ(Send(MakeModeRequest(0)), RSR_OK);
  holding.Release();
  Disconnect();  // joins the output thread: whatever it still had to send has gone
  const auto sent = pair.out.Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].bytes, MakeBytes({0xC0, 7}));
  EXPECT_TRUE(sent[1].isLong);
}

// A refused block stops the transfer and a lone F7 follows; a send-only message that the output
// refused reports failure.
TEST_F(TransferSessionTest, RefusedBlockEndsWithLoneF7) {
  Answer(SysExBytes());
  device.m_refuse = 2;
  const SysExBytes header = MakeObjectDumpHeader(0, DK_PROGRAM, 1, 0, 5, 0);
  EXPECT_EQ(session.RunSession(TransferRequest::Dump(header, kProgram.data(), kProgram.size(), SF_SEND)), RSR_FAILED);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].size(), 1024u);
  EXPECT_EQ(received[1], MakeBytes({0xF7}));

  received.clear();
  const SysExBytes change = MakeParamChange(0, 2, 0x0102, 5);
  EXPECT_EQ(Send(change), RSR_OK);
  EXPECT_EQ(received, std::vector<SysExBytes>{change});
  device.m_refuse = 5;  // the next send is the fifth
  EXPECT_EQ(Send(change), RSR_FAILED);
}

// One session at a time: another thread and the same thread re-entering both get RSR_BUSY at once.
TEST_F(TransferSessionTest, SecondCallerIsBusy) {
  std::atomic<RemoteResult> fromThread{RSR_OK}, fromInside{RSR_OK};
  Answer(SysExBytes());
  ui.SetOnModalStart([&](CFakeProgressUI&) {
    std::thread other([&] { fromThread = Request(); });
    other.join();
    fromInside = Request();
    ui.Cancel();
  });
  EXPECT_EQ(Request(SF_SEND | SF_WAIT_REPLY | SF_RX_PROGRESS), RSR_CANCELLED);
  EXPECT_EQ(fromThread.load(), RSR_BUSY);
  EXPECT_EQ(fromInside.load(), RSR_BUSY);
  EXPECT_EQ(ui.Caption(), "TESKA Plug-In Editor");
}

// After Cancel every session fails with RSR_CANCELLED until the progress window is closed.
TEST_F(TransferSessionTest, CancelHoldsUntilTheWindowCloses) {
  std::atomic<int> aborts{0};
  session.SetAbortHook([&] { ++aborts; });
  Answer(SysExBytes());
  ASSERT_TRUE(session.OpenProgress());
  ui.SetOnModalStart([](CFakeProgressUI& w) { w.Cancel(); });
  EXPECT_EQ(Request(SF_SEND | SF_WAIT_REPLY | SF_RX_PROGRESS), RSR_CANCELLED);
  EXPECT_EQ(aborts.load(), 1);
  EXPECT_TRUE(session.IsCancelled());
  ui.SetOnModalStart(nullptr);
  Answer(MakeObjectDump(0, DK_PROGRAM, 1, 0, 5, 0, kProgram.data(), 7));
  EXPECT_EQ(Request(), RSR_CANCELLED);
  EXPECT_EQ(session.WaitWithProgress(50), RSR_CANCELLED);
  session.CloseProgress();
  EXPECT_EQ(Request(), RSR_OK);
  // The window opened by OpenProgress flushed the output queue and queued all sound off.
  std::vector<SysExBytes> shorts;
  WaitUntil([&] {
    shorts.clear();
    for (const auto& m : pair.out.Sent())
      if (!m.isLong) shorts.push_back(m.bytes);
    return !shorts.empty();
  });
  EXPECT_EQ(shorts, std::vector<SysExBytes>{MakeBytes({0xB0, 0x78, 0x00})});
}

// With the window open the time-out counts from the last activity: parts of an answer every 4 s
// never time out; without activity the wait ends 5 s after the last part.
TEST_F(TransferSessionTest, ActivityKeepsAWindowedWaitAlive) {
  Answer(SysExBytes());
  const SysExBytes header = MakeObjectDumpHeader(0, DK_PROGRAM_BANK, 0, 0, 0, 0);
  for (bool keepAlive : {true, false}) {
    uint64_t lastPart = 0;
    int parts = 0;
    ui.SetOnModalIdle([&](CFakeProgressUI&) {
      AdvanceClock(100);
      if (keepAlive && clock.NowMs() - lastPart >= 4000) {
        lastPart = clock.NowMs();
        if (++parts == 6) {
          session.CompleteOnPattern(header.data(), header.size(), RSR_OK);
        } else {
          session.OnReplyProgress(header.data(), header.size(), parts * 300);
        }
      }
    });
    const uint64_t start = clock.NowMs();
    lastPart = start;
    const RemoteResult r = Request(SF_SEND | SF_WAIT_REPLY | SF_RX_PROGRESS);
    if (keepAlive) {
      EXPECT_EQ(r, RSR_OK);
      EXPECT_GE(clock.NowMs() - start, 24000u);
      EXPECT_EQ(ui.Updates().back().text, "Receiving...\n69 %");
    } else {
      EXPECT_EQ(r, RSR_TIMEOUT);
      EXPECT_GE(clock.NowMs() - start, 5000u);
      EXPECT_LE(clock.NowMs() - start, 5500u);
    }
  }
}

// The clock going back during a windowed wait restarts the count instead of ending the wait.
TEST_F(TransferSessionTest, ClockGoingBackRestartsTheCount) {
  Answer(SysExBytes());
  uint64_t start = 0;
  bool wentBack = false;
  ui.SetOnModalIdle([&](CFakeProgressUI&) {
    if (!wentBack && clock.NowMs() - start >= 3000) {
      clock.Set(start - 10000);
      wentBack = true;
      start = clock.NowMs();
    }
    AdvanceClock(100);
  });
  start = clock.NowMs();
  EXPECT_EQ(Request(SF_SEND | SF_WAIT_REPLY | SF_RX_PROGRESS), RSR_TIMEOUT);
  EXPECT_TRUE(wentBack);
  EXPECT_GE(clock.NowMs() - start, 5000u);
}

// Progress text: the caption, then a label or the percentage; the title follows the host kind.
TEST_F(TransferSessionTest, ProgressTextAndTitle) {
  EXPECT_FALSE(session.BeginProgress("Searching...", 6, 6, 0));
  ASSERT_TRUE(session.OpenProgress());
  EXPECT_FALSE(session.OpenProgress());
  EXPECT_EQ(ui.Caption(), "TESKA Plug-In Editor");
  session.SetStandalone(true);
  EXPECT_EQ(ui.Caption(), "TESKA Editor");
  ASSERT_TRUE(session.BeginProgress("Searching...", 6, 6, 0));
  session.UpdateProgress(6, 2, "\"Out\" -> \"In\"");
  EXPECT_EQ(ui.Updates().back().text, "Searching...\n\"Out\" -> \"In\"");
  EXPECT_EQ(ui.Updates().back().position, 341);
  ASSERT_TRUE(session.BeginProgress(nullptr, 1024, 512, 512));
  session.UpdateProgress(100, 50, nullptr);
  EXPECT_EQ(ui.Updates().back().text, "Transferring...\n75 %");
  EXPECT_EQ(ui.Updates().back().position, 768);
  session.CloseProgress();
  EXPECT_FALSE(session.IsProgressOpen());
}

// The link keeps the editor's window as an object pointer; the dialog is owned by that object's
// native handle (as the GUI's resolver reads it), never by the object pointer taken for a handle.
TEST_F(TransferSessionTest, TheProgressWindowIsOwnedByTheNativeHandleOfTheWindowObject) {
  static int windowObject, nativeHandle;
  session.SetParentWindow(&windowObject);
  ASSERT_TRUE(session.OpenProgress());
  EXPECT_EQ(ui.Owner(), nullptr);  // no resolver: the dialog finds its owner itself
  session.CloseProgress();
  AsyncProgressSetWindowResolver(
      [](void* window) -> void* { return window == &windowObject ? &nativeHandle : nullptr; });
  ASSERT_TRUE(session.OpenProgress());
  EXPECT_EQ(ui.Owner(), &nativeHandle);
  session.CloseProgress();
  session.SetParentWindow(nullptr);
  ASSERT_TRUE(session.OpenProgress());
  EXPECT_EQ(ui.Owner(), nullptr);
  session.CloseProgress();
  AsyncProgressSetWindowResolver(nullptr);
}

TEST_F(TransferSessionTest, WaitWithProgressAndRefusals) {
  // Without a window the pause is a plain sleep of the clock.
  clock.ClearSleeps();
  EXPECT_EQ(session.WaitWithProgress(50), RSR_OK);
  EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>{50});
  // Without a sender (not connected) nothing is sent.
  session.StopSender();
  EXPECT_EQ(Request(), RSR_FAILED);
  EXPECT_TRUE(received.empty());
}

}  // namespace
}  // namespace N58237

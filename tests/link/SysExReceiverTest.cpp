#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "link/NotifyReceiver.h"
#include "tests/support/LinkTestRig.h"

namespace N58237 {
namespace {

std::vector<uint8_t> Pattern(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

// The receiver fed by hand, as the input thread would feed it; the wire is connected only where
// a test runs a session.
class SysExReceiverTest : public ::testing::Test, protected LinkTestRig {
 protected:
  void Feed(const SysExBytes& bytes, size_t bufferSize = 2048) {
    for (size_t i = 0; i < bytes.size(); i += bufferSize)
      receiver.OnMIDILong(&input, 0, bytes.data() + i, static_cast<int>(std::min(bufferSize, bytes.size() - i)));
  }
  void Short(std::initializer_list<uint8_t> bytes) {
    const SysExBytes b(bytes);
    receiver.OnMIDIShort(&input, 0, b.data(), static_cast<int>(b.size()));
  }
  std::vector<std::string> CallsAfter(size_t n) {
    WaitUntil([&] { return callback.Calls().size() >= n; });
    return callback.Calls();
  }

  CLoopbackMIDIIn& input = pair.in;
};

// One 2,048-byte buffer holding a dump's tail, a short SysEx and the next dump's head gives
// exactly three messages, each whole.
TEST_F(SysExReceiverTest, BufferWithThreeMessages) {
  const auto a = Pattern(kProgramBytes, 1), b = Pattern(kProgramBytes, 2);
  const SysExBytes dumpA = MakeObjectDump(0, DK_PROGRAM, 1, 0, 7, 0, a.data(), a.size());
  const SysExBytes dumpB = MakeObjectDump(0, DK_PROGRAM, 2, 0, 9, 0, b.data(), b.size());
  const SysExBytes change = MakeModeChange(0, MODE_GLOBAL);
  SysExBytes stream = dumpA;
  stream.insert(stream.end(), change.begin(), change.end());
  stream.insert(stream.end(), dumpB.begin(), dumpB.end());
  // First buffer: most of dump A. Second: A's tail, the mode change and B's head. Third: the rest.
  const size_t cut1 = 1500, cut2 = cut1 + 2048;
  receiver.OnMIDILong(&input, 0, stream.data(), cut1);
  EXPECT_TRUE(callback.Calls().empty());
  receiver.OnMIDILong(&input, 0, stream.data() + cut1, 2048);
  EXPECT_EQ(callback.Calls(), (std::vector<std::string>{"ProgDump 1 7 size 1884", "ModeChange 6"}));
  EXPECT_EQ(callback.LastPayload(), a);
  receiver.OnMIDILong(&input, 0, stream.data() + cut2, static_cast<int>(stream.size() - cut2));
  EXPECT_EQ(callback.Calls(),
            (std::vector<std::string>{"ProgDump 1 7 size 1884", "ModeChange 6", "ProgDump 2 9 size 1884"}));
  EXPECT_EQ(callback.LastPayload(), b);
  EXPECT_EQ(state.mode.load(), MODE_GLOBAL);
}

// A 918,395-byte kit bank in 2,048-byte buffers is decoded as it arrives, held once (the raw
// buffer never grows past one input buffer) and delivered once at its F7.
TEST_F(SysExReceiverTest, KitBankDeliveredOnce) {
  const auto kits = Pattern(kDrumKitBank0Bytes, 3);
  const SysExBytes dump = MakeObjectDump(0, DK_DRUMKIT_BANK, 0, 0, 0, 0, kits.data(), kits.size());
  ASSERT_EQ(dump.size(), 918395u);
  size_t maxRaw = 0;
  const uint8_t* payloadData = nullptr;
  for (size_t i = 0; i < dump.size(); i += 2048) {
    receiver.OnMIDILong(&input, 0, dump.data() + i, static_cast<int>(std::min<size_t>(2048, dump.size() - i)));
    maxRaw = std::max(maxRaw, receiver.Assembler().Raw().size());
    if (i == 2048) payloadData = receiver.Assembler().Payload().data();
    if (i + 2048 < dump.size()) {
      ASSERT_TRUE(callback.Calls().empty());
    }
  }
  EXPECT_EQ(callback.Calls(), std::vector<std::string>{"DrumKitDump 0 -1 size 803584"});
  EXPECT_EQ(callback.LastPayload(), kits);
  EXPECT_LE(maxRaw, 2048u);
  EXPECT_EQ(receiver.Assembler().Payload().data(), payloadData);  // never reallocated
}

TEST_F(SysExReceiverTest, EveryMessageKindIsRecognised) {
  state.globalChannel = 3;
  const auto p = Pattern(30000, 4);
  struct Case {
    SysExBytes message;
    std::string call;
  };
  const uint8_t pcm[] = {0xF0, 0x42, 0x33, 0x00, 0x01, 0x15, 0x73, 0x13, 0x00, 0x00, 0x00, 0x00, 0x03, 0xF7};
  const Case cases[] = {
      {MakeObjectDump(3, DK_COMBI, 2, 0, 4, 0, p.data(), kCombiBytes), "CombiDump 2 4 size 2628"},
      {MakeObjectDump(3, DK_SONG_TIMBRE, 0, 0, 100, 0x30, p.data(), kSongTimbreBytes), "SongTimbreDump 100 size 2628"},
      {MakeObjectDump(3, DK_GLOBAL, 0, 0, 0, 0x30, p.data(), kGlobalBytes), "GlobalDump size 17344"},
      {MakeObjectDump(3, DK_DRUMKIT, 0x40, 0, 15, 0, p.data(), kDrumKitBytes), "DrumKitDump 1 15 size 25112"},
      {MakeObjectDump(3, DK_SONG_CTRL, 0, 0, 5, 0x30, p.data(), kSongCtrlBytes), "SongCtrlDump 5 size 5924"},
      {MakeObjectDump(3, DK_SONG_EVENT, 0, 0, 6, 0, p.data(), 12), "SongEventDump 6 size 12"},
      {MakeObjectDump(3, DK_ARPPATTERN, 0, 8, 3, 0, p.data(), kArpPatternBytes), "ArpPatternDump 1027 size 424"},
      {MakeCurrentDump(3, DK_PROGRAM, 0, p.data(), kProgramBytes), "CurrentProgDump size 1884"},
      {MakeCurrentDump(3, DK_COMBI, 0, p.data(), kCombiBytes), "CurrentCombiDump size 2628"},
      {MakeCurrentDump(3, DK_SONG_TIMBRE, 0x30, p.data(), kSongTimbreBytes), "CurrentSongTimbreDump size 2628"},
      {SysExBytes(pcm, pcm + sizeof pcm), "OptionPCMInfo 3"},
      {MakeBytes({0xF0, 0x42, 0x33, 0x00, 0x01, 0x15, 0x42, 0x02, 0x00, 0x00, 0x01, 0x05, 0xF7}), "ModeData 2 1 170"},
      {MakeDrumKitParamChange(3, 50, 7, 0x82, -4), "DrumKitParamChange 50 7 130 -4"},
      {MakeArpPatternParamChange(3, 300, 5, 9, 77, 0x12), "ArpParamChange 300 5 9 77 18"},
      {MakeMasterVolume(3, 0x2000), "MasterVolume 8192"},
  };
  for (const Case& c : cases) {
    callback.Clear();
    Feed(c.message);
    EXPECT_EQ(callback.Calls(), std::vector<std::string>{c.call}) << c.call;
  }
  // List dumps only at their step of the expansion-info exchange, with its size.
  const SysExBytes list = MakeObjectDump(3, DK_PCM_BANK_LIST, 0x40, 0, 0, 0, p.data(), 240);
  callback.Clear();
  Feed(list);
  EXPECT_TRUE(callback.Calls().empty());
  state.pcmInfo.step = 20;
  state.pcmInfo.count = static_cast<int>(list.size());
  Feed(list);
  EXPECT_EQ(callback.Calls(), std::vector<std::string>{"BankList 1 size 240"});
  state.pcmInfo.step = 21;
  callback.Clear();
  Feed(MakeObjectDump(3, DK_SAMPLE_NAME_LIST, 0x00, 1, 2, 0, p.data(), 56));
  EXPECT_EQ(callback.Calls(), std::vector<std::string>{"SampleNameList 0 130 size 56"});
  // Parameter changes reach the model on the receiver thread.
  callback.Clear();
  Feed(MakeParamChange(3, 0x22, 0x8181, -1));
  EXPECT_EQ(CallsAfter(1), std::vector<std::string>{"ParamChange 34 33153 -1"});
}

// Messages for another channel, too short for their kind, an identity reply of another family
// or a master volume for another device are not taken.
TEST_F(SysExReceiverTest, ForeignOrShortMessagesAreUnknown) {
  TraceCapture trace;
  SysExBytes shortChange = MakeParamChange(0, 1, 2, 3);
  shortChange.erase(shortChange.end() - 2);  // 16 bytes before F7
  const auto p = Pattern(kProgramBytes, 5);
  const SysExBytes cases[] = {
      MakeParamChange(1, 1, 2, 3),
      MakeObjectDump(2, DK_PROGRAM, 0, 0, 0, 0, p.data(), p.size()),
      shortChange,
      MakeBytes({0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x73, 0x00, 0x00, 0x00, 0xF7}),
      MakeBytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x16, 0x01, 0, 0, 1, 0, 0, 0, 0xF7}),
      MakeMasterVolume(5, 100),
      MakeBytes({0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x24, 0xF7}),
      MakeBytes({0xF0, 0xF7}),
  };
  for (const SysExBytes& m : cases) Feed(m);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(callback.Calls().empty());
  EXPECT_EQ(state.globalChannel.load(), 0);
  EXPECT_TRUE(trace.Contains("RemoteMIDI: unhandled SysEx length=17, F0 42 31 00\n"));
  EXPECT_TRUE(trace.Contains("RemoteMIDI: unhandled SysEx length=14, F0 7E 00 06\n"));
}

// A message that never ends is not kept beyond a limit; the next message is taken normally.
TEST_F(SysExReceiverTest, EndlessMessageIsBounded) {
  SysExBytes endless(300000, 0x11);
  endless[0] = 0xF0;
  Feed(endless);
  EXPECT_LE(receiver.Assembler().Raw().size(), kMaxRawMessage);
  const SysExBytes tail = MakeBytes({0x22, 0xF7});
  Feed(tail);
  Feed(MakeModeChange(0, MODE_MULTI));
  EXPECT_EQ(callback.Calls(), std::vector<std::string>{"ModeChange 4"});
}

// Broken streams: what reaches the callback when an F7 is lost, a status byte sits inside a
// message, or real-time bytes are sprinkled in.
TEST_F(SysExReceiverTest, BrokenStreams) {
  const auto a = Pattern(kProgramBytes, 11), b = Pattern(kProgramBytes, 12);
  const SysExBytes dumpA = MakeObjectDump(0, DK_PROGRAM, 1, 0, 5, 0, a.data(), a.size());
  const SysExBytes dumpB = MakeObjectDump(0, DK_PROGRAM, 1, 0, 6, 0, b.data(), b.size());
  const SysExBytes change = MakeParamChange(0, 1, 2, 3);
  auto withoutF7 = [](SysExBytes m) {
    m.pop_back();
    return m;
  };
  auto join = [](SysExBytes x, const SysExBytes& y) {
    x.insert(x.end(), y.begin(), y.end());
    return x;
  };
  SysExBytes badByte = dumpB;
  badByte[500] = 0x85;
  SysExBytes realtime;
  for (size_t i = 0; i < dumpB.size(); ++i) {
    realtime.push_back(dumpB[i]);
    if (i > 0 && i + 1 < dumpB.size() && i % 300 == 0) realtime.push_back(i % 600 ? 0xF8 : 0xFE);
  }
  struct Case {
    const char* name;
    SysExBytes stream;
    std::vector<std::string> calls;
    std::vector<uint8_t> payload;
    const char* trace;
  };
  const Case cases[] = {
      {"dump without F7, then a dump",
       join(withoutF7(dumpA), dumpB),
       {"ProgDump 1 6 size 1884"},
       b,
       "SysEx truncated by a new F0"},
      {"change without F7, then a mode change",
       join(withoutF7(change), MakeModeChange(0, MODE_MULTI)),
       {"ModeChange 4"},
       {},
       "SysEx truncated by a new F0"},
      {"dump with a status byte inside",
       join(badByte, MakeModeChange(0, MODE_MULTI)),
       {"ModeChange 4"},
       {},
       "status byte 0x85 inside"},
      {"dump with real-time bytes inside", realtime, {"ProgDump 1 6 size 1884"}, b, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TraceCapture trace;
    callback.Clear();
    for (size_t buffer : {size_t{2048}, size_t{97}}) {
      callback.Clear();
      Feed(c.stream, buffer);
      EXPECT_EQ(callback.Calls(), c.calls);
      if (!c.payload.empty()) {
        EXPECT_EQ(callback.LastPayload(), c.payload);
      }
    }
    if (c.trace) {
      EXPECT_TRUE(trace.Contains(c.trace));
    }
  }
}

// A dump decoding to exactly the cap arrives whole; one decoded byte more drops the message, so
// no callback ever sees a dump cut to the cap.
TEST(ReceiveAssembler, ADumpPastTheDecodedCapIsDropped) {
  const SysExBytes header = MakeObjectDumpHeader(0, DK_GLOBAL, 0, 0, 0, 0x30);
  const size_t groups = kMaxDecodedPayload / 7;
  const size_t rest = kMaxDecodedPayload % 7;  // data bytes of the last, partial group
  std::vector<uint8_t> full(groups * 8, 0x01);
  for (size_t g = 0; g < groups; ++g) full[g * 8] = 0;  // each group's high-bit byte
  for (size_t extra : {size_t(0), size_t(1)}) {
    TraceCapture trace;
    ReceiveAssembler assembler;
    assembler.Start();
    assembler.Append(header.data(), header.size(), false);
    assembler.Append(full.data(), 8, false);
    assembler.BeginDecode(0, kObjectHeaderLength, false);
    ASSERT_TRUE(assembler.Decoding());
    assembler.Append(full.data() + 8, full.size() - 8, false);
    std::vector<uint8_t> tail(1 + rest + extra, 0x02);
    tail[0] = 0;
    assembler.Append(tail.data(), tail.size(), true);
    EXPECT_EQ(assembler.Aborted(), extra != 0) << extra;
    if (extra == 0) {
      EXPECT_EQ(assembler.Payload().size(), kMaxDecodedPayload);
    }
    EXPECT_EQ(trace.Contains("passes"), extra != 0);
  }
}

// Dumps that name records the image does not have are refused before the model sees them.
TEST_F(SysExReceiverTest, DumpsOutsideTheImageAreRefused) {
  TraceCapture trace;
  const auto p = Pattern(kDrumKitBytes, 6);
  const SysExBytes cases[] = {
      MakeObjectDump(0, DK_PROGRAM, 6, 0, 0, 0, p.data(), kProgramBytes),
      MakeObjectDump(0, DK_COMBI, 4, 0, 0, 0, p.data(), kCombiBytes),
      MakeObjectDump(0, DK_COMBI, 0x40, 0, 0, 0, p.data(), kCombiBytes),
      MakeObjectDump(0, DK_SONG_TIMBRE, 0, 1, 0, 0x30, p.data(), kSongTimbreBytes),
      MakeObjectDump(0, DK_DRUMKIT, 0x00, 0, 32, 0, p.data(), kDrumKitBytes),
      MakeObjectDump(0, DK_DRUMKIT, 0x40, 0, 16, 0, p.data(), kDrumKitBytes),
      MakeObjectDump(0, DK_DRUMKIT, 0x41, 0, 0, 0, p.data(), kDrumKitBytes),
      MakeObjectDump(0, DK_ARPPATTERN, 0, 8, 4, 0, p.data(), kArpPatternBytes),
  };
  for (const SysExBytes& m : cases) Feed(m);
  EXPECT_TRUE(callback.Calls().empty());
  EXPECT_TRUE(trace.Contains("RemoteMIDI: dump refused, kind=0x04 bank=0x41 index=00 00 out of range\n"));
}

// A full parameter-change ring drops the newest change with a trace; nothing unread is lost.
TEST_F(SysExReceiverTest, FullRingKeepsUnreadChanges) {
  TraceCapture trace;
  std::mutex gate;
  std::unique_lock<std::mutex> hold(gate);
  std::atomic<bool> entered{false};
  callback.onParamChange = [&] {
    entered = true;
    std::lock_guard<std::mutex> pass(gate);
  };
  for (int i = 0; i < 200; ++i) {
    Feed(MakeParamChange(0, 1, static_cast<uint16_t>(i), i));
    if (i == 0) {
      ASSERT_TRUE(WaitUntil([&] { return entered.load(); }));
    }
  }
  // The first change is being handled (still in the ring), 126 more fit.
  EXPECT_EQ(receiver.DroppedParamChanges(), 200u - 127u);
  EXPECT_TRUE(trace.Contains("RemoteMIDI: parameter change queue full, change 0x007F dropped\n"));
  hold.unlock();
  const auto calls = CallsAfter(127);
  ASSERT_EQ(calls.size(), 127u);
  for (int i = 0; i < 127; ++i) EXPECT_EQ(calls[i], "ParamChange 1 " + std::to_string(i) + " " + std::to_string(i));
}

TEST_F(SysExReceiverTest, ProgramSelectionFromShortMessages) {
  state.mode = MODE_PROGPLAY;
  Short({0xB0, 0x00, 121});
  Short({0xB0, 0x20, 3});
  Short({0xC0, 10});
  Short({0xC1, 11});  // another channel
  EXPECT_EQ(callback.Calls(),
            (std::vector<std::string>{"Short B0 len 3 src 5", "Short B0 len 3 src 5", "ProgramChange 9 10",
                                      "Short C0 len 2 src 5", "Short C1 len 2 src 5"}));
  EXPECT_EQ(state.GetCurrent(1).bank, 9);
  EXPECT_EQ(state.GetCurrent(1).number, 10);
  state.mode = MODE_COMBIPLAY;
  Short({0xB0, 0x20, 9});
  callback.Clear();
  Short({0xC0, 4});
  EXPECT_EQ(callback.Calls()[0], "ProgramChange 8 4");
}

// MULTI: track program changes are queued only while the sequencer runs, and wait in their ring
// while the pages take them themselves.
TEST_F(SysExReceiverTest, MultiTrackProgramChanges) {
  state.mode = MODE_MULTI;
  callback.trackChannel = 4;
  Short({0xC4, 7});  // sequencer stopped: not queued
  Short({0xFA});
  Short({0xB4, 0x00, 120});
  state.prgChgToGUI = true;
  Short({0xC4, 8});
  Short({0xF3, 0x85});
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  auto calls = callback.Calls();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.rfind("TrackProgram", 0) == 0; }), 0);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Realtime 250 1 0"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ProgramChange 0 5"), calls.end());
  state.prgChgToGUI = false;
  receiver.WakeReceiver();
  ASSERT_TRUE(WaitUntil([&] {
    calls = callback.Calls();
    return std::find(calls.begin(), calls.end(), "TrackProgramChange 4 2 16 8") != calls.end();
  }));
}

// An unrequested large dump asks the GUI thread for a receive-progress session; a program dump
// does not. A RESULT REPORT "OK" where a dump was asked for ends the request with RSR_FAILED.
TEST_F(SysExReceiverTest, ReceiveProgressAndReplies) {
  const auto g = Pattern(kGlobalBytes, 7);
  const SysExBytes global = MakeObjectDump(0, DK_GLOBAL, 0, 0, 0, 0x30, g.data(), g.size());
  const SysExBytes program = MakeObjectDump(0, DK_PROGRAM, 0, 0, 0, 0, g.data(), kProgramBytes);
  receiver.OnMIDILong(&input, 0, program.data(), 2048);
  EXPECT_EQ(dispatch.QueuedCount(), 0u);
  receiver.OnMIDILong(&input, 0, program.data() + 2048, static_cast<int>(program.size() - 2048));
  receiver.OnMIDILong(&input, 0, global.data(), 2048);
  EXPECT_GE(dispatch.QueuedCount(), 1u);

  // The session: with the link connected the receive-progress window opens and closes when the
  // dump's F7 arrives.
  ASSERT_TRUE(Connect());
  size_t fed = 2048;
  ui.SetOnModalIdle([&](CFakeProgressUI&) {
    if (fed < global.size()) {
      const size_t n = std::min<size_t>(2048, global.size() - fed);
      receiver.OnMIDILong(&input, 0, global.data() + fed, static_cast<int>(n));
      fed += n;
    }
  });
  dispatch.Pump();
  EXPECT_EQ(ui.OpenCount(), 1);
  EXPECT_FALSE(ui.IsOpen());
  EXPECT_EQ(callback.Calls().back(), "GlobalDump size 17344");
  EXPECT_EQ(ui.Updates().front().text, "Receiving...\n");

  const SysExBytes request = MakeObjectDumpRequest(0, DK_PROGRAM, 0, 0, 0);
  pair.out.SetSink([&](const LoopbackMessage&) {
    const SysExBytes ok = MakeBytes({0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x24, 0x00, 0xF7});
    receiver.OnMIDILong(&input, 0, ok.data(), static_cast<int>(ok.size()));
  });
  EXPECT_EQ(RequestDump(request), RSR_FAILED);
  Disconnect();
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

TEST(NotifyReceiver, DeliversExBankChangesUntilStopped) {
  RecordingCallback callback;
  CNotifyReceiver notify;
  ASSERT_TRUE(notify.Start(&callback, nullptr));
  EXPECT_TRUE(notify.Post(CNotifyReceiver::kExBankChanged, 0));
  EXPECT_TRUE(notify.Post(7, 1));  // other ids are ignored
  EXPECT_TRUE(notify.Post(CNotifyReceiver::kExBankChanged, 0));
  ASSERT_TRUE(WaitUntil([&] { return callback.Calls().size() >= 2; }));
  notify.Stop();
  EXPECT_EQ(callback.Calls(), (std::vector<std::string>{"ExBankChanged", "ExBankChanged"}));
  for (int i = 0; i < CNotifyReceiver::kSlots - 1; ++i) ASSERT_TRUE(notify.Post(0, 0));
  EXPECT_FALSE(notify.Post(0, 0));
}

}  // namespace
}  // namespace N58237

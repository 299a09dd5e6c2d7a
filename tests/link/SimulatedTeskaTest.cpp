#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "model/SynthMemoryImage.h"
#include "teska_tables/RowIds.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/LinkTestRig.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

// The wire layer of the link connected to the simulated instrument through a loopback pair.
class SimulatedTeskaTest : public ::testing::Test, protected LinkTestRig {
 protected:
  SimulatedTeskaTest() : LinkTestRig({100000, true}) {}
  void SetUp() override { ASSERT_TRUE(Connect()); }
  void TearDown() override { Disconnect(); }
  RemoteResult Send(const SysExBytes& m, uint8_t flags, const SysExBytes& reply, const SysExBytes& error,
                    const uint8_t* payload = nullptr, size_t payloadLength = 0, uint32_t timeout = 0) {
    TransferRequest request = TransferRequest::Dump(m, payload, payloadLength, flags);
    if (!payload) request.kind = TransferKind::Message;
    request.reply = reply;
    request.error = error;
    request.timeoutMs = timeout;
    return session.RunSession(std::move(request));
  }

  CSimulatedTeska& teska{*LinkTestRig::teska};
};

TEST_F(SimulatedTeskaTest, DeviceInquiryGivesTheIdentity) {
  teska.SetChannel(5);
  const SysExBytes inquiry = MakeDeviceInquiry();
  EXPECT_EQ(
      Send(inquiry, SF_SEND | SF_WAIT_REPLY, MakeBytes({0xF0, 0x7E, 0xFF, 0x06, 0x02, 0x42}), {}, nullptr, 0, 1000),
      RSR_OK);
  EXPECT_EQ(teska.ReplyBuffers(), std::vector<size_t>{15});
  EXPECT_EQ(state.globalChannel.load(), 5);
  uint8_t identity[kIdentityBytes];
  state.GetIdentity(identity);
  EXPECT_EQ(SysExBytes(identity, identity + 3), MakeBytes({0x42, 0x15, 0x01}));
  // Another family answers, but is not this instrument.
  teska.SetFamily(0x16, 0x01);
  EXPECT_EQ(WithTimePassing([&] {
              return Send(inquiry, SF_SEND | SF_WAIT_REPLY, MakeBytes({0xF0, 0x7E, 0xFF, 0x06, 0x02, 0x42}), {},
                          nullptr, 0, 1000);
            }),
            RSR_TIMEOUT);
}

TEST_F(SimulatedTeskaTest, ProgramBankArrivesInBuffersOfAtMost2048) {
  EXPECT_EQ(RequestDump(MakeObjectDumpRequest(0, DK_PROGRAM_BANK, 3, 0, 0), SF_SEND | SF_WAIT_REPLY | SF_RX_PROGRESS),
            RSR_OK);
  const auto buffers = teska.ReplyBuffers();
  size_t total = 0;
  for (size_t b : buffers) {
    EXPECT_LE(b, 2048u);
    total += b;
  }
  EXPECT_EQ(total, 275616u);
  EXPECT_EQ(callback.Calls(), std::vector<std::string>{"ProgDump 3 -1 size 241152"});
  EXPECT_EQ(callback.LastPayload(), SysExBytes(teska.Program(3, 0), teska.Program(3, 0) + kProgramBankBytes));
  EXPECT_EQ(ui.Updates().back().text, "Receiving...\n100 %");
}

// A combination sent as the current one, written to C:10, then read back is byte-identical.
TEST_F(SimulatedTeskaTest, CombinationWrittenThenReadBack) {
  std::vector<uint8_t> combi(kCombiBytes);
  for (size_t i = 0; i < combi.size(); ++i) combi[i] = static_cast<uint8_t>(i * 7 + 3);
  const SysExBytes report = MakeSysExHeader(SXF_RESULT_REPORT, 0);
  const SysExBytes ok = MakeResultReportPattern(0, 0);
  EXPECT_EQ(
      Send(MakeCurrentDumpHeader(0, DK_COMBI, 0), SF_SEND | SF_WAIT_REPLY, ok, report, combi.data(), combi.size()),
      RSR_OK);
  EXPECT_EQ(Send(MakeWriteRequest(0, DK_COMBI, 2, 10), SF_SEND | SF_WAIT_REPLY, ok, report), RSR_OK);
  EXPECT_EQ(RequestDump(MakeObjectDumpRequest(0, DK_COMBI, 2, 0, 10)), RSR_OK);
  EXPECT_EQ(callback.Calls(), std::vector<std::string>{"CombiDump 2 10 size 2628"});
  EXPECT_EQ(callback.LastPayload(), combi);
  // Stored objects written as dumps come back as well, and a protected memory refuses them.
  std::vector<uint8_t> kit(kDrumKitBytes, 0x81);
  const ObjectAddress k = DrumKitAddress(40);
  EXPECT_EQ(Send(MakeObjectDumpHeader(0, DK_DRUMKIT, k.bank, k.hi, k.lo, 0), SF_SEND | SF_WAIT_REPLY, ok, report,
                 kit.data(), kit.size()),
            RSR_OK);
  EXPECT_EQ(SysExBytes(teska.DrumKit(40), teska.DrumKit(40) + kDrumKitBytes), kit);
  teska.SetProtect(true);
  EXPECT_EQ(static_cast<uint32_t>(Send(MakeObjectDumpHeader(0, DK_DRUMKIT, k.bank, k.hi, k.lo, 0),
                                       SF_SEND | SF_WAIT_REPLY, ok, report, kit.data(), kit.size())),
            0xC0000002u);
}

TEST_F(SimulatedTeskaTest, Faults) {
  struct Case {
    const char* what;
    std::function<void()> arm;
    RemoteResult result;
    std::string call;  // the dump callback seen, "" for none
  };
  const Case cases[] = {
      {"none", [] {}, RSR_OK, "ProgDump 1 5 size 1884"},
      {"silence", [&] { teska.SetSilent(true); }, RSR_TIMEOUT, ""},
      {"late reply", [&] { teska.SetReplyDelayMs(3500); }, RSR_TIMEOUT, "ProgDump 1 5 size 1884"},
      {"reply in time", [&] { teska.SetReplyDelayMs(2500); }, RSR_OK, "ProgDump 1 5 size 1884"},
      {"truncated dump", [&] { teska.SetTruncateDumps(true); }, RSR_OK, "ProgDump 1 5 size 942"},
      {"split buffers", [&] { teska.SetReplyBufferSize(5); }, RSR_OK, "ProgDump 1 5 size 1884"},
      {"wrong channel", [&] { teska.SetWrongChannel(true); }, RSR_TIMEOUT, ""},
      {"error result", [&] { teska.SetErrorResult(0x28); }, static_cast<RemoteResult>(0xC0000040u), ""},
  };
  for (const Case& c : cases) {
    teska.SetSilent(false);
    teska.SetReplyDelayMs(0);
    teska.SetTruncateDumps(false);
    teska.SetReplyBufferSize(2048);
    teska.SetWrongChannel(false);
    teska.SetErrorResult(-1);
    callback.Clear();
    dispatch.Pump();  // give the input buffers back
    c.arm();
    const auto request = [&] { return RequestDump(MakeObjectDumpRequest(0, DK_PROGRAM, 1, 0, 5)); };
    const bool silent = c.result == RSR_TIMEOUT && std::string(c.what) != "late reply";
    const RemoteResult r = silent ? WithTimePassing(request) : request();
    EXPECT_EQ(static_cast<uint32_t>(r), static_cast<uint32_t>(c.result)) << c.what;
    const auto calls = callback.Calls();
    EXPECT_EQ(calls.empty() ? "" : calls.back(), c.call) << c.what;
  }
}

// The transcript: every message the instrument received with the pause before it.
TEST_F(SimulatedTeskaTest, TranscriptOfAScript) {
  const SysExBytes ok = MakeResultReportPattern(0, 0), report = MakeSysExHeader(SXF_RESULT_REPORT, 0);
  ASSERT_EQ(Send(MakeDeviceInquiry(), SF_SEND | SF_WAIT_REPLY, MakeBytes({0xF0, 0x7E, 0xFF, 0x06, 0x02, 0x42}), {},
                 nullptr, 0, 1000),
            RSR_OK);
  ASSERT_EQ(session.WaitWithProgress(50), RSR_OK);
  const SysExBytes mode = MakeModeRequest(0);
  ASSERT_EQ(Send(mode, SF_SEND | SF_WAIT_REPLY, MakeSysExHeader(SXF_MODE_DATA, 0), report), RSR_OK);
  PvlSleepMs(100);
  ASSERT_EQ(Send(MakeModeChange(0, MODE_GLOBAL), SF_SEND | SF_WAIT_REPLY, ok, report), RSR_OK);
  ASSERT_EQ(Send(MakeParamChange(0, 0x02, 0x0105, 300), SF_SEND, {}, {}), RSR_OK);
  PvlSleepMs(20);
  std::vector<uint8_t> program(kProgramBytes, 0x11);
  ASSERT_EQ(Send(MakeObjectDumpHeader(0, DK_PROGRAM, 0, 0, 1, 0), SF_SEND | SF_WAIT_REPLY, ok, report, program.data(),
                 program.size()),
            RSR_OK);
  EXPECT_EQ(teska.TranscriptText(),
            "+0 ms  F0 7E 7F 06 01 F7\n"
            "+50 ms  F0 42 30 00 01 15 12 F7\n"
            "+100 ms  F0 42 30 00 01 15 4E 06 F7\n"
            "+0 ms  F0 42 30 00 01 15 41 02 00 01 00 05 00 00 00 02 2C F7\n"
            "+20 ms  F0 42 30 00 01 15 73 00 00 00 01 00 ... (2167 bytes)\n");
  EXPECT_EQ(teska.Mode(), MODE_GLOBAL);
  EXPECT_EQ(teska.Params().at("param 02 0105"), 300);
  EXPECT_EQ(SysExBytes(teska.Program(0, 1), teska.Program(0, 1) + kProgramBytes), program);
}

// Parameter changes reach the instrument's memory through its rule; the instrument's own
// changes and dumps reach the model.
TEST_F(SimulatedTeskaTest, ParameterChangesBothWays) {
  teska.SetParamRule([](CSimulatedTeska& t, uint8_t function, int, int parameter, int32_t value) {
    if (function == SXF_PARAM_CHANGE && parameter < static_cast<int>(CSimulatedTeska::kProgramSize))
      t.CurrentProgram()[parameter] = static_cast<uint8_t>(value);
  });
  ASSERT_EQ(Send(MakeParamChange(0, 0x02, 40, 0x5A), SF_SEND, {}, {}), RSR_OK);
  EXPECT_EQ(teska.CurrentProgram()[40], 0x5A);
  const ObjectAddress kit = DrumKitAddress(47);
  (void)kit;
  ASSERT_EQ(Send(MakeDrumKitParamChange(0, 47, 60, 3, -2), SF_SEND, {}, {}), RSR_OK);
  ASSERT_EQ(Send(MakeArpPatternParamChange(0, 1000, 7, 12, 9, 0), SF_SEND, {}, {}), RSR_OK);
  EXPECT_EQ(teska.Params().at("kit 47 key 60 0003"), -2);
  EXPECT_EQ(teska.Params().at("arp 1000 step 12 0007"), 9);

  teska.SendToEditor(MakeParamChange(0, 0x03, 0x0201, -7));
  teska.SendToEditor(teska.ObjectDump(DK_ARPPATTERN, 0, 7, 100));
  // A change on its panel lands in its memory as a heard one does, and reaches the editor.
  teska.ChangeOnPanel(0x02, 41, 0x33);
  EXPECT_EQ(teska.CurrentProgram()[41], 0x33);
  ASSERT_TRUE(WaitUntil([&] { return callback.Calls().size() >= 3; }));
  const auto calls = callback.Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ParamChange 3 513 -7"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ArpPatternDump 996 size 424"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ParamChange 2 41 51"), calls.end());
}

// What the instrument plays reaches the editor as short messages, as its MIDI port delivers them:
// a note on and off, a controller, a program change and a pitch bend.
TEST_F(SimulatedTeskaTest, NotesAndControllersItPlaysArriveAsShortMessages) {
  callback.Clear();
  teska.SendToEditor({0x90, 60, 100});
  teska.SendToEditor({0x80, 60, 0});
  teska.SendToEditor({0xB0, 1, 64});
  teska.SendToEditor({0xE0, 0, 0x40});
  ASSERT_TRUE(WaitUntil([&] { return callback.Calls().size() >= 4; }));
  const auto calls = callback.Calls();
  for (const char* expected : {"Short 90 len 3", "Short 80 len 3", "Short B0 len 3", "Short E0 len 3"}) {
    EXPECT_NE(
        std::find_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(expected, 0) == 0; }),
        calls.end())
        << expected;
  }
}

// The instrument stores program changes where the editor's tables put the rows: a modulation
// source of the common LFO, an AMS mixer amount, OSC2's drum kit as the wire carries it (from 144),
// and the drum track's trigger mode bit of the program play part.
TEST_F(SimulatedTeskaTest, ProgramChangesLandWhereTheTablesPutTheRows) {
  namespace osc = ids::ProgOSC;
  teska.SetParamRule(ProgramTableParamRule());
  uint8_t* program = teska.CurrentProgram();
  program[836 + 134] = 0x7F;
  program[836 + 611] = 0xFF;
  ASSERT_EQ(Send(MakeParamChange(0, 0x03, osc::kLfoResetSource, 50), SF_SEND, {}, {}), RSR_OK);
  ASSERT_EQ(Send(MakeParamChange(0, 0x03, osc::kOsc1Ams1AmountA, -5), SF_SEND, {}, {}), RSR_OK);
  ASSERT_EQ(Send(MakeParamChange(0, 0x03, osc::kOsc2Zone0Number, 146), SF_SEND, {}, {}), RSR_OK);
  ASSERT_EQ(Send(MakeParamChange(0, 0x02, 0x0B02, 1), SF_SEND, {}, {}), RSR_OK);
  ASSERT_TRUE(WaitUntil([&] { return teska.Params().size() >= 4; }));
  EXPECT_EQ(program[836 + 136], 50);    // the common LFO's reset source
  EXPECT_EQ(program[836 + 134], 0x7F);  // its neighbour untouched
  EXPECT_EQ(program[836 + 168 + 394], 0xFB);
  EXPECT_EQ(program[836 + 610], 146);
  EXPECT_EQ(program[836 + 611], 0xC0);  // bits 0-13 hold the number; 14 and 15 are kept
  EXPECT_EQ(program[639] & 0x07, 1);    // trigger mode in bit 0, the latch bits 1-2 clear
}

// The instrument's rule stores drum-kit and pattern changes where the addressed record keeps them
// (a kit of the second kit bank, a step from byte 10, a tone from byte 11).
TEST_F(SimulatedTeskaTest, KitAndPatternChangesLandInTheAddressedRecords) {
  teska.SetParamRule(InstrumentParamRule());
  uint8_t* kit = teska.DrumKit(47);
  uint8_t* pattern = teska.ArpPattern(1000);
  kit[24 + 60 * 196 + 189] = 0xE0;  // the bus shares its byte with bits 5-7
  kit[24 + 60 * 196 + 194] = 0x11;  // where the key selector row points: no record byte
  ASSERT_EQ(Send(MakeDrumKitParamChange(0, 47, 60, 18, -40), SF_SEND, {}, {}), RSR_OK);
  ASSERT_EQ(Send(MakeDrumKitParamChange(0, 47, 60, 0x0B, 12), SF_SEND, {}, {}), RSR_OK);
  ASSERT_EQ(Send(MakeDrumKitParamChange(0, 47, 60, 2, 61), SF_SEND, {}, {}), RSR_OK);  // selects a key only
  ASSERT_EQ(Send(MakeArpPatternParamChange(0, 1000, 7, 12, 9, 0), SF_SEND, {}, {}), RSR_OK);
  ASSERT_EQ(Send(MakeArpPatternParamChange(0, 1000, 5, 3, 72, 0), SF_SEND, {}, {}), RSR_OK);
  ASSERT_EQ(Send(MakeArpPatternParamChange(0, 1000, 22, 0, 1, 1), SF_SEND, {}, {}), RSR_OK);
  EXPECT_EQ(kit[24 + 60 * 196 + 4], 0xD8);    // layer 1 level -40
  EXPECT_EQ(kit[24 + 60 * 196 + 189], 0xE6);  // Off kept as 6, bits 5-7 untouched
  EXPECT_EQ(pattern[40 + 8 * 12 + 1], 9);     // step 12's gate
  EXPECT_EQ(pattern[28 + 3], 72);             // tone 3's fixed note
  EXPECT_EQ(kit[24 + 60 * 196 + 194], 0x11);
}

// A Song Select makes a song in use the current one: its timbre set becomes the edit buffer, at
// the tempo of its control data. The current song keeps its edits when it is selected again; a
// song not in use changes nothing.
TEST_F(SimulatedTeskaTest, ASongSelectMakesASongInUseTheCurrentOne) {
  constexpr int kSong = 5, kEmptySong = 9;
  constexpr size_t kTempoByte = 792, kEdited = 100;
  teska.SetSongExists(kSong, true);
  teska.SetSongExists(kEmptySong, false);
  teska.SongCtrl(kSong)[4] = 0xE0;  // 120.00
  teska.SongCtrl(kSong)[5] = 0x2E;
  std::vector<uint8_t> expected(teska.SongTimbre(kSong), teska.SongTimbre(kSong) + CSimulatedTeska::kSongTimbreSize);
  expected[kTempoByte] = 0xE0;
  expected[kTempoByte + 1] = 0x2E;
  auto current = [&] {
    return std::vector<uint8_t>(teska.CurrentSongTimbre(),
                                teska.CurrentSongTimbre() + CSimulatedTeska::kSongTimbreSize);
  };
  auto select = [&](int song) {
    const uint8_t songSelect[2] = {0xF3, uint8_t(song)};
    ASSERT_TRUE(pair.out.sendShort(songSelect, 2));
  };
  ASSERT_NE(current(), expected);
  select(kSong);
  EXPECT_EQ(teska.CurrentSong(), kSong);
  EXPECT_EQ(current(), expected);
  teska.CurrentSongTimbre()[kEdited] ^= 0xFF;
  expected[kEdited] ^= 0xFF;
  select(kSong);
  EXPECT_EQ(current(), expected) << "the edit was lost";
  select(kEmptySong);
  EXPECT_EQ(teska.CurrentSong(), kSong);
  EXPECT_EQ(current(), expected);
}

// A bank select and program change on the global channel in a play mode choose the stored sound
// the instrument plays: its record becomes the edit buffer, and the instrument records it as the
// program or combination selection, which its memory reads out where an image keeps the mode
// selections. The edit modes, another channel and a bank select that names no bank choose nothing.
TEST_F(SimulatedTeskaTest, AProgramChangeChoosesTheSoundTheInstrumentRecords) {
  teska.SetControlRule(InstrumentControlRule());
  teska.SetChannel(2);
  struct Case {
    const char* name;
    uint8_t mode, channel, msb, lsb, number;
    bool combi;
    CSimulatedTeska::Selection chosen;  // {-1, -1}: the selection stays
  };
  constexpr CSimulatedTeska::Selection kStays{-1, -1};
  const Case cases[] = {
      {"program C017", 2, 2, 0, 2, 17, false, {2, 17}},
      {"program F127, bank map on", 2, 2, 63, 5, 127, false, {5, 127}},
      {"GM variation bank g(3)", 2, 2, 121, 3, 40, false, {9, 40}},
      {"GM drum programs", 2, 2, 120, 0, 5, false, {16, 5}},
      {"combination D127", 0, 2, 0, 3, 127, true, {3, 127}},
      {"program edit", 3, 2, 0, 1, 3, false, kStays},
      {"combination edit", 1, 2, 0, 1, 3, true, kStays},
      {"another channel", 2, 4, 0, 1, 3, false, kStays},
      {"a bank select of no bank", 2, 2, 5, 0, 3, false, kStays},
      {"combination bank E", 0, 2, 0, 4, 3, true, kStays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    teska.SetMode(c.mode);
    teska.SetProgramSelection(0, 0);
    teska.SetCombiSelection(0, 0);
    std::memset(teska.CurrentProgram(), 0xAA, CSimulatedTeska::kProgramSize);
    std::memset(teska.CurrentCombi(), 0xAA, CSimulatedTeska::kCombiSize);
    for (const std::vector<uint8_t>& m : {std::vector<uint8_t>{uint8_t(0xB0 | c.channel), 0, c.msb},
                                          std::vector<uint8_t>{uint8_t(0xB0 | c.channel), 32, c.lsb},
                                          std::vector<uint8_t>{uint8_t(0xC0 | c.channel), c.number}})
      ASSERT_TRUE(pair.out.sendShort(m.data(), static_cast<int>(m.size())));
    const CSimulatedTeska::Selection now = c.combi ? teska.CombiSelection() : teska.ProgramSelection();
    const CSimulatedTeska::Selection other = c.combi ? teska.ProgramSelection() : teska.CombiSelection();
    const bool chosen = c.chosen.bank >= 0;
    EXPECT_EQ(now.bank, chosen ? c.chosen.bank : 0);
    EXPECT_EQ(now.number, chosen ? c.chosen.number : 0);
    EXPECT_EQ(other.bank | other.number, 0) << "the other mode's selection moved";
    const uint8_t* buffer = c.combi ? teska.CurrentCombi() : teska.CurrentProgram();
    EXPECT_EQ(buffer[0] != 0xAA, chosen) << "the edit buffer";
    if (chosen && !c.combi && c.chosen.bank < CSimulatedTeska::kProgramBanks) {
      EXPECT_EQ(std::memcmp(buffer, teska.Program(c.chosen.bank, c.chosen.number), CSimulatedTeska::kProgramSize), 0);
    }
    if (chosen && c.combi) {
      EXPECT_EQ(std::memcmp(buffer, teska.Combi(c.chosen.bank, c.chosen.number), CSimulatedTeska::kCombiSize), 0);
    }
  }
  // The memory reads out with the selections, the current song's too, and takes them back.
  teska.SetProgramSelection(16, 5);
  teska.SetCombiSelection(3, 127);
  teska.SetCurrentSong(7);
  std::vector<uint8_t> image = InstrumentImage(teska);
  const uint8_t expected[] = {16, 5, 3, 127, 0, 7};
  const uint8_t read[] = {
      image[SynthMemoryImage::kProgramSelectionOffset], image[SynthMemoryImage::kProgramSelectionOffset + 1],
      image[SynthMemoryImage::kCombiSelectionOffset],   image[SynthMemoryImage::kCombiSelectionOffset + 1],
      image[SynthMemoryImage::kMultiSelectionOffset],   image[SynthMemoryImage::kMultiSelectionOffset + 1]};
  EXPECT_EQ(std::vector<uint8_t>(read, read + 6), std::vector<uint8_t>(expected, expected + 6));
  image[SynthMemoryImage::kProgramSelectionOffset] = 2;
  image[SynthMemoryImage::kCombiSelectionOffset + 1] = 9;
  image[SynthMemoryImage::kMultiSelectionOffset + 1] = 0;
  LoadInstrumentImage(teska, image.data());
  EXPECT_EQ(teska.ProgramSelection().bank, 2);
  EXPECT_EQ(teska.CombiSelection().number, 9);
  EXPECT_EQ(teska.CurrentSong(), 0);
}

// The song values land in the control data of the current song: the current track in the low 4
// bits of byte 1, and the tempo in bytes 4-5 and in the current timbre set's tempo word (a song
// has one tempo), whichever of the song tempo, the multi's arpeggiator tempo and, in a multi, the
// Global arpeggiator tempo sets it.
TEST_F(SimulatedTeskaTest, SongValuesLandInTheCurrentSong) {
  constexpr int kSong = 5;
  teska.SetParamRule(InstrumentParamRule());
  teska.SetSongExists(kSong, true);
  const uint8_t songSelect[2] = {0xF3, kSong};
  ASSERT_TRUE(pair.out.sendShort(songSelect, 2));
  ASSERT_EQ(teska.CurrentSong(), kSong);
  const std::vector<uint8_t> song0(teska.SongCtrl(0), teska.SongCtrl(0) + CSimulatedTeska::kSongCtrlSize);
  teska.SongCtrl(kSong)[1] = 0x70;
  ASSERT_EQ(Send(MakeParamChange(0, 0x04, ids::Multi::kCurrentTrack, 0x1B), SF_SEND, {}, {}), RSR_OK);
  EXPECT_EQ(teska.SongCtrl(kSong)[1], 0x7B);
  teska.SetMode(4);
  struct Case {
    int part, id, tempo;
  } const cases[] = {{0x04, ids::Multi::kSongTempo, 13050},
                     {0x04, ids::Multi::kArpTempo, 9000},
                     {0x06, ids::Global::kArpTempo, 15025},
                     {0x04, ids::Multi::kSongTempo, 3999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    ASSERT_EQ(Send(MakeParamChange(0, c.part, c.id, c.tempo), SF_SEND, {}, {}), RSR_OK);
    EXPECT_EQ(teska.SongCtrl(kSong)[4] | teska.SongCtrl(kSong)[5] << 8, c.tempo);
    EXPECT_EQ(teska.CurrentSongTimbre()[792] | teska.CurrentSongTimbre()[793] << 8, c.tempo);
  }
  EXPECT_EQ(std::vector<uint8_t>(teska.SongCtrl(0), teska.SongCtrl(0) + CSimulatedTeska::kSongCtrlSize), song0);
  EXPECT_EQ(teska.UnknownParams(), 0);
}

// The song store keeps the current song's edit buffer as that song: its timbre set, and its tempo
// in the song's control data. A protected memory refuses it and keeps the song as it was. A timbre
// set sent for the current song is what the song then plays.
TEST_F(SimulatedTeskaTest, TheSongStoreKeepsTheCurrentSongsEditBuffer) {
  constexpr int kSong = 5;
  constexpr size_t kTempoByte = 792;
  const SysExBytes report = MakeSysExHeader(SXF_RESULT_REPORT, 0), ok = MakeResultReportPattern(0, 0);
  teska.SetSongExists(kSong, true);
  const uint8_t songSelect[2] = {0xF3, kSong};
  ASSERT_TRUE(pair.out.sendShort(songSelect, 2));
  ASSERT_EQ(teska.CurrentSong(), kSong);
  std::vector<uint8_t> edited(kSongTimbreBytes);
  for (size_t i = 0; i < edited.size(); ++i) edited[i] = static_cast<uint8_t>(i * 5 + 1);
  std::memcpy(edited.data(), "Five Song               ", 24);
  edited[kTempoByte] = 0x10;  // 100.00
  edited[kTempoByte + 1] = 0x27;
  ASSERT_EQ(Send(MakeCurrentDumpHeader(0, DK_SONG_TIMBRE, 0x30), SF_SEND | SF_WAIT_REPLY, ok, report, edited.data(),
                 edited.size()),
            RSR_OK);
  auto song = [&](int s) { return SysExBytes(teska.SongTimbre(s), teska.SongTimbre(s) + kSongTimbreBytes); };
  auto name = [&](int s) { return std::string(reinterpret_cast<const char*>(teska.SongTimbre(s)), 24); };
  const SysExBytes before = song(kSong), song0 = song(0);
  ASSERT_FALSE(before == edited);
  const SysExBytes store = MakeStoreBankRequest(0, DK_SONG_TIMBRE, 0);

  teska.SetProtect(true);
  EXPECT_EQ(static_cast<uint32_t>(Send(store, SF_SEND | SF_WAIT_REPLY, ok, report)), 0xC0000002u);
  EXPECT_TRUE(song(kSong) == before) << "the refused store changed the song";
  teska.SetProtect(false);
  EXPECT_EQ(Send(store, SF_SEND | SF_WAIT_REPLY, ok, report), RSR_OK);
  EXPECT_TRUE(song(kSong) == edited) << "the stored song is \"" << name(kSong) << "\"";
  EXPECT_EQ(teska.SongCtrl(kSong)[4], 0x10);
  EXPECT_EQ(teska.SongCtrl(kSong)[5], 0x27);
  EXPECT_TRUE(teska.SongExists(kSong));
  EXPECT_TRUE(song(0) == song0) << "another song changed";
  // A timbre set sent for the current song becomes its edit buffer as well.
  std::vector<uint8_t> sent(kSongTimbreBytes, 0x33);
  const ObjectAddress at = SongAddress(kSong);
  ASSERT_EQ(Send(MakeObjectDumpHeader(0, DK_SONG_TIMBRE, at.bank, at.hi, at.lo, 0x30), SF_SEND | SF_WAIT_REPLY, ok,
                 report, sent.data(), sent.size()),
            RSR_OK);
  EXPECT_TRUE(SysExBytes(teska.CurrentSongTimbre(), teska.CurrentSongTimbre() + kSongTimbreBytes) == sent);
}

// Every kind of object dump request is answered from the instrument's memory.
TEST_F(SimulatedTeskaTest, EveryObjectKindIsAnswered) {
  struct Case {
    uint8_t kind;
    ObjectAddress at;
    std::string call;
    const uint8_t* memory;
  };
  const Case cases[] = {
      {DK_PROGRAM, ProgramAddress(5, 127), "ProgDump 5 127 size 1884", teska.Program(5, 127)},
      {DK_COMBI, CombiAddress(3, 1), "CombiDump 3 1 size 2628", teska.Combi(3, 1)},
      {DK_SONG_TIMBRE, SongAddress(0), "SongTimbreDump 0 size 2628", teska.SongTimbre(0)},
      {DK_GLOBAL, {0, 0, 0}, "GlobalDump size 17344", teska.Global()},
      {DK_DRUMKIT, DrumKitAddress(33), "DrumKitDump 1 1 size 25112", teska.DrumKit(33)},
      {DK_SONG_CTRL, SongAddress(0), "SongCtrlDump 0 size 5924", teska.SongCtrl(0)},
      {DK_SONG_EVENT, SongAddress(0), "SongEventDump 0 size 12", teska.SongEvents(0).data()},
      {DK_COMBI_BANK, {1, 0, 0}, "CombiDump 1 -1 size 336384", teska.Combi(1, 0)},
      {DK_DRUMKIT_BANK, {0x40, 0, 0}, "DrumKitDump 1 -1 size 401792", teska.DrumKit(32)},
      {DK_ARPPATTERN, ArpPatternAddress(1027), "ArpPatternDump 1027 size 424", teska.ArpPattern(1027)},
      {DK_ARPPATTERN_ALL, {0, 0, 0}, "ArpPatternDump -1 size 435872", teska.ArpPattern(0)},
  };
  for (const Case& c : cases) {
    callback.Clear();
    dispatch.Pump();
    EXPECT_EQ(RequestDump(MakeObjectDumpRequest(0, c.kind, c.at.bank, c.at.hi, c.at.lo)), RSR_OK) << c.call;
    ASSERT_EQ(callback.Calls(), std::vector<std::string>{c.call});
    const auto payload = callback.LastPayload();
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), c.memory)) << c.call;
  }
  // The expansion kinds are answered by their dump only.
  teska.SetOptionPCM(3);
  EXPECT_EQ(Send(MakeObjectDumpRequest(0, DK_OPTION_PCM_INFO, 0, 0, 0), SF_SEND | SF_WAIT_REPLY,
                 MakeSysExHeaderSub(DK_OPTION_PCM_INFO, SXF_OBJECT_DUMP, 0), {}, nullptr, 0, 1000),
            RSR_OK);
  teska.SetBankList(true, std::vector<uint8_t>(46 * 7 / 8 * 2, 0x41));
  state.pcmInfo.step = 20;
  state.pcmInfo.count = 12 + 92 + 1;
  EXPECT_EQ(RequestDump(MakeObjectDumpRequest(0, DK_PCM_BANK_LIST, 0x40, 0, 0)), RSR_OK);
  EXPECT_EQ(callback.Calls().back(), "BankList 1 size 80");
  EXPECT_EQ(callback.Calls()[callback.Calls().size() - 2], "OptionPCMInfo 3");
}

TEST_F(SimulatedTeskaTest, CurrentDumpsStoreAndSongs) {
  const SysExBytes report = MakeSysExHeader(SXF_RESULT_REPORT, 0), ok = MakeResultReportPattern(0, 0);
  for (uint8_t kind : {DK_PROGRAM, DK_COMBI, DK_SONG_TIMBRE}) {
    callback.Clear();
    EXPECT_EQ(Send(MakeCurrentDumpRequest(0, kind), SF_SEND | SF_WAIT_REPLY,
                   MakeSysExHeaderSub(kind, SXF_CURRENT_OBJECT_DUMP, 0), report),
              RSR_OK);
    EXPECT_EQ(callback.Calls().size(), 1u);
  }
  EXPECT_EQ(callback.LastPayload(),
            SysExBytes(teska.CurrentSongTimbre(), teska.CurrentSongTimbre() + kSongTimbreBytes));
  EXPECT_EQ(Send(MakeStoreBankRequest(0, DK_PROGRAM, 5), SF_SEND | SF_WAIT_REPLY, ok, report), RSR_OK);
  EXPECT_EQ(static_cast<uint32_t>(Send(MakeStoreBankRequest(0, DK_PROGRAM, 6), SF_SEND | SF_WAIT_REPLY, ok, report)),
            0xC0000003u);
  // Song 5 does not exist until a timbre set is sent for it.
  const ObjectAddress s = SongAddress(5);
  EXPECT_EQ(static_cast<uint32_t>(RequestDump(MakeObjectDumpRequest(0, DK_SONG_TIMBRE, s.bank, s.hi, s.lo))),
            0xC0000003u);
  std::vector<uint8_t> timbre(kSongTimbreBytes, 0x22);
  EXPECT_EQ(Send(MakeObjectDumpHeader(0, DK_SONG_TIMBRE, s.bank, s.hi, s.lo, 0x30), SF_SEND | SF_WAIT_REPLY, ok, report,
                 timbre.data(), timbre.size()),
            RSR_OK);
  EXPECT_EQ(RequestDump(MakeObjectDumpRequest(0, DK_SONG_TIMBRE, s.bank, s.hi, s.lo)), RSR_OK);
  EXPECT_EQ(callback.LastPayload(), timbre);
  // A dump of the wrong length is answered "Received Data Length is wrong".
  EXPECT_EQ(static_cast<uint32_t>(Send(MakeObjectDumpHeader(0, DK_SONG_CTRL, s.bank, s.hi, s.lo, 0x30),
                                       SF_SEND | SF_WAIT_REPLY, ok, report, timbre.data(), 1)),
            0xC0000001u);
}

}  // namespace
}  // namespace N58237

// The connect procedure of the model root on the real link engine, over the loopback ports with
// the simulated TESKA on the far side and the virtual clock: the handshake with its pauses, the
// synchronisation that makes the image equal to the instrument's memory, the port names, the
// rescan question and local control.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "link/root/RemoteSynthImpl.h"
#include "model/RecordSizes.h"
#include "tests/link/root/RootFixture.h"
#include "tests/platform/ThreadCheckCapture.h"
#include "tests/support/FreshPools.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/RootRig.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

// The virtual clock, with each sleep also giving the link's sender thread a moment of real time,
// so that short messages due before the sleep leave before what is sent after it, as they do on
// the wall clock.
class YieldingClock : public VirtualClock {
 public:
  YieldingClock() : m_scope(this) {}
  void SleepMs(uint32_t ms) override {
    VirtualClock::SleepMs(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }

 private:
  ScopedClock m_scope;
};

constexpr size_t kLocalControlByte = 17336;

class RootConnect : public FreshPools, protected RootRig<YieldingClock> {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    // The instrument's Global names the channel it listens on.
    teska.Global()[kGlobalChannelByte] = teska.Channel();
    ASSERT_TRUE(BuildRoot());
  }
  void TearDown() override {
    EndRoot();
    FreshPools::TearDown();
  }
  ISection* SetupSection() { return root->GetSetupSection(); }
  // Every filter on: a whole sync.
  void SelectEverything() { SetupSection()->SetValue(CSetupSectionImpl::kAllSw, 1); }

  // The instrument's memory, seeded; a few songs exist. The Global keeps the local-control switch
  // as the test wants it.
  void SeedInstrument(uint32_t seed) {
    std::mt19937 random(seed);
    auto fill = [&](uint8_t* p, size_t n) {
      for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(random());
    };
    for (int b = 0; b < 6; ++b)
      for (int n = 0; n < 128; ++n) fill(teska.Program(b, n), CSimulatedTeska::kProgramSize);
    for (int b = 0; b < 4; ++b)
      for (int n = 0; n < 128; ++n) fill(teska.Combi(b, n), CSimulatedTeska::kCombiSize);
    for (int k = 0; k < 48; ++k) fill(teska.DrumKit(k), CSimulatedTeska::kDrumKitSize);
    for (int p = 0; p < 1028; ++p) fill(teska.ArpPattern(p), CSimulatedTeska::kArpPatternSize);
    for (int s : {0, 5, 127}) {
      teska.SetSongExists(s, true);
      fill(teska.SongTimbre(s), CSimulatedTeska::kSongTimbreSize);
    }
    fill(teska.Global(), CSimulatedTeska::kGlobalSize);
    teska.Global()[kGlobalChannelByte] = teska.Channel();  // the instrument's Global holds its channel
    fill(teska.CurrentProgram(), CSimulatedTeska::kProgramSize);
    fill(teska.CurrentCombi(), CSimulatedTeska::kCombiSize);
    fill(teska.CurrentSongTimbre(), CSimulatedTeska::kSongTimbreSize);
  }
  void SetLocalControlSwitch(bool on) {
    uint8_t& byte = teska.Global()[kLocalControlByte];
    byte = static_cast<uint8_t>(on ? byte | 1 : byte & ~1);
  }
  // The short messages the instrument heard, as hex text.
  std::vector<std::string> ShortMessages() {
    std::vector<std::string> out;
    for (const CSimulatedTeska::Entry& e : teska.Transcript()) {
      if (e.isLong) continue;
      std::string text;
      for (uint8_t b : e.bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", b);
        text += hex;
      }
      if (!text.empty()) text.pop_back();
      out.push_back(text);
    }
    return out;
  }

  // Lets the link's sender deliver what is due.
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      clock.Advance(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Settles, and goes on (a while at most) until that many local-control messages arrived.
  void SettleUntil(size_t count) {
    Settle();
    for (int i = 0; i < 500 && LocalControlMessages().size() < count; ++i) {
      clock.Advance(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::vector<std::string> LocalControlMessages() {
    std::vector<std::string> out;
    for (const std::string& m : ShortMessages())
      if (m.size() == 8 && m.compare(0, 5, "B0 7A") == 0) out.push_back(m);
    return out;
  }
};

TEST_F(RootConnect, ASyncMakesTheImageEqualToTheInstrumentsMemoryAfterTheHandshakesPauses) {
  SeedInstrument(25);
  SetLocalControlSwitch(true);
  SelectEverything();
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  clock.ClearSleeps();
  ThreadCheckCapture offThread;
  ASSERT_TRUE(root->Connect(true, true));
  EXPECT_TRUE(root->IsConnected());
  dispatch.PumpAll();
  // What the instrument sent reached the sections on the GUI thread only.
  EXPECT_EQ(offThread.Names(), std::vector<std::string>{});

  // The handshake: the Global request, the mode changes, the image's Global and the image's mode
  // on the wire in this order, and the program changes in theirs (short messages leave through the
  // link's timed queue, so their place among the SysEx messages follows the sender thread).
  std::vector<std::string> sysex, shorts;
  std::istringstream text(teska.TranscriptText());
  for (std::string line; std::getline(text, line);) {
    line = line.substr(line.find("ms  ") + 4);
    if (line.compare(0, 2, "F0") == 0)
      sysex.push_back(line);
    else if (shorts.size() < 7)
      shorts.push_back(line);
  }
  ASSERT_GE(sysex.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(sysex.begin() + 2, sysex.begin() + 9),
            (std::vector<std::string>{"F0 42 30 00 01 15 72 03 00 00 00 F7", "F0 42 30 00 01 15 4E 04 F7",
                                      "F0 42 30 00 01 15 4E 02 F7", "F0 42 30 00 01 15 4E 00 F7",
                                      "F0 42 30 00 01 15 73 03 00 00 00 30 ... (19835 bytes)",
                                      "F0 42 30 00 01 15 4E 02 F7", "F0 42 30 00 01 15 72 03 00 00 00 F7"}))
      << teska.TranscriptText();
  EXPECT_EQ(shorts,
            (std::vector<std::string>{"F3 00", "B0 00 3F", "B0 20 00", "C0 00", "B0 00 3F", "B0 20 00", "C0 00"}));
  // Its pauses, exactly (the link's own 5 ms settling pauses aside).
  std::vector<uint32_t> pauses;
  for (uint32_t ms : clock.Sleeps())
    if (ms >= 10) pauses.push_back(ms);
  pauses.resize(8);
  EXPECT_EQ(pauses, (std::vector<uint32_t>{100, 2000, 100, 200, 500, 200, 100, 200}));

  SynthMemoryImage& image = *root->GetMemoryImage();
  for (int b = 0; b < 6; ++b)
    for (int n = 0; n < 128; ++n)
      ASSERT_EQ(std::memcmp(image.Program(b, n), teska.Program(b, n), CSimulatedTeska::kProgramSize), 0) << b << n;
  for (int b = 0; b < 4; ++b)
    for (int n = 0; n < 128; ++n)
      ASSERT_EQ(std::memcmp(image.Combi(b, n), teska.Combi(b, n), CSimulatedTeska::kCombiSize), 0) << b << n;
  for (int k = 0; k < 48; ++k)
    ASSERT_EQ(std::memcmp(image.DrumKit(k), teska.DrumKit(k), CSimulatedTeska::kDrumKitSize), 0) << k;
  for (int p = 0; p < 1028; ++p)
    ASSERT_EQ(std::memcmp(image.ArpPattern(p), teska.ArpPattern(p), CSimulatedTeska::kArpPatternSize), 0) << p;
  // Songs as received, but for the tempo, which the song's control block gives.
  for (int s : {0, 5, 127}) {
    EXPECT_EQ(std::memcmp(image.Song(s), teska.SongTimbre(s), kSongTempoOffset), 0) << s;
    EXPECT_EQ(std::memcmp(image.Song(s) + kSongTempoOffset + 2, teska.SongTimbre(s) + kSongTempoOffset + 2,
                          CSimulatedTeska::kSongTimbreSize - kSongTempoOffset - 2),
              0)
        << s;
  }
  EXPECT_EQ(image.Song(6)[SynthMemoryImage::kSongEmptyFlagOffset], 1);
  EXPECT_EQ(std::memcmp(image.Global(), teska.Global(), CSimulatedTeska::kGlobalSize), 0);
  // The current program as received, but for the tone-adjust values: where a received assignment
  // names the same target as the editor's, the editor keeps its own value (the receive rule).
  constexpr size_t kToneAdjustFirst = 864, kToneAdjustEnd = 928;
  EXPECT_EQ(std::memcmp(image.CurrentProgram(), teska.CurrentProgram(), kToneAdjustFirst), 0);
  EXPECT_EQ(std::memcmp(image.CurrentProgram() + kToneAdjustEnd, teska.CurrentProgram() + kToneAdjustEnd,
                        CSimulatedTeska::kProgramSize - kToneAdjustEnd),
            0);
  EXPECT_EQ(std::memcmp(image.CurrentCombi(), teska.CurrentCombi(), CSimulatedTeska::kCombiSize), 0);
  root->Disconnect();
  EXPECT_FALSE(root->IsConnected());
}

// Right after a whole synchronisation the image holds every byte the instrument sent, as it sent
// it, on filler bytes and on the factory memory, with the instrument set up as the WinMM stand-in
// sets it up: no section's refresh after a dump rewrites a received byte.
TEST_F(RootConnect, RightAfterASyncTheImageHoldsEveryByteTheInstrumentSent) {
  struct Case {
    const char* memory;
    void (*load)(CSimulatedTeska&);
  };
  // The filler first: the instrument starts with it.
  for (const Case& c : {Case{"filler", &LoadFillerMemory}, Case{"factory", &LoadFactoryMemory}}) {
    SCOPED_TRACE(c.memory);
    c.load(teska);
    teska.SetParamRule(InstrumentParamRule());
    teska.SetControlRule(InstrumentControlRule());
    ASSERT_TRUE(BuildRoot());
    SelectEverything();
    CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
    ASSERT_TRUE(root->Connect(true, true));
    dispatch.PumpAll();
    EXPECT_EQ(FirstImageDifference(root->GetMemoryImage()->Data(), InstrumentImage(teska).data()), "");
    root->Disconnect();
  }
}

// A host that closes the plug-in from inside the synchronisation's modal loop cancels it as the
// window's Cancel does: the receive stops where it was, nobody is asked to try again, and the link
// is usable afterwards.
TEST_F(RootConnect, ACancelledSynchronisationEndsTheConnectWithoutAskingAgain) {
  SeedInstrument(31);
  SelectEverything();
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  int cancels = 0;
  ui.SetOnModalIdle([&](CFakeProgressUI& dialog) {
    clock.Advance(1);
    dispatch.Pump();
    if (cancels == 0 && dialog.Text().find("PROGRAM C") != std::string::npos) {
      ++cancels;
      root->CancelTransfer();
    }
  });
  ASSERT_TRUE(root->Connect(false, true));
  dispatch.PumpAll();
  EXPECT_EQ(cancels, 1);
  for (const PvlMessageBoxRequest& box : boxes.Asked()) EXPECT_NE(box.text, CRemoteSynthImpl::kRetryQuestion);
  EXPECT_FALSE(ui.IsOpen());
  SynthMemoryImage& image = *root->GetMemoryImage();
  EXPECT_EQ(std::memcmp(image.Program(1, 9), teska.Program(1, 9), CSimulatedTeska::kProgramSize), 0);
  EXPECT_NE(std::memcmp(image.Program(3, 9), teska.Program(3, 9), CSimulatedTeska::kProgramSize), 0);
  EXPECT_NE(std::memcmp(image.Combi(0, 9), teska.Combi(0, 9), CSimulatedTeska::kCombiSize), 0);
  // The cancel ended with the operation: a later request goes through.
  EXPECT_FALSE(root->GetRemoteMIDI()->IsCancelled());
  EXPECT_EQ(root->GetRemoteMIDI()->RequestProgram(3, 9), RSR_OK);
  EXPECT_EQ(std::memcmp(image.Program(3, 9), teska.Program(3, 9), CSimulatedTeska::kProgramSize), 0);
  // With no transfer running a cancel changes nothing.
  root->CancelTransfer();
  EXPECT_FALSE(root->GetRemoteMIDI()->IsCancelled());
  root->Disconnect();
}

constexpr const char* kRescan = "TESKA Hardware not found.\nRescan all the MIDI devices?";

TEST_F(RootConnect, TheFirstStartSearchesWithoutAskingAndSavesThePortNames) {
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  ASSERT_TRUE(root->Connect(true, false));
  for (const PvlMessageBoxRequest& box : boxes.Asked()) EXPECT_NE(box.text, kRescan);
  EXPECT_EQ(SetupSection()->GetValueText(CSetupSectionImpl::kMIDIInName).Long(), "USB-MIDI");
  EXPECT_EQ(SetupSection()->GetValueText(CSetupSectionImpl::kMIDIOutName).Long(), "USB-MIDI");
  // Natively no port belongs to the maker's driver: the warning is shown and Connect goes on.
  ASSERT_FALSE(boxes.Asked().empty());
  EXPECT_EQ(boxes.Asked()[0].iconKind, kPvlMBIconWarning);
  EXPECT_EQ(boxes.Asked()[0].caption, "TESKA Editor");
  // A second Connect only announces.
  EXPECT_TRUE(root->Connect(true, false));
  root->Disconnect();
  EXPECT_FALSE(root->IsConnected());
}

TEST_F(RootConnect, SavedNamesThatNoLongerMatchAskToRescanAndCancelLeavesItUnconnected) {
  SetupSection()->SetValueText(CSetupSectionImpl::kMIDIInName, "Gone In");
  SetupSection()->SetValueText(CSetupSectionImpl::kMIDIOutName, "Gone Out");
  CSinkLog heard;
  root->AddSink(&heard);
  {
    CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Cancel);
    EXPECT_FALSE(root->Connect(false, false));
    EXPECT_FALSE(root->IsConnected());
    // The listeners hear that the link stays closed; the ports the attempt listed are known.
    dispatch.PumpAll();
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"connection 0 1"}));
    ASSERT_NE(root->GetInputPortList(), nullptr);
    EXPECT_FALSE(root->GetInputPortList()->empty());
    ASSERT_EQ(boxes.Asked().size(), 1u);
    EXPECT_EQ(boxes.Asked()[0].text, kRescan);
    EXPECT_EQ(boxes.Asked()[0].caption, "TESKA Plug-In Editor");
    EXPECT_EQ(boxes.Asked()[0].buttonKind, kPvlMBOkCancel);
    EXPECT_EQ(boxes.Asked()[0].iconKind, kPvlMBIconAsk);
    EXPECT_EQ(SetupSection()->GetValueText(CSetupSectionImpl::kMIDIInName).Long(), "Gone In");
  }
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  EXPECT_TRUE(root->Connect(false, false));
  EXPECT_EQ(boxes.Asked()[0].text, kRescan);
  EXPECT_EQ(SetupSection()->GetValueText(CSetupSectionImpl::kMIDIInName).Long(), "USB-MIDI");
  root->Disconnect();
  root->RemoveSink(&heard);
}

TEST_F(RootConnect, LocalControlIsTakenOverAtConnectAndGivenBackAtDisconnect) {
  struct Case {
    bool standalone;
    bool localSwitch;
    bool autoLocal;
    std::vector<std::string> atConnect, atDisconnect;
  };
  const std::vector<Case> cases = {
      {true, false, false, {"B0 7A 7F"}, {"B0 7A 00"}},
      {false, true, true, {"B0 7A 00"}, {"B0 7A 7F"}},
      {true, true, true, {}, {}},
      {false, true, false, {}, {}},
      {false, false, true, {}, {}},
  };
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.standalone) + std::to_string(c.localSwitch) + std::to_string(c.autoLocal));
    SetLocalControlSwitch(c.localSwitch);
    SetupSection()->SetValue(CSetupSectionImpl::kAutoLocalCtrl, c.autoLocal ? 1 : 0);
    teska.ClearTranscript();
    ASSERT_TRUE(root->Connect(c.standalone, false));
    SettleUntil(c.atConnect.size());
    EXPECT_EQ(LocalControlMessages(), c.atConnect);
    teska.ClearTranscript();
    root->Disconnect();
    SettleUntil(c.atDisconnect.size());
    EXPECT_EQ(LocalControlMessages(), c.atDisconnect);
    EXPECT_EQ(root->GetLocalControlRestore(), 0);
  }
}

}  // namespace
}  // namespace N58237

// The real-time control knobs: what a turned knob sends, what received control changes set, the
// knob-reset rule of mode changes, the top bar's redirection, the Global CC assignments, the
// CC-driven parts of combinations and multis, and the knob blocks of MULTI channels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/ParamTable.h"
#include "model/StringConverter.h"
#include "sections/RTCSection.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/sections/FakeSoundSection.h"
#include "tests/sections/RecordingSink.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

namespace pp = ids::ProgPlay;

constexpr uint64_t kNowUs = 1000 * 1000;  // the virtual clock's start, 1000 ms

LinkCall CC(int status, int cc, int value) {
  return LinkCall{"SendShortTimed", {static_cast<int64_t>(kNowUs)}, {uint8_t(status), uint8_t(cc), uint8_t(value)}};
}
LinkCall MasterVolume(int value) { return LinkCall{"SendMasterVolume", {value}, {}}; }

class RealTimeControl : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    CRTCSectionImpl::ForgetRememberedModeForTest();
    SetMode(2);
    rtc.Init(&host, &prog, &progEdit, &combi, nullptr, &multi, &global);
    rtc.AddSink(&sink);
    global.values[kGlobalCCAssignFirst] = -1;
    for (int n = 1; n < 5; ++n) global.values[kGlobalCCAssignFirst + n] = -1;
  }
  void TearDown() override {
    CRTCSectionImpl::ForgetRememberedModeForTest();
    FreshPools::TearDown();
  }
  // Mode byte, last sound mode and group as the model root keeps them.
  void SetMode(int mode) {
    host.modeByte = mode;
    host.lastSoundMode = mode;
    host.modeGroup = mode <= 1 ? 0 : mode <= 3 ? 2 : 4;
  }
  std::vector<LinkCall> Sends() { return host.Link().TakeCalls(); }
  uint8_t StateByte(int block, int knob) {
    uint8_t state[kKnobStateBytes];
    rtc.GetKnobState(state);
    return state[8 * block + knob - 1];
  }
  // Sixteen multi tracks on the given channels.
  void MultiTracks(std::vector<int> channels) {
    tracks.resize(16);
    multi.parts.clear();
    for (int t = 0; t < 16; ++t) {
      tracks[t].values[0x0B04 + 256 * t] = t < static_cast<int>(channels.size()) ? channels[t] : t;
      multi.parts.push_back(&tracks[t]);
    }
  }

  VirtualClock clock;
  ScopedClock scopedClock{&clock};
  CFakeHostProxy host;
  CFakeSoundSection prog, progEdit, combi, multi, global;
  std::vector<CFakeSoundSection> tracks;
  CRTCSectionImpl rtc;
  CLoggingSink sink;
};

TEST_F(RealTimeControl, ReceivedCutoffSetsKnobOneWithoutSending) {
  rtc.OnMIDIIn(0xB0, 74, 100, kExtraReceived);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob1), 100);
  EXPECT_EQ(StateByte(0, 1), 0x80 | 100);
  EXPECT_TRUE(Sends().empty());
  EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&rtc, SM_PARAMCHANGED, ids::RTC::kKnob1}}));
  // Another channel leaves the knobs alone.
  rtc.OnMIDIIn(0xB3, 71, 55, kExtraReceived);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob2), 64);
  EXPECT_EQ(StateByte(0, 2), 0x40);
}

TEST_F(RealTimeControl, FixedKnobsSendTheirControlChange) {
  host.Link().SetGlobalChannel(3);
  EXPECT_EQ(rtc.SetValue(ids::RTC::kKnob3, 90), 90);
  EXPECT_EQ(rtc.SetValueEx(ids::RTC::kKnob4, 200, SVF_ALL, 0), 127);
  EXPECT_EQ(Sends(), (std::vector<LinkCall>{CC(0xB3, 79, 90), CC(0xB3, 72, 127)}));
  EXPECT_EQ(StateByte(0, 4), 0x80 | 127);
  rtc.SetValueEx(ids::RTC::kKnob1, 10, SVF_NOTIFY, 0);  // without SVF_TRANSMIT nothing leaves
  EXPECT_TRUE(Sends().empty());
}

TEST_F(RealTimeControl, MasterVolumeKnob) {
  prog.values[12] = 5;  // knob 5: Master Volume
  EXPECT_EQ(rtc.SetValue(ids::RTC::kKnob5, 90), 90);
  EXPECT_EQ(Sends(), std::vector<LinkCall>{MasterVolume(90)});
  EXPECT_EQ(rtc.SetValueText(ids::RTC::kKnob5, "80").Long(), "080");
  EXPECT_EQ(Sends(), std::vector<LinkCall>{MasterVolume(80)});
  rtc.ResetKnobs();
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob5), 127);
  EXPECT_EQ(StateByte(0, 5), 127);  // the default, not marked as known
  rtc.SetMasterVolumeKnobs(0x3F05);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob5), 5);
  EXPECT_TRUE(Sends().empty());
}

// The program sections reset a knob when its assignment changes.
TEST_F(RealTimeControl, ProgramSectionsResetAKnobThroughTheirLink) {
  IProgRTCLink* link = &rtc;
  prog.values[13] = 5;
  link->ResetKnob(1, 5, SVF_ALL);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob6), 127);
  EXPECT_EQ(Sends(), std::vector<LinkCall>{MasterVolume(127)});
  link->ResetKnob(1, 142, SVF_NOTIFY);  // CC 119
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob6), 64);
  SetMode(0);
  ModeTransition toCombi{2, 0};
  link->RefreshAll(&toCombi);
  EXPECT_EQ(StateByte(0, 6), 0);  // combination knob 6 has no function: Off
}

TEST_F(RealTimeControl, TwoKnobsOnOneFunctionSendOnceAndFollow) {
  prog.values[13] = 13;  // knobs 6 and 8: CC 74
  prog.values[15] = 13;
  prog.values[12] = 1;
  prog.values[14] = 2;
  rtc.SetValue(ids::RTC::kKnob6, 40);
  EXPECT_EQ(Sends(), std::vector<LinkCall>{CC(0xB0, 74, 40)});
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob8), 40);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob5), 64);
  EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&rtc, SM_PARAMCHANGED, ids::RTC::kKnob6},
                                                  {&rtc, SM_PARAMCHANGED, ids::RTC::kKnob8}}));
}

TEST_F(RealTimeControl, FunctionsMapToTheirControlChange) {
  struct Case {
    int function;
    int cc;  // -1: nothing is sent
  };
  const Case cases[] = {{1, 17},    {6, 5},     {13, 74}, {28, 91},  {29, 0},   {124, 95},
                        {125, 102}, {142, 119}, {0, -1},  {143, -1}, {255, -1}, {-1, -1}};
  for (const Case& c : cases) {
    prog.values[12] = c.function;
    int stored = rtc.SetValue(ids::RTC::kKnob5, 10);
    std::vector<LinkCall> expected;
    if (c.cc >= 0) expected.push_back(CC(0xB0, c.cc, 10));
    EXPECT_EQ(Sends(), expected) << c.function;
    // An Off knob refuses the edit but still takes the value into its state.
    EXPECT_EQ(stored, c.cc >= 0 ? 10 : 0) << c.function;
    EXPECT_EQ(StateByte(0, 5), 0x80 | 10) << c.function;
    ParamInfo row;
    ASSERT_TRUE(rtc.GetParamInfoByID(ids::RTC::kKnob5, &row));
    EXPECT_EQ((row.flags & 3) != 0, c.cc < 0) << c.function;
  }
  EXPECT_EQ(RTCKnobFunctionCC(5), kKnobCCMasterVolume);
  EXPECT_EQ(RTCKnobFunctionCC(143), kKnobCCNone);
}

// The sounds' knob-assignment rows show each function with the controller it sends.
TEST_F(RealTimeControl, KnobFunctionListAgreesWithTheControllers) {
  CParamTable table(&KnobFunctionList, 0);
  const std::optional<ParamInfo> row = table.GetRow(0);
  ASSERT_TRUE(row && row->converter != nullptr);
  EXPECT_EQ(row->maxValue, kKnobFunctionCount - 1);
  for (int function = 0; function < kKnobFunctionCount; ++function) {
    std::string text = row->converter->ToString(function).Long();
    int cc = RTCKnobFunctionCC(function);
    if (cc == kKnobCCNone) {
      EXPECT_EQ(text, "Off");
    } else if (cc == kKnobCCMasterVolume) {
      EXPECT_EQ(text, "Master Volume");
    } else {
      size_t at = text.find("CC#");
      ASSERT_NE(at, std::string::npos) << function << " " << text;
      EXPECT_EQ(std::stoi(text.substr(at + 3)), cc) << function << " " << text;
    }
  }
  EXPECT_EQ(RTCTable.count, 9u);
  EXPECT_EQ(AutomationTable.count, 16u);
}

TEST_F(RealTimeControl, ReceivedControlChangesMoveAssignedKnobs) {
  prog.values[14] = 29 + 16;  // knob 7: CC 16
  rtc.OnMIDIIn(0xB0, 16, 77, kExtraReceived);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob7), 77);
  EXPECT_TRUE(Sends().empty());
}

TEST_F(RealTimeControl, KnobResetRuleOfModeChanges) {
  struct Step {
    int oldMode, newMode;
    bool reset;
  };
  const Step steps[] = {
      {1, 0, false},  // the first transition seen, between play and edit of one kind
      {0, 1, false}, {1, 2, true},  {2, 3, false}, {3, 6, false}, {6, 3, false}, {3, 6, false}, {6, 2, false},
      {2, 0, true},  {0, 8, false}, {8, 4, true},  {4, 2, true},  {2, 6, false}, {6, 2, false},
  };
  for (const Step& s : steps) {
    ModeTransition t{s.oldMode, s.newMode};
    EXPECT_EQ(CRTCSectionImpl::IsKnobResetNeeded(&t), s.reset) << s.oldMode << "->" << s.newMode;
  }
  EXPECT_TRUE(CRTCSectionImpl::IsKnobResetNeeded(nullptr));

  CRTCSectionImpl::ForgetRememberedModeForTest();
  rtc.SetValue(ids::RTC::kKnob1, 100);
  ModeTransition keep{2, 3}, reset{3, 0};
  rtc.RefreshAll(&keep);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob1), 100);
  rtc.RefreshAll(&reset);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob1), 64);
  EXPECT_EQ(StateByte(0, 1), 0x40);
  rtc.RefreshAll(nullptr);
  EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&rtc, SM_PARAMCHANGED, ids::RTC::kKnob1},
                                                  {&rtc, SM_SECTIONCHANGED, 0},
                                                  {&rtc, SM_SECTIONCHANGED, 0},
                                                  {&rtc, SM_SECTIONCHANGED, 0}}));
}

TEST_F(RealTimeControl, TopBarFollowsThePage) {
  prog.values[pp::kRealtimeControlMode] = 1;  // page B: top-bar knob 1 is knob 5
  prog.values[12] = 13;
  EXPECT_EQ(rtc.GetValue(ids::RTC::kPage), 1);
  rtc.SetValue(kRTCTopKnobID, 33);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob5), 33);
  EXPECT_EQ(rtc.GetValue(kRTCTopKnobID), 33);
  EXPECT_EQ(Sends(), std::vector<LinkCall>{CC(0xB0, 74, 33)});
  ParamInfo row;
  EXPECT_FALSE(rtc.GetParamInfoByID(kRTCTopKnobID + 4, &row));  // page B knob 5 names no row

  rtc.SetValue(ids::RTC::kPage, 2);  // page C: the ARP rows of the program
  EXPECT_EQ(prog.TakeWrites(), (std::vector<FakeWrite>{{pp::kRealtimeControlMode, 2, SVF_ALL, 0}}));
  prog.values[pp::kArpGateControl] = 12;
  EXPECT_EQ(rtc.GetValue(kRTCTopKnobID), 12);
  rtc.SetValue(kRTCTopKnobID, 7);
  EXPECT_EQ(prog.TakeWrites(), (std::vector<FakeWrite>{{pp::kArpGateControl, 7, SVF_ALL, 0}}));
  ASSERT_TRUE(rtc.GetParamInfoByID(kRTCTopKnobID, &row));
  EXPECT_EQ(row.id, pp::kArpGateControl);

  // Switches on page C are ARP rows too; on pages A and B the effect on/off rows; none in GLOBAL.
  rtc.SetValue(kRTCTopSwitchID + 6, 1);
  EXPECT_EQ(prog.TakeWrites(), (std::vector<FakeWrite>{{pp::kArpGateControl + 6, 1, SVF_ALL, 0}}));
  prog.values[pp::kRealtimeControlMode] = 0;
  rtc.SetValue(kRTCTopSwitchID + 6, 1);
  EXPECT_EQ(prog.TakeWrites(), (std::vector<FakeWrite>{{pp::kMfx2On, 1, SVF_ALL, 0}}));
  SetMode(0);
  combi.values[0x110] = 0;
  rtc.SetValue(kRTCTopSwitchID + 7, 1);
  EXPECT_EQ(combi.TakeWrites(), (std::vector<FakeWrite>{{0x3501, 1, SVF_ALL, 0}}));
  host.modeByte = 6;
  EXPECT_EQ(rtc.SetValue(kRTCTopSwitchID, 1), 0);
  EXPECT_TRUE(combi.TakeWrites().empty());
}

TEST_F(RealTimeControl, CombinationPanCCGoesToTimbresOnTheChannel) {
  SetMode(0);
  host.Link().SetGlobalChannel(2);
  std::vector<CFakeSoundSection> timbres(3);
  for (int t = 0; t < 3; ++t) {
    timbres[t].values[0x0C03 + 256 * t] = 1;  // INT
    combi.parts.push_back(&timbres[t]);
  }
  timbres[0].values[0x0C04] = 16;  // the global channel
  timbres[1].values[0x0C04 + 256] = 5;
  timbres[2].values[0x0C04 + 512] = 2;
  timbres[2].refusedCC.insert(10);
  rtc.OnMIDIIn(0xB2, 10, 0, kExtraReceived);
  EXPECT_EQ(timbres[0].TakeWrites(), (std::vector<FakeWrite>{{0x0C01, 1, SVF_NOTIFY, kExtraReceived}}));
  EXPECT_TRUE(timbres[1].TakeWrites().empty());
  EXPECT_TRUE(timbres[2].TakeWrites().empty());
  rtc.OnMIDIIn(0xB5, 93, 40, kExtraReceived);
  EXPECT_EQ(timbres[1].TakeWrites(), (std::vector<FakeWrite>{{0x0C00 + 256 + 59, 40, SVF_NOTIFY, kExtraReceived}}));
  // Portamento only where the timbre does not follow its program (-1).
  timbres[0].values[0x0C0A] = -1;
  rtc.OnMIDIIn(0xB2, 5, 30, 0);
  EXPECT_TRUE(timbres[0].TakeWrites().empty());
  EXPECT_EQ(timbres[2].TakeWrites(), (std::vector<FakeWrite>{{0x0C00 + 512 + 10, 30, SVF_NOTIFY, 0}}));
  EXPECT_TRUE(Sends().empty());
}

TEST_F(RealTimeControl, PostIFXPanFollowsEffectsOnTheChannel) {
  SetMode(0);
  combi.values[0x2C2F] = 4;
  combi.values[0x2C30] = 16;  // global: 0
  combi.values[0x2C31] = 17;  // all routed: the first timbre on the channel
  combi.values[0x2C32] = 7;
  CFakeSoundSection timbre;
  timbre.values[0x0C04] = 4;
  combi.parts.push_back(&timbre);
  rtc.OnMIDIIn(0xB4, 8, 99, kExtraReceived);
  EXPECT_EQ(combi.TakeWrites(),
            (std::vector<FakeWrite>{{0x2C0A, 99, SVF_NOTIFY | SVF_FORCE, 5}, {0x2C0C, 99, SVF_NOTIFY | SVF_FORCE, 5}}));
}

TEST_F(RealTimeControl, GlobalCCAssignmentsDriveTheArpRows) {
  global.values[kGlobalCCAssignFirst] = 80;
  rtc.OnMIDIIn(0xB0, 80, 127, kExtraReceived);
  rtc.OnMIDIIn(0xB0, 80, 0, kExtraReceived);
  EXPECT_EQ(prog.TakeWrites(),
            (std::vector<FakeWrite>{{0x601, 1, SVF_NOTIFY, kExtraReceived}, {0x601, 0, SVF_NOTIFY, kExtraReceived}}));
  global.values[kGlobalCCAssignFirst] = -1;
  global.values[kGlobalCCAssignFirst + 1] = 80;
  rtc.OnMIDIIn(0xB0, 80, 0, kExtraReceived);
  EXPECT_EQ(prog.TakeWrites(), (std::vector<FakeWrite>{{pp::kArpGateControl, -64, SVF_NOTIFY, kExtraReceived}}));
  SetMode(3);
  rtc.OnMIDIIn(0xB0, 80, 100, 0);
  EXPECT_EQ(progEdit.TakeWrites(), (std::vector<FakeWrite>{{pp::kArpGateControl, 36, SVF_NOTIFY, 0}}));
  SetMode(4);
  MultiTracks({});
  rtc.OnMIDIIn(0xB0, 80, 65, 0);
  EXPECT_EQ(multi.TakeWrites(), (std::vector<FakeWrite>{{0x704, 1, SVF_NOTIFY, 0}}));
  EXPECT_TRUE(Sends().empty());
}

TEST_F(RealTimeControl, MultiKnobBlocksBelongToChannels) {
  SetMode(4);
  host.Link().SetGlobalChannel(5);
  MultiTracks({9, 16, 9});
  multi.values[0x3B00] = 1;  // a track on the global channel uses the link's channel
  EXPECT_EQ(rtc.GetMIDIChannel(), 5);
  rtc.SetValue(ids::RTC::kKnob1, 20);
  multi.values[0x3B00] = 0;
  rtc.SetValue(ids::RTC::kKnob1, 30);
  EXPECT_EQ(Sends(), (std::vector<LinkCall>{CC(0xB5, 74, 20), CC(0xB9, 74, 30)}));
  EXPECT_EQ(StateByte(5, 1), 0x80 | 20);
  EXPECT_EQ(StateByte(9, 1), 0x80 | 30);
  multi.values[0x3B00] = 2;  // another track on channel 9 shows the same knobs
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob1), 30);
  rtc.OnMIDIIn(0xB5, 74, 44, kExtraReceived);
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob1), 30);
  multi.values[0x3B00] = 1;
  EXPECT_EQ(rtc.GetValue(ids::RTC::kKnob1), 20);

  // A track number or channel out of range never reaches a block or a status byte.
  multi.values[0x3B00] = 40;
  tracks[15].values[0x0B04 + 256 * 15] = 99;
  EXPECT_EQ(rtc.GetMIDIChannel(), 5);
}

TEST_F(RealTimeControl, SetKnobStateRestoresEachChannelOnce) {
  SetMode(4);
  MultiTracks({9, 9, 3});
  multi.values[0x3B00] = 2;
  uint8_t state[kKnobStateBytes];
  std::memset(state, 0x40, sizeof state);
  state[8 * 9 + 0] = 0x80 | 50;  // channel 9, knob 1
  state[8 * 3 + 1] = 0x80 | 60;  // channel 3, knob 2
  ASSERT_TRUE(rtc.SetKnobState(state, 0xFF));
  EXPECT_EQ(Sends(), (std::vector<LinkCall>{CC(0xB9, 74, 50), CC(0xB3, 71, 60)}));
  EXPECT_EQ(multi.values[0x3B00], 2);  // the current track comes back
  // Only the current track's block notifies the pages.
  EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&rtc, SM_PARAMCHANGED, ids::RTC::kKnob2}}));
  uint8_t back[kKnobStateBytes];
  rtc.GetKnobState(back);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 128), std::vector<uint8_t>(state, state + 128));

  SetMode(2);
  ASSERT_TRUE(rtc.SetKnobState(state, SVF_TRANSMIT));
  EXPECT_TRUE(Sends().empty());  // block 0 has no known knob
}

}  // namespace
}  // namespace N58237

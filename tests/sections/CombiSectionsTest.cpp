// The combination sections over a memory image: the init record, the timbres and their tone
// adjusts, the play section's row rules and wire mappings, and the edit section's tracks.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "sections/CombiEditSection.h"
#include "sections/CombiPlaySection.h"
#include "sections/CombiRecord.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/sections/CombiFixtures.h"
#include "tests/sections/OutOfRangeToneAdjust.h"

namespace N58237 {
namespace {

constexpr uint32_t kProt = PF_PROTECTED;
namespace cid = ids::CombiPlay;
namespace tid = ids::CombiTimbre;

// Row rel of timbre (or edit-mode track) t.
constexpr int TimbreId(int t, int rel) { return (kCombiPlayIds.firstTimbrePage + t) << 8 | rel; }

class CombiSections : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    image = std::make_unique<SynthMemoryImage>();
    std::memcpy(image->CurrentCombi(), InitCombiRecord(), kCombiRecordSize);
    std::memcpy(image->CurrentProgram(), InitProgramRecord(), kProgramRecordSize);
    image->ProgramSelection()[0] = 0;
    image->ProgramSelection()[1] = 0;
    for (int b = 0; b < 2; ++b) {
      for (int n = 0; n < 4; ++n) std::memcpy(image->Program(b, n), InitProgramRecord(), kProgramRecordSize);
    }
    host.image = image.get();
    IProgEffectSlot* effects[CCombiPlaySectionImpl::kSlotCount];
    for (int i = 0; i < CCombiPlaySectionImpl::kSlotCount; ++i) effects[i] = &slots[i];
    play.Init(&host, &rtc, nullptr, image.get(), effects);
    edit.Init(&host, &rtc, image.get());
  }
  ParamInfo Row(ISection& s, int id) {
    ParamInfo row{};
    EXPECT_TRUE(s.GetParamInfoByID(id, &row)) << std::hex << id;
    return row;
  }
  uint8_t* Block(int t) { return image->CurrentCombi() + kTimbreOffset + kTimbreBytes * t; }
  std::vector<LinkCall> Sent() { return host.Link().TakeCalls(); }

  CImageHost host;
  std::unique_ptr<SynthMemoryImage> image;
  FakeSlot slots[CCombiPlaySectionImpl::kSlotCount];
  FakeRTC rtc;
  CCombiPlaySectionImpl play;
  CCombiEditSectionImpl edit;
};

TEST(InitCombi, TheBytesOtherBehaviourReadsFrom) {
  const uint8_t* r = InitCombiRecord();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r), 24), "InitCombi A000          ");
  for (int t = 0; t < 16; ++t) {
    const uint8_t* b = r + 836 + 112 * t;
    EXPECT_EQ(b[2], 0x20 + t) << t;
    EXPECT_EQ(b[5], 127) << t;
    EXPECT_EQ(b[14], 64) << t;
    EXPECT_EQ(b[22] & 0x1F, 1) << t;  // bus L/R
    EXPECT_EQ(std::vector<int>(b + 17, b + 22), (std::vector<int>{1, 2, 3, 4, 5})) << t;
    EXPECT_EQ(b[25], 0xFF) << t;     // receive switches
    EXPECT_EQ(b[29], 0xFF) << t;     // -1: PRG
    EXPECT_EQ(b[0] | b[1], 0) << t;  // program A000
  }
  for (int k = 0; k < 5; ++k) {
    const uint8_t* slot = r + 24 + 76 * k;
    EXPECT_EQ(slot[66] & 0x0F, 2 + k) << k;
    EXPECT_EQ(slot[65] & 0x3F, 16) << k;
    EXPECT_EQ(slot[68], 64) << k;
  }
  EXPECT_EQ(r[792] | r[793] << 8, 12000);
  EXPECT_EQ(std::vector<int>(r + 832, r + 836), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(r[469] & 0x3F, 16);
  EXPECT_EQ(r[609] & 0x3F, 16);
}

TEST_F(CombiSections, ReceiveFilterFollowsTheSwitches) {
  play.RefreshAll(nullptr);
  CCombiTimbreSectionImpl& t = play.Timbre(3);
  const int page = TimbreId(3, 0);
  EXPECT_TRUE(t.IsCCReceived(7));  // governed by no switch, kReceiveOtherControlChange on
  EXPECT_TRUE(t.IsCCReceived(64));
  EXPECT_TRUE(t.IsCCReceived(74));  // knob 1
  t.SetValueEx(page + tid::kReceiveDamper, 0, SVF_NOTIFY, 0);
  EXPECT_FALSE(t.IsCCReceived(64));
  EXPECT_TRUE(t.IsCCReceived(7));
  t.SetValueEx(page + tid::kReceiveOtherControlChange, 0, SVF_NOTIFY, 0);
  EXPECT_FALSE(t.IsCCReceived(7));
  EXPECT_TRUE(t.IsCCReceived(74));
  EXPECT_FALSE(t.IsCCReceived(100));  // above 95: never
}

TEST_F(CombiSections, DrumKitBusRowsFollowTheKitOfADrumProgram) {
  MakeDrumProgram(image.get(), 1, 2, 7);
  RouteKitKey(image.get(), 7, 36, 2);
  CCombiTimbreSectionImpl& t = play.Timbre(0);
  t.SetValueEx(TimbreId(0, tid::kProgram), 130, SVF_FORCE, 0);
  t.SetValueEx(TimbreId(0, tid::kBusSelect), 0, SVF_FORCE, 0);  // DKit
  EXPECT_EQ(t.GetValue(TimbreId(0, tid::kBusSelect)), 0);
  EXPECT_EQ(Row(t, TimbreId(0, tid::kDrumIfx1Bus)).flags & kProt, kProt);  // no key routes to bus 1
  EXPECT_EQ(Row(t, TimbreId(0, tid::kDrumIfx2Bus)).flags & kProt, 0u);
  // Double Drums: the second oscillator's kit counts as well.
  uint8_t* p = image->Program(1, 2);
  p[kProgOSCOffset] = static_cast<uint8_t>((p[kProgOSCOffset] & ~7) | 3);
  p[kProgOSCOffset + 170 + 440] = 9;
  p[kProgOSCOffset + 171 + 440] = 0;
  RouteKitKey(image.get(), 9, 40, 4);
  EXPECT_EQ(Row(t, TimbreId(0, tid::kDrumIfx4Bus)).flags & kProt, 0u);
  EXPECT_EQ(Row(t, TimbreId(0, tid::kDrumIfx3Bus)).flags & kProt, kProt);
  t.SetValueEx(TimbreId(0, tid::kBusSelect), 1, SVF_FORCE, 0);  // L/R: no drum-kit bus
  EXPECT_EQ(Row(t, TimbreId(0, tid::kDrumIfx2Bus)).flags & kProt, kProt);
  t.SetValueEx(TimbreId(0, tid::kBusSelect), 0, SVF_FORCE, 0);
  t.SetValueEx(TimbreId(0, tid::kProgram), 1, SVF_FORCE, 0);  // a Single program: DKit reads L/R
  EXPECT_EQ(t.GetValue(TimbreId(0, tid::kBusSelect)), 1);
}

TEST_F(CombiSections, EvaluationsNeverTouchTheCurrentProgramBuffer) {
  MakeDrumProgram(image.get(), 0, 0, 3);  // the loaded program A000 itself
  MakeDrumProgram(image.get(), 1, 1, 5);
  uint8_t* current = image->CurrentProgram();
  current[100] = 0x5A;  // an unsaved edit of the loaded program
  std::vector<uint8_t> before(current, current + kProgramRecordSize);
  for (int program : {0, 129, 17 * 128 + 3}) {
    play.Timbre(0).SetValueEx(TimbreId(0, tid::kProgram), program, SVF_FORCE, 0);
    play.Timbre(0).SetValueEx(TimbreId(0, tid::kBusSelect), 0, SVF_FORCE, 0);
    CCombiToneAdjustSectionImpl& ta = play.ToneAdjust(0);
    ta.SetValueEx(0x1C00 + 24, 32, SVF_NOTIFY, 0);  // knob 0: Number of Voices
    ta.SetValueEx(0x1C00 + 26, 40, SVF_NOTIFY, 0);  // knob 1: [OSC1] MS/DKit Select
    for (ISection* s : {static_cast<ISection*>(&play.Timbre(0)), static_cast<ISection*>(&ta)}) {
      for (int i = 0; i < s->GetParamCount(); ++i) {
        ParamInfo row;
        s->GetParamInfo(i, &row);
        s->GetValueText(row.id);
      }
    }
    EXPECT_EQ(std::vector<uint8_t>(current, current + kProgramRecordSize), before) << program;
  }
  // A program without a record evaluates nothing: mode 0, target values 0.
  EXPECT_EQ(play.ToneAdjust(0).GetOSCMode(), 0);
  EXPECT_EQ(play.ToneAdjust(0).GetTargetValue(32), 0);
}

TEST_F(CombiSections, FollowSwitchCopiesTheProgramsToneAdjustWithoutSending) {
  uint8_t* p = image->Program(1, 3);
  p[kProgToneAdjustOffset + 32] = 1;  // switch 0: Filter Cutoff
  p[kProgToneAdjustOffset + 34] = 5;  // on-value 5
  p[kProgToneAdjustOffset + 0] = 33;  // knob 0: Detune
  p[856] = 0x80 | 42;                 // the six follow values
  p[858] = 77;
  p[859] = static_cast<uint8_t>(-6);
  CCombiTimbreSectionImpl& t = play.Timbre(2);
  const uint8_t* ta = Block(2) + kTimbreToneAdjustOffset;

  t.SetValueEx(TimbreId(2, tid::kProgram), 128 + 3, SVF_NOTIFY, 0);  // follow switch off
  EXPECT_EQ(ta[32], 0);
  EXPECT_EQ(t.GetValue(TimbreId(2, tid::kEqInputTrim)), 42);  // kFollowProgram on: the six values follow
  EXPECT_EQ(t.GetValue(TimbreId(2, tid::kEqBypass)), 1);
  EXPECT_EQ(t.GetValue(TimbreId(2, tid::kEqMidFrequency)), 77);
  EXPECT_EQ(t.GetValue(TimbreId(2, tid::kEqLowGain)), -6);

  play.SetValueEx(cid::kToneAdjustAutoLoadProgram, 1, SVF_FORCE, 0);
  t.SetValueEx(TimbreId(2, tid::kProgram), 0, SVF_FORCE, 0);
  Sent();
  t.SetValueEx(TimbreId(2, tid::kProgram), 128 + 3, SVF_NOTIFY, 0);
  EXPECT_EQ(play.ToneAdjust(2).GetValue(0x1E00), 1);
  EXPECT_EQ(play.ToneAdjust(2).GetValue(0x1E02), 5);
  EXPECT_EQ(play.ToneAdjust(2).GetValue(0x1E00 + 24), 33);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CombiSections, StatusEX2EnablesTheTwoValues) {
  CCombiTimbreSectionImpl& t = play.Timbre(1);
  EXPECT_EQ(Row(t, TimbreId(1, tid::kEx2BankMsb)).flags & kProt, kProt);
  CSink sink;
  t.AddSink(&sink);
  t.SetValueEx(TimbreId(1, tid::kStatus), 3, SVF_NOTIFY, 0);
  EXPECT_EQ(Row(t, TimbreId(1, tid::kEx2BankMsb)).flags & kProt, 0u);
  EXPECT_EQ(Row(t, TimbreId(1, tid::kEx2BankLsb)).flags & kProt, 0u);
  std::vector<int> infos;
  for (const CombiNotice& n : sink.log) {
    if (n.code == SM_PARAMINFOCHANGED) infos.push_back(n.id);
  }
  EXPECT_EQ(infos, (std::vector<int>{TimbreId(1, tid::kEx2BankMsb), TimbreId(1, tid::kEx2BankLsb)}));
  t.RemoveSink(&sink);
}

TEST_F(CombiSections, EditorRowNeverReachesTheProgramNumber) {
  play.Timbre(0).SetValueEx(TimbreId(0, tid::kProgram), 6, SVF_FORCE, 0);
  play.Timbre(0).SetValueEx(TimbreId(0, tid::kEditorSwitch), 1, SVF_FORCE, 0);
  edit.Track(0).SetValueEx(TimbreId(0, tid::kEditorSwitch), 1, SVF_FORCE, 0);
  EXPECT_EQ(play.Timbre(0).GetValue(TimbreId(0, tid::kProgram)), 6);
  EXPECT_EQ(play.Timbre(0).GetValue(TimbreId(0, tid::kEditorSwitch)), 1);
  EXPECT_EQ(edit.Track(0).GetValue(TimbreId(0, tid::kEditorSwitch)), 1);
  play.ClearTimbreEditorBytes();
  EXPECT_EQ(play.Timbre(0).GetValue(TimbreId(0, tid::kEditorSwitch)), 0);
}

// Chain destinations travel as the distance to the next slot, bus rows in their wire coding.
TEST_F(CombiSections, WireMappingsOfChainAndBusRows) {
  struct Case {
    int id, value, sent;
  } cases[] = {{cid::kIfx1ChainTarget, 2, 0},
               {cid::kIfx2ChainTarget, 4, 1},
               {cid::kIfx3ChainTarget, 5, 1},
               {cid::kIfx1Bus, 1, 7},
               {cid::kIfx2Bus, 0, 0}};
  for (const Case& c : cases) {
    play.SetValueEx(c.id, c.value, SVF_TRANSMIT | SVF_FORCE, 0);
    EXPECT_EQ(Sent(), (std::vector<LinkCall>{LinkCall::Param(0, c.id, c.sent)})) << std::hex << c.id;
    play.SetValueEx(c.id, c.id == cid::kIfx1Bus ? 0 : 5, SVF_FORCE, 0);
    play.OnRcvParamChange(c.id, c.sent, 0);
    EXPECT_EQ(play.GetValue(c.id), c.value) << std::hex << c.id;
  }
  play.OnRcvParamChange(TimbreId(1, tid::kBusSelect), 13, 0);  // timbre 1 bus Off
  EXPECT_EQ(Block(1)[22] & 0x1F, 13);
  play.Timbre(1).SetValueEx(TimbreId(1, tid::kBusSelect), 7, SVF_TRANSMIT | SVF_FORCE, 0);
  EXPECT_EQ(Sent(), (std::vector<LinkCall>{LinkCall::Param(0, TimbreId(1, tid::kBusSelect), 13)}));
  EXPECT_TRUE(Sent().empty());  // received changes are never sent back
}

TEST_F(CombiSections, DrumPatternBankRules) {
  play.SetValueEx(cid::kDrumBank, 1, SVF_FORCE, 0);
  play.SetValueEx(cid::kDrumPattern, 900, SVF_FORCE, 0);
  play.SetValueEx(cid::kDrumBank, 0, SVF_NOTIFY | SVF_FORCE, 0);
  EXPECT_EQ(play.GetStoredValue(cid::kDrumPattern), 605);
  play.SetValueEx(cid::kDrumSwitch4, 1, SVF_FORCE, 0);
  play.SetValueEx(cid::kDrumPattern, 0, SVF_NOTIFY | SVF_FORCE, 0);
  EXPECT_EQ(play.GetValue(cid::kDrumSwitch4), 0);
  EXPECT_EQ(Row(play, cid::kDrumPattern).maxValue, 605);
}

// The double-size effect and chained-output rules: a setup of stored bytes, then one row's
// flags and maximum.
TEST_F(CombiSections, DoubleSizeAndChainRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> setup;  // (id, value)
    int id;
    uint32_t flags;  // expected flags & (0x1|0x2|0x4)
    int max;         // expected maximum, -1 when not checked
  } cases[] = {
      {"IFX2 double hides IFX3's type", {{cid::kIfx2Type, 180}}, cid::kIfx3Type, 0x6, -1},
      {"... and caps IFX1's type", {{cid::kIfx2Type, 180}}, cid::kIfx1Type, 0, 171},
      {"... and removes IFX3's pan", {{cid::kIfx2Type, 180}}, cid::kIfx3Pan, 0x7, -1},
      {"... and IFX3's chain destination", {{cid::kIfx2Type, 180}}, cid::kIfx3ChainTarget, 0x7, -1},
      {"... and hides IFX3's on/off", {{cid::kIfx2Type, 180}}, cid::kIfx3On, 0x6, -1},
      {"IFX5 never offers a double type", {}, cid::kIfx5Type, 0, 171},
      {"MFX2 neither", {}, cid::kMfx2Type, 0, 171},
      {"TFX neither", {}, cid::kTfxType, 0, 171},
      {"IFX1 chained into IFX3: its pan is protected",
       {{cid::kIfx1Chain, 1}, {cid::kIfx1ChainTarget, 3}},
       cid::kIfx1Pan,
       0x3,
       -1},
      {"... unless IFX2 is double",
       {{cid::kIfx1Chain, 1}, {cid::kIfx1ChainTarget, 3}, {cid::kIfx2Type, 180}},
       cid::kIfx1Pan,
       0,
       -1},
      {"IFX4 chained: its bus is protected", {{cid::kIfx4Chain, 1}}, cid::kIfx4Bus, 0x3, -1},
      {"... unless IFX4 itself is double", {{cid::kIfx4Chain, 1}, {cid::kIfx4Type, 190}}, cid::kIfx4Bus, 0, -1},
      {"MFX1 double hides MFX2's on/off", {{cid::kMfx1Type, 172}}, cid::kMfx2On, 0x6, -1},
      {"... and protects the chain level", {{cid::kMfx1Type, 172}}, cid::kMfxChainLevel, 0x3, -1},
  };
  for (const Case& c : cases) {
    std::memcpy(image->CurrentCombi(), InitCombiRecord(), kCombiRecordSize);
    for (auto [id, value] : c.setup) play.SetValueEx(id, value, SVF_FORCE, 0);
    ParamInfo row = Row(play, c.id);
    EXPECT_EQ(row.flags & 0x7u, c.flags) << c.what;
    if (c.max >= 0) {
      EXPECT_EQ(row.maxValue, c.max) << c.what;
    }
  }
}

TEST_F(CombiSections, IFXTypeChangeLoadsDefaultsAndRetables) {
  play.SetValueEx(cid::kIfx1Type, 12, SVF_NOTIFY | SVF_FORCE, 0);
  EXPECT_EQ(image->CurrentCombi()[24], 12);
  EXPECT_EQ(image->CurrentCombi()[87], 12);
  EXPECT_EQ(slots[0].type, 12);
  play.OnRcvParamChange(cid::kIfx3On, 1, 0);  // a hidden on/off still takes a received value
  play.SetValueEx(cid::kIfx2Type, 180, SVF_FORCE, 0);
  play.OnRcvParamChange(cid::kIfx3On, 1, 0);
  EXPECT_EQ(play.GetStoredValue(cid::kIfx3On), 1);
}

TEST_F(CombiSections, TrackBusOffersSevenValuesAndTravelsAsTheRank) {
  CTrackSectionImpl& track = edit.Track(4);
  const int bus = TimbreId(4, ids::CombiTrack::kBusSelect);
  ParamInfo row = Row(track, bus);
  EXPECT_EQ(row.minValue, 0);
  EXPECT_EQ(row.maxValue, 6);
  EXPECT_EQ(row.converter->ToString(0).Long(), "L/R");
  EXPECT_EQ(row.converter->ToString(6).Long(), "Off");
  track.SetValueEx(bus, 0, SVF_TRANSMIT, 0);
  EXPECT_EQ(Block(4)[22] & 0x1F, 1);
  track.SetValueEx(bus, 6, SVF_TRANSMIT, 0);
  EXPECT_EQ(Block(4)[22] & 0x1F, 13);
  EXPECT_EQ(Sent(), (std::vector<LinkCall>{LinkCall::Param(1, bus, 0), LinkCall::Param(1, bus, 6)}));
  edit.OnRcvParamChange(bus, 3, 0);  // IFX3
  EXPECT_EQ(Block(4)[22] & 0x1F, 4);
  EXPECT_EQ(Row(track, TimbreId(4, ids::CombiTrack::kDrumIfx1Bus)).flags & kProt, kProt);
  EXPECT_EQ(Row(track, TimbreId(4, ids::CombiTrack::kDrumIfx2Bus)).flags & kProt, 0u);
}

TEST_F(CombiSections, TrackProgramChangePostsOnlyASectionChange) {
  CSink sink;
  edit.Track(2).AddSink(&sink);
  edit.Track(2).SetValueEx(TimbreId(2, tid::kProgram), 5, SVF_NOTIFY, 0);
  ASSERT_EQ(sink.log.size(), 1u);
  EXPECT_EQ(sink.log[0].code, SM_SECTIONCHANGED);
  EXPECT_EQ(sink.log[0].section, &edit.Track(2));
  edit.Track(2).RemoveSink(&sink);
}

TEST_F(CombiSections, WriteRefreshesTracksAndTheRealTimeControl) {
  CSink sink;
  for (int t = 0; t < 16; ++t) edit.Track(t).AddSink(&sink);
  uint8_t name[4] = {'A', 'B', 'C', 'D'};
  EXPECT_EQ(edit.Write(name, 0, 4), 4);
  EXPECT_EQ(sink.log.size(), 16u);
  for (const CombiNotice& n : sink.log) EXPECT_EQ(n.code, SM_SECTIONCHANGED);
  EXPECT_EQ(rtc.refreshes, 1);
  EXPECT_EQ(edit.Write(name, kCombiRecordSize, 4), 0);
  for (int t = 0; t < 16; ++t) edit.Track(t).RemoveSink(&sink);
}

TEST_F(CombiSections, RoutingOfIdsToSubSections) {
  struct Case {
    int id;
    ISection* expected;
  } cases[] = {{TimbreId(0, tid::kEx2BankMsb), &play.Timbre(0)},
               {TimbreId(15, tid::kProgram), &play.Timbre(15)},
               {0x1C03, &play.ToneAdjust(0)},
               {0x2B27, &play.ToneAdjust(15)},
               {cid::kIfx1Type, &play},
               {cid::kScaleType, &play},
               {cid::kName, &play}};
  for (const Case& c : cases) {
    ISection* out = nullptr;
    EXPECT_TRUE(play.GetSubSection(c.id, &out));
    EXPECT_EQ(out, c.expected) << std::hex << c.id;
  }
  ISection* out = nullptr;
  EXPECT_FALSE(play.GetSubSection(kCombiPlayIds.slotIdBase[0], &out));  // IFX1 slot without a section in this fake
  EXPECT_TRUE(edit.GetSubSection(TimbreId(15, tid::kEx2BankMsb), &out));
  EXPECT_EQ(out, &edit.Track(15));
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

// Without injected slots the section keeps its own effect sections over the record.
TEST_F(CombiSections, OwnEffectSlotsAreRoutedAndLoadTheirDefaults) {
  CCombiPlaySectionImpl own;
  own.Init(&host, &rtc, nullptr, image.get());
  ISection* out = nullptr;
  ASSERT_TRUE(own.GetSubSection(kCombiPlayIds.slotIdBase[1], &out));
  EXPECT_EQ(out, own.GetIFX2());
  own.SetValueEx(cid::kIfx2Type, 7, SVF_NOTIFY, 0);
  const uint8_t* slot = image->CurrentCombi() + 100;
  EXPECT_EQ(std::vector<uint8_t>(slot, slot + 64),
            std::vector<uint8_t>(GetEffectDefaultRecord(7), GetEffectDefaultRecord(7) + 64));
  EXPECT_EQ(static_cast<CFXSectionImpl*>(own.GetIFX2())->GetEffectType(), 7);
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

// A program change received on the link's thread while the GUI thread describes another timbre:
// both evaluate programs through the one scratch copy, one at a time.
TEST_F(CombiSections, ReceivedProgramChangesAndDescriptionsShareTheScratch) {
  MakeDrumProgram(image.get(), 1, 2, 7);
  RouteKitKey(image.get(), 7, 1, 3);
  image->Program(0, 3)[858] = 33;
  play.Timbre(1).SetValueEx(TimbreId(1, tid::kProgram), 130, SVF_FORCE, 0);
  play.Timbre(1).SetValueEx(TimbreId(1, tid::kBusSelect), 0, SVF_FORCE, 0);
  std::thread link([&] {
    for (int i = 0; i < 200; ++i) play.OnRcvParamChange(TimbreId(0, tid::kProgram), i % 2 == 0 ? 3 : 130, 0);
  });
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(play.Timbre(1).GetValue(TimbreId(1, tid::kBusSelect)), 0);
    EXPECT_EQ(Row(play.Timbre(1), TimbreId(1, tid::kDrumIfx3Bus)).flags & kProt, 0u);
    EXPECT_EQ(Row(play.Timbre(1), TimbreId(1, tid::kDrumIfx2Bus)).flags & kProt, kProt);
  }
  link.join();
  host.Dispatch().PumpAll();
  EXPECT_EQ(play.Timbre(0).GetValue(TimbreId(0, tid::kProgram)), 130);
  play.OnRcvParamChange(TimbreId(0, tid::kProgram), 3, 0);
  EXPECT_EQ(play.Timbre(0).GetValue(TimbreId(0, tid::kEqMidFrequency)), 33);
}

}  // namespace
}  // namespace N58237

namespace N58237 {
namespace {

// A received combination keeps its timbres' tone-adjust bytes while a page shows them, numbers
// outside their rows' ranges included.
TEST_F(CombiSections, ShowingATimbresToneAdjustKeepsNumbersOutsideTheirRanges) {
  CCombiToneAdjustSectionImpl& ta = play.ToneAdjust(3);
  StoreSampleTargetsOutOfRange(ta, 0x1F00, Block(3) + kTimbreToneAdjustOffset);
  const std::vector<uint8_t> received(image->CurrentCombi(), image->CurrentCombi() + kCombiRecordSize);
  ShowEveryRow(ta);
  ShowEveryRow(play);
  EXPECT_EQ(std::vector<uint8_t>(image->CurrentCombi(), image->CurrentCombi() + kCombiRecordSize), received);
}

// Assignments take the current value of their target from the timbre's program, unsent.
TEST_F(CombiSections, ToneAdjustAssignmentsReadTheTimbresProgram) {
  uint8_t* p = image->Program(0, 1);
  p[kProgOSCOffset + 3] = 4;  // Number of Voices
  p[kProgOSCOffset + 4] = 1;  // Unison on
  play.Timbre(5).SetValueEx(TimbreId(5, tid::kProgram), 1, SVF_FORCE, 0);
  CCombiToneAdjustSectionImpl& ta = play.ToneAdjust(5);
  const int page = 0x2100;
  ta.SetValueEx(page + 24, 32, SVF_NOTIFY | SVF_TRANSMIT, 0);
  EXPECT_EQ(ta.GetValue(page + 25), 4);
  EXPECT_EQ(Sent(), (std::vector<LinkCall>{LinkCall::Param(0, page + 24, 32)}));
  ta.SetValueEx(page + 26, 25, SVF_NOTIFY, 0);  // LFO1 Stop: PROG
  EXPECT_EQ(ta.GetValue(page + 27), -1);
  ta.SetValueEx(page + 3, 31, SVF_NOTIFY, 0);  // switch 1: Unison (linked)
  EXPECT_EQ(ta.GetValue(page + 4), 1);
  EXPECT_EQ(ta.GetValue(page + 5), 1);
  EXPECT_EQ(Row(ta, page + 5).flags & kProt, kProt);
  ta.SetValueEx(page + 6, 1, SVF_NOTIFY, 0);  // switch 2: Filter Cutoff: off
  EXPECT_EQ(ta.GetValue(page + 7), 0);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace N58237

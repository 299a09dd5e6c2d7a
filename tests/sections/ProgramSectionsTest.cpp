// The program sections over the current program of a memory image: the init record, the play
// section's row rules and wire mappings, the oscillator view's mode rules, the tone adjusts and
// the stored-program view.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "model/ExBankRegistry.h"
#include "model/SynthMemoryImage.h"
#include "sections/ProgEditSection.h"
#include "sections/ProgPlaySection.h"
#include "sections/ProgStorageSection.h"
#include "sections/ProgramRecord.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/model/TypedTextCheck.h"
#include "tests/sections/OutOfRangeToneAdjust.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"
#include "tests/support/StubRemoteSynth.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

namespace pp = ids::ProgPlay;

// Runs an edit section and a play section over the same current-program bytes, so a test can edit
// through one and read the effect through the other. The host's link records what would be sent to
// the instrument, and tests empty it with TakeCalls before the step they measure. Forced edits
// prepare state; a plain SetValue takes the way of a user's edit, with its dependants and its
// messages, and OnRcvParamChange plays the instrument's part, which must not be echoed. The fake
// effect slots remember just their type, enough to see that a change reached them.
struct FakeSlot : IProgEffectSlot {
  ISection* Section() override { return nullptr; }
  void SetEffectType(int t) override { type = t; }
  void Refresh(const ModeTransition*) override {}
  void OnRcvParamChange(int, int, int) override {}
  void GetDefaultParams(int, uint8_t* params) override { std::memset(params, 0, 64); }
  int type = 0;
};

// These tests look at nothing the RTC link is told, so the fake merely has to be callable.
struct FakeRTC : IProgRTCLink {
  void RefreshAll(const ModeTransition*) override {}
  void ResetKnob(int, int, int) override {}
};

// id is 0 for a section-wide notice, so code has to be looked at before id.
struct ProgramNotice {
  ISection* section;
  int code;
  int id;
};

// Keeps the notices in the order they arrive. Sections are given the sink's address, so a local
// sink is removed again before it goes out of scope.
class CSink : public ISectionSink {
 public:
  void OnSectionChanged(ISection* s) override { log.push_back({s, SM_SECTIONCHANGED, 0}); }
  void OnParamInfoChanged(ISection* s, int id) override { log.push_back({s, SM_PARAMINFOCHANGED, id}); }
  void OnParamChanged(ISection* s, int id) override { log.push_back({s, SM_PARAMCHANGED, id}); }
  // Keeps the order and the repeats of the row-description notices, so comparing the result with a
  // list checks both.
  std::vector<int> Infos() const {
    std::vector<int> ids;
    for (const ProgramNotice& n : log) {
      if (n.code == SM_PARAMINFOCHANGED) ids.push_back(n.id);
    }
    return ids;
  }
  std::vector<ProgramNotice> log;
};

// A model root whose program records are the image's user programs.
class CImageHost : public CFakeHostProxy {
 public:
  // Banks 0 to 5 are the image's user banks; a higher bank gives nullptr, which stands for a
  // program without a record. The number wraps at 128, so 130 is taken as 2.
  uint8_t* GetProgramRecord(int bank, int number) override {
    return image != nullptr && bank < 6 ? image->Program(bank, number & 0x7F) : nullptr;
  }
};

// edit and play are declared last and so destroyed first, before the host, image, slots and RTC
// link they were given. They also hold each other's addresses, so neither can be used without the
// other.
class ProgramSections : public FreshPools {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    image = std::make_unique<SynthMemoryImage>();
    std::memcpy(image->CurrentProgram(), InitProgramRecord(), kProgramRecordSize);
    host.image = image.get();
    IProgEffectSlot* effects[CProgPlaySectionImpl::kSlotCount];
    for (int i = 0; i < CProgPlaySectionImpl::kSlotCount; ++i) effects[i] = &slots[i];
    // edit receives play's address before play is initialised, while play receives an edit that is
    // ready. Both are given the same program: edit as a pointer to its bytes, play through the
    // image.
    edit.Init(&host, &rtc, &play, nullptr, image->CurrentProgram());
    play.Init(&host, &rtc, nullptr, &edit, image.get(), effects);
  }
  uint32_t Flags(ISection& s, int id) {
    ParamInfo row;
    EXPECT_TRUE(s.GetParamInfoByID(id, &row)) << std::hex << id;
    return row.flags;
  }
  // The returned row is a copy of what the rules say at this moment; after a change of state it
  // has to be asked for again.
  ParamInfo Row(ISection& s, int id) {
    ParamInfo row{};
    EXPECT_TRUE(s.GetParamInfoByID(id, &row)) << std::hex << id;
    return row;
  }
  uint8_t* Program() { return image->CurrentProgram(); }
  CProgEditOSCSectionImpl& Osc() { return edit.OSC(); }

  CImageHost host;
  std::unique_ptr<SynthMemoryImage> image;
  FakeSlot slots[CProgPlaySectionImpl::kSlotCount];
  FakeRTC rtc;
  CProgEditSectionImpl edit;
  CProgPlaySectionImpl play;
};

constexpr uint32_t kProt = PF_PROTECTED;

TEST(InitProgram, TheBytesOtherBehaviourReadsFrom) {
  const uint8_t* r = InitProgramRecord();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r), 24), "InitProgram A000        ");
  // The insert effects are blocks of 76 bytes from offset 24, so slot k = 2 starts at 24 + 152 =
  // 176.
  for (int k = 0; k < 5; ++k) {
    const uint8_t* slot = r + 24 + 76 * k;
    EXPECT_EQ(slot[65], 16) << k;
    EXPECT_EQ(slot[66], 2 + k) << k;
    EXPECT_EQ(slot[68], 64) << k;
    EXPECT_EQ(slot[70], 127) << k;
    EXPECT_EQ(slot[71], 127) << k;
  }
  for (int block : {616, 624}) {
    EXPECT_EQ(r[block], 25);
    EXPECT_EQ(r[block + 3], 16);
    // A word with its low byte first: 3999 is stored as 0x9F, 0x0F.
    EXPECT_EQ(r[block + 4] | r[block + 5] << 8, 3999);
    EXPECT_EQ(r[block + 7], 4);
  }
  EXPECT_EQ(r[543], 127);
  EXPECT_EQ(r[612], 127);
  EXPECT_EQ(r[792] | r[793] << 8, 12000);
  EXPECT_EQ(std::vector<int>(r + 852, r + 856), (std::vector<int>{1, 2, 3, 4}));
  // The EQ switch is bit 7 of this byte, over the trim, so a plain 99 also means that the switch
  // is off.
  EXPECT_EQ(r[856], 99);
  EXPECT_EQ(std::vector<int>(r + 822, r + 827), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(r[836] & 0x0F, 0);        // Single
  EXPECT_EQ(r[836 + 168] & 3, 1);     // OSC1 zone 0 on
  EXPECT_EQ(r[836 + 168 + 94], 127);  // top velocity
  EXPECT_EQ(GetOSCModeOfRecord(r), 0);
  // The tone adjust is the default block (the one LoadDefaultToneAdjust copies), not empty.
  EXPECT_EQ(std::vector<uint8_t>(r + 864, r + 928),
            std::vector<uint8_t>(kDefaultToneAdjustBlock.begin(), kDefaultToneAdjustBlock.end()));
  // The tone adjust holds eight knob entries of four bytes from 864, then eight switch entries
  // from 896 (864 + 32). The first byte of an entry is its target code, hence the steps of four.
  EXPECT_EQ(std::vector<int>({r[864], r[868], r[872], r[876], r[880], r[884], r[888], r[892]}),
            (std::vector<int>{48, 65, 63, 58, 5, 6, 7, 8}));
  EXPECT_EQ(r[896], 52);
  // 914 is 896 + 4 * 4 + 2, the value word of the entry with index 4. The cast to int16_t turns
  // 0xFFFF into -1; without it the comparison would see 65535.
  EXPECT_EQ(int16_t(r[914] | r[915] << 8), -1);  // switch 4's value
}

TEST(ProgramTables, OSC2MirrorsOSC1) {
  const ParamTableDesc& t = ProgOSCTable;
  std::vector<const ParamInfo*> osc1, osc2;
  for (uint32_t i = 0; i < t.count; ++i) {
    int page = (t.rows[i].id >> 8) & 0xFF;
    // A negative id is no page address, yet its bits could fall into one of the page ranges below.
    if (t.rows[i].id < 0) continue;
    if (page >= 0x03 && page <= 0x11 && page != 0x12) osc1.push_back(&t.rows[i]);
    if (page >= 0x13 && page <= 0x21) osc2.push_back(&t.rows[i]);
  }
  // The sizes are asserted before the loop, which indexes osc2 by osc1's positions. Rows are
  // paired by position, so the two halves of the table must also keep the same order.
  ASSERT_EQ(osc1.size(), 343u);  // 342 rows of the block and the zone-0 number row
  ASSERT_EQ(osc2.size(), 343u);
  for (size_t i = 0; i < osc1.size(); ++i) {
    // Row 0x0302 therefore has its twin at 0x1302, with its data 440 bytes further on. An OSC1 row
    // added without its twin, or in another place, breaks this.
    EXPECT_EQ(osc2[i]->id, osc1[i]->id + 0x1000);
    EXPECT_EQ(osc2[i]->offset, osc1[i]->offset + 440);
    EXPECT_EQ(osc2[i]->kind, osc1[i]->kind);
  }
}

// ---- Program play ----

TEST_F(ProgramSections, PanTextsAndWriteRefreshesTheEffectSlots) {
  // 64 is the centre. Below it the text counts 64 - value, so 1 is L063; above it value - 64, so
  // 127 is R063.
  for (auto [value, text] : {std::pair{1, "L063"}, {63, "L001"}, {64, "C064"}, {65, "R001"}, {127, "R063"}}) {
    play.SetValueEx(pp::kIfx1Pan, value, SVF_FORCE, 0);
    EXPECT_EQ(play.GetValueText(pp::kIfx1Pan).Long(), text) << value;
  }
  uint8_t record[kProgramRecordSize];
  std::memcpy(record, InitProgramRecord(), sizeof record);
  record[24 + 76 * 2 + 64] = 33;  // IFX3 type
  record[608] = 7;                // TFX type
  CSink sink;
  play.AddSink(&sink);
  // The record is changed as bytes, not through rows, so the slots can learn their new types from
  // nothing but this write.
  EXPECT_EQ(play.Write(record, 0, kProgramRecordSize), kProgramRecordSize);
  play.RemoveSink(&sink);
  EXPECT_EQ(slots[CProgPlaySectionImpl::IFX3].type, 33);
  EXPECT_EQ(slots[CProgPlaySectionImpl::TFX].type, 7);
  // Stops the test on an empty log, before its first entry is read.
  ASSERT_FALSE(sink.log.empty());
  EXPECT_EQ(sink.log[0].code, SM_SECTIONCHANGED);
}

// A model root: the host proxy and the IRemoteSynth side that hands out the high-level section.
class CRootHost : public CImageHost, public CStubRemoteSynth {};

TEST_F(ProgramSections, HighLevelIdsGoToTheOwnersHighLevelSection) {
  CRootHost root;
  root.image = image.get();
  IProgEffectSlot* effects[CProgPlaySectionImpl::kSlotCount];
  for (int i = 0; i < CProgPlaySectionImpl::kSlotCount; ++i) effects[i] = &slots[i];
  CProgPlaySectionImpl rooted;
  rooted.Init(&root, &rtc, nullptr, &edit, image.get(), effects);
  // The edit section will do because the test compares addresses and calls nothing on it.
  ISection* highLevel = &edit;  // any section stands in for the root's high-level section
  struct Case {
    uint32_t id;
    bool highLevelId;
  };
  // The ids lie on both sides of the borders of the two ranges, 0x91000000 to 0x91003FFF and
  // 0x98000000 to 0x9800FFFF. Cast to int for the lookup they are negative, so the range check
  // must treat them as unsigned.
  const Case cases[] = {{0x91000000u, true},  {0x91003FFFu, true},  {0x98000000u, true},  {0x9800FFFFu, true},
                        {0x90FFFFFFu, false}, {0x91004000u, false}, {0x98010000u, false}, {0x0000u, false}};
  // With no high-level section on offer, the lookup still succeeds and answers with the play
  // section itself, so a caller gets a usable pointer in both rounds.
  for (bool offered : {false, true}) {
    root.highLevelParamSection = offered ? highLevel : nullptr;
    for (const Case& c : cases) {
      ISection* out = nullptr;
      ASSERT_TRUE(rooted.GetSubSection(static_cast<int>(c.id), &out)) << std::hex << c.id;
      EXPECT_EQ(out, c.highLevelId && offered ? highLevel : static_cast<ISection*>(&rooted)) << std::hex << c.id;
      // An owner that is no model root offers nothing: the section answers itself.
      ASSERT_TRUE(play.GetSubSection(static_cast<int>(c.id), &out));
      EXPECT_EQ(out, static_cast<ISection*>(&play)) << std::hex << c.id;
    }
  }
  // Forwarding the high-level ids must not disturb the ordinary lookup: page 0x01 still leads to
  // the tone adjust.
  ISection* tone = nullptr;
  ASSERT_TRUE(rooted.GetSubSection(0x0100, &tone));
  EXPECT_EQ(tone, static_cast<ISection*>(&rooted.ToneAdjust()));
}

TEST_F(ProgramSections, DrumTrackOutputOfANonDrumProgramReadsLR) {
  play.SetValueEx(pp::kDrumTrackBus, 0, SVF_FORCE, 0);
  play.SetValueEx(pp::kDrumTrackProgram, 5, SVF_FORCE, 0);  // A005: no record from this owner
  // The record keeps the chosen 0 while reading gives 1. The choice is masked, not overwritten, so
  // it can count again once a drum program is selected.
  EXPECT_EQ(play.GetStoredValue(pp::kDrumTrackBus), 0);
  EXPECT_EQ(play.GetValue(pp::kDrumTrackBus), 1);
  EXPECT_EQ(Flags(play, pp::kDrumKitIfx3Bus) & kProt, kProt);  // DKit output, no record: the kit buses are closed
}

TEST_F(ProgramSections, DrumTrackProgramGivesItsEQAndKitRouting) {
  uint8_t* a010 = image->Program(0, 10);
  std::memcpy(a010, InitProgramRecord(), kProgramRecordSize);
  // One byte carries two settings: bit 7 is the EQ switch, the low bits are the trim, here 40.
  a010[856] = 0x80 | 40;
  a010[858] = 100;
  a010[859] = static_cast<uint8_t>(-5);
  // Gains are signed bytes: -5 is stored as 0xFB and -36, below, as 0xDC. Reading them back
  // without the sign would give 251 and 220.
  a010[860] = 7;
  a010[861] = static_cast<uint8_t>(-36);
  a010[836] = 2;  // Drums, kit 4
  a010[836 + 170] = 4;
  // A kit has 196 bytes per key from offset 24, with the key's bus at byte 189 of its block, so
  // key 3's bus is at 24 + 588 + 189 = 801.
  image->DrumKit(4)[24 + 196 * 3 + 189] = 3;  // key 3 goes to IFX3
  // The switch must be on before the program is chosen, as the EQ is copied at that moment.
  play.SetValueEx(pp::kDrumTrackUseProgramEq, 1, SVF_FORCE, 0);
  play.SetValueEx(pp::kDrumTrackBus, 0, SVF_FORCE, 0);
  host.Link().TakeCalls();
  play.SetValue(pp::kDrumTrackProgram, 10);
  EXPECT_EQ(host.Link().TakeCalls(),
            (std::vector<LinkCall>{LinkCall::Param(2, pp::kDrumTrackProgram, 10)}));  // EQ not sent
  EXPECT_EQ(play.GetValue(pp::kDrumTrackEqTrim), 40);
  EXPECT_EQ(play.GetValue(pp::kDrumTrackEqLowGain), -5);
  EXPECT_EQ(play.GetValue(pp::kDrumTrackEqMidFrequency), 100);
  EXPECT_EQ(play.GetValue(pp::kDrumTrackEqMidGain), 7);
  EXPECT_EQ(play.GetValue(pp::kDrumTrackEqHighGain), -36);
  EXPECT_EQ(play.GetValue(pp::kDrumTrackBus), 0);  // a Drums program keeps "DKit"
  // The bus of the single routed key opens the IFX3 row; the IFX2 row, to which no key was sent,
  // stays closed.
  EXPECT_EQ(Flags(play, pp::kDrumKitIfx3Bus) & kProt, 0u);
  EXPECT_EQ(Flags(play, pp::kDrumKitIfx2Bus) & kProt, kProt);

  play.SetValueEx(pp::kDrumTrackUseProgramEq, 0, SVF_FORCE, 0);
  // The source record now differs from the copy, so choosing program 10 again would show 9 if the
  // copy still took place.
  a010[859] = 9;
  play.SetValue(pp::kDrumTrackProgram, 10);
  EXPECT_EQ(play.GetValue(pp::kDrumTrackEqLowGain), -5);  // with the switch off nothing is copied
}

// A knob takes the edited value at once. A switch that is off has no place for it among its own
// values, so it goes to ToneAdjustOffValues under the switch's index, to be written back later.
// Both updates are silent: the link sees just the two oscillator edits.
TEST_F(ProgramSections, EditedTargetsAreMirroredIntoTheToneAdjust) {
  play.SetValueEx(pp::kToneAdjustKnob1Target, 33, SVF_FORCE, 0);    // knob 0 -> Detune
  play.SetValueEx(pp::kToneAdjustSwitch1Target, 32, SVF_FORCE, 0);  // switch 0 -> Number of Voices, off
  Osc().SetValueEx(0x0002, 1, SVF_FORCE, 0);                        // Mono: the voice rows are open
  host.Link().TakeCalls();
  int onValue = play.GetValue(pp::kToneAdjustSwitch1OnValue);
  Osc().SetValue(0x000A, 12);
  Osc().SetValue(0x0008, 5);
  EXPECT_EQ(play.GetValue(pp::kToneAdjustKnob1Value), 12);
  EXPECT_EQ(ToneAdjustOffValues[0], 5);
  EXPECT_EQ(play.GetValue(pp::kToneAdjustSwitch1OnValue), onValue);  // the switch is off: its on-value stays
  EXPECT_EQ(host.Link().TakeCalls(),
            (std::vector<LinkCall>{LinkCall::Param(3, 0x000A, 12), LinkCall::Param(3, 0x0008, 5)}));
}

// The two switches share a rule, staying out of the record, but not a place: ClearEditorByte
// resets the oscillator switch and leaves the kit switch at 1. The kit switch is not sent even
// though its flags ask for everything.
TEST_F(ProgramSections, EditorSwitchesLiveInTheSectionAndOnlyPositiveIdsAreSent) {
  std::vector<uint8_t> before(Program(), Program() + kProgramRecordSize);
  host.Link().TakeCalls();
  play.SetValue(pp::kOsc1EditorSwitch, 1);
  play.SetValueEx(pp::kDrumKitToIfx2, 1, SVF_ALL | SVF_FORCE, 0);
  EXPECT_EQ(play.GetValue(pp::kOsc1EditorSwitch), 1);
  EXPECT_EQ(play.GetValue(pp::kDrumKitToIfx2), 1);
  EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(2, pp::kOsc1EditorSwitch, 1)}));
  EXPECT_EQ(std::vector<uint8_t>(Program(), Program() + kProgramRecordSize), before);
  play.ClearEditorByte();
  EXPECT_EQ(play.GetValue(pp::kOsc1EditorSwitch), 0);
  EXPECT_EQ(play.GetValue(pp::kDrumKitToIfx2), 1);
}

TEST_F(ProgramSections, DoubleSizeIFX2HidesIFX3AndCapsIFX1) {
  play.SetValue(pp::kIfx2Type, 180);
  EXPECT_EQ(play.GetStoredValue(pp::kIfx2Type), 180);
  // Type 180 occupies IFX2 and IFX3. IFX1 can then no longer take a double type itself, as the
  // slot after it is in use, so its list ends at 171.
  EXPECT_EQ(Row(play, pp::kIfx1Type).maxValue, 171);
  EXPECT_NE(Flags(play, pp::kIfx3Type) & PF_HIDDEN, 0u);
  EXPECT_NE(Flags(play, pp::kIfx3On) & PF_HIDDEN, 0u);
  for (int id : {pp::kIfx3Pan, pp::kIfx3Bus, pp::kIfx3Send1, pp::kIfx3Send2, pp::kIfx3FxCtrlBus, pp::kIfx3Chain,
                 pp::kIfx3ChainTarget}) {
    EXPECT_EQ(Flags(play, id) & (kProt | PF_HIDDEN), kProt | PF_HIDDEN) << std::hex << id;
  }
  // These slots have no following slot to take over, so they are held to the single types at all
  // times in this test.
  for (int id : {pp::kIfx5Type, pp::kMfx2Type, pp::kTfxType}) EXPECT_EQ(Row(play, id).maxValue, 171) << std::hex << id;
}

// A chain target travels as the distance from the next slot: for IFX1 a received 0 is stored as 0
// + 2, and for IFX3 target 5 is sent as 5 - 4 = 1. The two bus values tried here travel 6 higher
// than they are stored: 6 as 12, and 7 as 13.
TEST_F(ProgramSections, ChainAndBusValuesTravelInTheirMessageForm) {
  play.OnRcvParamChange(pp::kIfx1ChainTarget, 0, kExtraReceived);
  EXPECT_EQ(play.GetStoredValue(pp::kIfx1ChainTarget), 2);
  host.Link().TakeCalls();
  play.SetValue(pp::kIfx3ChainTarget, 5);
  EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(2, pp::kIfx3ChainTarget, 1)}));

  play.OnRcvParamChange(pp::kProgramBusSelect, 12, kExtraReceived);
  EXPECT_EQ(play.GetValue(pp::kProgramBusSelect), 6);
  play.SetValue(pp::kProgramBusSelect, 6);
  EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(2, pp::kProgramBusSelect, 12)}));
  play.OnRcvParamChange(pp::kDrumTrackBus, 13, kExtraReceived);
  EXPECT_EQ(play.GetStoredValue(pp::kDrumTrackBus), 7);
  EXPECT_TRUE(host.Link().Calls().empty());
}

TEST_F(ProgramSections, PresetDrumPatternBankCutsAUserNumberTo605) {
  play.SetValue(pp::kDrumBank, 1);
  play.SetValue(pp::kDrumPattern, 900);
  host.Link().TakeCalls();
  // Bank 1 allowed 900, bank 0 does not. The bank goes out before the corrected number, so the
  // instrument receives 605 when it already has the bank it belongs to.
  play.SetValue(pp::kDrumBank, 0);
  EXPECT_EQ(play.GetStoredValue(pp::kDrumPattern), 605);
  EXPECT_EQ(host.Link().TakeCalls(),
            (std::vector<LinkCall>{LinkCall::Param(2, pp::kDrumBank, 0), LinkCall::Param(2, pp::kDrumPattern, 605)}));
}

// Mode 1 is momentary: a state left at 1 would have nothing to release it, so it drops to 0 and
// its row is closed. The reset itself is not sent, just the mode.
TEST_F(ProgramSections, MomentarySwitchForcesItsStateToZeroWithoutSending) {
  play.SetValue(pp::kSw1State, 1);
  host.Link().TakeCalls();
  play.SetValue(pp::kSw1Mode, 1);
  EXPECT_EQ(play.GetStoredValue(pp::kSw1State), 0);
  EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(2, pp::kSw1Mode, 1)}));
  EXPECT_EQ(Flags(play, pp::kSw1State) & kProt, kProt);
}

// INT32_MIN in min or max means that the limit is not checked. flags is compared exactly over the
// two bits, so 0 demands a row that is both open and visible.
struct RowRule {
  const char* name;
  std::vector<std::pair<int, int>> state;  // play ids set first (0x10000 + id: oscillator view)
  int id;
  uint32_t flags;  // the flag bits expected of PF_PROTECTED | PF_HIDDEN
  int min = INT32_MIN, max = INT32_MIN;
};

TEST_F(ProgramSections, RowRulesFollowTheProgramState) {
  const RowRule rules[] = {
      {"single protects the kit routing", {}, pp::kUseDrumKitBusSetting, kProt},
      {"single protects OSC2 values", {}, pp::kOsc2Value, kProt},
      {"double opens OSC2 values", {{0x10000, 1}}, pp::kOsc2Picture, 0},
      {"drums with routing protect the bus",
       {{0x10000, 2}, {pp::kUseDrumKitBusSetting, 1}},
       pp::kProgramBusSelect,
       kProt},
      {"drums without routing leave the bus", {{0x10000, 2}}, pp::kProgramBusSelect, 0},
      {"momentary SW2 protects its state", {{pp::kSw2Mode, 1}}, pp::kSw2State, kProt},
      {"control block off protects its source", {{pp::kControl1ResetSync, 0}}, pp::kControl1Source, kProt},
      {"tempo sync off protects the tempo", {{pp::kControl2MidiTempoSync, 0}}, pp::kControl2Tempo, kProt},
      {"Start Immediately protects the option row", {{pp::kDrumTriggerMode, 0}}, pp::kDrumLatch, kProt},
      {"preset arpeggio caps the gate", {{pp::kArpPattern, 2}}, pp::kArpGate, 0, INT32_MIN, 100},
      {"user arpeggio allows Step", {{pp::kArpPattern, 7}}, pp::kArpVelocity, 0, INT32_MIN, 129},
      {"top key at least the bottom key", {{pp::kArpBottomKey, 40}}, pp::kArpTopKey, 0, 40},
      {"chain to a single slot protects the outputs", {{pp::kIfx1Chain, 1}}, pp::kIfx1Pan, kProt},
      {"chain to a double slot keeps them",
       {{pp::kIfx2Type, 180}, {pp::kIfx1Chain, 1}, {pp::kIfx1ChainTarget, 3}},
       pp::kIfx1Send2,
       0},
      {"double MFX1 hides MFX2 on/off", {{pp::kMfx1Type, 190}}, pp::kMfx2On, 0x2 | PF_HIDDEN},
      {"double MFX1 protects the chain level", {{pp::kMfx1Type, 190}}, pp::kMfxChainLevel, kProt},
      {"DKit output protects the IFX kit buses", {{pp::kDrumTrackBus, 0}}, pp::kDrumKitIfx3Bus, kProt},
      {"an IFX output protects the levels", {{pp::kDrumTrackBus, 3}}, pp::kDrumTrackSend1, kProt},
      {"a non-DKit output closes the kit buses", {{pp::kDrumTrackBus, 1}}, pp::kDrumKitIfx1Bus, kProt},
      {"L/R output keeps the levels", {{pp::kDrumTrackBus, 1}}, pp::kDrumTrackSend2, 0},
      {"double IFX1 hides IFX2 on/off", {{pp::kIfx1Type, 172}}, pp::kIfx2On, 0x2 | PF_HIDDEN},
      {"double IFX1 removes IFX2's chain", {{pp::kIfx1Type, 172}}, pp::kIfx2ChainTarget, kProt | PF_HIDDEN},
      {"double IFX4 removes IFX5's outputs", {{pp::kIfx4Type, 193}}, pp::kIfx5FxCtrlBus, kProt | PF_HIDDEN},
      {"IFX4 chained to a single IFX5 closes its outputs", {{pp::kIfx4Chain, 1}}, pp::kIfx4Pan, kProt},
      {"double MFX1 removes the MFX2 level", {{pp::kMfx1Type, 180}}, pp::kMfx2Return, kProt | PF_HIDDEN},
      {"Start Immediately protects the trigger zone", {{pp::kDrumTriggerMode, 0}}, pp::kDrumTrackBottomKey, kProt},
      {"bottom key at most the top key",
       {{pp::kDrumTriggerMode, 1}, {pp::kDrumTrackTopKey, 50}},
       pp::kDrumTrackBottomKey,
       0,
       INT32_MIN,
       50},
      {"bottom velocity of the arpeggio at most the top",
       {{pp::kArpTopVelocity, 90}},
       pp::kArpBottomVelocity,
       0,
       INT32_MIN,
       90},
      {"editor kit switches closed in Single", {}, pp::kDrumKitToIfx1, kProt},
  };
  for (const RowRule& rule : rules) {
    // Each rule starts from the init record, so the edits of one do not reach the next and a rule
    // can be added or moved freely.
    std::memcpy(Program(), InitProgramRecord(), kProgramRecordSize);
    for (auto [id, value] : rule.state) {
      // The marker 0x10000 is taken off again to get the oscillator view's id: {0x10000, 2} sets
      // row 0x0000, the oscillator mode, to Drums.
      if (id >= 0x10000) {
        Osc().SetValueEx(id - 0x10000, value, SVF_FORCE, 0);
      } else {
        play.SetValueEx(id, value, SVF_FORCE, 0);
      }
    }
    // The row is fetched after the last edit of the state, as limits such as the arpeggio's top
    // key depend on other rows' values.
    ParamInfo row = Row(play, rule.id);
    EXPECT_EQ(row.flags & (kProt | PF_HIDDEN), rule.flags) << rule.name;
    if (rule.min != INT32_MIN) {
      EXPECT_EQ(row.minValue, rule.min) << rule.name;
    }
    if (rule.max != INT32_MIN) {
      EXPECT_EQ(row.maxValue, rule.max) << rule.name;
    }
  }
}

TEST_F(ProgramSections, InsertEffectTypeAnnouncesItsDependants) {
  const std::vector<int> expected[5] = {
      {pp::kIfx2Type, pp::kIfx2On, pp::kIfx2ChainTarget, pp::kIfx2Chain, pp::kIfx2Pan, pp::kIfx2Bus, pp::kIfx2Send1,
       pp::kIfx2Send2, pp::kIfx2FxCtrlBus},
      {pp::kIfx3Type, pp::kIfx3On, pp::kIfx3ChainTarget, pp::kIfx3Chain, pp::kIfx3Pan, pp::kIfx3Bus, pp::kIfx3Send1,
       pp::kIfx3Send2, pp::kIfx3FxCtrlBus},
      {pp::kIfx4Type, pp::kIfx4On, pp::kIfx4Chain, pp::kIfx4Pan, pp::kIfx4Bus, pp::kIfx4Send1, pp::kIfx4Send2,
       pp::kIfx4FxCtrlBus},
      {pp::kIfx5Type, pp::kIfx5On, pp::kIfx5Pan, pp::kIfx5Bus, pp::kIfx5Send1, pp::kIfx5Send2, pp::kIfx5FxCtrlBus},
      {pp::kIfx1On, pp::kIfx1Pan, pp::kIfx1Bus, pp::kIfx1Send1, pp::kIfx1Send2, pp::kIfx1FxCtrlBus,
       pp::kIfx1SendSelect},
  };
  // Slots IFX1 to IFX4 announce the rows of the slot after them, which a double type takes over or
  // gives back; IFX5 has none after it and announces IFX1's. The lists are compared in order, and
  // a new sink for each slot keeps them apart.
  for (int k = 0; k < 5; ++k) {
    CSink sink;
    play.AddSink(&sink);
    // Called directly, without an edit, so the log holds this method's notices alone. Adding k to
    // the first type row relies on the five type ids being consecutive.
    play.NotifyFXDependants(pp::kIfx1Type + k, 0);
    play.RemoveSink(&sink);
    EXPECT_EQ(sink.Infos(), expected[k]) << k;
  }
}

// ---- Oscillator view ----

TEST_F(ProgramSections, ModeChangesRestoreRememberedKitsAndMultisamples) {
  // The virtual clock records the waits, so the test can check the pause before the start offsets.
  ScopedVirtualClock clock;
  // Multisample 7 with start offset 2 is what Single mode has to remember; both come back when the
  // mode returns to Double further down.
  Osc().SetValue(0x0302, 7);
  Osc().SetValue(0x0304, 2);
  host.Link().TakeCalls();
  Osc().SetValue(0x0000, 3);  // Single -> Double Drums: the kits remembered from before (none: 0)
  EXPECT_EQ(host.Link().TakeCalls(),
            (std::vector<LinkCall>{LinkCall::Param(3, 0x0000, 5), LinkCall::Param(3, 0x0302, 0),
                                   LinkCall::Param(3, 0x1302, 0)}));
  EXPECT_TRUE(clock.Sleeps().empty());
  // Kit 50 is remembered in its turn when the double drum mode is left, and returns in Drums mode,
  // sent as 50 + 96 = 146.
  Osc().SetValue(0x0302, 50);
  host.Link().TakeCalls();
  Osc().SetValue(0x0000, 1);  // Double Drums -> Double: multisamples, then 250 ms later the offsets
  EXPECT_EQ(host.Link().TakeCalls(),
            (std::vector<LinkCall>{LinkCall::Param(3, 0x0000, 1), LinkCall::Param(3, 0x0302, 7),
                                   LinkCall::Param(3, 0x1302, 0), LinkCall::Param(3, 0x0304, 2)}));
  EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>{250});  // OSC2's multisample 0 has no start offsets
  Osc().SetValue(0x0000, 2);  // Double -> Drums: OSC1 gets its kit back; OSC2 is closed in Drums
  EXPECT_EQ(Osc().GetValue(0x0302), 50);
  EXPECT_EQ(host.Link().TakeCalls(),
            (std::vector<LinkCall>{LinkCall::Param(3, 0x0000, 2), LinkCall::Param(3, 0x0302, 146)}));
}

// Which correction applies depends on where the received number lies: 146 loses 96 and gives 50,
// 60 loses 16 and gives 44, and 40 is kept as it is.
TEST_F(ProgramSections, DrumKitsAndModeAreRenumberedOnTheWire) {
  Osc().SetValueEx(0x0000, 2, SVF_FORCE, 0);
  host.Link().TakeCalls();
  Osc().SetValueEx(0x0302, 50, SVF_TRANSMIT, 0);
  EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(3, 0x0302, 146)}));
  for (auto [sent, stored] : {std::pair{146, 50}, {60, 44}, {40, 40}}) {
    Osc().OnRcvParamChange(0x0302, sent, kExtraReceived);
    EXPECT_EQ(Osc().GetStoredValue(0x0302), stored) << sent;
  }
  Osc().SetValueEx(0x0000, 3, SVF_TRANSMIT, 0);
  EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(3, 0x0000, 5)}));
  // Mode 1 comes in first so that the following 5 has something to change; the mode was already 3
  // and the test would otherwise prove nothing.
  Osc().OnRcvParamChange(0x0000, 1, kExtraReceived);
  Osc().OnRcvParamChange(0x0000, 5, kExtraReceived);
  EXPECT_EQ(Osc().GetValue(0x0000), 3);
  // Mode 3 is 5 in the record as well as on the wire; the renumbering is between the row's value
  // and both of them.
  EXPECT_EQ(Program()[836] & 0x0F, 5);
  EXPECT_TRUE(host.Link().Calls().empty());
}

// The program EQ of the program edit pages: the oscillator view's own rows over the play
// section's bytes, on the wire as the play section's rows both ways.
TEST_F(ProgramSections, EqRowsOfTheOscillatorViewTravelAsThePlaySectionsRows) {
  namespace po = ids::ProgOSC;
  // byte is an offset into the program record and stored the whole byte expected there after the
  // edit. The order of the cases counts for byte 856, which two rows share: the trim puts 40 into
  // it, then the switch adds bit 7 and must keep the 40. Gains are signed bytes, so -7 is 0xF9 and
  // -36 is 0xDC.
  struct Case {
    int osc, play, value, byte, stored;
  };
  const Case cases[] = {
      {po::kEqTrim, pp::kEqTrim, 40, 856, 40},
      {po::kEqSwitch, pp::kEqSwitch, 1, 856, 0x80 | 40},
      {po::kEqMidFrequency, pp::kEqMidFrequency, 120, 858, 120},
      {po::kEqLowGain, pp::kEqLowGain, -7, 859, 0xF9},
      {po::kEqMidGain, pp::kEqMidGain, 36, 860, 36},
      {po::kEqHighGain, pp::kEqHighGain, -36, 861, 0xDC},
  };
  host.Link().TakeCalls();
  for (const Case& c : cases) {
    // Attached just around the edit, so the single notice expected below is the one this edit
    // caused on the play section.
    CSink playSink;
    play.AddSink(&playSink);
    Osc().SetValue(c.osc, c.value);
    play.RemoveSink(&playSink);
    EXPECT_EQ(Program()[c.byte], c.stored) << std::hex << c.osc;
    EXPECT_EQ(play.GetValue(c.play), c.value) << std::hex << c.osc;
    // The message bears the play section's page class and id, not those of the edited row, and
    // goes out once although two sections show the value.
    EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(PC_PROGPLAY, c.play, c.value)}))
        << std::hex << c.osc;
    ASSERT_EQ(playSink.log.size(), 1u) << std::hex << c.osc;
    EXPECT_EQ(playSink.log[0].code, SM_PARAMCHANGED);
    EXPECT_EQ(playSink.log[0].id, c.play);
  }
  // The instrument's change of a play-section EQ row shows on the oscillator view's row; its own
  // ids never come from the instrument and change nothing.
  CSink oscSink;
  Osc().AddSink(&oscSink);
  play.OnRcvParamChange(pp::kEqMidGain, -12, kExtraReceived);
  Osc().OnRcvParamChange(po::kEqMidGain, 5, kExtraReceived);
  Osc().RemoveSink(&oscSink);
  EXPECT_EQ(Osc().GetValue(po::kEqMidGain), -12);
  ASSERT_EQ(oscSink.log.size(), 1u);
  EXPECT_EQ(oscSink.log[0].code, SM_PARAMCHANGED);
  EXPECT_EQ(oscSink.log[0].id, po::kEqMidGain);
  // Neither a received change nor its passing on to the other view may send anything.
  EXPECT_TRUE(host.Link().Calls().empty());
}

TEST_F(ProgramSections, ZoneBankChangeResetsNumberSentAndOffsetSilently) {
  Osc().SetValueEx(0x0302, 5, SVF_FORCE, 0);
  Osc().SetValueEx(0x0304, 1, SVF_FORCE, 0);
  Osc().SetValueEx(0x0305, 1, SVF_FORCE, 0);
  host.Link().TakeCalls();
  // A new bank makes the old selection meaningless. The number goes to 0 and is sent; the start
  // offset (0x0304) and reverse (0x0305) go to 0 without a message.
  Osc().SetValue(0x0301, 1);
  EXPECT_EQ(host.Link().TakeCalls(),
            (std::vector<LinkCall>{LinkCall::Param(3, 0x0301, 1), LinkCall::Param(3, 0x0302, 0)}));
  EXPECT_EQ(Osc().GetStoredValue(0x0302), 0);
  EXPECT_EQ(Osc().GetStoredValue(0x0304), 0);
  EXPECT_EQ(Osc().GetStoredValue(0x0305), 0);
  // A stored number beyond the bank's name list is shown as "----", not read past the list.
  Osc().SetValueEx(0x0301, 0, SVF_FORCE, 0);
  // Written straight into the bytes, low byte first: 0x03E8 is 1000.
  Program()[836 + 170] = 0xE8;  // 1000
  Program()[836 + 171] = 0x03;
  EXPECT_EQ(Osc().GetValueText(0x0302).Long(), "----");
  EXPECT_EQ(Osc().GetValueText(0x0301).Long(), "Mono");
}

TEST_F(ProgramSections, ReceivedModeChangeOnlyReannouncesTheRows) {
  // The two oscillator blocks of 440 bytes each, from 168 to 1048 behind the mode byte. A local
  // mode change would restore remembered kits or multisamples here; a received one must leave
  // these bytes alone.
  std::vector<uint8_t> before(Program() + 836 + 168, Program() + 836 + 1048);
  CSink sink;
  Osc().AddSink(&sink);
  Osc().OnRcvParamChange(0x0000, 2, kExtraReceived);
  Osc().RemoveSink(&sink);
  EXPECT_EQ(std::vector<uint8_t>(Program() + 836 + 168, Program() + 836 + 1048), before);
  // A set, since a row may be announced more than once; the test asks just that the listed rows
  // are among those announced.
  std::set<int> infos;
  for (int id : sink.Infos()) infos.insert(id);
  for (int id = 0x0300; id <= 0x0348; ++id) EXPECT_TRUE(infos.count(id)) << std::hex << id;
  for (int id : {0x1348, 0x1618, 0x1A21, 0x2114, 0x2206}) EXPECT_TRUE(infos.count(id)) << std::hex << id;
  EXPECT_TRUE(host.Link().Calls().empty());
}

TEST_F(ProgramSections, OptionalBanksGiveTheirListsOffsetsAndReverse) {
  CExBankRegistry registry;
  ASSERT_TRUE(registry.AddBank(0x21, "OPT1", "Option one", 3));
  ASSERT_TRUE(registry.AddBank(0x22, "OPT2", "Option two", 2));
  CExBankInfo* first = registry.GetBankAt(0);
  // The arguments are the sample's number, how many start offsets it has, whether reverse is
  // disabled, and its name.
  first->AddSample(700, 3, false, "Alpha");
  first->AddSample(701, 0, false, "Beta");
  first->AddSample(702, 0, true, "Gamma");
  registry.GetBankAt(1)->AddSample(800, 0, true, "Delta");
  // The section keeps using the registry after this call, and the registry is local, so it is
  // taken away again with nullptr at the end of the test.
  edit.SetExBankRegistry(&registry);

  Osc().SetValue(0x0301, 4);
  EXPECT_EQ(Program()[836 + 169], 0x21);  // the bank's id is stored
  // Values 0 to 3 are the built-in banks and the optional ones follow in registry order, so two
  // added banks make 5 the highest value.
  EXPECT_EQ(Row(Osc(), 0x0301).maxValue, 5);
  ParamInfo number = Row(Osc(), 0x0302);
  // The row counts positions in the bank's list, 0 to 2 for three samples, while the record keeps
  // the sample's own number.
  EXPECT_EQ(number.minValue, 0);
  EXPECT_EQ(number.maxValue, 2);
  Osc().SetValue(0x0302, 1);
  EXPECT_EQ(Program()[836 + 170] | Program()[836 + 171] << 8, 701);  // position 1 is sample 701
  EXPECT_EQ(Osc().GetValueText(0x0302).Long(), "701:Beta                    ");
  // Position 1, with no start offsets of its own, is selected, so the 3 shows that the selected
  // sample does not set this limit.
  EXPECT_EQ(Row(Osc(), 0x0304).maxValue, 3);  // the bank's first sample has 3 start offsets
  EXPECT_EQ(Flags(Osc(), 0x0305) & kProt, 0u);

  Osc().SetValue(0x0301, 5);
  EXPECT_EQ(Flags(Osc(), 0x0304) & kProt, kProt);  // no start offsets
  EXPECT_EQ(Flags(Osc(), 0x0305) & kProt, kProt);  // reverse disabled
  edit.SetExBankRegistry(nullptr);
}

TEST_F(ProgramSections, ToneAdjustBankTargetSelectsTheOptionalBank) {
  CExBankRegistry registry;
  ASSERT_TRUE(registry.AddBank(0x21, "OPT1", "Option one", 2));
  registry.GetBankAt(0)->AddSample(700, 0, false, "Alpha");
  registry.GetBankAt(0)->AddSample(705, 0, false, "Beta");
  play.SetExBankRegistry(&registry);
  ISection* tone = nullptr;
  ASSERT_TRUE(play.GetSubSection(pp::kToneAdjustKnob1Target, &tone));
  // One knob holds the bank and another the selection within it; the select knob's range and names
  // follow the bank knob's value.
  play.SetValueEx(pp::kToneAdjustKnob1Target, 41, SVF_FORCE, 0);  // knob 0 -> [OSC1] MS Bank
  play.SetValueEx(pp::kToneAdjustKnob2Target, 40, SVF_FORCE, 0);  // knob 1 -> [OSC1] Select
  EXPECT_EQ(Row(*tone, pp::kToneAdjustKnob1Value).maxValue, 4);
  tone->SetValueEx(pp::kToneAdjustKnob1Value, 4, SVF_FORCE, 0);
  // Through the tone adjust the bank is chosen by position: 4, the first after the built-in banks,
  // is stored as the bank's id 0x21.
  EXPECT_EQ(play.GetStoredValue(pp::kToneAdjustKnob1Value), 0x21);
  ParamInfo select = Row(*tone, pp::kToneAdjustKnob2Value);
  // Two samples give positions 0 and 1. Position 1 is shown, and stored below, as its sample
  // number 705.
  EXPECT_EQ(select.maxValue, 1);
  EXPECT_EQ(select.converter->ToString(1).Long(), "705 Beta                    ");
  tone->SetValueEx(pp::kToneAdjustKnob2Value, 1, SVF_FORCE, 0);
  EXPECT_EQ(play.GetStoredValue(pp::kToneAdjustKnob2Value), 705);

  play.SetValueEx(pp::kToneAdjustKnob1Value, 0x30, SVF_FORCE, 0);  // a bank the registry does not list: XL Stereo
  EXPECT_EQ(Row(*tone, pp::kToneAdjustKnob2Value).maxValue, 8);
  // The registry is a local that the fixture's section outlives, so the section must let go of it
  // here.
  play.SetExBankRegistry(nullptr);
}

TEST_F(ProgramSections, AMSMixerTypeHidesItsUnusedRows) {
  // For each type: the rows +0x01 .. +0x14 that stay visible.
  const std::set<int> visible[7] = {
      {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 5, 6}, {1, 7, 8}, {1, 9, 10}, {1, 11}, {12, 13, 14, 15, 16, 17, 18, 19, 20},
  };
  for (int t = 0; t < 7; ++t) {
    Osc().SetValueEx(0x1000, t, SVF_FORCE, 0);
    for (int n = 1; n <= 0x14; ++n) {
      bool hidden = (Flags(Osc(), 0x1000 + n) & PF_HIDDEN) != 0;
      // The comparison works both ways: a listed row that is hidden fails, and so does an unlisted
      // one that shows. For type 6 the rows 0x100C to 0x1014 stay visible.
      EXPECT_EQ(hidden, visible[t].count(n) == 0) << "type " << t << " row " << n;
    }
  }
}

// Outside the double modes every OSC2 row rests except its two AMS mixer types, which stay open to
// a choice (and take it).
TEST_F(ProgramSections, Osc2RowsRestOutsideDoubleModesButItsMixerTypes) {
  namespace osc = ids::ProgOSC;
  for (int mode : {0, 1, 2, 3}) {
    Osc().SetValueEx(osc::kOscMode, mode, SVF_FORCE, 0);
    // Modes 1 and 3 are the double ones, where OSC2 sounds and its rows are open.
    const uint32_t rest = mode == 1 || mode == 3 ? 0u : kProt;
    EXPECT_EQ(Flags(Osc(), osc::kOsc2Level) & kProt, rest) << "mode " << mode;
    EXPECT_EQ(Flags(Osc(), osc::kOsc2Ams1SourceA) & kProt, rest) << "mode " << mode;
    for (int type : {osc::kOsc2Ams1Type, osc::kOsc2Ams2Type}) {
      EXPECT_EQ(Flags(Osc(), type) & kProt, 0u) << "mode " << mode;
      // mode + 2 gives another type in each round, 2 to 5, so an edit that was refused would leave
      // the previous round's value and be noticed.
      Osc().SetValue(type, mode + 2);
      EXPECT_EQ(Osc().GetValue(type), mode + 2) << "mode " << mode;
    }
  }
}

// The modulation-source rows offer the 51 sources; a gate output uses its value or its source as
// its switch says; the scale list names its scales.
TEST_F(ProgramSections, SourceRowsGateSwitchesAndScaleTexts) {
  namespace osc = ids::ProgOSC;
  Osc().SetValueEx(osc::kLfoResetSource, 50, SVF_FORCE, 0);
  EXPECT_EQ(Osc().GetValueText(osc::kLfoResetSource).Long(), "Arp Step");
  Osc().SetValueEx(osc::kOsc2Ams1SourceB, 8, SVF_FORCE, 0);
  EXPECT_EQ(Osc().GetValueText(osc::kOsc2Ams1SourceB).Long(), "Common");
  EXPECT_EQ(Row(Osc(), osc::kOsc1Ams2GateAboveSource).maxValue, 50);

  Osc().SetValueEx(osc::kOscMode, 1, SVF_FORCE, 0);
  // Type 6 is the one whose gate rows are shown, so the rows looked at below are in use and their
  // protection comes from the switch alone.
  Osc().SetValueEx(osc::kOsc1Ams2Type, 6, SVF_FORCE, 0);
  // In each round one of the pair is open and the other closed, so the player cannot edit the one
  // that has no effect.
  for (int useSource : {0, 1}) {
    Osc().SetValueEx(osc::kOsc1Ams2GateBelowUseSource, useSource, SVF_FORCE, 0);
    EXPECT_EQ((Flags(Osc(), osc::kOsc1Ams2GateBelowValue) & kProt) != 0, useSource == 1);
    EXPECT_EQ((Flags(Osc(), osc::kOsc1Ams2GateBelowSource) & kProt) != 0, useSource == 0);
  }

  Osc().SetValueEx(osc::kScaleType, 1, SVF_FORCE, 0);
  EXPECT_EQ(Osc().GetValueText(osc::kScaleType).Long(), "Pure Major");
  Osc().SetValueEx(osc::kScaleType, 26, SVF_FORCE, 0);
  EXPECT_EQ(Osc().GetValueText(osc::kScaleType).Long(), "User Octave Scale 15");
}

// ---- Tone adjust ----

TEST_F(ProgramSections, SwitchOnDetuneWritesItsValueAndTheOffValueBack) {
  ISection* tone = nullptr;
  ASSERT_TRUE(play.GetSubSection(pp::kToneAdjustSwitch3Target, &tone));
  Osc().SetValueEx(0x000A, 7, SVF_FORCE, 0);
  tone->SetValue(pp::kToneAdjustSwitch3Target, 33);  // switch 2 -> Detune: off, its off value is the program's 7
  EXPECT_EQ(ToneAdjustOffValues[2], 7);
  EXPECT_EQ(tone->GetValue(pp::kToneAdjustSwitch3On), 0);
  // The on value is set while the switch is off: it has to wait in the tone adjust without
  // touching the program.
  tone->SetValue(pp::kToneAdjustSwitch3OnValue, 20);
  EXPECT_EQ(Osc().GetValue(0x000A), 7);  // switch off: the program keeps its value
  host.Link().TakeCalls();
  // Switching on writes 20 into the program, and switching off below puts the saved 7 back. In
  // both directions the link sees the switch itself and no message for Detune.
  tone->SetValue(pp::kToneAdjustSwitch3On, 1);
  EXPECT_EQ(Osc().GetValue(0x000A), 20);
  EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(2, pp::kToneAdjustSwitch3On, 1)}));
  tone->SetValue(pp::kToneAdjustSwitch3On, 0);
  EXPECT_EQ(Osc().GetValue(0x000A), 7);
  EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(2, pp::kToneAdjustSwitch3On, 0)}));
}

TEST_F(ProgramSections, ReapplyDerivesSlotValuesFromTheProgram) {
  Osc().SetValueEx(0x0009, 1, SVF_FORCE, 0);                        // Unison on
  Osc().SetValueEx(0x0008, 4, SVF_FORCE, 0);                        // 4 voices
  play.SetValueEx(pp::kToneAdjustSwitch1Target, 31, SVF_FORCE, 0);  // switch 0 -> Unison
  play.SetValueEx(pp::kToneAdjustSwitch2Target, 43, SVF_FORCE, 0);  // switch 1 -> [OSC1] Max #
  play.SetValueEx(pp::kToneAdjustKnob1Target, 32, SVF_FORCE, 0);    // knob 0 -> Number of Voices
  // The knob is deliberately given 2, which disagrees with the program's 4 voices, to show which
  // side wins.
  play.SetValueEx(pp::kToneAdjustKnob1Value, 2, SVF_FORCE, 0);
  host.Link().TakeCalls();
  // Values flow from the program to the tone adjust here, the reverse of an edit: the knob's 2
  // gives way to 4, and the program's own 4 is left as it was.
  play.ReapplyToneAdjust();
  EXPECT_EQ(play.GetValue(pp::kToneAdjustSwitch1On), 1);  // a linked switch carries the program's setting
  EXPECT_EQ(play.GetValue(pp::kToneAdjustSwitch1OnValue), 1);
  EXPECT_EQ(play.GetValue(pp::kToneAdjustSwitch2On), 1);  // a limit is switched on
  EXPECT_EQ(play.GetValue(pp::kToneAdjustKnob1Value), 4);
  EXPECT_EQ(Osc().GetValue(0x0008), 4);
  EXPECT_TRUE(host.Link().Calls().empty());
}

// After a program arrives, a knob whose target the program has no parameter for keeps the value the
// instrument stored with it; a knob on a program parameter or a sample selection is derived again.
TEST_F(ProgramSections, ReapplyKeepsTheKnobValuesTheProgramCannotGive) {
  // stored and afterReapply are equal where the program has no parameter to derive from. They
  // differ in the last two cases: Detune takes the program's 7 in place of 2, and the sample
  // selection goes from 12 to -1, its PROG setting.
  struct KnobCase {
    const char* target;
    int targetId;
    int valueId;
    int code;
    int stored;
    int afterReapply;
  } const cases[] = {
      {"F/A EG Release Time (relative)", pp::kToneAdjustKnob1Target, pp::kToneAdjustKnob1Value, 8, -11, -11},
      {"[OSC1] Tune (relative)", pp::kToneAdjustKnob2Target, pp::kToneAdjustKnob2Value, 38, -250, -250},
      {"LFO1 Stop (PROG/Off/On)", pp::kToneAdjustKnob3Target, pp::kToneAdjustKnob3Value, 25, 1, 1},
      {"[OSC1] Start Offset", pp::kToneAdjustKnob4Target, pp::kToneAdjustKnob4Value, 44, 3, 3},
      {"Detune (the program's 7)", pp::kToneAdjustKnob5Target, pp::kToneAdjustKnob5Value, 33, 2, 7},
      {"[OSC1] MS/DKit Select (PROG again)", pp::kToneAdjustKnob6Target, pp::kToneAdjustKnob6Value, 40, 12, -1},
  };
  Osc().SetValueEx(0x000A, 7, SVF_FORCE, 0);  // Detune 7
  for (const KnobCase& c : cases) {
    play.SetValueEx(c.targetId, c.code, SVF_FORCE, 0);
    play.SetValueEx(c.valueId, c.stored, SVF_FORCE, 0);
    // Makes sure the value was accepted as given; a value cut to a range here would make the
    // comparison after the reapply meaningless.
    ASSERT_EQ(play.GetValue(c.valueId), c.stored) << c.target;
  }
  host.Link().TakeCalls();
  // One call handles the six knobs together, so the cases also show that a knob which keeps its
  // value does not stop the others from being derived.
  play.ReapplyToneAdjust();
  for (const KnobCase& c : cases) EXPECT_EQ(play.GetValue(c.valueId), c.afterReapply) << c.target;
  EXPECT_EQ(Osc().GetValue(0x000A), 7);
  EXPECT_TRUE(host.Link().Calls().empty());
}

// After a program arrives, a switch the musician turned on stays on and one turned off stays off,
// but for a sample limit's switch, which is turned on; nothing is sent.
TEST_F(ProgramSections, ReapplyKeepsTheSwitchStatesTheRecordHolds) {
  // Two switches have the same target, one on and one off, so a state taken from the target
  // instead of the switch's own entry would fail one of them.
  struct SwitchCase {
    const char* target;
    int targetId;
    int stateId;
    int code;
    int stored;
    int afterReapply;
  } const cases[] = {
      {"Filter Cutoff, on", pp::kToneAdjustSwitch1Target, pp::kToneAdjustSwitch1On, 1, 1, 1},
      {"Filter Cutoff, off", pp::kToneAdjustSwitch2Target, pp::kToneAdjustSwitch2On, 1, 0, 0},
      {"[OSC1] Max # (a limit), off", pp::kToneAdjustSwitch3Target, pp::kToneAdjustSwitch3On, 42, 0, 1},
  };
  for (const SwitchCase& c : cases) {
    play.SetValueEx(c.targetId, c.code, SVF_FORCE, 0);
    play.SetValueEx(c.stateId, c.stored, SVF_FORCE, 0);
    ASSERT_EQ(play.GetValue(c.stateId), c.stored) << c.target;
  }
  host.Link().TakeCalls();
  play.ReapplyToneAdjust();
  for (const SwitchCase& c : cases) EXPECT_EQ(play.GetValue(c.stateId), c.afterReapply) << c.target;
  EXPECT_TRUE(host.Link().Calls().empty());
}

// A new target for a knob still starts from the target's value, also where the program has no
// parameter for it: a relative offset starts at 0.
TEST_F(ProgramSections, ANewKnobTargetStartsFromTheTargetsValue) {
  ISection* tone = nullptr;
  ASSERT_TRUE(play.GetSubSection(pp::kToneAdjustKnob1Target, &tone));
  tone->SetValueEx(pp::kToneAdjustKnob1Target, 8, SVF_FORCE, 0);  // F/A EG Release Time
  // A leftover of the old target; if it survived the change, the new target would start 11 too
  // low.
  tone->SetValueEx(pp::kToneAdjustKnob1Value, -11, SVF_FORCE, 0);
  tone->SetValue(pp::kToneAdjustKnob1Target, 5);  // F/A EG Attack Time, as a page chooses it
  EXPECT_EQ(tone->GetValue(pp::kToneAdjustKnob1Value), 0);
}

TEST_F(ProgramSections, KitRoutingOpensTheKeyBusRowsOfTheIFXTheKitUses) {
  uint8_t* kit = image->DrumKit(3);
  // The bus byte of key 10 lies at 24 + 1960 + 189 = 2173.
  kit[24 + 196 * 10 + 189] = 2;  // key 10 goes to IFX2
  // The key bus row opens when several things hold together: a drum mode, the kit chosen as the
  // oscillator's number, and the program using the kit's routing. Taking the last one away, at the
  // end of the test, closes the row again.
  Osc().SetValueEx(0x0000, 2, SVF_FORCE, 0);
  Osc().SetValueEx(0x0302, 3, SVF_FORCE, 0);
  play.SetValueEx(pp::kUseDrumKitBusSetting, 1, SVF_FORCE, 0);
  EXPECT_EQ(Flags(play, pp::kDrumKitToIfx2) & kProt, 0u);
  EXPECT_EQ(Flags(play, pp::kDrumKitToIfx3) & kProt, kProt);
  play.SetValueEx(pp::kUseDrumKitBusSetting, 0, SVF_FORCE, 0);
  EXPECT_EQ(Flags(play, pp::kDrumKitToIfx2) & kProt, kProt);
}

TEST_F(ProgramSections, ResendSendsSampleSelectionsLast200msApart) {
  ScopedVirtualClock clock;
  play.SetValueEx(pp::kToneAdjustKnob2Target, 43, SVF_FORCE, 0);  // knob 1 -> [OSC1] Max #
  play.SetValueEx(pp::kToneAdjustKnob1Target, 40, SVF_FORCE, 0);  // knob 0 -> [OSC1] Select
  play.SetValueEx(pp::kToneAdjustKnob2Value, 300, SVF_FORCE, 0);
  play.SetValueEx(pp::kToneAdjustKnob1Value, 12, SVF_FORCE, 0);
  host.Link().TakeCalls();
  // Drops any waits the preparation caused, so that the two counted below belong to the resend.
  clock.ClearSleeps();
  play.ResendToneAdjustValues();
  std::vector<LinkCall> calls = host.Link().TakeCalls();
  // Sixteen calls, as many as there are knobs and switches. Asserted, because the last two are
  // read by index.
  ASSERT_EQ(calls.size(), 16u);
  // Knob 1's limit goes out before knob 0's selection, so these two leave the order of the knobs:
  // the selection arrives when its limit is already in place. Each of the two accounts for one
  // wait of 200 ms.
  EXPECT_EQ(calls[14], LinkCall::Param(2, pp::kToneAdjustKnob2Value, 300));
  EXPECT_EQ(calls[15], LinkCall::Param(2, pp::kToneAdjustKnob1Value, 12));
  EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{200, 200}));
}

TEST_F(ProgramSections, SampleSelectRangeFollowsBankLimitsAndMode) {
  ISection* tone = nullptr;
  ASSERT_TRUE(play.GetSubSection(pp::kToneAdjustKnob1Target, &tone));
  play.SetValueEx(pp::kToneAdjustKnob1Target, 40, SVF_FORCE, 0);  // knob 0 -> [OSC1] MS/DKit Select
  ParamInfo row = Row(*tone, pp::kToneAdjustKnob1Value);
  // -1 stands for PROG, the program's own choice, and sits just below the first sample number 0.
  EXPECT_EQ(row.minValue, -1);
  EXPECT_EQ(row.maxValue, 540);
  EXPECT_EQ(row.converter->ToString(-1).Long(), "PROG");
  std::string zero = row.converter->ToString(0).Long();
  EXPECT_EQ(zero.substr(0, 5), "0000 ");
  EXPECT_GT(zero.size(), 5u);

  play.SetValueEx(pp::kToneAdjustKnob2Target, 42, SVF_FORCE, 0);  // knob 1 -> Min #
  play.SetValueEx(pp::kToneAdjustKnob2Value, 10, SVF_FORCE, 0);
  row = Row(*tone, pp::kToneAdjustKnob1Value);
  // PROG is always one below the lowest number on offer, so a minimum of 10 moves it from -1 to 9.
  EXPECT_EQ(row.minValue, 9);
  EXPECT_EQ(row.converter->ToString(9).Long(), "PROG");
  host.Link().TakeCalls();
  tone->SetValueEx(pp::kToneAdjustKnob1Value, 9, SVF_TRANSMIT, 0);
  // The record keeps -1 for PROG whatever the minimum is, while the message carries the 9 of the
  // shifted range.
  EXPECT_EQ(tone->GetStoredValue(pp::kToneAdjustKnob1Value), -1);
  EXPECT_EQ(host.Link().TakeCalls(), (std::vector<LinkCall>{LinkCall::Param(2, pp::kToneAdjustKnob1Value, 9)}));

  // A number beyond the bank's name table is shown by its number alone.
  EXPECT_EQ(row.converter->ToString(600).Long(), "0600 ----");

  // Target 0 takes the minimum off again, so the range below is that of Drums mode alone, ending
  // at kit 56.
  play.SetValueEx(pp::kToneAdjustKnob2Target, 0, SVF_FORCE, 0);
  Osc().SetValueEx(0x0000, 2, SVF_FORCE, 0);
  play.SetValueEx(pp::kToneAdjustKnob1Value, 70, SVF_FORCE, 0);
  EXPECT_EQ(Row(*tone, pp::kToneAdjustKnob1Value).maxValue, 56);
  EXPECT_EQ(tone->GetStoredValue(pp::kToneAdjustKnob1Value), 70);  // describing it leaves the number as stored
}

// A sample number's shown text ("PROG", "0012 Name", a drum kit's "012 (INT)Name") typed into
// the tone adjust value reads back as that number, with a sample target, a minimum set, and in
// drum mode; an emptied value names nothing.
TEST_F(ProgramSections, ToneAdjustSampleNumbersReadTheirShownTextsBack) {
  ISection* tone = nullptr;
  ASSERT_TRUE(play.GetSubSection(pp::kToneAdjustKnob1Target, &tone));
  // Fetches the row anew at each call, as the converter and limits follow the targets set in
  // between. The result is empty when the numbers read back correctly and otherwise tells the
  // fault, which the comparison with "" then prints.
  auto typedBack = [&] {
    const ParamInfo row = Row(*tone, pp::kToneAdjustKnob1Value);
    // Each typed text is looked up among all the shown texts: every 7th number is typed back.
    return row.converter != nullptr ? TypedTextFault(*row.converter, row.minValue, row.maxValue, 7) : "no converter";
  };
  play.SetValueEx(pp::kToneAdjustKnob1Target, 40, SVF_FORCE, 0);  // knob 0 -> [OSC1] MS/DKit Select
  EXPECT_EQ(typedBack(), "") << "Select";
  play.SetValueEx(pp::kToneAdjustKnob2Target, 42, SVF_FORCE, 0);  // knob 1 -> Min #
  play.SetValueEx(pp::kToneAdjustKnob2Value, 10, SVF_FORCE, 0);
  EXPECT_EQ(typedBack(), "") << "Select above a minimum";
  const ParamInfo select = Row(*tone, pp::kToneAdjustKnob1Value);
  int value = 0;
  // Blanks in front and the case of the letters do not matter. The answer is 9, not -1, because
  // the minimum of 10 is in force.
  EXPECT_TRUE(select.converter->TryFromString(" prog", &value));
  EXPECT_EQ(value, 9);
  EXPECT_FALSE(select.converter->TryFromString("", &value));
  // Digits are the number they spell, never the start of a longer one: "012" is sample 12; below
  // the minimum of 10 the lowest sample, never PROG.
  for (const auto& [typed, number] : {std::pair<const char*, int>{"012", 12}, {"12", 12}, {"0120", 120}, {"05", 10}}) {
    EXPECT_TRUE(select.converter->TryFromString(typed, &value)) << typed;
    EXPECT_EQ(value, number) << typed;
  }
  // A sign without digits is refused, not read as PROG or 0.
  EXPECT_FALSE(select.converter->TryFromString("-", &value));
  play.SetValueEx(pp::kToneAdjustKnob1Target, 42, SVF_FORCE, 0);  // knob 0 -> Min #
  EXPECT_EQ(typedBack(), "") << "Min #";
  Osc().SetValueEx(0x0000, 2, SVF_FORCE, 0);  // Drums: the kits
  play.SetValueEx(pp::kToneAdjustKnob1Target, 40, SVF_FORCE, 0);
  EXPECT_EQ(typedBack(), "") << "Select in drum mode";
}

// A received program keeps its tone-adjust bytes while a page shows them: the sample targets'
// rows give their ranges, and a stored number outside one stays as the instrument sent it.
TEST_F(ProgramSections, ShowingTheToneAdjustKeepsNumbersOutsideTheirRanges) {
  ISection* tone = nullptr;
  ASSERT_TRUE(play.GetSubSection(pp::kToneAdjustKnob1Target, &tone));
  // The helper writes the values into the record's bytes directly, as a row might correct or
  // refuse such numbers. The copy for the comparison must therefore be taken after this call.
  StoreSampleTargetsOutOfRange(*tone, kProgToneAdjustBase, Program() + kProgToneAdjustOffset);
  const std::vector<uint8_t> received(Program(), Program() + kProgramRecordSize);
  ShowEveryRow(*tone);
  ShowEveryRow(play);
  EXPECT_EQ(std::vector<uint8_t>(Program(), Program() + kProgramRecordSize), received);
  // The rows still give the ranges the targets ask for.
  EXPECT_EQ(Row(*tone, pp::kToneAdjustKnob3Value).minValue, 0);  // [OSC1] Min #
  // The helper put 1653 on the third knob, whose code 42 is the minimum; describing the row must
  // not have pulled it into range.
  EXPECT_EQ(tone->GetStoredValue(pp::kToneAdjustKnob3Value), 1653);
}

TEST_F(ProgramSections, EvaluationsLeaveTheCurrentProgramAsItWas) {
  play.SetValueEx(pp::kToneAdjustKnob1Target, 32, SVF_FORCE, 0);
  play.SetValueEx(pp::kToneAdjustKnob2Target, 40, SVF_FORCE, 0);
  std::vector<uint8_t> before(Program(), Program() + kProgramRecordSize);
  ISection* tone = nullptr;
  ASSERT_TRUE(play.GetSubSection(pp::kToneAdjustSwitch1Target, &tone));
  // GetTargetValue is not part of ISection. The cast is valid because the id asked for above is a
  // tone adjust row, which the play section resolves to this class.
  auto& ta = static_cast<CProgToneAdjustSectionImpl&>(*tone);
  // Runs through the codes whether or not a knob or switch uses them, as an evaluation that
  // borrowed the current program for any of them would show in the comparison below.
  for (int code = 0; code <= 77; ++code) ta.GetTargetValue(code);
  ParamInfo row;
  for (int i = 0; i < play.GetParamCount(); ++i) play.GetParamInfo(i, &row);
  EXPECT_EQ(std::vector<uint8_t>(Program(), Program() + kProgramRecordSize), before);
}

// A dump arriving on another thread while the GUI thread evaluates: the evaluations read other
// programs through a private copy and never write the current program, so the dump's bytes stay.
TEST_F(ProgramSections, ADumpArrivingDuringEvaluationsIsKept) {
  play.SetValueEx(pp::kToneAdjustKnob1Target, 40, SVF_FORCE, 0);
  play.SetValueEx(pp::kDrumTrackBus, 0, SVF_FORCE, 0);
  std::atomic<bool> stop{false};
  std::atomic<int> rounds{0};
  std::thread dump([&] {
    // Goes on until the main thread asks it to stop, but for at least 49 rounds, so there is a
    // dump to check even if the evaluations finish first.
    for (int n = 1; !stop.load() || n < 50; ++n) {
      // Held for one round and released before the next, so the evaluations can get in between two
      // dumps but never see half of one while they hold the same lock.
      CPvlScopedLock lock(host.GetModelLock());
      // Covers bytes 646 to 791, the range checked at the end. Each round writes a new value, so
      // an evaluation that saved and restored the current program could bring back an older one.
      std::memset(Program() + 646, n & 0x7F, 146);  // bytes without rows, as a dump writes them
      // The program the drum track points at changes too, so the evaluations read a record that is
      // being rewritten.
      std::memset(image->Program(0, 5), n & 0x7F, 40);
      rounds.store(n);
    }
  });
  ISection* tone = nullptr;
  ASSERT_TRUE(play.GetSubSection(pp::kToneAdjustKnob1Target, &tone));
  ParamInfo row;
  for (int i = 0; i < 50; ++i) {
    for (int id :
         {pp::kDrumTrackBus, pp::kDrumKitIfx3Bus, pp::kToneAdjustKnob1Value, pp::kIfx1Pan, pp::kUseDrumKitBusSetting}) {
      play.GetParamInfoByID(id, &row);
    }
    tone->GetParamInfoByID(pp::kToneAdjustKnob1Value, &row);
    play.GetValue(pp::kDrumTrackBus);
  }
  stop.store(true);
  // After the join no dump is running, so the bytes can be read without the lock and rounds holds
  // the number of the last one.
  dump.join();
  // The dump wrote its round number modulo 128, so after round 130 the bytes are expected to be 2.
  uint8_t last = static_cast<uint8_t>(rounds.load() & 0x7F);
  for (int i = 646; i < 792; ++i) ASSERT_EQ(Program()[i], last) << i;
}

// ---- Stored programs ----

TEST(ProgramStorage, SelectionAddressesUserAndGMBanks) {
  // This test has no fixture, so it resets the pools itself, here and again at the end.
  ResetModelPoolsForTest();
  auto Row = [](ISection& s, int id) {
    ParamInfo row{};
    EXPECT_TRUE(s.GetParamInfoByID(id, &row));
    return row;
  };
  CFakeHostProxy host;
  auto image = std::make_unique<SynthMemoryImage>();
  // Eleven banks of 128 records, 1408 in a row, zeroed so that modes not set below read as 0.
  std::vector<uint8_t> gm(11 * 128 * SynthMemoryImage::kProgramSize, 0);
  CProgStorageSectionImpl storage;
  storage.Init(&host, image.get(), gm.data());
  // Indexes run through the 6 * 128 = 768 user programs first and then the 1408 of the GM block.
  // 768 is therefore GM record 0, 2175 is record 1407, and 2176 has no record.
  auto program = [&](int index) { return CProgStorageSectionImpl::GetProgramRecord(index, image.get(), gm.data()); };
  EXPECT_EQ(program(0), image->Program(0, 0));
  EXPECT_EQ(program(767), image->Program(5, 127));
  EXPECT_EQ(program(768), gm.data());
  EXPECT_EQ(program(2175), gm.data() + 1407 * SynthMemoryImage::kProgramSize);
  EXPECT_EQ(program(2176), nullptr);

  image->Program(5, 127)[836] = 1;
  gm[836] = 2;
  gm[1407 * SynthMemoryImage::kProgramSize + 836] = 5;
  EXPECT_EQ(storage.Select(5, 127), (ArraySelection{5, 127}));
  EXPECT_EQ(storage.GetValue(0x0000), 1);
  // Bank 6 is the first behind the user banks, so this is flat index 768, the GM block's first
  // record. Bank 16, number 127 is 16 * 128 + 127 = 2175, its last, whose stored 5 reads as mode
  // 3.
  storage.Select(6, 0);
  EXPECT_EQ(storage.OSC().GetOSCMode(), 2);
  storage.Select(16, 127);
  EXPECT_EQ(storage.OSC().GetOSCMode(), 3);
  EXPECT_EQ(Row(storage, 0x1302).flags & PF_PROTECTED, 0u);  // no mode rules in the stored view

  image->Program(1, 0)[836] = 2;  // B000 is a Drums program
  // A number beyond 127 runs on into the next bank: 0 * 128 + 128 is B000. The selection is
  // returned as it was asked for, not rewritten as bank 1, number 0.
  EXPECT_EQ(storage.Select(0, 128), (ArraySelection{0, 128}));
  EXPECT_EQ(storage.OSC().GetOSCMode(), 2);
  EXPECT_EQ(storage.GetValue(0x0000), 2);
  EXPECT_EQ(storage.Select(16, 127), (ArraySelection{16, 127}));
  // The stored view is read-only: an edit gives 0 and a typed text gives an empty one.
  EXPECT_EQ(storage.SetValue(0x0000, 1), 0);
  EXPECT_EQ(storage.SetValueText(0x0000, "Double").Long(), "");

  // 17 * 128 is 2176, one past the last record. The selection is still accepted, and reading gives
  // 0 and an empty text instead of the previous program's data.
  EXPECT_EQ(storage.Select(17, 0), (ArraySelection{17, 0}));  // no record: nothing is read
  EXPECT_EQ(storage.GetValue(0x0302), 0);
  EXPECT_EQ(storage.GetValueText(0x0302).Long(), "");
  EXPECT_EQ(storage.Select(-1, 0).index, 767);
  ResetModelPoolsForTest();
}

}  // namespace
}  // namespace N58237

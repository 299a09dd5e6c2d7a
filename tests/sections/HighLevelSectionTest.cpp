// The high-level section over fake program sections: the target list and block, the row rules,
// the notify rules in and outside PROGEDIT, the preset transfers and the preset table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/StringConverter.h"
#include "sections/HiLvlPresetTransfer.h"
#include "sections/HiLvlStorageSection.h"
#include "sections/HighLevelParamSection.h"
#include "teska_tables/RowIds.h"
#include "tests/sections/HiLvlFakes.h"
#include "tests/sections/RecordingSink.h"
#include "tests/support/FakeHostProxy.h"

namespace N58237 {
namespace {

using namespace hilvl;

// Records what reaches the section through its virtual write (the transfers' and the resets').
class RecordingHighLevel : public CHighLevelParamSectionImpl {
 public:
  std::vector<std::pair<int, int>> log;
  int SetValueEx(int id, int value, int flags, int extra) override {
    log.emplace_back(id, value);
    return CHighLevelParamSectionImpl::SetValueEx(id, value, flags, extra);
  }
};

constexpr int kHold = 0x0001;     // target 2, "[OSC] Hold"
constexpr int kLevel = 0x0C00;    // "[OSC1][Amp] Level"
constexpr int kTrig4 = 0x0315;    // target 100
constexpr int kOscMode = 0x0000;  // target 1

int TargetOf(int parameter) {
  for (int t = 1; t < kHiLvlTargetCount; ++t) {
    if (kHiLvlTargetMap[t] == parameter) return t;
  }
  return -1;
}

std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += *p;
    }
  }
  lines.push_back(line);
  return lines;
}

class HighLevelSection : public ::testing::Test {
 protected:
  CFakeHostProxy host;
  FakeProgram edit;
  FakeProgram stored;
  FakeRoot root;
  RecordingHighLevel hl;

  void SetUp() override {
    CStringConverterPool::ResetForTest();
    InitHiLvlPresetTable();
    edit.Add(kOscMode, 0, 3, 0);
    stored.Add(kOscMode, 0, 3, 0);
    edit.Add(kHold, 0, 1, 0);
    stored.Add(kHold, 0, 1, 0);
    edit.Add(kLevel, 0, 127, 0);
    stored.Add(kLevel, 0, 127, 40);
    root.highLevel = &hl;
    hl.Init(&host, nullptr, &edit, &stored, nullptr, nullptr, nullptr, nullptr, &root);
  }

  int Force(int id, int value) { return hl.CHighLevelParamSectionImpl::SetValueEx(id, value, SVF_FORCE, 0); }
  bool Disabled(int id) {
    ParamInfo row;
    EXPECT_TRUE(hl.GetParamInfoByID(id, &row));
    return IsProtectedRow(row);
  }
  uint8_t* Preset(bool dbl, int n) { return HiLvlPresetTable() + kHiLvlRecordBytes * (n + (dbl ? 64 : 0)); }
};

TEST_F(HighLevelSection, TargetsComeFromTheOscillatorTable) {
  ASSERT_EQ(kHiLvlTargetCount, 765);
  EXPECT_EQ(kHiLvlTargetMap[0], -1);
  EXPECT_EQ(kHiLvlTargetMap[1], 0x0000);
  EXPECT_EQ(kHiLvlTargetMap[100], 0x0315);
  EXPECT_EQ(kHiLvlTargetMap[764], 0x2114);
  EXPECT_EQ(HiLvlTargetParamID(0), -1);
  EXPECT_EQ(HiLvlTargetParamID(765), -1);
  std::vector<std::string> names = Lines(kHiLvlTargetList);
  ASSERT_EQ(names.size(), 765u);
  EXPECT_EQ(names[0], "Off");
  EXPECT_EQ(names[1], "[OSC] OSCMode");
  EXPECT_EQ(names[2], "[OSC] Hold");
  EXPECT_EQ(names[100], "[OSC1][Trig4] Level");
  EXPECT_EQ(names[382], "[OSC1][AMS1] AmountA");
  EXPECT_EQ(names[764], "[OSC2][AMS2] GateOutputAtAboveAMSSrc");
  // The sub-target rows show the list.
  hl.SetValue(SubTargetID(3, 7), 100);
  EXPECT_EQ(hl.GetValueText(SubTargetID(3, 7)).Long(), "[OSC1][Trig4] Level");
  EXPECT_EQ(hl.GetParamCount(), 4185);
}

TEST_F(HighLevelSection, BlockStartsFromTheInitRecord) {
  const uint8_t* init = HighLevelInitRecord();
  for (int i = 0; i < kBlockBytes; ++i) {
    int expected = i >= 0x1110 && i <= 0x130F ? 127 : i >= 0x1910 && i <= 0x1B0F ? 10 : 0;
    ASSERT_EQ(init[i], expected) << "byte " << i;
  }
  hl.SetValue(KnobValueID(2), 33);
  hl.Init(&host, nullptr, &edit, &stored, nullptr, nullptr, nullptr, nullptr, &root);
  EXPECT_EQ(std::memcmp(HighLevelBlock(), init, kBlockBytes), 0);
  // Rows land where the layout puts them.
  hl.SetValue(KnobValueID(4), -7);
  EXPECT_EQ(static_cast<int8_t>(HighLevelBlock()[3]), -7);
  hl.SetValue(SubTargetID(2, 1), 764);
  EXPECT_EQ(HighLevelBlock()[16 + 2 * 17] | HighLevelBlock()[17 + 2 * 17] << 8, 764);
  Force(ElementID(8, 4, 15) + kChain, 1);
  EXPECT_EQ(HighLevelBlock()[0x30F + 0x200], 0x80);
  Force(ElementID(1, 1, 0) + kOpt6, 55);
  EXPECT_EQ(HighLevelBlock()[0x3110], 55);
}

TEST_F(HighLevelSection, RowRulesFollowCurvesAndChainFlags) {
  EXPECT_FALSE(Disabled(ElementID(1, 1, 0) + kOpt1));
  EXPECT_TRUE(Disabled(ElementID(1, 1, 0) + kOpt4));
  EXPECT_TRUE(Disabled(ElementID(2, 1, 0)));           // CHAIN(1) off
  EXPECT_TRUE(Disabled(ElementID(2, 1, 0) + kChain));  // CHAIN(1) off
  EXPECT_FALSE(Disabled(ElementID(8, 1, 0)));          // element 8's Translate as the table
  hl.SetValue(ElementID(1, 1, 0) + kChain, 1);
  EXPECT_FALSE(Disabled(ElementID(2, 1, 0)));
  EXPECT_FALSE(Disabled(ElementID(2, 1, 0) + kOpt3));

  // A "Direct(val+knob)" element: OPT1 refused without force.
  hl.SetValue(ElementID(1, 1, 1), 6);
  EXPECT_TRUE(Disabled(ElementID(1, 1, 1) + kOpt1));
  EXPECT_EQ(hl.SetValue(ElementID(1, 1, 1) + kOpt1, 20), 0);
  EXPECT_EQ(hl.GetValue(ElementID(1, 1, 1) + kOpt1), 0);
  EXPECT_EQ(hl.SetValue(ElementID(1, 1, 1) + kOpt4, 20), 0);

  // The range of OPT1/OPT2 follows the target's range in the stored program.
  hl.SetValue(SubTargetID(1, 2), TargetOf(kHold));
  ParamInfo row;
  ASSERT_TRUE(hl.GetParamInfoByID(ElementID(1, 1, 2) + kOpt2, &row));
  EXPECT_EQ(row.minValue, 0);
  EXPECT_EQ(row.maxValue, 1);
  EXPECT_EQ(hl.SetValue(ElementID(1, 1, 2) + kOpt2, 90), 1);
}

TEST_F(HighLevelSection, KnobDrivesItsTargetsInProgEdit) {
  // Hold with "Linear 1" 0..1, step 1.0: 0 + 1 * 0.5 -> 0.
  hl.SetValue(SubTargetID(1, 0), TargetOf(kHold));
  hl.SetValue(ElementID(1, 1, 0) + kOpt2, 1);
  edit.writes.clear();
  hl.SetValue(KnobValueID(1), 50);
  ASSERT_EQ(edit.writes.size(), 1u);
  EXPECT_EQ(edit.writes[0], std::make_pair(kHold, 0));

  // "Linear 1" then "Direct(val+knob)" on a stored 40, knob 10: 48 + 10.
  hl.SetValue(SubTargetID(2, 0), TargetOf(kLevel));
  hl.SetValue(ElementID(1, 2, 0) + kChain, 1);
  hl.SetValue(ElementID(2, 2, 0), 6);
  hl.SetValue(KnobValueID(2), 10);
  EXPECT_EQ(edit.writes.back(), std::make_pair(kLevel, 58));
  // OPT3 changes the step of the built translator at once.
  hl.SetValue(ElementID(1, 2, 0) + kOpt3, 20);  // 40 + 87 * 0.2 = 57.4 -> 57, + 10
  EXPECT_EQ(edit.writes.back(), std::make_pair(kLevel, 67));

  // Target "Off" removes the member.
  hl.SetValue(SubTargetID(1, 0), 0);
  edit.writes.clear();
  hl.SetValue(KnobValueID(1), -30);
  EXPECT_TRUE(edit.writes.empty());
  EXPECT_FALSE(hl.GetKnob(1)->IsMember(kHold));
}

// Outside PROGEDIT the rows change and are announced (the easy edit pages show them), but the knobs
// drive nothing; a program row passed through the hook is left to its own section.
TEST_F(HighLevelSection, OutsideProgEditTheRowsChangeAndTheKnobsRest) {
  root.mode = MODE_PROGPLAY;
  CLoggingSink sink;
  hl.AddSink(&sink);
  hl.SetValue(SubTargetID(1, 0), TargetOf(kLevel));
  hl.SetValue(KnobValueID(1), 50);
  hl.OnParamChanged(kLevel, 0);
  host.Dispatch().PumpAll();
  EXPECT_EQ(hl.GetValue(KnobValueID(1)), 50);
  EXPECT_EQ(hl.GetValue(SubTargetID(1, 0)), TargetOf(kLevel));
  EXPECT_TRUE(edit.writes.empty());
  EXPECT_FALSE(hl.GetKnob(1)->IsMember(kLevel));
  EXPECT_EQ(sink.Take(), (std::vector<SinkNotice>{{&hl, SM_PARAMCHANGED, SubTargetID(1, 0)},
                                                  {&hl, SM_PARAMCHANGED, KnobValueID(1)}}));
  hl.RemoveSink(&sink);
}

TEST_F(HighLevelSection, KnobPresetFillsThePIDsFromTheBank) {
  uint8_t* s02 = Preset(false, 2);
  int targets[4] = {TargetOf(kLevel), -1, 100, TargetOf(kHold)};
  for (int n = 1; n <= 4; ++n) SetHiLvlSubTarget(HiLvlSub(s02, n), targets[n - 1]);
  HiLvlElement(HiLvlSub(s02, 1), 1)[0] = 6;  // element 1 of sub-assignment 1: "Direct(val+knob)"

  hl.SetValue(KnobPresetID(2), 3);
  EXPECT_EQ(hl.GetStoredValue(KnobPresetID(2)), 3);
  EXPECT_EQ(HighLevelBlock()[2], 0);  // the knob presets live outside the block
  EXPECT_EQ(hl.GetValue(KnobPIDID(2, 1)), TargetOf(kLevel));
  EXPECT_EQ(hl.GetStoredValue(KnobPIDID(2, 3)), 100);
  EXPECT_EQ(hl.GetValue(KnobPIDID(2, 2)), 0);
  EXPECT_EQ(hl.GetValue(KnobPIDID(2, 3)), 100);
  EXPECT_EQ(hl.GetValue(KnobPIDID(2, 4)), TargetOf(kHold));
  // Each PID wrote its sub-assignment of the preset into knob 2.
  EXPECT_EQ(hl.GetValue(SubTargetID(2, 0)), TargetOf(kLevel));
  EXPECT_EQ(hl.GetValue(ElementID(1, 2, 0)), 6);
  EXPECT_EQ(hl.GetValue(SubTargetID(2, 1)), 0);
  EXPECT_EQ(hl.GetValue(SubTargetID(2, 2)), 100);
  EXPECT_EQ(hl.GetStoredValue(SubTargetID(2, 2)), 100);
  EXPECT_TRUE(hl.GetKnob(2)->IsMember(kLevel));

  // The same value again changes nothing.
  hl.SetValue(SubTargetID(2, 0), 9);
  hl.SetValue(KnobPresetID(2), 3);
  EXPECT_EQ(hl.GetValue(SubTargetID(2, 0)), 9);
  // Back to 0 clears the knob.
  hl.SetValue(KnobPresetID(2), 0);
  for (int s = 0; s < 16; ++s) EXPECT_EQ(hl.GetValue(SubTargetID(2, s)), 0);
  EXPECT_EQ(hl.GetValue(KnobPIDID(2, 3)), 0);

  // In the Double case the D bank applies.
  edit.params[kOscMode].value = 1;
  SetHiLvlSubTarget(HiLvlSub(Preset(true, 0), 1), 5);
  hl.SetValue(KnobPresetID(3), 1);
  EXPECT_EQ(hl.GetValue(KnobPIDID(3, 1)), 5);
}

// A preset selected, or the current assignments stored and selected as the store dialog does:
// knob 1 takes the preset's assignments, and the program being edited keeps every value, those
// the user set by hand on a knob's targets included. The knob moves them when it is moved.
TEST_F(HighLevelSection, PresetSelectorLoadsKnobOneAndWritesNoProgramValue) {
  hl.SetValue(SubTargetID(1, 0), TargetOf(kLevel));
  ASSERT_EQ(edit.params[kLevel].value, 40);  // the knob at 0: the stored value
  edit.params[kLevel].value = 99;            // then edited by hand
  uint8_t* s04 = Preset(false, 4);
  // "Linear 1", step 1.0: Level over 0..127, Hold over 0..1.
  const struct { int target, max; } assigned[2] = {{TargetOf(kLevel), 127}, {TargetOf(kHold), 1}};
  for (int n = 1; n <= 2; ++n) {
    SetHiLvlSubTarget(HiLvlSub(s04, n), assigned[n - 1].target);
    HiLvlElement(HiLvlSub(s04, n), 1)[2] = static_cast<uint8_t>(assigned[n - 1].max);
    HiLvlElement(HiLvlSub(s04, n), 1)[3] = 10;
  }
  edit.writes.clear();

  hl.SetValue(PresetSelectorID(), 4);
  EXPECT_EQ(hl.GetValue(SubTargetID(1, 0)), TargetOf(kLevel));
  EXPECT_EQ(hl.GetValue(SubTargetID(1, 1)), TargetOf(kHold));
  EXPECT_TRUE(hl.GetKnob(1)->IsMember(kLevel));
  EXPECT_TRUE(hl.GetKnob(1)->IsMember(kHold));
  EXPECT_TRUE(edit.writes.empty()) << edit.writes.size() << " writes, the first " << std::hex << edit.writes[0].first;
  EXPECT_EQ(edit.params[kLevel].value, 99);

  // Stored over preset 7 and selected: the same assignments, still no write.
  edit.params[kLevel].value = 12;
  HiLvlPresetRecord* record = reinterpret_cast<HiLvlPresetRecord*>(Preset(false, 7));
  ReadHiLvlPreset(&root, record);
  hl.SetValue(PresetSelectorID(), 7);
  EXPECT_TRUE(edit.writes.empty());
  EXPECT_EQ(edit.params[kLevel].value, 12);
  EXPECT_EQ(hl.GetValue(SubTargetID(1, 0)), TargetOf(kLevel));
  EXPECT_EQ(hl.GetValue(SubTargetID(1, 1)), TargetOf(kHold));

  // The knob moved: its members follow from their stored values (40 + 87 * 0.5, 0 + 1 * 0.5).
  hl.SetValue(KnobValueID(1), 50);
  EXPECT_EQ(edit.params[kLevel].value, 83);
  EXPECT_EQ(edit.params[kHold].value, 0);
  EXPECT_EQ(edit.writes.size(), 2u);
}

TEST_F(HighLevelSection, ClearAndApplyTakeOnlyKnobIDs) {
  for (int s = 0; s < 16; ++s) hl.SetValue(SubTargetID(3, s), 5 + s);
  hl.log.clear();
  ClearHiLvlKnob(&root, ids::HighLevelParam::kKnob3Preset);
  ASSERT_EQ(hl.log.size(), 16u);
  for (int s = 0; s < 16; ++s) {
    EXPECT_EQ(hl.log[s], std::make_pair(SubTargetID(3, s), 0));
    EXPECT_EQ(hl.GetValue(SubTargetID(3, s)), 0);
  }
  hl.log.clear();
  ApplyHiLvlKnob(&root, 3, HiLvlOffTemplate());
  ClearHiLvlKnob(&root, SubTargetID(1, 0));
  EXPECT_TRUE(hl.log.empty());
  // A model root whose section is another class gets nothing.
  FakeRoot other;
  other.highLevel = &edit;
  edit.writes.clear();
  ClearHiLvlKnob(&other, ids::HighLevelParam::kKnob1Preset);
  EXPECT_TRUE(edit.writes.empty());
}

TEST_F(HighLevelSection, AssignmentWritesAreRefusedWhileTheChainIsOff) {
  // Former values of element 2 and its chain flag, behind CHAIN(1) off.
  Force(ElementID(2, 1, 1), 3);
  Force(ElementID(2, 1, 1) + kChain, 1);
  HiLvlPresetRecord record{};
  uint8_t* sub = HiLvlSub(record.bytes, 1);
  SetHiLvlSubTarget(sub, TargetOf(kHold));
  const uint8_t first[8] = {0, static_cast<uint8_t>(-5), 100, 10, 4, 5, 6, 1};
  const uint8_t second[8] = {6, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(HiLvlElement(sub, 1), first, 8);
  std::memcpy(HiLvlElement(sub, 2), second, 8);

  WriteHiLvlAssignment(&root, sub, 1, 0);
  EXPECT_EQ(hl.GetValue(SubTargetID(1, 1)), TargetOf(kHold));
  EXPECT_EQ(hl.GetValue(ElementID(1, 1, 1)), 0);
  EXPECT_EQ(hl.GetValue(ElementID(1, 1, 1) + kOpt1), 0);  // within Hold's 0..1
  EXPECT_EQ(hl.GetValue(ElementID(1, 1, 1) + kOpt2), 1);
  EXPECT_EQ(hl.GetValue(ElementID(1, 1, 1) + kOpt3), 10);
  EXPECT_EQ(hl.GetStoredValue(ElementID(1, 1, 1) + kOpt4), 0);  // always refused
  EXPECT_EQ(hl.GetStoredValue(ElementID(2, 1, 1)), 3);          // refused: CHAIN(1) was off
  EXPECT_EQ(hl.GetStoredValue(ElementID(2, 1, 1) + kChain), 1);
  EXPECT_EQ(hl.GetValue(ElementID(1, 1, 1) + kChain), 1);
  // The chain has two elements; the second is what its rows held before ("A Curve 2").
  ValueTranslator* second_tr = hl.GetKnob(1)->GetTranslator(kHold, 1);
  ASSERT_NE(second_tr, nullptr);
  EXPECT_NE(dynamic_cast<ACurveB_ValueTranslator*>(second_tr), nullptr);

  // Targets -1 and 0 are written as 0.
  SetHiLvlSubTarget(sub, -1);
  WriteHiLvlAssignment(&root, sub, 1, 0);
  EXPECT_EQ(hl.GetValue(SubTargetID(1, 1)), 0);
}

TEST_F(HighLevelSection, LoadedPresetsHaveOneElement) {
  Force(ElementID(1, 1, 0) + kChain, 1);
  HiLvlPresetRecord record = HiLvlOffTemplate();
  uint8_t* sub = HiLvlSub(record.bytes, 1);
  SetHiLvlSubTarget(sub, TargetOf(kLevel));
  for (int j = 1; j <= 3; ++j) {
    HiLvlElement(sub, j)[0] = static_cast<uint8_t>(j);
    HiLvlElement(sub, j)[7] = j < 3 ? 1 : 0;
  }
  hl.SetValue(SubTargetID(1, 5), 9);
  LoadHiLvlPreset(&root, record);
  EXPECT_EQ(hl.GetValue(SubTargetID(1, 0)), TargetOf(kLevel));
  EXPECT_EQ(hl.GetValue(ElementID(1, 1, 0)), 1);
  EXPECT_EQ(hl.GetValue(ElementID(1, 1, 0) + kChain), 0);
  EXPECT_EQ(hl.GetValue(ElementID(2, 1, 0)), 0);
  EXPECT_EQ(hl.GetValue(SubTargetID(1, 5)), 0);  // target -1 in the record
  EXPECT_NE(hl.GetKnob(1)->GetTranslator(kLevel, 0), nullptr);
  EXPECT_EQ(hl.GetKnob(1)->GetTranslator(kLevel, 1), nullptr);
}

TEST_F(HighLevelSection, ResetWritesInItsOrder) {
  root.mode = MODE_PROGPLAY;  // only the reset's own writes
  hl.log.clear();
  ResetHiLvlParams(&root);
  std::vector<int> expected;
  for (int K = 1; K <= 4; ++K) expected.push_back(KnobPresetID(K));
  for (int n = 1; n <= 4; ++n) expected.push_back(KnobPIDID(1, n));
  for (int s = 4; s < 16; ++s) expected.push_back(SubTargetID(1, s));
  for (int K = 2; K <= 4; ++K) {
    for (int n = 1; n <= 4; ++n) expected.push_back(KnobPIDID(K, n));
  }
  for (int K = 1; K <= 4; ++K) expected.push_back(KnobValueID(K));
  ASSERT_EQ(hl.log.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(hl.log[i], std::make_pair(expected[i], 0)) << i;
  }

  // In PROGEDIT a dump into the block resets the knobs: stored values come back.
  root.mode = MODE_PROGEDIT;
  hl.SetValue(SubTargetID(1, 0), TargetOf(kLevel));
  hl.SetValue(KnobValueID(1), 100);
  EXPECT_EQ(edit.params[kLevel].value, 127);
  uint8_t block[16] = {};
  hl.Write(block, 0, 4);
  EXPECT_EQ(hl.GetValue(KnobValueID(1)), 0);
  EXPECT_EQ(edit.params[kLevel].value, 40);
}

// ---- The preset table and its section ----

TEST_F(HighLevelSection, PresetTableStartsWithNamedOffRecords) {
  const uint8_t* s05 = Preset(false, 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s05), 24), "S05" + std::string(21, ' '));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Preset(true, 5)), 24), "D05" + std::string(21, ' '));
  for (int n = 1; n <= 16; ++n) {
    EXPECT_EQ(HiLvlSubTarget(HiLvlSub(s05, n)), -1);
    for (int b = 4; b < 36; ++b) EXPECT_EQ(HiLvlSub(s05, n)[b], 0);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(HiLvlOffTemplate().bytes), 24), "Off" + std::string(21, ' '));
}

TEST_F(HighLevelSection, StorageSectionSelectsAndPicksTheBank) {
  CHiLvlStorageSectionImpl storage;
  storage.Init(&host, nullptr, &edit);
  EXPECT_EQ(storage.Select(70, 0), (ArraySelection{63, 0}));
  EXPECT_EQ(storage.Select(-1, 0), (ArraySelection{63, 0}));
  EXPECT_EQ(storage.Select(0, 3), (ArraySelection{0, 3}));
  EXPECT_EQ(storage.GetCurrentIndex(), 0);
  EXPECT_EQ(storage.GetParamCount(), 0);
  EXPECT_EQ(storage.GetValue(0), 0);
  for (int mode : {0, 1, 2, 3}) {
    edit.params[kOscMode].value = mode;
    EXPECT_EQ(storage.IsDoubleBank(), mode == 1 || mode == 3) << mode;
    EXPECT_EQ(storage.GetBankRecords(), Preset(mode == 1 || mode == 3, 0));
    IBank* bank = storage.GetBank();
    ASSERT_NE(bank, nullptr) << mode;
    EXPECT_EQ(bank->GetName(), mode == 1 || mode == 3 ? "Double" : "Single") << mode;
    ASSERT_EQ(bank->GetCount(), 64);
    EXPECT_EQ(bank->GetSound(5)->GetName(), (mode == 1 || mode == 3 ? "D05" : "S05") + std::string(21, ' ')) << mode;
  }
}

class PresetFile : public HighLevelSection {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    HighLevelSection::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("hilvl-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Path(const char* name) { return (dir / name).string(); }
  void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(PresetFile, SavesTheWholeTable) {
  std::string path = Path("presets.bin");
  WriteFile(path, std::vector<uint8_t>(100000, 0xAA));  // replaced, not kept
  ASSERT_TRUE(SaveHiLvlPresetTable(path.c_str()));
  ASSERT_EQ(std::filesystem::file_size(path), 76800u);
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes(76800);
  in.read(bytes.data(), 76800);
  EXPECT_EQ(std::string(bytes.data(), 3), "S00");
  EXPECT_EQ(std::string(bytes.data() + 38400, 3), "D00");

  EXPECT_FALSE(SaveHiLvlPresetTable(Path("no-such-dir/presets.bin").c_str()));
#ifndef _WIN32
  EXPECT_FALSE(SaveHiLvlPresetTable("/dev/full"));  // the write fails, not the open
#endif
}

TEST_F(PresetFile, LoadsOnlyASoundFile) {
  std::string path = Path("presets.bin");
  std::memcpy(Preset(true, 7), "Mine", 4);
  SetHiLvlSubTarget(HiLvlSub(Preset(true, 7), 2), 764);
  ASSERT_TRUE(SaveHiLvlPresetTable(path.c_str()));
  InitHiLvlPresetTable();
  ASSERT_TRUE(LoadHiLvlPresetTable(path.c_str()));
  EXPECT_EQ(std::memcmp(Preset(true, 7), "Mine", 4), 0);
  EXPECT_EQ(HiLvlSubTarget(HiLvlSub(Preset(true, 7), 2)), 764);

  std::vector<uint8_t> good(HiLvlPresetTable(), HiLvlPresetTable() + kHiLvlTableBytes);
  InitHiLvlPresetTable();
  std::vector<uint8_t> before(HiLvlPresetTable(), HiLvlPresetTable() + kHiLvlTableBytes);
  struct Bad {
    const char* what;
    size_t size;
    size_t at;
    uint8_t value;
  } cases[] = {
      {"short", 76799, 0, 'S'},
      {"long", 76801, 0, 'S'},
      {"target 765", 76800, 600 * 3 + 24 + 36 * 2 + 1, 0x02},        // 764 + 256 in byte 1
      {"curve type 8", 76800, 600 * 9 + 24 + 4, 8},                  // element 1 of sub-assignment 1
      {"chain flag 2", 76800, 600 * 127 + 24 + 36 * 15 + 4 + 7, 2},  // last element bytes
  };
  for (const Bad& bad : cases) {
    std::vector<uint8_t> bytes = good;
    bytes.resize(bad.size, 0);
    bytes[bad.at] = bad.value;
    WriteFile(path, bytes);
    EXPECT_FALSE(LoadHiLvlPresetTable(path.c_str())) << bad.what;
    EXPECT_EQ(std::memcmp(HiLvlPresetTable(), before.data(), kHiLvlTableBytes), 0) << bad.what;
  }
  EXPECT_FALSE(LoadHiLvlPresetTable(Path("missing.bin").c_str()));
}

TEST_F(HighLevelSection, ReadPresetCapturesKnobOne) {
  hl.SetValue(SubTargetID(1, 0), TargetOf(kLevel));
  hl.SetValue(ElementID(1, 1, 0), 2);
  hl.SetValue(ElementID(1, 1, 0) + kOpt1, -3);
  hl.SetValue(ElementID(1, 1, 0) + kChain, 1);
  HiLvlPresetRecord record{};
  std::memcpy(record.bytes, "Name", 4);
  ReadHiLvlPreset(&root, &record);
  EXPECT_EQ(std::memcmp(record.bytes, "Name", 4), 0);
  const uint8_t* sub = HiLvlSub(record.bytes, 1);
  EXPECT_EQ(HiLvlSubTarget(sub), TargetOf(kLevel));
  const uint8_t e1[8] = {2, 0, 127, 10, 0, 0, 0, 1};  // OPT1 within Level's 0..127
  EXPECT_EQ(std::memcmp(HiLvlElement(sub, 1), e1, 8), 0);
  // Target "Off" stays 0 with its element bytes.
  const uint8_t* third = HiLvlSub(record.bytes, 3);
  EXPECT_EQ(HiLvlSubTarget(third), 0);
  const uint8_t plain[8] = {0, 0, 127, 10, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(HiLvlElement(third, 4), plain, 8), 0);
}

}  // namespace
}  // namespace N58237

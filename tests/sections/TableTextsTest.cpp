// The texts the sound tables show, as a page sees them through a section: each case names a
// section's table and one of its rows, a stored value and the exact text, and types the text back
// to get the value again. Also the list facts the pages rely on: column breaks, the tone-adjust
// target range, and the arpeggio presets named alike in their records and in the pattern list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/FactoryRecords.h"
#include "model/NameTables.h"
#include "model/SectionImplBase.h"
#include "model/SettingsRecords.h"
#include "model/StringConverterEnumRecordNames.h"
#include "model/SynthMemoryImage.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/support/FakeHostProxy.h"
#include "tests/support/FreshPools.h"

namespace N58237 {
namespace {

constexpr int kRecordBytes = 2628;  // the largest record of the tables below

// A section of the framework over any table, as the sound sections are for the rows below (none
// of these rows is rewritten by a section's own row rules).
class CTableSection : public CSectionImplBaseT<CTableSection> {
 public:
  void Init(IHostProxy* owner, const ParamTableDesc* desc) {
    InitSection(owner, desc, 0, PC_PROGPLAY, record, kRecordBytes, nullptr);
  }
  uint8_t record[kRecordBytes] = {};
};

struct TextCase {
  const char* table;
  const ParamTableDesc* desc;
  const char* row;
  int id;
  int value;
  const char* text;
};

#define ROW(table, name) #table, &table##Table, #name, ids::table::name

const TextCase kCases[] = {
    // Effect types by the type list.
    {ROW(ProgPlay, kIfx1Type), 0, "000:No Effect"},
    {ROW(ProgPlay, kIfx5Type), 193, "193:Early Reflections Hi Dens"},
    {ROW(ProgPlay, kMfx1Type), 84, "084:Reverb Hall"},
    {ROW(ProgPlay, kTfxType), 7, "007:Stereo Parametric 4EQ"},
    {ROW(CombiPlay, kIfx2Type), 8, "008:Stereo Graphic 7EQ"},
    {ROW(CombiPlay, kMfx1Type), 172, "172:Stereo Multiband Limiter"},
    {ROW(Multi, kIfx3Type), 29, "029:Stereo Chorus"},
    // Knob functions 5-8 with their control changes.
    {ROW(ProgPlay, kKnob5Function), 0, "Off"},
    {ROW(ProgPlay, kKnob6Function), 1, "Knob Mod.1 \r\r(CC#17)"},
    {ROW(ProgPlay, kKnob7Function), 5, "Master Volume"},
    {ROW(ProgPlay, kKnob8Function), 6, "Portamento Time \r(CC#05)"},
    {ROW(CombiPlay, kKnob5Function), 28, "Send 1 \r\r(CC#91)"},
    {ROW(CombiPlay, kKnob6Function), 29, "MIDI CC#00"},
    {ROW(CombiPlay, kKnob7Function), 124, "MIDI CC#95"},
    {ROW(CombiPlay, kKnob8Function), 142, "MIDI CC#119"},
    {ROW(Multi, kKnob5Function), 13, "Filter Cutoff \r(CC#74)"},
    {ROW(Multi, kKnob8Function), 125, "MIDI CC#102"},
    // Keys by note name.
    {ROW(ProgPlay, kArpTopKey), 0, "C-1"},
    {ROW(ProgPlay, kArpTopKey), 60, "C4"},
    {ROW(ProgPlay, kDrumTrackBottomKey), 61, "C#4"},
    {ROW(ProgPlay, kDrumTrackBottomKey), 127, "G9"},
    {ROW(CombiTimbre, kTopKey), 21, "A0"},
    {ROW(MultiTrack, kTopKey), 11, "B-1"},
    // Sound numbers: the bank name and the number, counted from 1 in the GM banks.
    {ROW(ProgPlay, kDrumTrackProgram), 0, "A000"},
    {ROW(ProgPlay, kDrumTrackProgram), 133, "B005"},
    {ROW(ProgPlay, kDrumTrackProgram), 767, "F127"},
    {ROW(ProgPlay, kDrumTrackProgram), 768, "GM001"},
    {ROW(ProgPlay, kDrumTrackProgram), 903, "g(1)008"},
    {ROW(ProgPlay, kDrumTrackProgram), 2175, "g(d)128"},
    {ROW(CombiTimbre, kProgram), 2, "A002"},
    {ROW(CombiTrack, kProgram), 895, "GM128"},
    {ROW(MultiTrack, kProgram), 1920, "g(9)001"},
    // The 27 scales of the program oscillator, combination and multi.
    {ROW(CombiPlay, kScaleType), 0, "Equal Temperament"},
    {ROW(CombiPlay, kScaleType), 10, "User All Notes Scale"},
    {ROW(Multi, kScaleType), 26, "User Octave Scale 15"},
    {ROW(ProgOSC, kScaleType), 5, "Werkmeister"},
    {ROW(ProgOSC, kScaleKey), 6, "F#"},
    // The chain destination is the slot it names, in every mode.
    {ROW(ProgPlay, kIfx1ChainTarget), 2, "IFX2"},
    {ROW(ProgPlay, kIfx3ChainTarget), 5, "IFX5"},
    {ROW(CombiPlay, kIfx1ChainTarget), 2, "IFX2"},
    {ROW(Multi, kIfx2ChainTarget), 3, "IFX3"},
    // EQ frequencies, kilohertz with three digits.
    {ROW(ProgPlay, kEqMidFrequency), 0, "40"},
    {ROW(ProgPlay, kEqMidFrequency), 30, "100"},
    {ROW(ProgPlay, kEqMidFrequency), 104, "980"},
    {ROW(ProgPlay, kEqMidFrequency), 105, "1.00k"},
    {ROW(ProgPlay, kEqMidFrequency), 106, "1.05k"},
    {ROW(ProgPlay, kDrumTrackEqMidFrequency), 165, "9.90k"},
    {ROW(CombiTimbre, kEqMidFrequency), 0, "100"},
    {ROW(CombiTimbre, kEqMidFrequency), 85, "1.00k"},
    {ROW(CombiTimbre, kEqMidFrequency), 164, "9.80k"},
    {ROW(MultiTrack, kEqMidFrequency), 165, "10.0k"},
    // The insert-effect pan: the program and the combination centre on C064; the multi shows the
    // stored number on either side, so that no two values read alike.
    {ROW(CombiPlay, kIfx1Pan), 63, "L001"},
    {ROW(CombiPlay, kIfx1Pan), 64, "C064"},
    {ROW(CombiPlay, kIfx1Pan), 127, "R063"},
    {ROW(Multi, kIfx1Pan), 0, "L000"},
    {ROW(Multi, kIfx1Pan), 1, "L001"},
    {ROW(Multi, kIfx5Pan), 64, "C064"},
    {ROW(Multi, kIfx5Pan), 127, "R127"},
    // The arpeggiator's velocities: from 0 in the combination.
    {ROW(CombiPlay, kArpABottomVelocity), 0, "0"},
    {ROW(CombiPlay, kArpBBottomVelocity), 127, "127"},
    {ROW(Multi, kArpABottomVelocity), 1, "1"},
    // The drum track's trigger mode.
    {ROW(Multi, kDrumTriggerMode), 1, "Wait KBD Trigger"},
    {ROW(CombiPlay, kDrumTriggerMode), 0, "Start Immediately"},
    {ROW(ProgPlay, kDrumTriggerMode), 1, "Wait KBD Trigger"},
    // Lists whose Part names some entries: pictures, control-block sources, switch functions.
    {ROW(ProgPlay, kOsc1Picture), 1, "Acoustic Piano"},
    {ROW(ProgPlay, kOsc1Picture), 2, "Piano Damper"},
    {ROW(ProgPlay, kOsc1Picture), 53, "Noise FX"},
    {ROW(ProgPlay, kControl1Source), 2, "Gate1+Damper"},
    {ROW(ProgPlay, kControl2Source), 3, "Gate2"},
    {ROW(CombiPlay, kControl1Source), 7, "Modulation (CC#01)"},
    {ROW(Multi, kControl2Source), 15, "Soft (CC#67)"},
    {ROW(ProgPlay, kSw1Function), 3, "Portamento SW (CC#65)"},
    {ROW(ProgPlay, kSw2Function), 4, "Octave Down"},
};

#undef ROW

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.table << "::" << c.row << " = " << c.value; }

class TableTexts : public FreshPools, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TableTexts, ShowTheTextAndTypeItBack) {
  const TextCase& c = GetParam();
  CFakeHostProxy host;
  CTableSection section;
  section.Init(&host, c.desc);
  ASSERT_GE(section.GetParamIndex(c.id), 0);

  ASSERT_EQ(section.SetValueEx(c.id, c.value, SVF_FORCE, 0), c.value);
  EXPECT_EQ(section.GetValueText(c.id).Long(), c.text);

  // Away from the value, then the shown text typed in brings it back.
  ParamInfo info{};
  ASSERT_TRUE(section.GetParamInfoByID(c.id, &info));
  int other = c.value == info.minValue ? info.maxValue : info.minValue;
  section.SetValueEx(c.id, other, SVF_FORCE, 0);
  section.SetValueTextEx(c.id, c.text, SVF_FORCE, 0);
  EXPECT_EQ(section.GetValue(c.id), c.value);
}

INSTANTIATE_TEST_SUITE_P(Rows, TableTexts, ::testing::ValuesIn(kCases));

class TypedTexts : public FreshPools {};

// Over whole ranges: every value of these rows shows a text of its own, which types back to it.
TEST_F(TypedTexts, EveryValueOfTheseRowsTypesBack) {
  CFakeHostProxy host;
  struct Sweep {
    const ParamTableDesc* desc;
    int id;
  } rows[] = {
      {&ProgPlayTable, ids::ProgPlay::kIfx1Type},
      {&ProgPlayTable, ids::ProgPlay::kKnob5Function},
      {&ProgPlayTable, ids::ProgPlay::kArpTopKey},
      {&ProgPlayTable, ids::ProgPlay::kDrumTrackProgram},
      {&ProgPlayTable, ids::ProgPlay::kEqMidFrequency},
      {&ProgPlayTable, ids::ProgPlay::kOsc1Picture},
      {&CombiTimbreTable, ids::CombiTimbre::kEqMidFrequency},
      {&MultiTable, ids::Multi::kIfx1Pan},
      {&MultiTable, ids::Multi::kScaleType},
  };
  for (const Sweep& r : rows) {
    CTableSection section;
    section.Init(&host, r.desc);
    ParamInfo info{};
    ASSERT_TRUE(section.GetParamInfoByID(r.id, &info));
    for (int v = info.minValue; v <= info.maxValue; ++v) {
      section.SetValueEx(r.id, v, SVF_FORCE, 0);
      std::string text = section.GetValueText(r.id).Long();
      section.SetValueEx(r.id, v == info.minValue ? info.maxValue : info.minValue, SVF_FORCE, 0);
      section.SetValueTextEx(r.id, text.c_str(), SVF_FORCE, 0);
      EXPECT_EQ(section.GetValue(r.id), v) << std::hex << r.id << std::dec << " shows '" << text << "'";
    }
  }
}

// Texts that are typed differently from how they are shown still find their value.

TEST_F(TypedTexts, FindTheirValue) {
  CFakeHostProxy host;
  struct Typed {
    const ParamTableDesc* desc;
    int id;
    const char* text;
    int value;
  } cases[] = {
      {&ProgPlayTable, ids::ProgPlay::kDrumTrackProgram, "b005", 133},
      {&ProgPlayTable, ids::ProgPlay::kDrumTrackProgram, "12", 12},
      {&ProgPlayTable, ids::ProgPlay::kArpTopKey, "c#4", 61},
      {&ProgPlayTable, ids::ProgPlay::kArpTopKey, "64", 64},
      {&ProgPlayTable, ids::ProgPlay::kKnob5Function, "MIDI CC#05", 34},
      {&ProgPlayTable, ids::ProgPlay::kEqMidFrequency, "500", 80},
      {&ProgPlayTable, ids::ProgPlay::kEqMidFrequency, "2.5k", 130},
      {&CombiPlayTable, ids::CombiPlay::kIfx1Pan, "R10", 74},
      {&CombiPlayTable, ids::CombiPlay::kIfx1ChainTarget, "ifx4", 4},
  };
  for (const Typed& t : cases) {
    CTableSection section;
    section.Init(&host, t.desc);
    section.SetValueTextEx(t.id, t.text, SVF_FORCE, 0);
    EXPECT_EQ(section.GetValue(t.id), t.value) << t.text;
  }
}

std::vector<std::string> LabelNames(const ParamTableDesc& desc) {
  std::vector<std::string> names;
  for (uint32_t i = 0; i < desc.count; ++i) {
    if (desc.rows[i].type == PT_LABEL) names.push_back(desc.rows[i].name);
  }
  return names;
}

TEST(TableLists, EffectPagesBreakTheirColumnWithANewLineLabel) {
  // The program and the combination each break the effect column once, before the master effects.
  EXPECT_EQ(LabelNames(ProgPlayTable), std::vector<std::string>({"\n"}));
  EXPECT_EQ(LabelNames(CombiPlayTable),
            std::vector<std::string>({"\n", "ARPEGGIATOR PARAMETERS", "ARPEGGIATOR A", "ARPEGGIATOR B"}));
}

TEST(TableLists, ToneAdjustAssignmentsRunToNinetyNine) {
  int assignments = 0;
  for (uint32_t i = 0; i < ToneAdjustTable.count; ++i) {
    const ParamInfo& row = ToneAdjustTable.rows[i];
    if (row.kind != AK_UBF8TADJPCM) continue;
    ++assignments;
    EXPECT_EQ(row.minValue, 0) << row.id;
    EXPECT_EQ(row.maxValue, 99) << row.id;
  }
  EXPECT_EQ(assignments, 16);
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string RecordName(const uint8_t* record) {
  return Trimmed(std::string(reinterpret_cast<const char*>(record), 24));
}

TEST(TableLists, PresetsHaveTheirRecordNamesInTheLists) {
  CStringConverterEnumDKit kits;
  kits.Init(nullptr, 0, GMDrumKits());
  for (int i = 0; i < kGMDrumKitCount; ++i) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%03d:(GM)", i);
    // The list shows the 24-character name field as the record holds it, blanks and all.
    EXPECT_EQ(Trimmed(kits.ToString(i).Long()),
              prefix + RecordName(GMDrumKits() + size_t(i) * SynthMemoryImage::kDrumKitSize));
  }
  EXPECT_EQ(Trimmed(kits.ToString(0).Long()), "000:(GM)STANDARD");

  CStringConverterEnumArppat list;
  list.Init(nullptr, 0);
  const uint8_t* records = ArpPatternPresetRecords();
  const char* expected[] = {"UP", "DOWN", "ALT1", "ALT2", "RANDOM"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(RecordName(records + i * SynthMemoryImage::kArpPatternSize), expected[i]);
    EXPECT_EQ(list.ToString(i).Long(), "P" + std::to_string(i) + ":" + expected[i]);
  }
}

}  // namespace
}  // namespace N58237

// The simulated instrument's factory memory as a musician browses it: user arpeggio patterns that
// each carry a name of their own and play a few steps, every value within its row's range, and
// combinations filed under the categories their names suggest.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "model/Accessor.h"
#include "model/ImageRecords.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/SimulatedProgramRule.h"
#include "tests/support/SimulatedTeska.h"

// Its own namespace: the folder's tests are compiled together.
namespace N58237::factory_memory_test {
namespace {

using Teska = CSimulatedTeska;
namespace arp = ids::ArpPattern;

std::optional<ParamInfo> Row(const ParamTableDesc& desc, int id) {
  CParamTable* table = CParamTablePool::Get(&desc, 0);
  const int index = table->GetIndex(id);
  return index >= 0 ? table->GetRow(static_cast<uint32_t>(index)) : std::nullopt;
}

int Read(const ParamTableDesc& desc, const uint8_t* record, int id) {
  const std::optional<ParamInfo> row = Row(desc, id);
  auto* accessor = row ? dynamic_cast<const IAccessorI*>(row->accessor) : nullptr;
  EXPECT_NE(accessor, nullptr) << std::hex << id;
  return accessor != nullptr ? accessor->Get(record, row->offset) : -1000;
}

// A text row's 24 characters, trailing blanks dropped.
std::string Text(const ParamTableDesc& desc, const uint8_t* record, int id) {
  const std::optional<ParamInfo> row = Row(desc, id);
  EXPECT_TRUE(row.has_value()) << std::hex << id;
  if (!row) return "";
  std::string text = GetRecordName(record + row->offset);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Step s's rows: the pitch offset, gate and velocity rows of step 1 moved to step s, and its twelve
// tone switches, which follow its flam row.
int StepRow(int step1Row, int step) { return step1Row + (step << 8); }
int ToneRow(int step, int tone) { return StepRow(arp::kStepFlam, step) + 1 + tone; }

std::string PatternName(int p) {
  char text[8];
  std::snprintf(text, sizeof text, "U%04d", p);
  return text;
}

class FactoryMemoryData : public ::testing::Test {
 protected:
  void SetUp() override { LoadFactoryMemory(teska); }

  CLoopbackMIDIPair pair;
  Teska teska{&pair.out, &pair.in};
};

// Every user pattern: a name no other pattern carries, at least three steps within its length that
// play a tone at a gate above Off, and every row's value within the row's range.
TEST_F(FactoryMemoryData, EveryUserPatternHasANameOfItsOwnAndPlaysAFewSteps) {
  const CParamTable* table = CParamTablePool::Get(&ArpPatternTable, 0);
  std::map<std::string, int> names;
  std::string repeated, quiet, outOfRange;
  for (int p = 0; p < Teska::kArpPatterns; ++p) {
    const uint8_t* pattern = teska.ArpPattern(p);
    const std::string name = GetRecordName(pattern);
    const auto [first, fresh] = names.emplace(name, p);
    if (!fresh && repeated.empty()) repeated = PatternName(p) + " repeats " + PatternName(first->second) + " " + name;
    for (uint32_t i = 0; i < table->GetCount(); ++i) {
      const ParamInfo row = *table->GetRow(i);
      auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
      if (!IsAddressableRow(row) || row.id < 0 || (row.flags & PF_ARP_AB_SELECT) != 0 || accessor == nullptr) continue;
      const int value = accessor->Get(pattern, row.offset);
      if ((value < row.minValue || value > row.maxValue) && outOfRange.empty()) {
        char text[64];
        std::snprintf(text, sizeof text, " row 0x%04X holds %d", row.id, value);
        outOfRange = PatternName(p) + text;
      }
    }
    const int length = Read(ArpPatternTable, pattern, arp::kLength);
    int playing = 0;
    for (int s = 0; s < length; ++s) {
      bool tone = false;
      for (int t = 0; t < 12; ++t) tone = tone || Read(ArpPatternTable, pattern, ToneRow(s, t)) != 0;
      playing += tone && Read(ArpPatternTable, pattern, StepRow(arp::kStepGate, s)) > 0;
    }
    if (playing < 3 && quiet.empty()) quiet = PatternName(p) + " plays " + std::to_string(playing) + " steps";
  }
  EXPECT_EQ(names.size(), size_t(Teska::kArpPatterns)) << repeated;
  EXPECT_EQ(quiet, "");
  EXPECT_EQ(outOfRange, "");
  // The first pattern a user opens shows notes: tone 1 on its first step.
  EXPECT_EQ(Read(ArpPatternTable, teska.ArpPattern(0), ToneRow(0, 0)), 1);
}

// A combination carries the category of the program it is named after and plays, one of the
// combination categories the Global record names; together they use many categories.
TEST_F(FactoryMemoryData, CombinationsAreFiledUnderTheCategoriesTheirNamesSuggest) {
  const int combiNames = ids::Global::kCategoryName + 0x100;  // the combination category names
  auto category = [&](int bank, int n) {
    return Read(CombiPlayTable, teska.Combi(bank, n), ids::CombiPlay::kCategory);
  };
  std::set<int> used;
  std::string misfiled;
  for (int bank = 0; bank < Teska::kCombiBanks; ++bank) {
    for (int n = 0; n < 128; ++n) {
      const int c = category(bank, n);
      used.insert(c);
      const uint8_t* program = teska.Program(bank, n);
      const int sub = Read(CombiPlayTable, teska.Combi(bank, n), ids::CombiPlay::kSubCategory);
      if (misfiled.empty() && (Text(GlobalTable, teska.Global(), combiNames + c).empty() ||
                               c != Read(ProgPlayTable, program, ids::ProgPlay::kCategory) ||
                               sub != Read(ProgPlayTable, program, ids::ProgPlay::kSubCategory))) {
        char text[64];
        std::snprintf(text, sizeof text, "%c%03d %.24s in %d/%d", 'A' + bank, n, program, c, sub);
        misfiled = text;
      }
    }
  }
  EXPECT_EQ(misfiled, "");
  EXPECT_GE(used.size(), 10u);
  struct Case {
    int bank, number;
    const char* name;
    const char* category;
  };
  for (const Case& c :
       {Case{0, 0, "Acoustic Piano", "Keyboard"}, Case{0, 40, "Violin", "Strings"}, Case{0, 33, "Finger Bass", "Bass"},
        Case{0, 56, "Trumpet", "Brass"}, Case{0, 52, "Choir Aahs", "Vocal/Airy"},
        Case{1, 0, "Acoustic Piano w", "Keyboard"}, Case{2, 40, "Violin", "Strings"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetRecordName(teska.Combi(c.bank, c.number)).rfind(c.name, 0), 0u);
    EXPECT_EQ(Text(GlobalTable, teska.Global(), combiNames + category(c.bank, c.number)), c.category);
  }
}

}  // namespace
}  // namespace N58237::factory_memory_test

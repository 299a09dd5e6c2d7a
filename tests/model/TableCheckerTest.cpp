// The table checker over every table of the build, and over deliberately broken tables that it must
// reject.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "model/ParamTable.h"
#include "model/StringConverter.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"
#include "test_tables/FixtureTables.h"
#include "tests/model/TableChecker.h"
#include "tests/support/FreshPools.h"

namespace N58237 {
namespace {

// Tests the checker from both sides: each generated and fixture table must give an empty fault
// list, while tables with a planted fault must give a message that contains an expected fragment.
// Other tests pin row counts, record sizes, ids and offsets, and type numbers as text through
// resolved converters. Join puts one fault on each line, so an empty string means a sound table
// and a failed comparison prints the full list. Tests that resolve rows through CParamTable use a
// fixture derived from FreshPools; the plain TEST cases read only the static tables.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class TableChecker : public FreshPools {};

// Every generated table of the product, and the generator's own fixtures.
TEST_F(TableChecker, EveryTableOfTheBuildIsSound) {
  size_t tables = 0;
  // The braced list compiles only while both functions return the same type, because auto deduces
  // a single element type for it.
  for (auto registry : {GeneratedTables(), FixtureTables()}) {
    for (const TableRegistryEntry& entry : registry) {
      // Comparing the joined text instead of testing for emptiness puts every fault of the table,
      // with its row and model, into the failure output.
      EXPECT_EQ(Join(CheckTableAllModels(entry)), "") << entry.name;
      ++tables;
    }
  }
  // Keeps the loop from passing after visiting too few tables: the total may not fall below the
  // size of the fixture registry.
  EXPECT_GE(tables, FixtureTables().size());
}

// Numbers a user types into the EQ frequencies read in the units the rows show: hertz, "k" for
// thousands, and a number beyond the scale takes its nearer end.
TEST_F(TableChecker, TypedFrequenciesReadInTheUnitsShown) {
  // Each case holds a table, a row id, the text typed and the text the row must then show. The
  // same input can differ by table: "80" becomes "100" on the timbre row, whose scale starts
  // higher, but stays "80" on the program row, where "10" rises to "40".
  struct Case {
    const ParamTableDesc* desc;
    int id;
    const char* typed;
    const char* shown;
  } cases[] = {
      {&CombiTimbreTable, ids::CombiTimbre::kEqMidFrequency, "1000", "1.00k"},
      {&CombiTimbreTable, ids::CombiTimbre::kEqMidFrequency, "80", "100"},
      {&CombiTimbreTable, ids::CombiTimbre::kEqMidFrequency, "500", "500"},
      {&CombiTimbreTable, ids::CombiTimbre::kEqMidFrequency, "1.00k", "1.00k"},
      {&CombiTimbreTable, ids::CombiTimbre::kEqMidFrequency, "2.5 kHz", "2.50k"},
      {&CombiTimbreTable, ids::CombiTimbre::kEqMidFrequency, "5200", "5.20k"},
      {&CombiTimbreTable, ids::CombiTimbre::kEqMidFrequency, "20000", "10.0k"},
      {&ProgPlayTable, ids::ProgPlay::kEqMidFrequency, "1000", "1.00k"},
      {&ProgPlayTable, ids::ProgPlay::kEqMidFrequency, "80", "80"},
      {&ProgPlayTable, ids::ProgPlay::kEqMidFrequency, "10", "40"},
      {&ProgPlayTable, ids::ProgPlay::kEqMidFrequency, "9900", "9.90k"},
  };
  for (const Case& c : cases) {
    CParamTable table(c.desc, 0);
    const int index = table.GetIndex(c.id);
    // Has to come before the cast below: a negative index turned into uint32_t would become a huge
    // row number.
    ASSERT_GE(index, 0) << std::hex << c.id;
    const IStringConverter* converter = table.GetRow(static_cast<uint32_t>(index))->converter;
    ASSERT_NE(converter, nullptr);
    // Compares shown texts, not stored values, so different stored values that print alike are
    // equally right. Nothing is clamped here, so the converter itself must bring "20000" to the
    // end of the scale, "10.0k".
    EXPECT_EQ(converter->ToString(converter->FromString(c.typed)).Long(), c.shown) << "typed " << c.typed;
  }
}

// Row counts the product relies on.
TEST_F(TableChecker, ProductTablesHaveTheirCounts) {
  const TableRegistryEntry* highLevel = FindTable(GeneratedTables(), "HighLevelParamTable");
  ASSERT_NE(highLevel, nullptr);
  EXPECT_EQ(highLevel->desc->count, 4185u);
}

TEST_F(TableChecker, TheFixturesCameThroughTheGenerator) {
  const TableRegistryEntry* kit = FindTable(FixtureTables(), "KitTable");
  ASSERT_NE(kit, nullptr);
  // An ASSERT, since row 11 is read below and exists only if the count holds.
  ASSERT_EQ(kit->desc->count, 13u);
  // Compares addresses: the registry must point at the very table the fixtures declare, not at a
  // copy with equal rows.
  EXPECT_EQ(kit->desc, &fixtures::KitTable);
  EXPECT_EQ(kit->recordSize, 48u);
  // Key 3's sample row: produced by the loop, id 0x100 * key + 1, offset 24 + key * 6 + 1.
  const ParamInfo& sample = kit->desc->rows[11];
  EXPECT_EQ(sample.id, 0x301);
  EXPECT_EQ(sample.offset, 43u);
  EXPECT_STREQ(sample.name, "Key 003 sample");
  EXPECT_EQ(sample.endBit, 15);  // the kind's whole width by default

  const TableRegistryEntry* settings = FindTable(FixtureTables(), "SettingsTable");
  ASSERT_NE(settings, nullptr);
  const ParamInfo& tune = settings->desc->rows[0];
  EXPECT_EQ(tune.id, MakeParamID(0x80000100u));
  // An id with its top bit set is negative once held as a signed 32-bit number: 0x80000100 becomes
  // -2147483392. A negative id therefore does not by itself mark a row without one.
  EXPECT_LT(tune.id, 0);
  EXPECT_STREQ(tune.unit, "Cent");
  // A tab parts the stored value from its label and a newline parts the entries, which is the
  // layout CheckListFormat splits.
  EXPECT_STREQ(settings->desc->rows[2].format, "0\tOff\n1\tOn");

  // The oscillator macro mirrors oscillator 1 into oscillator 2, 8 bytes on.
  const ParamTableDesc& osc = fixtures::OscTable;
  // Rows 0-2 belong to the first oscillator and rows 3-5 to the second, so row i pairs with row i
  // + 3; the ids move by 0x10 and the offsets by 8 while the kinds stay equal.
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(osc.rows[i + 3].id, osc.rows[i].id + 0x10);
    EXPECT_EQ(osc.rows[i + 3].offset, osc.rows[i].offset + 8);
    EXPECT_EQ(osc.rows[i + 3].kind, osc.rows[i].kind);
  }
  EXPECT_EQ(&fixtures::FxTypeTables[1], FindTable(FixtureTables(), "FxDelay")->desc);
  // An unknown name must give null, because the null checks after the other lookups rely on that
  // to catch a missing table.
  EXPECT_EQ(FindTable(FixtureTables(), "NoSuchTable"), nullptr);
}

// Counts the product's behaviour relies on.
TEST(TableCounts, EffectRealTimeAndAutomationTables) {
  const std::pair<const char*, uint32_t> pins[] = {
      {"Fx008", 21}, {"Fx063", 38}, {"Fx078", 46}, {"RTCTable", 9}, {"AutomationTable", 16}, {"KnobFunctionList", 1},
  };
  for (const auto& [name, count] : pins) {
    const TableRegistryEntry* entry = FindTable(GeneratedTables(), name);
    // ASSERT leaves the whole test at the first missing name, which protects the dereference
    // below; a wrong count only fails an EXPECT, so the later names are still compared.
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->desc->count, count) << name;
  }
  // Covers Fx000 to Fx193 without gaps; the zero padding matters because the lookup is by exact
  // name, "Fx007" for type 7.
  for (int type = 0; type < 194; ++type) {
    char name[16];
    std::snprintf(name, sizeof name, "Fx%03d", type);
    const TableRegistryEntry* entry = FindTable(GeneratedTables(), name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->recordSize, 64u) << name;
  }
}

// The row counts of the shared-settings tables are part of their contract.
TEST(TableCounts, SharedSettingsTables) {
  const struct {
    const char* name;
    uint32_t count;
    uint32_t recordSize;
  } pins[] = {{"ArpPatternTable", 835, 424},
              {"GlobalTable", 728, 17344},
              {"DrumKitTable", 21633, 25112},
              {"SetupTable", 30, 404}};
  for (const auto& pin : pins) {
    const TableRegistryEntry* entry = FindTable(GeneratedTables(), pin.name);
    ASSERT_NE(entry, nullptr) << pin.name;
    EXPECT_EQ(entry->desc->count, pin.count) << pin.name;
    // CheckTable skips its count comparison when expectedCount is 0, so pinning the declared count
    // as well keeps that comparison active for these tables.
    EXPECT_EQ(entry->expectedCount, pin.count) << pin.name;
    // CheckStaticRow measures row offsets against the record size, so a wrong size here would
    // shift the limit of that check.
    EXPECT_EQ(entry->recordSize, pin.recordSize) << pin.name;
  }
}

TEST(TableCheckerModels, ChecksEveryModelAFormatNames) {
  const TableRegistryEntry* fx = FindTable(FixtureTables(), "FxModel");
  ASSERT_NE(fx, nullptr);
  // The ids are gathered in a set, so they come out ascending and without repeats, and one fixed
  // order can be expected.
  EXPECT_EQ(ModelsNamedBy(*fx->desc), (std::vector<PMID>{1, 2}));
  // Without a form feed in its formats a table names no model; CheckTableAllModels then checks it
  // under model 0.
  EXPECT_EQ(ModelsNamedBy(fixtures::KitTable), std::vector<PMID>{});
}

// A row that passes every check: id 1, bits 0-7 of an 8-bit kind at offset 0, range 0 to 100,
// default 0, run-time fields empty. The values are positional, so they must follow the field order
// of ParamInfo. Any fault added here would show up as row 0 in every broken case.
ParamInfo Good() {
  return ParamInfo{" ", "", 1, PT_NUMBER, AK_UBF8, 0, 0, 7, 0, 0, 100, 0, 0, "%.0f,v", nullptr, nullptr, nullptr};
}

struct BrokenCase {
  const char* name;   // the test's name
  const char* fault;  // what the checker must say, in part
  // A plain function pointer, so the lambdas in the list cannot capture anything; each one edits
  // the row in place.
  void (*breakRow)(ParamInfo&);
};

// Cases up to RunTimeFieldSet fail the static checks, after which CheckTable returns without
// resolving rows; the later ones must pass those checks to reach their own fault. Worked values: a
// 2-byte kind at offset 15 ends at 17, past 16 bytes. List value 256 keeps only its low 8 bits, 0,
// so position 1 reads back as 0. Positions 1 and 2 of the switch both store 1, so 2 reads back as
// 1. In a signed 7-bit field 100 has the sign bit set and reads as 100 - 128 = -28.
const BrokenCase kBroken[] = {
    {"EndBitBeyondTheKind", "outside the 8 bits", [](ParamInfo& r) { r.endBit = 8; }},
    {"BitsUpsideDown", "bits 5-3", [](ParamInfo& r) { r.startBit = 5, r.endBit = 3; }},
    {"OffsetBeyondTheRecord", "outside the 16-byte record", [](ParamInfo& r) { r.offset = 16; }},
    {"WideKindEndsBeyondTheRecord", "outside the 16-byte record",
     [](ParamInfo& r) { r.kind = AK_UBF16L, r.offset = 15, r.endBit = 15; }},
    {"MaxBeyond16Bits", "signed 16-bit", [](ParamInfo& r) { r.maxValue = 40000; }},
    {"UnknownType", "unknown type", [](ParamInfo& r) { r.type = 11; }},
    {"UnknownKind", "unknown kind", [](ParamInfo& r) { r.kind = 31; }},
    {"UnknownUnit", "unknown unit", [](ParamInfo& r) { r.unit = "Volt"; }},
    {"NullFormat", "null", [](ParamInfo& r) { r.format = nullptr; }},
    {"NumberWithTextKind", "needs a numeric kind", [](ParamInfo& r) { r.kind = AK_STR16; }},
    {"TextWithNumericKind", "needs a text kind", [](ParamInfo& r) { r.type = PT_STRING; }},
    {"CaptionWithStorage", "caption row", [](ParamInfo& r) { r.type = PT_LABEL; }},
    {"RunTimeFieldSet", "run-time fields", [](ParamInfo& r) { r.initValue = 3; }},
    {"ExpressionDoesNotEvaluate", "does not evaluate", [](ParamInfo& r) { r.format = "%.0f,(v"; }},
    {"FormatWithString", "format \"%s\"", [](ParamInfo& r) { r.format = "%s,v"; }},
    {"FormatWithTwoNumbers", "format \"%.0f %.0f\"", [](ParamInfo& r) { r.format = "%.0f %.0f,v"; }},
    {"FormatShowsNothing", "shows nothing", [](ParamInfo& r) { r.format = "0~50\t%.0f"; }},
    {"NoFormatForTheModel", "no value format for this model", [](ParamInfo& r) { r.format = "5\f%.0f,v\f6"; }},
    {"ListValueNotAnInteger", "not an integer", [](ParamInfo& r) { r.type = PT_LIST, r.format = "0\tOff\nx1\tOn"; }},
    {"ListWithoutEntries", "has no entries", [](ParamInfo& r) { r.type = PT_LIST, r.format = ""; }},
    {"ListValueTooWideForTheField", "value 1 is stored as 0",
     [](ParamInfo& r) { r.type = PT_LIST, r.format = "0\tOff\n256\tOn"; }},
    {"SwitchValuesRepeat", "value 2 is stored as 1",
     [](ParamInfo& r) { r.type = PT_SWITCH, r.format = "0\tA\n1\tB\n1\tC"; }},
    {"MaxTooWideForSignedField", "value 100 is stored as -28", [](ParamInfo& r) { r.kind = AK_SBF8, r.endBit = 6; }},
    {"ListOfKindWithoutAccessor", "got no accessor",
     [](ParamInfo& r) { r.type = PT_LIST, r.kind = AK_BNKPGM, r.endBit = 15, r.format = "A\nB"; }},
    {"DefaultOutsideRange", "default 101 lies outside 0..100", [](ParamInfo& r) { r.defaultValue = 101; }},
    {"UpsideDownRange", "empty range 10..5", [](ParamInfo& r) { r.minValue = 10, r.maxValue = 5; }},
    // Shown 0, 1, 4, 9 ... 100: "4" read through the straight line between the ends gives 0.
    {"ShownTextDoesNotReadBack", "does not read back", [](ParamInfo& r) { r.format = "0~100\t0~10\t%.0f,v*v"; }},
};

class BrokenTables : public FreshPools, public ::testing::WithParamInterface<BrokenCase> {};

// One sound row and one broken row: the checker names the broken row and its fault.
TEST_P(BrokenTables, AreRejected) {
  ParamInfo rows[2] = {Good(), Good()};
  // A second id keeps the repeated-id check quiet, as the entry below does not share ids. Id and
  // offset are set before breakRow so that a case can still override them.
  rows[1].id = 2;
  rows[1].offset = 1;
  GetParam().breakRow(rows[1]);
  const ParamTableDesc desc = {rows, 2};
  // The record is 16 bytes long, and an expected count of 0 turns the count comparison off, so
  // only the row's own fault is reported.
  const TableRegistryEntry entry = {"Broken", &desc, 16, 0, false, "fixture"};
  // All models are needed for NoFormatForTheModel: its format names 5 and 6, and only 6 lacks a
  // format, so a check under 5 alone would find nothing.
  std::string faults = Join(CheckTableAllModels(entry));
  // Matches the "row N (id" head that Report::Row writes; the closing space ends the number, so a
  // longer index could not match.
  EXPECT_NE(faults.find("row 1 "), std::string::npos) << faults;
  EXPECT_NE(faults.find(GetParam().fault), std::string::npos) << faults;
  EXPECT_EQ(faults.find("row 0 "), std::string::npos) << faults;
}

// The generator uses each case's name as the test's suffix, so names must be unique and contain
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Faults, BrokenTables, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(TableChecker, RejectsTableLevelFaults) {
  // Both rows keep id 1 on purpose: that is the fault of the first case. The count case shares
  // ids, so its wrong count stands alone, and the null case must return before the table is read.
  ParamInfo rows[2] = {Good(), Good()};
  const ParamTableDesc desc = {rows, 2};
  struct {
    TableRegistryEntry entry;
    const char* fault;
  } cases[] = {
      {{"Dup", &desc, 16, 0, false, "fixture"}, "repeats an earlier row"},
      {{"Count", &desc, 16, 3, true, "fixture"}, "has 2 rows, not the 3 it declares"},
      {{"None", nullptr, 16, 0, false, "fixture"}, "no rows"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Join(CheckTable(c.entry, 0)).find(c.fault), std::string::npos) << c.fault;
  }
  // Shared ids are allowed where the table says so.
  const TableRegistryEntry shared = {"Shared", &desc, 16, 2, true, "fixture"};
  // Besides allowing the repeated id, the empty result shows that the Good row passes all checks,
  // which the broken cases depend on.
  EXPECT_EQ(Join(CheckTable(shared, 0)), "");
}

// The row counts of the program tables.
TEST(TableCounts, ProgramTables) {
  const std::pair<const char*, uint32_t> pins[] = {
      {"ProgPlayTable", 205},
      {"ProgOSCTable", 772},
      {"ProgNameTable", 1},
      {"ToneAdjustTable", 40},
      {"ToneAdjustNameTable", 40},
      {"ToneAdjustValueRowsCommon", 35},
      {"ToneAdjustValueRowsOSC12", 3},
      {"ToneAdjustValueRowsOSC", 20},
      {"CombiPlayTable", 156},
      {"CombiEditTable", 1},
      {"CombiTrackTable", 56},
      {"CombiTimbreTable", 68},
      {"MultiTable", 813},
      {"MultiTrackTable", 67},
      {"MultiTrackEXTTable", 2},
  };
  for (auto [name, count] : pins) {
    const TableRegistryEntry* entry = FindTable(GeneratedTables(), name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->desc->count, count) << name;
  }
}

}  // namespace
}  // namespace N58237

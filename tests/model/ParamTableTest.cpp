// Run-time parameter tables: row copies and lookups, row resolution, model-specific formats, and
// the sharing rules of the table, accessor and converter pools.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "model/Accessor.h"
#include "model/AccessorPool.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "model/StringConverter.h"
#include "model/TableRegistry.h"
#include "platform/Trace.h"
#include "tests/model/TableChecker.h"
#include "tests/platform/ThreadCheckCapture.h"
#include "tests/support/FreshPools.h"

namespace N58237 {
namespace {

// Captures the trace while it lives.
class TraceCapture {
 public:
  TraceCapture() : m_level(TraceLevel) {
    TraceLevel = 2;
    Text().clear();
    TraceSetSinkForTest(&Append);
  }
  ~TraceCapture() {
    TraceSetSinkForTest(nullptr);
    TraceLevel = m_level;
  }
  static std::string& Text() {
    static std::string text;
    return text;
  }

 private:
  static void Append(const char* text) { Text() += text; }
  int m_level;
};

ParamInfo TableRow(int32_t id, uint32_t type, uint32_t kind, uint32_t offset, int32_t min, int32_t max,
                   const char* format, uint32_t flags = 0, uint16_t start = 0, uint16_t end = 7, int32_t def = 0) {
  return ParamInfo{" ", "",  id, type,  kind,   offset,  start,   end,    def,
                   min, max, 0,  flags, format, nullptr, nullptr, nullptr};
}

const ParamInfo kTableRows[] = {
    TableRow(7, PT_LABEL, AK_NONE, 0, 0, 0, ""),                           // 0: caption with a stray id
    TableRow(1, PT_NUMBER, AK_SBF8, 0, -50, 50, "%+03.0f,v"),              // 1
    TableRow(2, PT_SWITCH, AK_UBF8, 1, 0, 0, "0\tOff\n1\tOn", 0, 3, 3),    // 2
    TableRow(3, PT_LIST, AK_UBF8, 2, 0, 0, "0\tOff\n1\tOn", 0, 0, 7, 1),   // 3
    TableRow(4, PT_NUMBER, AK_NONE, 3, 0, 9, "%.0f,v"),                    // 4: no storage
    TableRow(-1, PT_NUMBER, AK_UBF8, 4, 0, 9, "%.0f,v"),                   // 5: no id
    TableRow(5, PT_LIST, AK_BNKPGM, 5, 0, 0, "A\nB\n"),                    // 6: list without list form
    TableRow(6, PT_BOX, AK_NONE, 0, 2, 3, "", 0x5),                        // 7: a box
    TableRow(8, PT_NUMBER, AK_SBF8, 8, -99, 99, "%+03.0f,v"),              // 8: differs from 1 in range
    TableRow(9, PT_NUMBER, AK_SBF8, 9, -50, 50, "%+03.0f,v"),              // 9: differs from 1 in id
    TableRow(-65536, PT_STRING, AK_STR24, 10, 0, 0, ""),                   // 10: the record name
    TableRow(10, PT_SWITCH, AK_UBF8, 40, 0, 0, "0\tOff\n1\tOn", 0, 3, 3),  // 11: shares row 2's accessor
    TableRow(11, PT_SWITCH, AK_UBF8, 41, 0, 0, "0\tOff\n2\tOn", 0, 3, 3),  // 12: another list
};
const ParamTableDesc kTable = {kTableRows, sizeof kTableRows / sizeof kTableRows[0]};

class ParamTables : public FreshPools {};

TEST_F(ParamTables, GetRowIsBoundedByTheRowCount) {
  CParamTable* table = CParamTablePool::Get(&kTable, 0);
  ASSERT_EQ(table->GetCount(), kTable.count);
  EXPECT_FALSE(table->GetRow(static_cast<uint32_t>(-1)));
  EXPECT_FALSE(table->GetRow(kTable.count));
  ASSERT_TRUE(table->GetRow(kTable.count - 1));
  EXPECT_EQ(table->GetRow(kTable.count - 1)->id, 11);
}

TEST_F(ParamTables, OnlyAddressableRowsAreInTheIdMap) {
  CParamTable* table = CParamTablePool::Get(&kTable, 0);
  struct {
    int id;
    int index;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {7, -1}, {4, -1}, {-1, -1}, {6, -1}, {-65536, 10}, {11, 12}, {12, -1}};
  for (auto c : cases) EXPECT_EQ(table->GetIndex(c.id), c.index) << "id " << c.id;
}

TEST_F(ParamTables, ResolvingGivesAccessorConverterRangeAndInitValue) {
  CParamTable* table = CParamTablePool::Get(&kTable, 0);
  const ParamInfo caption = *table->GetRow(0);
  EXPECT_EQ(caption.id, -1);
  EXPECT_EQ(caption.flags, PF_PROTECTED_LOW);
  EXPECT_EQ(caption.accessor, nullptr);
  EXPECT_EQ(caption.converter, nullptr);

  const ParamInfo list = *table->GetRow(3);
  ASSERT_NE(list.converter, nullptr);
  EXPECT_NE(dynamic_cast<IAccessorI*>(list.accessor), nullptr);
  EXPECT_EQ(list.minValue, 0);
  EXPECT_EQ(list.maxValue, 1);  // from the list's two entries
  EXPECT_EQ(list.initValue, 1);
  EXPECT_EQ(list.converter->ToString(1).Long(), "On");

  const ParamInfo bankProgram = *table->GetRow(6);
  EXPECT_NE(bankProgram.converter, nullptr);
  EXPECT_EQ(bankProgram.accessor, nullptr);

  const ParamInfo box = *table->GetRow(7);
  EXPECT_EQ(box.accessor, nullptr);
  EXPECT_EQ(box.converter, nullptr);
  EXPECT_EQ(box.flags, 0x5u);  // the box style, not protection or hiding
  EXPECT_EQ(box.minValue, 2);

  EXPECT_NE(dynamic_cast<IAccessorS*>(table->GetRow(10)->accessor), nullptr);
  EXPECT_NE(table->GetRow(10)->converter, nullptr);
}

TEST_F(ParamTables, ARowAlreadyResolvedIsLeftAsItIs) {
  ParamInfo row = kTableRows[1];
  CParamTable::ResolveRow(&row, 0);
  IAccessor* accessor = row.accessor;
  row.minValue = -3;
  CParamTable::ResolveRow(&row, 0);
  EXPECT_EQ(row.minValue, -3);
  EXPECT_EQ(row.accessor, accessor);
}

auto RowFields(const ParamInfo& r) {
  return std::tie(r.name, r.unit, r.id, r.type, r.kind, r.offset, r.startBit, r.endBit, r.defaultValue, r.minValue,
                  r.maxValue, r.initValue, r.flags, r.format, r.accessor, r.converter, r.buffer);
}

// The table resolves each shape of row once and shares the result between its rows: every row
// must still read exactly as its own generated row resolved alone, for each model its formats
// name.
TEST_F(ParamTables, EveryGeneratedRowReadsAsItsRowResolvedAlone) {
  for (const TableRegistryEntry& entry : GeneratedTables()) {
    std::vector<PMID> models = ModelsNamedBy(*entry.desc);
    models.push_back(0);
    for (PMID pmid : models) {
      const CParamTable* table = CParamTablePool::Get(entry.desc, pmid);
      ASSERT_EQ(table->GetCount(), entry.desc->count) << entry.name;
      for (uint32_t i = 0; i < entry.desc->count; ++i) {
        ParamInfo alone = entry.desc->rows[i];
        CParamTable::ResolveRow(&alone, pmid);
        const ParamInfo row = *table->GetRow(i);
        ASSERT_TRUE(RowFields(row) == RowFields(alone)) << entry.name << " row " << i << " model " << pmid;
      }
    }
  }
}

// A row that comes with its accessor and converter keeps every field, beside a row of the same
// shape that is resolved.
TEST_F(ParamTables, ARowThatComesResolvedKeepsItsFields) {
  ParamInfo resolved = kTableRows[1];
  CParamTable::ResolveRow(&resolved, 0);
  resolved.minValue = -3;
  resolved.initValue = 42;
  const ParamInfo rows[] = {resolved, kTableRows[1], resolved};
  const ParamTableDesc desc = {rows, 3};
  CParamTable table(&desc, 0);
  for (uint32_t i : {0u, 2u}) EXPECT_TRUE(RowFields(*table.GetRow(i)) == RowFields(resolved)) << i;
  EXPECT_EQ(table.GetRow(1)->minValue, -50);
  EXPECT_EQ(table.GetRow(1)->initValue, 0);
  EXPECT_EQ(table.GetRow(1)->accessor, resolved.accessor);
}

TEST_F(ParamTables, RepeatedIdsMapToTheLastRow) {
  const ParamInfo rows[] = {TableRow(0, PT_NUMBER, AK_SBF8, 0, -99, 99, "%+.0f,v"),
                            TableRow(0, PT_NUMBER, AK_UBF8, 1, 0, 9, "%.0f,v"),
                            TableRow(0, PT_NUMBER, AK_UBF8, 2, 0, 9, "%.0f,v")};
  const ParamTableDesc desc = {rows, 3};
  CParamTable table(&desc, 0);
  EXPECT_EQ(table.GetIndex(0), 2);
}

TEST_F(ParamTables, ThePoolSharesATablePerDescriptorAndModel) {
  CParamTable* first = CParamTablePool::Get(&kTable, 1);
  EXPECT_EQ(CParamTablePool::Get(&kTable, 1), first);
  EXPECT_EQ(CParamTablePool::Get(&kTable, 1 + 256), first);  // the model id counts as 8 bits
  CParamTable* other = CParamTablePool::Get(&kTable, 2);
  EXPECT_NE(other, first);
  EXPECT_EQ(other->GetPMID(), 2);
  EXPECT_EQ(CParamTablePool::Count(), 2u);
  // Tables of different models still share accessors and converters only within a model.
  EXPECT_NE(first->GetRow(1)->accessor, other->GetRow(1)->accessor);
  TraceCapture trace;
  CParamTablePool::ResetForTest();
  EXPECT_EQ(TraceCapture::Text(), "CParamTablePool: last count=2\n");
}

TEST_F(ParamTables, ThePoolsReportUseFromAThreadOtherThanTheFirst) {
  ThreadCheckCapture reports;
  CParamTablePool::Get(&kTable, 1);  // this thread builds the sections
  EXPECT_TRUE(reports.Names().empty());
  std::thread([] {
    CParamTablePool::Get(&kTable, 1);
    CAccessorPool::Get(1, PT_NUMBER, AK_SBF8, 0, 7, "");
    CStringConverterPool::Get(1, PT_NUMBER, -50, 50, "%+03.0f,v");
  }).join();
  EXPECT_EQ(reports.Names(), (std::vector<std::string>{"GetOrCreate", "Get", "Get"}));
}

TEST_F(ParamTables, RowsShareAccessorsByStorageAndConvertersByRange) {
  CParamTable* table = CParamTablePool::Get(&kTable, 0);
  auto accessor = [&](uint32_t i) { return table->GetRow(i)->accessor; };
  auto converter = [&](uint32_t i) { return table->GetRow(i)->converter; };
  EXPECT_EQ(accessor(2), accessor(11));   // same storage, same list
  EXPECT_NE(accessor(2), accessor(12));   // same storage, another list
  EXPECT_NE(accessor(2), accessor(3));    // another bit range
  EXPECT_EQ(accessor(1), accessor(8));    // numeric rows: storage only
  EXPECT_NE(converter(1), converter(8));  // differ only in range: two converters
  EXPECT_EQ(converter(1), converter(9));  // differ only in id: one converter
  size_t accessors = CAccessorPool::Count();
  CParamTablePool::Get(&kTable, 0);
  CParamTable again(&kTable, 0);
  EXPECT_EQ(CAccessorPool::Count(), accessors);
  EXPECT_EQ(again.GetRow(2)->accessor, accessor(2));
}

TEST(SelectFormat, PicksThePieceOfTheModel) {
  const char* pieces = "1\fA\f2\fB";
  struct {
    const char* format;
    int pmid;
    const char* selected;
    bool warns;
  } cases[] = {
      {pieces, 1, "A", false},
      {pieces, 2, "B", false},
      {pieces, 3, "", true},
      {pieces, 258, "B", false},  // 8-bit model id
      {"0x10\fHex\f010\fOct", 16, "Hex", false},
      {"0x10\fHex\f010\fOct", 8, "Oct", false},
      {"%.0f,v", 7, "%.0f,v", false},  // no form feed: whole text
      {"", 1, "", false},
      {"x\fA", 0, "", true},     // a model piece without digits names no model
      {"1\fA\f2", 2, "", true},  // a model id without a format
  };
  for (const auto& c : cases) {
    TraceCapture trace;
    EXPECT_EQ(CParamTable::SelectFormat(c.format, c.pmid), c.selected) << c.format << " / " << c.pmid;
    if (c.warns) {
      char expected[128];
      std::snprintf(expected, sizeof expected, "CParamTable: WARNING - format not found for PMID(%u), ",
                    static_cast<unsigned>(c.pmid) & 0xFF);
      EXPECT_EQ(TraceCapture::Text(), expected + std::string(c.format) + "\n");
    } else {
      EXPECT_EQ(TraceCapture::Text(), "");
    }
  }
}

TEST_F(ParamTables, AModelWithoutItsFormatGetsAnEmptyOne) {
  const ParamInfo rows[] = {TableRow(1, PT_LIST, AK_UBF8, 0, 0, 0, "1\fOff\nOn"),
                            TableRow(2, PT_NUMBER, AK_UBF8, 1, 0, 20, "1\f%.0f dB,v")};
  const ParamTableDesc desc = {rows, 2};
  TraceCapture trace;
  CParamTable* table = CParamTablePool::Get(&desc, 3);
  const ParamInfo list = *table->GetRow(0);
  EXPECT_EQ(list.minValue, 0);
  EXPECT_EQ(list.maxValue, -1);  // no entries
  EXPECT_NE(list.accessor, nullptr);
  EXPECT_EQ(table->GetRow(1)->converter->ToString(12).Long(), "12");  // plain integers
  EXPECT_EQ(CParamTablePool::Get(&desc, 1)->GetRow(1)->converter->ToString(12).Long(), "12 dB");
}

TEST_F(ParamTables, RowCopiesCarryTheSectionsIdBaseRecordAndInitValue) {
  const ParamInfo rows[] = {
      TableRow(1, PT_NUMBER, AK_SBF8, 0, -50, 50, "%+.0f,v", 0, 0, 7, 5),
      TableRow(2, PT_NUMBER, AK_SBF8, 1, -50, 50, "%+.0f,v", PF_SECTION_VALUE, 0, 7, 5),
      TableRow(3, PT_LIST, AK_UBF8, 2, 0, 0, "0\tA\n4\tB\n8\tC", 0, 0, 7, 1),
      TableRow(-1, PT_NUMBER, AK_UBF8, 3, 0, 9, "%.0f,v", 0, 0, 7, 2),
      TableRow(-65536, PT_STRING, AK_STR24, 4, 0, 0, ""),
  };
  const ParamTableDesc desc = {rows, 5};
  CParamTable table(&desc, 0);
  uint8_t record[32] = {};
  const uint8_t init[32] = {0xF6, 0xF6, 8, 7};  // -10, -10, code 8, 7
  struct {
    uint32_t index;
    int32_t id;
    int32_t initValue;
  } cases[] = {
      {0, 0x0C01, -10},  // read from the init record
      {1, 0x0C02, 5},    // a section-value row takes its default
      {2, 0x0C03, 2},    // a list row reads the position of code 8
      {3, -1, 7},        // no id: no ParamID, still an init value
      {4, -65536 + 0x0C00, 0},
  };
  for (const auto& c : cases) {
    ParamInfo copy{};
    ASSERT_TRUE(table.FillRowCopy(c.index, 0x0C00, record, init, &copy));
    EXPECT_EQ(copy.id, c.id) << c.index;
    EXPECT_EQ(copy.initValue, c.initValue) << c.index;
    EXPECT_EQ(copy.buffer, record);
    EXPECT_EQ(table.GetRow(c.index)->buffer, nullptr);  // the table's own row is untouched
  }
  ParamInfo copy{};
  ASSERT_TRUE(table.FillRowCopy(0, 0, record, nullptr, &copy));
  EXPECT_EQ(copy.initValue, 5);  // no init record: the default
  copy.id = 99;
  EXPECT_FALSE(table.FillRowCopy(5, 0, record, init, &copy));
  EXPECT_EQ(copy.id, 99);
}

TEST(WireBus, CodesOnlyRowsWhoseFlagsAreExactlyABusFlag) {
  struct {
    uint32_t flags;
    int logical, sent, received, decoded;
  } cases[] = {
      {PF_WIRE_BUS1, 1, 7, 3, 1},     {PF_WIRE_BUS1, 0, 0, 0, 0},
      {PF_WIRE_BUS2, 6, 12, 9, 6},    {PF_WIRE_BUS2, 5, 5, 5, 5},
      {PF_WIRE_BUS3, 7, 13, 12, 7},   {PF_WIRE_BUS3, 6, 6, 6, 6},
      {PF_WIRE_BUS2 | 1, 6, 6, 9, 9}, {0, 6, 6, 9, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WireEncodeBus(c.flags, c.logical), c.sent) << c.flags;
    EXPECT_EQ(WireDecodeBus(c.flags, c.received), c.decoded) << c.flags;
  }
}

TEST(ParamIds, HighFamiliesAreNegativeAndSubSectionsSitInBits8To15) {
  EXPECT_LT(PID_GLOBAL_SETUP + 0x100, 0);
  EXPECT_LT(PID_RECORD_NAME, PID_SOUND_FIRST);
  EXPECT_LT(PID_GLOBAL_SETUP, PID_AUTOMATION);  // signed order: 0x80000000 below 0xA0000000
  EXPECT_EQ(PID_RECORD_NAME, -65536);
  ParamID timbre3Param5 = 0x0C00 + 0x100 * 3 + 5;
  EXPECT_EQ(ParamIdSubSection(timbre3Param5), 0x0F);
  EXPECT_EQ(ParamIdInPage(timbre3Param5), 5);
  EXPECT_EQ(ParamIdSubSection(MakeParamID(0x8000B200u)), 0xB2);
}

}  // namespace
}  // namespace N58237

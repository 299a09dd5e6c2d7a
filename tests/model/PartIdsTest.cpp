// The id contract against the compiled tables: every id that a page, graph, picker or record
// names is a row of its section's table, of the kind and range the contract gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "PartIds.h"
#include "model/TableRegistry.h"

namespace N58237 {
namespace {

// A range test on the type codes: a new type numbered between PT_NUMBER and PT_NUMBERFIELD would
// pass as a value row with no change here.
bool IsValue(uint32_t type) { return type >= PT_NUMBER && type <= PT_NUMBERFIELD; }
bool IsNumber(uint32_t type) { return type == PT_NUMBER || type == PT_NUMBERBAR || type == PT_NUMBERFIELD; }
bool IsList(uint32_t type) { return type == PT_LIST || type == PT_LONGLIST; }
// Leaves out captions, rows without storage and rows with id -1, so a caption that carries a stray
// id cannot satisfy the contract.
bool Addressable(const ParamInfo& row) { return row.id != -1 && row.type != PT_LABEL && row.kind != AK_NONE; }

int ListEntries(const char* format) {
  // A null format counts as empty and gives 0. Trailing newlines are dropped first, so "A\nB\n"
  // gives 2 entries, not 3.
  std::string text = format != nullptr ? format : "";
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.empty()) return 0;
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// Reads the generated row before it is resolved, so its own range must already say 0..50 and its
// format must hold 51 lines. The entry count keeps out a list that agrees in range alone.
bool IsSourceRow(const ParamInfo& row) {
  return IsList(row.type) && row.minValue == 0 && row.maxValue == kModSourceCount - 1 &&
         ListEntries(row.format) == kModSourceCount;
}

// The row a section finds for a local id: the last addressable row carrying it.
const ParamInfo* FindRow(const ParamTableDesc& desc, int32_t local) {
  // The loop runs on after a match, so of two rows with the same id the later one wins.
  const ParamInfo* found = nullptr;
  for (uint32_t i = 0; i < desc.count; ++i) {
    if (Addressable(desc.rows[i]) && desc.rows[i].id == local) found = &desc.rows[i];
  }
  return found;
}

// An empty string means the row fits. Otherwise the text is the reason, which the caller's
// comparison with "" prints on failure.
std::string Fits(const PartIdCheck& c, const ParamInfo& row) {
  switch (c.kind) {
    case PartIdKind::Any:
      return {};
    case PartIdKind::String:
      return row.type == PT_STRING ? std::string() : "not a text row";
    case PartIdKind::Value:
      return IsValue(row.type) ? std::string() : "not a value row";
    case PartIdKind::Number:
      return IsNumber(row.type) ? std::string() : "not a number row";
    case PartIdKind::List:
      return IsList(row.type) ? std::string() : "not a list row";
    case PartIdKind::Switch:
      // Judged by range, so a list or number row that runs 0..1 passes as well as a PT_SWITCH row.
      return IsValue(row.type) && row.minValue == 0 && row.maxValue == 1 ? std::string() : "not a 0..1 row";
    case PartIdKind::Source:
      return IsSourceRow(row) ? std::string() : "not a list of the 51 modulation sources";
  }
  // Reached by a value outside the enum, which then fails instead of passing unnoticed.
  return "unknown kind";
}

TEST(PartIdContract, EveryNamedIdIsARowOfItsKindAndRange) {
  // An empty contract would otherwise pass without checking anything.
  ASSERT_GT(kPartIdCheckCount, 0u);
  size_t checked = 0;
  for (size_t i = 0; i < kPartIdCheckCount; ++i) {
    const PartIdCheck& c = kPartIdChecks[i];
    SCOPED_TRACE(std::string(c.where) + ": " + c.section + " " + c.text);
    const TableRegistryEntry* table = FindTable(GeneratedTables(), c.table);
    ASSERT_NE(table, nullptr) << c.table;
    // Contract ids include the section's base while table rows hold local ids: with base 0x0C00,
    // id 0x0C05 looks for row id 5. A missing table or row ends the test, but a wrong kind or
    // range lets the loop go on.
    const ParamInfo* row = FindRow(*table->desc, c.id - c.base);
    ASSERT_NE(row, nullptr) << std::hex << "id 0x" << static_cast<uint32_t>(c.id);
    EXPECT_EQ(Fits(c, *row), "") << std::hex << "id 0x" << static_cast<uint32_t>(c.id);
    if (c.hasMin) {
      EXPECT_EQ(row->minValue, c.min) << std::hex << "id 0x" << static_cast<uint32_t>(c.id);
    }
    if (c.hasMax) {
      EXPECT_EQ(row->maxValue, c.max) << std::hex << "id 0x" << static_cast<uint32_t>(c.id);
    }
    ++checked;
  }
  std::printf("id contract: %zu ids checked\n", checked);
  RecordProperty("ids_checked", static_cast<int>(checked));
}

// The alternate-modulation source picker filters 108 parameters of the program being edited; those
// and only those are the oscillator table's modulation-source rows.
TEST(PartIdContract, TheProgramSourceRowsAreTheAMSPickersParameters) {
  std::set<int32_t> named;
  for (size_t i = 0; i < kPartIdCheckCount; ++i) {
    const PartIdCheck& c = kPartIdChecks[i];
    // With the base taken off, a row named through several bases is one entry, so the 108 counts
    // distinct rows and not contract lines.
    if (c.kind == PartIdKind::Source && std::string(c.table) == "ProgOSCTable") named.insert(c.id - c.base);
  }
  EXPECT_EQ(named.size(), 108u);
  const TableRegistryEntry* table = FindTable(GeneratedTables(), "ProgOSCTable");
  ASSERT_NE(table, nullptr);
  std::set<int32_t> rows;
  for (uint32_t i = 0; i < table->desc->count; ++i) {
    const ParamInfo& row = table->desc->rows[i];
    if (Addressable(row) && IsSourceRow(row)) rows.insert(row.id);
  }
  // Equality works both ways: it fails for a source row that the contract leaves out as well as
  // for a named id that is no source row.
  EXPECT_EQ(rows, named);
}

}  // namespace
}  // namespace N58237

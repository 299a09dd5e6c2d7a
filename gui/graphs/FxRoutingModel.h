#pragma once
// The effect routing graph's data and the decisions of its drawing: 16 entries of 17 words, which
// insert rows each source column feeds and how each arrow looks, the second source of the
// single-source mode and the walk along the insert chain. Rows are 0..4; a row any word names
// outside that is ignored, and a chain walk visits each row once. Portable.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/graphs/GraphRecords.h"

namespace pvlgraph {

class FxRoutingModel {
 public:
  static constexpr int32_t kEntries = 16;
  static constexpr int32_t kRows = 5;

  enum Word : int32_t {
    kIndex = 0,
    kType = 2,
    kChain = 3,
    kChainTarget = 4,
    kBus = 5,
    kSingleColumn = 8,
    kDestination = 9,
    kRowList = 10,
    kSelector = 15,
    kSecondDestination = 16,
  };

  FxRoutingModel();
  void Reset();
  // Words 1..14 into entry index, words 15 and 16 into entry 0; false above 15 (or below 0).
  bool SetEntry(int32_t index, const FxRoutingEntry& e);
  bool GetEntry(FxRoutingEntry* out, int32_t index) const;
  int32_t Word(int32_t entry, int32_t word) const { return entries_[entry].word[word]; }

  bool SingleSource() const { return entries_[0].word[kSelector] != -1; }
  int32_t ColumnCount() const { return SingleSource() ? 1 : kEntries; }

  // An arrow into a row: mark 1 or 2 (2: the row before holds a double-size effect type, which
  // takes this row too); blue tells the arrow's look (blue unless a mark 2 without an earlier
  // mark 1 in the same column).
  struct RowArrow {
    int32_t row = 0;
    int32_t mark = 0;
    bool blue = true;
    bool operator==(const RowArrow&) const = default;
  };
  // The rows column c feeds, in row order.
  std::vector<RowArrow> ColumnRows(int32_t c) const;
  // The second source of the single-source mode (empty otherwise).
  std::vector<RowArrow> SecondSourceRows() const;

  // The walk along the insert chain from row start: the rows in order, each once; the last row ends
  // in the bus selector (frame = its word 5). A chained row r goes on to the insert its word 4
  // numbers (IFX1 is 1, so row word 4 - 1; the default r + 2 is the next insert).
  std::vector<int32_t> ChainWalk(int32_t start) const;

 private:
  int32_t MarkOf(int32_t row) const;
  std::vector<RowArrow> Arrows(const std::array<bool, kRows>& rows) const;
  std::array<FxRoutingEntry, kEntries> entries_{};
};

}  // namespace pvlgraph

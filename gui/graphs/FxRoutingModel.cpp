/*
 * Holds a table whose entries serve as source columns and, for the first five, also as insert
 * rows. Entry 0 carries the two words that apply to the whole graph, and its selector decides how
 * destinations are read. ColumnRows and SecondSourceRows collect targets in a per-row flag array,
 * which merges duplicates and fixes the order, before Arrows adds the look.
 */
#include "gui/graphs/FxRoutingModel.h"

#include "model/RecordSizes.h"

namespace pvlgraph {

namespace {
bool ValidRow(int32_t r) { return r >= 0 && r < FxRoutingModel::kRows; }
void Mark(std::array<bool, FxRoutingModel::kRows>& rows, int32_t r) {
  if (ValidRow(r)) rows[static_cast<size_t>(r)] = true;
}
}  // namespace

FxRoutingModel::FxRoutingModel() { Reset(); }

void FxRoutingModel::Reset() {
  for (int32_t i = 0; i < kEntries; ++i) {
    FxRoutingEntry& e = entries_[static_cast<size_t>(i)];
    // Words 10 to 16 become -1, which empties the row lists and, through the selector, leaves
    // single-source mode off.
    for (int32_t w = 0; w < FxRoutingEntry::kWords; ++w) e.word[w] = w >= 10 ? -1 : 0;
    e.word[kIndex] = i;
    e.word[kChainTarget] = i + 2;
  }
}

bool FxRoutingModel::SetEntry(int32_t index, const FxRoutingEntry& e) {
  if (index < 0 || index >= kEntries) return false;
  // Word 0 is skipped so an entry keeps the index Reset gave it.
  for (int32_t w = 1; w <= 14; ++w) entries_[static_cast<size_t>(index)].word[w] = e.word[w];
  // A write to any entry replaces these shared words, so the last one decides the mode for the
  // whole graph.
  entries_[0].word[kSelector] = e.word[kSelector];
  entries_[0].word[kSecondDestination] = e.word[kSecondDestination];
  return true;
}

bool FxRoutingModel::GetEntry(FxRoutingEntry* out, int32_t index) const {
  if (!out || index < 0 || index >= kEntries) return false;
  *out = entries_[static_cast<size_t>(index)];
  out->word[kSelector] = entries_[0].word[kSelector];
  out->word[kSecondDestination] = entries_[0].word[kSecondDestination];
  return true;
}

int32_t FxRoutingModel::MarkOf(int32_t row) const {
  if (row > 0 && N58237::IsDoubleEffectType(entries_[static_cast<size_t>(row - 1)].word[kType])) return 2;
  return 1;
}

std::vector<FxRoutingModel::RowArrow> FxRoutingModel::Arrows(const std::array<bool, kRows>& rows) const {
  std::vector<RowArrow> out;
  bool earlierBlue = false;
  for (int32_t r = 0; r < kRows; ++r) {
    if (!rows[static_cast<size_t>(r)]) continue;
    const int32_t mark = MarkOf(r);
    // Rows 1 and 3, both mark 2, are not blue; with row 0 also present all three are.
    const bool blue = mark == 1 || earlierBlue;
    if (mark == 1) earlierBlue = true;
    out.push_back({r, mark, blue});
  }
  return out;
}

std::vector<FxRoutingModel::RowArrow> FxRoutingModel::ColumnRows(int32_t c) const {
  std::array<bool, kRows> rows{};
  if (c < 0 || c >= ColumnCount()) return {};
  const FxRoutingEntry& e0 = entries_[0];
  const FxRoutingEntry& ec = entries_[static_cast<size_t>(c)];
  if (SingleSource()) {
    const int32_t selector = e0.word[kSelector];
    if (c == e0.word[kSingleColumn]) {
      Mark(rows, e0.word[kDestination] - 1);
    } else if (selector == 2 || selector == 3) {
      for (int32_t k = 0; k < kRows; ++k) {
        // Under these selectors the slot position is the row, and its value only has to differ
        // from -1.
        if (ec.word[kRowList + k] != -1) Mark(rows, k);
      }
    } else {
      Mark(rows, ec.word[kDestination] - 1);
    }
  } else if (ec.word[kDestination] == 0) {
    for (int32_t k = 0; k < kRows; ++k) {
      if (ec.word[kRowList + k] != -1) Mark(rows, ec.word[kRowList + k] - 1);
    }
  } else {
    // With 0 reserved for the row list, 2 means row 0 here, where single-source mode uses 1.
    Mark(rows, ec.word[kDestination] - 2);
  }
  return Arrows(rows);
}

std::vector<FxRoutingModel::RowArrow> FxRoutingModel::SecondSourceRows() const {
  if (!SingleSource()) return {};
  std::array<bool, kRows> rows{};
  // A list comes from entry 1, but the -1 left by Reset marks nothing.
  const int32_t d = entries_[0].word[kSecondDestination];
  if (d == 0) {
    for (int32_t k = 0; k < kRows; ++k) {
      const int32_t v = entries_[1].word[kRowList + k];
      if (v != -1) Mark(rows, v - 1);
    }
  } else {
    Mark(rows, d - 2);
  }
  return Arrows(rows);
}

std::vector<int32_t> FxRoutingModel::ChainWalk(int32_t start) const {
  std::vector<int32_t> walk;
  if (!ValidRow(start)) return walk;
  std::array<bool, kRows> visited{};
  int32_t r = start;
  for (;;) {
    walk.push_back(r);
    visited[static_cast<size_t>(r)] = true;
    const FxRoutingEntry& e = entries_[static_cast<size_t>(r)];
    if (e.word[kChain] == 0) break;
    // The target is the insert's number (IFX1 is 1), as the "Chain To" rows store it.
    const int32_t t = e.word[kChainTarget] - 1;
    // Breaks loops such as row 0 to row 1 and back, which bounds the walk to five rows.
    if (!ValidRow(t) || visited[static_cast<size_t>(t)]) break;
    // A row taken over by the double-size effect above it can't be entered.
    if (t > 0 && N58237::IsDoubleEffectType(entries_[static_cast<size_t>(t - 1)].word[kType])) break;
    r = t;
  }
  return walk;
}

}  // namespace pvlgraph

#pragma once
// The run-time parameter table: a static table's rows as the model sees them, each given its
// accessor, string converter, final range and init value, plus a sorted list from section-local
// ids to row positions. The rows stay where the static table has them (they are only read); the
// table keeps what resolving gives each row, shared between rows of the same shape, and puts the
// two together when a row is asked for. Tables are shared through CParamTablePool.
//
// Thread contract: built on the thread that builds sections (it uses the pools); once built, the
// lookups may be used from any thread (the table does not change afterwards). The static rows
// must outlive the table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/ParamInfo.h"

namespace N58237 {

class CParamTable {
 public:
  // Resolves each row of desc (none for a null descriptor) for the model.
  CParamTable(const ParamTableDesc* desc, PMID pmid);
  CParamTable(const CParamTable&) = delete;
  CParamTable& operator=(const CParamTable&) = delete;

  // The resolved row at a position; nothing when the index is not below the row count (a
  // negative index, read unsigned, is out of range). The row is a copy: keep it by value.
  std::optional<ParamInfo> GetRow(uint32_t index) const;

  // The position of the addressable row with that local id (the caller subtracts its id base
  // first); -1 when there is none. Where ids repeat, the last such row.
  int GetIndex(int localId) const;

  // Fills a caller's copy of the row at a position, as sections hand rows out: the id plus the
  // section's id base (rows without id keep -1), buffer = the section's record, and for numeric and
  // list rows the init value read through the accessor from the init record, or the default when
  // the row's flags have one of the bits 0x00F0 or there is no init record. False, and *out
  // untouched, when the index is out of range.
  bool FillRowCopy(uint32_t index, ParamID idBase, uint8_t* record, const uint8_t* initRecord, ParamInfo* out) const;

  uint32_t GetCount() const { return m_count; }
  const ParamTableDesc* GetDesc() const { return m_desc; }
  PMID GetPMID() const { return m_pmid; }

  // Gives one row its accessor and converter (from the pools, by the format selected for the
  // model), takes the converter's range, sets the init value to the default and turns a caption
  // row's id into -1 with flag 0x0001. A row that has both an accessor and a converter is left as
  // it is.
  static void ResolveRow(ParamInfo* row, PMID pmid);
  // The part of resolving that follows from the row's own fields: its init value and, for a
  // label, its protection and missing id.
  static void FinishResolvedRow(ParamInfo* row);

  // The value format of a model: a text without form feeds is used whole; otherwise its
  // form-feed-separated pieces are pairs (model id, format) and the format after the model's id is
  // chosen. No matching pair traces a warning and gives "".
  static std::string SelectFormat(const char* format, PMID pmid);

  // How many run-time tables this process has constructed, pooled or not (tests and benchmarks:
  // the model builds each table once).
  static size_t ConstructedCount();

 private:
  // What ResolveRow gives a row beside its static fields; applied is false for a row it leaves as
  // it is.
  struct Resolved {
    IAccessor* accessor;
    IStringConverter* converter;
    int32_t minValue;
    int32_t maxValue;
    bool applied;
  };

  // The static row at a position (below the count) with its resolved part.
  void Compose(uint32_t index, ParamInfo* out) const;

  const ParamTableDesc* m_desc;
  PMID m_pmid;
  const ParamInfo* m_rows = nullptr;  // the static rows, read in place
  uint32_t m_count = 0;
  std::vector<Resolved> m_resolved;    // each distinct result once
  std::vector<uint16_t> m_resolvedOf;  // per row: its entry in m_resolved
  std::vector<uint32_t> m_byId;        // addressable rows' positions, sorted by id
};

}  // namespace N58237

#include "model/ParamTable.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <unordered_map>

#include "model/Accessor.h"
#include "model/AccessorPool.h"
#include "model/StringConverter.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
std::atomic<size_t> g_constructed{0};

// What resolving a static row depends on besides the model, and what it gives. Generated tables
// repeat the same row shapes many times (128 drum keys, 16 knobs, 8 layers) and share their format
// texts, so a table resolves each shape once: a row with a format at another address misses the
// cache and resolves on its own, which gives the same answer.
struct ResolveKey {
  uint32_t type;
  uint32_t kind;
  uint16_t startBit;
  uint16_t endBit;
  int32_t minValue;
  int32_t maxValue;
  const char* format;
  bool operator==(const ResolveKey&) const = default;
};
struct ResolveKeyHash {
  size_t operator()(const ResolveKey& k) const {
    size_t h = std::hash<const char*>()(k.format);
    for (uint64_t v : {uint64_t(k.type) << 32 | k.kind, uint64_t(k.startBit) << 16 | k.endBit,
                       uint64_t(uint32_t(k.minValue)) << 32 | uint32_t(k.maxValue)}) {
      h ^= std::hash<uint64_t>()(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return h;
  }
};
// Tables of up to this many rows share resolved results through 16-bit positions.
constexpr uint32_t kMaxSharedRows = 0x10000;
}  // namespace

size_t CParamTable::ConstructedCount() { return g_constructed.load(std::memory_order_relaxed); }

CParamTable::CParamTable(const ParamTableDesc* desc, PMID pmid) : m_desc(desc), m_pmid(pmid) {
  g_constructed.fetch_add(1, std::memory_order_relaxed);
  if (desc != nullptr && desc->rows != nullptr) {
    m_rows = desc->rows;
    m_count = desc->count;
  }
  // A table of more rows than a 16-bit position reaches keeps one result per row.
  const bool shared = m_count <= kMaxSharedRows;
  std::unordered_map<ResolveKey, uint16_t, ResolveKeyHash> resolved;
  if (shared) m_resolvedOf.reserve(m_count);
  // Captions lose their id when resolved and take no part in the map either way, so the map's
  // size is known from the static rows: one allocation, no shrinking copy afterwards.
  m_byId.reserve(static_cast<size_t>(std::count_if(m_rows, m_rows + m_count, IsAddressableRow)));
  for (uint32_t i = 0; i < m_count; ++i) {
    const ParamInfo& row = m_rows[i];
    const bool plain = row.accessor == nullptr && row.converter == nullptr;
    const ResolveKey key{row.type, row.kind, row.startBit, row.endBit, row.minValue, row.maxValue, row.format};
    auto found = plain && shared ? resolved.find(key) : resolved.end();
    if (found != resolved.end()) {
      m_resolvedOf.push_back(found->second);
    } else {
      ParamInfo copy = row;
      ResolveRow(&copy, pmid);
      const bool applied = !(row.accessor != nullptr && row.converter != nullptr);
      const auto at = static_cast<uint16_t>(m_resolved.size());
      m_resolved.push_back(Resolved{copy.accessor, copy.converter, copy.minValue, copy.maxValue, applied});
      if (shared) m_resolvedOf.push_back(at);
      if (plain && shared) resolved.emplace(key, at);
    }
    // Resolving changes only a caption's id, and captions are never addressable.
    if (IsAddressableRow(row)) m_byId.push_back(i);
  }
  m_resolved.shrink_to_fit();
  // Sorted by id, then by row position; where ids repeat, the later row replaces the earlier (the
  // last of each run is kept). The ids are read from the static rows, so the map holds positions
  // only. Sorting in place needs no buffer of the map's size, which for the large tables was fresh
  // memory taken and returned per table.
  const ParamInfo* rows = m_rows;
  std::sort(m_byId.begin(), m_byId.end(),
            [rows](uint32_t a, uint32_t b) { return rows[a].id != rows[b].id ? rows[a].id < rows[b].id : a < b; });
  size_t kept = 0;
  for (size_t i = 0; i < m_byId.size(); ++i) {
    if (i + 1 < m_byId.size() && rows[m_byId[i + 1]].id == rows[m_byId[i]].id) continue;
    m_byId[kept++] = m_byId[i];
  }
  m_byId.resize(kept);
  m_byId.shrink_to_fit();
}

void CParamTable::Compose(uint32_t index, ParamInfo* out) const {
  *out = m_rows[index];
  const Resolved& r = m_resolved[m_resolvedOf.empty() ? index : m_resolvedOf[index]];
  if (!r.applied) return;
  out->accessor = r.accessor;
  out->converter = r.converter;
  out->minValue = r.minValue;
  out->maxValue = r.maxValue;
  FinishResolvedRow(out);
}

std::optional<ParamInfo> CParamTable::GetRow(uint32_t index) const {
  if (index >= m_count) return std::nullopt;
  ParamInfo row;
  Compose(index, &row);
  return row;
}

int CParamTable::GetIndex(int localId) const {
  const ParamInfo* rows = m_rows;
  auto found = std::lower_bound(m_byId.begin(), m_byId.end(), localId,
                                [rows](uint32_t position, int id) { return rows[position].id < id; });
  return found == m_byId.end() || m_rows[*found].id != localId ? -1 : static_cast<int>(*found);
}

bool CParamTable::FillRowCopy(uint32_t index, ParamID idBase, uint8_t* record, const uint8_t* initRecord,
                              ParamInfo* out) const {
  if (index >= m_count) return false;
  Compose(index, out);
  if (out->id != -1) out->id = static_cast<ParamID>(static_cast<uint32_t>(out->id) + static_cast<uint32_t>(idBase));
  out->buffer = record;
  if (IsValueType(out->type)) {
    auto* accessor = dynamic_cast<const IAccessorI*>(out->accessor);
    bool fromDefault = (out->flags & PF_INIT_FROM_DEFAULT) != 0 || initRecord == nullptr || accessor == nullptr;
    out->initValue = fromDefault ? out->defaultValue : accessor->Get(initRecord, out->offset);
  }
  return true;
}

void CParamTable::ResolveRow(ParamInfo* row, PMID pmid) {
  if (row->accessor != nullptr && row->converter != nullptr) return;
  std::string format = SelectFormat(row->format, pmid);
  row->accessor = CAccessorPool::Get(pmid, row->type, row->kind, row->startBit, row->endBit, format.c_str());
  row->converter = CStringConverterPool::Get(pmid, row->type, row->minValue, row->maxValue, format.c_str());
  if (row->converter != nullptr) {
    ValueRange range = row->converter->GetRange();
    row->minValue = range.min;
    row->maxValue = range.max;
  }
  FinishResolvedRow(row);
}

void CParamTable::FinishResolvedRow(ParamInfo* row) {
  row->initValue = row->defaultValue;
  if (row->type == PT_LABEL) {
    row->flags |= PF_PROTECTED_LOW;
    row->id = -1;
  }
}

std::string CParamTable::SelectFormat(const char* format, PMID pmid) {
  std::vector<std::string> pieces = SplitText(format, '\f');
  if (pieces.empty()) return std::string();
  if (pieces.size() == 1) return format;
  unsigned model = static_cast<unsigned>(pmid) & 0xFF;
  for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
    const char* text = pieces[i].c_str();
    char* end = nullptr;
    // Decimal, 0x hexadecimal or leading-0 octal; a piece without digits names no model.
    unsigned long long id = std::strtoull(text, &end, 0);
    if (end != text && id == model) return pieces[i + 1];
  }
  TracePrintf("CParamTable: WARNING - format not found for PMID(%u), %s\n", model, format);
  return std::string();
}

}  // namespace N58237

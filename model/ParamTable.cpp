#include "model/ParamTable.h"

#include <cstdlib>

#include "model/Accessor.h"
#include "model/AccessorPool.h"
#include "model/StringConverter.h"
#include "platform/Trace.h"

namespace N58237 {

CParamTable::CParamTable(const ParamTableDesc* desc, PMID pmid) : m_desc(desc), m_pmid(pmid) {
  if (desc != nullptr && desc->rows != nullptr) m_rows.assign(desc->rows, desc->rows + desc->count);
  for (uint32_t i = 0; i < m_rows.size(); ++i) {
    ParamInfo& row = m_rows[i];
    ResolveRow(&row, pmid);
    if (IsAddressableRow(row)) m_ids[row.id] = i;  // a later row with the same id replaces the earlier
  }
}

ParamInfo* CParamTable::GetRow(uint32_t index) { return index < m_rows.size() ? &m_rows[index] : nullptr; }

const ParamInfo* CParamTable::GetRow(uint32_t index) const { return index < m_rows.size() ? &m_rows[index] : nullptr; }

int CParamTable::GetIndex(int localId) const {
  auto found = m_ids.find(localId);
  return found == m_ids.end() ? -1 : static_cast<int>(found->second);
}

bool CParamTable::FillRowCopy(uint32_t index, ParamID idBase, uint8_t* record, const uint8_t* initRecord,
                              ParamInfo* out) const {
  const ParamInfo* row = GetRow(index);
  if (row == nullptr) return false;
  *out = *row;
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

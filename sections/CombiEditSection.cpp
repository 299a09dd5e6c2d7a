#include "sections/CombiEditSection.h"

#include "sections/CombiRecord.h"
#include "teska_tables/Tables.h"

namespace N58237 {

void CCombiEditSectionImpl::Init(IHostProxy* owner, IProgRTCLink* rtc, SynthMemoryImage* image) {
  m_rtc = rtc;
  uint8_t* record = image != nullptr ? image->CurrentCombi() : nullptr;
  const uint8_t* init = InitCombiRecord();
  for (int t = 0; t < kTimbreCount; ++t) {
    int offset = kTimbreOffset + kTimbreBytes * t;
    m_tracks[static_cast<size_t>(t)].Init(owner, &CombiTrackTable, PC_COMBIEDIT, 0x0C00 + 256 * t,
                                          record != nullptr ? record + offset : nullptr, kTimbreBytes, init + offset);
  }
  InitSection(owner, &CombiEditTable, 0, PC_COMBIEDIT, record, kCombiRecordSize, init);
}

bool CCombiEditSectionImpl::GetSubSection(int id, ISection** out) {
  if (out == nullptr) return false;
  int page = (id >> 8) & 0xFF;
  if (id >= 0 && page >= 0x0C && page <= 0x1B) {
    *out = &m_tracks[static_cast<size_t>(page - 0x0C)];
  } else {
    *out = this;
  }
  return true;
}

void CCombiEditSectionImpl::RefreshAll(const ModeTransition* transition) {
  for (auto& track : m_tracks) track.PostSectionChanged();
  PostSectionChanged();
  if (m_rtc != nullptr) m_rtc->RefreshAll(transition);
}

void CCombiEditSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  int page = (id >> 8) & 0xFF;
  if (id >= 0 && page >= 0x0C && page <= 0x1B) {
    m_tracks[static_cast<size_t>(page - 0x0C)].OnRcvParamChange(id, value, extra);
    return;
  }
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || IsProtectedRow(row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  int stored = 0;
  if (WriteRowValue(row, value, &stored)) OnParamChanged(id, extra);
}

}  // namespace N58237

#include "model/StringConverterSparseWrap.h"

namespace N58237 {

DisplayText CStringConverterSparseWrap::ToString(int value) const {
  int raw = 0;
  if (value >= 0 && m_enabled) {
    int seen = 0;
    for (size_t i = 0; i < m_enabled->size(); ++i) {
      if (!(*m_enabled)[i]) continue;
      if (seen++ == value) {
        raw = static_cast<int>(i);
        break;
      }
    }
  }
  return m_inner ? m_inner->ToString(raw) : DisplayText();
}

int CStringConverterSparseWrap::FromString(const char* text) const {
  if (m_inner == nullptr || m_enabled == nullptr) return 0;
  int raw = m_inner->FromString(text);
  if (raw < 0 || static_cast<size_t>(raw) >= m_enabled->size() || !(*m_enabled)[static_cast<size_t>(raw)]) return 0;
  int rank = 0;
  for (int i = 0; i < raw; ++i) rank += (*m_enabled)[static_cast<size_t>(i)] ? 1 : 0;
  return rank;
}

ValueRange CStringConverterSparseWrap::GetRange() const {
  int count = 0;
  if (m_enabled) {
    for (bool on : *m_enabled) count += on ? 1 : 0;
  }
  return {0, count - 1};
}

}  // namespace N58237

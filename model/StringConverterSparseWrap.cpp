/*
 * Translates between the wrapped converter's values and ranks among the enabled entries. ToString
 * turns a rank into a raw value before asking the wrapped converter; both reading methods ask it
 * first and pass its answer to RankOf. The set is scanned again on each call, so nothing here
 * needs refreshing when it changes.
 */
#include "model/StringConverterSparseWrap.h"

namespace N58237 {

DisplayText CStringConverterSparseWrap::ToString(int value) const {
  int raw = 0;
  if (value >= 0 && m_enabled) {
    int seen = 0;
    for (size_t i = 0; i < m_enabled->size(); ++i) {
      if (!(*m_enabled)[i]) continue;
      // Compares before counting: with entries 1, 2 and 4 enabled, value 2 stops at i = 4, and
      // RankOf(4) gives 2 back.
      if (seen++ == value) {
        raw = static_cast<int>(i);
        break;
      }
    }
  }
  return m_inner ? m_inner->ToString(raw) : DisplayText();
}

int CStringConverterSparseWrap::RankOf(int raw) const {
  if (m_enabled == nullptr || raw < 0 || static_cast<size_t>(raw) >= m_enabled->size() ||
      !(*m_enabled)[static_cast<size_t>(raw)])
    return -1;
  int rank = 0;
  for (int i = 0; i < raw; ++i) rank += (*m_enabled)[static_cast<size_t>(i)] ? 1 : 0;
  return rank;
}

int CStringConverterSparseWrap::FromString(const char* text) const {
  if (m_inner == nullptr) return 0;
  const int rank = RankOf(m_inner->FromString(text));
  return rank < 0 ? 0 : rank;
}

bool CStringConverterSparseWrap::TryFromString(const char* text, int* value) const {
  int raw = 0;
  if (m_inner == nullptr || !m_inner->TryFromString(text, &raw)) return false;
  // The raw reading stays local, so *value is untouched on failure.
  const int rank = RankOf(raw);
  if (rank < 0) return false;
  *value = rank;
  return true;
}

ValueRange CStringConverterSparseWrap::GetRange() const {
  int count = 0;
  if (m_enabled) {
    for (bool on : *m_enabled) count += on ? 1 : 0;
  }
  // A null set or one with no enabled entry gives {0, -1}, an empty range.
  return {0, count - 1};
}

}  // namespace N58237

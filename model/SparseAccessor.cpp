/*
 * Maps between list positions and raw values by rescanning the enabled set on every call, so
 * nothing is cached.
 */
#include "model/SparseAccessor.h"

namespace N58237 {

int CAccessorSparseWrap::Get(const uint8_t* b, uint32_t p) const {
  int x = m_inner->Get(b, p);
  const std::vector<bool>& enabled = *m_enabled;
  if (x < 0 || static_cast<size_t>(x) >= enabled.size() || !enabled[x]) return 0;
  int rank = 0;
  for (int i = 0; i < x; ++i) rank += enabled[i] ? 1 : 0;
  return rank;
}

int CAccessorSparseWrap::Set(uint8_t* b, uint32_t p, int i) const {
  const std::vector<bool>& enabled = *m_enabled;
  int raw = 0;
  int seen = 0;
  for (size_t v = 0; v < enabled.size(); ++v) {
    if (!enabled[v]) continue;
    // With only 2 and 5 enabled, i = 1 passes 2 and picks 5; a negative i never matches.
    if (seen++ == i) {
      raw = static_cast<int>(v);
      break;
    }
  }
  return m_inner->Set(b, p, raw);
}

}  // namespace N58237

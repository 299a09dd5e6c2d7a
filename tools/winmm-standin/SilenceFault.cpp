#include "tools/winmm-standin/SilenceFault.h"

namespace winmm_standin {

bool CSilenceFault::Silent(uint64_t nowMs) const {
  if (!m_fired) return false;
  return m_forMs == 0 || nowMs - m_sinceMs < m_forMs;
}

size_t CSilenceFault::Pass(size_t length, uint64_t nowMs) {
  if (m_after == 0) return length;
  if (m_fired) return Silent(nowMs) ? 0 : length;
  if (length < m_after - m_passed) {
    m_passed += length;
    return length;
  }
  // The byte that reaches the count is the last one the editor hears.
  const size_t pass = size_t(m_after - m_passed);
  m_passed = m_after;
  m_fired = true;
  m_sinceMs = nowMs;
  return pass;
}

}  // namespace winmm_standin

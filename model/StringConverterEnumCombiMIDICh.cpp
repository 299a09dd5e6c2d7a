/*
 * Builds the channel items on demand, reading a process-wide atomic channel at each call, so the
 * "G" mark follows the latest SetGlobalChannel without rebinding.
 */
#include "model/StringConverterEnumCombiMIDICh.h"

#include <atomic>
#include <cstdio>

namespace N58237 {

namespace {
std::atomic<int> g_globalChannel{0};
}

int CStringConverterEnumCombiMIDICh::SetGlobalChannel(int channel) {
  int stored = channel & 0x0F;
  g_globalChannel.store(stored, std::memory_order_relaxed);
  return stored;
}

int CStringConverterEnumCombiMIDICh::GetGlobalChannel() { return g_globalChannel.load(std::memory_order_relaxed); }

DisplayText CStringConverterEnumCombiMIDICh::GetItemText(int index) const {
  if (index < 0 || index >= GetCount()) return DisplayText();
  if (index == 16) return DisplayText("Global Channel", m_source ? m_source : "");
  char text[16];
  // The stored channel counts from 0 and the text from 1: a stored 9 prints "10G".
  std::snprintf(text, sizeof text, index == GetGlobalChannel() ? "%dG" : "%d", index + 1);
  return DisplayText(text);
}

}  // namespace N58237

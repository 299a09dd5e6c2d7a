/*
 * Keeps one count per section of the bindings and subscriptions that refer to it, so that one sink
 * registration serves them together. Bind and Subscribe go through Acquire; Unbind, UnbindAll and
 * Unsubscribe go through Drop. Release skips the counting and takes the sink out of each section
 * still in m_uses.
 */
#include "gui/frame/BindingTable.h"

namespace N58237 {

void CBindingTable::Acquire(ISection* section) {
  // A missing entry starts at 0, so the post-increment reads 0 just for the first reference: uses
  // 0 to 1 adds the sink, 1 to 2 does not.
  if (m_uses[section]++ == 0) section->AddSink(m_sink);
}

void CBindingTable::Drop(ISection* section) {
  auto it = m_uses.find(section);
  if (it == m_uses.end()) return;
  if (--it->second == 0) {
    m_uses.erase(it);
    section->RemoveSink(m_sink);
  }
}

void CBindingTable::Bind(ControlKey key, ISection* section, int paramId) {
  if (section == nullptr) return;
  // Take the new section before dropping the old one, so rebinding within one section never
  // removes the sink for a moment.
  Acquire(section);
  auto it = m_bindings.find(key);
  if (it != m_bindings.end()) {
    ISection* old = it->second.section;
    it->second = ParamBinding{section, paramId};
    Drop(old);
  } else {
    m_bindings.emplace(key, ParamBinding{section, paramId});
  }
}

bool CBindingTable::Unbind(ControlKey key) {
  auto it = m_bindings.find(key);
  if (it == m_bindings.end()) return false;
  ISection* section = it->second.section;
  m_bindings.erase(it);
  Drop(section);
  return true;
}

void CBindingTable::UnbindAll() {
  std::map<ControlKey, ParamBinding> bindings;
  // Drop reads m_uses, so the counts stay here while the bindings move out.
  bindings.swap(m_bindings);
  for (const auto& [key, binding] : bindings) Drop(binding.section);
}

ParamBinding CBindingTable::Find(ControlKey key) const {
  auto it = m_bindings.find(key);
  return it != m_bindings.end() ? it->second : ParamBinding{nullptr, -1};
}

void CBindingTable::Collect(std::vector<ControlKey>& out, ISection* section, int paramId) const {
  out.clear();
  for (const auto& [key, binding] : m_bindings) {
    if (binding.section == section && binding.paramId == paramId) out.push_back(key);
  }
}

std::vector<ControlKey> CBindingTable::Keys() const {
  std::vector<ControlKey> keys;
  keys.reserve(m_bindings.size());
  for (const auto& entry : m_bindings) keys.push_back(entry.first);
  return keys;
}

bool CBindingTable::Subscribe(ISection* section) {
  if (section == nullptr) return false;
  ++m_subscriptions[section];
  Acquire(section);
  return true;
}

bool CBindingTable::Unsubscribe(ISection* section) {
  // Subscriptions have their own count, so this cannot use up a binding's reference. With one
  // binding and one subscription the use count is 2; the first call leaves 1 and the sink stays, a
  // second returns false.
  auto it = m_subscriptions.find(section);
  if (it == m_subscriptions.end()) return false;
  if (--it->second == 0) m_subscriptions.erase(it);
  Drop(section);
  return true;
}

void CBindingTable::Release() {
  m_bindings.clear();
  m_subscriptions.clear();
  std::map<ISection*, int> uses;
  // With m_uses emptied first, a second Release, such as the destructor's, finds no section to
  // call.
  uses.swap(m_uses);
  for (const auto& entry : uses) entry.first->RemoveSink(m_sink);
}

int CBindingTable::UseCount(ISection* section) const {
  auto it = m_uses.find(section);
  return it != m_uses.end() ? it->second : 0;
}

}  // namespace N58237

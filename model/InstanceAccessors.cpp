/*
 * Gives an instance its own copies of pooled accessors that keep settings. Own creates a copy on
 * first request and returns the same one afterwards; SetExBank rebinds existing copies and stores
 * the registry for later ones, both under m_lock.
 */
#include "model/InstanceAccessors.h"

#include "model/ExBankAccessors.h"

namespace N58237 {

namespace {
void Bind(IAccessor* accessor, CExBankRegistry* registry) {
  if (auto* link = dynamic_cast<CExBankLink*>(accessor)) link->SetExBank(registry);
}
}  // namespace

IAccessor* CInstanceAccessors::Own(IAccessor* pooled) {
  if (pooled == nullptr || !pooled->KeepsSettings()) return pooled;
  std::lock_guard<std::mutex> lock(m_lock);
  for (auto& [original, copy] : m_copies) {
    if (original == pooled) return copy.get();
  }
  std::unique_ptr<IAccessor> copy = pooled->MakeInstanceCopy();
  // Nothing is stored here, so the next call tries again.
  if (!copy) return pooled;
  Bind(copy.get(), m_registry);
  m_copies.emplace_back(pooled, std::move(copy));
  // The list keeps ownership; callers must not delete the result.
  return m_copies.back().second.get();
}

void CInstanceAccessors::SetExBank(CExBankRegistry* registry) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_registry = registry;
  for (auto& entry : m_copies) Bind(entry.second.get(), registry);
}

size_t CInstanceAccessors::Count() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_copies.size();
}

}  // namespace N58237

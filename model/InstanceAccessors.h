#pragma once
// The accessors one section owns in place of pooled accessors whose classes keep settings (the
// expansion-bank registry, a sample bank, the drum-kit flag). The pool is shared by every model
// instance of the process, so a setting made on a pooled accessor would reach every other instance,
// and a registry freed with one instance would still be read by the next. A section therefore
// hands out its own copy of each such accessor and binds its own registry to it; accessors without
// settings stay shared.
//
// Threads: any thread. Copies are made on first need under a lock of this object and live as long
// as it does.
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "model/Accessor.h"

namespace N58237 {

class CExBankRegistry;

class CInstanceAccessors {
 public:
  CInstanceAccessors() = default;
  CInstanceAccessors(const CInstanceAccessors&) = delete;
  CInstanceAccessors& operator=(const CInstanceAccessors&) = delete;

  // This owner's copy of pooled when its class keeps settings (one copy per pooled accessor, bound
  // to the registry set here); pooled itself otherwise (null stays null).
  IAccessor* Own(IAccessor* pooled);
  // Binds registry to every copy made so far and to those made later.
  void SetExBank(CExBankRegistry* registry);
  // The number of copies made (tests).
  size_t Count();

 private:
  std::mutex m_lock;
  std::vector<std::pair<const IAccessor*, std::unique_ptr<IAccessor>>> m_copies;
  CExBankRegistry* m_registry = nullptr;
};

}  // namespace N58237

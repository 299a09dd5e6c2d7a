/*
 * Binds a checker to one thread and reports calls from others, first to the trace and then to the
 * hook if one is set. A default-constructed thread id stands for no owner.
 */
#include "platform/ThreadCheck.h"

#include "platform/Trace.h"

namespace {
std::atomic<ThreadCheckHook> g_hook{nullptr};
}  // namespace

CThreadCheck::CThreadCheck() : m_owner(std::this_thread::get_id()) {}

bool CThreadCheck::Check(const char* where) const {
  const std::thread::id self = std::this_thread::get_id();
  std::thread::id owner = m_owner.load(std::memory_order_acquire);
  if (owner == self) return true;
  // If two threads race for a detached checker, one exchange wins; the loser finds the winner's id
  // in owner and goes on to the report.
  if (owner == std::thread::id() && m_owner.compare_exchange_strong(owner, self, std::memory_order_acq_rel))
    return true;
  if (owner == self) return true;  // another check of this thread bound it meanwhile
  TracePrintf("ThreadCheck: %s called off its owner thread\n", where ? where : "?");
  if (ThreadCheckHook hook = g_hook.load(std::memory_order_acquire)) hook(where ? where : "?");
  return false;
}

void CThreadCheck::Rebind() { m_owner.store(std::this_thread::get_id(), std::memory_order_release); }

void CThreadCheck::Detach() { m_owner.store(std::thread::id(), std::memory_order_release); }

bool CThreadCheck::IsOwner() const { return m_owner.load(std::memory_order_acquire) == std::this_thread::get_id(); }

void SetThreadCheckHook(ThreadCheckHook hook) { g_hook.store(hook, std::memory_order_release); }

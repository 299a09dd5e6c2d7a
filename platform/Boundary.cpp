#include "platform/Boundary.h"

#include <atomic>

#include "platform/Trace.h"

namespace {
std::atomic<BoundaryHook> g_boundaryHook{nullptr};
}  // namespace

void PvlReportStoppedException(const char* where, const char* what) noexcept {
  if (where == nullptr) where = "?";
  // Formatting cannot throw; the guard keeps a faulty hook from escaping as well.
  try {
    TracePrintf("Exception stopped at %s: %s\n", where, what != nullptr ? what : "(unknown exception)");
    if (BoundaryHook hook = g_boundaryHook.load(std::memory_order_acquire)) hook(where, what);
  } catch (...) {
  }
}

void SetBoundaryHookForTest(BoundaryHook hook) { g_boundaryHook.store(hook, std::memory_order_release); }

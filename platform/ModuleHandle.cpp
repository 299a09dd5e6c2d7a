/*
 * Keeps one process-wide module pointer in an atomic, null until set.
 */
#include "platform/ModuleHandle.h"

#include <atomic>

namespace {
std::atomic<void*> g_module{nullptr};
}

void PvlSetModuleHandle(void* module) { g_module.store(module); }
void* PvlGetModuleHandle() { return g_module.load(); }

/*
 * Keeps the current dialog's window and the window resolver in process-wide atomics, so threads
 * can set and read them without a lock.
 */
#include "platform/AsyncProgressUI.h"

#include <atomic>

namespace {
std::atomic<void*> g_currentDialog{nullptr};
std::atomic<WindowObjectResolver> g_windowResolver{nullptr};
}  // namespace

void* AsyncProgressCurrentDialog() { return g_currentDialog.load(std::memory_order_acquire); }
void AsyncProgressSetCurrentDialog(void* window) { g_currentDialog.store(window, std::memory_order_release); }

void AsyncProgressSetWindowResolver(WindowObjectResolver resolver) {
  g_windowResolver.store(resolver, std::memory_order_release);
}

void* AsyncProgressOwnerOf(void* windowObject) {
  // Loaded once, so the null check and the call use the same function even if it is replaced
  // meanwhile.
  WindowObjectResolver resolver = g_windowResolver.load(std::memory_order_acquire);
  return windowObject != nullptr && resolver != nullptr ? resolver(windowObject) : nullptr;
}

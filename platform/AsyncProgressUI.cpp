#include "platform/AsyncProgressUI.h"

#include <atomic>

namespace {
std::atomic<void*> g_currentDialog{nullptr};
}

void* AsyncProgressCurrentDialog() { return g_currentDialog.load(std::memory_order_acquire); }
void AsyncProgressSetCurrentDialog(void* window) { g_currentDialog.store(window, std::memory_order_release); }

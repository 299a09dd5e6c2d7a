// The Windows operating-system layer of the platform services: debugger output, module path,
// profile reading, threads at time-critical priority, the timeGetTime clock, the debug console.
#include <windows.h>

#include <mmsystem.h>

#include <cstdio>
#include <mutex>

#include "platform/Boundary.h"
#include "platform/ModuleHandle.h"
#include "platform/PlatformOs.h"

namespace pvl_os {

void WriteDebuggerOutput(const char* text) { OutputDebugStringA(text); }

std::string ModulePathOf(const void* codeAddress) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(codeAddress), &module)) {
    return {};
  }
  char path[MAX_PATH + 1] = {};
  DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  return std::string(path, n);
}

int ReadIniInt(const std::string& path, const char* section, const char* key, int defaultValue) {
  return int(GetPrivateProfileIntA(section, key, defaultValue, path.c_str()));
}

namespace {
struct ThreadStart {
  ThreadBody body;
  void* arg;
};
DWORD WINAPI Win32ThreadEntry(LPVOID p) {
  ThreadStart start = *static_cast<ThreadStart*>(p);
  delete static_cast<ThreadStart*>(p);
  return PvlAnswerAtBoundary("thread entry", DWORD(1), [&] { return DWORD(start.body(start.arg)); });
}
}  // namespace

uintptr_t StartThread(ThreadBody body, void* arg, bool timeCritical) {
  auto* start = new ThreadStart{body, arg};
  HANDLE thread = CreateThread(nullptr, 0, &Win32ThreadEntry, start, CREATE_SUSPENDED, nullptr);
  if (thread == nullptr) {
    delete start;
    return 0;
  }
  if (timeCritical) SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
  ResumeThread(thread);
  return reinterpret_cast<uintptr_t>(thread);
}

void JoinThread(uintptr_t handle) {
  HANDLE thread = reinterpret_cast<HANDLE>(handle);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

namespace {
// timeGetTime widened to 64 bits: the 32-bit count wraps every 49.7 days, so each reading is
// compared with the last one and the wraps are counted.
std::mutex g_clockLock;
uint32_t g_lastTick = 0;
uint64_t g_wraps = 0;
}  // namespace

uint64_t SystemClockMs() {
  std::lock_guard<std::mutex> lock(g_clockLock);
  uint32_t now = timeGetTime();
  if (now < g_lastTick) ++g_wraps;
  g_lastTick = now;
  return (g_wraps << 32) | now;
}

uint64_t SystemClockUs() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return uint64_t(counter.QuadPart / frequency.QuadPart) * 1000000u +
         uint64_t(counter.QuadPart % frequency.QuadPart) * 1000000u / uint64_t(frequency.QuadPart);
}

void SystemSleepMs(uint32_t ms) { Sleep(ms); }

}  // namespace pvl_os

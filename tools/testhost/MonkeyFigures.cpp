// The monkey's resource count (see MonkeyFigures.h).
#include "tools/testhost/MonkeyFigures.h"
// After windows.h:
#include <psapi.h>

#include <cstdint>
#include <cstdio>

#include "tests/support/OwnThreadCount.h"

namespace {

// Where the system does not count (Wine answers 0 to GetProcessHandleCount, GetGuiResources and
// PrivateUsage), the figures are taken by walking: kernel handles that answer
// GetHandleInformation, GDI handles (table index, any generation) that answer GetObjectType,
// windows of this process, and committed private pages.
DWORD WalkHandles() {
  // Handle values are multiples of four, so the walk steps by 4 and probes 4 to 0xFFFC, 16383
  // candidates. GetHandleInformation serves only as a test of existence; `flags` is never read.
  DWORD count = 0, flags = 0;
  for (uintptr_t h = 4; h < 0x10000; h += 4) {
    if (GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags)) ++count;
  }
  return count;
}

DWORD WalkGdiObjects() {
  DWORD count = 0;
  for (uintptr_t h = 1; h < 0x10000; ++h) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0) ++count;
  }
  return count;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
  ++*reinterpret_cast<DWORD*>(count);
  return TRUE;
}

// EnumWindows offers the windows of other processes too, hence the process check. EnumChildWindows
// descends to grandchildren itself, so CountChild needs no recursion. `count` carries the address
// of WalkWindows's local, and TRUE keeps the enumeration going.
BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process == GetCurrentProcessId()) {
    ++*reinterpret_cast<DWORD*>(count);
    EnumChildWindows(hwnd, &CountChild, count);
  }
  return TRUE;
}

DWORD WalkWindows() {
  DWORD count = 0;
  EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Steps from region to region: one at 0x10000 of size 0x3000 makes 0x13000 the next query. The
// loop ends when VirtualQuery rejects an address past the process's range.
SIZE_T WalkPrivateBytes() {
  SIZE_T total = 0;
  MEMORY_BASIC_INFORMATION info = {};
  for (const char* at = nullptr; VirtualQuery(at, &info, sizeof info) == sizeof info;
       at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
    // A region of size 0 would query the same address for ever.
    if (info.RegionSize == 0) break;
  }
  return total;
}

}  // namespace

Figures Count() {
  Figures f;
  HANDLE self = GetCurrentProcess();
  GetProcessHandleCount(self, &f.handles);
  if (f.handles == 0) f.handles = WalkHandles();
  f.gdi = GetGuiResources(self, GR_GDIOBJECTS);
  if (f.gdi == 0) f.gdi = WalkGdiObjects();
  f.user = GetGuiResources(self, GR_USEROBJECTS);
  if (f.user == 0) f.user = WalkWindows();
  f.threads = N58237::OwnThreadCount();
  PROCESS_MEMORY_COUNTERS_EX memory = {};
  // The size must be set before the call; it tells the system that the larger structure, the one
  // with PrivateUsage, is passed.
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)) {
    f.privateBytes = memory.PrivateUsage;
  }
  // Catches a failed call as well, since the figure then still holds its initial 0.
  if (f.privateBytes == 0) f.privateBytes = WalkPrivateBytes();
  return f;
}

const DWORD g_start = GetTickCount();
// Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFF00 to 0x100 is 0x200,
// 0.512 s.
double Elapsed() { return double(GetTickCount() - g_start) / 1000.0; }

void PrintFigures(const char* when, const Figures& f) {
  std::printf("[%.1f s] figures %s: handles %lu, GDI objects %lu, USER objects %lu, threads %lu, private bytes %llu\n",
              Elapsed(), when, static_cast<unsigned long>(f.handles), static_cast<unsigned long>(f.gdi),
              static_cast<unsigned long>(f.user), static_cast<unsigned long>(f.threads),
              static_cast<unsigned long long>(f.privateBytes));
}

bool Compare(const Figures& before, const Figures& after, const Allowance& allow) {
  bool ok = true;
  // The figures arrive as signed 64-bit numbers, so a fall from 100 to 90 is -10 and passes
  // instead of wrapping. With 32 allowed, growth of 32 passes and 33 does not.
  auto check = [&](const char* what, long long b, long long a, long long limit) {
    const bool within = a - b <= limit;
    std::printf("growth %s: %+lld (allowed %lld)%s\n", what, a - b, limit, within ? "" : " LEAK");
    // Only the verdict accumulates; a failed check does not stop the later ones from printing.
    ok = ok && within;
  };
  check("handles", before.handles, after.handles, allow.handles);
  check("GDI objects", before.gdi, after.gdi, allow.gdi);
  check("USER objects", before.user, after.user, allow.user);
  check("threads", before.threads, after.threads, allow.threads);
  check("private bytes", static_cast<long long>(before.privateBytes), static_cast<long long>(after.privateBytes),
        allow.privateBytes);
  return ok;
}

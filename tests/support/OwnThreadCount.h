// The number of threads of this process, as the system's thread snapshot lists them (Windows
// only): tests and the endurance host compare it before and after, to see that nothing is left.
#pragma once

#include <windows.h>
//
#include <tlhelp32.h>

namespace N58237 {

inline int OwnThreadCount() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  const DWORD self = GetCurrentProcessId();
  int count = 0;
  for (BOOL ok = Thread32First(snapshot, &entry); ok; ok = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == self) ++count;
  CloseHandle(snapshot);
  return count;
}

}  // namespace N58237

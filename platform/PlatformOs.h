#pragma once
// What the portable platform services need of the operating system. Each function has one
// implementation in platform/win32/ and one in platform/posix/; only one of them is built.
#include <cstdint>
#include <string>

#include "platform/MessageBox.h"

namespace pvl_os {

// Writes a trace text to the debugger output (level 1).
void WriteDebuggerOutput(const char* text);

// Full path of the module (DLL or program) that contains the given code address; empty on failure.
std::string ModulePathOf(const void* codeAddress);

// Reads an integer from an ini file section and key; the default when anything is missing.
int ReadIniInt(const std::string& path, const char* section, const char* key, int defaultValue);

// Threads: created suspended, raised to time-critical priority when asked (where the system
// allows it), resumed. The handle is opaque.
using ThreadBody = uint32_t (*)(void* arg);
uintptr_t StartThread(ThreadBody body, void* arg, bool timeCritical);
void JoinThread(uintptr_t handle);

// The monotonic millisecond clock of the system (timeGetTime semantics, widened to 64 bits), and sleep.
uint64_t SystemClockMs();
uint64_t SystemClockUs();
void SystemSleepMs(uint32_t ms);

// The settings store: one key holding named values, each with a type and raw bytes.
uintptr_t PrefsOpen(const char* subkey);  // 0 on failure
void PrefsClose(uintptr_t key);
// Reads a value into buf (capacity *size). False when there is no such value or it is larger
// than the buffer; otherwise *size receives the value's byte length.
bool PrefsQuery(uintptr_t key, const char* name, void* buf, uint32_t* size);
enum class PrefsType : uint32_t { String = 1, Dword = 4 };
bool PrefsSet(uintptr_t key, const char* name, PrefsType type, const void* data, uint32_t size);
bool PrefsDelete(uintptr_t key, const char* name);

// Shows a modal message box for the request and returns what was pressed (Failed when no box
// could be shown). Only reached when no test answerer is installed.
PvlMessageBoxAnswer ShowMessageBox(const PvlMessageBoxRequest& request);

}  // namespace pvl_os

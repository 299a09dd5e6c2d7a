#include "platform/win32/SystemLibrary.h"

#include <string>

FARPROC PvlSystemProcAddress(const char* dll, const char* name) {
  if (dll == nullptr || name == nullptr) return nullptr;
  // By its full path in the system folder: a DLL of that name beside the host is never taken.
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::string path = std::string(folder, length) + "\\" + dll;
  HMODULE module = GetModuleHandleA(path.c_str());
  if (module == nullptr) module = LoadLibraryA(path.c_str());
  return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

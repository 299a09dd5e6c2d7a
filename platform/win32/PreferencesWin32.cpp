// The registry half of the settings store: keys under HKEY_CURRENT_USER.
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/PlatformOs.h"
#include "platform/Preferences.h"

namespace pvl_os {

// Opens the key under HKEY_CURRENT_USER, or creates it when opening fails for whatever reason. 0
// means that both failed; any other result is a registry handle that the caller owns and must pass
// to PrefsClose.
uintptr_t PrefsOpen(const char* subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, subkey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
      return 0;
    }
  }
  return reinterpret_cast<uintptr_t>(key);
}

void PrefsClose(uintptr_t key) { RegCloseKey(reinterpret_cast<HKEY>(key)); }

bool PrefsQuery(uintptr_t key, const char* name, void* buf, uint32_t* size) {
  DWORD type = 0;
  DWORD length = *size;
  if (RegQueryValueExA(reinterpret_cast<HKEY>(key), name, nullptr, &type, static_cast<BYTE*>(buf), &length) !=
      ERROR_SUCCESS) {
    return false;
  }
  // With a null buf the registry call succeeds and only reports the length, so a value larger than
  // *size can get this far. *size is left unchanged on failure.
  if (length > *size) return false;
  *size = length;
  return true;
}

bool PrefsSet(uintptr_t key, const char* name, PrefsType type, const void* data, uint32_t size) {
  // Types other than Dword are stored as REG_SZ. size is passed on as it is, so for a string it
  // must count the terminating null.
  DWORD regType = type == PrefsType::Dword ? REG_DWORD : REG_SZ;
  return RegSetValueExA(reinterpret_cast<HKEY>(key), name, 0, regType, static_cast<const BYTE*>(data), size) ==
         ERROR_SUCCESS;
}

bool PrefsDelete(uintptr_t key, const char* name) {
  return RegDeleteValueA(reinterpret_cast<HKEY>(key), name) == ERROR_SUCCESS;
}

}  // namespace pvl_os

std::string PvlUserDataFolder() {
  // The roaming application-data folder of the user.
  char appData[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableA("APPDATA", appData, MAX_PATH);
  // 0 means a missing or empty variable; a value that doesn't fit returns the size it needs, at
  // least MAX_PATH.
  if (length == 0 || length >= MAX_PATH) return std::string();
  const std::filesystem::path folder = std::filesystem::path(appData) / "YOVI" / "TESKA Editor";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Asks for the directory itself, because create_directories also returns false when the folder
  // already exists.
  return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

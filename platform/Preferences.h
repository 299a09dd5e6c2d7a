#pragma once
// The settings store: one key under HKEY_CURRENT_USER (on Windows the registry; natively a file
// with one named value per setting) with typed reads that fall back to defaults and typed writes.
// GUI thread only (the thread that made the object; each operation is checked against it). The
// destructor closes the key.
#include <cstdint>
#include <string>

#include "platform/ThreadCheck.h"

class CPvlPreferences {
 public:
  CPvlPreferences() = default;
  virtual ~CPvlPreferences();
  CPvlPreferences(const CPvlPreferences&) = delete;
  CPvlPreferences& operator=(const CPvlPreferences&) = delete;

  // Opens the subkey with full access, or creates it when it does not exist. False when both fail.
  bool Open(const char* subkey);
  // The 4-byte value of that name, or the default without an open key or when it cannot be read
  // (missing, or longer than 4 bytes). The stored type is not examined.
  int32_t GetInt(const char* name, int32_t defaultValue);
  // Copies the string value into buffer (never more than bufferSize bytes, always terminated),
  // or the default text when the value cannot be read. Without an open key the buffer is left as is.
  void GetString(const char* name, char* buffer, uint32_t bufferSize, const char* defaultText);
  bool SetInt(const char* name, int32_t value);
  bool SetString(const char* name, const char* text);
  // Removes a value; used by tests and by nothing that reads settings.
  bool DeleteValue(const char* name);
  void Close();
  bool IsOpen() const { return m_key != 0; }

 private:
  CThreadCheck m_guiThread;
  uintptr_t m_key = 0;
};

// The folder of the editor's per-user files beside its settings, "YOVI/TESKA Editor" (the names
// of the settings' key): on Windows under the user's roaming application-data folder, natively
// under the settings store's root. Made when missing; empty when it cannot be made.
std::string PvlUserDataFolder();

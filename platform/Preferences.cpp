/*
 * Reads and writes named settings through one key handle, where 0 means that no key is open. Open
 * has to succeed first: without a key, writes return false and reads fetch nothing. Integers are
 * stored as four little-endian bytes. Each public operation here runs the thread check, which
 * reports a wrong thread but does not stop the call.
 */
#include "platform/Preferences.h"

#include <cstring>
#include <vector>

#include "platform/ByteOrder.h"
#include "platform/PlatformOs.h"

namespace {
// Copies text into buffer, cut so that the terminator always lies inside the buffer.
void CopyTerminated(char* buffer, uint32_t bufferSize, const char* text, size_t length) {
  // At size 0 the subtraction below would wrap to a huge limit and nothing would be cut.
  if (bufferSize == 0) return;
  if (length > bufferSize - 1) length = bufferSize - 1;
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}
}  // namespace

CPvlPreferences::~CPvlPreferences() { Close(); }

bool CPvlPreferences::Open(const char* subkey) {
  TESKA_THREAD_CHECK(m_guiThread);
  // Releases an earlier key, whose handle would otherwise be overwritten and lost.
  Close();
  m_key = pvl_os::PrefsOpen(subkey);
  return m_key != 0;
}

int32_t CPvlPreferences::GetInt(const char* name, int32_t defaultValue) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_key == 0) return defaultValue;
  // Zeroed so that a shorter value still reads correctly: the single byte 05 gives 5.
  uint8_t raw[4] = {0, 0, 0, 0};
  uint32_t size = sizeof raw;
  if (!pvl_os::PrefsQuery(m_key, name, raw, &size)) return defaultValue;
  return static_cast<int32_t>(byteorder::GetLE32(raw));
}

void CPvlPreferences::GetString(const char* name, char* buffer, uint32_t bufferSize, const char* defaultText) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_key == 0 || buffer == nullptr || bufferSize == 0) return;
  std::vector<char> scratch(bufferSize);
  uint32_t size = bufferSize;
  // A value larger than the buffer fails here too, so the caller gets the default text rather than
  // a cut value.
  if (!pvl_os::PrefsQuery(m_key, name, scratch.data(), &size)) {
    const char* text = defaultText ? defaultText : "";
    CopyTerminated(buffer, bufferSize, text, std::strlen(text));
    return;
  }
  // A value stored without its terminating zero still ends inside the caller's buffer.
  size_t length = strnlen(scratch.data(), size);
  CopyTerminated(buffer, bufferSize, scratch.data(), length);
}

bool CPvlPreferences::SetInt(const char* name, int32_t value) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_key == 0) return false;
  uint8_t raw[4];
  byteorder::PutLE32(raw, static_cast<uint32_t>(value));
  return pvl_os::PrefsSet(m_key, name, pvl_os::PrefsType::Dword, raw, sizeof raw);
}

bool CPvlPreferences::SetString(const char* name, const char* text) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_key == 0 || text == nullptr) return false;
  // The terminating zero is stored as well: "abc" is written as 4 bytes.
  return pvl_os::PrefsSet(m_key, name, pvl_os::PrefsType::String, text, uint32_t(std::strlen(text) + 1));
}

bool CPvlPreferences::DeleteValue(const char* name) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_key == 0) return false;
  return pvl_os::PrefsDelete(m_key, name);
}

void CPvlPreferences::Close() {
  TESKA_THREAD_CHECK(m_guiThread);
  if (m_key == 0) return;
  pvl_os::PrefsClose(m_key);
  // Makes a second Close, such as the destructor's, do nothing.
  m_key = 0;
}

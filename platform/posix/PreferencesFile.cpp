// The native settings store: each key is one text file of named values, one value per line
// ("name<TAB>type<TAB>hex bytes"), under $TESKA_PREFS_DIR, else $XDG_CONFIG_HOME/teska-editor,
// else ~/.config/teska-editor. The key "Software\YOVI\TESKA Editor" is the file
// "Software/YOVI/TESKA Editor.values" there. Writes replace the file atomically.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/PlatformOs.h"
#include "platform/Preferences.h"

namespace fs = std::filesystem;

namespace pvl_os {
namespace {

struct StoredValue {
  uint32_t type = 0;
  std::vector<uint8_t> bytes;
};

// What an open handle points to: a copy of the file read once by PrefsOpen. Queries read only this
// copy and each change writes the whole map back, so changes made through another handle are not
// seen here.
struct FileKey {
  fs::path path;
  std::map<std::string, StoredValue> values;
};

// An empty variable counts as unset. The last fallback is relative to the current directory.
fs::path StoreRoot() {
  if (const char* dir = std::getenv("TESKA_PREFS_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "teska-editor";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / "teska-editor";
  return fs::path(".teska-editor");
}

// Tabs and line breaks separate the fields and lines of the file, so a name holding one could not
// be read back. An empty name is accepted.
bool ValidName(const char* name) { return name != nullptr && std::strpbrk(name, "\t\r\n") == nullptr; }

bool Load(FileKey& key) {
  std::ifstream in(key.path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    size_t t1 = line.find('\t');
    // In "Vol<TAB>4<TAB>0a00" t1 is 3 and t2 is 5, which gives type 4 and the bytes 10 and 0.
    size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos) continue;  // a damaged line is ignored, like a missing value
    StoredValue v;
    v.type = uint32_t(std::strtoul(line.substr(t1 + 1, t2 - t1 - 1).c_str(), nullptr, 10));
    std::string hex = line.substr(t2 + 1);
    bool ok = hex.size() % 2 == 0;
    for (size_t i = 0; ok && i < hex.size(); i += 2) {
      char* end = nullptr;
      std::string pair = hex.substr(i, 2);
      unsigned long b = std::strtoul(pair.c_str(), &end, 16);
      // Both characters must be consumed: "0g" stops after one, and the whole line is dropped, not
      // just that byte.
      ok = end == pair.c_str() + 2;
      v.bytes.push_back(uint8_t(b));
    }
    // When a name occurs twice, the later line wins.
    if (ok) key.values[line.substr(0, t1)] = std::move(v);
  }
  return true;
}

bool Save(const FileKey& key) {
  std::ostringstream out;
  static const char* digits = "0123456789abcdef";
  for (const auto& [name, v] : key.values) {
    out << name << '\t' << v.type << '\t';
    for (uint8_t b : v.bytes) out << digits[b >> 4] << digits[b & 15];
    out << '\n';
  }
  fs::path tmp = key.path;
  // The temporary file sits beside the target, so the rename stays within one directory. A failed
  // write returns before the real file is touched.
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << out.str();
    if (!f.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, key.path, ec);
  return !ec;
}

}  // namespace

uintptr_t PrefsOpen(const char* subkey) {
  if (subkey == nullptr) return 0;
  std::string rel = subkey;
  for (char& c : rel) {
    if (c == '\\') c = '/';
  }
  if (rel.empty() || rel.find("..") != std::string::npos) return 0;
  auto key = std::make_unique<FileKey>();
  key->path = StoreRoot() / (rel + ".values");
  // A key that cannot be read is created as an empty file. A failure to make the directory is not
  // checked by itself; it shows as Save failing, and the caller gets 0.
  if (!Load(*key)) {
    std::error_code ec;
    fs::create_directories(key->path.parent_path(), ec);
    if (!Save(*key)) return 0;
  }
  // The caller now owns the key and gives it back through PrefsClose.
  return reinterpret_cast<uintptr_t>(key.release());
}

void PrefsClose(uintptr_t key) { delete reinterpret_cast<FileKey*>(key); }

bool PrefsQuery(uintptr_t handle, const char* name, void* buf, uint32_t* size) {
  auto* key = reinterpret_cast<FileKey*>(handle);
  if (!ValidName(name)) return false;
  auto it = key->values.find(name);
  // On entry *size is the room in buf, on success the length of the value. A 4-byte value with
  // *size 2 gives false and leaves *size at 2.
  if (it == key->values.end() || it->second.bytes.size() > *size) return false;
  if (!it->second.bytes.empty()) std::memcpy(buf, it->second.bytes.data(), it->second.bytes.size());
  *size = uint32_t(it->second.bytes.size());
  return true;
}

bool PrefsSet(uintptr_t handle, const char* name, PrefsType type, const void* data, uint32_t size) {
  auto* key = reinterpret_cast<FileKey*>(handle);
  if (!ValidName(name)) return false;
  StoredValue v;
  v.type = uint32_t(type);
  // Size 0 stores an empty value, which PrefsQuery finds and reports with length 0.
  v.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  key->values[name] = std::move(v);
  // The map changes before the file, so after a failed Save this handle already answers with the
  // new value.
  return Save(*key);
}

bool PrefsDelete(uintptr_t handle, const char* name) {
  auto* key = reinterpret_cast<FileKey*>(handle);
  if (!ValidName(name) || key->values.erase(name) == 0) return false;
  return Save(*key);
}

}  // namespace pvl_os

std::string PvlUserDataFolder() {
  const fs::path folder = pvl_os::StoreRoot() / "YOVI" / "TESKA Editor";
  std::error_code error;
  fs::create_directories(folder, error);
  // The folder's presence decides, not the result of creating it; an empty string tells the caller
  // there is none.
  return fs::is_directory(folder, error) ? folder.string() : std::string();
}

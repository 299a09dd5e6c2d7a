#include "model/StringConverter.h"

#include <cctype>
#include <cstdlib>

namespace N58237 {

bool ReadIntLiteral(const char* text, int32_t* value, const char** end) {
  if (text == nullptr) return false;
  // strtoll rather than strtol: long is 32 bits on Windows and 64 bits here, and a literal beyond
  // 32 bits must read the same in both builds (taken modulo 2^32 below).
  char* stop = nullptr;
  long long v = std::strtoll(text, &stop, 0);
  if (stop == text) return false;
  *value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v)));
  if (end) *end = stop;
  return true;
}

std::vector<std::string> SplitText(const char* text, char separator) {
  std::vector<std::string> fields;
  if (text == nullptr || *text == '\0') return fields;
  const char* start = text;
  for (const char* p = text;; ++p) {
    if (*p == separator || *p == '\0') {
      // A separator at the very end closes the last field without opening an empty one.
      if (*p == '\0' && p == start && p != text && p[-1] == separator) break;
      fields.emplace_back(start, p);
      if (*p == '\0') break;
      start = p + 1;
    }
  }
  return fields;
}

std::string GetTextField(const char* text, int n, char separator) {
  if (text == nullptr || n < 0) return std::string();
  std::vector<std::string> fields = SplitText(text, separator);
  if (static_cast<size_t>(n) >= fields.size()) return std::string();
  return fields[static_cast<size_t>(n)];
}

void ParseListText(const char* text, std::vector<int32_t>* values, std::vector<std::string>* longNames,
                   std::vector<std::string>* shortNames) {
  if (values) values->clear();
  if (longNames) longNames->clear();
  if (shortNames) shortNames->clear();
  int32_t running = 0;
  for (const std::string& line : SplitText(text, '\n')) {
    int32_t value = running;
    std::string entry = line;
    size_t tab = line.find('\t');
    if (tab != std::string::npos) {
      // A value field that holds no number counts as 0, as the integer reading of the tables did.
      std::string field = line.substr(0, tab);
      value = 0;
      ReadIntLiteral(field.c_str(), &value);
      entry = line.substr(tab + 1);
    }
    running = static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
    if (values) values->push_back(value);
    size_t bar = entry.find('|');
    std::string longName = entry.substr(0, bar);
    std::string shortName;
    if (bar != std::string::npos) shortName = entry.substr(bar + 1, entry.find('|', bar + 1) - (bar + 1));
    if (shortName.empty()) shortName = longName;
    if (longNames) longNames->push_back(longName);
    if (shortNames) shortNames->push_back(shortName);
  }
}

}  // namespace N58237

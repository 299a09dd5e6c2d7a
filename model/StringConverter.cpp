#include "model/StringConverter.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace N58237 {

std::string TrimBlanks(const char* text) {
  if (text == nullptr) return std::string();
  const char* begin = text;
  while (IsTextBlank(*begin)) ++begin;
  const char* end = begin + std::strlen(begin);
  while (end > begin && IsTextBlank(end[-1])) --end;
  return std::string(begin, end);
}

bool ReadIntLiteral(const char* text, int32_t* value, const char** end) {
  if (text == nullptr) return false;
  // strtoll rather than strtol: long is 32 bits on Windows and 64 bits here, and a literal beyond
  // 32 bits must read the same in both builds. strtoll itself saturates at 64 bits.
  char* stop = nullptr;
  long long v = std::strtoll(text, &stop, 0);
  if (stop == text) return false;
  const char* digits = text;
  while (std::isspace(static_cast<unsigned char>(*digits))) ++digits;
  if (*digits == '+' || *digits == '-') ++digits;
  // Hexadecimal and octal literals are bit patterns: up to 32 bits they keep their bits
  // (0xFFFFFFFF is -1). Everything else beyond the 32-bit range saturates, so a clamp to a
  // parameter's range gives the end the user meant rather than a wrapped value.
  bool pattern = digits[0] == '0' && digits[1] != '\0' && stop > digits + 1;
  constexpr long long kPatternMax = 0xFFFFFFFFLL;
  if (pattern && v >= -kPatternMax && v <= kPatternMax) {
    *value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v)));
  } else if (v > INT32_MAX) {
    *value = INT32_MAX;
  } else if (v < INT32_MIN) {
    *value = INT32_MIN;
  } else {
    *value = static_cast<int32_t>(v);
  }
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

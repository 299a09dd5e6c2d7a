#include "model/StringConverterEnum.h"

#include <cstdio>
#include <cstring>

namespace N58237 {

DisplayText CStringConverterStr::ToString(int value) const {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return DisplayText(text);
}

int CStringConverterStr::FromString(const char* text) const {
  int32_t value = 0;
  ReadIntLiteral(text, &value);
  return value;
}

bool CStringConverterStr::TryFromString(const char* text, int* value) const {
  int32_t read = 0;
  if (!ReadIntLiteral(TrimBlanks(text).c_str(), &read)) return false;
  *value = read;
  return true;
}

CStringConverterEnum::CStringConverterEnum(int /*pmid*/, int32_t /*min*/, int32_t /*max*/, const char* format) {
  ParseListText(format, nullptr, &m_longNames, &m_shortNames);
}

DisplayText CStringConverterEnum::ToString(int value) const {
  if (value < 0 || static_cast<size_t>(value) >= m_longNames.size()) return DisplayText();
  return DisplayText(m_longNames[static_cast<size_t>(value)], m_shortNames[static_cast<size_t>(value)]);
}

int CStringConverterEnum::FromString(const char* text) const {
  int best = 0;
  int bestScore = 0;
  for (size_t i = 0; i < m_longNames.size(); ++i) {
    int score = MatchText(text, m_longNames[i].c_str());
    if (score > bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool CStringConverterEnum::TryFromString(const char* text, int* value) const {
  const int entry = MatchTyped(text, static_cast<int>(m_longNames.size()),
                               [this](int i) { return m_longNames[static_cast<size_t>(i)]; });
  if (entry < 0) return false;
  *value = entry;
  return true;
}

ValueRange CStringConverterEnum::GetRange() const { return {0, static_cast<int32_t>(m_longNames.size()) - 1}; }

namespace {
// Letter case folded for ASCII only, so the result never depends on the process locale.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}
}  // namespace

int CStringConverterEnum::MatchText(const char* typed, const char* entry) {
  if (typed == nullptr) typed = "";
  if (entry == nullptr) entry = "";
  size_t lt = std::strlen(typed);
  size_t le = std::strlen(entry);
  if (lt == le && std::memcmp(typed, entry, lt) == 0) return 5;
  if (lt == le && EqualIgnoringCase(typed, entry, lt)) return 4;
  size_t m = lt < le ? lt : le;
  if (std::memcmp(typed, entry, m) == 0) return 3;
  if (EqualIgnoringCase(typed, entry, m)) return 2;
  return 0;
}

int CStringConverterEnum::MatchTyped(const char* typed, int count, const std::function<std::string(int)>& name) {
  const std::string text = TrimBlanks(typed);
  if (text.empty()) return -1;
  int best = -1;
  int bestScore = 0;
  for (int i = 0; i < count && bestScore < 5; ++i) {
    const std::string entry = TrimBlanks(name(i).c_str());
    if (entry.size() < text.size()) continue;
    const int score = MatchText(text.c_str(), entry.c_str());
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

}  // namespace N58237

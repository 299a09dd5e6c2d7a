/*
 * Converts between numbers and text for plain integer rows and for rows whose value is a position
 * in a list. The list constructor splits the format text into long and short names, which later
 * calls only read. FromString scores each long name with MatchText and falls back to 0, while
 * TryFromString goes through the stricter MatchTyped and can refuse. Both matchers also serve the
 * list converters built on CStringConverterEnumImplBaseT.
 */
#include "model/StringConverterEnum.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/TypedText.h"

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
  TypedNumber number;
  // The range is tested before the cast because a number outside int would not survive it; *value
  // stays untouched on refusal.
  if (text == nullptr || !ReadTypedNumber(text, &number) || !number.integer || !number.lead.empty() ||
      !number.rest.empty() || number.value < INT32_MIN || number.value > INT32_MAX) {
    return false;
  }
  *value = static_cast<int>(number.value);
  return true;
}

CStringConverterEnum::CStringConverterEnum(int /*pmid*/, int32_t /*min*/, int32_t /*max*/, const char* format) {
  ParseListText(format, nullptr, &m_longNames, &m_shortNames);
}

DisplayText CStringConverterEnum::ToString(int value) const {
  if (value < 0 || static_cast<size_t>(value) >= m_longNames.size()) return DisplayText();
  // The bound comes from the long names alone, so ParseListText must leave both lists equally
  // long.
  return DisplayText(m_longNames[static_cast<size_t>(value)], m_shortNames[static_cast<size_t>(value)]);
}

int CStringConverterEnum::FromString(const char* text) const {
  int best = 0;
  int bestScore = 0;
  for (size_t i = 0; i < m_longNames.size(); ++i) {
    int score = MatchText(text, m_longNames[i].c_str());
    // Strictly greater keeps the first of equally good entries.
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

// An empty list gives {0, -1}.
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
  // Only the shorter length is compared, so either text may be the longer: "Stereo 2" still scores
  // 3 against "Stereo". With an empty entry no byte is compared, and it scores 3 for any non-empty
  // text.
  size_t m = lt < le ? lt : le;
  if (std::memcmp(typed, entry, m) == 0) return 3;
  if (EqualIgnoringCase(typed, entry, m)) return 2;
  return 0;
}

int CStringConverterEnum::MatchTyped(const char* typed, int count, const std::function<std::string(int)>& name) {
  const std::string text = TrimBlanks(typed);
  if (text.empty()) return -1;
  // A text of signs and marks alone names only an entry that is exactly that text ("---").
  const bool word = HoldsLetterOrDigit(text);
  const std::string key = TypedKey(text);
  int best = -1;
  int bestScore = 0;
  for (int i = 0; i < count && bestScore < 5; ++i) {
    const std::string entry = TrimBlanks(name(i).c_str());
    const std::string entryKey = TypedKey(entry);
    int score = 0;
    if (entry == text) {
      score = 5;
    } else if (entryKey == key) {
      score = 4;
    } else if (word && KeyBegins(entryKey, key)) {
      // Typed "ab" gives 2 for "Abc" and 3 for "abd", so the later entry wins. The compare clips
      // to a shorter entry and cannot run past its end.
      score = entry.compare(0, text.size(), text) == 0 ? 3 : 2;
    }
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

}  // namespace N58237

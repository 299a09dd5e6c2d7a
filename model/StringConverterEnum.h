#pragma once
// The converters of text rows and list rows.
// Immutable after construction: any thread.
#include <functional>
#include <string>
#include <vector>

#include "model/StringConverter.h"

namespace N58237 {

// PT_STRING rows: the text itself is the section's and the text accessor's business; the
// converter only prints and reads the number. Range {0, 0}.
class CStringConverterStr : public IStringConverter {
 public:
  DisplayText ToString(int value) const override;
  int FromString(const char* text) const override;
  // The decimal integer the text is, blanks around it allowed.
  bool TryFromString(const char* text, int* value) const override;
  ValueRange GetRange() const override { return {0, 0}; }
};

// PT_LIST, PT_LONGLIST and PT_SWITCH rows: the entries of the row's list text, counted by position
// 0..n-1 (the stored values belong to the list accessor).
class CStringConverterEnum : public IStringConverter {
 public:
  // The model id, min and max are part of the pool key only; the list text decides everything.
  CStringConverterEnum(int pmid, int32_t min, int32_t max, const char* format);

  DisplayText ToString(int value) const override;
  // The first entry whose long name scores highest above 0 under MatchText; 0 when none scores.
  int FromString(const char* text) const override;
  // The entry MatchTyped finds among the long names.
  bool TryFromString(const char* text, int* value) const override;
  ValueRange GetRange() const override;

  // How well a typed text matches an entry: 5 equal, 4 equal ignoring case, 3 the shorter one is
  // a prefix of the other, 2 the same ignoring case, 0 otherwise. An empty typed text scores 3
  // against any non-empty entry.
  static int MatchText(const char* typed, const char* entry);
  // The entry a typed text names among count entries, name(i) giving entry i's long name (read up
  // to its first NUL), the text and the names taken without the blanks around them and compared
  // in their TypedKey forms (letter case, leading zeros, a fraction's trailing zeros and a plus
  // sign aside): the first entry equal to the text as typed, else the first equal in that form,
  // else the first that begins with it in that form (in the same letter case before other
  // case), never inside a number ("1" does not name "12"). A text longer than a name does not
  // name it, so an entry without a name is never named; a text of signs and marks alone names
  // only an entry equal to it. -1 when the text is empty or names no entry.
  static int MatchTyped(const char* typed, int count, const std::function<std::string(int)>& name);

  size_t GetCount() const { return m_longNames.size(); }

 private:
  std::vector<std::string> m_longNames;
  std::vector<std::string> m_shortNames;
};

}  // namespace N58237

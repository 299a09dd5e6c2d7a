#pragma once
// String converters: a parameter's logical value to the text the editor shows and a typed or chosen
// text back to a value, plus the range of values a converter can show. Table rows get theirs from
// the process-wide CStringConverterPool, built from the row's type, range and value-format text;
// name lists over data (samples, kits, patterns ...) are made and owned by the model's sections.
//
// Threads: a converter is immutable after construction (name lists after their Init/SetSource
// binding) and may be used from any thread. The pool takes no lock: it is used only by the thread
// that builds and re-types sections.
#include <cstdint>
#include <string>
#include <vector>

#include "model/DisplayText.h"

namespace N58237 {

// The lowest and highest value a converter can show; an empty list has max = min - 1.
struct ValueRange {
  int32_t min;
  int32_t max;
  bool operator==(const ValueRange&) const = default;
};

class IStringConverter {
 public:
  virtual ~IStringConverter() = default;
  // The text of a value; the DisplayText of "" when the converter cannot show it.
  virtual DisplayText ToString(int value) const = 0;
  // The value for a text (null reads as ""); never fails, falling back as each class states.
  virtual int FromString(const char* text) const = 0;
  // The value a typed text names, read as a field's shown text is typed back: blanks around it do
  // not count and letters match in either case. False, and *value untouched, when the text names
  // no value: empty, a lone sign or point, a word that no entry or segment shows. Typed entries
  // are read through it and refused where it refuses; FromString keeps its fallbacks for the
  // model's own callers (stored texts, host and file data).
  virtual bool TryFromString(const char* text, int* value) const = 0;
  virtual ValueRange GetRange() const = 0;
};

// ---- Value-format text helpers (any thread) ----

// The blanks of a typed or formatted text: space, TAB, CR, LF, FF, VT.
constexpr bool IsTextBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
// A letter A-Z as a-z, any other character as it is: typed texts match in either letter case.
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// The digits 0-9 and the letters A-Z, a-z, whatever the process locale.
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The text without the blanks around it; "" for a null text.
std::string TrimBlanks(const char* text);

// Reads an integer literal at the start of text the way the value formats write them: optional
// blanks, optional sign, decimal, 0x hexadecimal or leading-0 octal. A hexadecimal or octal
// literal of up to 32 bits keeps its bit pattern (0xFFFFFFFF is -1); any other value beyond the
// 32-bit range saturates to INT32_MIN or INT32_MAX (the same on every platform), so that a clamp
// to a parameter's range gives the end the user meant. False, and *value untouched, when no
// digit can be read;
// *end (optional) receives the position behind the literal.
bool ReadIntLiteral(const char* text, int32_t* value, const char** end = nullptr);

// The n-th field (from 0) of text split at separator; "" for a null text or too few fields. A
// trailing empty field after the last separator is not a field.
std::string GetTextField(const char* text, int n, char separator);

// All fields in order: an empty text gives none, a trailing separator adds no empty field, two
// separators in a row give an empty field.
std::vector<std::string> SplitText(const char* text, char separator);

// Parses a list format ("0\tOff\n1\tOn", "Internal\nExternal MIDI\n", "5\tLong|Short" ...): one
// entry per line; the value before a TAB, else the running value (last value + 1, from 0); the
// entry text is the long name, optionally "|" and a short name (empty short = long). Every output
// is optional and, when given, is replaced by the parse.
void ParseListText(const char* text, std::vector<int32_t>* values, std::vector<std::string>* longNames,
                   std::vector<std::string>* shortNames);

// ---- The converter pool of table rows ----

// Process-wide map from a text key (model id, type, 16-bit min and max, selected format) to the
// converter it owns. Converters live until the process ends (or a test resets the pool).
// Single thread only (the thread that builds sections: the first one to ask; another thread is
// reported by the thread checker).
class CStringConverterPool {
 public:
  // The pooled converter of a row: type 4 a CStringConverterStr, 6-8 a CStringConverterEnum,
  // 5, 9 and 10 a CStringConverterCont; any other type null. format is the already selected
  // value-format text of the model (null reads as "").
  static IStringConverter* Get(int pmid, uint32_t type, int32_t min, int32_t max, const char* format);

  // "%u,%u,%d,%d," of (pmid as 8 bits, type as 8 bits, min and max as signed 16 bits), then format.
  static std::string MakeKey(int pmid, uint32_t type, int32_t min, int32_t max, const char* format);

  // The number of pooled converters.
  static size_t Count();

  // Tests: destroys every pooled converter (tracing the last count as at exit) and starts an empty
  // pool. Rows that still point at the old converters dangle, so reset the table pool first.
  static void ResetForTest();
};

}  // namespace N58237

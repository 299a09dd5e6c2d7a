#include "model/TypedText.h"

#include <cstdlib>

#include "model/StringConverter.h"

namespace N58237 {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsTextBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTextBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Whether a number starts at text[i]: a digit, or a point before a digit that follows no letter
// or digit (".5", but not the point of "Mod.1").
bool NumberStartsAt(std::string_view text, size_t i) {
  if (IsAsciiDigit(text[i])) return true;
  if (text[i] != '.' || i + 1 >= text.size() || !IsAsciiDigit(text[i + 1])) return false;
  return i == 0 || !(IsAsciiLetter(text[i - 1]) || IsAsciiDigit(text[i - 1]));
}

// The extent of the number starting at text[i]: its integer digits, then a point and the digits of
// its fraction. A point with no digit behind it ends the number and stays out of it.
struct NumberSpan {
  size_t intBegin, intEnd, fracBegin, fracEnd;  // fracBegin == fracEnd: no fraction
};
NumberSpan SpanAt(std::string_view text, size_t i) {
  NumberSpan span{i, i, i, i};
  while (span.intEnd < text.size() && IsAsciiDigit(text[span.intEnd])) ++span.intEnd;
  span.fracBegin = span.fracEnd = span.intEnd;
  if (span.intEnd + 1 < text.size() && text[span.intEnd] == '.' && IsAsciiDigit(text[span.intEnd + 1])) {
    span.fracBegin = span.intEnd + 1;
    span.fracEnd = span.fracBegin;
    while (span.fracEnd < text.size() && IsAsciiDigit(text[span.fracEnd])) ++span.fracEnd;
  }
  return span;
}

size_t SpanEnd(const NumberSpan& span) { return span.fracEnd > span.fracBegin ? span.fracEnd : span.intEnd; }

}  // namespace

bool IsHertz(std::string_view text) {
  text = Trimmed(text);
  return text.size() == 2 && LowerAscii(text[0]) == 'h' && LowerAscii(text[1]) == 'z';
}

std::string TypedKey(std::string_view text) {
  text = Trimmed(text);
  std::string key;
  key.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '+' && i + 1 < text.size() && NumberStartsAt(text, i + 1)) {
      ++i;  // a positive number's sign: "+05" is "5"
      continue;
    }
    if (!NumberStartsAt(text, i)) {
      key.push_back(LowerAscii(text[i++]));
      continue;
    }
    const NumberSpan span = SpanAt(text, i);
    size_t begin = span.intBegin;
    while (begin + 1 < span.intEnd && text[begin] == '0') ++begin;
    if (begin < span.intEnd) {
      key.append(text.substr(begin, span.intEnd - begin));
    } else {
      key.push_back('0');  // ".5" is "0.5"
    }
    size_t fracEnd = span.fracEnd;
    while (fracEnd > span.fracBegin && text[fracEnd - 1] == '0') --fracEnd;
    if (fracEnd > span.fracBegin) {
      key.push_back('.');
      key.append(text.substr(span.fracBegin, fracEnd - span.fracBegin));
    }
    i = SpanEnd(span);
  }
  return key;
}

bool HoldsLetterOrDigit(std::string_view text) {
  for (char c : text) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) return true;
  }
  return false;
}

bool KeyBegins(std::string_view entryKey, std::string_view typedKey) {
  if (typedKey.size() > entryKey.size() || entryKey.substr(0, typedKey.size()) != typedKey) return false;
  if (typedKey.empty() || typedKey.size() == entryKey.size()) return true;
  // A typed number is whole: "1" names 1, not the first digit of 12 or of 1.5.
  const char last = typedKey.back(), next = entryKey[typedKey.size()];
  const bool inNumber =
      IsAsciiDigit(last) || (last == '.' && typedKey.size() >= 2 && IsAsciiDigit(typedKey[typedKey.size() - 2]));
  return !(inNumber && (IsAsciiDigit(next) || (next == '.' && typedKey.size() + 1 < entryKey.size() &&
                                               IsAsciiDigit(entryKey[typedKey.size() + 1]))));
}

bool ReadTypedNumber(std::string_view text, TypedNumber* number) {
  text = Trimmed(text);
  size_t at = 0;
  while (at < text.size() && !NumberStartsAt(text, at)) ++at;
  if (at == text.size()) return false;
  size_t leadEnd = at;
  bool negative = false;
  if (leadEnd > 0 && (text[leadEnd - 1] == '-' || text[leadEnd - 1] == '+')) negative = text[--leadEnd] == '-';
  const NumberSpan span = SpanAt(text, at);
  size_t end = SpanEnd(span);
  // "120." is 120: a point right behind the digits, with nothing behind it, belongs to the number.
  const bool trailingPoint = end == span.intEnd && end + 1 == text.size() && text[end] == '.';
  if (trailingPoint) ++end;
  // The digits are converted by the C library (correctly rounded, the same in both builds).
  std::string digits(text.substr(span.intBegin, SpanEnd(span) - span.intBegin));
  if (digits.front() == '.') digits.insert(digits.begin(), '0');
  double value = std::strtod(digits.c_str(), nullptr);
  size_t restBegin = end;
  while (restBegin < text.size() && IsTextBlank(text[restBegin])) ++restBegin;
  bool kilo = false;
  if (restBegin < text.size() && (text[restBegin] == 'k' || text[restBegin] == 'K') &&
      (restBegin + 1 == text.size() || !IsAsciiLetter(text[restBegin + 1]) || IsHertz(text.substr(restBegin + 1)))) {
    kilo = true;
    value *= 1000.0;
    ++restBegin;
  }
  number->lead = std::string(Trimmed(text.substr(0, leadEnd)));
  number->value = negative ? -value : value;
  number->integer = !kilo && !trailingPoint && span.fracBegin == span.fracEnd;
  number->rest = std::string(Trimmed(text.substr(restBegin)));
  return true;
}

}  // namespace N58237

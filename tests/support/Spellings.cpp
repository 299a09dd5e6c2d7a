/*
 * Rewrites the digits of a text in place, keeping the characters around them. NumbersIn does the
 * scanning for the functions that work on whole numbers, and its offsets refer to the text as it
 * was before any edit. The functions that change several numbers therefore go from the last to the
 * first, so that an erase or replace moves only text already dealt with.
 */
#include "tests/support/Spellings.h"

#include <algorithm>

namespace N58237::spelling {

namespace {
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::vector<Number> NumbersIn(const std::string& text) {
  std::vector<Number> numbers;
  for (size_t i = 0; i < text.size();) {
    if (!Digit(text[i])) {
      ++i;
      continue;
    }
    Number n{i, i, i};
    while (n.point < text.size() && Digit(text[n.point])) ++n.point;
    n.end = n.point;
    // A point needs a digit right after it: "1." is the number 1, and "1.2.3" gives 1.2 and then
    // 3.
    if (n.point + 1 < text.size() && text[n.point] == '.' && Digit(text[n.point + 1])) {
      n.end = n.point + 1;
      while (n.end < text.size() && Digit(text[n.end])) ++n.end;
    }
    numbers.push_back(n);
    i = n.end;
  }
  return numbers;
}

std::string NoLeadingZeros(std::string text) {
  const std::vector<Number> numbers = NumbersIn(text);
  for (auto n = numbers.rbegin(); n != numbers.rend(); ++n) {
    // The last digit before the point is never counted, so "000" keeps one 0 and "007.5" becomes
    // "7.5".
    size_t zeros = 0;
    while (n->begin + zeros + 1 < n->point && text[n->begin + zeros] == '0') ++zeros;
    text.erase(n->begin, zeros);
  }
  return text;
}

std::string ZeroAdded(std::string text, size_t which) {
  const std::vector<Number> numbers = NumbersIn(text);
  // An index past the last number leaves the text unchanged.
  if (which < numbers.size()) text.insert(numbers[which].begin, 1, '0');
  return text;
}

std::string NoTrailingZeros(std::string text) {
  const std::vector<Number> numbers = NumbersIn(text);
  for (auto n = numbers.rbegin(); n != numbers.rend(); ++n) {
    if (n->end == n->point) continue;
    size_t end = n->end;
    while (end > n->point + 1 && text[end - 1] == '0') --end;
    if (end == n->point + 1) end = n->point;  // a fraction of zeros goes with its point
    text.erase(end, n->end - end);
  }
  return text;
}

std::string NoPlus(std::string text) {
  for (size_t i = text.size(); i-- > 0;)
    if (text[i] == '+' && i + 1 < text.size() && Digit(text[i + 1])) text.erase(i, 1);
  return text;
}

std::string FullHertz(std::string text) {
  const std::vector<Number> numbers = NumbersIn(text);
  for (auto n = numbers.rbegin(); n != numbers.rend(); ++n) {
    const size_t k = n->end;
    // The k must end its word: "2.1k" is converted, "2.1kHz" is not.
    if (k >= text.size() || (text[k] != 'k' && text[k] != 'K') || (k + 1 < text.size() && Letter(text[k + 1])))
      continue;
    std::string fraction = n->end > n->point ? text.substr(n->point + 1, n->end - n->point - 1) : std::string();
    if (fraction.size() > 3) continue;
    // Padding to three digits multiplies by 1000 without arithmetic: "2.1k" gives "2" and "100".
    fraction.resize(3, '0');
    std::string full = text.substr(n->begin, n->point - n->begin) + fraction;
    // "0.05k" reaches here as "0050" and becomes "50"; for "0k" nothing but zeros is found, and
    // the min keeps the last one.
    full.erase(0, std::min(full.find_first_not_of('0'), full.size() - 1));
    text.replace(n->begin, k + 1 - n->begin, full);
  }
  return text;
}

}  // namespace N58237::spelling

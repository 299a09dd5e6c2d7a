#include "tests/model/TypedTextCheck.h"

#include <map>
#include <string>
#include <vector>

#include "model/StringConverter.h"
#include "tests/support/Spellings.h"

namespace N58237 {
namespace {

std::string Folded(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A zero added before each number of the text: "C064" "C0064", "C-1" "C-01".
std::string ZeroAddedToEach(std::string text) {
  for (size_t n = spelling::NumbersIn(text).size(); n-- > 0;) text = spelling::ZeroAdded(text, n);
  return text;
}

bool HoldsDigit(const std::string& text) {
  for (char c : text)
    if (Digit(c)) return true;
  return false;
}

}  // namespace

std::string TypedTextFault(const IStringConverter& converter, int lo, int hi, int step) {
  auto shown = [&converter](int v) { return std::string(converter.ToString(v).Long().c_str()); };
  // Every shown text, folded and without blanks around it, with the first value showing it.
  std::map<std::string, int> texts;
  for (int v = lo; v <= hi; ++v) {
    const std::string text = Folded(TrimBlanks(shown(v).c_str()));
    if (!text.empty()) texts.emplace(text, v);
  }
  auto fault = [&](const std::string& typed, int v, const std::string& text, const char* what) -> std::string {
    int back = 0;
    if (!converter.TryFromString(typed.c_str(), &back))
      return Quoted(typed) + " typed for " + std::to_string(v) + " (" + Quoted(text) + ", " + what + ") is refused";
    if (back != v && Folded(TrimBlanks(shown(back).c_str())) != Folded(TrimBlanks(text.c_str())))
      return Quoted(typed) + " typed for " + std::to_string(v) + " (" + Quoted(text) + ", " + what + ") gives " +
             std::to_string(back) + " (" + Quoted(shown(back)) + ")";
    return "";
  };
  for (int v = lo; v <= hi; ++v) {
    const std::string text = shown(v);
    const std::string trimmed = TrimBlanks(text.c_str());
    if (trimmed.empty()) continue;
    if (step > 1 && (v - lo) % step != 0 && v != hi) continue;
    for (const auto& [typed, what] : {std::pair<std::string, const char*>{text, "as shown"},
                                      {"  " + Folded(text) + " \t", "lower case, blanks around"}}) {
      const std::string f = fault(typed, v, text, what);
      if (!f.empty()) return f;
    }
    // The other spellings, where no other value shows what they spell.
    const std::pair<std::string, const char*> spellings[] = {
        {spelling::NoLeadingZeros(trimmed), "leading zeros left out"},
        {ZeroAddedToEach(trimmed), "a zero added"},
        {spelling::NoTrailingZeros(trimmed), "a fraction's zeros left out"},
        {spelling::NoPlus(trimmed), "without its plus sign"},
        {Folded(spelling::NoPlus(spelling::NoTrailingZeros(spelling::NoLeadingZeros(trimmed)))),
         "all of them, lower case"},
    };
    for (const auto& [typed, what] : spellings) {
      if (typed == trimmed || typed.empty()) continue;
      const auto other = texts.find(Folded(typed));
      if (other != texts.end() && other->first != Folded(trimmed)) continue;
      const std::string f = fault(typed, v, text, what);
      if (!f.empty()) return f;
    }
  }
  // A text that no shown text begins with and that holds no number names nothing; a lone sign,
  // point or mark names nothing even where a shown word begins with it ("-" before "-Inf").
  for (const std::string typed : {"", "   ", "-", "+", ".", "#", "abc", "?!"}) {
    const std::string key = Folded(TrimBlanks(typed.c_str()));
    bool named = false;
    for (const auto& entry : texts) {
      const std::string& text = entry.first;
      const bool word = !key.empty() && (Letter(key[0]) || Digit(key[0]));
      named = named || (word ? text.compare(0, key.size(), key) == 0 : !key.empty() && text == key);
    }
    int back = 0;
    if (!named && converter.TryFromString(typed.c_str(), &back))
      return Quoted(typed) + " names no value, yet gives " + std::to_string(back) + " (" + Quoted(shown(back)) + ")";
  }
  // A number far beyond the range never reaches a word at its end: it is refused, or it takes a
  // value shown with a number.
  for (const std::string typed : {"99999", "-99999"}) {
    int back = 0;
    if (converter.TryFromString(typed.c_str(), &back) && !HoldsDigit(shown(back)))
      return Quoted(typed) + " reaches the word " + Quoted(shown(back)) + " (" + std::to_string(back) + ")";
  }
  return "";
}

}  // namespace N58237

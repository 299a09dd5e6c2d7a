#include "tests/model/TypedTextCheck.h"

#include <map>
#include <string>
#include <vector>

#include "model/StringConverter.h"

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

// Where each run of digits in a text starts and whether it is a fraction's (behind a point that
// follows a digit). Written here by hand, apart from the reader under test.
struct DigitRun {
  size_t begin, end;
  bool fraction;
};
std::vector<DigitRun> DigitRuns(const std::string& text) {
  std::vector<DigitRun> runs;
  for (size_t i = 0; i < text.size();) {
    if (!Digit(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && Digit(text[end])) ++end;
    const bool fraction = i >= 2 && text[i - 1] == '.' && Digit(text[i - 2]);
    runs.push_back({i, end, fraction});
    i = end;
  }
  return runs;
}

// The spellings a musician types for a shown text: each number without its leading zeros, each
// number with a zero added before it, a fraction without its trailing zeros, and without the plus
// sign before a number.
std::string ZerosLeftOut(const std::string& text) {
  std::string out = text;
  const std::vector<DigitRun> runs = DigitRuns(text);
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (run->fraction) continue;
    size_t first = run->begin;
    while (first + 1 < run->end && out[first] == '0') ++first;
    out.erase(run->begin, first - run->begin);
  }
  return out;
}

std::string ZeroAdded(const std::string& text) {
  std::string out = text;
  const std::vector<DigitRun> runs = DigitRuns(text);
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (!run->fraction) out.insert(run->begin, "0");
  }
  return out;
}

std::string FractionZerosLeftOut(const std::string& text) {
  std::string out = text;
  const std::vector<DigitRun> runs = DigitRuns(text);
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    if (!run->fraction) continue;
    size_t last = run->end;
    while (last > run->begin && out[last - 1] == '0') --last;
    // Nothing left of the fraction: its point goes too ("1.00k" is "1k").
    const size_t from = last == run->begin ? run->begin - 1 : last;
    out.erase(from, run->end - from);
  }
  return out;
}

std::string PlusLeftOut(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+' && i + 1 < text.size() && Digit(text[i + 1])) continue;
    out.push_back(text[i]);
  }
  return out;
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
        {ZerosLeftOut(trimmed), "leading zeros left out"},
        {ZeroAdded(trimmed), "a zero added"},
        {FractionZerosLeftOut(trimmed), "a fraction's zeros left out"},
        {PlusLeftOut(trimmed), "without its plus sign"},
        {Folded(PlusLeftOut(FractionZerosLeftOut(ZerosLeftOut(trimmed)))), "all of them, lower case"},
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

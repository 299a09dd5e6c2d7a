#include "tests/model/TypedTextCheck.h"

#include <set>
#include <string>

#include "model/StringConverter.h"

namespace N58237 {
namespace {

std::string Folded(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string TypedTextFault(const IStringConverter& converter, int lo, int hi, int step) {
  auto shown = [&converter](int v) { return std::string(converter.ToString(v).Long().c_str()); };
  std::set<std::string> texts;  // every shown text, folded and without blanks around it
  for (int v = lo; v <= hi; ++v) {
    const std::string text = shown(v);
    if (TrimBlanks(text.c_str()).empty()) continue;
    texts.insert(Folded(TrimBlanks(text.c_str())));
    if (step > 1 && (v - lo) % step != 0 && v != hi) continue;
    for (const std::string& typed : {text, "  " + Folded(text) + " \t"}) {
      int back = 0;
      if (!converter.TryFromString(typed.c_str(), &back))
        return Quoted(typed) + " typed for " + std::to_string(v) + " is refused";
      if (back != v && Folded(shown(back)) != Folded(text))
        return Quoted(typed) + " typed for " + std::to_string(v) + " (" + Quoted(text) + ") gives " +
               std::to_string(back) + " (" + Quoted(shown(back)) + ")";
    }
  }
  for (const std::string typed : {"", "   ", "-", "+", ".", "#", "abc", "?!"}) {
    const std::string key = Folded(TrimBlanks(typed.c_str()));
    bool named = false;
    for (const std::string& text : texts) named = named || (!key.empty() && text.compare(0, key.size(), key) == 0);
    int back = 0;
    if (!named && converter.TryFromString(typed.c_str(), &back))
      return Quoted(typed) + " names no value, yet gives " + std::to_string(back) + " (" + Quoted(shown(back)) + ")";
  }
  return "";
}

}  // namespace N58237

/*
 * Makes typed variants of the text a parameter row shows for a value, and makes sure a variant
 * cannot be mistaken for another value of that row. PickSpelling draws a value, asks
 * SpellingWaysOf which changes affect its text, and draws some of them. It compares SpellingKey
 * results across the row and drops ways until no other text has the same key, and only then does
 * Spell produce the typed text. Spell and SpellingKey must stay in step: a change that one makes,
 * the other has to undo. Nothing is kept between calls; the random choices come from the caller's
 * `pick`.
 */
#include "tools/testhost/MonkeySpelling.h"

#include <algorithm>
#include <vector>

#include "model/ParamInfo.h"
#include "model/StringConverter.h"
#include "tests/support/Spellings.h"

namespace {

using namespace N58237::spelling;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

// A plain whole number of hertz (a sign at most before its digits) with "k": "1500" is "1.5k".
std::string KiloHertz(const std::string& text) {
  // Index of the first digit: 1 after a sign, otherwise 0.
  const size_t digits = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  // At most nine digits go on, so std::stol cannot overflow a 32-bit long.
  if (digits == text.size() || text.size() - digits > 9) return text;
  for (size_t i = digits; i < text.size(); ++i)
    if (!IsDigit(text[i])) return text;
  const long hertz = std::stol(text.substr(digits));
  if (hertz == 0) return text;
  // Adding 1000 keeps the zeros at the front of the fraction: 1050 gives "1050", cut to "050",
  // then "05", so the result is "1.05k". For 2000 the fraction empties and the result is "2k".
  std::string fraction = std::to_string(1000 + hertz % 1000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return text.substr(0, digits) + std::to_string(hertz / 1000) + (fraction.empty() ? "" : "." + fraction) + "k";
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string TrimRightBlanks(std::string text) {
  while (!text.empty() && N58237::IsTextBlank(text.back())) text.pop_back();
  return text;
}

}  // namespace

std::string LowerCase(std::string text) {
  for (char& c : text) c = N58237::LowerAscii(c);
  return text;
}

// The names stand in bit order, and `way` must be a single bit; a combination or 0 gives "?".
const char* SpellingWayName(unsigned way) {
  static const char* const kNames[kSpellWayCount] = {"another case",      "no leading zeros", "a zero more",
                                                     "no trailing zeros", "no plus",          "in full hertz",
                                                     "in kilohertz",      "with the unit"};
  for (unsigned bit = 0; bit < kSpellWayCount; ++bit)
    if (way == 1u << bit) return kNames[bit];
  return "?";
}

std::string SpeltText(const Spelling& spelling) {
  std::string ways;
  for (unsigned way = 1; way < (1u << kSpellWayCount); way <<= 1)
    if ((spelling.ways & way) != 0) ways += std::string(ways.empty() ? "" : ", ") + SpellingWayName(way);
  return std::to_string(spelling.value) + " \"" + spelling.shown + "\" (" + ways + ")";
}

// The steps run in a fixed order. Case goes first, so a "k" or unit added later keeps its own
// case; the unit goes on after the number changes, because it needs the final last digit; blanks
// come last. How often `pick` is called depends on the ways and on the text.
std::string Spell(const std::string& shown, const std::string& unit, unsigned ways,
                  const std::function<unsigned(unsigned)>& pick) {
  std::string text = shown;
  if ((ways & kSpellCase) != 0) {
    const unsigned letterCase = pick(3);
    if (letterCase == 1) text = LowerCase(text);
    if (letterCase == 2) text = Upper(text);
  }
  if ((ways & kSpellFullHertz) != 0) text = FullHertz(text);
  if ((ways & kSpellKiloHertz) != 0 && unit == "Hz") text = KiloHertz(text);
  if ((ways & kSpellNoPlus) != 0) text = NoPlus(text);
  if ((ways & kSpellDecimals) != 0) text = NoTrailingZeros(text);
  if ((ways & kSpellNoZeros) != 0) text = NoLeadingZeros(text);
  if ((ways & kSpellMoreZero) != 0) {
    const size_t numbers = NumbersIn(text).size();
    // Without a number there is nothing to choose from, so `pick` is not asked for a draw from an
    // empty range.
    if (numbers > 0) text = ZeroAdded(text, pick(unsigned(numbers)));
  }
  // A unit that begins with a digit ("1/2tone") always stands apart: "+21/2tone" would be 21.
  if ((ways & kSpellUnit) != 0 && !unit.empty() && !text.empty() && IsDigit(text.back()))
    text += (pick(2) == 0 && !IsDigit(unit[0]) ? "" : " ") + unit;
  if ((ways & kSpellCase) != 0) text = std::string(pick(3), ' ') + text + std::string(pick(3), ' ');
  return text;
}

// Tries each way alone and keeps those that alter the text. The probes leave out kSpellCase, so
// case and blanks cannot pass for a change. "2.10k" with unit "Hz" takes no unit by itself, but in
// full hertz it becomes "2100" and then "2100Hz", so the unit counts as open.
unsigned SpellingWaysOf(const std::string& shown, const std::string& unit) {
  unsigned ways = kSpellCase;
  const auto first = [](unsigned) { return 0u; };
  for (unsigned way = kSpellCase << 1; way < (1u << kSpellWayCount); way <<= 1)
    if (Spell(shown, unit, way, first) != shown) ways |= way;
  // The unit goes after a number that ends the text, also one that "k" ended before.
  if (Spell(shown, unit, kSpellFullHertz | kSpellUnit, first) != Spell(shown, unit, kSpellFullHertz, first))
    ways |= kSpellUnit;
  return ways;
}

std::string SpellingKey(const std::string& text, const std::string& unit, unsigned ways) {
  std::string key = LowerCase(N58237::TrimBlanks(text.c_str()));
  // The unit must go before the number is normalised. "1000 Hz" is "1000 hz" here, loses two
  // characters, then the blank left behind.
  if ((ways & kSpellUnit) != 0 && !unit.empty() && EndsWith(key, LowerCase(unit)))
    key = TrimRightBlanks(key.substr(0, key.size() - unit.size()));
  // Either hertz way leads to full hertz, so that "1500" and "1.5k" meet in one key.
  if ((ways & (kSpellFullHertz | kSpellKiloHertz)) != 0) key = FullHertz(key);
  if ((ways & kSpellNoPlus) != 0) key = NoPlus(key);
  if ((ways & kSpellDecimals) != 0) key = NoTrailingZeros(key);
  if ((ways & (kSpellNoZeros | kSpellMoreZero)) != 0) key = NoLeadingZeros(key);
  return key;
}

// `spelling` is written only on success. The early return also keeps an inverted range away from
// the draw below.
bool PickSpelling(const N58237::ParamInfo& row, const std::function<unsigned(unsigned)>& pick, Spelling* spelling) {
  if (row.converter == nullptr || !N58237::IsValueType(row.type) || row.maxValue < row.minValue) return false;
  const std::string unit = row.unit != nullptr ? row.unit : "";
  auto shownText = [&row](int value) { return N58237::TrimBlanks(row.converter->ToString(value).Long().c_str()); };
  // The texts of the row's values, lower case, made once when a spelling needs them.
  std::vector<std::string> texts;
  // Only a value with a blank text uses up an attempt; the first one that shows something returns
  // true.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // Both ends are included: for -64 to 63, pick(128) gives 0 to 127 and so -64 to 63.
    const int value = row.minValue + int(pick(unsigned(row.maxValue - row.minValue) + 1));
    const std::string shown = shownText(value);
    if (shown.empty()) continue;
    if (texts.empty())
      for (int v = row.minValue; v <= row.maxValue; ++v) texts.push_back(LowerCase(shownText(v)));
    // Some of the ways that change the text (one zero more or none, not both); then fewer ways
    // while another value's text is spelt the same.
    const unsigned open = SpellingWaysOf(shown, unit);
    unsigned ways = kSpellCase;
    for (unsigned way = kSpellCase << 1; way < (1u << kSpellWayCount); way <<= 1)
      if ((open & way) != 0 && pick(2) == 0) ways |= way;
    if ((ways & kSpellNoZeros) != 0 && (ways & kSpellMoreZero) != 0)
      ways &= pick(2) == 0 ? ~kSpellNoZeros : ~kSpellMoreZero;
    // The unit follows a number that ends the text: not one with "k", nor "2.10k" left as it is.
    const std::string bare = Spell(shown, unit, ways & ~(kSpellCase | kSpellUnit), [](unsigned) { return 0u; });
    // Spell would silently skip the unit here, while `ways` would still report it.
    if (bare.empty() || !IsDigit(bare.back())) ways &= ~kSpellUnit;
    const std::string own = LowerCase(shown);
    // Values whose texts match apart from case do not clash. "C064" and "C64" do under
    // kSpellNoZeros, as both keys are "c64".
    auto shared = [&](unsigned with) {
      const std::string key = SpellingKey(shown, unit, with);
      for (const std::string& other : texts)
        if (other != own && SpellingKey(other, unit, with) == key) return true;
      return false;
    };
    // Each pass clears one bit above kSpellCase, so the loop ends. Case alone needs no test: the
    // texts are already trimmed and in lower case, and those equal to `own` are excluded.
    while (ways != kSpellCase && shared(ways)) {
      // The highest way goes first: the unit, then kilohertz, and so on.
      unsigned highest = 1u << (kSpellWayCount - 1);
      while ((ways & highest) == 0) highest >>= 1;
      ways &= ~highest;
    }
    spelling->value = value;
    spelling->shown = shown;
    spelling->ways = ways;
    spelling->typed = Spell(shown, unit, ways, pick);
    return true;
  }
  return false;
}

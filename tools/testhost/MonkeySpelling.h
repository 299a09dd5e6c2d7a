#pragma once
// The spellings a musician types for a value a field shows: its shown text with the letters in
// another case and blanks around it, the numbers without their leading zeros or with one more,
// a decimal without its trailing zeros, no plus sign, a number shown with "k" (thousands of hertz)
// in full hertz or a plain hertz number with "k", the row's unit after the number. Each is made
// from the shown text alone by plain text changes, never by asking the editor what a text means:
// a commit of one must store that value (or one that shows the same text) and show its text
// again. A spelling is left out where another value of the row shows a text it spells as well
// (two values that differ only in a zero or in a unit). Plain text work; any thread.
#include <functional>
#include <string>

namespace N58237 {
struct ParamInfo;
}

// The ways a shown text is spelt, as bits; kSpellCase (another letter case, blanks around) comes
// with every spelling.
enum SpellingWay : unsigned {
  kSpellCase = 1u << 0,
  kSpellNoZeros = 1u << 1,    // each number without its leading zeros: "C064" "C64"
  kSpellMoreZero = 1u << 2,   // one number with one more leading zero: "C064" "C0064"
  kSpellDecimals = 1u << 3,   // a decimal without its trailing zeros: "0.50" "0.5", "120.00" "120"
  kSpellNoPlus = 1u << 4,     // no plus sign before a number: "+3.5" "3.5"
  kSpellFullHertz = 1u << 5,  // a number with "k" in full: "2.10k" "2100"
  kSpellKiloHertz = 1u << 6,  // a plain hertz number with "k": "1500" "1.5k"
  kSpellUnit = 1u << 7,       // the row's unit after the number: "1000 Hz", "-10dB"
  kSpellWayCount = 8
};
// The way's name for the counts: "another case", "no leading zeros" ...
const char* SpellingWayName(unsigned way);

// `shown` spelt in `ways` (bits of SpellingWay); `pick(n)` draws the free choices (the case,
// the blanks, the unit's blank, which number gains a zero) from 0..n-1.
std::string Spell(const std::string& shown, const std::string& unit, unsigned ways,
                  const std::function<unsigned(unsigned)>& pick);
// The ways that change `shown` on a row of this unit (kSpellCase always).
unsigned SpellingWaysOf(const std::string& shown, const std::string& unit);
// What a text comes to once the changes of `ways` are undone (lower case, no blanks around, the
// unit cut, "k" in full, no plus sign, no trailing or leading zeros): every spelling of a shown
// text in those ways has the shown text's key.
std::string SpellingKey(const std::string& text, const std::string& unit, unsigned ways);

// A value of a row, its shown text and a spelling of it.
struct Spelling {
  int value = 0;
  std::string shown;  // the converter's long text without the blanks around it
  std::string typed;
  unsigned ways = 0;
};
// The text with its letters A-Z as a-z.
std::string LowerCase(std::string text);

// The value, its shown text and the ways, for the reports: 64 "C064" (another case, no leading zeros).
std::string SpeltText(const Spelling& spelling);

// Picks a value in the row's range that its converter shows, and a spelling of its text in some
// of the ways that change it and that no other value's text shares; false when the row has no
// converter, holds text, or no value of the few tried gives one.
bool PickSpelling(const N58237::ParamInfo& row, const std::function<unsigned(unsigned)>& pick, Spelling* spelling);

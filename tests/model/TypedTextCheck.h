#pragma once
// What a typed entry reads, for any converter over a range of values: every text the converter
// shows, typed back as shown, in lower case with blanks around it, with its numbers' leading zeros
// left out or a zero added, with a fraction's trailing zeros left out and without the plus sign
// before a number (each where no other value shows what it spells), names a value that shows the
// same text (the first of equal texts, letter case aside); a text that no shown text begins with
// and that holds no number (empty, blanks, a word) names nothing, nor does a lone sign, point or
// "#" that is not itself a shown text; and a number far beyond the range never reaches a value
// shown as a word. Used by the table checker for the pooled converters and by the name-list tests.
#include <string>

namespace N58237 {

class IStringConverter;

// The first fault over lo..hi, "" when there is none. A step above 1 types back every step-th
// value only (and hi), for long lists whose every typed text is looked up among all their items.
std::string TypedTextFault(const IStringConverter& converter, int lo, int hi, int step = 1);

}  // namespace N58237

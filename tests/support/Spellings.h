#pragma once
// Spellings a musician types for a text a field shows, made from the text alone by plain text
// changes and never by asking the editor what a text means: the table checker's walk and the
// monkey type them and require the value whose text they spell. Plain text work; any thread.
#include <cstddef>
#include <string>
#include <vector>

namespace N58237::spelling {

// A number of a text: its digits from `begin` to `point`, then (when `end` > `point`) a point and
// the digits of its fraction up to `end`. A point counts only between digits.
struct Number {
  size_t begin, point, end;
};
std::vector<Number> NumbersIn(const std::string& text);

// Each number without the zeros before its first other digit (a lone 0 stays): "C064" "C64".
std::string NoLeadingZeros(std::string text);
// One more zero before the number `which` (counted from 0 in NumbersIn): "C064" "C0064".
std::string ZeroAdded(std::string text, size_t which);
// Each fraction without its trailing zeros, and without its point when none is left: "0.50"
// "0.5", "1.00k" "1k".
std::string NoTrailingZeros(std::string text);
// No plus sign right before a number: "+05" "05".
std::string NoPlus(std::string text);
// A number followed by "k" (and no other letter) in full: "2.10k" is "2100"; a fraction of more
// than three digits stays as it is.
std::string FullHertz(std::string text);

}  // namespace N58237::spelling

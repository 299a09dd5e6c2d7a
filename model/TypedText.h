#pragma once
// How a typed text is read as a musician means it. A field's shown text may be typed back spelled
// in any of the ways a musician writes it, and every spelling names the value shown:
//   - letters in either case, blanks around the text;
//   - a number with or without its leading zeros ("C64" for "C064", "U5" for "U0005"); a typed
//     number is always decimal, so "020" is twenty, never octal or hexadecimal;
//   - a decimal without the trailing zeros of its fraction ("0.5" for "0.50", "1k" for "1.00k");
//   - a positive number without its plus sign ("5" for "+05").
// TypedKey brings a text to the form in which such spellings compare equal; ReadTypedNumber takes a
// typed text apart around the number it holds. The converters' TryFromString read typed entries
// with them; FromString keeps the value formats' own integer literals for stored texts.
// Pure functions; any thread.
#include <string>
#include <string_view>

namespace N58237 {

// The text in the form in which its spellings compare equal: blanks around it dropped, letters in
// lower case, each number without its leading zeros (a lone 0 kept) and without the trailing zeros
// of its fraction (the point too when nothing is left behind it), and a plus sign right before a
// number dropped. A point counts as a number's only between digits or before digits at a word's
// start, so "Mod.1" keeps its point. "C064" and "c64" give "c64", "+05" gives "5", "1.00k" gives
// "1k", "0.50" gives "0.5", "U0005(INT)" gives "u5(int)".
std::string TypedKey(std::string_view text);

// Whether the text holds a letter or a digit. A text of signs and marks alone ("-", "+", ".", "#")
// names no value, unless a field shows exactly that text ("---").
bool HoldsLetterOrDigit(std::string_view text);

// Whether the key of an entry begins with a typed key (both TypedKey forms) without ending inside
// one of the entry's numbers: "12" begins "12:piano", "1" does not begin "12:piano".
bool KeyBegins(std::string_view entryKey, std::string_view typedKey);

// Whether the text is the unit "Hz" (either letter case, blanks around it).
bool IsHertz(std::string_view text);

// A typed text taken apart around its first number: what stands before it, the number with its
// sign, and what follows it. A "k" right behind the number (not the start of a word other than
// "Hz") counts thousands: "1.5k" is 1500, "12k" 12000 and "1kHz" 1000 followed by "Hz".
struct TypedNumber {
  std::string lead;      // the text before the number and its sign, blanks around it dropped ("L", "cc#")
  double value = 0;      // the number with its sign, thousands multiplied out
  bool integer = false;  // written without a point and without "k"
  std::string rest;      // the text behind the number (and its "k"), blanks around it dropped
};
// False when the text holds no digit. A sign belongs to the number when it stands right before it
// ("-10", "L-10", "C#-1"); an exponent is not read ("1e3" is 1 followed by "e3").
bool ReadTypedNumber(std::string_view text, TypedNumber* number);

}  // namespace N58237

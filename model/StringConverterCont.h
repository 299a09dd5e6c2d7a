#pragma once
// The converter of numeric rows (PT_NUMBER, PT_NUMBERBAR, PT_NUMBERFIELD): one segment per line
// of the value-format text. A segment maps a range of stored values linearly onto a displayed
// range and prints the displayed value with a printf format whose arguments are expressions of
// v; a segment of one stored value prints a literal text instead.
//   "%+03.0f,v"                      the stored value, signed
//   "0~8\t1~9\t%.0f,v"               stored 0..8 shown 1..9
//   "-1\tOff\n\tCC#%03.0f,v"         -1 shows Off, the rest of the row's range CC#000..
//   "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet"
// FromString reads a text as the value formats do: the first segment whose printed numbers
// (through its expressions: "%.1f,v/10" prints 0.5 for 5) reach the number takes it, the text a
// segment prints before its number may come with it ("L030", "CC#012"), and a number beyond every
// segment takes the nearest shown value; any other text is read as a stored value. TryFromString
// reads what a musician types (TypedText.h): any spelling of a shown text, numbers in decimal,
// "k" for thousands, a number without a side as an offset from a pan's centre, and a number
// beyond the shown numbers as the nearest of them; it refuses what names no value.
// Immutable after construction: any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "model/StringConverter.h"
#include "model/TypedText.h"

namespace N58237 {

// Halves round away from zero (2.5 -> 3, -2.5 -> -3). Results beyond the integer range are held
// at its ends and not-a-number gives 0, so a typed number can never overflow.
int RoundHalfAway(float x);
int64_t RoundHalfAway(double x);

// toLo + (x - fromLo) * (toHi - toLo) / (fromHi - fromLo), computed in extended precision and
// rounded to a float; the double form is computed in doubles.
float MapLinear(float x, float fromLo, float fromHi, float toLo, float toHi);
double MapLinear(double x, double fromLo, double fromHi, double toLo, double toHi);

// One line of a numeric format.
struct ValueFormatSegment {
  int32_t rawLow;
  int32_t rawHigh;
  float displayLow;
  float displayHigh;
  std::string format;                    // printf format, or the literal of a single-value segment
  std::vector<std::string> expressions;  // one per printf argument

  bool IsSingleValue() const { return rawLow == rawHigh; }
  // A ranged segment that can print and read values: display bounds differ, one expression at least.
  bool IsRendering() const { return !IsSingleValue() && displayLow != displayHigh && !expressions.empty(); }
  // Raw bounds beyond exact single precision: map and evaluate in doubles.
  bool NeedsDouble() const;
};

// The most printf arguments a segment can have; further expressions are ignored.
constexpr size_t kMaxFormatArguments = 16;
// The largest width or precision a value format may ask for.
constexpr int kMaxFormatWidth = 64;

// Checks a segment's printf format for what the converter passes it (only double arguments): every
// conversion is one of f F e E g G a A with flags, a numeric width and precision of at most
// kMaxFormatWidth and no length
// modifier but l, "%%" is allowed, and there are at most argCount conversions. On failure writes a
// reason to *error (optional). The table checker uses it as well.
bool CheckValueFormat(const char* format, size_t argCount, std::string* error);

class CStringConverterCont : public IStringConverter {
 public:
  CStringConverterCont(int pmid, int32_t min, int32_t max, const char* format);

  DisplayText ToString(int value) const override;
  int FromString(const char* text) const override;
  // The value a typed text names, read as a musician means it (TypedText.h):
  //   - a literal spelled whole in any of its spellings ("c64" for "C064", "inf" for "+Inf");
  //   - a number, decimal, with or without the text its segment prints before it ("CC#7", "7"),
  //     a "k" for thousands ("12k" on a field showing "1.00k" or plain hertz), and behind it
  //     nothing or the start of what the field prints behind its number ("50%", "5.5:1");
  //   - on a pan (segments printing "L" and "R"), a number without a side as an offset from the
  //     centre: "-10" L010, "10" and "+10" R010, "0" the centre;
  //   - a plain number where no segment shows numbers (note names), or that no segment covers, is
  //     the stored value;
  //   - a number beyond every segment: the nearest value shown as a number;
  //   - a word: the first literal it begins, unless it begins a segment's number form ("L", "R");
  //     a literal shown with a number ("C064", a note) only when no other literal begins with it.
  // False for an empty text, a lone sign or point, and any text that names no value.
  bool TryFromString(const char* text, int* value) const override;
  ValueRange GetRange() const override { return m_range; }

  const std::vector<ValueFormatSegment>& GetSegments() const { return m_segments; }

 private:
  // A typed number that a segment does not show: the segment's nearer end, with the typed number
  // and the number that end shows, both in units (thousands multiplied out).
  struct Miss {
    bool found = false;
    int value = 0;
    double typed = 0;
    double shown = 0;
    bool IsNearerThan(const Miss& other) const;
  };
  // FromString's reading of one segment, and of all of them (false where it falls back to 0).
  bool Accept(const ValueFormatSegment& segment, const char* text, int* value, Miss* miss) const;
  bool Read(const char* text, int* value) const;
  // The stored value of a ranged segment whose printed number is number; false beyond the
  // segment, with *miss (optional) updated when the segment's nearer end is nearer than it holds.
  bool Place(const ValueFormatSegment& segment, double number, Miss* miss, int* value) const;
  // TryFromString's reading of a text that holds a number (whole: the text taken apart as a whole).
  bool ReadTypedNumberValue(const std::string& typed, const TypedNumber& whole, int* value) const;
  // Whether the text typed behind a number fits what the value's shown text holds behind its
  // number: nothing, or the start of it ("%" of "050%", ":70" of "30:70").
  bool RestFits(int value, const std::string& rest) const;
  // Whether segment is the one that shows value (the first whose raw range holds it).
  bool ShownBy(const ValueFormatSegment& segment, int value) const;

  std::vector<ValueFormatSegment> m_segments;
  ValueRange m_range;
  bool m_sides = false;  // a pan: segments printing "L" and "R" before their numbers
  bool m_hertz = false;  // a frequency: a segment prints kilohertz ("1.00k")
};

}  // namespace N58237

// The value-format grammar, the list and numeric converters and the converter pool.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/ParamInfo.h"
#include "model/StringConverter.h"
#include "model/StringConverterCont.h"
#include "model/StringConverterEnum.h"
#include "model/StringConverterSparseWrap.h"
#include "platform/Trace.h"

namespace N58237 {
namespace {

using Strings = std::vector<std::string>;

// The packed form is the long text and the short text, each closed by a NUL, so "Internal" and
// "Int" take 8 + 1 + 3 + 1 = 13 bytes. A null or empty short text falls back to the long one.
TEST(DisplayTextForms, KeepsBothFormsAndPacksThem) {
  DisplayText both = MakeDisplayText("Internal", "Int");
  EXPECT_EQ(both.Long(), "Internal");
  EXPECT_EQ(both.Get(DisplayText::kShort), "Int");
  // The explicit length is needed because a std::string built from the literal alone would end at
  // the first NUL.
  EXPECT_EQ(both.Packed(), std::string("Internal\0Int\0", 13));
  EXPECT_EQ(DisplayText::FromPacked(both.Packed()), both);
  EXPECT_EQ(MakeDisplayText("Off", nullptr).Short(), "Off");
  EXPECT_EQ(MakeDisplayText("Off", "").Short(), "Off");
  EXPECT_TRUE(DisplayText().Empty());
  EXPECT_EQ(DisplayText().Packed(), std::string("\0\0", 2));
  // Text without any NUL still unpacks: it becomes the long form, with the short form equal to it.
  EXPECT_EQ(DisplayText::FromPacked("plain"), DisplayText("plain"));
}

// A separator at the very end adds no empty field, while leading and doubled separators do.
// GetTextField answers "" both for an empty field and for one past the end, so a caller cannot
// tell the two apart.
TEST(ValueFormatText, SplitsFieldsAsTheFormatsExpect) {
  EXPECT_EQ(SplitText("", '\n'), Strings{});
  EXPECT_EQ(SplitText(nullptr, '\n'), Strings{});
  EXPECT_EQ(SplitText("a\nb\n", '\n'), (Strings{"a", "b"}));
  EXPECT_EQ(SplitText("a\n\nb", '\n'), (Strings{"a", "", "b"}));
  EXPECT_EQ(SplitText("\ta", '\t'), (Strings{"", "a"}));
  EXPECT_EQ(GetTextField("Off|O", 1, '|'), "O");
  EXPECT_EQ(GetTextField("Off|", 1, '|'), "");
  EXPECT_EQ(GetTextField("a,b", 2, ','), "");
  EXPECT_EQ(GetTextField(nullptr, 0, ','), "");
}

// A failed read must leave the output alone, which the preset 99 shows for "abc" and "". Blanks
// and a sign may come first, and reading stops at the first character that does not fit, so " +7x"
// gives 7.
TEST(ValueFormatText, ReadsIntegerLiteralsTheSameOnEveryPlatform) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  // The prefix picks the base: "0x1F" is 31 and "010" is octal 8. A hexadecimal literal that fits
  // in 32 bits keeps its bit pattern, so 0xFFFFFFFF is -1, whereas decimal 2147483648 and the
  // 33-bit 0x100000000 saturate to INT32_MAX.
  const Case cases[] = {{"12", true, 12},
                        {"-1", true, -1},
                        {"0x1F", true, 31},
                        {"010", true, 8},
                        {" +7x", true, 7},
                        {"abc", false, 99},
                        {"", false, 99},
                        {"0xFFFFFFFF", true, -1},
                        {"4294967297", true, INT32_MAX},
                        {"2147483648", true, INT32_MAX},
                        {"-2147483649", true, INT32_MIN},
                        {"99999999999999999999", true, INT32_MAX},
                        {"-99999999999999999999", true, INT32_MIN},
                        {"0x100000000", true, INT32_MAX},
                        {"-0x80000000", true, INT32_MIN}};
  for (const Case& c : cases) {
    int32_t v = 99;
    EXPECT_EQ(ReadIntLiteral(c.text, &v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

// An entry without a number takes the previous value plus one: "Next" follows 5 and gets 6, the
// empty line after 0x10 gets 17 and "Last" gets 18. The empty line therefore still uses up a
// value. A missing or empty short name repeats the long one, and in "Hex||x" the third part is
// dropped.
TEST(ValueFormatText, ParsesListsWithRunningValuesAndShortNames) {
  std::vector<int32_t> values;
  Strings longs, shorts;
  ParseListText("0\tL/R\n5\tIFX5|I5\nNext\n0x10\tHex||x\n\nLast\n", &values, &longs, &shorts);
  EXPECT_EQ(values, (std::vector<int32_t>{0, 5, 6, 16, 17, 18}));
  EXPECT_EQ(longs, (Strings{"L/R", "IFX5", "Next", "Hex", "", "Last"}));
  EXPECT_EQ(shorts, (Strings{"L/R", "I5", "Next", "Hex", "", "Last"}));

  // The six values of the first call are replaced, not appended to. Numbering starts at 0 when no
  // entry gives a number, and either name list may be null.
  ParseListText("Internal\nExternal MIDI\nExternal USB\nAuto\n", &values, nullptr, nullptr);
  EXPECT_EQ(values, (std::vector<int32_t>{0, 1, 2, 3}));
  ParseListText("", &values, &longs, nullptr);
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(longs.empty());
}

// The scores rank 5 for identical, 4 for equal ignoring case, 3 for a prefix in the same case, 2
// for a prefix ignoring case and 0 for no match. The prefix may be on either side: "Of" is the
// start of "Off", and "Off" is the start of "Offset". A null typed text counts as empty, hence 5
// against "".
TEST(StringConverterEnumMatch, ScoresExactCaseAndPrefixMatches) {
  struct Case {
    const char* typed;
    const char* entry;
    int score;
  };
  const Case cases[] = {{"Off", "Off", 5},    {"off", "Off", 4}, {"Of", "Off", 3}, {"of", "Off", 2},
                        {"Offset", "Off", 3}, {"", "Off", 3},    {"On", "Off", 0}, {nullptr, "", 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(CStringConverterEnum::MatchText(c.typed, c.entry), c.score) << (c.typed ? c.typed : "(null)");
  }
}

// Values here are positions, not the numbers written in the list: the entry numbered 7 is value 2,
// and the range ends at 2. Reading takes the best MatchText score, the earliest entry on a tie,
// and 0 when nothing matches.
TEST(StringConverterEnumList, ShowsAndReadsEntriesByPosition) {
  CStringConverterEnum list(0, 0, 0, "0\tOff\n1\tOn|I\n7\toff-ish\n");
  EXPECT_EQ(list.GetRange(), (ValueRange{0, 2}));
  EXPECT_EQ(list.ToString(1), MakeDisplayText("On", "I"));
  EXPECT_EQ(list.ToString(3), DisplayText());
  EXPECT_EQ(list.ToString(-1), DisplayText());
  EXPECT_EQ(list.FromString("OFF-ISH"), 2);  // equal ignoring case (4) beats the prefix "off" (3)
  EXPECT_EQ(list.FromString("O"), 0);        // "Off" and "On" score 3: the first wins
  EXPECT_EQ(list.FromString("o"), 2);        // only "off-ish" scores 3
  EXPECT_EQ(list.FromString("On"), 1);
  EXPECT_EQ(list.FromString("zzz"), 0);
  EXPECT_EQ(list.FromString(nullptr), 0);
  // A high bound below the low one is how a converter without entries reports an empty range.
  CStringConverterEnum empty(0, 0, 0, "");
  EXPECT_EQ(empty.GetRange(), (ValueRange{0, -1}));
}

TEST(StringConverterStrRow, PrintsAndReadsTheNumber) {
  CStringConverterStr str;
  EXPECT_EQ(str.ToString(-5), DisplayText("-5"));
  EXPECT_EQ(str.FromString("0x20"), 32);
  EXPECT_EQ(str.FromString("name"), 0);
  EXPECT_EQ(str.GetRange(), (ValueRange{0, 0}));
}

// Results outside the target type are clamped to its ends. The float overload yields 32 bits and
// the double one 64 bits, so -1e12 - 0.5 rounds to -1000000000001 without being cut off.
TEST(ValueMath, RoundsHalvesAwayAndMapsLinearly) {
  EXPECT_EQ(RoundHalfAway(2.5f), 3);
  EXPECT_EQ(RoundHalfAway(-2.5f), -3);
  EXPECT_EQ(RoundHalfAway(2.49f), 2);
  // Guards against rounding by adding 0.5 in float: 0.49999997f + 0.5f is rounded to 1.0f, which
  // would give 1 instead of 0.
  EXPECT_EQ(RoundHalfAway(0.49999997f), 0);
  EXPECT_EQ(RoundHalfAway(1e30f), INT32_MAX);
  EXPECT_EQ(RoundHalfAway(-1e30f), INT32_MIN);
  EXPECT_EQ(RoundHalfAway(2.5), int64_t{3});
  EXPECT_EQ(RoundHalfAway(-1e12 - 0.5), int64_t{-1000000000001});
  // 45 is halfway through 0 to 90, so the result is 1 + 0.5 * 9 = 5.5. The next line maps it back
  // with the ranges exchanged.
  EXPECT_EQ(MapLinear(45.0f, 0.0f, 90.0f, 1.0f, 10.0f), 5.5f);
  EXPECT_EQ(MapLinear(5.5f, 1.0f, 10.0f, 0.0f, 90.0f), 45.0f);
  EXPECT_EQ(MapLinear(3.0, 0.0, 10.0, 0.0, 1e9), 3e8);
}

// A numeric row: min, max, format, then pairs of value and expected long form.
struct ShowCase {
  int32_t min, max;
  const char* format;
  int value;
  const char* longForm;
  // Null means that the short form must equal the long form.
  const char* shortForm;
};

// Each line of a format is a segment with tab-separated fields: an optional raw range, an optional
// display range, then the printf text followed by comma-separated expressions. In an expression, v
// is the raw value mapped into the display range, or the raw value itself when no display range is
// given.
TEST(StringConverterContShow, PrintsThroughTheSegments) {
  // Worked values: raw 45 in 0~90 shown as 1~10 is 1 + 45 / 90 * 9 = 5.5, and raw 12000 in
  // 4000~30000 shown as 40~300 is 40 + 8000 / 26000 * 260 = 120. The first segment that holds the
  // value decides: -1 shows "Off" although the CC# segment, with no range of its own, also covers
  // -1.
  const ShowCase cases[] = {
      {-50, 50, "%+03.0f,v", -50, "-50", nullptr},
      {-50, 50, "%+03.0f,v", 7, "+07", nullptr},
      {0, 8, "0~8\t1~9\t%.0f,v", 0, "1", nullptr},
      {0, 8, "0~8\t1~9\t%.0f,v", 8, "9", nullptr},
      {-1, 119, "-1\tOff\n\tCC#%03.0f,v", -1, "Off", nullptr},
      {-1, 119, "-1\tOff\n\tCC#%03.0f,v", 5, "CC#005", nullptr},
      {0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", 45, "5.5:1", nullptr},
      {0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", 131, "Inf:1", nullptr},
      {0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", 91, "11.0:1", nullptr},
      {3999, 30000, "3999\tMIDI\n4000~30000\t40~300\t%03.02f,v", 3999, "MIDI", nullptr},
      {3999, 30000, "3999\tMIDI\n4000~30000\t40~300\t%03.02f,v", 12000, "120.00", nullptr},
      {0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 30, "30:70", nullptr},
      {0, 100, "0\tDry\n1~99\t%2.0f:%2.0f,v,100-v\n100\tWet", 100, "Wet", nullptr},
      {0, 100, "0\tDry|D\n1~99\t%2.0f:%2.0f,v,100-v", 0, "Dry", "D"},
      {0, 10, "0~10\t%.0f,v", 11, "11", nullptr},       // outside every segment: "%d"
      {0, 10, "0~10\t5\t%.0f,v", 3, "", nullptr},       // display bounds equal: nothing to render
      {0, 10, "0~10\t0~1\t%.0f", 3, "", nullptr},       // no expression
      {0, 10, "0~10\t0~10\t%.0f,(v", 3, "0", nullptr},  // a failed expression prints 0
      {5, 5, "Fixed|F,ignored", 5, "Fixed", "F"},       // min = max: a literal
      {0, 10, "0~10\t0~10\t%s,v", 3, "", nullptr},      // not a double conversion: nothing
      {0, 10, "0~10\t0~10\t%.0f%%,v", 4, "4%", nullptr},
      {0, 16777216, "0~16777216\t0~16777216\t%.0f,v+1", 16777215, "16777216", nullptr},
      {-100, 100, "", 42, "42", nullptr},
      {0, 10, "0~10\t0~10\t%.1f,v/0-v/0", 0, "nan", nullptr},  // a NaN prints alike on every build
      {0, 10, "0~10\t0~10\t%f,0-v/0", 0, "nan", nullptr},
      {0, 20000000, "0~20000000\t0~20000000\t%.0f,0/v", 0, "nan", nullptr},
  };
  for (const ShowCase& c : cases) {
    CStringConverterCont conv(1, c.min, c.max, c.format);
    DisplayText text = conv.ToString(c.value);
    EXPECT_EQ(text.Long(), c.longForm) << c.format << " value " << c.value;
    EXPECT_EQ(text.Short(), c.shortForm ? c.shortForm : c.longForm) << c.format << " value " << c.value;
  }
}

TEST(StringConverterContShow, DoublePrecisionForWideRawRanges) {
  // 16777217 is not a float; beyond +-8388607 the mapping and the expressions run in doubles.
  CStringConverterCont wide(0, 0, 0, "0~20000000\t0~20000000\t%.0f,v");
  // Float arithmetic would print 16777216 here, the neighbouring value that a float can hold.
  EXPECT_EQ(wide.ToString(16777217).Long(), "16777217");
  EXPECT_EQ(wide.FromString("16777217"), 16777217);
  // The row itself was given as 0 to 0, so this range comes from the segment alone.
  EXPECT_EQ(wide.GetRange(), (ValueRange{0, 20000000}));
}

// The typed text is in display terms, while the expected value is the raw stored one.
struct ReadCase {
  int32_t min, max;
  const char* format;
  const char* typed;
  int value;
};

// Reading reverses the display mapping, then rounds to a raw value. A number outside the shown
// ranges goes to the nearest segment end, literals match by prefix and ignoring case, and a text
// that fits nothing ends up as 0.
TEST(StringConverterContRead, ReadsThroughTheSegmentsThenAsInteger) {
  // Typed "5" on 0~8 shown as 1~9 gives raw 4. A display range may run downwards: with 1~63 shown
  // as 63~1, "l030" gives 1 + (63 - 30) = 34. In the second segment of the A/B format, "B005"
  // gives 128 + 5 = 133. Results are not always inside the row's range, as the INT32_MAX case
  // shows, so a caller has to clamp.
  const ReadCase cases[] = {
      {0, 8, "0~8\t1~9\t%.0f,v", "5", 4},
      {0, 8, "0~8\t1~9\t%.0f,v", "12", 8},  // beyond the segment: the nearest shown value
      {0, 8, "0~8\t1~9\t%.0f,v", " 9 steps", 8},
      {-1, 119, "-1\tOff\n\tCC#%03.0f,v", "off", -1},
      {-1, 119, "-1\tOff\n\tCC#%03.0f,v", "OFF", -1},
      {-1, 119, "-1\tOff\n\tCC#%03.0f,v", "o", -1},
      {-1, 119, "-1\tOff\n\tCC#%03.0f,v", "", -1},  // an empty text is a prefix of every literal
      {-1, 119, "-1\tOff\n\tCC#%03.0f,v", "64", 64},
      {0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", "5.5", 45},
      {0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", "inf", 131},
      // The stored number of a value shown as a word reads back as that value.
      {0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", "131", 131},
      {0, 101, "0\tOff\n0~100\t%03.0f%%,v\n101\tLegato", "101", 101},
      {0, 101, "0\tOff\n0~100\t%03.0f%%,v\n101\tLegato", " 101 ", 101},
      {0, 101, "0\tOff\n0~100\t%03.0f%%,v\n101\tLegato", "101.5", 100},  // a number beyond the scale
      {0, 101, "0\tOff\n0~100\t%03.0f%%,v\n101\tLegato", "150", 100},
      // Far beyond both pieces, the distances to their ends round alike: the larger end is nearer.
      {0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", "60", 130},
      {0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", "10000000000000000000", 130},
      {0, 131, "0~90\t1~10\t%.1f:1,v\n91~130\t11~50\t%.1f:1,v\n131\tInf:1", "1e300", 130},
      {0, 130, "91~130\t11~50\t%.1f:1,v\n0~90\t1~10\t%.1f:1,v", "-10000000000000000000", 0},
      {0, 10, "0~10\t0~1\t%.2f,v", "0.25", 3},       // 2.5 rounds away from zero
      {-10, 0, "-10~0\t-1~0\t%.2f,v", "-0.25", -3},  // -2.5 rounds away from zero
      {0, 10, "0~10\t0~10\t%.0f,v", "x", 0},
      {0, 10, "0~10\t0~10\t%.0f,v", "0x7", 0},    // the number 0 is read first and accepted
      {0, 10, "0~10\t0~10\t%.0f,v", "1e30", 10},  // far beyond the segment: its nearer end
      {-50, 50, "%+03.0f,v", "2147483648", 50},
      {-50, 50, "%+03.0f,v", "99999999999999999999", 50},
      {-50, 50, "%+03.0f,v", "-99999999999999999999", -50},
      // Text that reads as no shown number falls back to a stored value; beyond 32 bits it
      // saturates, so the section's clamp lands on the end meant.
      {0, 255, "0~127\tA%03.0f,v\n128~255\t0~127\tB%03.0f,v", "2147483648", INT32_MAX},
      // A shown text typed back: the number after the text the segment prints before it.
      {-1, 119, "-1\tOff\n\tCC#%03.0f,v", "CC#012", 12},
      {0, 127, "0\tL063\n1~63\t63~1\tL%03.0f,v\n64\tC064\n65~127\t1~63\tR%03.0f,v", "l030", 34},
      {0, 127, "0\tL063\n1~63\t63~1\tL%03.0f,v\n64\tC064\n65~127\t1~63\tR%03.0f,v", " R1", 65},
      {0, 255, "0~127\tA%03.0f,v\n128~255\t0~127\tB%03.0f,v", "B005", 133},
      {0, 255, "0~127\tA%03.0f,v\n128~255\t0~127\tB%03.0f,v", "5", 5},   // a number first: the first segment
      {0, 255, "0~127\tA%03.0f,v\n128~255\t0~127\tB%03.0f,v", "Bx", 0},  // prefix without number
  };
  for (const ReadCase& c : cases) {
    CStringConverterCont conv(1, c.min, c.max, c.format);
    EXPECT_EQ(conv.FromString(c.typed), c.value) << c.format << " typed '" << c.typed << "'";
  }
  CStringConverterCont conv(1, 0, 8, "0~8\t1~9\t%.0f,v");
  EXPECT_EQ(conv.FromString(nullptr), 0);
}

// The range is the smallest one spanning the row's bounds and the segments. Row 10 to 20 with
// segments 0~90 and 131 becomes 0 to 131, gap included, and a row already wider than its segments
// stays as it is.
TEST(StringConverterContRange, WidensTheRowRangeBySegments) {
  EXPECT_EQ(CStringConverterCont(1, 10, 20, "0~90\t1~10\t%.1f,v\n131\tInf").GetRange(), (ValueRange{0, 131}));
  EXPECT_EQ(CStringConverterCont(1, -200, 200, "0~90\t1~10\t%.1f,v").GetRange(), (ValueRange{-200, 200}));
  // A field with no integer keeps the row's bounds; one integer sets both.
  CStringConverterCont cc(1, -1, 119, "-1\tOff\n\tCC#%03.0f,v");
  const auto& segments = cc.GetSegments();
  // Asserted rather than expected, because the lines below index both segments.
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].rawLow, -1);
  EXPECT_EQ(segments[0].rawHigh, -1);
  EXPECT_EQ(segments[1].rawLow, -1);
  EXPECT_EQ(segments[1].rawHigh, 119);
  // The last field is split at its commas: the printf text comes first and the rest are
  // expressions.
  EXPECT_EQ(segments[1].format, "CC#%03.0f");
  EXPECT_EQ(segments[1].expressions, Strings{"v"});
}

// The second argument is the number of values on hand. A format that would consume more is
// refused, since printf would read arguments that were not passed; "%%" consumes none. "%*f" would
// take an extra int and "%Lf" a long double, so neither fits a list of doubles. The reason text is
// optional and filled on refusal.
TEST(ValueFormatCheck, AcceptsOnlyDoubleConversions) {
  EXPECT_TRUE(CheckValueFormat("%+03.0f", 1, nullptr));
  EXPECT_TRUE(CheckValueFormat("%2.0f:%2.0f %%", 2, nullptr));
  EXPECT_TRUE(CheckValueFormat("Inf:1", 0, nullptr));
  std::string why;
  EXPECT_FALSE(CheckValueFormat("%d", 1, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(CheckValueFormat("%*f", 1, nullptr));
  EXPECT_FALSE(CheckValueFormat("%Lf", 1, nullptr));
  EXPECT_FALSE(CheckValueFormat("%f %f", 1, nullptr));
  EXPECT_FALSE(CheckValueFormat("50%", 1, nullptr));
  // 64 is the largest width and precision accepted; the next line steps just past it.
  EXPECT_TRUE(CheckValueFormat("%64.64f", 1, nullptr));
  EXPECT_FALSE(CheckValueFormat("%65f", 1, nullptr));
  EXPECT_FALSE(CheckValueFormat("%22.333333300f", 1, nullptr));  // printf would allocate ~1 GB
}

// The wrapper renumbers the enabled entries from 0, so B, D and E, at inner positions 1, 3 and 4,
// become 0, 1 and 2. Reading returns the new number: "D" gives 1, not 3.
TEST(StringConverterSparse, ShowsOnlyTheEnabledValues) {
  CStringConverterEnum inner(0, 0, 0, "A\nB\nC\nD\nE");
  const std::vector<bool> enabled = {false, true, false, true, true};  // B, D, E
  CStringConverterSparseWrap sparse(&inner, &enabled);
  EXPECT_EQ(sparse.GetRange(), (ValueRange{0, 2}));
  EXPECT_EQ(sparse.ToString(0), DisplayText("B"));
  EXPECT_EQ(sparse.ToString(2), DisplayText("E"));
  EXPECT_EQ(sparse.ToString(3), DisplayText("A"));  // fewer enabled entries: the wrapped entry 0
  EXPECT_EQ(sparse.ToString(-1), DisplayText("A"));
  EXPECT_EQ(sparse.FromString("D"), 1);
  // This 0 is also the value of "B", so FromString alone cannot show that the text was refused;
  // TryFromString can.
  EXPECT_EQ(sparse.FromString("C"), 0);  // not enabled
  // Inner entries beyond the end of the flag vector do not count as enabled, so a vector with no
  // flags gives the empty range.
  const std::vector<bool> none;
  EXPECT_EQ(CStringConverterSparseWrap(&inner, &none).GetRange(), (ValueRange{0, -1}));
}

// A typed entry reads a shown text back in either letter case and with blanks around it, and
// refuses a text that names no value, where FromString falls back to the first entry, the
// first literal or 0.
TEST(StringConverterTyped, ReadsShownTextsAndRefusesTextsThatNameNoValue) {
  CStringConverterEnum list(0, 0, 0, "0\tOff\n1\tOn|I\n7\toff-ish\n");
  CStringConverterCont control(1, -1, 119, "-1\tOff\n\tCC#%03.0f,v");
  // The shown number is one above the raw one, so "01" is 0 and " 16 " is 15. Raw 16 is reached by
  // its word, "gch".
  CStringConverterCont channel(1, 0, 16, "0~15\t1~16\t%02.0f,v\n16\tGch");
  CStringConverterCont steps(1, 0, 8, "0~8\t1~9\t%.0f,v");
  // Typed numbers are decimal here: " 020 " is 20, where ReadIntLiteral would take the leading
  // zero as octal, and " 0x20 " is refused although FromString reads "0x20" as 32.
  CStringConverterStr str;
  CStringConverterEnum inner(0, 0, 0, "A\nB\nC\nD\nE");
  const std::vector<bool> enabled = {false, true, false, true, true};  // B, D, E
  CStringConverterSparseWrap sparse(&inner, &enabled);
  // Serves both as the expected value of a refused text and as the preset of the output. No
  // accepted case uses it, so comparing the value afterwards also proves that a refusal leaves the
  // output unwritten.
  constexpr int kRefused = INT32_MIN;
  const struct Case {
    const IStringConverter* converter;
    const char* typed;
    int value;  // kRefused: the text names no value
  } cases[] = {
      {&list, "OFF-ISH", 2},
      {&list, " on\t", 1},
      {&list, "o", 2},
      {&list, "", kRefused},
      {&list, "Offset", kRefused},
      {&list, "zzz", kRefused},
      {&list, "I", kRefused},  // the short form is not what a field shows
      {&control, "off ", -1},
      {&control, " cc#012", 12},
      {&control, "64", 64},
      {&control, "", kRefused},
      {&control, "  ", kRefused},
      {&control, "-", kRefused},
      {&control, "#", kRefused},
      {&control, "Offline", kRefused},
      {&channel, "gch", 16},
      {&channel, "01", 0},
      {&channel, " 16 ", 15},
      {&channel, "", kRefused},
      {&channel, "abc", kRefused},
      {&steps, "12", 8},
      {&steps, ".", kRefused},
      {&steps, "+", kRefused},
      {&str, " 020 ", 20},
      {&str, " 0x20 ", kRefused},
      {&str, "name", kRefused},
      {&sparse, "d", 1},
      {&sparse, "C", kRefused},
      {&sparse, "", kRefused},
  };
  for (const Case& c : cases) {
    int value = kRefused;
    const bool named = c.converter->TryFromString(c.typed, &value);
    EXPECT_EQ(named, c.value != kRefused) << "'" << c.typed << "'";
    EXPECT_EQ(value, c.value) << "'" << c.typed << "'";
  }
  int untouched = 7;
  EXPECT_FALSE(control.TryFromString(nullptr, &untouched));
  EXPECT_EQ(untouched, 7);
}

// The pool starts empty for every test and is emptied afterwards.
class StringConverterPoolTest : public ::testing::Test {
 protected:
  // The pool is reached through static functions and outlives a single test, so entries left by
  // earlier code would spoil the Count() expectations.
  void SetUp() override { CStringConverterPool::ResetForTest(); }
  void TearDown() override { CStringConverterPool::ResetForTest(); }
};

// Model and type keep their low 8 bits, so 0x102 becomes 2 and 0x105 becomes 5. The bounds keep 16
// bits, read as signed: 0x18000 becomes 0x8000, which is -32768. Bounds that differ by a multiple
// of 65536 therefore give the same key. A null format counts as empty text.
TEST_F(StringConverterPoolTest, KeysOnModelTypeSixteenBitRangeAndFormat) {
  EXPECT_EQ(CStringConverterPool::MakeKey(2, PT_NUMBER, -50, 50, "%+03.0f,v"), "2,5,-50,50,%+03.0f,v");
  EXPECT_EQ(CStringConverterPool::MakeKey(0x102, 0x105, 0x18000, -1, nullptr), "2,5,-32768,-1,");
}

TEST_F(StringConverterPoolTest, SharesEqualRowsAndSeparatesRanges) {
  IStringConverter* a = CStringConverterPool::Get(1, PT_NUMBER, 0, 8, "0~8\t1~9\t%.0f,v");
  IStringConverter* b = CStringConverterPool::Get(1, PT_NUMBER, 0, 8, "0~8\t1~9\t%.0f,v");
  IStringConverter* otherRange = CStringConverterPool::Get(1, PT_NUMBER, 0, 9, "0~8\t1~9\t%.0f,v");
  IStringConverter* otherModel = CStringConverterPool::Get(2, PT_NUMBER, 0, 8, "0~8\t1~9\t%.0f,v");
  IStringConverter* bar = CStringConverterPool::Get(1, PT_NUMBERBAR, 0, 8, "0~8\t1~9\t%.0f,v");
  // Stops the test before a is dereferenced below; two null results would also pass as equal.
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, otherRange);
  EXPECT_NE(a, otherModel);
  EXPECT_NE(a, bar);
  EXPECT_EQ(a->ToString(0).Long(), "1");
  EXPECT_EQ(otherRange->GetRange(), (ValueRange{0, 9}));
  // Five requests leave four entries, because a and b share one.
  EXPECT_EQ(CStringConverterPool::Count(), 4u);
}

// Label and box types, and the unknown type 11, get a null converter, so callers must check the
// result. PT_STRING shows "0" rather than "Off" because its converter prints the number and does
// not use the format.
TEST_F(StringConverterPoolTest, MakesTheConverterOfTheRowType) {
  struct Case {
    uint32_t type;
    bool made;
    const char* shows0;
  };
  const Case cases[] = {{PT_LABEL, false, ""},       {PT_SUBLABEL, false, ""},      {PT_WIDELABEL, false, ""},
                        {PT_BOX, false, ""},         {PT_STRING, true, "0"},        {PT_NUMBER, true, "Off"},
                        {PT_LIST, true, "Off"},      {PT_LONGLIST, true, "Off"},    {PT_SWITCH, true, "Off"},
                        {PT_NUMBERBAR, true, "Off"}, {PT_NUMBERFIELD, true, "Off"}, {11, false, ""}};
  for (const Case& c : cases) {
    // A list takes the whole text after the tab as the entry's name, so the ",v" that a numeric
    // format ends with would become part of the name.
    const char* format =
        c.type == PT_LIST || c.type == PT_LONGLIST || c.type == PT_SWITCH ? "0\tOff\n1\tOn" : "0\tOff\n1\tOn,v";
    IStringConverter* conv = CStringConverterPool::Get(1, c.type, 0, 1, format);
    EXPECT_EQ(conv != nullptr, c.made) << c.type;
    if (conv) {
      EXPECT_EQ(conv->ToString(0).Long(), c.shows0) << c.type;
    }
  }
  // Only the seven types that yield a converter are counted; a null result leaves no entry in the
  // pool.
  EXPECT_EQ(CStringConverterPool::Count(), 7u);
}

TEST_F(StringConverterPoolTest, TracesTheLastCountWhenEmptied) {
  CStringConverterPool::Get(1, PT_SWITCH, 0, 1, "Off\nOn");
  // The lambda below captures nothing, so it can reach only a variable with static storage. Such a
  // variable keeps its text if the test is repeated in one process, hence the clear().
  static std::string traced;
  traced.clear();
  // The level is global, so it is saved here, set to a known value for the test and put back
  // afterwards for the tests that follow.
  int level = TraceLevel;
  TraceLevel = 2;
  TraceSetSinkForTest([](const char* text) { traced += text; });
  CStringConverterPool::ResetForTest();
  // Removed before the checks so that the reset in TearDown no longer writes into traced.
  TraceSetSinkForTest(nullptr);
  TraceLevel = level;
  EXPECT_EQ(traced, "CStringConverterPool: last count=1\n");
  EXPECT_EQ(CStringConverterPool::Count(), 0u);
}

}  // namespace
}  // namespace N58237

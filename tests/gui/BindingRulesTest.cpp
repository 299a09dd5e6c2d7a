/*
 * Checks how values move between bound controls and parameter rows: control positions and typed
 * text become parameter values, row flags become enabled and visible states, and knob texts get a
 * font and a position. Most tests call the rule functions directly with small tables of inputs and
 * expected results. Typed text is resolved against a row built by Row, whose type, flags, range
 * and converter decide between a number, a converted name and plain text. One test applies edits
 * to a fake section and compares its recorded writes, and another asks a fake synth which section
 * answers for an id.
 */
#include "gui/frame/BindingRules.h"

#include <gtest/gtest.h>

#include <string>

#include "model/StringConverter.h"
#include "tests/gui/FrameFakes.h"

namespace N58237 {
namespace {

// A converter that shows values through a fixed table and reads any text but an empty one as 42.
class TableConverter : public IStringConverter {
 public:
  explicit TableConverter(std::map<int, std::string> texts = {}) : m_texts(std::move(texts)) {}
  DisplayText ToString(int value) const override {
    auto it = m_texts.find(value);
    // A value missing from the table shows as its decimal digits, so a test lists just the texts
    // it cares about.
    return it != m_texts.end() ? DisplayText::FromPacked(it->second) : DisplayText(std::to_string(value));
  }
  int FromString(const char*) const override { return 42; }
  bool TryFromString(const char* text, int* value) const override {
    // A refusal returns false and leaves *value alone, which lets a caller tell "no value" from a
    // value of 0.
    if (text == nullptr || *text == '\0') return false;
    *value = 42;
    return true;
  }
  ValueRange GetRange() const override { return ValueRange{}; }

 private:
  std::map<int, std::string> m_texts;
};

// The row keeps the converter as a plain pointer, so the converter has to outlive the row; null
// stands for a row without one.
ParamInfo Row(uint32_t type, uint32_t flags, int minValue, int maxValue, IStringConverter* converter) {
  ParamInfo row{};
  row.name = "row";
  row.unit = "";
  row.type = type;
  row.kind = AK_UBF8;
  row.minValue = minValue;
  row.maxValue = maxValue;
  row.flags = flags;
  row.format = "";
  row.converter = converter;
  return row;
}

TEST(BindingRules, ValuesAndTypedTextBecomeParameterValues) {
  // Control values: the switch's toggle request and the slide switches' reversed positions.
  EXPECT_EQ(ControlValueToParam(BoundControlClass::kSwitch, static_cast<int>(0x80000000u), 1), 1);
  // The top bit marks the toggle request and the low bit carries the current state: 0x80000000
  // turns 0 into 1, 0x80000001 turns 1 into 0. A plain 1 is taken as it is.
  EXPECT_EQ(ControlValueToParam(BoundControlClass::kSwitch, static_cast<int>(0x80000001u), 1), 0);
  EXPECT_EQ(ControlValueToParam(BoundControlClass::kSwitch, 1, 1), 1);
  // The same bit pattern means nothing special to other control classes and passes through
  // unchanged.
  EXPECT_EQ(ControlValueToParam(BoundControlClass::kOther, static_cast<int>(0x80000000u), 1),
            static_cast<int>(0x80000000u));
  // Reversal is maximum minus value, so it is its own inverse: with a maximum of 3, value 1 shows
  // at position 2, and position 2 reads back as 1.
  for (int v = 0; v <= 3; ++v) {
    int shown = ParamValueToControl(BoundControlClass::kSlideSwitch, v, 3);
    EXPECT_EQ(shown, 3 - v);
    EXPECT_EQ(ControlValueToParam(BoundControlClass::kSlideSwitch, shown, 3), v);  // written and read back
  }

  // No case types the text 42, so a result of 42 shows that the converter was used and not the
  // numeric path.
  TableConverter converter;
  const uint32_t kNum = PF_NUMERIC_ENTRY;
  // With the plus-one flag the typed number is raised by one before the range check: "64" gives
  // 65, while "127" gives 128, which goes to the converter instead of being clamped. Without the
  // flag, "500" is clamped to 127.
  const uint32_t kNumPlus = PF_NUMERIC_ENTRY | PF_ENTRY_PLUS_ONE;
  struct Case {
    uint32_t type;
    uint32_t flags;
    const char* text;
    TypedEntry::Action action;
    int value;
  };
  const Case cases[] = {
      {PT_NUMBERFIELD, kNum, "0", TypedEntry::kSetValue, 0},
      {PT_NUMBERFIELD, kNumPlus, "0", TypedEntry::kSetValue, 1},
      {PT_NUMBERFIELD, kNum, "abc", TypedEntry::kSetValue, 42},   // not a number: the converter
      {PT_NUMBERFIELD, kNum, "500", TypedEntry::kSetValue, 127},  // clamped to the maximum
      {PT_NUMBERFIELD, kNum, "64", TypedEntry::kSetValue, 64},
      {PT_NUMBERFIELD, kNumPlus, "64", TypedEntry::kSetValue, 65},
      {PT_NUMBERFIELD, kNumPlus, "127", TypedEntry::kSetValue, 42},  // 128 is out of range
      {PT_NUMBERFIELD, kNum, "-5", TypedEntry::kSetValue, 0},        // clamped to the minimum
      {PT_NUMBERFIELD, kNum, "123456789012345678901234567890", TypedEntry::kSetValue, 127},
      {PT_NUMBERFIELD, kNum, "-123456789012345678901234567890", TypedEntry::kSetValue, 0},
      {PT_NUMBER, 0, "64", TypedEntry::kSetValue, 42},  // no numeric entry: the converter
      {PT_STRING, kNum, "Name", TypedEntry::kSetText, 0},
      {PT_STRING, 0, "", TypedEntry::kSetText, 0},  // an emptied name is a name
      // A text the converter refuses names no value: nothing is written.
      {PT_NUMBER, 0, "", TypedEntry::kNone, 0},
      {PT_NUMBERFIELD, kNum, "", TypedEntry::kNone, 0},
      {PT_NUMBERFIELD, kNumPlus, "", TypedEntry::kNone, 0},
  };
  for (const Case& c : cases) {
    TypedEntry entry = ResolveTypedEntry(Row(c.type, c.flags, 0, 127, &converter), c.text);
    EXPECT_EQ(entry.action, c.action) << c.text;
    EXPECT_EQ(entry.value, c.value) << c.text << " flags " << c.flags;
  }
  // Without the numeric entry flag the digits are left to the converter, and with no converter
  // either there is nothing to write.
  EXPECT_EQ(ResolveTypedEntry(Row(PT_NUMBER, 0, 0, 127, nullptr), "5").action, TypedEntry::kNone);
  // Leading blanks and a plus sign are accepted, and reading stops at the first character that is
  // not a digit. Numbers too large for an int saturate instead of wrapping.
  EXPECT_EQ(ParseTypedInt("  +17xyz"), 17);
  EXPECT_EQ(ParseTypedInt("99999999999"), INT32_MAX);
  EXPECT_EQ(ParseTypedInt(nullptr), 0);
  // Starting at 5 makes a 0 that was really read differ from a variable left untouched.
  int number = 5;
  EXPECT_TRUE(ReadTypedInt(" 0 ", &number));
  EXPECT_EQ(number, 0);
  // Unlike ParseTypedInt, which gives 0 for null, ReadTypedInt reports separately that the text
  // holds no number.
  for (const char* none : {"", " ", "-", "+", ".", "C4", static_cast<const char*>(nullptr)})
    EXPECT_FALSE(ReadTypedInt(none, &number)) << (none != nullptr ? none : "(null)");
  EXPECT_EQ(number, 0);
}

// A key or zone field: a number inside the field's window as it is, other text through the row's
// converter (which reads any text but an empty one as 42 here), a number alone without one.
TEST(BindingRules, TypedNumbersOrNamesOfKeyFields) {
  TableConverter converter;
  const struct {
    const IStringConverter* converter;
    const char* text;
    TypedEntry::Action action;
    int value;
  } cases[] = {
      {&converter, "64", TypedEntry::kSetValue, 64}, {&converter, " 1", TypedEntry::kSetValue, 1},
      {&converter, "0", TypedEntry::kSetValue, 42},  {&converter, "C4", TypedEntry::kSetValue, 42},
      {&converter, "", TypedEntry::kNone, 0},        {nullptr, "200", TypedEntry::kSetValue, 200},
      {nullptr, "C4", TypedEntry::kNone, 0},         {nullptr, nullptr, TypedEntry::kNone, 0},
  };
  for (const auto& c : cases) {
    // The window is 1 to 127. "0" lies outside it and so goes to the converter, giving 42, but
    // without a converter even "200" is kept as typed, with no clamping.
    const TypedEntry entry = ResolveTypedNumberOrName(c.converter, c.text, 1, 127);
    EXPECT_EQ(entry.action, c.action) << (c.text != nullptr ? c.text : "(null)");
    EXPECT_EQ(entry.value, c.value) << (c.text != nullptr ? c.text : "(null)");
  }
}

TEST(BindingRules, EditsReachTheBoundSection) {
  TableConverter converter;
  CFakeFrameSection section;
  section.rows[0x10] = Row(PT_NUMBERFIELD, PF_NUMERIC_ENTRY, 0, 127, &converter);
  section.rows[0x11] = Row(PT_STRING, 0, 0, 0, nullptr);
  ApplyTypedText(&section, 0x10, "500");
  ApplyTypedText(&section, 0x10, "abc");
  ApplyTypedText(&section, 0x10, "");  // names no value: nothing written
  ApplyTypedText(&section, 0x11, "Name");
  ApplyTypedText(&section, 0x12, "5");  // a row the section does not describe
  ApplyTypedText(&section, -1, "5");
  ApplyTypedText(nullptr, 0x10, "5");
  // Position 1 with a maximum of 3 is reversed to 2 before it is written.
  ApplyControlValue(&section, 0x10, BoundControlClass::kSlideSwitch, 1, 3);
  ApplyControlValue(&section, -1, BoundControlClass::kOther, 1, 3);
  // Order matters here: "500" clamps to 127, "abc" converts to 42, and the slide switch adds 2.
  // The empty text, the undescribed row, the negative ids and the null section leave no entry.
  EXPECT_EQ(section.writes, (std::vector<std::pair<int, int>>{{0x10, 127}, {0x10, 42}, {0x10, 2}}));
  EXPECT_EQ(section.textWrites, (std::vector<std::pair<int, std::string>>{{0x11, "Name"}}));
}

TEST(BindingRules, FullRefreshEnablesShowsAndLaysKnobTextsOut) {
  EXPECT_EQ(RowVisibilityOf(PF_PROTECTED_LOW).enabled, false);
  EXPECT_EQ(RowVisibilityOf(0x2).visible, true);  // a protected row only disables
  EXPECT_EQ(RowVisibilityOf(0x2).repaint, false);
  RowVisibility hidden = RowVisibilityOf(PF_HIDDEN);
  EXPECT_TRUE(hidden.enabled);
  EXPECT_FALSE(hidden.visible);
  EXPECT_TRUE(hidden.repaint);  // the page repaints fully
  // A label's id is its control's id plus a fixed offset, here 0x18205 for control 0x305.
  EXPECT_EQ(LabelControlId(0x305), 0x305 + 0x17F00);

  struct Case {
    int length;
    const char* font;
    int x;
    int y;
  };
  // Each further character moves the text 3 to the left, so x is 19 - 3 * length: 10 for three
  // characters, 1 for six. From five characters on, the other font is used and y goes from 15 to
  // 16.
  const Case cases[] = {{0, "FontGeneva9ForControls", 19, 15},
                        {1, "FontGeneva9ForControls", 16, 15},
                        {3, "FontGeneva9ForControls", 10, 15},
                        {4, "FontGeneva9ForControls", 7, 15},
                        {5, "TextW4H9", 4, 16},
                        {6, "TextW4H9", 1, 16}};
  for (const Case& c : cases) {
    KnobTextLayout layout = KnobTextLayoutForLength(c.length);
    EXPECT_STREQ(layout.font, c.font) << c.length;
    EXPECT_EQ(layout.x, c.x) << c.length;
    EXPECT_EQ(layout.y, c.y) << c.length;
  }

  // The texts of min and max - 1 are measured, each up to its first NUL.
  TableConverter texts({{0, std::string("Off\0O", 5)}, {9, "12345"}, {10, "1234567"}});
  // "Off" counts 3 and the text of 9 counts 5, so the longer one decides. The 7 characters shown
  // for the maximum itself, 10, do not count.
  EXPECT_EQ(MeasureKnobText(&texts, 0, 10).length, 5);
  EXPECT_STREQ(MeasureKnobText(&texts, 0, 10).font, "TextW4H9");
  EXPECT_EQ(MeasureKnobText(&texts, 0, 1).length, 3);  // two values: the minimum once
  EXPECT_EQ(MeasureKnobText(&texts, 0, 0).length, 0);  // one value: nothing measured
  EXPECT_EQ(MeasureKnobText(nullptr, 0, 10).length, 0);

  // A colon at index 4 gets a blank on both sides; at index 0 or 3 the text comes back unchanged.
  EXPECT_EQ(SpaceSelectorColon("A001:Piano"), "A001 : Piano");
  EXPECT_EQ(SpaceSelectorColon(":Piano"), ":Piano");
  EXPECT_EQ(SpaceSelectorColon("Off:x"), "Off:x");
}

TEST(BindingRules, SectionKindsRouteAndOthersGiveNull) {
  CFakeFrameSynth synth;
  CFakeFrameSoundSection sounds[5];
  CFakeFrameSection timbre, global, drumKit, arp, setup;
  for (int k = 0; k < 5; ++k) {
    synth.soundSections[k] = &sounds[k];
    sounds[k].owners = {{0x10, nullptr}, {0x205, &timbre}};
  }
  synth.globalSection = &global;
  synth.drumKitSection = &drumKit;
  synth.arpPatternSection = &arp;
  synth.setupSection = &setup;
  // Giving these sections a value for 0x10 makes that id known to them as well as to the sound
  // sections, so the loop below can try one id with every kind.
  for (CFakeFrameSection* s : {&global, &drumKit, &arp, &setup}) s->values[0x10] = 0;

  for (int kind = 0; kind < 256; ++kind) {
    ISection* section = ResolveSectionKind(&synth, kind, 0x10);
    // The resolver and IsRoutedSectionKind must agree on every kind from 0 to 255; a kind added to
    // one alone fails here.
    EXPECT_EQ(section != nullptr, IsRoutedSectionKind(kind)) << kind;
    EXPECT_EQ(ResolveSectionKind(&synth, kind, 0x77), nullptr) << kind;  // an id nobody knows
  }
  EXPECT_EQ(ResolveSectionKind(&synth, SK_PROGEDIT, 0x205), &timbre);  // the sub-section that owns it
  EXPECT_EQ(ResolveSectionKind(&synth, SK_GLOBAL, 0x10), &global);
  EXPECT_EQ(ResolveSectionKind(&synth, SK_DRUMKIT, 0x10), &drumKit);
  EXPECT_EQ(ResolveSectionKind(&synth, SK_ARPPATTERN, 0x10), &arp);
  EXPECT_EQ(ResolveSectionKind(&synth, SK_SETUP, 0x10), &setup);
  EXPECT_EQ(ResolveSectionKind(nullptr, SK_GLOBAL, 0x10), nullptr);
  // These fixed kinds pin the predicate itself, since the loop above compares it with the resolver
  // and would accept the same mistake in both.
  for (int kind : {5, 7, 10, 255}) EXPECT_FALSE(IsRoutedSectionKind(kind));
}

TEST(BindingRules, SelectorKindsGiveBrowserTypesAndSomeIdsRepaint) {
  // The index is the selector kind and the entry its browser type. The order is not regular, and
  // kinds 4 and 5 share type 0.
  const int types[15] = {4, 3, 1, 2, 0, 0, 5, 6, 7, 9, 10, 12, 13, 14, 11};
  for (int kind = 0; kind < 15; ++kind) EXPECT_EQ(SoundSelectorBrowserType(kind), types[kind]) << kind;
  EXPECT_EQ(SoundSelectorBrowserType(-1), -1);
  EXPECT_EQ(SoundSelectorBrowserType(15), -1);
  EXPECT_EQ(ImageSelectorBrowserType(1), 10);
  EXPECT_EQ(ImageSelectorBrowserType(0), -1);
  EXPECT_TRUE(IsParamBrowserType(12));
  EXPECT_FALSE(IsParamBrowserType(11));

  struct Case {
    int kind;
    int id;
    bool repaints;
  };
  // Neither the kind nor the id decides alone: 0x700 repaints for kinds 2 and 3 but not for 0 or
  // 255. For kind 4, 2825 and 6665 (0xB09 and 0x1A09) repaint while 2824 and 6666 do not.
  const Case cases[] = {
      {2, 0x700, true},     {3, 0x700, true},    {0, 0x700, false},   {0, 0x900, true},   {1, 0xA00, true},
      {2, 0x900, false},    {4, 0x800, true},    {4, 0x900, true},    {4, 2825, true},    {4, 6665, true},
      {4, 6666, false},     {4, 2824, false},    {4, 0xA00, false},   {0, 0x12400, true}, {6, 0x12400, true},
      {255, 0x124FF, true}, {2, 0x12500, false}, {255, 0x700, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParamChangeRepaints(c.kind, c.id), c.repaints) << c.kind << " " << c.id;
}

}  // namespace
}  // namespace N58237

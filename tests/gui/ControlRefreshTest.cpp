#include "gui/frame/ControlRefresh.h"

#include <gtest/gtest.h>

#include <string>

#include "model/StringConverter.h"
#include "tests/gui/FrameFakes.h"

namespace N58237 {
namespace {

// Shows a value as "v" followed by the value; "Wide1" for 1 (five characters).
class ValueConverter : public IStringConverter {
 public:
  DisplayText ToString(int value) const override {
    return value == 1 ? DisplayText("Wide1", "W1") : DisplayText("v" + std::to_string(value));
  }
  int FromString(const char*) const override { return 0; }
  bool TryFromString(const char*, int*) const override { return false; }
  ValueRange GetRange() const override { return ValueRange{}; }
};

class ControlRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Add(0x10, PT_NUMBER, AK_UBF8, 0, 0, 9, 5, 3);
    Add(0x11, PT_NUMBER, AK_SBF8, PF_PROTECTED_LOW, -9, 9, 0, -4);
    Add(0x12, PT_NUMBER, AK_UBF8, PF_HIDDEN, 0, 3, 0, 1);
    Add(0x13, PT_STRING, AK_STR16, 0, 0, 0, 0, 0);
    section.valueTexts[0x13] = std::string("Name\0Nm", 7);
    Add(0x14, PT_NUMBER, AK_UBF8, 0, 2, 2, 2, 2);  // a single value
  }
  void Add(int id, uint32_t type, uint32_t kind, uint32_t flags, int minValue, int maxValue, int defaultValue,
           int value) {
    ParamInfo row{};
    row.name = "row";
    row.unit = "";
    row.id = id;
    row.type = type;
    row.kind = kind;
    row.flags = flags;
    row.minValue = minValue;
    row.maxValue = maxValue;
    row.defaultValue = defaultValue;
    row.format = "";
    row.converter = &converter;
    section.rows[id] = row;
    section.values[id] = value;
  }

  ValueConverter converter;
  CFakeFrameSection section;
  CFakeFrameSynth synth;
};

TEST_F(ControlRefreshTest, FullRefreshesEnableShowAndLayOut) {
  // A protected row only disables.
  ControlRefresh p = PlanControlRefresh(&synth, &section, 0x11, {RefreshClass::kValueBar, -9, 9, -1}, true);
  EXPECT_TRUE(p.setEnabled && !p.enabled);
  EXPECT_TRUE(p.visible);
  EXPECT_FALSE(p.repaint);
  EXPECT_TRUE(p.setValueBarOrigin);
  EXPECT_EQ(p.valueBarOrigin, 0);  // a signed row fills from its centre
  EXPECT_TRUE(p.valueBarBipolar);
  EXPECT_EQ(p.text, "v-4");
  EXPECT_EQ(p.value, -4);

  // A hidden row hides control and label and repaints the page.
  p = PlanControlRefresh(&synth, &section, 0x12, {RefreshClass::kOther, 0, 3, -1}, true);
  EXPECT_TRUE(p.enabled);
  EXPECT_TRUE(p.setVisible && !p.visible);
  EXPECT_TRUE(p.repaint);
  EXPECT_FALSE(p.setText);  // other classes show no value text

  // A knob measures the texts of min and max - 1: "v0" and "v8" keep the small font ...
  p = PlanControlRefresh(&synth, &section, 0x10, {RefreshClass::kKnob, 0, 9, -1}, true);
  EXPECT_STREQ(p.knobLayout.font, "FontGeneva9ForControls");
  EXPECT_EQ(p.knobLayout.y, 15);
  EXPECT_EQ(p.knobLayout.x, 13);
  EXPECT_EQ(p.knobCentre, 5);
  EXPECT_EQ(p.text, "v3");
  // ... a range whose max - 1 shows "Wide1" takes the narrow one; a one-value range measures none.
  p = PlanControlRefresh(&synth, &section, 0x12, {RefreshClass::kKnob, 0, 3, -1}, false);
  EXPECT_FALSE(p.setKnobLayout);  // not full and the range is unchanged
  section.rows[0x12].maxValue = 2;
  p = PlanControlRefresh(&synth, &section, 0x12, {RefreshClass::kKnob, 0, 3, -1}, false);
  EXPECT_TRUE(p.full);  // the range changed
  EXPECT_STREQ(p.knobLayout.font, "TextW4H9");
  EXPECT_EQ(p.knobLayout.y, 16);
  EXPECT_EQ(p.knobLayout.x, 4);
  p = PlanControlRefresh(&synth, &section, 0x14, {RefreshClass::kKnob, 0, 0, -1}, true);
  EXPECT_EQ(p.knobLayout.length, 0);
}

// A bar fills from its range's minimum, from 0 where the range holds both signs, or from the middle
// where the default is the middle (a pan); no other default counts (a level's default is its top).
TEST_F(ControlRefreshTest, ValueBarsFillFromTheMinimumFromZeroOrFromAPansCentre) {
  struct Case {
    int minValue, maxValue, defaultValue, origin;
  } cases[] = {{0, 127, 127, 0}, {0, 127, 64, 64}, {0, 127, 63, 0},    {1, 127, 100, 1},
               {-64, 63, 0, 0},  {-12, 24, 5, 0},  {-10, -1, -3, -10}, {0, 1, 1, 0}};
  for (const Case& c : cases) {
    Add(0x15, PT_NUMBER, AK_UBF8, 0, c.minValue, c.maxValue, c.defaultValue, c.defaultValue);
    const ControlRefresh p = PlanControlRefresh(&synth, &section, 0x15, {RefreshClass::kValueBar, 0, 100, -1}, true);
    ASSERT_TRUE(p.setValueBarOrigin);
    EXPECT_EQ(p.valueBarOrigin, c.origin) << c.minValue << ".." << c.maxValue;
  }
}

TEST_F(ControlRefreshTest, ValuesTextsAndNothingWithoutARow) {
  ControlRefresh p = PlanControlRefresh(&synth, &section, 0x12, {RefreshClass::kSlideSwitch, 0, 3, -1}, false);
  EXPECT_EQ(p.value, 2);  // max - value
  EXPECT_FALSE(p.setText);
  EXPECT_FALSE(p.setEnabled);  // not a full update

  p = PlanControlRefresh(&synth, &section, 0x13, {RefreshClass::kCharEditText, 0, 0, -1}, true);
  EXPECT_EQ(p.text, "Name");  // the long form
  EXPECT_FALSE(p.setValue);
  EXPECT_FALSE(p.setRange);

  p = PlanControlRefresh(&synth, &section, 0x10, {RefreshClass::kDropdown, 0, 9, -1}, true);
  EXPECT_TRUE(p.fillDropdown);
  EXPECT_FALSE(p.setText);
  EXPECT_EQ(p.value, 3);
  p = PlanControlRefresh(&synth, &section, 0x10, {RefreshClass::kDropdown, 0, 9, -1}, false);
  EXPECT_FALSE(p.fillDropdown);

  std::vector<DropdownItem> items;
  ListDropdownItems(section.rows[0x12], items);
  EXPECT_EQ(items, (std::vector<DropdownItem>{{"v0", "v0"}, {"Wide1", "W1"}, {"v2", "v2"}, {"v3", "v3"}}));
  ParamInfo bare = section.rows[0x12];
  bare.converter = nullptr;
  ListDropdownItems(bare, items);
  EXPECT_TRUE(items.empty());

  section.values[0x10] = 0;
  p = PlanControlRefresh(&synth, &section, 0x10, {RefreshClass::kImageSelector, 0, 9, 1}, false);
  EXPECT_EQ(p.text, "Off");
  p = PlanControlRefresh(&synth, &section, 0x10, {RefreshClass::kSoundSelector, 0, 9, 0}, false);
  EXPECT_EQ(p.text, "v0");

  EXPECT_FALSE(PlanControlRefresh(&synth, &section, -1, {RefreshClass::kKnob, 0, 9, -1}, true).valid);
  EXPECT_FALSE(PlanControlRefresh(&synth, &section, 0x77, {RefreshClass::kKnob, 0, 9, -1}, true).valid);
  EXPECT_FALSE(PlanControlRefresh(&synth, nullptr, 0x10, {RefreshClass::kKnob, 0, 9, -1}, true).valid);
}

}  // namespace
}  // namespace N58237

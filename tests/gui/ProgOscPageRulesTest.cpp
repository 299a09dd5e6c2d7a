// The Pitch, Filter and Amp pages' rules: the picker of a multisample slot by oscillator mode,
// curve drags to cutoff and resonance, what a parameter change updates, the routing and mode
// enables, the Amp panel's value rows and the Utility-menu list the three pages share.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/UtilityMenuItems.h"
#include "gui/pages/ProgOscPageRules.h"

namespace N58237 {
namespace {

TEST(PitchPage, SlotIdsAndSelectorKindByMode) {
  const MultisampleSlotIds first = MultisampleSlot(0, 0), last = MultisampleSlot(1, 7);
  EXPECT_EQ(first.on, 0x300);
  EXPECT_EQ(first.type, 0x301);
  EXPECT_EQ(first.multisample, 0x302);
  EXPECT_EQ(last.on, 0x1300 + 6 * 7);
  EXPECT_EQ(last.multisample, 0x1302 + 6 * 7);
  // Only a Drums program opens the drum-kit picker.
  const std::pair<int, int> kinds[] = {{0, 3}, {1, 3}, {2, 0}, {3, 3}};
  for (auto [mode, kind] : kinds) EXPECT_EQ(MultisampleSelectorKind(mode), kind) << "mode " << mode;
}

TEST(FilterCurve, DragMapsToCutoffAndResonance) {
  struct Case {
    int position, level, fixed;
    int cutoff, resonance, shownLevel, shownPosition;
  } cases[] = {
      {198, 120, 0, 99, 21, 120, 198},  // far right: cutoff 99
      {40, 50, 1, 20, 0, 99, 40},       // below the centre line: resonance 0, handle back on the line
      {0, 150, 0, 0, 51, 150, 0},       // level 150: resonance 51
      {123, 99, 1, 61, 0, 99, 122},     // an odd position writes 61 and shows it
  };
  for (const Case& c : cases) {
    const FilterCurveEdit e = EditFilterCurve(FilterPoint{0, c.level, c.position, 1 - c.fixed}, c.fixed);
    EXPECT_EQ(e.cutoff, c.cutoff) << c.position;
    EXPECT_EQ(e.resonance, c.resonance) << c.level;
    EXPECT_EQ(e.handle.level, c.shownLevel);
    EXPECT_EQ(e.handle.position, c.shownPosition);
    EXPECT_EQ(e.handle.fixed, c.fixed) << "the fixed flag comes from the model, not the graph";
  }
  // The handle of the model's values goes back to the same values.
  const FilterPoint h = FilterHandle(37, 12, 1);
  const FilterCurveEdit back = EditFilterCurve(h, 1);
  EXPECT_EQ(back.cutoff, 37);
  EXPECT_EQ(back.resonance, 12);
}

TEST(FilterCurve, ParamsAndUpdatesOfEachGraph) {
  const int bases[4] = {0x800, 0x900, 0x1800, 0x1900};
  for (int g = 0; g < 4; ++g) {
    const FilterCurveParams c = FilterCurve(g);
    EXPECT_EQ(c.type, bases[g]);
    EXPECT_EQ(c.fixed, bases[g] + 1);
    EXPECT_EQ(c.cutoff, bases[g] + 6);
    EXPECT_EQ(c.resonance, bases[g] + 7);
    EXPECT_EQ(FilterCurveOfControl(0x19502 + g), g);
  }
  EXPECT_EQ(FilterCurveOfControl(0x19501), -1);
  EXPECT_EQ(FilterCurveOfControl(0x19506), -1);

  using K = FilterUpdateKind;
  struct Case {
    int id;
    K kind;
    int target;
  } cases[] = {
      {-1, K::kAll, -1},        {0x700, K::kRouting, 0},  {0x1700, K::kRouting, 1}, {0x800, K::kType, 0},
      {0x1900, K::kType, 3},    {0x801, K::kHandle, 0},   {0x906, K::kHandle, 1},   {0x1807, K::kHandle, 2},
      {0x802, K::kNothing, -1}, {0x701, K::kNothing, -1}, {0xB00, K::kNothing, -1}, {0x2800, K::kNothing, -1},
  };
  for (const Case& c : cases) {
    const FilterUpdate u = FilterUpdateOf(c.id);
    EXPECT_EQ(u.kind, c.kind) << std::hex << c.id;
    EXPECT_EQ(u.target, c.target) << std::hex << c.id;
  }
}

TEST(FilterRouting, FilterBAndOsc2PictureByRoutingAndMode) {
  // Rows: oscillator mode; columns: routing Single, Serial, Parallel, 24dB(4Pole).
  const bool osc1[4][4] = {
      {false, true, true, false}, {false, true, true, false}, {false, true, true, false}, {false, true, true, false}};
  const bool osc2[4][4] = {{false, false, false, false},
                           {false, true, true, false},
                           {false, false, false, false},
                           {false, true, true, false}};
  for (int mode = 0; mode < 4; ++mode) {
    for (int routing = 0; routing < 4; ++routing) {
      EXPECT_EQ(FilterBEnabled(0, mode, routing), osc1[mode][routing]) << mode << "/" << routing;
      EXPECT_EQ(FilterBEnabled(1, mode, routing), osc2[mode][routing]) << mode << "/" << routing;
    }
    // OSC2's routing list follows the mode; its picture dims with it.
    EXPECT_FLOAT_EQ(Osc2RoutingAlpha(HasOsc2(mode)), mode == 0 || mode == 2 ? 0.3f : 1.0f) << mode;
  }
  EXPECT_EQ(RoutingFrame(3), 3);
  EXPECT_EQ(RoutingFrame(4), 0);
  EXPECT_EQ(RoutingFrame(-1), 0);
}

TEST(OscPages, Osc2Controls) {
  EXPECT_EQ(FilterOsc2Controls(), (std::array<int, 6>{0x19501, 0x1700, 0x1800, 0x1900, 0x19504, 0x19505}));
  EXPECT_EQ(AmpOsc2Controls(), (std::array<int, 5>{0x19201, 0x1C01, 0x1C05, 0x1C00, 0x1F00}));
}

// The Amp panel's value rows, each oscillator's in order, each after its label: only Pan's bar
// shows the random picture at its lowest value (valuebar2).
TEST(OscPages, AmpPanelValueRows) {
  const LayoutRecord* panel = FindLayoutPanel(kAmpPanel);
  ASSERT_NE(panel, nullptr);
  struct Bar {
    std::string label;
    int id;
    bool randomPicture;
    bool operator==(const Bar&) const = default;
  };
  std::vector<Bar> bars;
  for (int i = 1; i < panel->childCount; ++i) {
    const LayoutRecord& row = panel->children[i];
    const int code = GetLayoutControlKind(row);
    if (code != kLayoutValueBar && code != kLayoutValueBar2) continue;
    const LayoutRecord& label = panel->children[i - 1];
    ASSERT_EQ(GetLayoutControlKind(label), kLayoutText) << row.paramId;
    bars.push_back({label.caption, row.paramId, code == kLayoutValueBar2});
  }
  const std::vector<Bar> osc1 = {
      {"Drive", 0xC01, false}, {"Low Boost", 0xC05, false}, {"Level", 0xC00, false}, {"Pan", 0xF00, true}};
  std::vector<Bar> expected = osc1;
  for (Bar bar : osc1) expected.push_back({bar.label, bar.id + 0x1000, bar.randomPicture});
  EXPECT_EQ(bars, expected);
}

TEST(OscPages, SharedUtilityMenu) {
  const std::vector<std::pair<int, std::string>> expected = {
      {1000, "Write Program..."},
      {1001, "Copy Oscillator..."},
      {1002, "Swap Oscillator..."},
      {1003, "Copy EG..."},
      {-1, ""},
      {1007, "Load..."},
      {1008, "Save..."},
      {-1, ""},
      {1009, "Import..."},
      {1010, "Export..."},
      {-1, ""},
      {1011, "Receive All..."},
      {1012, "Transmit All..."},
      {1013, "Receive All Prog..."},
      {1014, "Transmit All Prog..."},
      {1017, "Receive Current Prog Bank..."},
      {1018, "Transmit Current Prog Bank..."},
      {1015, "Receive Current Prog..."},
      {1016, "Transmit Current Prog..."},
  };
  std::vector<UtilityMenuItem> items;
  AppendMenuItems(MenuPage::kProgPitch, items);
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].id, expected[i].first) << i;
    if (expected[i].first != -1) {
      EXPECT_EQ(items[i].label, expected[i].second) << i;
    }
  }
}

}  // namespace
}  // namespace N58237

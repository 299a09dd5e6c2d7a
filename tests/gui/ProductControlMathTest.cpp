// The product widgets' arithmetic as tables: value-bar fills and origins, the knob's drag on a
// virtual clock, slider frames and positions, the selectors' texts, the lamp's fade, scroll-bar
// geometry and repeat, list keys, tab hit tests, and the factory's table rows.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gui/controls/ControlTables.h"
#include "gui/controls/FlashLamp.h"
#include "gui/controls/KnobDrag.h"
#include "gui/controls/ListKeys.h"
#include "gui/controls/ScrollBarGeometry.h"
#include "gui/controls/SelectorMath.h"
#include "gui/controls/SliderMath.h"
#include "gui/controls/TabGeometry.h"
#include "gui/controls/ValueBarMath.h"
#include "gui/framework/PvlKeyCodes.h"

using namespace zuctl;

namespace {

// Each row gives the inclusive columns lit on a 121-column fill. A range with zero inside lights
// the origin's own column even when the value sits on it, so 0 in -64..63 gives column 60 alone,
// while a range whose origin is its minimum lights nothing there. Values outside the range are
// held at its ends, and the empty range 5..5 lights nothing.
TEST(ValueBarMathTest, FillColumnsFromTheOrigin) {
  struct Case {
    int32_t value, minimum, maximum, origin;
    int32_t first, last;  // inclusive columns; last < first: nothing
  };
  const Case cases[] = {
      {0, -64, 63, 0, 60, 60},   {63, -64, 63, 0, 60, 120}, {-64, -64, 63, 0, 0, 60},
      {10, -64, 63, 0, 60, 70},  {-1, -64, 63, 0, 59, 60},  {0, 0, 127, 0, 0, -1},
      {1, 0, 127, 0, 0, 0},      {127, 0, 127, 0, 0, 120},  {200, 0, 127, 0, 0, 120},  // never past the fill
      {-200, -64, 63, 0, 0, 60}, {5, 5, 5, 5, 0, -1},
  };
  for (const Case& c : cases) {
    const FillSpan span = ValueBarFill(c.value, c.minimum, c.maximum, c.origin, 121);
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.minimum << ".." << c.maximum);
    if (c.last < c.first) {
      EXPECT_EQ(span.width, 0);
    } else {
      EXPECT_EQ(span.start, c.first);
      EXPECT_EQ(span.start + span.width - 1, c.last);
    }
  }
  // Column 120 is worth 120 * 128 / 121 = 126.9, cut to 126, so pointing at the last column does
  // not reach the maximum.
  EXPECT_EQ(ValueBarValueAt(120, 0, 127, 121), 126);  // the last column
  EXPECT_EQ(ValueBarValueAt(0, -64, 63, 121), -64);
}

// The wanted origin 5 is taken for -64..63, where zero lies inside a lopsided range. The balanced
// range -64..64 is filled from 0 instead, and the ranges that touch zero or lie above it, -10..0,
// 0..127 and 10..20, are filled from their minimum.
TEST(ValueBarMathTest, OriginRule) {
  EXPECT_EQ(ValueBarOrigin(-64, 63, 5), 5);
  EXPECT_EQ(ValueBarOrigin(-64, 64, 5), 0);
  EXPECT_EQ(ValueBarOrigin(-10, 0, 5), -10);
  EXPECT_EQ(ValueBarOrigin(0, 127, 5), 0);
  EXPECT_EQ(ValueBarOrigin(10, 20, 5), 10);
}

TEST(ValueBarMathTest, DragsAccumulate) {
  ValueBarDrag bar;
  bar.BeginBar(0);
  // One column of a 128-value bar 128 columns wide moves one unit when the moves come fast.
  EXPECT_EQ(bar.MoveBar(10, false, 0, 127, 128, 1.0f), 10);
  EXPECT_EQ(bar.MoveBar(-200, false, 0, 127, 128, 1.0f), 0);  // clamped
  ValueBarDrag text;
  text.BeginText(5);
  EXPECT_EQ(text.MoveText(1, true, 0, 127, 1.0f), 5);  // Shift: a tenth per pixel
  // Five Shift moves of 0.1 bring the running value to 5.5 and the sixth to 5.6, which is reported
  // rounded as 6. If the fraction were dropped between moves, the value would stay at 5. The plain
  // move of 3 then gives 8.6, reported as 9.
  for (int i = 0; i < 4; ++i) text.MoveText(1, true, 0, 127, 1.0f);
  EXPECT_EQ(text.MoveText(1, true, 0, 127, 1.0f), 6);
  EXPECT_EQ(text.MoveText(3, false, 0, 127, 1.0f), 9);
}

// Move returns true and writes the report when the whole-number value changes. The running value
// is cut toward zero, so moving away from zero has to gather a full unit, while moving toward zero
// reports at the first fraction: from 5, one slow pixel down is 4.75 and reads as 4.
TEST(KnobDragTest, AccumulatorOnTheClock) {
  KnobDrag drag;
  int32_t report = 0;
  drag.Begin(5, 1000);
  EXPECT_TRUE(drag.Move(-1, false, 1200, 1.0f, 0.1f, -100, 100, &report));  // 4.75 after 200 ms
  EXPECT_EQ(report, 4);
  drag.Begin(5, 2000);
  uint32_t now = 2000;
  // Each pass moves the clock on by 200 ms, slow enough for a pixel to count as a quarter. The
  // values 5.25, 5.5 and 5.75 still read as 5, so nothing is reported before the fourth move.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(drag.Move(1, false, now += 200, 1.0f, 0.1f, -100, 100, &report));
  EXPECT_TRUE(drag.Move(1, false, now += 200, 1.0f, 0.1f, -100, 100, &report));  // 6.0
  EXPECT_EQ(report, 6);
  // From -5 the other way round: up reports at once, down gathers a whole unit.
  drag.Begin(-5, 5000);
  EXPECT_TRUE(drag.Move(1, false, 5200, 1.0f, 0.1f, -100, 100, &report));
  EXPECT_EQ(report, -4);
  drag.Begin(-5, 6000);
  now = 6000;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(drag.Move(-1, false, now += 200, 1.0f, 0.1f, -100, 100, &report));
  EXPECT_TRUE(drag.Move(-1, false, now += 200, 1.0f, 0.1f, -100, 100, &report));
  EXPECT_EQ(report, -6);
  // Past the maximum: reported once.
  drag.Begin(98, 9000);
  int reports = 0;
  // Two of the five moves change the value, to 99 and then 100. The others leave it at the maximum
  // and return false, so an owner is not told of the same limit again.
  for (int i = 0; i < 5; ++i) reports += drag.Move(1, false, 9010 + i, 1.0f, 0.1f, 0, 100, &report) ? 1 : 0;
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(report, 100);
  // Shift: a tenth.
  drag.Begin(0, 0);
  // Nine pixels at 0.1 make 0.9, which still reads as the starting 0; two more make 1.1 and the
  // change to 1 is reported.
  EXPECT_FALSE(drag.Move(9, true, 10, 1.0f, 0.1f, 0, 100, &report));
  EXPECT_TRUE(drag.Move(2, true, 20, 1.0f, 0.1f, 0, 100, &report));
}

TEST(KnobDragTest, TextBoxCommitAndArc) {
  EXPECT_EQ(KnobTextX(3), 10);
  EXPECT_EQ(KnobTextX(4), 7);
  EXPECT_EQ(KnobTextX(5), 4);
  // A leading character 2 or 4 is turned into a plus or a minus sign on commit. The literal is
  // split in two because a hex escape takes in all the hex digits that follow it, so the 12 would
  // otherwise become part of the escape.
  EXPECT_EQ(KnobCommitText("\x02"
                           "12"),
            "+12");
  EXPECT_EQ(KnobCommitText("\x04"
                           "3"),
            "-3");
  EXPECT_EQ(KnobCommitText(""), "");
  const float start = 3.9880764f, end = -0.82030457f;
  // A value on the centre has no arc of its own, so the result is a mark reaching 0.05 to either
  // side of the value's angle, 0.1 in all. Angles fall from start to end, hence a is the larger
  // one.
  const KnobArc mark = KnobMeterArc(0, 0, -64, 63, start, end, 0.05f);
  EXPECT_FALSE(mark.full);
  EXPECT_NEAR(mark.a - mark.b, 0.1f, 1e-5f);
  EXPECT_NEAR((mark.a + mark.b) / 2, KnobAngle(0, -64, 63, start, end), 1e-5f);
  const KnobArc lit = KnobMeterArc(127, 0, 0, 127, start, end, 0.05f);
  EXPECT_NEAR(lit.a, start, 1e-5f);
  EXPECT_NEAR(lit.b, end, 1e-5f);
  EXPECT_TRUE(KnobMeterArc(3, 3, 3, 3, start, end, 0.05f).full);
  EXPECT_FLOAT_EQ(KnobAngle(3, 3, 3, start, end), start);  // an empty range: the start angle
}

TEST(SliderMathTest, FramesAndPositions) {
  // frames is the scale the caller passes and pictures the number of pictures in the strip; the
  // result stays at or below pictures - 1, as 200 frames on 129 pictures still give 128. With
  // minOffset the minimum shows frame 1 rather than 0.
  struct Case {
    int32_t value, minimum, maximum, frames;
    bool minOffset;
    int32_t pictures, frame;
  };
  const Case cases[] = {
      {127, 0, 127, 129, false, 129, 128}, {0, 0, 127, 129, false, 129, 0},       {-50, -50, 50, 129, true, 129, 1},
      {50, -50, 50, 129, true, 129, 128},  {100, -100, 100, 127, true, 128, 127}, {-100, -100, 100, 127, true, 128, 1},
      {5, 0, 0, 10, false, 10, 0},          // maximum 0 without the flag
      {200, 0, 127, 129, false, 129, 128},  // clamped to the strip
      {127, 0, 127, 200, false, 129, 128},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SliderFrame(c.value, c.minimum, c.maximum, c.frames, c.minOffset, c.pictures), c.frame)
        << c.value << " in " << c.minimum << ".." << c.maximum;
  }
  // Three positions of 30 px each, numbered from the right: x 0..29 is 2, 30..59 is 1 and 60..89
  // is 0.
  for (int x = 0; x < 90; ++x) EXPECT_EQ(SlideSwitchPositionAt(x, 90, 3), 2 - x / 30) << x;
  int32_t value = -1;
  // With margins of 14 and 20 on a width of 160 the live columns are 14 to 140, both included; one
  // pixel beyond either end the call returns false.
  EXPECT_FALSE(SliderValueAt(13, 160, 14, 20, 0, 127, &value));
  EXPECT_FALSE(SliderValueAt(141, 160, 14, 20, 0, 127, &value));
  EXPECT_TRUE(SliderValueAt(140, 160, 14, 20, 0, 127, &value));
  EXPECT_EQ(value, 127);
  EXPECT_TRUE(SliderValueAt(14, 160, 14, 20, -100, 100, &value));
  EXPECT_EQ(value, -100);
  EXPECT_EQ(PositionSliderValueAt(120, 100, 0, 100), 121);  // not clamped
  EXPECT_EQ(PositionSliderArrowX(50, 101, 0, 100), 50);
  EXPECT_EQ(ArpLengthFillWidth(127, 335, 0, 127), 330);
  EXPECT_EQ(ArpLengthFillWidth(0, 335, 0, 127), 0);
  EXPECT_EQ(ArpLengthValueAt(400, 335, 0, 127), 127);
  EXPECT_EQ(ArpLengthValueAt(-4, 335, 0, 127), 0);
}

TEST(SelectorMathTest, ShownTextsAndPlaces) {
  // colon drops the text up to the colon together with the blank after it, while paren drops it up
  // to the closing bracket and keeps the blank. A name without a colon comes back whole. prefix
  // puts the value in three digits before the name, so the 005 in the name gives way to 007.
  struct Case {
    const char* name;
    bool colon, paren, prefix;
    int32_t value;
    const char* shown;
  };
  const Case cases[] = {
      {"005: Piano", true, false, false, 0, "Piano"},
      {"Piano", true, false, false, 0, "Piano"},
      {"abc:", true, false, false, 0, ""},
      {":", true, false, false, 0, ""},
      {"005: Piano", true, false, true, 7, "007: Piano"},
      {"A01) Strings", false, true, false, 0, " Strings"},
      {"005: (x) Pad", true, true, false, 0, " Pad"},
      {"005: Piano", false, false, false, 0, "005: Piano"},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundSelectorText(c.name, c.colon, c.paren, c.prefix, c.value), c.shown);
  EXPECT_EQ(ImageSelectorPicture("OscImage", 57), "OscImage007");
  EXPECT_EQ(ImageSelectorPicture("OscImage", 3), "OscImage003");
  EXPECT_EQ(ImageSelectorPicture("OscImage", -1), "");
  // An octave is 49 px wide: note 60 starts octave 5, so its arrow stands at 5 * 49 + 1 = 246.
  EXPECT_EQ(KeyArrowX(60), 246);
  EXPECT_EQ(KeyArrowX(0), 1);
  EXPECT_EQ(KeyArrowX(127), 10 * 49 + 32 - 3);  // G of octave 10
  EXPECT_EQ(OctaveAt(500), 10);
  EXPECT_EQ(OctaveAt(48), 0);
  EXPECT_EQ(OctaveAt(49), 1);
  EXPECT_EQ(OctaveAt(-3), 0);
  int32_t room = 0;
  EXPECT_EQ(StaticTextX(2, 40, 2, 60, &room), 0);  // wider than its room: starts at the left edge
  EXPECT_EQ(room, 38);
  EXPECT_EQ(StaticTextX(1, 40, 0, 20, &room), 10);
  EXPECT_EQ(room, 40);
  EXPECT_EQ(StaticTextY(1, 13, 9, 0), 2);
  EXPECT_EQ(StaticTextY(2, 13, 9, 1), 3);
  EXPECT_EQ(PrintableText("a\tb\x01"), "a b ");
  EXPECT_EQ(DropdownTextX(0, 100, 13, 20), 13);
  EXPECT_EQ(DropdownTextX(2, 30, 13, 40), 13);  // negative becomes the inset
}

TEST(FlashLampTest, FadesOnTheIdleTick) {
  FlashLamp lamp;
  lamp.Light(5);
  // Level 5 gives 5 * 50 - 1 = 249 ms. The one millisecond less makes the first tick already show
  // the level below, and for level 0 the same sum gives the -1 of an unlit lamp.
  EXPECT_EQ(lamp.countdown, 249);
  std::vector<int32_t> shown;
  for (int i = 0; i < 6; ++i) {
    // The expected pictures match the countdown as it stood before each tick, divided by 50: 249,
    // 199, 149, 99 and 49 give 4, 3, 2, 1 and 0.
    lamp.Tick(50, true);
    shown.push_back(lamp.shown);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{4, 3, 2, 1, 0, 0}));
  lamp.Light(0);
  EXPECT_EQ(lamp.countdown, -1);
  lamp.Tick(50, true);
  EXPECT_EQ(lamp.shown, 0);
  EXPECT_EQ(lamp.countdown, -1);  // not counted down further
  lamp.Light(9);                  // above the levels: the top level
  EXPECT_EQ(lamp.countdown, 249);
  lamp.Light(-3);
  EXPECT_EQ(lamp.countdown, -1);
  lamp.Light(5);
  lamp.OnDisable();
  lamp.Tick(100, false);
  EXPECT_EQ(lamp.shown, 5);  // disabled: picture n, countdown still runs
  EXPECT_EQ(lamp.countdown, 149);
  lamp.OnEnable();
  // Enabling picks the picture from the countdown at once, 149 / 50 = 2, without waiting for a
  // tick.
  EXPECT_EQ(lamp.shown, 2);
  lamp.Tick(5000, true);
  EXPECT_EQ(lamp.countdown, 0);
  lamp.Tick(16, true);
  EXPECT_EQ(lamp.shown, 0);
}

ScrollBarGeometry VerticalBar(int32_t length, int32_t minimum, int32_t maximum, int32_t page) {
  ScrollBarGeometry g;
  g.length = length;
  g.breadth = 14;
  g.button = 14;
  g.insetAcross = 4;
  g.minimum = minimum;
  g.maximum = maximum;
  g.page = page;
  // Update works out the track, the thumb and the other derived fields from the inputs above, so
  // it has to come after all of them.
  g.Update();
  return g;
}

TEST(ScrollBarGeometryTest, ThumbTravelAndParts) {
  // 228 px less two buttons of 14 leave a track of 200. The thumb takes the page's share of 100
  // values plus 10 - 1, so 2000 / 109 gives 18 px. The thickness is the breadth of 14 less the
  // inset of 4.
  ScrollBarGeometry g = VerticalBar(228, 0, 99, 10);
  EXPECT_EQ(g.track, 200);
  EXPECT_EQ(g.thumb, 200 * 10 / 109);
  EXPECT_EQ(g.thickness, 10);
  EXPECT_EQ(g.ThumbOffset(0), 14);
  EXPECT_EQ(g.ThumbOffset(99), 14 + g.travel);
  EXPECT_EQ(g.ValueAt(14 + g.travel), 99);
  EXPECT_EQ(g.ValueAt(0), 0);
  EXPECT_EQ(g.PartAt(3, 50), ScrollBarGeometry::kDecrement);
  EXPECT_EQ(g.PartAt(220, 50), ScrollBarGeometry::kIncrement);
  EXPECT_EQ(g.PartAt(15, 50), ScrollBarGeometry::kTrackBefore);
  EXPECT_EQ(g.PartAt(g.ThumbOffset(50) + 1, 50), ScrollBarGeometry::kThumb);
  EXPECT_EQ(g.PartAt(g.ThumbOffset(50) + g.thumb, 50), ScrollBarGeometry::kTrackAfter);
  EXPECT_EQ(VerticalBar(228, 0, 100000, 1).thumb, 10);  // never below 10 px
  EXPECT_EQ(VerticalBar(30, 0, 100000, 1).thumb, 2);    // nor above the track
  ScrollBarGeometry zeroPage = VerticalBar(228, 0, 9, 0);
  EXPECT_EQ(zeroPage.page, 1);
  ScrollBarGeometry single = VerticalBar(228, 0, 0, 1);  // range 1: the thumb fills the track
  EXPECT_FALSE(single.CanScroll());
  EXPECT_EQ(single.ValueAt(100), 0);
}

TEST(ScrollBarGeometryTest, RepeatOnTheSixteenMillisecondTick) {
  ScrollRepeat repeat;
  repeat.Start();
  std::vector<uint32_t> steps = {0};  // the press steps at once
  // The numbers fit a delay of 500 ms and a period of 30, with the first tick at or after 500
  // being 512. Lateness has to be carried over: then 17 repeats are due by 992, which with the
  // press makes 18. Starting a fresh 30 at each repeat would stretch the period to 32 and give 17
  // in all.
  for (uint32_t t = 16; t <= 1000; t += 16) {
    if (repeat.Tick(16)) steps.push_back(t);
  }
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[1], 512u);
  EXPECT_EQ(steps.size(), 18u);
  ScrollRepeat late;
  late.Start();
  EXPECT_TRUE(late.Tick(700));  // far too late: the next period counts from now
  EXPECT_EQ(late.timer, 30);
}

ListKeyModel Model(int32_t count, int32_t columns, int32_t rows, bool columnOrder) {
  ListKeyModel m;
  m.count = count;
  m.columns = columns;
  m.rows = rows;
  m.columnOrder = columnOrder;
  return m;
}

// In column order down and up step by 1, right and left by the 4 rows; in row order down and up
// step by the 3 columns, right and left by 1. A step that would leave the 10 items, such as 9 + 4
// or 8 + 3, is consumed and keeps the index. With nothing selected, down goes to item 0.
TEST(ListKeysTest, BothOrdersAndHighlightedOnly) {
  struct Case {
    bool columnOrder;
    int32_t selected, code;
    ListKeyResult::Action action;
    int32_t index;
  };
  // 3 columns x 4 rows, 10 items.
  const Case cases[] = {
      {true, 5, kPvlKeyDown, ListKeyResult::kMove, 6},       {true, 5, kPvlKeyUp, ListKeyResult::kMove, 4},
      {true, 5, kPvlKeyRight, ListKeyResult::kMove, 9},      {true, 5, kPvlKeyLeft, ListKeyResult::kMove, 1},
      {true, 9, kPvlKeyRight, ListKeyResult::kConsumed, 9},  {true, 9, kPvlKeyDown, ListKeyResult::kConsumed, 9},
      {false, 5, kPvlKeyDown, ListKeyResult::kMove, 8},      {false, 5, kPvlKeyUp, ListKeyResult::kMove, 2},
      {false, 5, kPvlKeyRight, ListKeyResult::kMove, 6},     {false, 5, kPvlKeyLeft, ListKeyResult::kMove, 4},
      {false, 8, kPvlKeyDown, ListKeyResult::kConsumed, 8},  {false, 0, kPvlKeyLeft, ListKeyResult::kConsumed, 0},
      {false, -1, kPvlKeyDown, ListKeyResult::kMove, 0},     {false, -1, 'A', ListKeyResult::kUnusedKey, -1},
      {false, 4, kPvlKeyEnter, ListKeyResult::kActivate, 4}, {true, 4, 'Q', ListKeyResult::kUnusedKey, 4},
  };
  for (const Case& c : cases) {
    const ListKeyResult r = ListKeyStep(Model(10, 3, 4, c.columnOrder), c.selected, c.code);
    EXPECT_EQ(r.action, c.action) << c.columnOrder << " " << c.selected << " " << c.code;
    EXPECT_EQ(r.index, c.index) << c.columnOrder << " " << c.selected << " " << c.code;
  }
  // Up and down pass over items that cannot be selected; Enter activates only selectable ones.
  ListKeyModel m = Model(10, 1, 10, true);
  m.selectable = [](int32_t i) { return i != 3 && i != 4; };
  EXPECT_EQ(ListKeyStep(m, 2, kPvlKeyDown).index, 5);
  EXPECT_EQ(ListKeyStep(m, 5, kPvlKeyUp).index, 2);
  EXPECT_FALSE(ListKeyStep(m, 3, kPvlKeyEnter).activate);
  // Highlighted-only: up and down jump between highlighted items; none left: consumed.
  ListKeyModel h = Model(10, 1, 10, true);
  h.highlightedOnly = true;
  h.highlighted = [](int32_t i) { return i == 2 || i == 7; };
  EXPECT_EQ(ListKeyStep(h, -1, kPvlKeyDown).index, 2);
  EXPECT_EQ(ListKeyStep(h, 2, kPvlKeyDown).index, 7);
  EXPECT_EQ(ListKeyStep(h, 7, kPvlKeyDown).action, ListKeyResult::kConsumed);
  EXPECT_EQ(ListKeyStep(h, 7, kPvlKeyUp).index, 2);
  EXPECT_EQ(ListKeyStep(h, 2, kPvlKeyRight).action, ListKeyResult::kUnusedKey);
  h.highlighted = [](int32_t) { return false; };
  EXPECT_EQ(ListKeyStep(h, -1, kPvlKeyUp).action, ListKeyResult::kConsumed);
}

TEST(TabGeometryTest, PagingArrowsAndHits) {
  TabBarGeometry g;
  g.paging = true;
  g.groupSize = 5;
  g.count = 12;
  EXPECT_EQ(g.GroupCount(), 3);
  EXPECT_FALSE(g.HasLeftArrow());
  EXPECT_TRUE(g.HasNextGroup());
  EXPECT_EQ(g.RightArrowRect().left, 58 * 5 + 4);
  g.group = 1;  // after the right arrow: tabs 5..9 with both arrows
  EXPECT_EQ(g.First(), 5);
  EXPECT_EQ(g.End(), 10);
  EXPECT_TRUE(g.HasLeftArrow());
  EXPECT_TRUE(g.HasNextGroup());
  // The left arrow pushes the tabs 32 px to the right, and a tab's rectangle begins one pixel
  // before its slot, so the first visible tab starts at 31.
  EXPECT_EQ(g.TabRect(5).left, -1 + 32);
  EXPECT_EQ(g.TabAt(32 + 58 + 1, 10), 6);
  EXPECT_EQ(g.TabAt(10, 10), -1);  // under the left arrow
  g.group = 2;                     // pages 10 and 11
  EXPECT_FALSE(g.HasNextGroup());
  EXPECT_EQ(g.TabAt(32 + 1, 32), 10);
  EXPECT_EQ(g.TabAt(32 + 1, 33), -1);           // below the tabs
  EXPECT_EQ(g.TabAt(32 + 58 * 2 + 1, 10), -1);  // right of the last visible tab
  TabBarGeometry plain;
  plain.count = 3;
  plain.firstExtra = 4;
  plain.lastExtra = 1;
  EXPECT_EQ(plain.TabRect(0).Width(), 55 + 4 + 3);
  EXPECT_EQ(plain.TabRect(1).left, -1 + 58 + 4);
  EXPECT_EQ(plain.TabRect(2).Width(), 55 + 1);
  EXPECT_EQ(plain.TabSourceX(2), 2 * 58 + 4);
  EXPECT_EQ(plain.TabAt(58 * 3, 0), -1);
}

TEST(ControlTablesTest, RowsTheFactoryPicks) {
  // A fatal check, because the lines below read through the returned pointer, which is null for a
  // size without a row.
  ASSERT_NE(FindEditRow(70, 13), nullptr);
  EXPECT_STREQ(FindEditRow(70, 13)->skin, "EditText_70X14");
  EXPECT_EQ(FindEditRow(70, 13)->widthFromPicture, 1);
  EXPECT_STREQ(FindEditRow(164, 16)->font, "FontHelvB11");
  EXPECT_EQ(FindEditRow(65, 13), nullptr);
  struct Len {
    int32_t w, h, n;
  };
  for (const Len& l : {Len{37, 13, 5}, Len{40, 13, 6}, Len{48, 13, 10}, Len{53, 13, 11}, Len{64, 13, 13},
                       Len{70, 13, 14}, Len{96, 13, 16}, Len{114, 13, 19}, Len{154, 13, 25}, Len{164, 16, 27},
                       Len{13, 13, 1}, Len{180, 16, 1}, Len{99, 9, 1}}) {
    EXPECT_EQ(EditMaxLength(l.w, l.h), l.n) << l.w << "x" << l.h;
  }
  EXPECT_EQ(EditAlignment(64, 2), 0);
  EXPECT_EQ(EditAlignment(114, 2), 0);
  EXPECT_EQ(EditAlignment(96, 2), 2);
  for (int t = 0; t <= 15; ++t) EXPECT_NE(FindDropdownRow(t), nullptr) << t;
  EXPECT_EQ(FindDropdownRow(16), nullptr);
  EXPECT_EQ(FindDropdownRow(13)->disabledFrame, 1);
  EXPECT_EQ(FindDropdownRow(13)->textInset, 2);
  for (int t = 0; t <= 21; ++t) EXPECT_NE(FindSelectorRow(t), nullptr) << t;
  EXPECT_EQ(FindSelectorRow(22), nullptr);
  EXPECT_EQ(FindSelectorRow(13)->numberPrefix, 1);
  EXPECT_EQ(FindSelectorRow(17)->afterParen, 1);
  EXPECT_EQ(FindSelectorRow(3)->textColour, 0xFF4B4B4Bu);
  EXPECT_EQ(FindSelectorRow(20)->textColour, 0xFF000000u);
  for (int w : {30, 39, 40, 67, 88, 96, 103, 146, 154}) EXPECT_NE(FindValueBarRow(w), nullptr) << w;
  EXPECT_EQ(FindValueBarRow(100), nullptr);
  EXPECT_EQ(FindValueBarRow(154)->fillWidth, 121);
  EXPECT_STREQ(FindTextStyleRow(3)->font, "FontGeneva10ForLabel");
  EXPECT_EQ(FindTextStyleRow(7), nullptr);
  EXPECT_NE(FindScrollBarRow(0, false), nullptr);
  EXPECT_EQ(FindScrollBarRow(1, false), nullptr);  // red bars are vertical only
  EXPECT_EQ(FindListFamilyRow(2)->selectionColour, 0xFF89AD51u);
  std::set<std::string> names;
  for (int32_t i = 0; i < TableNameCount(); ++i) names.insert(TableName(i));
  EXPECT_TRUE(names.count("HorizontalValueBarBack_39X6_0C"));  // named, and known to be absent
  EXPECT_TRUE(names.count("SoundSelector_Box_94x11"));
}

}  // namespace

// The generic controls' arithmetic: the list's grid, switch frames, the knob's sweep and frames,
// linear drags, the keyboard's tables and lighting, and the value field's size and drag.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "gui/controls/CharEditGeometry.h"
#include "gui/controls/KeyboardMap.h"
#include "gui/controls/KnobGeometry.h"
#include "gui/controls/ListGrid.h"
#include "gui/controls/SwitchState.h"
#include "gui/framework/BitmapFont.h"

namespace {

PvlListGrid Grid(int32_t columns, int32_t rows, bool columnOrder, int32_t count) {
  PvlListGrid g;
  g.columns = columns;
  g.rows = rows;
  g.columnOrder = columnOrder;
  g.count = count;
  g.SetSize(columns * 20, rows * 10);
  return g;
}

TEST(ListGridTest, LineCountRoundsAndTopLineClamps) {
  PvlListGrid single = Grid(1, 4, false, 10);  // one column, one item per line
  EXPECT_EQ(single.LineCount(), 10);
  EXPECT_EQ(single.ClampTopLine(20), 9);
  EXPECT_EQ(single.ClampTopLine(-2), 0);
  EXPECT_EQ(Grid(4, 2, false, 5).LineCount(), 1);  // 1.25 lines round to 1
  EXPECT_EQ(Grid(4, 2, false, 6).LineCount(), 2);  // 1.5 rounds up
  EXPECT_EQ(Grid(4, 2, false, 0).ClampTopLine(3), 0);
}

TEST(ListGridTest, CellsFollowTheOrder) {
  int32_t column = -1, row = -1;
  Grid(2, 3, true, 6).IndexToCell(4, &column, &row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 1);
  Grid(2, 3, false, 6).IndexToCell(4, &column, &row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 2);
  // Points back to cells, items through the top line, and the way back.
  PvlListGrid g = Grid(2, 3, true, 11);
  int32_t dx = 0, dy = 0;
  EXPECT_EQ(g.CellFromPoint(25, 13, &dx, &dy), 4);
  EXPECT_EQ(dx, -5);
  EXPECT_EQ(dy, -3);
  g.topLine = g.ClampTopLine(3);
  EXPECT_EQ(g.topLine, 3);  // 11 / 3 = 3.67 lines round to 4
  EXPECT_EQ(g.CellToItem(1), 10);
  EXPECT_EQ(g.CellToItem(2), -1);
  EXPECT_EQ(g.ItemToCell(9), 0);
  EXPECT_EQ(g.ItemToCell(8), -1);
  EXPECT_TRUE(g.IsIndexOutOfView(0));
  EXPECT_EQ(g.TopLineToShow(0, 0), 0);
  g.topLine = 0;
  EXPECT_EQ(g.TopLineToShow(10, 0), 2);  // line 3, two visible lines
  EXPECT_EQ(g.TopLineToShow(10, 1), 2);
}

TEST(ListGridTest, ADragStartsBeyondThreePixels) {
  EXPECT_FALSE(PvlListGrid::IsDrag(10, 10, 13, 10));
  EXPECT_FALSE(PvlListGrid::IsDrag(10, 10, 11, 8));
  EXPECT_TRUE(PvlListGrid::IsDrag(10, 10, 14, 10));
  EXPECT_TRUE(PvlListGrid::IsDrag(10, 10, 8, 12));
}

// A cell that draws with a font shows the whole text, cut only where its box ends; one of fixed
// cells shows as many whole cells as the box holds.
TEST(ListGridTest, ACellShowsItsTextByTheFontsAdvances) {
  const BitmapFont* font = nullptr;
  for (int i = 0; i < PvlBitmapFontCount(); ++i)
    if (std::strcmp(PvlBitmapFontName(i), "FontGeneva9ForControls") == 0) font = PvlBitmapFontRecord(i);
  ASSERT_NE(font, nullptr);
  const char* name = "GM046 Pizzicato Strings";  // 23 characters of a strip of 9-pixel cells
  const int32_t needed = PvlMeasureText(font, name);
  ASSERT_LT(needed, 186);
  struct Case {
    const BitmapFont* font;
    int32_t inner, textX;
    PvlListCellText want;
  } cases[] = {
      {font, 187, 1, {1, 23, needed, 186}},                // the sound browser's cell
      {font, 60, 0, {0, 23, needed, 60}},                  // centred, wider than its box
      {nullptr, 187, 1, {1, 20, 23 * 9, 186}},             // fixed cells: twenty whole ones
      {nullptr, 187, 0, {187 / 2 - 90, 20, 23 * 9, 184}},  // centred
  };
  for (const Case& c : cases) {
    const PvlListCellText shown = PvlListItemText(name, c.font, 9, c.inner, c.textX);
    EXPECT_EQ(shown.x, c.want.x) << c.inner;
    EXPECT_EQ(shown.length, c.want.length) << c.inner;
    EXPECT_EQ(shown.needed, c.want.needed) << c.inner;
    EXPECT_EQ(shown.room, c.want.room) << c.inner;
  }
  const PvlListCellText shortName = PvlListItemText("Abc", font, 9, 60, 0);
  EXPECT_EQ(shortName.x, (60 - PvlMeasureText(font, "Abc")) / 2);
  EXPECT_EQ(PvlListItemText(nullptr, font, 9, 60, 1).length, 0);
}

TEST(SwitchStateTest, PressedLookTravelsInBitThirtyOne) {
  PvlSwitchState s;
  s.maximum = 1;
  EXPECT_EQ(PvlSwitchState::TotalFrames(2, false, false), 4);
  EXPECT_EQ(PvlSwitchState::TotalFrames(2, false, true), 6);
  EXPECT_EQ(PvlSwitchState::TotalFrames(3, true, true), 4);
  s.SetValue(1);
  s.pressed = PvlSwitchState::kPressed;
  EXPECT_EQ(s.Frame(), 3);
  s = PvlSwitchState{};
  s.maximum = 1;
  s.value = 1;
  EXPECT_TRUE(s.SetValue(static_cast<int32_t>(0x80000001u)));
  EXPECT_EQ(s.pressed, PvlSwitchState::kPressed);
  EXPECT_EQ(s.value, 0);
  EXPECT_EQ(s.Frame(), 1);
  EXPECT_TRUE(s.SetValue(1));
  EXPECT_EQ(s.pressed, 0u);
  EXPECT_EQ(s.Frame(), 2);
  EXPECT_FALSE(s.SetValue(7));  // clamps to the maximum it has already
  EXPECT_EQ(s.DisabledFrame(2), 4);
}

TEST(SwitchStateTest, SlidePositionReadsFromTheTop) {
  struct Case {
    int32_t y, position;
  } const cases[] = {{0, 2}, {9, 2}, {10, 1}, {19, 1}, {20, 0}, {29, 0}, {45, 0}, {-5, 2}};
  for (const Case& c : cases) EXPECT_EQ(PvlSlidePosition(c.y, 30, 3), c.position) << c.y;
}

TEST(KnobGeometryTest, CircularPositionsAroundTheSweep) {
  struct Case {
    int32_t x, y;
    float position;
  } const cases[] = {
      {21, 0, 0.5f},      // straight up
      {42, 21, 0.7885f},  // right
      {0, 21, 0.2115f},   // left
      {21, 42, 0.0f},     // straight down: the gap's start half
      {18, 42, 0.0f},     // left of straight down
      {24, 42, 1.0f},     // right of straight down
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(pvlknob::CircularPosition(c.x, c.y, 42, 42, 0.0f), c.position, 0.0005f) << c.x << "," << c.y;
  }
  // The value of a position is counted from the minimum of the range.
  EXPECT_EQ(pvlknob::CircularValue(0.5f, 0, 127), 63);
  EXPECT_EQ(pvlknob::CircularValue(0.5f, 100, 200), 150);
  EXPECT_EQ(pvlknob::CircularValue(0.0f, -64, 63), -64);
  EXPECT_EQ(pvlknob::CircularValue(1.0f, -64, 63), 63);
}

TEST(KnobGeometryTest, CircularDragRefusesToJumpTheGap) {
  float last = 0.95f;
  EXPECT_EQ(pvlknob::FollowCircular(last, 0.02f, &last), 1.0f);
  EXPECT_EQ(last, 0.95f);
  EXPECT_EQ(pvlknob::FollowCircular(last, 0.9f, &last), 0.9f);
  EXPECT_EQ(last, 0.9f);
  last = 0.1f;
  EXPECT_EQ(pvlknob::FollowCircular(last, 0.8f, &last), 0.0f);
}

TEST(KnobGeometryTest, FramesOfValues) {
  struct Case {
    int32_t value, minimum, maximum, frames;
    bool stepped;
    int32_t frame;
  } const cases[] = {{0, 0, 127, 127, false, 0},   {64, 0, 127, 127, false, 63}, {127, 0, 127, 127, false, 126},
                     {1, 0, 127, 127, false, 0},   {0, 0, 3, 4, true, 0},        {1, 0, 3, 4, true, 1},
                     {2, 0, 3, 4, true, 2},        {3, 0, 3, 4, true, 3},        {-64, -64, 63, 128, true, 0},
                     {63, -64, 63, 128, true, 127}};
  for (const Case& c : cases) {
    EXPECT_EQ(pvlknob::FrameOf(c.value, c.minimum, c.maximum, c.frames, c.stepped), c.frame) << c.value;
  }
}

TEST(KnobGeometryTest, LinearDragSnapsToTheStepThenMovesByIt) {
  pvlknob::LinearDrag drag{10, 100};
  std::vector<int32_t> seen;
  for (int y = 99; y >= 97; --y) seen.push_back(drag.MoveTo(y, 4, false));
  EXPECT_EQ(seen, (std::vector<int32_t>{12, 16, 20}));
  pvlknob::LinearDrag down{10, 100};
  EXPECT_EQ(down.MoveTo(101, 4, false), 8);  // snaps up to 12, then one pixel down
  pvlknob::LinearDrag shift{10, 100};
  EXPECT_EQ(shift.MoveTo(90, 4, true), 20);
  pvlknob::LinearDrag wheel{640, 50};
  EXPECT_EQ(wheel.MoveTo(47, 10, false), 670);
  pvlknob::LinearDrag unit{60, 50};
  EXPECT_EQ(unit.MoveTo(40, 1, false), 70);
}

TEST(KnobGeometryTest, RelativeTurnOfThreeHundredDegreesCoversTheRange) {
  // A quarter turn clockwise from straight up around (21, 21): 90 / 300 of the span.
  EXPECT_EQ(pvlknob::RelativeChange(21, 0, 42, 21, 21, 21, 1000), 299);
  EXPECT_EQ(pvlknob::RelativeChange(42, 21, 21, 0, 21, 21, 1000), -299);
  // Across straight up anticlockwise from the right of it.
  EXPECT_LT(pvlknob::RelativeChange(25, 0, 17, 0, 21, 21, 1000), 0);
}

TEST(KeyboardTablesTest, TablesMatchThePicture) {
  const KeyboardTables& t = PvlControllerKeyboardTables();
  ASSERT_EQ(t.noteCount, 88);
  ASSERT_EQ(t.sliceCount, 52);
  EXPECT_EQ(t.width, 676);
  EXPECT_EQ(t.height, 70);
  EXPECT_EQ(t.baseNote, 21);
  const int32_t firstSlices[][2] = {{0, 8}, {8, 22}, {22, 32}, {32, 46}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t.slices[i].left, firstSlices[i][0]);
    EXPECT_EQ(t.slices[i].right, firstSlices[i][1]);
  }
  EXPECT_EQ(t.slices[51].left, 660);
  EXPECT_EQ(t.slices[51].right, 676);
  const int32_t firstNotes[][3] = {{0, 1, 2}, {1, -1, 4}, {1, 2, 1}, {2, 3, 2}, {3, -1, 4}, {3, 4, 1}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(t.notes[i].firstSlice, firstNotes[i][0]) << i;
    EXPECT_EQ(t.notes[i].secondSlice, firstNotes[i][1]) << i;
    EXPECT_EQ(t.notes[i].mask, firstNotes[i][2]) << i;
  }
  // Slices tile the picture; no slice holds two keys of one mask; every key's pixels lie in its
  // slices; every pixel belongs to a key.
  std::vector<std::set<int32_t>> masks(52);
  for (int32_t s = 0; s < 52; ++s) {
    EXPECT_EQ(t.slices[s].left, s == 0 ? 0 : t.slices[s - 1].right);
    EXPECT_EQ(t.slices[s].top, 0);
    EXPECT_EQ(t.slices[s].bottom, 70);
  }
  for (int32_t n = 0; n < 88; ++n) {
    for (int32_t s : {t.notes[n].firstSlice, t.notes[n].secondSlice}) {
      if (s < 0) continue;
      EXPECT_TRUE(masks[s].insert(t.notes[n].mask).second) << "slice " << s << " note " << n;
    }
  }
  for (int32_t y = 0; y < 70; ++y) {
    for (int32_t x = 0; x < 676; ++x) {
      const uint8_t key = t.hitMap[y * 676 + x];
      ASSERT_LT(key, 88) << x << "," << y;
      const KeyboardNote& note = t.notes[key];
      const bool inFirst = x >= t.slices[note.firstSlice].left && x < t.slices[note.firstSlice].right;
      const bool inSecond =
          note.secondSlice >= 0 && x >= t.slices[note.secondSlice].left && x < t.slices[note.secondSlice].right;
      ASSERT_TRUE(inFirst || inSecond) << x << "," << y;
    }
  }
}

TEST(KeyboardLightsTest, NotesLightTheirSlices) {
  CPvlKeyboardLights lights(&PvlControllerKeyboardTables());
  EXPECT_EQ(lights.State(0), CPvlKeyboardLights::kRedraw);
  lights.ClearMark(0);
  lights.ClearMark(1);
  EXPECT_TRUE(lights.SetNoteValue(static_cast<int32_t>(21u | 0x80000000u)));
  EXPECT_EQ(lights.Image(0), 2);
  EXPECT_EQ(lights.Image(1), 2);
  EXPECT_NE(lights.State(0) & CPvlKeyboardLights::kRedraw, 0u);
  EXPECT_TRUE(lights.SetNoteValue(static_cast<int32_t>(22u | 0x80000000u)));
  EXPECT_EQ(lights.Image(1), 6);
  lights.SetNoteValue(22);
  lights.SetNoteValue(21);
  EXPECT_EQ(lights.Image(0), 0);
  EXPECT_EQ(lights.Image(1), 0);
  EXPECT_FALSE(lights.SetNoteValue(static_cast<int32_t>(20u | 0x80000000u)));
  EXPECT_FALSE(lights.SetNoteValue(static_cast<int32_t>(109u | 0x80000000u)));
  EXPECT_EQ(lights.KeyAt(-1, 5), CPvlKeyboardLights::kNoKey);
  EXPECT_EQ(lights.KeyAt(676, 5), CPvlKeyboardLights::kNoKey);
  EXPECT_EQ(lights.KeyAt(3, 69), 0);
}

TEST(KeyboardLightsTest, ADragPlaysLegatoAndTheReleaseStopsTheLastKey) {
  CPvlKeyboardLights lights(&PvlControllerKeyboardTables());
  std::vector<int32_t> sent;
  auto out = [&](int32_t v) { sent.push_back(v); };
  KeyboardGesture g;
  // Along the black keys' height from C4 (note index 39) over C#4 to D4.
  const int32_t y = 20;
  int32_t x = 0;
  while (lights.KeyAt(x, y) != 60 - 21) ++x;
  g.MoveTo(lights.KeyAt(x, y), 21, out);
  sent.clear();
  for (; lights.KeyAt(x, y) != 62 - 21; ++x) g.MoveTo(lights.KeyAt(x, y), 21, out);
  g.MoveTo(lights.KeyAt(x, y), 21, out);
  const int32_t on = static_cast<int32_t>(0x80000000u);
  EXPECT_EQ(sent, (std::vector<int32_t>{61 | on, 60, 62 | on, 61}));
  sent.clear();
  g.Release(21, out);
  EXPECT_EQ(sent, (std::vector<int32_t>{62}));
  sent.clear();
  g.Release(21, out);
  EXPECT_TRUE(sent.empty());
}

TEST(CharEditGeometryTest, WidthAndSlowDrag) {
  EXPECT_EQ(PvlCharEditWidth(false, 6, 5), 31);
  EXPECT_EQ(PvlCharEditWidth(true, 9, 4), 35);
  EXPECT_EQ(PvlStepFactorOf(100), 1.0f);
  EXPECT_EQ(PvlStepFactorOf(200), 0.25f);
  EXPECT_EQ(PvlStepFactorOf(5000), 50.0f / 1600.0f);
  // Fast drag: 10 pixels up raise by 10; with the fine speed by 1; slow: a quarter per pixel.
  struct Case {
    float factor;
    double speed;
    int32_t pixels, value;
  } const cases[] = {{1.0f, 1.0, 10, 60}, {1.0f, 0.1, 10, 51}, {0.25f, 1.0, 8, 52}, {1.0f, 1.0, 100, 100}};
  for (const Case& c : cases) {
    PvlValueDrag drag{50.0, 50, 200};
    int32_t value = 50;
    for (int32_t i = 1; i <= c.pixels; ++i) drag.MoveTo(200 - i, c.factor, c.speed, 0, 100, &value);
    EXPECT_EQ(value, c.value) << c.factor << " " << c.speed;
  }
}

}  // namespace

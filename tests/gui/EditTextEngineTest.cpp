// The single-line text editor: typing, editing keys, selection, hit testing and buffer growth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/controls/EditTextEngine.h"
#include "gui/framework/BitmapFont.h"

namespace {

struct Recorder : CPvlEditTextEngineListener {
  std::vector<std::string> events;
  void OnTextChanged(CPvlEditTextEngine*) override { events.push_back("text"); }
  void OnCaretMoved(CPvlEditTextEngine*, int32_t c) override { events.push_back("caret " + std::to_string(c)); }
  void OnSelectionChanged(CPvlEditTextEngine*, int32_t s, int32_t e) override {
    events.push_back("sel " + std::to_string(s) + "," + std::to_string(e));
  }
  void OnRedrawNeeded(CPvlEditTextEngine*) override { events.push_back("redraw"); }
  void OnEnter(CPvlEditTextEngine*) override { events.push_back("enter"); }
  void OnEscape(CPvlEditTextEngine*) override { events.push_back("escape"); }
};

class EditTextEngineTest : public ::testing::Test {
 protected:
  void Start(const char* text) {
    engine.SetText(text);
    rec.events.clear();
  }
  Recorder rec;
  CPvlEditTextEngine engine{&rec, 16};
};

TEST_F(EditTextEngineTest, ShiftLeftExtendsThenPlainLeftCollapses) {
  Start("12345");
  EXPECT_EQ(engine.GetCaret(), 5);
  engine.OnKey(CPvlEditTextEngine::kKeyLeft, CPvlEditTextEngine::kModShift);
  engine.OnKey(CPvlEditTextEngine::kKeyLeft, CPvlEditTextEngine::kModShift);
  EXPECT_EQ(engine.GetSelStart(), 3);
  EXPECT_EQ(engine.GetSelEnd(), 5);
  EXPECT_EQ(engine.GetCaret(), 3);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"sel 4,5", "redraw", "redraw", "sel 3,5", "redraw", "redraw"}));
  engine.OnKey(CPvlEditTextEngine::kKeyLeft, 0);
  EXPECT_EQ(engine.GetCaret(), 3);
  EXPECT_FALSE(engine.HasSelection());
}

TEST_F(EditTextEngineTest, EditingKeysTable) {
  struct Case {
    const char* text;
    int32_t selStart, selEnd, caret;  // selection set first when selEnd > selStart
    int32_t code, mods;
    const char* result;
    int32_t caretAfter, startAfter, endAfter;
  } const cases[] = {
      {"12345", 1, 3, 3, 8, 0, "145", 1, 1, 1},      // Backspace deletes the selection
      {"12345", 0, 0, 2, 8, 0, "1345", 1, 1, 1},     // ... or the character before the caret
      {"12345", 0, 0, 0, 8, 0, "12345", 0, 0, 0},    // nothing before the start
      {"12345", 0, 0, 5, 127, 0, "12345", 5, 5, 5},  // Delete at the end removes nothing
      {"12345", 0, 0, 1, 127, 0, "1345", 1, 5, 5},   // Delete removes the character at the caret
      {"12345", 1, 3, 3, 29, 0, "12345", 3, 3, 3},   // right collapses to the end
      {"12345", 1, 3, 3, 30, 1, "12345", 0, 0, 3},   // Shift+up selects to the start
      {"12345", 0, 0, 2, 31, 1, "12345", 5, 2, 5},   // Shift+down selects to the end
      {"12345", 0, 0, 2, 29, 1, "12345", 3, 2, 3},   // Shift+right from no selection
      {"12345", 2, 4, 4, 29, 1, "12345", 5, 2, 5},   // Shift+right grows the end
      {"12345", 0, 0, 2, 65, 0, "12345", 2, 5, 5},   // other codes do nothing
  };
  for (const Case& c : cases) {
    CPvlEditTextEngine e(nullptr, 0);
    e.SetText(c.text);
    if (c.selEnd > c.selStart) e.SetSelection(c.selStart, c.selEnd);
    e.SetCaret(c.caret);
    e.OnKey(c.code, c.mods);
    EXPECT_STREQ(e.GetText(), c.result) << c.code << " " << c.caret;
    EXPECT_EQ(e.GetCaret(), c.caretAfter) << c.code << " " << c.caret;
    if (c.endAfter > c.startAfter) {
      EXPECT_EQ(e.GetSelStart(), c.startAfter) << c.code;
      EXPECT_EQ(e.GetSelEnd(), c.endAfter) << c.code;
    } else {
      EXPECT_FALSE(e.HasSelection()) << c.code;
    }
  }
}

TEST_F(EditTextEngineTest, DeleteAtTheEndStillReportsAChange) {
  Start("12345");
  engine.OnKey(CPvlEditTextEngine::kKeyDelete, 0);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"text", "redraw"}));
  rec.events.clear();
  engine.OnKey(CPvlEditTextEngine::kKeyRight, 0);  // a plain right move at the end is silent
  engine.OnKey(CPvlEditTextEngine::kKeyEnter, 0);
  engine.OnKey(CPvlEditTextEngine::kKeyEscape, 0);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"enter", "escape"}));
}

TEST_F(EditTextEngineTest, TypingRespectsTheAllowedSetAndReplacesTheSelection) {
  Start("0123");
  engine.SetAllowedChars("0123456789");
  engine.OnChar('A');
  engine.OnChar(10);
  EXPECT_STREQ(engine.GetText(), "0123");
  EXPECT_TRUE(rec.events.empty());
  engine.SetSelection(1, 3);
  engine.OnChar('9');
  EXPECT_STREQ(engine.GetText(), "093");
  EXPECT_EQ(engine.GetCaret(), 2);
  engine.SetAllowedChars("");
  engine.OnChar('A');
  EXPECT_STREQ(engine.GetText(), "09A3");
}

// A full text takes no character anywhere, a selection kept; a character replacing a selection
// still goes in.
TEST_F(EditTextEngineTest, AFullTextTakesNoMoreCharacters) {
  engine.SetLengthLimit(4);
  Start("Bass");
  engine.OnChar('e');
  engine.OnKey(CPvlEditTextEngine::kKeyUp, 0);
  engine.OnChar('R');
  EXPECT_STREQ(engine.GetText(), "Bass");
  EXPECT_EQ(engine.GetCaret(), 0);
  engine.SetSelection(1, 2);
  engine.OnChar('o');
  EXPECT_STREQ(engine.GetText(), "Boss");
  engine.OnKey(CPvlEditTextEngine::kKeyBackspace, 0);
  engine.OnChar('i');
  engine.OnChar('x');
  EXPECT_STREQ(engine.GetText(), "Biss");
}

TEST_F(EditTextEngineTest, SelectionAndCaretOutsideTheTextAreIgnored) {
  Start("12345");
  engine.SetSelection(2, 2);
  engine.SetSelection(0, 6);
  engine.SetSelection(-1, 2);
  EXPECT_FALSE(engine.HasSelection());
  EXPECT_EQ(engine.SetCaret(-3), 0);
  EXPECT_EQ(engine.SetCaret(9), 5);
  EXPECT_EQ(engine.GetCaret(), 5);
  EXPECT_TRUE(rec.events.empty());
}

TEST_F(EditTextEngineTest, FixedCellHitTestRoundsToTheNearestBoundary) {
  engine.SetFixedFontSized(nullptr, 0, 0, 0, 0, 6, 12, 10);
  Start("12345");
  struct Case {
    int32_t x, position;
  } const cases[] = {{8, 1}, {9, 2}, {0, 0}, {-20, 0}, {2, 0}, {3, 1}, {29, 5}, {500, 5}};
  for (const Case& c : cases) EXPECT_EQ(engine.HitTest(c.x), c.position) << c.x;
}

TEST_F(EditTextEngineTest, ProportionalHitTestSumsAdvances) {
  BitmapFont font{};
  for (int32_t& a : font.advance) a = 5;
  font.advance[static_cast<unsigned char>('W')] = 9;
  engine.m_proportional = true;
  engine.m_font = &font;
  Start("AWA");  // boundaries at 5, 14, 19
  struct Case {
    int32_t x, position;
  } const cases[] = {{-3, 0}, {0, 0},  {2, 0},  {3, 1},  {5, 1},  {9, 1},
                     {10, 2}, {13, 2}, {16, 2}, {17, 3}, {19, 3}, {25, 3}};
  for (const Case& c : cases) EXPECT_EQ(engine.HitTest(c.x), c.position) << c.x;
}

// An aligned text is found where it is drawn: aligned in the width of the box it was drawn in,
// which may be wider than the cells of its maximum length (a field of 2 characters 9 wide whose
// box is 36 wide). Before the first draw the box is those cells.
TEST_F(EditTextEngineTest, AlignedHitTestPlacesTheTextAsDrawnInItsBox) {
  static BitmapFont font{};
  for (int32_t& a : font.advance) a = 5;
  engine.SetFixedFontSized(nullptr, 0, 0, 0, 0, 9, 12, 2);
  engine.m_proportional = true;
  engine.m_font = &font;
  struct Case {
    int32_t alignment, box, x, position;
  } const cases[] = {
      // "13" drawn at 26..35 of a 36-pixel box: a click on the left half of "3" goes before it.
      {CPvlEditTextEngine::kAlignRight, 36, 26, 0},
      {CPvlEditTextEngine::kAlignRight, 36, 31, 1},
      // The right half of "3", to the box's last pixel, puts the caret after it.
      {CPvlEditTextEngine::kAlignRight, 36, 34, 2},
      {CPvlEditTextEngine::kAlignRight, 36, 35, 2},
      {CPvlEditTextEngine::kAlignRight, 36, 40, 2},
      {CPvlEditTextEngine::kAlignRight, 36, 10, 0},
      // Centred: at 13..22.
      {CPvlEditTextEngine::kAlignCentre, 36, 12, 0},
      {CPvlEditTextEngine::kAlignCentre, 36, 18, 1},
      {CPvlEditTextEngine::kAlignCentre, 36, 24, 2},
      // Not drawn yet: the 18-pixel box of two cells, the text at 8..17.
      {CPvlEditTextEngine::kAlignRight, 0, 13, 1},
      {CPvlEditTextEngine::kAlignLeft, 36, 6, 1},
  };
  for (const Case& c : cases) {
    engine.m_alignment = c.alignment;
    engine.SetBoxWidth(c.box);
    Start("13");
    EXPECT_EQ(engine.HitTest(c.x), c.position) << "alignment " << c.alignment << ", box " << c.box << ", x " << c.x;
  }
}

TEST_F(EditTextEngineTest, MouseDragSelectsFromTheAnchor) {
  engine.SetFixedFontSized(nullptr, 0, 0, 0, 0, 6, 12, 10);
  Start("abcdef");
  engine.OnMouseDown(nullptr, 24);
  EXPECT_EQ(engine.GetCaret(), 4);
  engine.OnMouseDrag(nullptr, 6);
  EXPECT_EQ(engine.GetSelStart(), 1);
  EXPECT_EQ(engine.GetSelEnd(), 4);
  EXPECT_EQ(engine.GetCaret(), 1);
  engine.EndMouseSelect();
  engine.OnMouseDrag(nullptr, 36);  // no anchor: nothing
  EXPECT_EQ(engine.GetSelEnd(), 4);
}

TEST_F(EditTextEngineTest, TypingTheThousandTwentyFourthCharacterDoublesTheBuffer) {
  EXPECT_EQ(engine.GetCapacity(), 1024);
  std::string text(1022, 'x');
  engine.SetText(text.c_str());
  engine.OnChar('y');  // 1,023 characters and the terminator fill 1,024 bytes
  EXPECT_EQ(engine.GetCapacity(), 1024);
  engine.OnChar('z');
  EXPECT_EQ(engine.GetCapacity(), 2048);
  EXPECT_EQ(engine.GetLength(), 1024);
  EXPECT_EQ(std::string(engine.GetText()), text + "yz");
  std::string longer(5000, 'q');
  engine.SetText(longer.c_str());
  EXPECT_EQ(engine.GetCapacity(), 8192);
  EXPECT_EQ(engine.GetCaret(), 5000);
}

TEST_F(EditTextEngineTest, CaretBlinksOnAFiveHundredCycle) {
  Start("1");
  int redraws = 0;
  std::vector<bool> shown;
  for (int i = 0; i < 25; ++i) {
    engine.BlinkTick();
    shown.push_back(engine.IsCaretShown());
  }
  for (const std::string& e : rec.events) redraws += e == "redraw";
  EXPECT_EQ(redraws, 2);  // one hide, one show per cycle
  EXPECT_EQ(engine.GetBlinkCounter(), 0);
}

}  // namespace

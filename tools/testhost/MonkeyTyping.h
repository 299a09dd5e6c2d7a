#pragma once
// What the monkey knows of an open text entry, as a musician knows it: the text they have typed
// (TypedText, kept by the monkey's own edits and never read back from the field), and where the
// field draws the glyphs of its open text (DrawnGlyphs, recorded from the field's own drawing),
// so that a press meant for the gap before a glyph lands there. GUI thread only.
#include <string>
#include <vector>

class CPvlControl;
class CPvlEditTextEngine;

// The text of an entry, its caret and its selection, changed by the edits a musician makes: typed
// characters replace the selection or go in at the caret, except that a name field holds no more
// than its name's length (`limit`, 0 for a field without one); Backspace and Delete remove the
// selection or the character before or after the caret; Left and Right move the caret (to the
// selection's start or end when there is one); Up and Down move it to the start and the end.
class TypedText {
 public:
  explicit TypedText(std::string text = std::string(), int limit = 0);
  const std::string& Text() const { return m_text; }
  int Length() const { return int(m_text.size()); }
  int Caret() const { return m_caret; }
  bool HasSelection() const { return m_selEnd > m_selStart; }
  int SelStart() const { return m_selStart; }
  int SelEnd() const { return m_selEnd; }

  void Type(char character);
  void Backspace();
  void Delete();
  void Left();
  void Right();
  void Up();
  void Down();
  void SelectAll();
  // The caret placed by a click, the selection cleared; both kept within the text.
  void Place(int at);
  // A selection dragged from `anchor` to `at`; the caret at `at`.
  void Select(int anchor, int at);

 private:
  void DeleteSelection();
  std::string m_text;
  int m_limit = 0;
  int m_caret = 0, m_selStart = 0, m_selEnd = 0;
};

// The text a field shows without the blanks that pad it: the musician sees none.
std::string TrimRight(const std::string& text);
// The text up to its first NUL.
std::string UpToNul(const std::string& text);

// The editing engine of a value bar, knob or value box; null for other controls.
CPvlEditTextEngine* EngineOf(CPvlControl* control);

// Where an open field draws the glyphs of its text, in its layer's coordinates: the left edge of
// each glyph drawn, in the order of the text, and the line's top and height. Recorded by drawing
// the field into a context that keeps only the glyphs of its engine's font.
struct DrawnGlyphs {
  std::vector<int> left;
  int top = 0, height = 0;
  bool Empty() const { return left.empty(); }
  // The x a press aims at for the caret to go before glyph `index` (its left edge, one pixel in
  // when the glyph is wide enough to leave no doubt), or after the last glyph (`index` the count,
  // two pixels past its advance `lastAdvance`).
  int Before(int index, int lastAdvance) const;
};
DrawnGlyphs FindDrawnGlyphs(CPvlControl* field);
// The advance of a character in the engine's font (its cell width for a fixed-cell font).
int AdvanceOf(const CPvlEditTextEngine* engine, char character);

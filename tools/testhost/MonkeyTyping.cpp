/*
 * Models the text a user types into an entry and finds where a field draws its glyphs. TypedText
 * applies each edit to its own string, caret and selection, without consulting a field.
 * FindDrawnGlyphs gets the field's engine from EngineOf, lets the field draw into a GlyphRecorder,
 * and returns the positions of the draws that look like glyphs. DrawnGlyphs::Before then turns a
 * glyph index into an x coordinate to press, with AdvanceOf able to supply the last glyph's width.
 */
#include "tools/testhost/MonkeyTyping.h"

#include <algorithm>
#include <utility>

#include "gui/controls/EditTextEngine.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"

// The caret starts at the end with nothing selected. A text longer than the limit is not cut; the
// limit only restrains Type.
TypedText::TypedText(std::string text, int limit) : m_text(std::move(text)), m_limit(limit) {
  m_caret = m_selStart = m_selEnd = Length();
}

// Relies on m_selStart <= m_selEnd, with both inside the text; every edit keeps that.
void TypedText::DeleteSelection() {
  if (!HasSelection()) return;
  m_text.erase(size_t(m_selStart), size_t(m_selEnd - m_selStart));
  m_caret = m_selEnd = m_selStart;
}

void TypedText::Type(char character) {
  // The limit applies to what is left once the selection is gone: with limit 8, a full text of 8
  // and 3 selected, 5 remain and the character goes in. The test precedes the deletion, so a
  // refused character leaves the selection alone.
  if (m_limit > 0 && Length() - (m_selEnd - m_selStart) >= m_limit) return;
  DeleteSelection();
  m_text.insert(m_text.begin() + m_caret, character);
  m_selStart = m_selEnd = ++m_caret;
}

void TypedText::Backspace() {
  if (HasSelection()) {
    DeleteSelection();
  } else if (m_caret > 0) {
    m_text.erase(size_t(--m_caret), 1);
  }
  m_selStart = m_selEnd = m_caret;
}

void TypedText::Delete() {
  if (HasSelection()) {
    DeleteSelection();
  } else if (m_caret < Length()) {
    m_text.erase(size_t(m_caret), 1);
  }
  m_selStart = m_selEnd = m_caret;
}

void TypedText::Left() {
  // With 2 to 5 selected, Left puts the caret at 2 and Right at 5, with no further step.
  m_caret = HasSelection() ? m_selStart : std::max(0, m_caret - 1);
  m_selStart = m_selEnd = m_caret;
}

void TypedText::Right() {
  m_caret = HasSelection() ? m_selEnd : std::min(Length(), m_caret + 1);
  m_selStart = m_selEnd = m_caret;
}

void TypedText::Up() { m_caret = m_selStart = m_selEnd = 0; }

void TypedText::Down() { m_caret = m_selStart = m_selEnd = Length(); }

void TypedText::SelectAll() {
  m_selStart = 0;
  m_caret = m_selEnd = Length();
}

void TypedText::Place(int at) { m_caret = m_selStart = m_selEnd = std::clamp(at, 0, Length()); }

// The drag may run either way: Select(5, 2) selects 2 to 5 with the caret at 2.
void TypedText::Select(int anchor, int at) {
  anchor = std::clamp(anchor, 0, Length());
  m_caret = std::clamp(at, 0, Length());
  m_selStart = std::min(anchor, m_caret);
  m_selEnd = std::max(anchor, m_caret);
}

std::string TrimRight(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Without a NUL, find gives npos and substr keeps the whole text.
std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

CPvlEditTextEngine* EngineOf(CPvlControl* control) {
  if (auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(control)) return bar->GetEngine();
  if (auto* knob = dynamic_cast<CTqrCtrlKnob*>(control)) return knob->GetEngine();
  if (auto* box = dynamic_cast<CPvlCtrlCharEditText*>(control)) return box->GetEngine();
  return nullptr;
}

int AdvanceOf(const CPvlEditTextEngine* engine, char character) {
  if (engine == nullptr) return 0;
  // The mask keeps the table index below 128, so 0xC1 reads the entry of 0x41.
  if (engine->m_proportional && engine->m_font != nullptr)
    return engine->m_font->advance[static_cast<unsigned char>(character) & 0x7F];
  return engine->GetCellWidth();
}

// Needs at least one glyph when `index` reaches the count, so check Empty() first. With left edges
// 10, 16, 19 and lastAdvance 5, indexes 0 to 3 give 11, 16, 20 and 26; the second glyph is only 3
// wide and gets no extra pixel.
int DrawnGlyphs::Before(int index, int lastAdvance) const {
  const int count = int(left.size());
  if (index >= count) return left.back() + lastAdvance + 2;
  const int width = index + 1 < count ? left[size_t(index) + 1] - left[size_t(index)] : lastAdvance;
  return left[size_t(index)] + (width >= 4 ? 1 : 0);
}

namespace {

// A drawing context that draws nothing and keeps the places of the glyphs an edit engine draws:
// a proportional font's glyphs are tinted into a bitmap of one cell (the strip's width, the
// font's cell height) and drawn from its corner; a fixed-cell font's are drawn from its strip.
class GlyphRecorder : public CPvlDrawContext {
 public:
  // The engine is borrowed and later dereferenced without a check, so it must be non-null and
  // outlive the recorder.
  explicit GlyphRecorder(const CPvlEditTextEngine* engine) : CPvlDrawContext(nullptr), m_engine(engine) {}
  void DrawBmp(const PvlRect* rect, CPvlBmp* bmp, int sx, int sy) override {
    if (rect != nullptr) DrawBmp(rect->left, rect->top, rect->Width(), rect->Height(), bmp, sx, sy);
  }
  void DrawBmp(int x, int y, int, int h, CPvlBmp* bmp, int sx, int sy) override {
    if (bmp == nullptr || !IsGlyph(h, bmp, sx, sy)) return;
    glyphs.left.push_back(x);
    glyphs.top = y;
    glyphs.height = h;
  }
  DrawnGlyphs glyphs;

 private:
  bool IsGlyph(int h, CPvlBmp* bmp, int sx, int sy) const {
    const BitmapFont* font = m_engine->m_font;
    if (m_engine->m_proportional) {
      return font != nullptr && font->strip != nullptr && sx == 0 && sy == 0 && h == font->cellHeight &&
             bmp->GetWidth() == font->strip->GetWidth() && bmp->GetHeight() == font->cellHeight;
    }
    // Cells lie one below another in the strip: with a height of 12, a source y of 24 is a glyph
    // and 30 is not. Testing `cell > 0` first avoids a division by zero.
    const int cell = m_engine->GetCellHeight();
    return bmp == m_engine->GetStrip() && sx == 0 && cell > 0 && h == cell && sy % cell == 0;
  }
  const CPvlEditTextEngine* m_engine;
};

}  // namespace

DrawnGlyphs FindDrawnGlyphs(CPvlControl* field) {
  const CPvlEditTextEngine* engine = EngineOf(field);
  if (engine == nullptr) return DrawnGlyphs{};
  GlyphRecorder recorder(engine);
  // Runs the field's real drawing code; the recorder only filters what arrives.
  field->Draw(&recorder);
  return recorder.glyphs;
}

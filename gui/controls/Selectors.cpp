/*
 * Implements the bitmap selectors and the static labels and pictures of the editor. Create copies
 * the parameters and sizes the control, setters store a value or text and mark it dirty, and Draw
 * later builds the picture from that state, with text and positions worked out by the zuctl
 * functions. Mouse presses go to the owner, whose true result skips the control's own focus,
 * capture or value handling. Bitmaps and fonts are kept as plain pointers and are not released
 * here, so they must stay alive as long as the control draws.
 */
#include "gui/controls/Selectors.h"

#include <algorithm>

#include "gui/controls/PvlCtrlSupport.h"
#include "gui/controls/SelectorMath.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"

// The default font is looked up at the time of the call and may be missing, so callers test the
// result for null before they use its metrics.
const BitmapFont* ZuSelectorBase::TextFont(const BitmapFont* given) const {
  return given != nullptr ? given : ContextFont(GetEditorContext(), "FontGeneva9");
}

void ZuSelectorBase::SetValue(int32_t value, bool redraw) {
  // A value outside the range is stored as -1, meaning nothing selected, and is not clamped to the
  // nearest end. The image selector then has no picture name, and a sound selector with the number
  // prefix shows "-01: ".
  m_value = (value < m_min || value > m_max) ? -1 : value;
  if (redraw) m_dirty = true;
}

bool ZuSelectorBase::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  // The pressed state is set before the owner is asked, so it holds even when the owner takes over
  // the press and the focus step is skipped.
  m_pressed = true;
  m_dirty = true;
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  FocusOnPress();
  return true;
}

bool ZuSelectorBase::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  m_pressed = false;
  m_dirty = true;
  // An owner that returns true also skips DropCapture, so capture taken for the press is not given
  // up here.
  if (m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods)) return true;
  DropCapture();
  return true;
}

bool ZuSoundSelector::Create(const SoundSelectorParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr || p->skin == nullptr) return false;
  m_name.clear();
  m_params = *p;
  m_kind = p->kind;
  CPvlControl::Create(p->x, p->y, p->skin->GetWidth(), p->skin->GetHeight(), bindingId);
  m_bindingSubId = bindingSubId;
  // The selector starts disabled and has to be enabled by its user after creation.
  Enable(false);
  return true;
}

void ZuSoundSelector::SetText(const void* text, bool redraw) {
  // The text is copied, so the caller's buffer may go away after the call; null clears the name.
  m_name = text != nullptr ? static_cast<const char*>(text) : "";
  if (redraw) m_dirty = true;
}

std::string ZuSoundSelector::ShownText() const {
  return zuctl::SoundSelectorText(m_name, m_params.afterColon != 0, m_params.afterParen != 0,
                                  m_params.numberPrefix != 0, m_value);
}

// The strip the text line covers, centred by textHeight as in Draw but cellHeight tall. Draw
// clears this strip and GetDrawnArea reports it, so both must keep using the same rectangle or
// remains of an older text could stay on screen.
PvlRect ZuSoundSelector::LineCell() const {
  const BitmapFont* font = TextFont(m_params.font);
  if (font == nullptr) return m_bounds;
  return pvlctrl::TextCell(m_bounds, m_bounds.top + (m_bounds.Height() - font->textHeight) / 2, font->cellHeight);
}

PvlRect ZuSoundSelector::GetDrawnArea() const { return pvlctrl::Joined(CPvlControl::GetDrawnArea(), LineCell()); }

void ZuSoundSelector::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  // The background goes first because a disabled skin is blended with m_disabledAlpha; without a
  // fresh background, repeated draws would blend onto the previous picture.
  pvlctrl::PaintTextCell(context, LineCell(), m_bounds, m_params.background, m_params.backgroundX,
                         m_params.backgroundY);
  context->DrawBmpAlpha(x, y, w, h, m_params.skin, m_enabled ? 1.0f : m_disabledAlpha, 0, 0);
  const BitmapFont* font = TextFont(m_params.font);
  if (font == nullptr) return;
  const std::string text = ShownText();
  const uint32_t colour = m_enabled ? m_params.textColour : pvlctrl::ScaleAlpha(m_params.textColour, m_disabledAlpha);
  // The text stops a gap before the skin's browse mark, whatever its length.
  const int room = zuctl::SoundSelectorTextRoom(w, m_params.textInset, m_params.markLeft);
  context->DrawFontText(x + m_params.textInset, y + (h - font->textHeight) / 2, text.c_str(), room, font, colour,
                        false);
}

bool ZuImageSelector::Create(const ImageSelectorParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr || p->container == nullptr) return false;
  m_caption.clear();
  m_params = *p;
  // The prefix is copied into a string of its own, and the pointer in the saved parameters is
  // cleared so that nothing reads the caller's buffer later.
  m_prefix = p->prefix != nullptr ? p->prefix : "";
  m_params.prefix = nullptr;
  m_kind = p->kind;
  CPvlControl::Create(p->x, p->y, p->container->GetWidth(), p->container->GetHeight(), bindingId);
  m_bindingSubId = bindingSubId;
  Enable(false);
  return true;
}

void ZuImageSelector::SetText(const void* text, bool redraw) {
  m_caption = text != nullptr ? static_cast<const char*>(text) : "";
  if (redraw) m_dirty = true;
}

std::string ZuImageSelector::PictureName() const { return zuctl::ImageSelectorPicture(m_prefix, m_value); }

void ZuImageSelector::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  const float alpha = m_enabled ? 1.0f : m_disabledAlpha;
  pvlctrl::PaintBackground(context, x, y, w, h, m_params.background, m_params.backgroundX, m_params.backgroundY);
  context->DrawBmpAlpha(x, y, w, h, m_params.container, alpha, 0, 0);
  const std::string name = PictureName();
  // The picture is looked up by name at each draw, so a new value needs no loading step. A
  // negative value gives an empty name and skips the lookup.
  CPvlBmp* picture = name.empty() ? nullptr : ContextBitmap(GetEditorContext(), name.c_str());
  // The side margin also serves as the top margin and the gap above the caption. A container 60
  // wide with a 50 by 50 picture gives 5: the picture sits at (5, 5) and the caption at y 60, with
  // a room of 50.
  const int a = picture != nullptr ? (w - picture->GetWidth()) / 2 : 0;
  if (picture != nullptr) {
    context->DrawBmpAlpha(x + a, y + a, picture->GetWidth(), picture->GetHeight(), picture, alpha, 0, 0);
  }
  const BitmapFont* font = TextFont(m_params.font);
  // The caption's position depends on the picture's size, so without a picture no caption is drawn
  // either.
  if (font != nullptr && picture != nullptr) {
    const uint32_t colour =
        m_enabled ? m_params.captionColour : pvlctrl::ScaleAlpha(m_params.captionColour, m_disabledAlpha);
    context->DrawFontText(x + a, y + picture->GetHeight() + 2 * a, m_caption.c_str(), w - 2 * a, font, colour, false);
  }
  // Drawn last so that the container and picture do not cover the focus frame.
  if (HasFocus()) DrawFocusFrame(context);
}

bool ZuStaticText::Create(const StaticTextParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr) return false;
  m_background = p->background;
  m_backgroundX = p->backgroundX;
  m_backgroundY = p->backgroundY;
  m_font = p->font;
  m_text = p->text != nullptr ? p->text : "";
  m_colour = p->colour;
  m_hAlign = p->hAlign;
  m_hInset = p->hInset;
  m_vAlign = p->vAlign;
  m_vOffset = p->vOffset;
  // Height 0 asks for one line of the font's cell height; without a font the control gets height
  // 0.
  const int32_t height = p->height != 0 ? p->height : (m_font != nullptr ? m_font->cellHeight : 0);
  CPvlControl::Create(p->x, p->y, p->width, height, bindingId);
  m_bindingSubId = bindingSubId;
  return true;
}

void ZuStaticText::SetText(const void* text, bool) {
  // Null leaves the present text alone, unlike in the selectors, where it clears. An empty string
  // is the way to blank the label, and the redraw flag has no influence.
  if (text == nullptr) return;
  m_text = static_cast<const char*>(text);
  m_dirty = true;
}

bool ZuStaticText::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  // A label does not act on a press itself: without an owner that handles it, the press is
  // reported as not handled.
  return m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods);
}

// Shared by the cleared cell and the text placement, so that the two cannot drift apart. Height
// 30, text height 10, centred with offset 2 gives 12 below the top.
int32_t ZuStaticText::LineTop() const {
  if (m_font == nullptr) return m_bounds.top;
  return m_bounds.top + zuctl::StaticTextY(m_vAlign, m_bounds.Height(), m_font->textHeight, m_vOffset);
}

PvlRect ZuStaticText::LineCell() const {
  return pvlctrl::TextCell(m_bounds, LineTop(), m_font != nullptr ? m_font->cellHeight : 0);
}

PvlRect ZuStaticText::GetDrawnArea() const { return pvlctrl::Joined(CPvlControl::GetDrawnArea(), LineCell()); }

void ZuStaticText::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  // The whole cell of the line: a shorter or an empty text leaves nothing of the one before.
  pvlctrl::PaintTextCell(context, LineCell(), m_bounds, m_background, m_backgroundX, m_backgroundY);
  if (m_font == nullptr || m_text.empty()) return;
  const PvlTextPlace place = GetTextPlace();
  const uint32_t colour = m_enabled ? m_colour : pvlctrl::ScaleAlpha(m_colour, m_disabledAlpha);
  context->DrawFontText(place.x, place.y, m_text.c_str(), place.room, m_font, colour, false);
}

// Draw takes its position from here, so a caller comparing needed with room judges the same layout
// that is painted. Without a font or text the place keeps its default values.
PvlTextPlace ZuStaticText::GetTextPlace() const {
  PvlTextPlace place;
  if (m_font == nullptr || m_text.empty()) return place;
  place.needed = PvlMeasureText(m_font, m_text.c_str());
  place.x = m_bounds.left + zuctl::StaticTextX(m_hAlign, m_bounds.Width(), m_hInset, place.needed, &place.room);
  place.y = LineTop();
  place.height = m_font->textHeight;
  return place;
}

bool ZuStaticBmp::Create(const StaticBmpParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr) return false;
  m_params = *p;
  CPvlControl::Create(p->x, p->y, p->width, p->height, bindingId);
  m_bindingSubId = bindingSubId;
  m_dirty = true;
  m_enabled = true;
  return true;
}

void ZuStaticBmp::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible || m_params.picture == nullptr) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  context->DrawBmp(x, y, w, h, m_params.picture, m_params.sourceX, m_params.sourceY);
  // The disabled look is a fill over the finished picture, so it must come after the bitmap.
  if (!m_enabled) {
    context->SetFillColor(m_veil);
    context->FillRect(x, y, w, h);
  }
}

bool ZuKeySelector::Create(const CEditorContext* context, int32_t x, int32_t y, CPvlBmp* background,
                           int32_t backgroundX, int32_t backgroundY, int32_t bindingId) {
  m_keyboard = ContextBitmap(context, "Image_Keyboard");
  // The keyboard picture is required because its size sets the bounds and Draw uses it without a
  // test. The arrow is optional and counts as height 0 when missing.
  if (m_keyboard == nullptr) return false;
  m_arrow = ContextBitmap(context, "Image_RedArrow_Down");
  m_background = background;
  m_backgroundX = backgroundX;
  m_backgroundY = backgroundY;
  const int32_t arrowHeight = m_arrow != nullptr ? m_arrow->GetHeight() : 0;
  // Four extra columns leave a margin of 2 on either side of the keyboard, matching the x + 2 in
  // Draw; the extra row separates the arrow from the keys.
  CPvlControl::Create(x, y, m_keyboard->GetWidth() + 4, m_keyboard->GetHeight() + arrowHeight + 1, bindingId);
  m_bindingSubId = 0;
  m_value = 0;
  SetMin(0);
  SetMax(127);
  m_enabled = true;
  return true;
}

bool ZuKeySelector::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  // The press only takes the capture; m_value stays as it is, so choosing a key is left to the
  // owner.
  TakeCapture();
  return true;
}

void ZuKeySelector::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, x, y, w, h, m_background, m_backgroundX, m_backgroundY);
  const int arrowHeight = m_arrow != nullptr ? m_arrow->GetHeight() : 0;
  context->DrawBmp(x + 2, y + arrowHeight + 1, m_keyboard->GetWidth(), m_keyboard->GetHeight(), m_keyboard, 0, 0);
  if (m_arrow != nullptr) {
    // KeyArrowX clamps, so a value below 0 puts the arrow at key 0 and one above 127 at key 127.
    context->DrawBmp(x + zuctl::KeyArrowX(m_value), y, m_arrow->GetWidth(), arrowHeight, m_arrow, 0, 0);
  }
}

bool ZuOctaveSelector::Create(const CEditorContext* context, int32_t x, int32_t y, CPvlBmp* background,
                              int32_t backgroundX, int32_t backgroundY, int32_t bindingId) {
  m_keyboard = ContextBitmap(context, "Image_Keyboard");
  if (m_keyboard == nullptr) return false;
  m_background = background;
  m_backgroundX = backgroundX;
  m_backgroundY = backgroundY;
  CPvlControl::Create(x, y, m_keyboard->GetWidth() + 4, m_keyboard->GetHeight() + 4, bindingId);
  m_bindingSubId = 0;
  m_value = 0;
  SetMin(0);
  SetMax(10);
  m_enabled = true;
  return true;
}

// Stores the value unchecked and does not notify the owner. Draw clamps its own copy to 0..10, so
// an out-of-range value still frames an octave while m_value keeps what was given.
void ZuOctaveSelector::SetValue(int32_t value, bool redraw) {
  m_value = value;
  if (redraw) m_dirty = true;
}

bool ZuOctaveSelector::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  TakeCapture();
  // An x of 100 gives 100 / 49 = octave 2. The value is stored before the owner is told, so an
  // owner that reads the control back sees the new one. A press notifies even when the octave is
  // unchanged.
  m_value = zuctl::OctaveAt(x);
  if (m_owner != nullptr) m_owner->OnControlValueChanged(this, m_value);
  m_dirty = true;
  return true;
}

bool ZuOctaveSelector::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  // Moves count only during a drag that began with a press here; otherwise the event is left
  // unhandled.
  if (!HoldsCapture()) return false;
  const int32_t octave = zuctl::OctaveAt(x);
  // Notifies only when the pointer enters another octave, not on each move. OctaveAt clamps, so
  // dragging past either end stays at 0 or 10.
  if (octave != m_value) {
    m_value = octave;
    if (m_owner != nullptr) m_owner->OnControlValueChanged(this, m_value);
    m_dirty = true;
  }
  return true;
}

bool ZuOctaveSelector::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods)) return true;
  DropCapture();
  return true;
}

void ZuOctaveSelector::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  context->ClearRect(x, y, w, h);
  if (m_background != nullptr) context->DrawBmp(x, y, w, h, m_background, m_backgroundX, m_backgroundY);
  context->DrawBmp(x + 2, y + 2, m_keyboard->GetWidth(), m_keyboard->GetHeight(), m_keyboard, 0, 0);
  const int octave = std::clamp(m_value, 0, 10);
  // Keys end at 127, so octave 10 has only eight of them and gets a narrower frame.
  const int width = octave == 10 ? 37 : 51;
  context->SetPenColor(0xFF4E62DB);
  context->SetPenWidth(1.0f);
  // Two nested one-pixel rectangles form a frame 2 thick. For octave 3 the outer one starts at x +
  // 147 and is 51 by 26, the inner one at x + 148 and is 49 by 24.
  for (int i = 0; i < 2; ++i) {
    context->DrawRect(x + octave * zuctl::kOctaveWidth + i, y + i, width - 2 * i, 26 - 2 * i);
  }
}

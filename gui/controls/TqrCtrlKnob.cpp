/*
 * Turns drags, arrow keys and typed text into value reports to the owner, and paints the knob with
 * its value text. A press takes the capture, moves report new values, and the release of the
 * capture ends the drag. These handlers do not store the value: number and text are kept apart,
 * and the owner sends them back through SetValue and SetText. A double click can open an entry
 * field run by the text engine, which shares mouse, keys and text area with the drag code, so the
 * handlers that serve both test m_editing.
 */
#include "gui/controls/TqrCtrlKnob.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gui/controls/PvlCtrlSupport.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlKeyCodes.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "platform/Clock.h"

namespace {

// The cast keeps 32 bits, which wrap after about 49.7 days, so only the difference between two
// readings means anything.
uint32_t NowMs() { return uint32_t(PvlClockMs()); }
}  // namespace

// The engine reports back to this object as its listener and belongs to the knob until the
// destructor. Destroy frees only the value text, so ZuKnob::Create can run again with the same
// engine.
CTqrCtrlKnob::CTqrCtrlKnob() : m_engine(new CPvlEditTextEngine(this, 1024)) {}

CTqrCtrlKnob::~CTqrCtrlKnob() {
  delete m_engine;
  delete[] m_valueText;
}

bool CTqrCtrlKnob::InPicture(int32_t x, int32_t y) const {
  return x >= m_pictureX && x < m_pictureX + m_pictureWidth && y >= m_pictureY && y < m_pictureY + m_pictureHeight;
}

bool CTqrCtrlKnob::InTextBox(int32_t x, int32_t y) const {
  if (m_editing) {
    // The open field owns its whole line across the knob: a text that nearly fills its box ends
    // a pixel or two from the box's edge, and a click just after it must still place the caret.
    const PvlRect box = EntryBox();
    return x >= 0 && x < m_bounds.Width() && y >= box.top && y < box.bottom;
  }
  // A closed field is hit over all its m_textLength cells, however short the text: 4 cells of 8
  // pixels at m_textX 20 cover x from 20 to 51.
  return x >= m_textX && x < m_textX + m_textLength * m_cellWidth && y >= m_textY && y < m_textY + m_cellHeight;
}

PvlRect CTqrCtrlKnob::EntryBox() const {
  return PvlRect{m_textX, m_textY, m_textX + m_textLength * m_cellWidth, m_textY + m_cellHeight};
}

void CTqrCtrlKnob::ReplaceTextBuffer(int32_t length) {
  delete[] m_valueText;
  // The pointer is cleared before the new allocation, so if that throws, the destructor does not
  // free the old buffer twice. The extra byte is for the terminator, and the zeroed buffer reads
  // as an empty string even at length 0.
  m_valueText = nullptr;
  m_textLength = std::max(0, length);
  m_valueText = new char[size_t(m_textLength) + 1]();
}

// Hands the engine the strip, cell size and font settings, so it has to run again after one of
// these members changes.
void CTqrCtrlKnob::SetUpEngine() {
  m_engine->SetFixedFont(m_strip, 0x2B0000FF, 0xFF000000, m_cellWidth, m_cellHeight, 0);
  m_engine->m_proportional = m_proportional;
  if (m_proportional) {
    m_engine->m_font = m_font;
    m_engine->m_alignment = CPvlEditTextEngine::kAlignCentre;
  }
}

bool CTqrCtrlKnob::OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  const bool onPicture = InPicture(x, y);
  const bool onText = InTextBox(x, y);
  if (!onPicture && !onText) return false;
  // The owner gets the press first, and by returning true it keeps the knob from starting a drag
  // or taking the focus.
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  if (m_incrementMode) {
    m_dragState = onPicture ? 1 : 2;
    if (m_editing) {
      // On the open field's line the text wins even where it crosses the picture. The engine gets
      // x measured from EntryBox, the box the field is drawn in, so hit and drawing agree. A press
      // elsewhere on the picture closes the field without a report and goes on as a drag.
      if (onText) {
        m_engine->OnMouseDown(mouse, x - EntryBox().left);
        TakeCapture();
        return true;
      }
      CloseField();
    }
    m_drag.Begin(GetValue(), NowMs());
  } else {
    m_dragState = 1;
    m_drag.current = GetValue();
    // Starting half a step in puts the value in the middle of its band. With 10 pixels per step,
    // value 5 starts at 55; with Shift held, 5 pixels up reach 60 and value 6, and 6 pixels down
    // reach 49 and value 4.
    m_pixelAccumulator = GetValue() * m_pixelsPerStep + m_pixelsPerStep / 2;
  }
  m_lastPoint = PvlPoint{x, y};
  TakeCapture();
  FocusOnPress();
  return true;
}

bool CTqrCtrlKnob::OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  bool handled = false;
  if ((InPicture(x, y) || InTextBox(x, y)) && m_owner != nullptr) {
    m_owner->OnControlMouseMove(this, x, y, mods);
    handled = true;
  }
  // Both the press state and the capture are needed; without them a move is at most passed to the
  // owner as a hover.
  if ((m_dragState != 1 && m_dragState != 2) || !HoldsCapture()) return handled;
  const bool shift = (mods & kPvlShift) != 0;
  if (m_incrementMode) {
    if (m_editing) {
      m_engine->OnMouseDrag(mouse, x - EntryBox().left);
    } else {
      int32_t value = 0;
      // Screen y grows downward, so last minus current makes an upward move positive.
      if (m_drag.Move(m_lastPoint.y - y, shift, NowMs(), m_coarse, m_fine, GetMin(), GetMax(), &value) &&
          m_owner != nullptr) {
        m_owner->OnControlValueChanged(this, value);
      }
    }
  } else {
    // Without Shift one pixel is worth a whole step. The sum itself is not clamped, so a drag that
    // ran past an end of the range has to come back the same way before the value moves.
    m_pixelAccumulator += (m_lastPoint.y - y) * (shift ? 1 : m_pixelsPerStep);
    const int32_t value = std::clamp(m_pixelAccumulator / std::max(1, m_pixelsPerStep), GetMin(), GetMax());
    // The comparison is with the last reported value, not with GetValue, so an owner that has not
    // set the value back is not told the same number twice in a row.
    if (value != m_drag.current) {
      m_drag.current = value;
      if (m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
    }
  }
  m_lastPoint = PvlPoint{x, y};
  return true;
}

bool CTqrCtrlKnob::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDblClk(this, x, y, mods)) return true;
  // With numeric entry off, the second click counts as an ordinary press and can start a drag.
  if (!m_numericEntry) return OnLButtonDown(mouse, x, y, mods);
  OpenField();
  // OpenField loads the text and puts the caret at its end, so the selection has to follow it.
  if (m_incrementMode) m_engine->SetSelection(0, m_engine->GetLength());
  return true;
}

void CTqrCtrlKnob::OpenField() {
  SetFocusIndex(1);
  // A field that is already open keeps what has been typed; only the focus index is set again.
  if (m_editing) return;
  m_editing = true;
  m_engine->SetText(m_valueText != nullptr ? m_valueText : "");
  m_engine->SetCaret(m_engine->GetLength());
  m_dirty = true;
}

// Drops the entry without reporting it. Typing does not touch m_valueText, so the owner's last
// text shows again.
void CTqrCtrlKnob::CloseField() {
  if (!m_editing) return;
  m_editing = false;
  m_focusIndex = -1;
  m_dirty = true;
}

bool CTqrCtrlKnob::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) {
  DropCapture();
  return true;
}

bool CTqrCtrlKnob::OnRButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr) m_owner->OnControlRButtonDown(this, x, y, mods);
  return true;
}

bool CTqrCtrlKnob::OnCaptureReleased(CPvlMouse*) {
  if (m_editing) m_engine->EndMouseSelect();
  // The state is cleared here rather than in OnLButtonUp, so the drag ends with the capture and
  // not with the button.
  m_dragState = 0;
  if (m_owner != nullptr) m_owner->OnControlCaptureReleased(this);
  return false;
}

void CTqrCtrlKnob::Destroy() {
  delete[] m_valueText;
  // SetText and the drawing code test this pointer for null, so it has to be cleared along with
  // the delete.
  m_valueText = nullptr;
  m_editing = false;
  CPvlControl::Destroy();
  m_created = false;
}

void CTqrCtrlKnob::Idle(uint32_t elapsedMs) {
  (void)elapsedMs;
  // The blink runs first, so a redraw the engine asks for through OnRedrawNeeded is already marked
  // when Update runs.
  if (m_editing) m_engine->BlinkTick();
  Update(false, false);
}

void CTqrCtrlKnob::SetBackground(CPvlBmp* bmp, bool redraw) {
  m_overlay = bmp;
  m_dirty = redraw;
}

void CTqrCtrlKnob::SetValue(int32_t value, bool redraw) {
  // The upper bound is raised to at least the minimum because std::clamp needs ordered bounds: a
  // range from 10 to 0 yields 10. The owner is not notified, so setting the value in answer to a
  // report does not cause another one.
  value = std::clamp(value, GetMin(), std::max(GetMin(), GetMax()));
  if (value != m_value && redraw) m_dirty = true;
  m_value = value;
}

void CTqrCtrlKnob::SetText(const void* text, bool redraw) {
  if (m_valueText == nullptr || text == nullptr) return;
  std::strncpy(m_valueText, static_cast<const char*>(text), size_t(m_textLength));
  // strncpy writes no terminator when the text fills the count. With m_textLength 3, a text of
  // 1000 is kept as 100.
  m_valueText[m_textLength] = '\0';
  if (m_editing) m_engine->SetText(m_valueText);
  if (redraw) m_dirty = true;
}

// Losing the focus discards the typed text; only OnEnter, directly or through CommitEntry, reports
// it.
void CTqrCtrlKnob::OnFocusLost() { CloseField(); }

bool CTqrCtrlKnob::HandleKeyDown(int32_t code, int32_t, int32_t mods) {
  if (m_editing) {
    pvlctrl::EntryKey(this, m_engine, code, mods);
    return false;
  }
  // Arrow keys are ignored during a drag, which would otherwise compete with them for the value.
  if (HoldsCapture()) return false;
  const int32_t step = m_incrementMode ? m_keyStep : 1;
  int32_t value = GetValue();
  if (code == kPvlKeyLeft || code == kPvlKeyDown) {
    value -= step;
  } else if (code == kPvlKeyRight || code == kPvlKeyUp) {
    value += step;
  } else {
    return false;
  }
  value = std::clamp(value, GetMin(), std::max(GetMin(), GetMax()));
  // At value 95, with a step of 10 and a maximum of 100, the owner hears 100. Once it has set
  // that, another press reports nothing but still consumes the key.
  if (value != GetValue() && m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
  return true;
}

bool CTqrCtrlKnob::HandleChar(int32_t character) {
  if (!m_editing) return false;
  m_engine->OnChar(character);
  return true;
}

void CTqrCtrlKnob::OnEnter(CPvlEditTextEngine*) {
  // The text is copied out first because the owner may answer with SetText, which overwrites the
  // engine's text while the field is open.
  const std::string text = zuctl::KnobCommitText(m_engine->GetText());
  if (m_owner != nullptr) m_owner->OnControlDataChanged(this, text.c_str());
  CloseField();
}

void CTqrCtrlKnob::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  context->ClearRect(x, y, w, h);
  if (m_knob != nullptr) {
    context->DrawBmp(x + m_pictureX, y + m_pictureY, m_pictureWidth, m_pictureHeight, m_knob, 0, 0);
  } else {
    context->SetFillColor(m_fillColour);
    context->FillRect(x, y, w, h);
  }
  const zuctl::KnobArc arc =
      zuctl::KnobMeterArc(m_value, m_centre, m_min, m_max, m_startAngle, m_endAngle, m_minHalfWidth);
  if (!arc.full) {
    context->SetFillColor(m_fillColour);
    // The whole picture is already drawn, and the two pies cover what lies outside the lit arc.
    // The last argument is a difference of angles: with start 225, end -45 and an arc from 90 to
    // 45, the pies get 135 and 90.
    context->FillPie(x + m_centreX, y + m_centreY, m_radius, m_startAngle, m_startAngle - arc.a);
    context->FillPie(x + m_centreX, y + m_centreY, m_radius, arc.b, arc.b - m_endAngle);
  }
  if (!m_enabled && m_disabledShade != 0) {
    context->SetFillColor(m_disabledShade);
    context->FillRect(x, y, w, h);
  }
  if (m_overlay != nullptr) context->DrawBmp(x, y, w, h, m_overlay, 0, 0);
  if (m_editing) {
    const PvlRect box = EntryBox();
    m_engine->Draw(context, x + box.left, y + box.top, box.Width(), m_cellHeight);
  } else if (m_valueText != nullptr && m_strip != nullptr) {
    context->DrawFixedText(x + m_textX, y + m_textY, m_valueText, m_textLength, m_strip, m_cellWidth, m_cellHeight);
  }
  if (HasFocus()) DrawFocusFrame(context);
}

void CTqrCtrlKnob::DrawFocusFrame(CPvlDrawContext* context) {
  if (m_focusColour == 0) return;
  if (m_focusIndex == 1) {
    pvlctrl::CornerMarks(context, m_bounds.left + m_textX - 2, m_bounds.top + m_textY - 2,
                         m_textLength * m_cellWidth + 4, m_cellHeight + 4, m_focusColour);
  } else {
    pvlctrl::CornerMarks(context, m_bounds.left, m_bounds.top, m_bounds.Width(), m_bounds.Height(), m_focusColour);
  }
}

bool ZuKnob::Create(const ZuKnobParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr) return false;
  m_disabledShade = 0;
  // The bitmaps and the font are stored as pointers and not freed here, so they have to stay valid
  // while the knob uses them.
  m_background = p->background;
  m_backgroundX = p->backgroundX;
  m_backgroundY = p->backgroundY;
  SetMin(p->minimum);
  SetMax(p->maximum);
  m_centre = p->centre;
  m_centreX = p->centreX;
  m_centreY = p->centreY;
  m_radius = p->radius;
  m_startAngle = p->startAngle;
  m_endAngle = p->endAngle;
  m_minHalfWidth = p->minHalfWidth;
  m_fillColour = p->fillColour;
  m_marker1 = p->markerColour1;
  m_marker2 = p->markerColour2;
  m_knob = p->knob;
  m_meterBack = p->meterBack;
  m_pictureX = p->pictureX;
  m_pictureY = p->pictureY;
  m_pictureWidth = m_knob != nullptr ? m_knob->GetWidth() : 0;
  m_pictureHeight = m_knob != nullptr ? m_knob->GetHeight() : 0;
  m_coarse = p->coarseIncrement;
  m_fine = p->fineIncrement;
  m_keyStep = p->keyStep;
  m_proportional = p->proportional != 0;
  m_font = p->font;
  m_textColour = p->textColour;
  m_textX = p->textX;
  m_textY = p->textY;
  m_strip = p->strip;
  // An empty range has no sweep: its centre sits at the start angle.
  m_centreAngle = zuctl::KnobAngle(m_centre, p->minimum, p->maximum, m_startAngle, m_endAngle);
  m_reference = 0;
  delete[] m_valueText;
  m_valueText = nullptr;
  m_textLength = p->textLength;
  // Without a strip or a length there is no text buffer, and SetText then does nothing. The strip
  // is divided into 128 glyph rows, so a height of 1536 gives cells 12 pixels high.
  if (m_strip != nullptr && p->textLength > 0) {
    ReplaceTextBuffer(p->textLength);
    m_cellWidth = p->cellWidth != 0 ? p->cellWidth : m_strip->GetWidth();
    m_cellHeight = p->cellHeight != 0 ? p->cellHeight : m_strip->GetHeight() / 128;
  }
  SetUpEngine();
  // A size of 0 takes that of the meter picture, so the picture size has to be known by now.
  const int32_t width = p->width != 0 ? p->width : m_pictureWidth;
  const int32_t height = p->height != 0 ? p->height : m_pictureHeight;
  CPvlControl::Create(p->x, p->y, width, height, bindingId);
  m_bindingSubId = bindingSubId;
  m_incrementMode = true;
  m_enabled = true;
  m_numericEntry = true;
  m_dirty = true;
  return true;
}

void ZuKnob::SetTextLayout(int32_t x, int32_t y, int32_t length) {
  m_textX = x;
  m_textY = y;
  // The new buffer starts empty, so the owner has to send the text again through SetText.
  ReplaceTextBuffer(length);
}

void ZuKnob::SetCentreValue(int32_t centre) {
  m_centre = centre;
  // The angle is worked out from the range in force now, so a new range has to be set before the
  // centre.
  m_centreAngle = zuctl::KnobAngle(m_centre, m_min, m_max, m_startAngle, m_endAngle);
  m_dirty = true;
}

void ZuKnob::SetTextFont(bool proportional, BitmapFont* font, CPvlBmp* strip) {
  if (proportional == m_proportional && font == m_font && strip != nullptr && m_strip != nullptr) return;
  m_proportional = proportional;
  m_font = font;
  m_strip = strip;
  if (strip != nullptr) {
    m_cellWidth = strip->GetWidth();
    m_cellHeight = strip->GetHeight() / 128;
  }
  SetUpEngine();
}

void ZuKnob::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, x, y, w, h, m_background, m_backgroundX, m_backgroundY);
  if (m_meterBack != nullptr) {
    const int mw = m_meterBack->GetWidth(), mh = m_meterBack->GetHeight();
    if (m_enabled) {
      context->DrawBmp(x + m_pictureX, y + m_pictureY, mw, mh, m_meterBack, 0, 0);
    } else {
      context->DrawBmpAlpha(x + m_pictureX, y + m_pictureY, mw, mh, m_meterBack, m_disabledAlpha, 0, 0);
    }
  }
  DrawMeter(context);
  if (m_strip != nullptr && m_textLength > 0) DrawValueText(context);
  if (HasFocus()) DrawFocusFrame(context);
}

void ZuKnob::DrawMeter(CPvlDrawContext* context) {
  if (m_knob == nullptr) return;
  // The unlit parts are cut from a private copy, which leaves the shared bitmap whole and lets the
  // meter back already on the screen buffer show through the gaps.
  CPvlOffscreenContext scratch(m_pictureWidth, m_pictureHeight);
  if (scratch.GetBuffer() == nullptr) return;
  scratch.DrawBmp(0, 0, m_pictureWidth, m_pictureHeight, m_knob, 0, 0);
  const zuctl::KnobArc arc =
      zuctl::KnobMeterArc(m_value, m_centre, m_min, m_max, m_startAngle, m_endAngle, m_minHalfWidth);
  if (!arc.full) {
    scratch.ClearPie(m_centreX, m_centreY, m_radius, m_startAngle, m_startAngle - arc.a);
    scratch.ClearPie(m_centreX, m_centreY, m_radius, arc.b, arc.b - m_endAngle);
  }
  const int x = m_bounds.left + m_pictureX, y = m_bounds.top + m_pictureY;
  if (m_enabled) {
    context->DrawBmp(x, y, m_pictureWidth, m_pictureHeight, scratch.GetBuffer(), 0, 0);
  } else {
    context->DrawBmpAlpha(x, y, m_pictureWidth, m_pictureHeight, scratch.GetBuffer(), m_disabledAlpha, 0, 0);
  }
}

PvlRect ZuKnob::EntryBox() const { return PvlRect{5, m_textY, m_bounds.Width() - 5, m_textY + m_cellHeight}; }

void ZuKnob::DrawValueText(CPvlDrawContext* context) {
  const int row = m_bounds.top + m_textY;
  const int w = m_bounds.Width();
  if (m_editing) {
    const PvlRect box = EntryBox();
    m_engine->m_textColour = 0xFF000000;
    m_engine->Draw(context, m_bounds.left + box.left, m_bounds.top + box.top, box.Width(), m_cellHeight);
    return;
  }
  if (m_valueText == nullptr) return;
  if (m_proportional && m_font != nullptr) {
    const int textWidth = context->GetTextWidth(m_font, m_valueText);
    // The text is centred on the knob's width, so m_textX does not move it, though the closed
    // field's hit box and the focus frame still use m_textX. In the fixed font, 3 characters of 8
    // pixels on a knob 60 wide start at 1 + (60 - 24) / 2 = 19.
    const int x = m_bounds.left + 1 + (w - textWidth) / 2;
    context->DrawFontText(x, row, m_valueText, m_textLength * m_cellWidth, m_font,
                          m_enabled ? m_textColour : 0xFF808080, false);
  } else {
    const int chars = int(std::strlen(m_valueText));
    const int x = m_bounds.left + 1 + (w - chars * m_cellWidth) / 2;
    context->DrawFixedText(x, row, m_valueText, m_textLength, m_strip, m_cellWidth, m_cellHeight);
  }
}

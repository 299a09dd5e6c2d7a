/*
 * A text field that doubles as a value control: closed, it shows m_text and turns vertical drags
 * and arrow keys into value reports; open, it hands keys, characters and mouse to the edit engine.
 * m_editing selects between the two. BeginEntry copies m_text into the engine, and Enter or a lost
 * focus reports the engine's text to the owner. Entries do not write m_text and drags do not write
 * m_value, so the owner has to set an accepted text or value back.
 */
#include "gui/controls/PvlCtrlCharEditText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gui/controls/CharEditGeometry.h"
#include "gui/controls/PvlCtrlSupport.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlWindowLayer.h"

CPvlCtrlCharEditText::CPvlCtrlCharEditText() : m_engine(new CPvlEditTextEngine(this, 1024)) {}

// Destroy nulls m_text, so the free after it matters for a control that is not created at that
// point. The engine belongs to this object and lives until here, across Destroy and a new Create.
CPvlCtrlCharEditText::~CPvlCtrlCharEditText() {
  if (m_created) Destroy();
  std::free(m_text);
  delete m_engine;
}

bool CPvlCtrlCharEditText::Create(const CharEditTextParams* p, int32_t bindingId, int32_t bindingSubId) {
  // All checks and the allocation come before the first member changes, so a refused call leaves
  // the earlier text and settings in place.
  if (p == nullptr || p->strip == nullptr || p->rows < 1 || p->maxLength < 1) return false;
  const size_t size = (static_cast<size_t>(p->maxLength) + 1) * static_cast<size_t>(p->rows);
  // Zeroed memory makes the text an empty string until SetText is called.
  char* text = static_cast<char*>(std::calloc(size, 1));
  if (text == nullptr) return false;
  std::free(m_text);
  m_text = text;
  m_strip = p->strip;
  m_background = p->background;
  m_skin = p->skin;
  m_backgroundX = p->backgroundX;
  m_backgroundY = p->backgroundY;
  m_rows = p->rows;
  m_maxLength = p->maxLength;
  m_selectionColour = p->selectionColour;
  m_fillColour = p->fillColour;
  m_caretColour = p->caretColour;
  m_dragSpeed = p->dragSpeed;
  m_fineDragSpeed = p->fineDragSpeed;
  m_proportional = p->proportional != 0 && p->font != nullptr;
  m_font = p->font;
  m_textColour = p->textColour;
  // The font is not copied: the strip is written into the caller's object, so other users of that
  // font see it too.
  if (m_font != nullptr) m_font->strip = p->strip;
  m_cellWidth = p->cellWidth > 0 ? p->cellWidth : m_strip->GetWidth();
  // The strip holds 128 glyphs one above the other, so a strip 1280 high gives cells of 10. Draw
  // finds a glyph at its code times this height.
  m_cellHeight = p->cellHeight > 0 ? p->cellHeight : m_strip->GetHeight() / 128;
  // The advance of W replaces even a given cell width. It must be settled before the control's
  // width and the engine's font are set from it.
  if (m_proportional) m_cellWidth = m_font->advance['W'];
  const int32_t height = p->height != 0 ? p->height : m_rows * m_cellHeight;
  const int32_t width = p->width != 0 ? p->width : PvlCharEditWidth(m_proportional, m_cellWidth, m_maxLength);
  CPvlControl::Create(p->x, p->y, width, height, bindingId);
  m_bindingSubId = bindingSubId;
  SetFocusFrameWidth(3);
  SetMin(p->minimum);
  SetMax(p->maximum);
  m_engine->SetFixedFont(m_strip, m_selectionColour, m_caretColour, m_cellWidth, m_cellHeight, m_maxLength);
  m_engine->m_proportional = m_proportional;
  m_engine->m_font = m_font;
  m_engine->m_textColour = m_textColour;
  m_takesFocusOnPress = true;
  m_valueDrag = true;
  m_dirty = true;
  m_enabled = true;
  return true;
}

void CPvlCtrlCharEditText::SetText(const void* text, bool redraw) {
  if (m_text == nullptr) return;
  const char* in = text != nullptr ? static_cast<const char*>(text) : "";
  // The cut at m_maxLength leaves room for the terminator. The source must not lie in m_text,
  // because memcpy does not allow overlap.
  const size_t n = std::min(std::strlen(in), static_cast<size_t>(m_maxLength));
  std::memcpy(m_text, in, n);
  m_text[n] = 0;
  // During an entry the new text also replaces what has been typed so far.
  if (m_editing) m_engine->SetText(m_text);
  if (redraw) m_dirty = true;
}

void CPvlCtrlCharEditText::BeginEntry() {
  if (m_focusIndex != 1) SetFocusIndex(1);
  // A second call during an entry keeps the typed text and the caret.
  if (m_editing) return;
  m_editing = true;
  m_engine->SetText(m_text != nullptr ? m_text : "");
  m_engine->SetCaret(m_engine->GetLength());
}

// True is returned just for the call that really closed an entry; EndEntry and OnFocusLost rely on
// this to act once.
bool CPvlCtrlCharEditText::CloseEntry() {
  if (!m_editing) return false;
  m_editing = false;
  m_engine->EndMouseSelect();
  m_dirty = true;
  return true;
}

void CPvlCtrlCharEditText::EndEntry() {
  // The entry is already closed when the focus is given up, so an OnFocusLost that follows finds
  // nothing open and does not report the text. Escape therefore discards it and Enter reports it
  // once.
  if (CloseEntry()) SetFocusIndex(-1);
}

void CPvlCtrlCharEditText::OnEnter(CPvlEditTextEngine* engine) {
  // The owner is told while the entry is still open, so a SetText it makes in reply reaches both
  // m_text and the engine.
  if (m_owner != nullptr) m_owner->OnControlDataChanged(this, engine->GetText());
  EndEntry();
}

void CPvlCtrlCharEditText::OnEscape(CPvlEditTextEngine*) { EndEntry(); }

void CPvlCtrlCharEditText::OnFocusLost() {
  // CloseEntry stands first so that the entry closes even when the text is to be discarded or
  // there is no owner. The engine's text stays readable after the close.
  if (CloseEntry() && !m_discardOnFocusLoss && m_owner != nullptr)
    m_owner->OnControlDataChanged(this, m_engine->GetText());
  m_cursor = 0;
  ApplyCursor();
}

bool CPvlCtrlCharEditText::OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  // An owner that takes the press stops everything below: neither capture nor focus is taken, so
  // no drag follows.
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  (void)GetStepFactor();  // the press starts the step timing of the drag
  if (m_editing) {
    // The engine counts x from the left edge of the text, which Draw places m_textInset inside the
    // field.
    m_engine->OnMouseDown(mouse, x - m_textInset);
    TakeCapture();
    return true;
  }
  // The drag starts from the present value, so a fresh press does not continue from where the last
  // drag ended.
  m_running = m_value;
  m_lastReported = m_value;
  m_prevX = x;
  m_prevY = y;
  TakeCapture();
  FocusOnPress();
  return true;
}

bool CPvlCtrlCharEditText::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDblClk(this, x, y, mods)) return true;
  // With editing by double click switched off, the second press of a quick pair acts as an
  // ordinary press and can start a drag.
  if (!m_doubleClickEdits) return OnLButtonDown(mouse, x, y, mods);
  BeginEntry();
  const int32_t length = m_engine->GetLength();
  // With the whole text selected, the next typed character replaces it.
  if (length > 0) m_engine->SetSelection(0, length);
  return true;
}

bool CPvlCtrlCharEditText::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods)) return true;
  if (m_editing) m_engine->EndMouseSelect();
  DropCapture();
  return true;
}

bool CPvlCtrlCharEditText::OnRButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  // During an entry the right button is refused and the owner is not told.
  if (m_editing) return false;
  if (m_owner != nullptr) m_owner->OnControlRButtonDown(this, x, y, mods);
  return true;
}

bool CPvlCtrlCharEditText::OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  // Without the capture this is a mere hover, which neither drags nor selects.
  if (!HoldsCapture()) return false;
  if (m_editing) {
    m_engine->OnMouseDrag(mouse, x - m_textInset);
  } else if (y != m_prevY) {
    // Asked even when Shift then overrides the result, so the step timing begun at the press goes
    // on.
    float factor = GetStepFactor();
    double speed = m_dragSpeed;
    if ((mods & kModShift) != 0) {
      factor = 1.0f;
      speed = m_fineDragSpeed;
    }
    // The drag works on a local copy, and MoveTo runs whether or not there is an owner, so the
    // running value keeps following the pointer.
    PvlValueDrag drag{m_running, m_lastReported, m_prevY};
    int32_t value = 0;
    if (drag.MoveTo(y, factor, speed, m_min, m_max, &value) && m_owner != nullptr) {
      m_owner->OnControlValueChanged(this, value);
    }
    // Stored after the owner's callback, so anything the callback does to these two members is
    // overwritten here.
    m_running = drag.running;
    m_lastReported = drag.lastReported;
  }
  m_prevX = x;
  m_prevY = y;
  return true;
}

bool CPvlCtrlCharEditText::OnCaptureReleased(CPvlMouse*) {
  if (m_owner != nullptr) m_owner->OnControlCaptureReleased(this);
  return true;
}

bool CPvlCtrlCharEditText::HandleKeyDown(int32_t code, int32_t, int32_t mods) {
  if (m_editing) {
    pvlctrl::EntryKey(this, m_engine, code, mods);
    return true;
  }
  // While the mouse holds the capture, keys are swallowed so that they cannot change the value in
  // the middle of a drag.
  if (HoldsCapture()) return true;
  int32_t value = m_value;
  if (code == 28 || code == 31) {
    value -= m_arrowStep;
  } else if (code == 29 || code == 30) {
    value += m_arrowStep;
  } else {
    return true;
  }
  // std::clamp needs an upper limit not below the lower one, so an inverted range such as 10 to 0
  // yields 10. At a limit the value stays equal to m_value and nothing is reported.
  value = std::clamp(value, m_min, std::max(m_min, m_max));
  if (value != m_value && m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
  return true;
}

bool CPvlCtrlCharEditText::HandleChar(int32_t character) {
  if (!m_editing) {
    // A field that took the key focus with a click takes typing as a double click would: the
    // first character begins an entry that replaces the shown text.
    if (!m_doubleClickEdits || character < 32 || character > 126 || HoldsCapture()) return false;
    BeginEntry();
    m_engine->SetSelection(0, m_engine->GetLength());
  }
  // Once an entry is open, characters go to the engine without the range test above.
  m_engine->OnChar(character);
  return true;
}

void CPvlCtrlCharEditText::Idle(uint32_t elapsedMs) {
  if (m_editing) m_engine->BlinkTick();
  CPvlControl::Idle(elapsedMs);
}

void CPvlCtrlCharEditText::Hide(bool redraw) { CPvlControl::Hide(redraw); }

void CPvlCtrlCharEditText::DisableAndUpdate(bool redraw) {
  Disable(redraw);
  if (m_created && redraw) Update(false, true);
}

void CPvlCtrlCharEditText::DrawBackground(CPvlDrawContext* context) {
  const PvlRect& r = m_frameBounds;
  // The clearing covers the frame bounds, not just the field, so an earlier focus frame is wiped
  // as well.
  context->ClearRect(r.left, r.top, r.Width(), r.Height());
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  if (m_background != nullptr) {
    // Drawing starts at the corner of the frame, so the picture offset moves back by the frame
    // width: with backgroundX 40 and a frame of 3 the source starts at 37, and column 40 meets the
    // field's left edge.
    context->DrawBmp(r.left, r.top, r.Width(), r.Height(), m_background, m_backgroundX - m_focusFrameWidth,
                     m_backgroundY - m_focusFrameWidth);
  } else if (m_fillColour != 0) {
    // The context keeps its fill colour between calls, so the former one is put back for whoever
    // draws next.
    const uint32_t saved = context->GetFillColor();
    context->SetFillColor(m_fillColour);
    context->FillRect(x, y, w, h);
    context->SetFillColor(saved);
  }
  if (m_skin != nullptr) {
    // The skin is not scaled; the smaller of field and picture decides how much is shown.
    const int sw = std::min(w, m_skin->GetWidth()), sh = std::min(h, m_skin->GetHeight());
    if (m_enabled) {
      context->DrawBmp(x, y, sw, sh, m_skin, 0, 0);
    } else {
      context->DrawBmpAlpha(x, y, sw, sh, m_skin, m_disabledAlpha, 0, 0);
    }
  }
}

void CPvlCtrlCharEditText::Erase(CPvlDrawContext* context) {
  if (context != nullptr) DrawBackground(context);
}

void CPvlCtrlCharEditText::Draw(CPvlDrawContext* context) {
  // After Destroy the text is null, and nothing is drawn.
  if (context == nullptr || !m_visible || m_text == nullptr) return;
  DrawBackground(context);
  // The text lies in the field's bounds less the inset before it, open or not.
  const int x = m_bounds.left + m_textInset, y = m_bounds.top, w = m_bounds.Width() - m_textInset;
  const int h = m_bounds.Height();
  if (m_editing) {
    m_engine->Draw(context, x, y, w, m_cellHeight);
  } else if (m_proportional) {
    uint32_t colour = m_textColour;
    if (!m_enabled) {
      // Disabling scales the alpha byte alone and keeps the colour: alpha 200 with a factor of 0.5
      // becomes 100.
      colour =
          (static_cast<uint32_t>(static_cast<float>(colour >> 24) * m_disabledAlpha) << 24) | (colour & 0x00FFFFFFu);
    }
    // Limiting the width to the field keeps dx from going negative, so a text that is too long
    // starts at the left edge whatever its alignment.
    const int32_t textWidth = std::min(PvlMeasureText(m_font, m_text), w);
    int32_t dx = 0;
    // The alignment comes from the engine, so the closed field needs no setting of its own.
    if (m_engine->m_alignment == CPvlEditTextEngine::kAlignCentre) {
      dx = (w - textWidth) / 2;
    } else if (m_engine->m_alignment == CPvlEditTextEngine::kAlignRight) {
      dx = w - textWidth;
    }
    context->DrawFontText(x + dx, y, m_text, w, m_font, colour, false);
  } else {
    const int ch = std::min(m_cellHeight, h);
    const size_t length = std::strlen(m_text);
    for (int32_t row = 0; row < m_rows; ++row) {
      for (int32_t i = 0; i < m_maxLength; ++i) {
        const size_t at = static_cast<size_t>(row) * static_cast<size_t>(m_maxLength) + static_cast<size_t>(i);
        // Cells past the end of the text show glyph 0, so the whole grid gets painted. The mask
        // keeps the code within the strip's 128 glyphs; with cells 10 high, A (65) is copied from
        // y = 650.
        const int32_t code = at < length ? (static_cast<unsigned char>(m_text[at]) & 0x7F) : 0;
        const int cx = x + i * m_cellWidth, cy = y + row * m_cellHeight;
        if (m_enabled) {
          context->DrawBmp(cx, cy, m_cellWidth, ch, m_strip, 0, code * m_cellHeight);
        } else {
          context->DrawBmpAlpha(cx, cy, m_cellWidth, ch, m_strip, m_disabledAlpha, 0, code * m_cellHeight);
        }
      }
    }
  }
  // The frame comes last because DrawBackground clears the area it lies in.
  if (HasFocus()) DrawFocusFrame(context);
}

void CPvlCtrlCharEditText::Destroy() {
  if (m_editing) {
    // Cleared before the focus is given up, so an OnFocusLost that follows does not report the
    // unfinished text.
    m_editing = false;
    SetFocusIndex(-1);
    m_dirty = true;
  }
  std::free(m_text);
  // The null pointer makes SetText and Draw do nothing until Create allocates a new buffer, and
  // lets the destructor free it again without harm.
  m_text = nullptr;
  m_created = false;
  CPvlControl::Destroy();
}

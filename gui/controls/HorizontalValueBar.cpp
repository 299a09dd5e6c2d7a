/*
 * Runs a value bar that is set by dragging along the bar, by dragging up or down on its text box,
 * with the arrow keys, or by typing into the box. m_dragState tells the drags apart, 1 for the bar
 * and 2 for the text box, and m_editing sends keys and mouse to the text engine instead. New
 * values go to the owner through OnControlValueChanged and typed text through
 * OnControlDataChanged; m_value changes in SetValue, so the bar shows what the owner sets back.
 * The displayed text is separate from the value and comes from SetText.
 */
#include "gui/controls/HorizontalValueBar.h"

#include <algorithm>

#include "gui/controls/PvlCtrlSupport.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlKeyCodes.h"

// The control owns the engine and deletes it in the destructor. The engine is given this control
// as its host, and Enter comes back through OnEnter.
CWyCtrlHorizontalValueBar::CWyCtrlHorizontalValueBar() : m_engine(new CPvlEditTextEngine(this, 1024)) {}

CWyCtrlHorizontalValueBar::~CWyCtrlHorizontalValueBar() { delete m_engine; }

bool CWyCtrlHorizontalValueBar::Create(const HorizontalValueBarParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr || p->background == nullptr || p->fill == nullptr) return false;
  // The bar takes its size from the back picture; without one it has none.
  if ((p->width == 0 || p->height == 0) && p->back == nullptr) return false;
  m_backgroundX = p->backgroundX;
  m_backgroundY = p->backgroundY;
  m_background = p->background;
  m_fill = p->fill;
  m_fillX = p->fillX;
  m_fillY = p->fillY;
  m_fillWidth = p->fillWidth != 0 ? p->fillWidth : m_fill->GetWidth();
  m_fillHeight = p->fillHeight != 0 ? p->fillHeight : m_fill->GetHeight();
  m_textX = p->textX;
  m_textY = p->textY;
  m_textLength = p->textLength;
  m_strip = p->strip;
  // Without a strip the cell falls back to 1 by 1 rather than 0. With one, the height is a 128th
  // of the strip, since the cells are stacked by character code: 1536 gives 12.
  m_cellWidth = p->cellWidth != 0 ? p->cellWidth : (m_strip != nullptr ? m_strip->GetWidth() : 1);
  m_cellHeight = p->cellHeight != 0 ? p->cellHeight : (m_strip != nullptr ? m_strip->GetHeight() / 128 : 1);
  SetMin(p->minimum);
  SetMax(p->maximum);
  m_origin = p->origin;
  m_drag.unit = p->unitFactor;
  m_drag.scale = p->dragScale != 0.0f ? p->dragScale : 10.0f;
  m_drag.fine = p->fineFactor;
  m_proportional = p->proportional != 0;
  m_font = p->font;
  m_textColour = p->textColour;
  m_showText = p->showText != 0;
  m_randomPicture = p->randomPicture != 0;
  m_back = p->back;
  // Has to follow the cell size fallbacks above, because the engine takes the resolved sizes.
  m_engine->SetFixedFont(m_strip, 0x2B0000FF, 0xFF000000, m_cellWidth, m_cellHeight, 0);
  m_engine->m_proportional = m_proportional;
  if (m_proportional) {
    m_engine->m_font = m_font;
    m_engine->m_textColour = m_textColour;
  }
  // m_back is not null when it is read here: a zero width or height without a back picture was
  // refused at the top.
  const int32_t width = p->width != 0 ? p->width : m_back->GetWidth();
  const int32_t height = p->height != 0 ? p->height : m_back->GetHeight();
  CPvlControl::Create(p->x, p->y, width, height, bindingId);
  m_bindingSubId = bindingSubId;
  m_enabled = true;
  m_dirty = true;
  m_dragState = 0;
  m_editing = false;
  return true;
}

void CWyCtrlHorizontalValueBar::SetOrigin(int32_t origin, bool redraw) {
  if (origin == m_origin) return;
  m_origin = origin;
  if (redraw) m_dirty = true;
}

void CWyCtrlHorizontalValueBar::SetValue(int32_t value, bool redraw) {
  // The upper bound is raised to the minimum when the range is reversed, as std::clamp needs
  // ordered bounds.
  value = std::clamp(value, GetMin(), std::max(GetMin(), GetMax()));
  if (value == m_value) return;
  m_value = value;
  if (redraw) m_dirty = true;
}

void CWyCtrlHorizontalValueBar::SetText(const void* text, bool redraw) {
  // Null leaves the old text in place; an empty string is what clears it.
  if (text == nullptr) return;
  m_text = static_cast<const char*>(text);
  if (redraw) m_dirty = true;
}

// The hit area is taller than the fill, by 2 pixels above and 4 below. For a fill at y 5 and 6
// high, rows 3 to 14 count.
bool CWyCtrlHorizontalValueBar::InBar(int32_t x, int32_t y) const {
  return x >= m_fillX && x < m_fillX + m_fillWidth && y >= m_fillY - 2 && y < m_fillY + m_fillHeight + 4;
}

// The box is measured in whole cells, even for proportional text: 3 cells of 7 from x 40 cover 40
// to 60.
bool CWyCtrlHorizontalValueBar::InTextBox(int32_t x, int32_t y) const {
  return x >= m_textX && x < m_textX + m_textLength * m_cellWidth && y >= m_textY && y < m_textY + m_cellHeight;
}

void CWyCtrlHorizontalValueBar::Report(int32_t value) {
  // Checked against the drag's own value and not m_value, so a drag does not depend on how soon,
  // or whether, the owner sets the value back.
  if (value == m_drag.current) return;
  m_drag.current = value;
  if (m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
}

void CWyCtrlHorizontalValueBar::BarPress(int32_t x, int32_t y) {
  m_dragState = 1;
  // Pressing the bar abandons an open entry: the typed text is not sent to the owner. This comes
  // before the focus test because CloseField resets m_focusIndex.
  if (m_editing) CloseField();
  if (m_focusIndex != kBarFocus) {
    if (m_takesFocusOnPress) {
      SetFocusIndex(kBarFocus);
    } else {
      ClearKeyFocus(nullptr);
    }
  }
  TakeCapture();
  // The bar jumps to the pressed point. x is made relative to the fill, so its left edge counts as
  // 0.
  const int32_t value = zuctl::ValueBarValueAt(x - m_fillX, GetMin(), GetMax(), m_fillWidth);
  if (value != GetValue() && m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
  // Further movement is counted from the pressed value, not from whatever the owner has set.
  m_drag.BeginBar(value);
  m_lastPoint = PvlPoint{x, y};
}

bool CWyCtrlHorizontalValueBar::OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  GetStepFactor();
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  // The bar is tested before the text box and wins where the two overlap.
  if (InBar(x, y)) {
    BarPress(x, y);
    return true;
  }
  if (!InTextBox(x, y)) return false;
  m_dragState = 2;
  if (m_focusIndex != 1) {
    if (m_takesFocusOnPress) {
      SetFocusIndex(1);
    } else {
      ClearKeyFocus(nullptr);
    }
  }
  TakeCapture();
  // With the field open, the press goes to the engine, with x counted from the text's left edge;
  // otherwise it starts a vertical drag from the current value.
  if (m_editing) {
    m_engine->OnMouseDown(mouse, x - m_textX);
    return true;
  }
  m_drag.BeginText(GetValue());
  m_lastPoint = PvlPoint{x, y};
  return true;
}

bool CWyCtrlHorizontalValueBar::OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  bool handled = false;
  if ((InBar(x, y) || InTextBox(x, y)) && m_owner != nullptr) {
    m_owner->OnControlMouseMove(this, x, y, mods);
    handled = true;
  }
  // Without the capture there is no drag, and the result only says whether the owner was told of
  // the move.
  if (!HoldsCapture()) return handled;
  const bool shift = (mods & kPvlShift) != 0;
  if (m_dragState == 1) {
    const int32_t dx = x - m_lastPoint.x;
    if (dx != 0) {
      // Shift asks for the fine drag and also replaces the owner's step factor with 1.
      Report(m_drag.MoveBar(dx, shift, GetMin(), GetMax(), m_fillWidth, shift ? 1.0f : GetStepFactor()));
      // Each move is measured from the one before: x going from 100 to 103 to 105 gives 3 and then
      // 2. Without this line, earlier movement would be counted again.
      m_lastPoint = PvlPoint{x, y};
    }
    return true;
  }
  if (m_dragState == 2) {
    if (m_editing) {
      m_engine->OnMouseDrag(mouse, x - m_textX);
      return true;
    }
    // Screen y grows downwards, so the subtraction is turned round to make upward movement
    // positive: from 50 to 46 gives 4.
    const int32_t dy = m_lastPoint.y - y;
    if (dy != 0) {
      Report(m_drag.MoveText(dy, shift, GetMin(), GetMax(), shift ? 1.0f : GetStepFactor()));
      m_lastPoint = PvlPoint{x, y};
    }
    return true;
  }
  return handled;
}

bool CWyCtrlHorizontalValueBar::OnLButtonDblClk(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  // On the bar a double click is simply another press, and the owner is not asked about it first.
  if (InBar(x, y)) {
    BarPress(x, y);
    return true;
  }
  if (!InTextBox(x, y)) return false;
  if (m_owner != nullptr) m_owner->OnControlLButtonDblClk(this, x, y, mods);
  if (m_numericEntry) {
    SetFocusIndex(1);
    m_editing = true;
    m_engine->SetText(m_text.c_str());
    m_engine->SetCaret(m_engine->GetLength());
    // The whole text starts out selected. The engine draws no caret while there is a selection, so
    // the highlight is what shows that the field is open.
    m_engine->SetSelection(0, m_engine->GetLength());
    // Replaces the colour set in Create for the engine alone; outside editing, DrawValueText uses
    // the control's own m_textColour.
    m_engine->m_textColour = 0xFF000000;
    m_dirty = true;
  }
  return true;
}

bool CWyCtrlHorizontalValueBar::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods)) return true;
  DropCapture();
  return true;
}

bool CWyCtrlHorizontalValueBar::OnCaptureReleased(CPvlMouse*) {
  // An owner that returns true keeps the drag state as it is; otherwise the drag ends here.
  if (m_owner == nullptr || !m_owner->OnControlCaptureReleased(this)) m_dragState = 0;
  return true;
}

bool CWyCtrlHorizontalValueBar::HandleKeyDown(int32_t code, int32_t, int32_t mods) {
  if (m_editing) {
    pvlctrl::EntryKey(this, m_engine, code, mods);
    return false;
  }
  // The arrow keys are ignored during a mouse drag, so the two do not change the value at once.
  if (HoldsCapture()) return false;
  int32_t value = GetValue();
  if (code == kPvlKeyLeft || code == kPvlKeyDown) {
    value -= 1;
  } else if (code == kPvlKeyRight || code == kPvlKeyUp) {
    value += 1;
  } else {
    return false;
  }
  // At a limit the key is still taken but nothing is reported: with a maximum of 100, Right at 100
  // makes 101, which is clamped back to 100.
  value = std::clamp(value, GetMin(), std::max(GetMin(), GetMax()));
  if (value != GetValue() && m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
  return true;
}

bool CWyCtrlHorizontalValueBar::HandleChar(int32_t character) {
  if (!m_editing) return false;
  m_engine->OnChar(character);
  return true;
}

void CWyCtrlHorizontalValueBar::Idle(uint32_t) {
  if (m_editing) m_engine->BlinkTick();
  Update(false, false);
}

// Sends nothing to the owner, so closing by itself discards the entry; OnEnter delivers the text
// before calling this. Calling it on a closed field does nothing.
void CWyCtrlHorizontalValueBar::CloseField() {
  if (!m_editing) return;
  m_editing = false;
  m_focusIndex = -1;
  m_dirty = true;
}

void CWyCtrlHorizontalValueBar::OnEnter(CPvlEditTextEngine*) {
  if (m_owner != nullptr) m_owner->OnControlDataChanged(this, m_engine->GetText());
  CloseField();
}

void CWyCtrlHorizontalValueBar::Destroy() {
  m_dragState = 0;
  CPvlControl::Destroy();
  m_enabled = false;
  m_dirty = false;
  m_created = false;
}

void CWyCtrlHorizontalValueBar::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, x, y, w, h, m_background, m_backgroundX, m_backgroundY);
  DrawFill(context);
  // The strip is needed for proportional text too; without it neither the value text nor the entry
  // field is drawn.
  if (m_strip != nullptr && m_showText) DrawValueText(context);
  if (HasFocus()) DrawFocusFrame(context);
}

void CWyCtrlHorizontalValueBar::DrawFill(CPvlDrawContext* context) {
  const int x = m_bounds.left, y = m_bounds.top;
  const float alpha = m_enabled ? 1.0f : m_disabledAlpha;
  if (m_back != nullptr) context->DrawBmpAlpha(x, y, m_bounds.Width(), m_bounds.Height(), m_back, alpha, 0, 0);
  // At the minimum, the random picture stands in for the fill. If the picture cannot be found,
  // just the back is shown.
  if (m_randomPicture && m_value == m_min) {
    CPvlBmp* random = ContextBitmap(GetEditorContext(), "HorizontalValueBar_RND");
    if (random != nullptr) {
      context->DrawBmpAlpha(x + m_fillX, y + m_fillY + 1, m_fillWidth, m_fillHeight, random, alpha, 0, 0);
    }
    return;
  }
  const zuctl::FillSpan span = zuctl::ValueBarFill(m_value, m_min, m_max, m_origin, m_fillWidth);
  if (span.width <= 0 || m_fill == nullptr) return;
  // span.start is used for both the target and the source column, so the fill picture is uncovered
  // in place instead of sliding. A start of 30 and a width of 20 shows its columns 30 to 49.
  context->DrawBmpAlpha(x + m_fillX + span.start, y + m_fillY + 1, span.width, m_fillHeight, m_fill, alpha, span.start,
                        0);
}

void CWyCtrlHorizontalValueBar::DrawValueText(CPvlDrawContext* context) {
  const int x = m_bounds.left + m_textX, y = m_bounds.top + m_textY;
  if (m_editing) {
    m_engine->Draw(context, x, y, m_textLength * m_cellWidth + 1, m_cellHeight);
    return;
  }
  // At most 31 characters are shown, whatever the length of the stored text.
  const std::string text = m_text.substr(0, 31);
  if (m_proportional && m_font != nullptr) {
    // Font text fades through the alpha of its colour when disabled; text from the strip is drawn
    // the same either way.
    const uint32_t colour = m_enabled ? m_textColour : pvlctrl::ScaleAlpha(m_textColour, m_disabledAlpha);
    context->DrawFontText(x, y, text.c_str(), m_textLength * m_cellWidth, m_font, colour, false);
  } else {
    context->DrawFixedText(x, y, text.c_str(), m_textLength, m_strip, m_cellWidth, m_cellHeight);
  }
}

void CWyCtrlHorizontalValueBar::DrawFocusFrame(CPvlDrawContext* context) {
  // A focus colour of 0 turns the marks off.
  if (m_focusColour == 0) return;
  if (m_focusIndex == 1) {
    // The marks sit 2 pixels outside the text: for text at x 40 with 3 cells of 7, they start at
    // 38 and span 23.
    pvlctrl::CornerMarks(context, m_bounds.left + m_textX - 2, m_bounds.top + m_textY - 2,
                         m_textLength * m_cellWidth + 2, m_cellHeight + 2, m_focusColour);
  } else if (m_focusIndex == kBarFocus) {
    pvlctrl::CornerMarks(context, m_bounds.left + m_fillX - 3, m_bounds.top + m_fillY - 3, m_fillWidth + 5,
                         m_fillHeight + 5, m_focusColour);
  }
}

/*
 * Implements three controls that draw one frame of a vertical bitmap strip: a push switch, the
 * same switch with a text label, and a slide switch that follows the pointer. Input does not
 * change the value here; it is reported to the owner, and SetValue stores what comes back. A mouse
 * press opens an edit with OnControlBeginEdit and a later step closes it with OnControlEndEdit.
 * The text switch reuses the push switch's input and frame drawing and adds only the label.
 */
#include "gui/controls/PvlCtrlSwitch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gui/controls/PvlCtrlSupport.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"

bool CPvlCtrlSwitch::Create(const SwitchParams* params, int32_t bindingId, int32_t bindingSubId) {
  // At least one state is required, since the frame count computed from it divides the skin's
  // height below.
  if (params == nullptr || params->skin == nullptr || params->states < 1) return false;
  m_skin = params->skin;
  m_background = params->background;
  m_backgroundX = params->backgroundX;
  m_backgroundY = params->backgroundY;
  m_states = params->states;
  m_disabledFrame = params->disabledFrame != 0;
  m_state = PvlSwitchState{};
  m_state.singleImage = params->singleImage != 0;
  m_totalFrames = PvlSwitchState::TotalFrames(m_states, m_state.singleImage, m_disabledFrame);
  const int32_t width = params->width != 0 ? params->width : m_skin->GetWidth();
  // Frames are stacked vertically: a skin 120 pixels high with 4 frames gives a control 30 pixels
  // high. An explicit height replaces this.
  const int32_t height = params->height != 0 ? params->height : m_skin->GetHeight() / m_totalFrames;
  CPvlControl::Create(params->x, params->y, width, height, bindingId);
  m_bindingSubId = bindingSubId;
  SetMin(0);
  SetMax(m_states - 1);
  m_state.maximum = m_states - 1;
  m_enabled = true;
  m_switchCreated = true;
  return true;
}

void CPvlCtrlSwitch::SetValue(int32_t value, bool redraw) {
  // The control's range and value may have changed since the last call, so they are copied into
  // m_state before it decides. The accepted value is copied back even when redraw is false.
  m_state.minimum = m_min;
  m_state.maximum = m_max;
  m_state.value = m_value;
  if (m_state.SetValue(value) && redraw) m_dirty = true;
  m_value = m_state.value;
}

void CPvlCtrlSwitch::DrawFrame(CPvlDrawContext* context, bool clearFirst) {
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  // Without a background the area has to be cleared, or the previous frame could show through the
  // skin.
  if (clearFirst || m_background == nullptr) context->ClearRect(x, y, w, h);
  if (m_background != nullptr) context->DrawBmp(x, y, w, h, m_background, m_backgroundX, m_backgroundY);
  m_state.value = m_value;
  if (m_enabled) {
    // The source row is the frame number times the control's height: frame 2 at height 30 starts
    // at row 60.
    context->DrawBmp(x, y, w, h, m_skin, 0, m_state.Frame() * h);
  } else if (m_disabledFrame) {
    // A dedicated disabled picture is drawn at full opacity; without one, the normal frame is
    // faded by m_disabledAlpha.
    context->DrawBmpAlpha(x, y, w, h, m_skin, 1.0f, 0, m_state.DisabledFrame(m_states) * h);
  } else {
    context->DrawBmpAlpha(x, y, w, h, m_skin, m_disabledAlpha, 0, m_state.Frame() * h);
  }
}

void CPvlCtrlSwitch::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible || m_skin == nullptr) return;
  DrawFrame(context, false);
  if (HasFocus()) DrawFocusFrame(context);
}

bool CPvlCtrlSwitch::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (!m_enabled) return false;
  if (m_owner == nullptr || m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  // The owner's press handler may have disabled or detached this switch (a dialog's OK runs its
  // command and lets go of its buttons): the press then ends here.
  if (!m_enabled || m_owner == nullptr) return true;
  FocusOnPress();
  TakeCapture();
  m_state.pressed = PvlSwitchState::kPressed;
  m_dirty = true;
  m_owner->OnControlBeginEdit(this);
  // The pressed bit is added only to the reported value; m_value keeps the plain one. The edit is
  // opened first so that this change falls inside it.
  m_owner->OnControlValueChanged(this, static_cast<int32_t>(static_cast<uint32_t>(m_value) | PvlSwitchState::kPressed));
  return true;
}

bool CPvlCtrlSwitch::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  return OnLButtonDown(mouse, x, y, mods);
}

// Only resets the picture and lets go of the mouse. The plain value and the end of the edit are
// reported by OnCaptureReleased.
bool CPvlCtrlSwitch::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods)) return true;
  m_state.pressed = 0;
  m_dirty = true;
  return DropCapture();
}

bool CPvlCtrlSwitch::OnRButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr) m_owner->OnControlRButtonDown(this, x, y, mods);
  return true;
}

bool CPvlCtrlSwitch::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr) m_owner->OnControlMouseMove(this, x, y, mods);
  return true;
}

bool CPvlCtrlSwitch::OnCaptureReleased(CPvlMouse*) {
  // Reset here too, because capture can be lost without a button release. The owner then gets the
  // value without the pressed bit, followed by the end of the edit.
  m_state.pressed = 0;
  m_dirty = true;
  if (m_owner != nullptr) {
    m_owner->OnControlValueChanged(this, m_value);
    m_owner->OnControlEndEdit(this);
  }
  return true;
}

// Space reports a pressed value without opening an edit, and is ignored while the mouse holds the
// switch. The result is false even after a report, so the character counts as unused.
bool CPvlCtrlSwitch::HandleChar(int32_t character) {
  if (character != ' ' || !m_switchCreated || HoldsCapture() || m_owner == nullptr) return false;
  m_owner->OnControlValueChanged(this, static_cast<int32_t>(static_cast<uint32_t>(m_value) | PvlSwitchState::kPressed));
  return false;
}

// The bitmaps are borrowed, so they are dropped and not freed. A null m_skin also makes Draw
// return early.
void CPvlCtrlSwitch::OnDestroyed() {
  m_skin = nullptr;
  m_background = nullptr;
  m_states = 0;
  m_totalFrames = 0;
  m_switchCreated = false;
  m_state = PvlSwitchState{};
}

void CPvlCtrlSwitch::Destroy() {
  m_created = true;  // the base cleanup always runs in full
  CPvlControl::Destroy();
  OnDestroyed();
}

CPvlCtrlTextSwitch::~CPvlCtrlTextSwitch() { std::free(m_text); }

// The text is copied, while the font is only referenced and must outlive the switch. Null text
// gives a switch without a label.
bool CPvlCtrlTextSwitch::Create(const TextSwitchParams* params, int32_t bindingId, int32_t bindingSubId) {
  if (params == nullptr) return false;
  m_font = params->font;
  std::free(m_text);
  m_text = nullptr;
  if (params->text != nullptr) {
    const size_t n = std::strlen(params->text) + 1;
    m_text = static_cast<char*>(std::malloc(n));
    if (m_text != nullptr) std::memcpy(m_text, params->text, n);
  }
  m_textColour = params->textColour;
  m_hAlign = params->hAlign;
  m_hMargin = params->hMargin;
  m_vAlign = params->vAlign;
  m_vOffset = params->vOffset;
  return CPvlCtrlSwitch::Create(params, bindingId, bindingSubId);
}

void CPvlCtrlTextSwitch::SetText(const void* text, bool redraw) {
  if (text == nullptr) return;
  const size_t n = std::strlen(static_cast<const char*>(text)) + 1;
  // Copying before freeing keeps the old label if memory runs out and allows text to point into
  // it.
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy == nullptr) return;
  std::memcpy(copy, text, n);
  std::free(m_text);
  m_text = copy;
  if (redraw) m_dirty = true;
}

void CPvlCtrlTextSwitch::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible || m_skin == nullptr) return;
  // The label's line may reach past the frame: its whole cell is cleared first.
  const PvlRect cell = LineCell();
  if (cell.top != m_bounds.top || cell.bottom != m_bounds.bottom)
    pvlctrl::PaintTextCell(context, cell, m_bounds, m_background, m_backgroundX, m_backgroundY);
  // The frame is painted after the text cell, which would otherwise cover it, and before the
  // label.
  DrawFrame(context, true);
  DrawLabel(context);
  if (HasFocus()) DrawFocusFrame(context);
}

void CPvlCtrlTextSwitch::DrawLabel(CPvlDrawContext* context) {
  if (m_font == nullptr || m_text == nullptr) return;
  const PvlTextPlace place = GetTextPlace();
  uint32_t colour = m_textColour;
  if (!m_enabled) {
    // Scales only the top byte: alpha 255 at a factor of 0.5 becomes 127, and the colour itself
    // stays.
    const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(colour >> 24) * m_disabledAlpha);
    colour = (alpha << 24) | (colour & 0x00FFFFFFu);
  }
  context->DrawFontText(place.x, place.y, m_text, place.room, m_font, colour, false);
}

// Gives the top of the line in the same coordinates as m_bounds. An offset that would put it above
// the control is raised to the upper edge; an unknown alignment also starts there.
int32_t CPvlCtrlTextSwitch::LineTop() const {
  if (m_font == nullptr) return m_bounds.top;
  const int32_t H = m_bounds.Height();
  int32_t y = 0;
  if (m_vAlign == 0) {
    y = m_vOffset;
  } else if (m_vAlign == 1) {
    y = PvlTextTopCentred(*m_font, H, m_vOffset);
  } else if (m_vAlign == 2) {
    y = PvlTextTopBottomAligned(*m_font, H, m_vOffset);
  }
  return m_bounds.top + std::max(y, 0);
}

PvlRect CPvlCtrlTextSwitch::LineCell() const {
  return pvlctrl::TextCell(m_bounds, LineTop(), m_font != nullptr ? m_font->cellHeight : 0);
}

// Includes the rows where the label's line sticks out, so they belong to the area reported as
// drawn.
PvlRect CPvlCtrlTextSwitch::GetDrawnArea() const { return pvlctrl::Joined(CPvlControl::GetDrawnArea(), LineCell()); }

PvlTextPlace CPvlCtrlTextSwitch::GetTextPlace() const {
  PvlTextPlace place;
  if (m_font == nullptr || m_text == nullptr) return place;
  const int32_t W = m_bounds.Width();
  const int32_t textWidth = PvlMeasureText(m_font, m_text);
  int32_t x = 0, available = W;
  // For width 100, text 40 and margin 5: left starts at 5 with room 95, centred at 35 with room
  // 100, right at 55 with room 95. Text too wide for its place starts at 0.
  switch (m_hAlign) {
    case 0:
      x = m_hMargin;
      available = W - m_hMargin;
      break;
    case 1:
      x = (W - textWidth) / 2 + m_hMargin;
      break;
    case 2:
      available = W - m_hMargin;
      x = available - textWidth;
      break;
    default:
      break;
  }
  place.x = m_bounds.left + std::max(x, 0);
  place.y = LineTop();
  place.needed = textWidth;
  place.room = available;
  place.height = m_font->textHeight;
  return place;
}

bool CPvlCtrlSlideSwitch::Create(const SlideSwitchParams* params, int32_t bindingId, int32_t bindingSubId) {
  if (params == nullptr || params->strip == nullptr) return false;
  m_params = *params;
  // Raised to 1 before the division below and before the range 0 to frames - 1 is set.
  if (m_params.frames < 1) m_params.frames = 1;
  if (m_params.width == 0) m_params.width = m_params.strip->GetWidth();
  if (m_params.height == 0) m_params.height = m_params.strip->GetHeight() / m_params.frames;
  CPvlControl::Create(m_params.x, m_params.y, m_params.width, m_params.height, bindingId);
  m_bindingSubId = bindingSubId;
  SetMin(0);
  SetMax(m_params.frames - 1);
  m_enabled = true;
  return true;
}

int32_t CPvlCtrlSlideSwitch::PositionAt(int32_t y) const {
  return PvlSlidePosition(y, m_params.height, m_params.frames);
}

void CPvlCtrlSlideSwitch::SetValue(int32_t value, bool redraw) {
  // std::clamp needs a lower bound no greater than the upper one, so a maximum below m_min is
  // lifted to it.
  value = std::clamp(value, m_min, std::max(m_min, m_max));
  if (value != m_value) {
    m_value = value;
    if (redraw) m_dirty = true;
  }
}

void CPvlCtrlSlideSwitch::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, x, y, w, h, m_params.background, m_params.backgroundX, m_params.backgroundY);
  // The value's range can differ from the strip's, so the frame is limited separately to stay
  // inside the bitmap.
  const int32_t frame = std::clamp(m_value, 0, m_params.frames - 1);
  if (m_enabled) {
    context->DrawBmp(x, y, w, h, m_params.strip, 0, frame * h);
  } else {
    context->DrawBmpAlpha(x, y, w, h, m_params.strip, m_disabledAlpha, 0, frame * h);
  }
}

// Reports the position under the pointer only if it differs from m_value. As m_value is not
// written here, the same position is reported again on further moves until SetValue has stored it.
void CPvlCtrlSlideSwitch::Follow(int32_t y) {
  const int32_t position = PositionAt(y);
  if (position != m_value && m_owner != nullptr) m_owner->OnControlValueChanged(this, position);
}

bool CPvlCtrlSlideSwitch::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (!m_enabled) return false;
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  DropEditorKeyFocus();
  m_dragX = x;
  m_dragY = y;
  TakeCapture();
  // Opened before Follow, so a jump to the pressed position already belongs to the edit.
  if (m_owner != nullptr) m_owner->OnControlBeginEdit(this);
  Follow(y);
  return true;
}

bool CPvlCtrlSlideSwitch::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  return OnLButtonDown(mouse, x, y, mods);
}

bool CPvlCtrlSlideSwitch::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  // Without capture the pointer is merely passing over, and the value must not follow it.
  if (HoldsCapture()) Follow(y);
  return true;
}

bool CPvlCtrlSlideSwitch::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) {
  // A release without a held press sends no end of edit. Otherwise the edit is closed while the
  // capture is still held.
  if (!HoldsCapture()) return false;
  if (m_owner != nullptr) m_owner->OnControlEndEdit(this);
  DropCapture();
  return true;
}

bool CPvlCtrlSlideSwitch::OnRButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr) m_owner->OnControlRButtonDown(this, x, y, mods);
  return true;
}

void CPvlCtrlSlideSwitch::Destroy() {
  m_created = false;
  CPvlControl::Destroy();
}

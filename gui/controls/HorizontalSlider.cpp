/*
 * Turns mouse presses and drags on four horizontal controls into values, and paints the controls
 * from bitmaps. A press takes the mouse capture, a zuctl helper maps x to a value, and the owner
 * is told the result. The fader and the slide switch do not store the value they find under the
 * mouse: the picture changes when the owner calls SetValue. The position marker and the length bar
 * store it first and then report. Create sets the size, range and pictures that the mouse and
 * drawing code rely on, so it has to succeed first.
 */
#include "gui/controls/HorizontalSlider.h"

#include <algorithm>

#include "gui/controls/PvlCtrlSupport.h"
#include "gui/controls/SliderMath.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"

namespace {

// std::clamp is undefined when the upper bound is below the lower one, so the upper bound is
// raised to the minimum. A range of 10 to 5 therefore yields 10 for any value.
int32_t ClampTo(CPvlControl* control, int32_t value) {
  return std::clamp(value, control->GetMin(), std::max(control->GetMin(), control->GetMax()));
}

}  // namespace

bool CPvlCtrlHorizontalSlider::Create(const HorizontalSliderParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr || p->thumb == nullptr) return false;
  m_params = *p;
  // Raised before the division below, which would otherwise divide by zero. With a thumb strip 640
  // high and 32 frames, the default height is 20.
  if (m_params.frames < 1) m_params.frames = 1;
  const int32_t width = p->width != 0 ? p->width : p->thumb->GetWidth();
  const int32_t height = p->height != 0 ? p->height : p->thumb->GetHeight() / m_params.frames;
  CPvlControl::Create(p->x, p->y, width, height, bindingId);
  m_bindingSubId = bindingSubId;
  SetMin(p->minimum);
  SetMax(p->maximum);
  m_enabled = true;
  m_dirty = true;
  m_minOffset = 0;
  return true;
}

int32_t CPvlCtrlHorizontalSlider::GetFrame() const {
  // The height is kept at 1 or more because it divides the strip height. A strip 640 high in a
  // control 20 high holds 20-pixel pictures 0 to 31, and that count limits the frame even if
  // m_params.frames is larger.
  const int32_t h = std::max(1, m_bounds.Height());
  const int32_t pictures = m_params.thumb != nullptr ? m_params.thumb->GetHeight() / h : 1;
  return zuctl::SliderFrame(m_value, m_min, m_max, m_params.frames, m_minOffset != 0, pictures);
}

void CPvlCtrlHorizontalSlider::SetBackground(CPvlBmp* bmp, bool redraw) {
  m_params.background = bmp;
  if (redraw) m_dirty = true;
}

void CPvlCtrlHorizontalSlider::SetValue(int32_t value, bool redraw) {
  value = ClampTo(this, value);
  // The value is stored even with redraw false; the control then keeps its old picture until
  // something else marks it dirty.
  if (value != m_value && redraw) m_dirty = true;
  m_value = value;
}

bool CPvlCtrlHorizontalSlider::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  // An owner that handles the press itself stops everything below: no edit begins and no capture
  // is taken.
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  // With this modifier bit set, the owner may supply a default value. It is stored before the drag
  // values are set, so the report below already carries it.
  if ((mods & 2) != 0 && m_owner != nullptr) {
    int32_t value = 0;
    if (m_owner->GetControlDefaultValue(this, &value)) SetValue(value, true);
  }
  m_lastPoint = PvlPoint{x, y};
  // The press does not move the thumb to the mouse. The drag values start at the current value,
  // and the first move that maps to a different one is what changes it.
  m_rawDragValue = m_dragValue = m_value;
  if (m_owner != nullptr) {
    m_owner->OnControlBeginEdit(this);
    m_owner->OnControlValueChanged(this, m_value);
  }
  TakeCapture();
  DropEditorKeyFocus();
  return true;
}

bool CPvlCtrlHorizontalSlider::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDblClk(this, x, y, mods)) return true;
  return OnLButtonDown(mouse, x, y, mods);
}

// Gives up the capture without ending the edit; OnControlEndEdit is sent from OnCaptureReleased.
bool CPvlCtrlHorizontalSlider::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) {
  DropCapture();
  return true;
}

bool CPvlCtrlHorizontalSlider::OnRButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr) m_owner->OnControlRButtonDown(this, x, y, mods);
  return true;
}

// Closes the edit that OnLButtonDown opened. Sending the end here ties it to the loss of the
// capture rather than to the button message.
bool CPvlCtrlHorizontalSlider::OnCaptureReleased(CPvlMouse*) {
  SetCursor(-1);
  ApplyCursor();
  if (m_owner != nullptr) m_owner->OnControlEndEdit(this);
  return true;
}

bool CPvlCtrlHorizontalSlider::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  if (!HoldsCapture()) return false;
  int32_t value = 0;
  // When the helper returns false there is no value for this x, and the drag keeps the last one.
  if (zuctl::SliderValueAt(x, m_bounds.Width(), m_params.leftMargin, m_params.rightMargin, m_min, m_max, &value)) {
    // Compared with the last reported value, not with m_value, which changes only through
    // SetValue. Moving within the same step therefore sends no repeated report, even if the owner
    // has not set the value back.
    if (value != m_dragValue) {
      m_dragValue = m_rawDragValue = value;
      if (m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
    }
  }
  m_lastPoint = PvlPoint{x, y};
  return true;
}

void CPvlCtrlHorizontalSlider::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, x, y, w, h, m_params.background, m_params.backgroundX, m_params.backgroundY);
  if (m_params.track != nullptr) context->DrawBmp(x, y, w, h, m_params.track, 0, 0);
  // Disabling fades the thumb alone; the background and the track are drawn as before.
  const float alpha = m_enabled ? 1.0f : m_disabledAlpha;
  context->DrawBmpAlpha(x, y, w, h, m_params.thumb, alpha, 0, GetFrame() * h);
}

bool CPvlCtrlHorizontalSlideSwitch::Create(const SlideSwitchParams* p, int32_t bindingId, int32_t bindingSubId) {
  // Fewer than one frame is refused here, whereas the fader raises it to 1. This keeps the height
  // division valid and the range from 0 to frames - 1, for example 0 to 3 for four frames.
  if (p == nullptr || p->strip == nullptr || p->frames < 1) return false;
  m_params = *p;
  if (m_params.width == 0) m_params.width = p->strip->GetWidth();
  if (m_params.height == 0) m_params.height = p->strip->GetHeight() / p->frames;
  CPvlControl::Create(p->x, p->y, m_params.width, m_params.height, bindingId);
  m_bindingSubId = bindingSubId;
  SetMin(0);
  SetMax(p->frames - 1);
  m_enabled = true;
  return true;
}

void CPvlCtrlHorizontalSlideSwitch::SetValue(int32_t value, bool redraw) {
  value = ClampTo(this, value);
  if (value != m_value && redraw) m_dirty = true;
  m_value = value;
}

bool CPvlCtrlHorizontalSlideSwitch::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  // A disabled switch swallows the press before the owner hears of it.
  if (!m_enabled) return true;
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  DropEditorKeyFocus();
  m_lastPoint = PvlPoint{x, y};
  TakeCapture();
  if (m_owner != nullptr) m_owner->OnControlBeginEdit(this);
  const int32_t position = zuctl::SlideSwitchPositionAt(x, m_bounds.Width(), m_params.frames);
  // Pressing the position already shown opens an edit but reports no value. A new position is
  // reported without being stored, so the switch moves when the owner calls SetValue.
  if (position != m_value && m_owner != nullptr) m_owner->OnControlValueChanged(this, position);
  return true;
}

bool CPvlCtrlHorizontalSlideSwitch::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  // The second press of a quick pair is treated as a normal press, so fast clicking loses no
  // position change.
  return OnLButtonDown(mouse, x, y, mods);
}

bool CPvlCtrlHorizontalSlideSwitch::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) {
  // The capture test pairs the end with a press that got as far as opening an edit; a release
  // after a press the owner handled sends nothing from here. Unlike in the fader, the edit ends
  // before the capture is dropped.
  if (m_enabled && HoldsCapture()) {
    if (m_owner != nullptr) m_owner->OnControlEndEdit(this);
    DropCapture();
  }
  return true;
}

bool CPvlCtrlHorizontalSlideSwitch::OnRButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_enabled && m_owner != nullptr) m_owner->OnControlRButtonDown(this, x, y, mods);
  return true;
}

void CPvlCtrlHorizontalSlideSwitch::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, x, y, w, h, m_params.background, m_params.backgroundX, m_params.backgroundY);
  // Without a disabled picture, the switch looks the same disabled as enabled.
  if (!m_enabled && m_disabledPicture != nullptr) {
    context->DrawBmp(x, y, w, h, m_disabledPicture, 0, 0);
    return;
  }
  // Limits the source row to the strip: value 2 in a switch 18 high reads from row 36, and a value
  // beyond the last frame shows the last frame.
  const int32_t frame = std::clamp(m_value, 0, std::max(0, m_params.frames - 1));
  context->DrawBmp(x, y, w, h, m_params.strip, 0, frame * h);
}

bool ZuSlider::Create(const CEditorContext* context, int32_t x, int32_t y, int32_t width, int32_t height,
                      CPvlBmp* background, int32_t backgroundX, int32_t backgroundY, int32_t bindingId) {
  if (width < 1) return false;
  m_arrow = ContextBitmap(context, "Image_RedArrow_Up_W6");
  m_background = background;
  m_backgroundX = backgroundX;
  m_backgroundY = backgroundY;
  CPvlControl::Create(x, y, width, height, bindingId);
  m_bindingSubId = 0;
  m_value = 0;
  SetMin(0);
  SetMax(100);
  m_enabled = true;
  m_dirty = true;
  return true;
}

void ZuSlider::SetValue(int32_t value, bool redraw) {
  m_value = value;
  if (redraw) m_dirty = true;
}

// Shared by the press and the drag. It is virtual so that ZuArpLengthBar can change the mapping
// from x to value and keep the mouse handling. The value is stored before the owner is called, so
// an owner that reads it back gets the new one.
void ZuSlider::SetFromPoint(int32_t x) {
  m_value = zuctl::PositionSliderValueAt(x, m_bounds.Width(), m_min, m_max);
  m_dirty = true;
  if (m_owner != nullptr) m_owner->OnControlValueChanged(this, m_value);
}

bool ZuSlider::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  TakeCapture();
  // The marker jumps to the mouse on the press, with no movement needed.
  SetFromPoint(x);
  return true;
}

bool ZuSlider::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  if (!HoldsCapture()) return false;
  SetFromPoint(x);
  return true;
}

bool ZuSlider::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  // If the owner handles the release, the capture is not dropped here, and later moves go on
  // setting the value for as long as it is held.
  if (m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods)) return true;
  DropCapture();
  return true;
}

void ZuSlider::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, x, y, w, h, m_background, m_backgroundX, m_backgroundY);
  // The arrow is optional: without it the background is still painted, but no position shows.
  if (m_arrow == nullptr) return;
  const int aw = m_arrow->GetWidth(), ah = m_arrow->GetHeight();
  const int ax = x + zuctl::PositionSliderArrowX(m_value, w, m_min, m_max);
  // Centres the arrow vertically: one 6 high in a control 20 high starts 7 pixels down.
  context->DrawBmpAlpha(ax, y + (h - ah) / 2, aw, ah, m_arrow, m_enabled ? 1.0f : m_disabledAlpha, 0, 0);
}

bool ZuArpLengthBar::Create(const CEditorContext* context, int32_t x, int32_t y, int32_t bindingId) {
  // The frame picture also gives the bar its size, so its absence fails the creation before the
  // base control is touched.
  m_frame = ContextBitmap(context, "HorizontalValueBar_ArpLength_Back");
  if (m_frame == nullptr) return false;
  CPvlControl::Create(x, y, m_frame->GetWidth(), m_frame->GetHeight(), bindingId);
  m_disabledAlpha = 0.25f;
  m_value = 0;
  SetMin(0);
  SetMax(127);
  m_bindingSubId = 0;
  m_enabled = true;
  return true;
}

void ZuArpLengthBar::SetFromPoint(int32_t x) {
  m_value = zuctl::ArpLengthValueAt(x, m_bounds.Width(), m_min, m_max);
  m_dirty = true;
  if (m_owner != nullptr) m_owner->OnControlValueChanged(this, m_value);
}

void ZuArpLengthBar::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  context->ClearRect(x, y, w, h);
  context->DrawBmpAlpha(x, y, w, h, m_frame, m_enabled ? 1.0f : m_disabledAlpha, 0, 0);
  const int fill = zuctl::ArpLengthFillWidth(m_value, w, m_min, m_max);
  if (fill <= 0) return;
  // The disabled fill keeps its hue and lowers the top byte from FF to 80; m_disabledAlpha applies
  // to the frame picture and not to this fill.
  context->SetFillColor(m_enabled ? 0xFF4E62DB : 0x804E62DB);
  // Inset by one pixel at the left, top and bottom, so the frame's border stays visible.
  context->FillRect(x + 1, y + 1, fill, h - 2);
}

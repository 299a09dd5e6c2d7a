/*
 * Turns mouse drags and arrow keys into values for the owner and shows the current value as one
 * frame of a filmstrip. A press fixes the drag mode, opens an edit and takes the capture; moves
 * then report values by that mode, and losing the capture closes the edit. Reporting leaves
 * m_value alone, so the picture follows only when SetValue is called, while m_running,
 * m_lastPosition and m_lastReported carry the drag in the meantime.
 */
#include "gui/controls/PvlCtrlKnob.h"

#include <algorithm>

#include "gui/controls/KnobGeometry.h"
#include "gui/controls/PvlCtrlSupport.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlKeyCodes.h"

bool CPvlCtrlKnob::Create(const KnobParams* params, int32_t bindingId, int32_t bindingSubId) {
  TESKA_THREAD_CHECK(GuiThread());
  if (params == nullptr || params->strip == nullptr) return false;
  m_params = *params;
  m_centreOffset = static_cast<float>(m_params.width) / 2.0f;
  if (m_params.width == 0) m_params.width = m_params.strip->GetWidth();
  // A frame count of 0 or less gives height 0 instead of a division by zero.
  if (m_params.height == 0) m_params.height = m_params.frames > 0 ? m_params.strip->GetHeight() / m_params.frames : 0;
  CPvlControl::Create(m_params.x, m_params.y, m_params.width, m_params.height, bindingId);
  m_bindingSubId = bindingSubId;
  SetMin(m_params.minimum);
  SetMax(m_params.maximum);
  // Create switches stepped frames off, so SetSteppedFrames has to be called after it.
  m_stepped = false;
  m_enabled = true;
  m_dirty = true;
  return true;
}

void CPvlCtrlKnob::SetValue(int32_t value, bool /*redraw*/) {
  // A new value always shows: the owner sets back every value the knob reports, and a knob that
  // waited for a redraw request would keep its old picture until the next full repaint.
  value = std::clamp(value, m_min, std::max(m_min, m_max));
  if (value != m_value) {
    m_value = value;
    m_dirty = true;
  }
}

void CPvlCtrlKnob::SetBackground(CPvlBmp* bmp, bool redraw) {
  // Only the pointer is kept and Draw reads it later, so the bitmap must stay alive until another
  // replaces it.
  m_params.background = bmp;
  if (redraw) m_dirty = true;
}

int32_t CPvlCtrlKnob::GetFrame() const {
  return pvlknob::FrameOf(m_value, m_params.minimum, m_params.maximum, m_params.frames, m_stepped);
}

void CPvlCtrlKnob::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible || m_params.strip == nullptr) return;
  const int w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, m_bounds.left, m_bounds.top, w, h, m_params.background, m_params.backgroundX,
                           m_params.backgroundY);
  // Frames are stacked downwards: frame 10 of a knob 40 pixels high starts at row 400 of the
  // strip.
  const int sy = GetFrame() * h;
  if (m_enabled) {
    context->DrawBmp(m_bounds.left, m_bounds.top, w, h, m_params.strip, 0, sy);
  } else {
    context->DrawBmpAlpha(m_bounds.left, m_bounds.top, w, h, m_params.strip, m_disabledAlpha, 0, sy);
  }
}

void CPvlCtrlKnob::Report(int32_t value) {
  if (m_owner != nullptr) m_owner->OnControlValueChanged(this, value);
}

bool CPvlCtrlKnob::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  // The default is set before the drag state is read below. In linear mode the report further down
  // then passes it to the owner; in circular mode the pointer's position replaces it at once.
  if ((mods & kModCtrl) != 0 && m_owner != nullptr) {
    int32_t value = 0;
    if (m_owner->GetControlDefaultValue(this, &value)) SetValue(value, true);
  }
  m_startX = x;
  m_startY = y;
  m_running = m_lastReported = m_value;
  m_runningF = m_valueF;
  m_lastPosition = m_valueF;
  // The editor's drag mode (the host may ask for another; the editor keeps linear); linear outside
  // an editor.
  const CEditorContext* context = GetEditorContext();
  m_mode = context != nullptr ? context->GetKnobMode() : kLinear;
  // Alt swaps the mode for this drag only: linear becomes circular, and either circular mode
  // becomes linear.
  if ((mods & kModAlt) != 0) m_mode = m_mode == kLinear ? kCircular : kLinear;
  // The edit opens before the first report, which can follow within this same press.
  if (m_owner != nullptr) m_owner->OnControlBeginEdit(this);
  if (m_mode == kCircular) {
    m_lastPosition = pvlknob::CircularPosition(x, y, m_bounds.Width(), m_bounds.Height(), m_centreOffset);
    // The position's share of the range counts from the minimum, so that a knob whose range
    // does not start at 0 reports values inside it.
    m_lastReported = pvlknob::CircularValue(m_lastPosition, m_params.minimum, m_params.maximum);
    Report(m_lastReported);
  } else if (m_mode == kLinear) {
    Report(m_running);
  }
  TakeCapture();
  // This has to come before SetFocusIndex, or it would take away the key focus the knob has just
  // been given.
  DropEditorKeyFocus();
  // A knob that takes the key focus on a press keeps it for the arrow keys.
  if (m_takesFocusOnPress) SetFocusIndex(0);
  return true;
}

bool CPvlCtrlKnob::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDblClk(this, x, y, mods)) return true;
  // If the owner declines the double click, it is handled as a press, and the owner is asked again
  // through OnControlLButtonDown.
  return OnLButtonDown(mouse, x, y, mods);
}

bool CPvlCtrlKnob::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) {
  DropCapture();
  return true;
}

bool CPvlCtrlKnob::OnRButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr) m_owner->OnControlRButtonDown(this, x, y, mods);
  return true;
}

bool CPvlCtrlKnob::OnCaptureReleased(CPvlMouse*) {
  m_cursor = 0;
  ApplyCursor();
  // Closes the edit opened by the press; OnLButtonUp itself only drops the capture.
  if (m_owner != nullptr) m_owner->OnControlEndEdit(this);
  return true;
}

bool CPvlCtrlKnob::HandleKeyDown(int32_t code, int32_t, int32_t mods) {
  // Keys are refused during a drag, so a key's edit cannot nest inside the open one.
  if (HoldsCapture()) return false;
  // A recorded step of 0 still moves the value by 1.
  int32_t step = (mods & kModShift) != 0 ? 1 : std::max(1, m_params.step);
  if (code == kPvlKeyLeft || code == kPvlKeyDown) {
    step = -step;
  } else if (code != kPvlKeyRight && code != kPvlKeyUp) {
    return false;
  }
  const int32_t value = std::clamp(m_value + step, m_min, std::max(m_min, m_max));
  // At the end of the range the key is used up without an edit. With step 4 and minimum 0, Left at
  // 2 reports 0, and Left at 0 reports nothing. Repeats count from m_value, so they advance only
  // once the owner has set the reported value back.
  if (value == m_value || m_owner == nullptr) return true;
  // A key is a whole edit: the owner hears it inside the same brackets as a drag.
  m_owner->OnControlBeginEdit(this);
  Report(value);
  m_owner->OnControlEndEdit(this);
  return true;
}

bool CPvlCtrlKnob::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  if (!HoldsCapture()) return true;
  if (m_mode == kCircular) {
    // m_lastPosition serves as the previous position and also receives the new one, so each move
    // continues from the one before.
    const float p = pvlknob::FollowCircular(
        m_lastPosition, pvlknob::CircularPosition(x, y, m_bounds.Width(), m_bounds.Height(), m_centreOffset),
        &m_lastPosition);
    const int32_t value = pvlknob::CircularValue(p, m_params.minimum, m_params.maximum);
    if (value != m_lastReported) {
      m_lastReported = value;
      Report(value);
    }
  } else if (m_mode == kCircularRelative) {
    const int32_t change = pvlknob::RelativeChange(m_startX, m_startY, x, y, m_bounds.Width() / 2.0,
                                                   m_bounds.Height() / 2.0, m_params.maximum - m_params.minimum);
    // The start point moves only when the value changes, so movements too small to count add up
    // until they do.
    if (change != 0) {
      m_startX = x;
      m_startY = y;
      m_running += change;
      Report(std::clamp(m_running, m_min, std::max(m_min, m_max)));
    }
  } else {
    pvlknob::LinearDrag drag{m_running, m_startY};
    m_running = drag.MoveTo(y, m_params.step, (mods & kModShift) != 0);
    m_startX = x;
    m_startY = y;
    // Clamping spares m_running, so a drag past the end must come back by the same amount before
    // the value moves: with minimum 0 and m_running at -20, 0 stays reported until m_running rises
    // above 0.
    const int32_t value = std::clamp(m_running, m_min, std::max(m_min, m_max));
    if (value != m_lastReported) {
      m_lastReported = value;
      Report(value);
    }
  }
  return true;
}

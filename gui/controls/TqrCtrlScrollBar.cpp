/*
 * Turns mouse input and idle ticks into requested positions, and paints the bar from the state
 * they leave. Press records the part that was hit in m_state; OnMouseMove and Idle act on that
 * state until OnCaptureReleased clears it. Their requests go through ScrollTo, and m_value changes
 * only when the owner answers with SetValue. The layout in m_geometry is derived from bounds,
 * insets, button strip, range and page, so a change of range or page has to pass through
 * UpdateGeometry. Hit testing and Draw read the same m_geometry, which keeps what is pressed and
 * what is shown in step.
 */
#include "gui/controls/TqrCtrlScrollBar.h"

#include <algorithm>

#include "gui/controls/PvlCtrlSupport.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"

bool CTqrCtrlScrollBar::Create(const ScrollBarParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr) return false;
  m_params = *p;
  CPvlControl::Create(p->x, p->y, p->width, p->height, bindingId);
  m_bindingSubId = bindingSubId;
  m_min = p->minimum;
  m_max = p->maximum;
  m_value = p->minimum;
  m_geometry.page = p->page;
  m_state = kNone;
  m_enabled = true;
  m_dirty = true;
  // Comes last because it reads m_params, the bounds, the range and the page set above.
  UpdateGeometry(true);
  return true;
}

void CTqrCtrlScrollBar::UpdateGeometry(bool redraw) {
  const bool vertical = m_params.vertical != 0;
  CPvlBmp* strip = m_params.buttons;
  m_geometry.length = vertical ? m_bounds.Height() : m_bounds.Width();
  m_geometry.breadth = vertical ? m_bounds.Width() : m_bounds.Height();
  // The strip stacks its four frames downwards, so a vertical button is a quarter of the strip's
  // height long and a horizontal one the strip's full width: a 16 x 64 strip gives 16 either way.
  // Without a strip the buttons take no room.
  m_geometry.button = strip == nullptr ? 0 : vertical ? strip->GetHeight() / 4 : strip->GetWidth();
  m_geometry.insetStart = vertical ? m_params.insetTop : m_params.insetLeft;
  m_geometry.insetEnd = vertical ? m_params.insetBottom : m_params.insetRight;
  m_geometry.insetAcross =
      vertical ? m_params.insetLeft + m_params.insetRight : m_params.insetTop + m_params.insetBottom;
  m_geometry.minimum = m_min;
  m_geometry.maximum = m_max;
  // Update() stands first in the condition so that the geometry is recomputed even when redraw is
  // false.
  if (m_geometry.Update() && redraw) m_dirty = true;
}

void CTqrCtrlScrollBar::SetPageSize(int32_t rows, bool redraw) {
  // A page of at least 1 keeps a press on the track from asking for the current position.
  rows = std::max(1, rows);
  if (rows == m_geometry.page) return;
  m_geometry.page = rows;
  UpdateGeometry(redraw);
}

// Stores the position without calling the owner, so the owner can call it from inside
// OnControlValueChanged without starting another request.
void CTqrCtrlScrollBar::SetValue(int32_t value, bool redraw) {
  // std::clamp needs an upper bound that is not below the lower one. With minimum 0 and maximum
  // -1, as an empty list may give, the value becomes 0.
  value = std::clamp(value, m_min, std::max(m_min, m_max));
  if (value == m_value) return;
  m_value = value;
  if (redraw) m_dirty = true;
}

void CTqrCtrlScrollBar::SetMin(int32_t value) {
  m_min = value;
  UpdateGeometry(true);
}

void CTqrCtrlScrollBar::SetMax(int32_t value) {
  m_max = value;
  UpdateGeometry(true);
}

// The result says that the position differs from the current one, not that the bar moved: m_value
// is still the old value unless the owner called SetValue. With range 0..10 and value 3, a page of
// 5 upwards asks for -2, which is clamped to 0.
bool CTqrCtrlScrollBar::ScrollTo(int32_t position) {
  position = std::clamp(position, m_min, std::max(m_min, m_max));
  if (position == m_value) return false;
  if (m_owner != nullptr) m_owner->OnControlValueChanged(this, position);
  return true;
}

bool CTqrCtrlScrollBar::Press(int32_t x, int32_t y) {
  // Capture is taken even when the bar is disabled or has nothing to scroll; the press is then
  // consumed with no state set.
  TakeCapture();
  if (!m_enabled || !m_geometry.CanScroll()) {
    m_state = kNone;
    return true;
  }
  const int32_t c = Along(x, y);
  switch (m_geometry.PartAt(c, m_value)) {
    case zuctl::ScrollBarGeometry::kThumb:
      m_state = kThumb;
      m_repeat.Stop();
      m_lastCoordinate = c;
      // The drag starts from the thumb's own offset, not from the pointer, so the thumb does not
      // jump when it is gripped away from its edge.
      m_dragThumbOffset = m_geometry.ThumbOffset(m_value);
      break;
    case zuctl::ScrollBarGeometry::kIncrement:
      m_state = kIncrement;
      // The first step is requested at once below; the timer started here only governs the repeats
      // that Idle makes.
      m_repeat.Start();
      m_dirty = true;
      ScrollTo(m_value + 1);
      break;
    case zuctl::ScrollBarGeometry::kDecrement:
      m_state = kDecrement;
      m_repeat.Start();
      m_dirty = true;
      ScrollTo(m_value - 1);
      break;
    case zuctl::ScrollBarGeometry::kTrackBefore:
      m_state = kTrackBefore;
      m_repeat.Start();
      // Idle compares this coordinate with the thumb's new place before it asks for another page.
      m_lastCoordinate = c;
      ScrollTo(m_value - m_geometry.page);
      break;
    case zuctl::ScrollBarGeometry::kTrackAfter:
      m_state = kTrackAfter;
      m_repeat.Start();
      m_lastCoordinate = c;
      ScrollTo(m_value + m_geometry.page);
      break;
  }
  return true;
}

bool CTqrCtrlScrollBar::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  // The owner sees the event first, and true from it ends the handling here; the other mouse
  // handlers follow the same order.
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  return Press(x, y);
}

bool CTqrCtrlScrollBar::OnLButtonDblClk(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDblClk(this, x, y, mods)) return true;
  return Press(x, y);
}

bool CTqrCtrlScrollBar::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods)) return true;
  // m_state and the repeat are not touched here; OnCaptureReleased resets them.
  DropCapture();
  return true;
}

bool CTqrCtrlScrollBar::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  const int32_t c = Along(x, y);
  if (m_state == kThumb) {
    // Adds up pointer travel: an offset of 40 and a move from 100 to 107 give 47. The sum is not
    // limited here, so a pointer that overshot the end must come back the same distance before the
    // value changes. Deriving the offset from m_value each time would lose moves too small to
    // change the value.
    m_dragThumbOffset += c - m_lastCoordinate;
    m_lastCoordinate = c;
    ScrollTo(m_geometry.ValueAt(m_dragThumbOffset));
  } else if (m_state == kTrackBefore || m_state == kTrackAfter) {
    // Only notes where the pointer is; the scrolling itself is left to the repeat in Idle.
    m_lastCoordinate = c;
  }
  return true;
}

bool CTqrCtrlScrollBar::OnCaptureReleased(CPvlMouse*) {
  if (m_owner != nullptr && m_owner->OnControlCaptureReleased(this)) return true;
  m_state = kNone;
  m_repeat.Stop();
  m_dirty = true;
  return true;
}

void CTqrCtrlScrollBar::Idle(uint32_t elapsedMs) {
  // A thumb drag follows the mouse alone, so it is kept out of the repeat, and the timer advances
  // only while a button or the track is held.
  if (m_state != kNone && m_state != kThumb && m_repeat.Tick(elapsedMs)) {
    // Tested against the current m_value, because each page the owner accepts moves the thumb
    // towards the pointer. Once the thumb reaches it, the part no longer matches and paging
    // pauses.
    const zuctl::ScrollBarGeometry::Part part = m_geometry.PartAt(m_lastCoordinate, m_value);
    switch (m_state) {
      // The step buttons repeat wherever the pointer has gone, since their state does not track
      // it.
      case kIncrement:
        ScrollTo(m_value + 1);
        break;
      case kDecrement:
        ScrollTo(m_value - 1);
        break;
      case kTrackBefore:
        // Only while the pointer still lies on the track before the thumb.
        if (part == zuctl::ScrollBarGeometry::kTrackBefore) ScrollTo(m_value - m_geometry.page);
        break;
      case kTrackAfter:
        if (part == zuctl::ScrollBarGeometry::kTrackAfter) ScrollTo(m_value + m_geometry.page);
        break;
      default:
        break;
    }
  }
  Update(false, false);
}

void CTqrCtrlScrollBar::Destroy() {
  m_state = kNone;
  m_repeat.Stop();
  CPvlControl::Destroy();
  m_enabled = false;
  m_dirty = false;
  m_created = false;
}

void CTqrCtrlScrollBar::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  pvlctrl::PaintBackground(context, x, y, w, h, m_params.background, m_params.backgroundX, m_params.backgroundY);
  const bool vertical = m_params.vertical != 0;
  const zuctl::ScrollBarGeometry& g = m_geometry;
  const bool active = m_enabled && g.CanScroll();
  const int trackStart = g.button + g.insetStart;
  const int across = vertical ? m_params.insetLeft : m_params.insetTop;
  // Fills a stretch measured along the bar from its start edge, swapping the axes for a horizontal
  // bar, so that track and thumb share one piece of code.
  auto fill = [&](int along, int length) {
    if (vertical) {
      context->FillRect(x + across, y + along, g.thickness, length);
    } else {
      context->FillRect(x + along, y + across, length, g.thickness);
    }
  };
  if ((m_params.trackColour >> 24) != 0) {
    context->SetFillColor(m_params.trackColour);
    fill(trackStart, g.track);
  }
  const uint32_t thumb = active ? m_params.thumbColour : pvlctrl::ScaleAlpha(m_params.thumbColour, 0.5f);
  context->SetFillColor(thumb);
  // With nothing to scroll there is no position to show, so the thumb is drawn at the start of the
  // track.
  fill(g.CanScroll() ? g.ThumbOffset(m_value) : trackStart, g.thumb);
  CPvlBmp* strip = m_params.buttons;
  if (strip != nullptr) {
    const float alpha = active ? 1.0f : 0.5f;
    const int bw = vertical ? w : g.button, bh = vertical ? g.button : h;
    const int frameHeight = strip->GetHeight() / 4;
    // Frames 0 and 1 are the decrement button, 2 and 3 the increment one. In a strip 64 high each
    // frame is 16, so a pressed increment button is read from row 48.
    const int decFrame = m_state == kDecrement ? 1 : 0;
    const int incFrame = m_state == kIncrement ? 3 : 2;
    context->DrawBmpAlpha(x, y, bw, bh, strip, alpha, 0, decFrame * frameHeight);
    const int ex = vertical ? x : x + w - g.button, ey = vertical ? y + h - g.button : y;
    context->DrawBmpAlpha(ex, ey, bw, bh, strip, alpha, 0, incFrame * frameHeight);
  }
  if (HasFocus()) DrawFocusFrame(context);
}

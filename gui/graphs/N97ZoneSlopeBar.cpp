/*
 * Connects the zone bar's logic object to the control framework: pointer events go in, change
 * reports go out to the owner, and the pictures are drawn from the state the logic holds. A press
 * on the bar takes the capture and activates a key, moves turn into reports while a key is active,
 * and the loss of the capture ends the drag. Changes from outside arrive through the setters or
 * SetText, which update the logic and request a redraw without reporting back to the owner.
 */
#include "gui/graphs/N97ZoneSlopeBar.h"

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphDrawing.h"

N97ZoneSlopeBar::N97ZoneSlopeBar() = default;

// The check skips a control that was never created or is already destroyed.
N97ZoneSlopeBar::~N97ZoneSlopeBar() {
  if (IsCreated()) N97ZoneSlopeBar::Destroy();
}

bool N97ZoneSlopeBar::Create(const ZoneSlopeBarParams* p, int32_t id, int32_t subId) {
  if (p == nullptr || p->back == nullptr || p->zone == nullptr) return false;
  // Zero sizes are filled in on a copy, and m_params is replaced only once Configure has accepted
  // the values, so a refused call leaves the earlier record in place.
  ZoneSlopeBarParams q = *p;
  if (q.width == 0) q.width = q.back->GetWidth();
  if (q.height == 0) q.height = q.back->GetHeight();
  if (q.barWidth == 0) q.barWidth = q.zone->GetWidth();
  if (q.barHeight == 0) q.barHeight = q.zone->GetHeight();
  if (!m_logic.Configure(q.barX, q.barY, q.barWidth, q.barHeight, q.minimum, q.maximum, q.dragScale)) return false;
  m_params = q;
  SetMin(q.minimum);
  SetMax(q.maximum);
  CPvlControl::Create(q.x, q.y, q.width, q.height, id);
  m_bindingSubId = subId;
  Enable(true);
  MarkDirty();
  return true;
}

void N97ZoneSlopeBar::SetMin(int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  CPvlControl::SetMin(value);
  // The limits are read back from the base class, so the logic follows what was stored there and
  // not the raw argument.
  m_logic.SetLimits(m_min, m_max);
}

void N97ZoneSlopeBar::SetMax(int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  CPvlControl::SetMax(value);
  m_logic.SetLimits(m_min, m_max);
}

void N97ZoneSlopeBar::SetBottomKey(int32_t key, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  m_logic.SetBottomKey(key);
  if (redraw) MarkDirty();
}
void N97ZoneSlopeBar::SetTopKey(int32_t key, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  m_logic.SetTopKey(key);
  if (redraw) MarkDirty();
}
void N97ZoneSlopeBar::SetBottomSlopeKey(int32_t key, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  m_logic.SetBottomSlopeKey(key);
  if (redraw) MarkDirty();
}
void N97ZoneSlopeBar::SetTopSlopeKey(int32_t key, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  m_logic.SetTopSlopeKey(key);
  if (redraw) MarkDirty();
}
void N97ZoneSlopeBar::MarkKeyUp(int32_t key, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  // Draw highlights only keys whose mark equals 1, so a mark of any other value stays invisible.
  m_logic.MarkKey(key, 1);
  if (redraw) MarkDirty();
}
void N97ZoneSlopeBar::MarkKeyDown(int32_t key, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  m_logic.MarkKey(key, -1);
  if (redraw) MarkDirty();
}
void N97ZoneSlopeBar::ClearKeyMarks(bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  m_logic.ClearMarks();
  if (redraw) MarkDirty();
}

void N97ZoneSlopeBar::SetText(const void* handle, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (handle == nullptr) return;
  // The untyped handle must point to a ZoneSlopeHandle; nothing here can check that. Apply stands
  // first in the condition so that the record takes effect even when no redraw is wanted.
  if (m_logic.Apply(*static_cast<const ZoneSlopeHandle*>(handle)) && redraw) MarkDirty();
}

bool N97ZoneSlopeBar::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (!IsEnabled()) return false;
  GetStepFactor();
  if (!m_logic.OnBar(x, y)) return false;
  // The owner may claim the press by returning true; then no capture is taken and no drag starts.
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  TakeCapture();
  ClearKeyFocus(nullptr);
  const ZoneSlopeHandle report = m_logic.Press(x);
  if (m_owner != nullptr) m_owner->OnControlDataChanged(this, &report);
  return true;
}

bool N97ZoneSlopeBar::OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  // On the bar, a double click goes to the owner and never starts a drag, and without an owner it
  // counts as unhandled. This path does not test whether the control is enabled.
  if (m_logic.OnBar(x, y)) return m_owner != nullptr && m_owner->OnControlLButtonDblClk(this, x, y, mods);
  return OnLButtonDown(mouse, x, y, mods);
}

bool N97ZoneSlopeBar::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) {
  if (!IsEnabled() || !HoldsCapture()) return false;
  // The active key is not released here but in OnCaptureReleased, so the end of a drag is tied to
  // the capture and not to the button.
  DropCapture();
  return true;
}

bool N97ZoneSlopeBar::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  // The owner hears about movement over the bar even when the control is disabled or nothing is
  // being dragged.
  if (m_logic.OnBar(x, y) && m_owner != nullptr) m_owner->OnControlMouseMove(this, x, y, mods);
  if (!IsEnabled() || m_logic.Active() == pvlgraph::ZoneSlopeBarLogic::kNone) return true;
  // Shift fixes the factor at 1, so the time-based slowing does not apply to such a drag.
  const float f = (mods & kModShift) != 0 ? 1.0f : GetStepFactor();
  ZoneSlopeHandle report;
  if (m_logic.Move(x, (mods & kModShift) != 0, f, &report) && m_owner != nullptr) {
    m_owner->OnControlDataChanged(this, &report);
  }
  return true;
}

bool N97ZoneSlopeBar::OnCaptureReleased(CPvlMouse*) {
  m_logic.Release();
  return true;
}

void N97ZoneSlopeBar::Destroy() {
  // A fresh logic object drops the keys, the marks and any active drag; m_params keeps its last
  // values.
  m_logic = pvlgraph::ZoneSlopeBarLogic{};
  CPvlControl::Destroy();
}

void N97ZoneSlopeBar::Idle(uint32_t) { Update(false, false); }

void N97ZoneSlopeBar::DrawSpan(CPvlDrawContext* c, int32_t lo, int32_t hi, bool withSlope, float alpha) {
  const pvlgraph::ZoneSlopeBarLogic::Span s = m_logic.ZoneSpan(lo, hi);
  if (!s.shown) return;
  // s.v is both the offset on the bar and the source column in the picture, so a narrower zone
  // uncovers part of the picture without moving or scaling it. With barX = 10 and s.v = 30, column
  // 30 lands at left + 40.
  const int32_t x = m_bounds.left + m_params.barX + s.v, y = m_bounds.top + m_params.barY;
  if (alpha >= 1.0f) {
    c->DrawBmp(x, y, s.width, m_params.barHeight, m_params.zone, s.v, 0);
  } else {
    c->DrawBmpAlpha(x, y, s.width, m_params.barHeight, m_params.zone, alpha, s.v, 0);
  }
  if (withSlope && m_params.slope != nullptr) {
    c->DrawBmpAlpha(x, y, s.width, m_params.barHeight, m_params.slope, 0.7f * alpha, s.v, 0);
  }
}

void N97ZoneSlopeBar::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !IsVisible()) return;
  c->ClearRect(&m_bounds);
  c->DrawBmp(m_bounds.left + m_params.backX, m_bounds.top + m_params.backY, m_bounds.Width(), m_bounds.Height(),
             m_params.back, m_params.backX, m_params.backY);
  // A disabled bar still shows its zone, faded: its keys go on following the parameters (the
  // OSC2 zone of a single-oscillator program).
  const float alpha = IsEnabled() ? 1.0f : m_disabledAlpha;
  DrawSpan(c, m_logic.BottomKey(), m_logic.TopKey(), true, alpha);
  // The inner span goes on second, over the slope tint of the outer span, which leaves the tint at
  // full strength only in the two fade areas. Swapping the calls would tint the whole zone.
  DrawSpan(c, m_logic.BottomSlopeKey(), m_logic.TopSlopeKey(), false, alpha);
  if (!IsEnabled()) return;
  const float cw = m_logic.PixelsPerKey();
  const float top = static_cast<float>(m_bounds.top + m_params.barY);
  for (int32_t k = m_params.minimum; k <= m_params.maximum; ++k) {
    if (m_logic.Mark(k) != 1) continue;
    const float X = static_cast<float>(k) * cw + static_cast<float>(m_bounds.left + m_params.barX);
    // The test uses the outer keys, both included, so a marked key inside a fade area also gets
    // the zone colour.
    const bool inZone = k >= m_logic.BottomKey() && k <= m_logic.TopKey();
    const uint32_t colour = inZone ? m_params.zoneColour : m_params.markColour;
    c->SetFillColor(pvlgraph::ScaleAlpha(colour, 0.5f));
    // A half-transparent halo three keys wide goes under the key itself: with cw = 5 and X = 300
    // it covers 295 to 310, and the solid key covers 300 to 305.
    c->FillRect(X - cw, top, 3 * cw, static_cast<float>(m_params.barHeight));
    c->SetFillColor(colour);
    c->FillRect(X, top, cw, static_cast<float>(m_params.barHeight));
  }
  if (HasFocus()) CPvlControl::DrawFocusFrame(c);
}

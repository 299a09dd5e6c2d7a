/*
 * Shows an envelope as points joined by a line and lets the user drag them or step them with arrow
 * keys. Press finds the point and starts m_drag, OnMouseMove feeds it pointer travel, and
 * OnCaptureReleased ends the edit. Drags and keys do not write m_levels or m_times: they report to
 * the owner, and the picture follows when values come back through SetPoint or SetText. m_grabbed
 * is the point being dragged, m_focused the one that takes keys afterwards.
 */
#include "gui/graphs/WyCtrlEnvelopeGraph.h"

#include <algorithm>

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphDrawing.h"

using pvlgraph::kNoPoint;

namespace {
constexpr uint32_t kEnvelopeBandColour = 0x25A5ACB3;
}  // namespace

CWyCtrlEnvelopeGraph::CWyCtrlEnvelopeGraph() = default;

CWyCtrlEnvelopeGraph::~CWyCtrlEnvelopeGraph() {
  if (IsCreated()) CWyCtrlEnvelopeGraph::Destroy();
}

bool CWyCtrlEnvelopeGraph::Create(const EnvelopeGraphParams* p, int32_t id, int32_t subId) {
  // At least two points keep the division by count - 1 in the segment width valid, and a graph
  // larger than a point leaves room for travel. A refused record changes nothing.
  if (p == nullptr || p->count < 2 || p->count > 64 || p->maximum <= p->minimum || p->width <= p->pointSize ||
      p->height <= p->pointSize || p->pointSize < 0) {
    return false;
  }
  m_params = *p;
  // The flags are the factory's static arrays; a copy keeps the graph safe from a shorter array
  // being swapped in later.
  m_draggable.assign(static_cast<size_t>(p->count), 0);
  if (p->draggable != nullptr) std::copy(p->draggable, p->draggable + p->count, m_draggable.begin());
  // The record now points into m_draggable, so whoever resizes that vector must set this pointer
  // again.
  m_params.draggable = m_draggable.data();
  // The control's rectangle starts 2 pixels before the graph and is 6 larger, which leaves room
  // for points at the edge. m_params.x and y remain the graph origin that the curve is drawn from.
  CPvlControl::Create(p->x - 2, p->y - 2, p->width + 6, p->height + 6, id);
  m_bindingSubId = subId;
  SetMin(p->minimum);
  SetMax(p->maximum);
  FreeArrays();
  // The three arrays share one length, which the index checks rely on. Positions stay at the
  // origin until SetPoint runs the first layout.
  m_levels.assign(static_cast<size_t>(p->count), 0);
  m_times.assign(static_cast<size_t>(p->count), 0);
  m_pos.assign(static_cast<size_t>(p->count), {});
  m_readOnly = false;
  m_grabbed = m_focused = kNoPoint;
  Enable(true);
  MarkDirty();
  return true;
}

void CWyCtrlEnvelopeGraph::FreeArrays() {
  m_levels.clear();
  m_times.clear();
  m_pos.clear();
}

void CWyCtrlEnvelopeGraph::Layout() {
  if (Count() < 2) return;
  m_pos = pvlgraph::LayoutEnvelope({m_params.width, m_params.height, m_params.pointSize, m_max}, m_levels, m_times);
}

void CWyCtrlEnvelopeGraph::SetPoint(int32_t index, const EnvelopePoint* point, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (point == nullptr || index < 0 || index >= Count()) return;
  // Out-of-range input is clamped, not refused, so the layout works on values within the control's
  // limits.
  m_levels[static_cast<size_t>(index)] = pvlgraph::ClampValue(point->level, m_min, m_max);
  m_times[static_cast<size_t>(index)] = pvlgraph::ClampValue(point->time, m_min, m_max);
  Layout();
  if (redraw) MarkDirty();
}

void CWyCtrlEnvelopeGraph::SetText(const void* point, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (point == nullptr) return;
  const EnvelopePoint* p = static_cast<const EnvelopePoint*>(point);
  SetPoint(p->index, p, redraw);
}

bool CWyCtrlEnvelopeGraph::GetPoint(EnvelopePoint* out, int32_t index) const {
  if (out == nullptr || index < 0 || index >= Count()) return false;
  *out = {index, m_levels[static_cast<size_t>(index)], m_times[static_cast<size_t>(index)]};
  return true;
}

void CWyCtrlEnvelopeGraph::Report(int32_t index, int32_t level, int32_t time) {
  if (m_owner == nullptr) return;
  const EnvelopePoint p{index, level, time};
  m_owner->OnControlDataChanged(this, &p);
}

// Returns true when the owner or a point takes the press. Each press first clears the key focus of
// the previous point.
bool CWyCtrlEnvelopeGraph::Press(int32_t x, int32_t y, int32_t mods, bool doubleClick) {
  if (m_readOnly || Count() < 2) return false;
  GetStepFactor();  // restarts the step-factor clock
  m_focused = kNoPoint;
  // The hit is found before the owner is called, so it refers to the points as they were when the
  // button went down.
  const int32_t hit = pvlgraph::HitEnvelopePoint(m_pos, m_params.draggable, m_params.pointSize, x, y);
  bool taken = false;
  if (m_owner != nullptr) {
    taken = doubleClick ? m_owner->OnControlLButtonDblClk(this, x, y, mods) : false;
    // The call stands before the || so that a double click is offered as a press too, even if the
    // owner has already taken it.
    taken = m_owner->OnControlLButtonDown(this, x, y, mods) || taken;
  }
  if (taken) {
    if (!doubleClick) DropEditorKeyFocus();
    return true;
  }
  if ((mods & kModCtrl) != 0 && m_owner != nullptr) {
    int32_t value = 0;
    if (m_owner->GetControlDefaultValue(this, &value)) SetValue(value, true);
  }
  m_lastX = x;
  m_lastY = y;
  if (hit == kNoPoint) return false;
  m_grabbed = hit;
  // Read after the owner calls and a possible Ctrl default, so the drag starts from the values now
  // stored.
  const int32_t level = m_levels[static_cast<size_t>(hit)], time = m_times[static_cast<size_t>(hit)];
  if (m_owner != nullptr) {
    // The edit is opened before the first report, and OnCaptureReleased closes it after the last.
    m_owner->OnControlBeginEdit(this);
    Report(hit, level, time);
  }
  TakeCapture();
  DropEditorKeyFocus();
  FocusOnPress();
  // The fourth argument is the constant for the inverted level: maximum 127 with a point of 8
  // gives 131.
  m_drag.Start(time, level, m_params.dragScale, m_max + m_params.pointSize / 2, m_min, m_max);
  MarkDirty();
  return true;
}

bool CWyCtrlEnvelopeGraph::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  return Press(x, y, mods, false);
}

bool CWyCtrlEnvelopeGraph::OnLButtonDblClk(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  return Press(x, y, mods, true);
}

bool CWyCtrlEnvelopeGraph::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) {
  // The edit is not finished here; the final report and the end of the edit belong to
  // OnCaptureReleased.
  DropCapture();
  return true;
}

bool CWyCtrlEnvelopeGraph::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_readOnly) return true;
  // Without a running drag the move is just passed on to the owner and counts as handled whatever
  // it answers.
  if (!HoldsCapture() || m_grabbed == kNoPoint) {
    if (m_owner != nullptr) m_owner->OnControlMouseMove(this, x, y, mods);
    return true;
  }
  const float f = GetStepFactor();
  // A graph 206 wide with points of 6 and five points has segments of 200 / 4 = 50 pixels.
  const int32_t seg =
      pvlgraph::EnvelopeGeometry{m_params.width, m_params.height, m_params.pointSize, m_max}.Segment(Count());
  if (m_drag.MoveEnvelope(x - m_lastX, y - m_lastY, (mods & kModShift) != 0, f, seg,
                          m_params.height - m_params.pointSize)) {
    Report(m_grabbed, m_drag.lastLevel, m_drag.lastH);
  }
  // The position advances even when nothing was reported, because m_drag has already accumulated
  // this travel and would count it twice.
  m_lastX = x;
  m_lastY = y;
  return true;
}

bool CWyCtrlEnvelopeGraph::OnCaptureReleased(CPvlMouse*) {
  m_cursor = 0;
  ApplyCursor();
  if (m_grabbed >= 0 && m_grabbed < Count()) {
    // The stored values are sent, not those of m_drag, so the last report matches what the graph
    // shows.
    Report(m_grabbed, m_levels[static_cast<size_t>(m_grabbed)], m_times[static_cast<size_t>(m_grabbed)]);
    // The finished point takes the arrow keys, as in the filter graph.
    m_focused = m_grabbed;
  }
  m_grabbed = kNoPoint;
  if (m_owner != nullptr) m_owner->OnControlEndEdit(this);
  MarkDirty();
  return true;
}

bool CWyCtrlEnvelopeGraph::HandleKeyDown(int32_t code, int32_t, int32_t) {
  if (HoldsCapture()) return false;
  if (code < 28 || code > 31) return false;
  // Arrow keys are swallowed even when no point has the focus. A focused index always comes from a
  // finished drag, so m_drag has been started before StepByKey uses it.
  if (m_focused < 0 || m_focused >= Count()) return true;
  if (m_drag.StepByKey(code, m_params.keyStep, m_min, m_max)) Report(m_focused, m_drag.lastLevel, m_drag.lastH);
  return true;
}

bool CWyCtrlEnvelopeGraph::HandleKeyRepeat(int32_t code, int32_t zero, int32_t mods) {
  return HandleKeyDown(code, zero, mods);
}

void CWyCtrlEnvelopeGraph::Destroy() {
  FreeArrays();
  m_draggable.clear();
  m_params = EnvelopeGraphParams{};
  m_grabbed = m_focused = kNoPoint;
  CPvlControl::Destroy();
}

void CWyCtrlEnvelopeGraph::Erase(CPvlDrawContext* c) {
  if (c == nullptr || m_params.background == nullptr) return;
  c->DrawBmp(m_bounds.left, m_bounds.top, m_params.width, m_params.height, m_params.background, m_params.backgroundX,
             m_params.backgroundY);
}

void CWyCtrlEnvelopeGraph::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !IsVisible()) return;
  const float d = IsEnabled() ? 1.0f : m_disabledAlpha;
  auto colour = [&](uint32_t argb) { return IsEnabled() ? argb : pvlgraph::ScaleAlpha(argb, d); };
  const int32_t X = m_params.x, Y = m_params.y;
  const int32_t s = m_params.pointSize, h = s / 2, n = Count();
  // The picture covers the graph whole, so it is drawn opaque and nothing is cleared under it: a
  // disabled graph shows its picture with the curve faded, never the layer beneath the picture.
  // Without a picture the rectangle is cleared.
  if (m_params.background != nullptr) {
    // The source offset of -2 matches the rectangle's 2-pixel margin and keeps the picture aligned
    // with the graph origin.
    c->DrawBmp(m_bounds.left, m_bounds.top, m_bounds.Width() + 4, m_bounds.Height() + 4, m_params.background,
               m_params.backgroundX - 2, m_params.backgroundY - 2);
  } else {
    c->ClearRect(&m_bounds);
  }
  if (n < 2 || static_cast<int32_t>(m_pos.size()) != n) return;
  const int32_t seg = pvlgraph::EnvelopeGeometry{m_params.width, m_params.height, s, m_max}.Segment(n);
  if (m_grabbed >= 0 && m_grabbed < n) {
    // The band starts at the point before the grabbed one and is one segment plus a point wide;
    // the first point has no predecessor and uses its own position.
    const int32_t e = m_grabbed == 0 ? m_pos[0].x - s : m_pos[static_cast<size_t>(m_grabbed - 1)].x - h;
    c->SetFillColor(kEnvelopeBandColour);
    c->FillRect(std::max(X + e, m_bounds.left), Y - 1, seg + s, m_params.height - s + 11);
  }
  // The fill: 1-px columns from the curve to the base line.
  const int32_t base = m_params.fillMode == 0 ? Y + m_params.height : Y + m_params.height / 2;
  c->SetPenWidth(1.0f);
  c->SetPenColor(colour(m_params.fillColour));
  c->SetFillColor(colour(m_params.fillColour));
  if (m_params.fillColour != 0) {
    // These columns fill the strip left of the first point at its height: a point size of 8 gives
    // h = 4 and columns 1 to 3.
    for (int32_t x = X + 1; x <= X + h - 1; ++x) {
      c->MoveTo(x, Y + m_pos[0].y);
      c->LineTo(x, base);
    }
    for (int32_t i = 0; i + 1 < n; ++i) {
      const int32_t w = m_pos[static_cast<size_t>(i + 1)].x - m_pos[static_cast<size_t>(i)].x;
      // Points sharing one x would divide by zero; their loop draws nothing anyway. From (10, 40)
      // to (30, 20) the slope is -1, so column 5 starts at y 35.
      const float slope =
          w == 0 ? 0.0f : static_cast<float>(m_pos[static_cast<size_t>(i + 1)].y - m_pos[static_cast<size_t>(i)].y) / w;
      for (int32_t j = 0; j < w; ++j) {
        c->MoveTo(static_cast<float>(X + m_pos[static_cast<size_t>(i)].x + j),
                  static_cast<float>(Y + m_pos[static_cast<size_t>(i)].y) + j * slope);
        c->LineTo(static_cast<float>(X + m_pos[static_cast<size_t>(i)].x + j), static_cast<float>(base));
      }
    }
    const pvlgraph::GraphPos last = m_pos.back();
    // Continues the fill at the last level up to column width - 5, just short of where the line
    // ends.
    for (int32_t j = m_params.width - last.x - 5; j >= 0; --j) {
      c->MoveTo(X + last.x + j, Y + last.y);
      c->LineTo(X + last.x + j, base);
    }
  }
  // The line through every point, then level to the right edge.
  c->SetPenColor(colour(m_params.lineColour));
  c->MoveTo(X + m_pos[0].x, Y + m_pos[0].y);
  for (int32_t i = 1; i < n; ++i) c->LineTo(X + m_pos[static_cast<size_t>(i)].x, Y + m_pos[static_cast<size_t>(i)].y);
  c->LineTo(X + m_params.width - 4, Y + m_pos.back().y);
  // The points; a label glyph for every draggable one, its slot counting every point.
  const int32_t glyphH = m_params.labelStrip != nullptr ? m_params.labelStrip->GetHeight() / 6 : 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t px = X + m_pos[static_cast<size_t>(i)].x, py = Y + m_pos[static_cast<size_t>(i)].y;
    if (m_draggable[static_cast<size_t>(i)] != 0 || i == m_grabbed) {
      c->SetFillColor(colour(m_params.pointFillColour));
      c->SetPenColor(colour(m_params.pointOutlineColour));
      c->FillRect(px - h, py - h, s, s);
      c->DrawRect(px - h, py - h, s, s);
      // The strip is cut into six glyphs, so later points get none. Fixed points use up a slot,
      // which keeps a glyph tied to its index.
      if (m_params.labelStrip != nullptr && i < 6) {
        c->DrawBmpAlpha(px - 1, py - 2, m_params.labelStrip->GetWidth(), glyphH, m_params.labelStrip, d, 0, i * glyphH);
      }
      if (i == m_grabbed && HasFocus()) pvlgraph::DrawCornerMarks(c, px, py, 6, 4, m_focusColour);
    } else {
      c->SetFillColor(colour(m_params.lineColour));
      c->FillRect(px - 2, py - 2, 5, 5);
    }
  }
}

void CWyCtrlEnvelopeGraph::DrawFocusFrame(CPvlDrawContext* c) {
  if (c == nullptr || !IsCreated() || !IsVisible() || m_focusColour == 0) return;
  // Press clears m_focused, so during a drag the marks come from Draw for the grabbed point and
  // not from here.
  if (m_focused < 0 || m_focused >= static_cast<int32_t>(m_pos.size())) return;
  pvlgraph::DrawCornerMarks(c, m_params.x + m_pos[static_cast<size_t>(m_focused)].x,
                            m_params.y + m_pos[static_cast<size_t>(m_focused)].y, 6, 4, m_focusColour);
}

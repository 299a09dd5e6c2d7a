/*
 * Draws a filter curve with a draggable square handle and turns mouse and key input into reports
 * to the owner. A press on the handle opens an edit, moves send reports, and the release of the
 * capture closes the edit. The input handlers do not write the stored point themselves: m_drag
 * holds the wanted values until the owner answers with SetPoint, which clamps them and lays the
 * handle out again. Draw paints the backdrop and the handle and leaves the curve to the virtual
 * DrawCurve, which is empty in the base class.
 */
#include "gui/graphs/WyCtrlFilterGraph.h"

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/FilterResponse.h"
#include "gui/graphs/GraphDrawing.h"

using pvlgraph::kNoPoint;

namespace {
// The top byte is the alpha, 0x30 or 48 of 255, so the background shows through the band.
constexpr uint32_t kFilterBandColour = 0x30A5ACB3;
}  // namespace

CWyCtrlFilterGraph::CWyCtrlFilterGraph() = default;

CWyCtrlFilterGraph::~CWyCtrlFilterGraph() {
  if (IsCreated()) CWyCtrlFilterGraph::Destroy();
}

bool CWyCtrlFilterGraph::Create(const FilterGraphParams* p, int32_t id, int32_t subId) {
  // The handle travels over width and height less the point size, so both differences must be
  // above zero.
  if (p == nullptr || p->maximum <= p->minimum || p->width <= p->pointSize || p->height <= p->pointSize ||
      p->pointSize < 0) {
    return false;
  }
  m_params = *p;
  // The control reaches 2 px past the graph at the left and top and 4 px at the right and bottom:
  // x 100 and width 200 give 98 and 206, ending at 304 instead of 300.
  CPvlControl::Create(p->x - 2, p->y - 2, p->width + 6, p->height + 6, id);
  m_bindingSubId = subId;
  SetMin(p->minimum);
  SetMax(p->maximum);
  SetFilterType(p->filterType, false);
  for (FilterPoint& fp : m_points) fp = {};
  for (pvlgraph::GraphPos& gp : m_pos) gp = {};
  m_hasStorage = true;
  m_lastSet = 0;
  m_grabbed = m_focused = kNoPoint;
  m_readOnly = false;
  Enable(true);
  MarkDirty();
  return true;
}

void CWyCtrlFilterGraph::SetFilterType(int32_t type, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  m_type = type;
  // Other types are stored too, but leave m_count as it was; Draw then shows the handle without a
  // curve.
  if (type >= 0 && type <= 3) m_count = 1;
  if (redraw) MarkDirty();
}

void CWyCtrlFilterGraph::SetPoint(int32_t index, const FilterPoint* point, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!m_hasStorage || point == nullptr || index < 0 || index > m_count || index > 1) return;
  FilterPoint& fp = m_points[index];
  // The index argument wins over the one in the record.
  fp.index = index;
  fp.level = pvlgraph::ClampValue(point->level, m_min, m_max);
  fp.position = pvlgraph::ClampValue(point->position, m_min, m_max);
  fp.fixed = point->fixed;
  LayoutPoints();
  m_lastSet = index;
  if (redraw) MarkDirty();
}

void CWyCtrlFilterGraph::SetText(const void* point, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (point == nullptr) return;
  // The pointer is untyped: it has to lead to a FilterPoint, whose own index picks the point.
  const FilterPoint* p = static_cast<const FilterPoint*>(point);
  SetPoint(p->index, p, redraw);
}

bool CWyCtrlFilterGraph::GetPoint(FilterPoint* out, int32_t index) const {
  if (!m_hasStorage || out == nullptr || index < 0 || index > 1) return false;
  *out = m_points[index];
  return true;
}

// Positions are relative to the graph's corner; DrawPoints and DrawPointCorners add m_params.x and
// m_params.y.
void CWyCtrlFilterGraph::LayoutPoints() {
  for (int32_t i = 0; i < m_count && i < 2; ++i) {
    m_pos[i] = pvlgraph::LayoutFilterPoint(m_params.width, m_params.height, m_params.pointSize, m_max,
                                           m_points[i].level, m_points[i].position);
  }
}

int32_t CWyCtrlFilterGraph::HitTestPoint(int32_t x, int32_t y) {
  std::vector<pvlgraph::GraphPos> pts(m_pos, m_pos + std::min(m_count, 2));
  return pvlgraph::HitFilterPoint(pts, m_params.pointSize, m_lastSet, x, y);
}

uint32_t CWyCtrlFilterGraph::Dim(uint32_t argb) const {
  return IsEnabled() ? argb : pvlgraph::ScaleAlpha(argb, m_disabledAlpha);
}

void CWyCtrlFilterGraph::Report(int32_t index, int32_t level, int32_t position) {
  if (m_owner == nullptr) return;
  // The record lives on the stack for the length of the call, so an owner that needs it later must
  // copy it.
  const FilterPoint p{index, level, position, 0};
  m_owner->OnControlDataChanged(this, &p);
}

bool CWyCtrlFilterGraph::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_readOnly || !m_hasStorage || m_points[0].fixed != 0) return false;
  GetStepFactor();
  m_focused = kNoPoint;
  // The hit is taken before the owner is called, so a point moved in its answer does not change
  // which handle this press grabs.
  const int32_t hit = HitTestPoint(x, y);
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) {
    FocusOnPress();
    return true;
  }
  // Ctrl asks for the default value but does not end the press: a handle that was hit is still
  // grabbed below.
  if ((mods & kModCtrl) != 0 && m_owner != nullptr) {
    int32_t value = 0;
    if (m_owner->GetControlDefaultValue(this, &value)) SetValue(value, true);
  }
  m_lastX = x;
  m_lastY = y;
  if (hit == kNoPoint) return false;
  m_grabbed = hit;
  const FilterPoint& fp = m_points[hit];
  if (m_owner != nullptr) {
    // OnCaptureReleased sends the matching end edit. As fp is a reference, a SetPoint made in
    // answer to this first report already counts when m_drag starts.
    m_owner->OnControlBeginEdit(this);
    Report(hit, fp.level, fp.position);
  }
  TakeCapture();
  DropEditorKeyFocus();
  FocusOnPress();
  // Start takes the position before the level, the reverse of Report; the results come back as
  // lastH and lastLevel.
  m_drag.Start(fp.position, fp.level, m_params.dragScale, m_max + m_params.pointSize / 2, m_min, m_max);
  MarkDirty();
  return true;
}

bool CWyCtrlFilterGraph::OnLButtonUp(CPvlMouse*, int32_t, int32_t, int32_t) {
  DropCapture();
  return true;
}

bool CWyCtrlFilterGraph::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_readOnly) return true;
  if (!HoldsCapture() || m_grabbed == kNoPoint) {
    if (m_owner != nullptr) m_owner->OnControlMouseMove(this, x, y, mods);
    return true;
  }
  const float f = GetStepFactor();
  if (m_drag.MoveFilter(x - m_lastX, y - m_lastY, (mods & kModShift) != 0, f, m_params.width - m_params.pointSize,
                        m_params.height - m_params.pointSize)) {
    Report(m_grabbed, m_drag.lastLevel, m_drag.lastH);
  }
  // Moving the origin along makes each call work on the step since the last one: x going 50, 53,
  // 57 gives 3 and then 4.
  m_lastX = x;
  m_lastY = y;
  return true;
}

bool CWyCtrlFilterGraph::OnCaptureReleased(CPvlMouse*) {
  m_cursor = 0;
  ApplyCursor();
  if (m_grabbed >= 0 && m_grabbed < 2 && m_owner != nullptr) {
    // The closing report carries the stored values, so it repeats what SetPoint last left there,
    // not what m_drag last asked for.
    Report(m_grabbed, m_points[m_grabbed].level, m_points[m_grabbed].position);
    m_owner->OnControlEndEdit(this);
  }
  // The released handle becomes the target of the keys and of the focus frame; without a grabbed
  // handle this clears the focus.
  m_focused = m_grabbed;
  m_grabbed = kNoPoint;
  if (m_owner != nullptr) m_owner->OnControlCaptureReleased(this);
  MarkDirty();
  return true;
}

bool CWyCtrlFilterGraph::HandleKeyDown(int32_t code, int32_t, int32_t) {
  // Keys are refused during a drag because both work on m_drag.
  if (HoldsCapture()) return false;
  if (code < 28 || code > 31) return false;
  if (m_focused < 0 || m_focused > 1) return true;  // no finished drag yet: nothing to edit
  if (m_drag.StepByKey(code, m_params.keyStep, m_min, m_max)) Report(m_focused, m_drag.lastLevel, m_drag.lastH);
  return true;
}

bool CWyCtrlFilterGraph::HandleKeyRepeat(int32_t code, int32_t zero, int32_t mods) {
  return HandleKeyDown(code, zero, mods);
}

void CWyCtrlFilterGraph::Destroy() {
  // With the flag down, SetPoint, GetPoint and presses are refused until the next Create.
  m_hasStorage = false;
  m_params = FilterGraphParams{};
  m_grabbed = m_focused = kNoPoint;
  CPvlControl::Destroy();
}

void CWyCtrlFilterGraph::Erase(CPvlDrawContext* c) {
  if (c == nullptr || m_params.background == nullptr) return;
  c->DrawBmp(m_bounds.left, m_bounds.top, m_params.width, m_params.height, m_params.background, m_params.sourceX,
             m_params.sourceY);
}

void CWyCtrlFilterGraph::DrawDragBand(CPvlDrawContext* c) {
  if (m_grabbed == kNoPoint) return;
  c->SetFillColor(kFilterBandColour);
  c->FillRect(m_params.x - 1, m_params.y, m_params.width + 3, m_params.height / 2);
}

void CWyCtrlFilterGraph::DrawPoints(CPvlDrawContext* c) {
  const int32_t s = m_params.pointSize, h = s / 2;
  const float d = IsEnabled() ? 1.0f : m_disabledAlpha;
  auto one = [&](int32_t i) {
    const int32_t px = m_params.x + m_pos[i].x, py = m_params.y + m_pos[i].y;
    c->SetPenWidth(1.0f);
    c->SetPenColor(Dim(m_params.pointOutlineColour));
    c->SetFillColor(Dim(m_params.pointFillColour));
    c->FillRect(px - h, py - h, s, s);
    c->DrawRect(px - h, py - h, s, s);
    if (m_params.labelStrip != nullptr) {
      c->DrawBmpAlpha(px - h + 2, py - h + 2, m_params.labelStrip->GetWidth(), m_params.labelStrip->GetHeight(),
                      m_params.labelStrip, d, 0, 0);
    }
  };
  const int32_t n = std::min(m_count, 2);
  for (int32_t k = 0; k < n; ++k) {
    // With two points the one set last is painted above the other: m_lastSet 0 gives the order 1,
    // 0. The grabbed one is left out here and painted after the loop, on top.
    const int32_t i = m_lastSet != 0 ? k : n - 1 - k;
    if (i != m_grabbed) one(i);
  }
  if (m_grabbed >= 0 && m_grabbed < n) one(m_grabbed);
}

void CWyCtrlFilterGraph::DrawPointCorners(CPvlDrawContext* c, int32_t index) {
  if (index < 0 || index > 1) return;
  pvlgraph::DrawCornerMarks(c, m_params.x + m_pos[index].x, m_params.y + m_pos[index].y, 5, 3, m_focusColour);
}

void CWyCtrlFilterGraph::DrawCurve(CPvlDrawContext*, int32_t, int32_t, int32_t) {}

int32_t CWyCtrlFilterGraph::GetCurveX(int32_t value) { return value; }

void CWyCtrlFilterGraph::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !IsVisible()) return;
  const float d = IsEnabled() ? 1.0f : m_disabledAlpha;
  c->ClearRect(&m_bounds);
  // The source moves back by 2 px like the bounds, so the pixel at sourceX still lands on
  // m_params.x.
  if (m_params.background != nullptr) {
    c->DrawBmp(m_bounds.left, m_bounds.top, m_bounds.Width(), m_bounds.Height(), m_params.background,
               m_params.sourceX - 2, m_params.sourceY - 2);
  }
  if (m_params.frame != nullptr) {
    c->DrawBmpAlpha(m_bounds.left, m_bounds.top, m_bounds.Width(), m_bounds.Height(), m_params.frame, d,
                    m_params.sourceX - 2, m_params.sourceY - 2);
  }
  if (!m_hasStorage) return;
  DrawDragBand(c);
  // A fixed first point shows one constant curve and no handle; the same flag turns off presses
  // and the focus frame.
  if (m_points[0].fixed != 0) {
    DrawCurve(c, 0, 99, 3);
    return;
  }
  // The position is halved and the level counted from 99: position 151 and level 120 give 75 and
  // 21. The integer division makes positions 150 and 151 draw the same curve.
  if (m_type >= 0 && m_type <= 3) DrawCurve(c, GetCurveX(m_points[0].position / 2), m_points[0].level - 99, m_type);
  DrawPoints(c);
}

void CWyCtrlFilterGraph::DrawFocusFrame(CPvlDrawContext* c) {
  if (c == nullptr || !IsCreated() || !IsVisible() || m_focusColour == 0) return;
  if (m_focused < 0 || m_focused > 1 || m_points[0].fixed != 0) return;
  DrawPointCorners(c, m_focused);
}

CWyCtrlRV02FilterGraph::~CWyCtrlRV02FilterGraph() = default;

void CWyCtrlRV02FilterGraph::DrawCurve(CPvlDrawContext* c, int32_t cutoff, int32_t resonance, int32_t type) {
  const std::vector<pvlgraph::FilterColumn> cols =
      pvlgraph::FilterResponse(type, cutoff, resonance, m_params.width, m_params.height);
  const float left = static_cast<float>(m_bounds.left), top = static_cast<float>(m_bounds.top);
  const float floor = top + static_cast<float>(m_params.height + 1);
  for (const pvlgraph::FilterColumn& col : cols) {
    if (!col.drawn) continue;
    const float x = left + static_cast<float>(col.x), y = top + static_cast<float>(col.y);
    // The wide fill line goes down to the floor first, so that the thin curve segment ending at
    // the same x stays visible over it. Each column brings its own previous point, so skipped
    // columns need no bookkeeping here.
    c->SetPenWidth(4.0f);
    c->SetPenColor(Dim(m_params.curveFillColour));
    c->MoveTo(x, y);
    c->LineTo(x, floor);
    c->SetPenWidth(0.5f);
    c->SetPenColor(Dim(m_params.curveColour));
    c->MoveTo(left + static_cast<float>(col.prevX), top + static_cast<float>(col.prevY));
    c->LineTo(x, y);
  }
}

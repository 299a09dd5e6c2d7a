/*
 * Draws a key tracking curve over a picture with a key strip below it, as a pure display without
 * input handlers. SetPoint stores one of up to four points and computes the whole curve anew, so
 * Draw only maps finished segments to the screen. Create has to come first, because until then
 * Count is 0 and points are refused. Whether the curve or a veil is shown is decided anew at each
 * paint.
 */
#include "gui/graphs/WyCtrlKeyTrkGraph.h"

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphDrawing.h"

CWyCtrlKeyTrkGraph::CWyCtrlKeyTrkGraph() = default;

CWyCtrlKeyTrkGraph::~CWyCtrlKeyTrkGraph() {
  if (IsCreated()) CWyCtrlKeyTrkGraph::Destroy();
}

int32_t CWyCtrlKeyTrkGraph::Count() const {
  if (!m_hasStorage) return 0;
  // The limit of 4 keeps indexes inside m_points: a count of 7 is treated as 4, a negative one as
  // 0.
  return m_params.count < 0 ? 0 : (m_params.count > 4 ? 4 : m_params.count);
}

bool CWyCtrlKeyTrkGraph::Create(const KeyTrkGraphParams* p, int32_t id, int32_t subId) {
  if (p == nullptr || p->width <= 0 || p->height <= 0) return false;
  m_params = *p;
  // The bounds include the key strip, while m_params.height stays the height of the curve area
  // alone.
  CPvlControl::Create(p->x, p->y, p->width, p->height + kKeyStripHeight, id);
  m_bindingSubId = subId;
  SetMin(p->minimum);
  SetMax(p->maximum);
  m_points = {};
  for (int32_t i = 0; i < 4; ++i) m_points[static_cast<size_t>(i)].index = i;
  m_curve = pvlgraph::KeyTrkCurve{};
  m_hasStorage = true;
  Enable(true);
  MarkDirty();
  return true;
}

void CWyCtrlKeyTrkGraph::SetPoint(int32_t index, const KeyTrkPoint* point, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (point == nullptr || index < 0 || index >= Count()) return;
  KeyTrkPoint& p = m_points[static_cast<size_t>(index)];
  p.key = point->key;
  p.intensity = point->intensity;
  p.mode = point->mode;
  // The curve is worked out from all four points, so while a set is being loaded it mixes new and
  // old ones; passing redraw only with the last point avoids painting that.
  m_curve.Compute(m_points, m_params.style);
  if (redraw) MarkDirty();
}

void CWyCtrlKeyTrkGraph::SetText(const void* point, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (point == nullptr) return;
  const KeyTrkPoint* p = static_cast<const KeyTrkPoint*>(point);
  SetPoint(p->index, p, redraw);
}

bool CWyCtrlKeyTrkGraph::GetPoint(KeyTrkPoint* out, int32_t index) const {
  if (out == nullptr || index < 0 || index >= Count()) return false;
  const KeyTrkPoint& p = m_points[static_cast<size_t>(index)];
  *out = {index, p.key, p.intensity, m_points[0].mode};
  return true;
}

bool CWyCtrlKeyTrkGraph::CurveShown() const {
  if (!IsEnabled()) return false;
  // Only these two bindings depend on the mode, where 0 and 2 hide the curve; with other bindings
  // an enabled graph shows it.
  if (m_bindingId == kModeGatedIdA || m_bindingId == kModeGatedIdB) {
    return m_points[0].mode != 0 && m_points[0].mode != 2;
  }
  return true;
}

void CWyCtrlKeyTrkGraph::Destroy() {
  m_hasStorage = false;
  m_params = KeyTrkGraphParams{};
  CPvlControl::Destroy();
}

void CWyCtrlKeyTrkGraph::Erase(CPvlDrawContext* c) {
  if (c == nullptr || m_params.picture == nullptr) return;
  c->DrawBmp(m_bounds.left, m_bounds.top, m_params.width, m_params.height, m_params.picture, m_params.sourceX,
             m_params.sourceY);
}

void CWyCtrlKeyTrkGraph::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !IsVisible()) return;
  const int32_t x = m_bounds.left, y = m_bounds.top, w = m_params.width, h = m_params.height;
  c->ClearRect(&m_bounds);
  if (m_params.picture != nullptr) c->DrawBmp(x, y, w, h, m_params.picture, m_params.sourceX, m_params.sourceY);
  const int32_t pictureH = m_params.picture != nullptr ? m_params.picture->GetHeight() : h;
  auto strip = [&] {
    if (m_params.keyStrip != nullptr) {
      c->DrawBmp(x, y + pictureH, w, m_params.keyStrip->GetHeight(), m_params.keyStrip, m_params.sourceX,
                 m_params.sourceY);
    }
  };
  if (!CurveShown()) {
    // The strip is painted before the veil so that it is covered as well.
    strip();
    c->SetFillColor(kVeilColour);
    c->FillRect(x, y, w, h + kKeyStripHeight);
    return;
  }
  c->SetPenWidth(1.0f);
  c->SetPenColor(kGridColour);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t gx = pvlgraph::KeyTrkScreenX(m_points[static_cast<size_t>(i)].key, x, w);
    c->MoveTo(gx, y + 1);
    c->LineTo(gx, y + h - 1);
  }
  c->SetPenColor(IsEnabled() ? m_params.lineColour : pvlgraph::ScaleAlpha(m_params.lineColour, m_disabledAlpha));
  for (int32_t i = 0; i < 5; ++i) {
    if (!m_curve.SegmentShown(i)) continue;
    const pvlgraph::KeyLevel& a = m_curve.a[static_cast<size_t>(i)];
    const pvlgraph::KeyLevel& b = m_curve.b[static_cast<size_t>(i)];
    // Each segment starts with its own MoveTo, so a hidden one leaves a gap instead of being
    // bridged.
    c->MoveTo(pvlgraph::KeyTrkScreenX(a.key, x, w), pvlgraph::KeyTrkScreenY(a.level, y, h));
    c->LineTo(pvlgraph::KeyTrkScreenX(b.key, x, w), pvlgraph::KeyTrkScreenY(b.level, y, h));
  }
  strip();
}

/*
 * Keeps a set of velocity zones in a geometry object and paints them as lines over a scale
 * picture. Create configures the geometry, SetZone or SetText stores zones in it, and Draw has it
 * compute spans and plan the lines. The highlight flag is held here and handed to the plan at each
 * paint.
 */
#include "gui/graphs/WyCtrlVeloZoneGraph.h"

#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphDrawing.h"

CWyCtrlVeloZoneGraph::CWyCtrlVeloZoneGraph() = default;

CWyCtrlVeloZoneGraph::~CWyCtrlVeloZoneGraph() {
  if (IsCreated()) CWyCtrlVeloZoneGraph::Destroy();
}

void CWyCtrlVeloZoneGraph::MarkHighlights() {
  TESKA_THREAD_CHECK(GuiThread());
  // An unchanged state returns early, so repeated calls cause no extra repaint.
  if (m_markers) return;
  m_markers = true;
  MarkDirty();
}

void CWyCtrlVeloZoneGraph::ClearHighlights() {
  TESKA_THREAD_CHECK(GuiThread());
  if (!m_markers) return;
  m_markers = false;
  MarkDirty();
}

bool CWyCtrlVeloZoneGraph::Create(const VeloZoneGraphParams* p, int32_t id, int32_t subId) {
  if (p == nullptr || p->width <= 0 || p->height <= 0) return false;
  // The geometry is configured first: if it refuses, m_params and the base control stay as they
  // were.
  if (!m_geometry.Configure(p->height, p->zoneAreaWidth, p->count, p->minimum, p->maximum)) return false;
  m_params = *p;
  CPvlControl::Create(p->x, p->y, p->width, p->height, id);
  m_bindingSubId = subId;
  SetMin(p->minimum);
  SetMax(p->maximum);
  Enable(true);
  MarkDirty();
  return true;
}

void CWyCtrlVeloZoneGraph::SetZone(int32_t index, const VeloZone* zone, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (zone == nullptr || !m_geometry.SetZone(index, *zone)) return;
  if (redraw) MarkDirty();
}

void CWyCtrlVeloZoneGraph::SetText(const void* zone, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (zone == nullptr) return;
  const VeloZone* z = static_cast<const VeloZone*>(zone);
  // The record carries its own zone number, so each call updates a single zone.
  SetZone(z->index, z, redraw);
}

bool CWyCtrlVeloZoneGraph::GetZone(VeloZone* out, int32_t index) const { return m_geometry.GetZone(out, index); }

void CWyCtrlVeloZoneGraph::Destroy() {
  // m_markers is left alone, so a graph created again keeps its last highlight state.
  m_geometry = pvlgraph::VeloZoneGeometry{};
  m_params = VeloZoneGraphParams{};
  CPvlControl::Destroy();
}

void CWyCtrlVeloZoneGraph::Erase(CPvlDrawContext* c) {
  if (c == nullptr || m_params.picture == nullptr) return;
  c->DrawBmp(&m_bounds, m_params.picture, m_params.sourceX, m_params.sourceY);
}

void CWyCtrlVeloZoneGraph::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !IsVisible()) return;
  c->ClearRect(&m_bounds);
  VeloZone z0;
  const bool haveZone = m_geometry.GetZone(&z0, 0);
  // If zone 0 cannot be read, its mode is not consulted and the graph is drawn in full.
  if (m_bindingId == kFadedId && haveZone && (z0.mode == 0 || z0.mode == 2)) {
    if (m_params.picture != nullptr) {
      c->DrawBmpAlpha(&m_bounds, m_params.picture, 0.5f, m_params.sourceX, m_params.sourceY);
    }
    return;
  }
  if (m_params.picture != nullptr)
    c->DrawBmpAlpha(&m_bounds, m_params.picture, 1.0f, m_params.sourceX, m_params.sourceY);
  // Spans are worked out at paint time, before Plan, so zones stored with redraw false are
  // included too.
  m_geometry.ComputeSpans();
  pvlgraph::DrawLines(c, m_geometry.Plan(m_bounds.left, m_bounds.top, m_markers, m_bindingId != kNoStackLineId));
}

/*
 * Draws one wave, or a changed wave over its reference copy, on top of a container picture. The
 * setters store waveform, shape and start phase and clear m_valid on a change, but do not ask for
 * a redraw. Curves are then rebuilt either by Recalculate or by the next Draw that finds m_valid
 * false. Mouse events are not handled here: they pass through the Offer methods to the owner,
 * whose answer is returned.
 */
#include "gui/graphs/PvlCtrlLFOGraph.h"

#include <cstring>

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphDrawing.h"

namespace {
constexpr int32_t kAmplitude = 70;
constexpr int32_t kLength = 140;
}  // namespace

CPvlCtrlLFOGraph::CPvlCtrlLFOGraph() = default;

CPvlCtrlLFOGraph::~CPvlCtrlLFOGraph() {
  if (IsCreated()) CPvlCtrlLFOGraph::Destroy();
}

bool CPvlCtrlLFOGraph::OfferLButtonDown(int32_t x, int32_t y, int32_t mods) {
  return m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods);
}
bool CPvlCtrlLFOGraph::OfferLButtonUp(int32_t x, int32_t y, int32_t mods) {
  return m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods);
}
bool CPvlCtrlLFOGraph::OfferMouseMove(int32_t x, int32_t y, int32_t mods) {
  return m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods);
}
bool CPvlCtrlLFOGraph::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  return OfferLButtonDown(x, y, mods);
}
bool CPvlCtrlLFOGraph::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  return OfferLButtonUp(x, y, mods);
}
bool CPvlCtrlLFOGraph::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  return OfferMouseMove(x, y, mods);
}

// The waveform set before Create is kept and goes into the new generator. Clearing m_valid leaves
// the first curve build to Recalculate or Draw, once the bounds are known.
bool CPvlCtrlLFOGraph::Create(const LFOGraphParams* p, int32_t id, int32_t subId) {
  if (p == nullptr || p->container == nullptr) return false;
  m_params = *p;
  SetMin(0);
  SetMax(kLength);
  CPvlControl::Create(p->x, p->y, p->width, p->height, id);
  m_bindingSubId = subId;
  m_dirty = false;
  m_valid = false;
  m_curves = pvlgraph::LfoCurves{};
  m_generator = std::make_unique<pvlgraph::LfoWaveGenerator>(m_waveform, kAmplitude, kLength, 0);
  return true;
}

// A new waveform needs a new generator, which gets the current shape so that the two settings can
// arrive in either order.
void CPvlCtrlLFOGraph::SetWaveform(int32_t waveform) {
  TESKA_THREAD_CHECK(GuiThread());
  if (waveform == m_waveform) return;
  m_waveform = waveform;
  m_generator = std::make_unique<pvlgraph::LfoWaveGenerator>(waveform, kAmplitude, kLength, m_shape);
  m_valid = false;
}

void CPvlCtrlLFOGraph::SetShape(int32_t shape) {
  TESKA_THREAD_CHECK(GuiThread());
  if (shape == m_shape) return;
  m_shape = shape;
  m_valid = false;
  // The existing generator is kept and just its shape table is rebuilt. Before Create there is no
  // generator, so the shape is merely stored.
  if (m_generator) m_generator->BuildShapeTable(1, shape);
}

void CPvlCtrlLFOGraph::SetStartPhase(int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  if (value != m_startPhase) {
    m_startPhase = value;
    m_valid = false;
  }
  m_phaseOffset = pvlgraph::LfoPhaseOffset(value);
}

// The points are built from the bounds and so are already in drawing coordinates; Polyline adds no
// offset. Without a generator m_valid stays false.
void CPvlCtrlLFOGraph::BuildCurves() {
  if (!m_generator) return;
  m_curves =
      pvlgraph::BuildLfoCurves(*m_generator, m_waveform, m_startPhase, m_bounds.left, m_bounds.top, m_bounds.bottom);
  m_valid = true;
}

void CPvlCtrlLFOGraph::Recalculate(bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  BuildCurves();
  if (redraw) MarkDirty();
}

// The block must hold two rows of kPoints bytes, plain first and shaped second. m_valid is left
// alone, so a rebuild still pending in Draw replaces the rows copied here.
void CPvlCtrlLFOGraph::SetText(const void* block, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (block == nullptr) return;
  constexpr size_t kRow = static_cast<size_t>(pvlgraph::LfoCurves::kPoints);
  // Both rows must have full length before the compare and copy below, which work on raw memory.
  // Freshly zeroed rows equal a zero block, so such a block returns without a redraw.
  if (m_curves.plain.size() != kRow || m_curves.shaped.size() != kRow) {
    m_curves.plain.assign(kRow, 0);
    m_curves.shaped.assign(kRow, 0);
  }
  const uint8_t* in = static_cast<const uint8_t*>(block);
  if (std::memcmp(m_curves.plain.data(), in, kRow) == 0 && std::memcmp(m_curves.shaped.data(), in + kRow, kRow) == 0) {
    return;
  }
  std::memcpy(m_curves.plain.data(), in, kRow);
  std::memcpy(m_curves.shaped.data(), in + kRow, kRow);
  if (redraw) MarkDirty();
}

void CPvlCtrlLFOGraph::Destroy() {
  // Resetting the record clears the container pointer, which makes Draw and Erase return early
  // from here on.
  m_params = LFOGraphParams{};
  CPvlControl::Destroy();
}

void CPvlCtrlLFOGraph::Erase(CPvlDrawContext* c) {
  if (c == nullptr || m_params.container == nullptr) return;
  c->DrawBmp(m_bounds.left, m_bounds.top, m_params.container->GetWidth(), m_params.container->GetHeight(),
             m_params.container, m_params.sourceX, m_params.sourceY);
}

void CPvlCtrlLFOGraph::Polyline(CPvlDrawContext* c, const std::vector<pvlgraph::LfoPoint>& points) {
  // The first point is read without a further check, so an empty list has to leave here. A single
  // point moves the pen and draws no line.
  if (points.empty()) return;
  c->MoveTo(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) c->LineTo(points[i].x, points[i].y);
}

void CPvlCtrlLFOGraph::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !IsVisible() || m_params.container == nullptr) return;
  CPvlBmp* pic = m_params.container;
  c->DrawBmp(m_bounds.left, m_bounds.top, pic->GetWidth(), pic->GetHeight(), pic, m_params.sourceX, m_params.sourceY);
  if (!IsEnabled()) {
    c->DrawBmpAlpha(m_bounds.left, m_bounds.top, pic->GetWidth(), pic->GetHeight(), pic, m_disabledAlpha,
                    m_params.sourceX, m_params.sourceY);
  }
  if (!m_valid) BuildCurves();
  const uint32_t reference =
      IsEnabled() ? m_params.referenceColour : pvlgraph::ScaleAlpha(m_params.referenceColour, m_disabledAlpha);
  // A disabled graph uses the faded reference colour for both waves, which then differ in pen
  // width alone.
  const uint32_t main = IsEnabled() ? m_params.mainColour : reference;
  // With phase and shape both 0 there is nothing to compare, so the plain wave itself is drawn
  // thick in the main colour.
  if (m_startPhase == 0 && m_shape == 0) {
    c->SetPenWidth(3.0f);
    c->SetPenColor(main);
    Polyline(c, m_curves.plainLine);
    return;
  }
  c->SetPenWidth(1.0f);
  c->SetPenColor(reference);
  Polyline(c, m_curves.plainLine);
  c->SetPenWidth(3.0f);
  c->SetPenColor(main);
  if (m_curves.twoTraces) {
    Polyline(c, m_curves.traceRight);
    Polyline(c, m_curves.traceLeft);
  } else {
    Polyline(c, m_curves.modifiedLine);
  }
}

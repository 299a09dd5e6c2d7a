/*
 * Paints one bitmap chosen by number over a background, with a veil on top while the control is
 * disabled or its binding counts as inactive. Create stores the placement and starts from a
 * default view, SetText replaces that view whole, and Draw looks the bitmap up by name at each
 * paint. SetText and GetImage do nothing before Create or after Destroy.
 */
#include "gui/graphs/WyCtrlOscImage.h"
#include "gui/framework/EditorContext.h"

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/ArpPatternGrid.h"

CWyCtrlOscImage::CWyCtrlOscImage() = default;

CWyCtrlOscImage::~CWyCtrlOscImage() {
  if (IsCreated()) CWyCtrlOscImage::Destroy();
}

bool CWyCtrlOscImage::Create(const OscImageParams* p, int32_t id, int32_t subId) {
  if (p == nullptr || p->width <= 0 || p->height <= 0) return false;
  m_params = *p;
  CPvlControl::Create(p->x, p->y, p->width, p->height, id);
  m_bindingSubId = subId;
  m_view = OscImageView{};
  m_hasView = true;
  Enable(true);
  MarkDirty();
  return true;
}

void CWyCtrlOscImage::SetText(const void* view, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (view == nullptr || !m_hasView) return;
  // The pointer is untyped, so the caller must pass an OscImageView; with redraw false the new
  // view waits for the next paint.
  m_view = *static_cast<const OscImageView*>(view);
  if (redraw) MarkDirty();
}

bool CWyCtrlOscImage::GetImage(OscImageView* out) const {
  if (out == nullptr || !m_hasView) return false;
  *out = m_view;
  return true;
}

bool CWyCtrlOscImage::ShownActive() const {
  return IsEnabled() && pvlgraph::OscImageActive(m_bindingId, m_view.second);
}

void CWyCtrlOscImage::Destroy() {
  m_hasView = false;
  m_params = OscImageParams{};
  CPvlControl::Destroy();
}

void CWyCtrlOscImage::Erase(CPvlDrawContext* c) {
  if (c == nullptr || m_params.background == nullptr) return;
  c->DrawBmp(&m_bounds, m_params.background, m_params.sourceX, m_params.sourceY);
}

void CWyCtrlOscImage::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !IsVisible()) return;
  c->ClearRect(&m_bounds);
  if (m_params.background != nullptr) c->DrawBmp(&m_bounds, m_params.background, m_params.sourceX, m_params.sourceY);
  // A number without a picture leaves the background (and the veil when inactive).
  CPvlBmp* pic = ContextBitmap(GetEditorContext(), pvlgraph::OscImageName(m_view.image).c_str());
  // Drawn at the bitmap's own size from the top left corner, not stretched to the bounds.
  if (pic != nullptr) c->DrawBmp(m_bounds.left, m_bounds.top, pic->GetWidth(), pic->GetHeight(), pic, 0, 0);
  if (!ShownActive()) {
    c->SetFillColor(kVeilColour);
    c->FillRect(&m_bounds);
  }
}

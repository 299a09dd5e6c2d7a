/*
 * Shows a stored pattern as a grid of small symbol pictures beside a tone strip. SetText copies
 * the whole pattern record into m_view, and Draw asks for one symbol per step and tone. m_view
 * exists from Create to Destroy, and the methods that need it do nothing or answer false without
 * it.
 */
#include "gui/graphs/WyCtrlArpPat.h"
#include "gui/framework/EditorContext.h"

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/ArpPatternGrid.h"

CWyCtrlArpPat::CWyCtrlArpPat() = default;

CWyCtrlArpPat::~CWyCtrlArpPat() {
  if (IsCreated()) CWyCtrlArpPat::Destroy();
}

bool CWyCtrlArpPat::Create(const ArpPatParams* p, int32_t id, int32_t subId) {
  if (p == nullptr) return false;
  m_params = *p;
  CPvlControl::Create(p->x, p->y, p->width, p->height, id);
  m_bindingSubId = subId;
  m_view = std::make_unique<ArpPatternView>();
  // Until SetText brings a pattern, GetPatternNumber succeeds and answers -1.
  m_view->number = -1;
  Enable(true);
  MarkDirty();
  return true;
}

void CWyCtrlArpPat::SetText(const void* view, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (view == nullptr || !m_view) return;
  *m_view = *static_cast<const ArpPatternView*>(view);
  if (redraw) MarkDirty();
}

bool CWyCtrlArpPat::GetPatternNumber(int32_t* out) const {
  if (out == nullptr || !m_view) return false;
  *out = m_view->number;
  return true;
}

void CWyCtrlArpPat::Destroy() {
  m_view.reset();
  m_params = ArpPatParams{};
  CPvlControl::Destroy();
}

void CWyCtrlArpPat::Erase(CPvlDrawContext* c) {
  if (c == nullptr || m_params.toneStrip == nullptr) return;
  c->DrawBmp(m_bounds.left, m_bounds.top, m_params.width, m_params.height, m_params.toneStrip, m_params.sourceX,
             m_params.sourceY);
}

void CWyCtrlArpPat::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !m_view) return;
  // Preset patterns look disabled.
  if (pvlgraph::ArpPatternEnabled(*m_view)) {
    Enable(false);
  } else {
    Disable(false);
  }
  if (!IsVisible()) return;
  const float alpha = IsEnabled() ? 1.0f : m_disabledAlpha;
  CPvlBmp* tones = m_params.toneStrip;
  const int32_t toneW = tones != nullptr ? tones->GetWidth() : 0;
  if (tones != nullptr) c->DrawBmp(m_bounds.left, m_bounds.top, toneW, tones->GetHeight(), tones, 0, 0);
  const CEditorContext* context = GetEditorContext();
  if (context == nullptr) return;
  for (int32_t s = 0; s < pvlgraph::kArpSteps; ++s) {
    for (int32_t t = 0; t < pvlgraph::kArpTones; ++t) {
      const pvlgraph::ArpSymbol sym = pvlgraph::ArpSymbolAt(*m_view, s, t);
      CPvlBmp* pic = context->Bitmap(sym.Name());
      // A symbol without a picture leaves its own cell empty and the rest is still drawn.
      if (pic == nullptr) continue;
      const int32_t fh = pic->GetHeight() / 2;
      // Cells lie 7 pixels apart: with a strip 20 wide, step 2 of tone 3 lands at x 37, y 21. The
      // lower half of the picture is the lit frame.
      c->DrawBmpAlpha(m_bounds.left + toneW + 3 + 7 * s, m_bounds.top + 7 * t, pic->GetWidth(), fh, pic, alpha, 0,
                      sym.lit ? fh : 0);
    }
  }
}

/*
 * Shows one picture of a filmstrip for the current lamp level and lets it fade as idle time
 * passes. Create has to succeed first, since Draw takes both bitmaps from the parameters copied
 * there. SetValue and Idle change the lamp state and mark the control dirty, and Draw picks the
 * strip row from that state.
 */
#include "gui/controls/TqrCtrlFlash.h"

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"

bool CTqrCtrlFlash::Create(const FlashParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr || p->strip == nullptr || p->background == nullptr || p->levels < 1 || p->periodMs < 1) {
    return false;
  }
  m_params = *p;
  const int32_t width = p->width != 0 ? p->width : p->strip->GetWidth();
  // A strip 80 pixels high with 3 levels gives a height of 20, and Draw then takes picture 2 from
  // row 40.
  const int32_t height = p->height != 0 ? p->height : p->strip->GetHeight() / (p->levels + 1);
  CPvlControl::Create(p->x, p->y, width, height, bindingId);
  m_bindingSubId = bindingSubId;
  SetMin(0);
  SetMax(p->levels);
  m_lamp = zuctl::FlashLamp{};
  m_lamp.levels = p->levels;
  m_lamp.periodMs = p->periodMs;
  Enable(false);
  m_dirty = true;
  return true;
}

void CTqrCtrlFlash::SetValue(int32_t level, bool redraw) {
  m_lamp.Light(level);
  if (redraw && m_enabled) m_dirty = true;
}

void CTqrCtrlFlash::Idle(uint32_t elapsedMs) {
  // The tick comes before Update, so a changed picture is already marked dirty when Update runs.
  if (m_lamp.Tick(elapsedMs, m_enabled)) m_dirty = true;
  Update(false, false);
}

void CTqrCtrlFlash::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible) return;
  const int x = m_bounds.left, y = m_bounds.top, w = m_bounds.Width(), h = m_bounds.Height();
  context->ClearRect(x, y, w, h);
  context->DrawBmp(x, y, w, h, m_params.background, m_params.backgroundX, m_params.backgroundY);
  context->DrawBmp(x, y, w, h, m_params.strip, 0, m_lamp.shown * h);
}

bool CTqrCtrlFlash::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  return m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods);
}

void CTqrCtrlFlash::Destroy() {
  CPvlControl::Destroy();
  m_created = false;
}

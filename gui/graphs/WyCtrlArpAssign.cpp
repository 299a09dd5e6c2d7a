/*
 * Shows a strip picture with two rows of lamps below it, lit according to m_cells. SetText unpacks
 * the column from its record and hands over to SetCell, which stores the value and may ask for a
 * redraw; Draw then reads the cells back through Lit. m_hasCells is true between Create and
 * Destroy and gates both reading and writing.
 */
#include "gui/graphs/WyCtrlArpAssign.h"
#include "gui/framework/EditorContext.h"

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"

CWyCtrlArpAssign::CWyCtrlArpAssign() = default;

CWyCtrlArpAssign::~CWyCtrlArpAssign() {
  if (IsCreated()) CWyCtrlArpAssign::Destroy();
}

bool CWyCtrlArpAssign::Create(const ArpAssignParams* p, int32_t id, int32_t subId) {
  if (p == nullptr) return false;
  m_params = *p;
  CPvlControl::Create(p->x, p->y, p->width, p->height, id);
  m_bindingSubId = subId;
  m_cells = pvlgraph::ArpAssignCells{};
  m_hasCells = true;
  Enable(true);
  MarkDirty();
  return true;
}

void CWyCtrlArpAssign::SetCell(int32_t column, const ArpAssignCell* cell, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  // A column that Set refuses leaves the control unmarked, so no redraw follows.
  if (!m_hasCells || cell == nullptr || !m_cells.Set(column, cell->value)) return;
  if (redraw) MarkDirty();
}

void CWyCtrlArpAssign::SetText(const void* cell, bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  if (cell == nullptr) return;
  const ArpAssignCell* c = static_cast<const ArpAssignCell*>(cell);
  SetCell(c->column, c, redraw);
}

bool CWyCtrlArpAssign::GetCell(ArpAssignCell* out, int32_t column) const {
  return m_hasCells && m_cells.Get(out, column);
}

void CWyCtrlArpAssign::Destroy() {
  // From here SetCell and GetCell refuse, although the cell object itself still exists.
  m_hasCells = false;
  m_params = ArpAssignParams{};
  CPvlControl::Destroy();
}

void CWyCtrlArpAssign::Erase(CPvlDrawContext* c) {
  if (c == nullptr || m_params.background == nullptr) return;
  c->DrawBmp(m_bounds.left, m_bounds.top, m_params.width, m_params.height, m_params.background, m_params.sourceX,
             m_params.sourceY);
}

void CWyCtrlArpAssign::Draw(CPvlDrawContext* c) {
  if (c == nullptr || !IsVisible()) return;
  const float alpha = IsEnabled() ? 1.0f : m_disabledAlpha;
  CPvlBmp* strip = m_params.background;
  const int32_t stripH = strip != nullptr ? strip->GetHeight() : 0;
  if (strip != nullptr) c->DrawBmpAlpha(m_bounds.left + 1, m_bounds.top, strip->GetWidth(), stripH, strip, alpha, 0, 0);
  CPvlBmp* cell = ContextBitmap(GetEditorContext(), "Image_ArpAssign");
  // Without the lamp picture the strip alone is shown.
  if (cell == nullptr) return;
  // The picture holds two frames, unlit above lit. With a strip 10 high the rows start at 16 and
  // 31; lamps 12 wide repeat every 14 pixels.
  const int32_t fh = cell->GetHeight() / 2, cw = cell->GetWidth();
  for (int32_t row = 1; row <= 2; ++row) {
    const int32_t y = m_bounds.top + stripH + 6 + (row - 1) * 15;
    for (int32_t i = 0; i < pvlgraph::ArpAssignCells::kColumns; ++i) {
      const int32_t frame = m_cells.Lit(i, row) ? 1 : 0;
      c->DrawBmpAlpha(m_bounds.left + i * (cw + 2), y, cw, fh, cell, alpha, 0, frame * fh);
    }
  }
}

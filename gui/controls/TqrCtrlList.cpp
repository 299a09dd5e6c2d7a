/*
 * Draws a grid of text items and turns key presses and Ctrl clicks into selections and notices to
 * the owner. Items, grid and selection come from the base list, while m_tqr keeps this class's own
 * copy of the look, with defaults filled in by Create. Update decides whether to paint, Draw lays
 * the background, and each item then goes through DrawItemCell and DrawItem on a scratch bitmap.
 * Create must succeed before Draw does anything.
 */
#include "gui/controls/TqrCtrlList.h"

#include <algorithm>
#include <string>

#include "gui/controls/ListKeys.h"
#include "gui/controls/PvlCtrlSupport.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindowLayer.h"

bool CTqrCtrlList::Create(const TqrListParams* p, int32_t bindingId, int32_t bindingSubId) {
  if (p == nullptr || p->textStrip == nullptr || p->width <= 0 || p->height <= 0) return false;
  m_tqr = *p;
  // A glyph size of 0 is taken from the strip, whose height is divided into 128 rows. It is
  // settled here because both the base list and the text drawing need it.
  if (m_tqr.glyphWidth == 0) m_tqr.glyphWidth = p->textStrip->GetWidth();
  if (m_tqr.glyphHeight == 0) m_tqr.glyphHeight = p->textStrip->GetHeight() / 128;
  ListParams base{};
  base.x = p->x;
  base.y = p->y;
  base.width = p->width;
  base.height = p->height;
  base.backgroundX = p->backgroundX;
  base.backgroundY = p->backgroundY;
  base.background = p->background;
  base.textStrip = p->textStrip;
  base.selectedTextStrip = p->selectedTextStrip;
  base.disabledTextStrip = p->disabledTextStrip;
  base.glyphWidth = m_tqr.glyphWidth;
  base.glyphHeight = m_tqr.glyphHeight;
  base.maxItems = p->maxItems;
  base.columns = std::max(1, p->columns);
  base.rows = std::max(1, p->rows);
  base.insetX = p->insetX;
  base.insetY = p->insetY;
  base.textX = p->textX;
  base.textY = p->textY;
  base.columnOrder = p->columnOrder;
  base.multiSelect = p->multiSelect;
  base.selectedColour = p->selectedColour;
  base.highlightColour = p->highlightColour;
  base.frameColour = p->frameColour;
  if (!CPvlCtrlList::Create(&base, bindingId, bindingSubId)) return false;
  // A textY of 0 asks for vertical centring, which needs the cell height and so has to wait for
  // the base Create. With a cell of 20, glyphs of 12 and an inset of 1 it becomes 10 - 6 - 1 = 3;
  // DrawItem adds the inset back, leaving 4 pixels above and below.
  if (m_tqr.textY == 0) {
    m_tqr.textY = int32_t(m_grid.cellHeight / 2.0f) - m_tqr.glyphHeight / 2 - m_tqr.insetY;
  }
  m_min = 0;
  m_max = p->maxItems;
  SetTopRow(0);
  m_cellFlags.assign(size_t(m_grid.CellCount()), 1);
  m_dirty = true;
  m_enabled = true;
  return true;
}

CPvlCtrlListItem* CTqrCtrlList::GetSelectedItem() const { return GetItem(GetSelectedIndex()); }

bool CTqrCtrlList::OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) {
  const bool handled = CPvlCtrlList::OnLButtonDown(mouse, x, y, mods);
  if (m_focusIndex != 0) SetFocusIndex(0);
  return handled;
}

bool CTqrCtrlList::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  DropCapture();
  // The capture is already dropped when the owner hears of the release, and an owner that returns
  // true takes over the rest of the handling.
  if (m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods)) return true;
  // In a multi-select list the Ctrl press takes effect here, on the item under the release point.
  // When only highlighted items count, others are passed over.
  if (m_pressState == kCtrlPress && m_params.multiSelect != 0) {
    const int32_t index = ItemAt(x, y);
    CPvlCtrlListItem* item = GetItem(index);
    if (item != nullptr && (!m_highlightedOnly || item->highlighted)) {
      SelectItem(index, 2);
      NotifySelectionDone();
    }
  }
  m_pressedIndex = -1;
  m_pressState = kNoPress;
  return true;
}

bool CTqrCtrlList::HandleKeyDown(int32_t code, int32_t, int32_t) {
  zuctl::ListKeyModel model;
  model.count = GetItemCount();
  model.columns = m_grid.columns;
  model.rows = m_grid.rows;
  model.columnOrder = m_grid.columnOrder;
  model.highlightedOnly = m_highlightedOnly;
  // The callbacks test for null because GetItem may have no item at an index. They capture this,
  // which is fine as the model lives only for this call.
  model.selectable = [this](int32_t i) { return GetItem(i) != nullptr && GetItem(i)->selectable; };
  model.highlighted = [this](int32_t i) { return GetItem(i) != nullptr && GetItem(i)->highlighted; };
  const int32_t selected = GetSelectedIndex();
  // ListKeyStep only works out what the key means; the selection and the notices are carried out
  // below from its result.
  const zuctl::ListKeyResult r = zuctl::ListKeyStep(model, selected, code);
  switch (r.action) {
    case zuctl::ListKeyResult::kConsumed:
      return true;
    case zuctl::ListKeyResult::kActivate:
      SelectItem(r.index, 0);
      if (r.activate) Notify(kActivate, r.index, nullptr);
      return true;
    case zuctl::ListKeyResult::kMove:
      SelectItem(r.index, 0);
      // The list does not scroll itself here: it asks the owner to show the index, after the
      // selection is made and before the notice that it is done.
      if (IsIndexOutOfView(r.index)) Notify(kShowIndex, r.index, nullptr);
      NotifySelectionDone();
      return true;
    case zuctl::ListKeyResult::kUnusedKey: {
      // The key record lives on the stack, so the receiver may use the pointer only during the
      // call. The false result reports the key as not handled.
      ListKeyInfo info{code, 0};
      Notify(kUnusedKey, selected, &info);
      return false;
    }
  }
  return false;
}

void CTqrCtrlList::Update(bool force, bool redrawNow) {
  // Leaving before the flags are touched keeps the pending redraw or erase for a later Update.
  if (m_parentLayer == nullptr || m_parentLayer->DefersDrawing()) return;
  if (m_visible) {
    if (!force && !m_dirty) return;
    // The flag is cleared before Draw, so a change that marks the list dirty during the drawing is
    // kept for the next Update. m_drawNow carries redrawNow to the invalidation in Draw.
    m_dirty = false;
    m_drawNow = redrawNow;
    Draw(m_parentLayer->GetBuffer());
  } else if (m_needsErase) {
    // A hidden list is erased once; after that, Update leaves its area alone until the flag is set
    // again.
    m_needsErase = false;
    Erase(m_parentLayer->GetBuffer());
    m_parentLayer->InvalidateRect(m_focusFrameWidth != 0 ? m_frameBounds : m_bounds, redrawNow);
  }
}

void CTqrCtrlList::Erase(CPvlDrawContext* context) {
  if (context == nullptr) return;
  pvlctrl::PaintBackground(context, m_bounds.left, m_bounds.top, m_bounds.Width(), m_bounds.Height(), m_tqr.background,
                           m_tqr.backgroundX, m_tqr.backgroundY);
}

void CTqrCtrlList::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible || !m_created) return;
  const int f = m_focusFrameWidth;
  const PvlRect area{m_bounds.left - f, m_bounds.top - f, m_bounds.right + f, m_bounds.bottom + f};
  // The area grows by the focus frame on each side, and the source offset moves back by the same
  // amount so that the background stays in line. With a frame of 2, a list at x 10 and a
  // background offset of 10, painting starts at 8 from source column 8.
  pvlctrl::PaintBackground(context, area.left, area.top, area.Width(), area.Height(), m_tqr.background,
                           m_tqr.backgroundX - f, m_tqr.backgroundY - f);
  // The background has just covered the cells, so each visible item must be drawn again, whether
  // or not it asked for it.
  DrawCells(context, true);
  if (m_parentLayer != nullptr) m_parentLayer->InvalidateRect(area, m_drawNow);
  if (HasFocus()) DrawFocusFrame(context);
}

void CTqrCtrlList::DrawCells(CPvlDrawContext* context, bool force) {
  // The flags follow the grid, so a changed cell count rebuilds them before they are indexed.
  if (m_cellFlags.size() != size_t(m_grid.CellCount())) m_cellFlags.assign(size_t(m_grid.CellCount()), 1);
  for (int32_t cell = 0; cell < m_grid.CellCount(); ++cell) {
    const int32_t index = CellToItem(cell);
    if (index >= 0) {
      DrawItemCell(context, index, force);
      m_cellFlags[size_t(cell)] = 1;
    } else {
      m_cellFlags[size_t(cell)] = 0;
    }
  }
}

void CTqrCtrlList::DrawItemCell(CPvlDrawContext* context, int32_t index, bool force) {
  const int32_t cell = ItemToCell(index);
  CPvlCtrlListItem* item = GetItem(index);
  if (cell < 0 || item == nullptr || !item->shown || !(force || item->needsRedraw)) return;
  item->needsRedraw = false;
  int32_t column = 0, row = 0;
  IndexToCell(&column, &row, cell);
  // Both edges are cut from the exact position, so neighbouring cells meet without gaps or
  // overlap. A cell width of 33.4 gives edges at 0, 33, 66 and 100, and so widths of 33, 33 and
  // 34.
  const int left = int(m_grid.cellWidth * float(column)), top = int(m_grid.cellHeight * float(row));
  const int right = int(m_grid.cellWidth * float(column + 1)), bottom = int(m_grid.cellHeight * float(row + 1));
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return;
  // Drawing into a bitmap of the cell's size lets DrawItem work from 0,0 and keeps long text out
  // of the neighbouring cells.
  CPvlOffscreenContext scratch(w, h);
  if (scratch.GetBuffer() == nullptr) return;
  DrawItem(&scratch, item, index, w, h);
  context->DrawBmp(m_bounds.left + left, m_bounds.top + top, w, h, scratch.GetBuffer(), 0, 0);
}

void CTqrCtrlList::DrawItem(CPvlDrawContext* context, CPvlCtrlListItem* item, int32_t, int32_t width, int32_t height) {
  const int ix = m_tqr.insetX, iy = m_tqr.insetY;
  const int innerWidth = width - 2 * ix, innerHeight = height - 2 * iy;
  if (innerWidth <= 0 || innerHeight <= 0) return;
  CPvlBmp* strip = m_tqr.textStrip;
  uint32_t colour = m_tqr.textColour;
  // Selection wins over the highlight when an item has both.
  if (item->selected) {
    context->SetFillColor(m_tqr.selectedColour);
    context->FillRect(ix, iy, innerWidth, innerHeight);
    if (m_tqr.selectedTextStrip != nullptr) strip = m_tqr.selectedTextStrip;
  } else if (item->highlighted) {
    context->SetFillColor(m_tqr.highlightColour);
    context->FillRect(ix, iy, innerWidth, innerHeight);
  }
  // The frame comes after the fill, which would otherwise paint over it.
  if (item->framed) {
    context->SetPenColor(m_tqr.frameColour);
    context->SetPenWidth(1.0f);
    context->DrawRect(ix, iy, innerWidth, innerHeight);
  }
  // This test comes after the selection, so a disabled strip replaces the selected one. The strip
  // matters only for fixed text and the colour only for font text, so both are adjusted.
  if (!item->selectable) {
    if (m_tqr.disabledTextStrip != nullptr) strip = m_tqr.disabledTextStrip;
    // A greyed entry stays readable: the control's disabled factor (a quarter) would leave the
    // pickers' white text barely visible on their coloured lists.
    colour = pvlctrl::ScaleAlpha(colour, kGreyedTextAlpha);
  }
  // Building a std::string from a null pointer is undefined, so an item without text has to stop
  // here, with its fill and frame already drawn.
  if (item->Text() == nullptr) return;
  const PvlListCellText shown = GetItemTextPlace(item, innerWidth);
  const std::string text(item->Text(), size_t(shown.length));
  if (m_tqr.fontDrawing != 0 && m_tqr.font != nullptr) {
    context->DrawFontText(ix + shown.x, iy + m_tqr.textY, text.c_str(), shown.room, m_tqr.font, colour, true);
  } else {
    context->DrawFixedText(ix + shown.x, iy + m_tqr.textY, text.c_str(), shown.length, strip, m_tqr.glyphWidth,
                           m_tqr.glyphHeight);
  }
}

PvlListCellText CTqrCtrlList::GetItemTextPlace(const CPvlCtrlListItem* item, int32_t innerWidth) const {
  // This is the same choice DrawItem makes between font and strip, so the text is measured with
  // the glyphs it is drawn with. Changing one means changing the other.
  const BitmapFont* font = m_tqr.fontDrawing != 0 ? m_tqr.font : nullptr;
  return PvlListItemText(item != nullptr ? item->Text() : nullptr, font, m_tqr.glyphWidth, innerWidth, m_tqr.textX);
}

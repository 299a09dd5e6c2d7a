/*
 * Holds heap-allocated text items, maps them onto a paged grid of cells, paints them and turns
 * mouse and key input into events for the owner. Item setters raise needsRedraw, list changes
 * raise m_dirty, and Update passes on to Draw when the list is dirty or forced. Draw then repaints
 * either a few marked cells or the whole area. Selection requests go out through Notify, and later
 * steps read whatever flags the owner has set by then. Create has to succeed before drawing, since
 * it allocates the m_emptyCells bytes that DrawCells indexes by cell.
 */
#include "gui/controls/PvlCtrlList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gui/controls/PvlCtrlSupport.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindowLayer.h"

// One zeroed byte is an empty, terminated string, so Text() is non-null from the start unless the
// allocation fails.
CPvlCtrlListItem::CPvlCtrlListItem() { m_text = static_cast<char*>(std::calloc(1, 1)); }

CPvlCtrlListItem::~CPvlCtrlListItem() { std::free(m_text); }

// Null counts as the empty string. The comparison stops after 256 characters, so a 300-character
// text set twice matches its stored, cut copy and causes no redraw.
void CPvlCtrlListItem::SetText(const char* text) {
  if (text == nullptr) text = "";
  if (m_text != nullptr && std::strncmp(m_text, text, kMaxText) == 0) return;
  const size_t n = std::min(std::strlen(text), static_cast<size_t>(kMaxText));
  // The copy is complete before the old text is freed, so a failed allocation keeps the old text
  // and the argument may point into it.
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy == nullptr) return;
  std::memcpy(copy, text, n);
  copy[n] = 0;
  std::free(m_text);
  m_text = copy;
  needsRedraw = true;
}

char* CPvlCtrlListItem::GetText(char* buffer, int32_t length) const {
  if (m_text == nullptr || buffer == nullptr || length <= 0) return nullptr;
  // One byte is kept for the terminator: length 10 copies at most 9 characters, length 1 yields an
  // empty string.
  const size_t limit = static_cast<size_t>(std::min(length - 1, kMaxText));
  const size_t n = std::min(std::strlen(m_text), limit);
  std::memcpy(buffer, m_text, n);
  buffer[n] = 0;
  return buffer;
}

// Marks the item only on a real change. The item has no link to its list, so m_dirty stays as it
// is and the redraw waits for an Update that is dirty or forced.
void CPvlCtrlListItem::SetSelectable(bool flag) {
  if (selectable != flag) needsRedraw = true;
  selectable = flag;
}

void CPvlCtrlListItem::SetShown(bool flag) {
  if (shown != flag) needsRedraw = true;
  shown = flag;
}

void CPvlCtrlListItem::SetSelected(bool flag) {
  if (selected != flag) needsRedraw = true;
  selected = flag;
}

// After Destroy the two remaining steps find nothing to do; they matter for a list that got items
// but was never created.
CPvlCtrlList::~CPvlCtrlList() {
  if (m_created) Destroy();
  RemoveAllItems();
  std::free(m_emptyCells);
}

// Items added earlier survive and are counted into the new grid. At least one column and one row
// are needed, and a failed allocation returns before the base control is created.
bool CPvlCtrlList::Create(const ListParams* params, int32_t bindingId, int32_t bindingSubId) {
  if (params == nullptr || params->columns < 1 || params->rows < 1) return false;
  m_params = *params;
  m_grid.columns = m_params.columns;
  m_grid.rows = m_params.rows;
  m_grid.columnOrder = m_params.columnOrder != 0;
  m_grid.SetSize(m_params.width, m_params.height);
  m_grid.count = m_count;
  std::free(m_emptyCells);
  m_emptyCells = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(m_grid.CellCount())));
  if (m_emptyCells == nullptr) return false;
  std::memset(m_emptyCells, 1, static_cast<size_t>(m_grid.CellCount()));
  CPvlControl::Create(m_params.x, m_params.y, m_params.width, m_params.height, bindingId);
  m_bindingSubId = bindingSubId;
  m_enabled = true;
  return true;
}

// Returns null when maxItems is reached or the array can't grow. The list owns the item; growing
// the array moves only pointers, so item addresses handed out earlier remain valid until removal.
CPvlCtrlListItem* CPvlCtrlList::AddItem() {
  if (m_params.maxItems > 0 && m_count >= m_params.maxItems) return nullptr;
  auto** grown = static_cast<CPvlCtrlListItem**>(
      std::realloc(m_items, static_cast<size_t>(m_count + 1) * sizeof(CPvlCtrlListItem*)));
  // The result went into a separate pointer so that a failed realloc leaves m_items intact.
  if (grown == nullptr) return nullptr;
  m_items = grown;
  auto* item = new CPvlCtrlListItem();
  item->index = m_count;
  m_items[m_count++] = item;
  m_grid.count = m_count;
  m_dirty = true;
  return item;
}

CPvlCtrlListItem* CPvlCtrlList::GetItem(int32_t index) const {
  return index >= 0 && index < m_count ? m_items[index] : nullptr;
}

// Closes the gap by shifting: removing index 1 of 4 moves items 2 and 3 to 1 and 2. Shifted items
// are renumbered and marked because they now belong to other cells.
bool CPvlCtrlList::RemoveItem(int32_t index) {
  if (index < 0 || index >= m_count) return false;
  delete m_items[index];
  for (int32_t i = index; i + 1 < m_count; ++i) {
    m_items[i] = m_items[i + 1];
    m_items[i]->index = i;
    m_items[i]->needsRedraw = true;
  }
  --m_count;
  m_grid.count = m_count;
  if (m_count == 0) {
    std::free(m_items);
    m_items = nullptr;
  }
  m_dirty = true;
  return true;
}

// Going through RemoveItem keeps the grid's count in step, and the last removal frees the array
// itself.
void CPvlCtrlList::RemoveAllItems() {
  while (m_count > 0) RemoveItem(0);
}

// With several items selected, the lowest index wins; it serves as the start of a Shift range and
// of an arrow step. Without a selection the result is -1.
int32_t CPvlCtrlList::GetSelectedIndex() const {
  for (int32_t i = 0; i < m_count; ++i)
    if (m_items[i]->selected) return i;
  return -1;
}

bool CPvlCtrlList::IsItemSelected(int32_t index) const {
  const CPvlCtrlListItem* item = GetItem(index);
  return item != nullptr && item->selected;
}

void CPvlCtrlList::MarkAllItems() {
  for (int32_t i = 0; i < m_count; ++i) m_items[i]->needsRedraw = true;
}

void CPvlCtrlList::SetTopRow(int32_t line) {
  line = m_grid.ClampTopLine(line);
  if (line == m_grid.topLine) return;
  // Scrolling puts the items into other cells, so their pictures are all out of date.
  MarkAllItems();
  m_grid.topLine = line;
  m_dirty = true;
}

void CPvlCtrlList::EnsureVisible(int32_t index, int32_t mode) {
  SetTopRow(m_grid.TopLineToShow(index, mode));
  // Set even if the top line did not move, so the next Update still makes a drawing pass.
  m_dirty = true;
}

// Returns false without an owner, otherwise the owner's answer. Some callers pass a record on
// their stack, so data is good only during the call.
bool CPvlCtrlList::Notify(int32_t code, int32_t argument, void* data) {
  return m_owner != nullptr && m_owner->OnListEvent(this, code, argument, data);
}

// Indexes m_items unchecked: callers must pass a valid index. The owner's answer is ignored, and
// the flag shows the outcome.
void CPvlCtrlList::RequestSelect(int32_t index, bool select) { Notify(kSelectRequest, select ? 1 : 0, m_items[index]); }

// Mode 0 replaces the selection, 1 adds the item, 2 toggles it. With item 2 selected, mode 0 on
// item 5 requests 2 off, then 5 on. No kSelectionDone is sent here; the caller does that once its
// requests are complete. An unselectable item leaves the selection alone.
void CPvlCtrlList::SelectItem(int32_t index, int32_t mode) {
  CPvlCtrlListItem* item = GetItem(index);
  if (item == nullptr || !item->selectable) return;
  if (mode == 0) {
    DeselectAll();
    RequestSelect(index, true);
  } else if (mode == 1) {
    if (!item->selected) RequestSelect(index, true);
  } else if (mode == 2) {
    RequestSelect(index, !item->selected);
  }
}

void CPvlCtrlList::DeselectAll() {
  for (int32_t i = 0; i < m_count; ++i)
    if (m_items[i]->selected) RequestSelect(i, false);
  m_dirty = true;
}

void CPvlCtrlList::NotifySelectionDone() {
  m_dirty = true;
  Notify(kSelectionDone, 0, nullptr);
}

// Cell sizes are fractional and the product is cut to whole pixels, which avoids adding up a
// rounding error from column to column.
void CPvlCtrlList::GetCellOrigin(PvlPoint* point, int32_t column, int32_t row) {
  point->x = m_bounds.left + static_cast<int32_t>(m_grid.cellWidth * static_cast<float>(column));
  point->y = m_bounds.top + static_cast<int32_t>(m_grid.cellHeight * static_cast<float>(row));
}

void CPvlCtrlList::GetCellPosition(PvlPoint* point, int32_t cell) {
  int32_t column = 0, row = 0;
  IndexToCell(&column, &row, cell);
  GetCellOrigin(point, column, row);
}

void CPvlCtrlList::CellRect(int32_t cell, PvlRect* rect) {
  int32_t column = 0, row = 0;
  IndexToCell(&column, &row, cell);
  PvlPoint origin;
  GetCellOrigin(&origin, column, row);
  rect->left = origin.x;
  rect->top = origin.y;
  // The right edge uses the same formula as the next cell's left edge, so neighbours meet without
  // gap or overlap. A cell width of 33.5 gives edges 0, 33, 67 and 100, hence widths 33, 34 and
  // 33.
  rect->right = m_bounds.left + static_cast<int32_t>(static_cast<float>(column + 1) * m_grid.cellWidth);
  rect->bottom = m_bounds.top + static_cast<int32_t>(static_cast<float>(row + 1) * m_grid.cellHeight);
}

// Takes points relative to the list's own corner. The range test matters while the mouse is
// captured, when the pointer can be outside; -1 then means no item.
int32_t CPvlCtrlList::ItemAt(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= m_bounds.Width() || y >= m_bounds.Height()) return -1;
  return CellToItem(CellFromPoint(x, y, nullptr, nullptr));
}

void CPvlCtrlList::Update(bool force, bool redrawNow) {
  // Returning before any flag is cleared keeps pending changes for a later Update.
  if (m_parentLayer == nullptr || m_parentLayer->DefersDrawing()) return;
  if (m_visible) {
    if (!force && !m_dirty) return;
    // Cleared before drawing, so a change raised during Draw is kept for the next pass.
    m_dirty = false;
    m_redrawNow = redrawNow;
    Draw(m_parentLayer->GetBuffer());
  } else if (m_needsErase) {
    m_needsErase = false;
    Erase(m_parentLayer->GetBuffer());
    m_parentLayer->InvalidateRect(m_bounds, redrawNow);
  }
}

void CPvlCtrlList::Erase(CPvlDrawContext* context) {
  if (context != nullptr && m_params.background != nullptr) {
    context->DrawBmp(m_bounds.left, m_bounds.top, m_params.width, m_params.height, m_params.background,
                     m_params.backgroundX, m_params.backgroundY);
  }
}

void CPvlCtrlList::Draw(CPvlDrawContext* context) {
  if (context == nullptr || !m_visible || !m_created) return;
  int32_t changed = 0;
  for (int32_t cell = 0; cell < m_grid.CellCount(); ++cell) {
    const int32_t index = CellToItem(cell);
    if (index >= 0 && m_items[index]->needsRedraw) ++changed;
  }
  // Up to four marked items in view are repainted cell by cell, each invalidating its own
  // rectangle. With five or more, the whole area is painted and invalidated once.
  m_partial = changed <= 4;
  if (m_partial) {
    DrawCells(context, false);
    return;
  }
  pvlctrl::PaintBackground(context, m_bounds.left, m_bounds.top, m_bounds.Width(), m_bounds.Height(),
                           m_params.background, m_params.backgroundX, m_params.backgroundY);
  DrawCells(context, true);
  if (m_parentLayer != nullptr) m_parentLayer->InvalidateRect(m_bounds, m_redrawNow);
}

void CPvlCtrlList::DrawCells(CPvlDrawContext* context, bool force) {
  for (int32_t cell = 0; cell < m_grid.CellCount(); ++cell) {
    const int32_t index = CellToItem(cell);
    if (index < 0) {
      // A nonzero byte means the cell may still show an item's picture. It is wiped once and then
      // skipped until an item has occupied it again.
      if (m_emptyCells[cell] != 0) {
        m_emptyCells[cell] = 0;
        DrawEmptyCell(context, cell);
      }
    } else {
      DrawItemCell(context, index, force);
      // Remembers that an item is here, so the cell is wiped when the item leaves it.
      m_emptyCells[cell] = 1;
    }
  }
}

void CPvlCtrlList::DrawItemCell(CPvlDrawContext* context, int32_t index, bool force) {
  const int32_t cell = ItemToCell(index);
  CPvlCtrlListItem* item = GetItem(index);
  // Force overrides only the needsRedraw test. A hidden item returns before its mark is cleared,
  // so it is drawn once it is shown again.
  if (cell < 0 || item == nullptr || !(force || item->needsRedraw) || !item->shown) return;
  item->needsRedraw = false;
  PvlRect rect;
  CellRect(cell, &rect);
  const int32_t w = rect.Width(), h = rect.Height();
  if (w <= 0 || h <= 0) return;
  // The item is composed off-screen in coordinates starting at (0, 0) and reaches the target in a
  // single copy.
  CPvlOffscreenContext scratch(w, h);
  if (m_partial) {
    // A partial pass has no fresh background below the cell, so the matching piece is fetched.
    // With backgroundX 10, the list at 100 and the cell at 150, it starts at 60.
    pvlctrl::PaintBackground(&scratch, 0, 0, w, h, m_params.background,
                             m_params.backgroundX + rect.left - m_bounds.left,
                             m_params.backgroundY + rect.top - m_bounds.top);
  } else {
    scratch.ClearRect(0, 0, w, h);
  }
  DrawItem(&scratch, item, index, w, h);
  if (CPvlBmp* buffer = scratch.GetBuffer()) context->DrawBmp(rect.left, rect.top, w, h, buffer, 0, 0);
  if (m_partial && m_parentLayer != nullptr) m_parentLayer->InvalidateRect(rect, m_redrawNow);
}

void CPvlCtrlList::DrawEmptyCell(CPvlDrawContext* context, int32_t cell) {
  // In a full pass Draw has already painted the background over the empty cells.
  if (!m_partial) return;
  PvlRect rect;
  CellRect(cell, &rect);
  rect = PvlRect{rect.left + m_params.insetX, rect.top + m_params.insetY, rect.right - m_params.insetX,
                 rect.bottom - m_params.insetY};
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  pvlctrl::PaintBackground(context, rect.left, rect.top, rect.Width(), rect.Height(), m_params.background,
                           m_params.backgroundX + rect.left - m_bounds.left,
                           m_params.backgroundY + rect.top - m_bounds.top);
  if (m_parentLayer != nullptr) m_parentLayer->InvalidateRect(rect, m_redrawNow);
}

// Paints from back to front: fill, frame, icon, text. Coordinates are relative to the cell, and
// the fill and pen colours are restored for the context's next user.
void CPvlCtrlList::DrawItem(CPvlDrawContext* context, CPvlCtrlListItem* item, int32_t, int32_t width, int32_t height) {
  const int32_t ix = m_params.insetX, iy = m_params.insetY;
  const int32_t innerW = width - 2 * ix, innerH = height - 2 * iy;
  if (innerW <= 0 || innerH <= 0) return;
  CPvlBmp* strip = m_params.textStrip;
  const uint32_t savedFill = context->GetFillColor();
  // Selection takes precedence over highlight, so an item with both flags gets the selected
  // colour.
  if (item->selected) {
    context->SetFillColor(m_params.selectedColour);
    context->FillRect(ix, iy, innerW, innerH);
    if (m_params.selectedTextStrip != nullptr) strip = m_params.selectedTextStrip;
  } else if (item->highlighted) {
    context->SetFillColor(m_params.highlightColour);
    context->FillRect(ix, iy, innerW, innerH);
  }
  context->SetFillColor(savedFill);
  if (item->framed) {
    const uint32_t savedPen = context->GetPenColor();
    context->SetPenColor(m_params.frameColour);
    context->DrawRect(ix, iy, innerW, innerH);
    context->SetPenColor(savedPen);
  }
  // Tested last, so the disabled strip wins even over the selected one.
  if (!item->selectable && m_params.disabledTextStrip != nullptr) strip = m_params.disabledTextStrip;
  int32_t textX = m_params.textX, textW = innerW;
  if (m_params.icons != 0 && item->icon != nullptr) {
    const int32_t iconW = item->icon->GetWidth(), iconH = std::min(item->icon->GetHeight(), innerH);
    const int32_t iconY = std::max(iy, iy + (innerH - iconH) / 2);
    context->DrawBmp(ix + m_params.textX, iconY, iconW, iconH, item->icon, 0, 0);
    // The icon takes its width from the text. It also makes textX nonzero, so text beside an icon
    // starts after it and is not centred.
    textX += iconW;
    textW -= iconW;
  }
  if (strip == nullptr || m_params.glyphWidth <= 0 || item->Text() == nullptr) return;
  // Only whole glyphs are drawn: an inner width of 100 less a 16-pixel icon leaves 84, which holds
  // 14 glyphs of 6 pixels.
  const int32_t length = std::min(static_cast<int32_t>(std::strlen(item->Text())), textW / m_params.glyphWidth);
  if (length <= 0) return;
  // Centring example: inner width 100 and 10 glyphs of 6 pixels give 50 - 30 = 20.
  const int32_t x = textX != 0 ? textX : innerW / 2 - m_params.glyphWidth * length / 2;
  context->DrawFixedText(x, iy + m_params.textY, item->Text(), length, strip, m_params.glyphWidth,
                         m_params.glyphHeight);
}

// The owner may consume the press first. A plain press selects an unselected item at once, but on
// a selected item the change waits for the release, so a multiple selection can still be dragged.
// Ctrl also waits for the release and takes precedence over Shift.
bool CPvlCtrlList::OnLButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  const int32_t index = ItemAt(x, y);
  m_pressState = kNoPress;
  CPvlCtrlListItem* item = GetItem(index);
  if (item == nullptr || !item->selectable) return true;
  const bool multi = m_params.multiSelect != 0;
  if (!multi || (mods & (kModShift | kModCtrl)) == 0) {
    if (!item->selected) {
      SelectItem(index, 0);
      NotifySelectionDone();
    }
    m_pressState = kPlainPress;
  } else if ((mods & kModCtrl) != 0) {
    m_pressState = kCtrlPress;
  } else {
    // Read once, before the requests change any flags. With item 3 selected, Shift on 6 covers 3
    // to 6 and Shift on 1 covers 1 to 3; without a selection the range starts at 0.
    const int32_t first = std::max(0, GetSelectedIndex());
    for (int32_t i = std::min(first, index); i <= std::max(first, index); ++i) {
      if (m_items[i]->selectable && !m_items[i]->selected) RequestSelect(i, true);
    }
    NotifySelectionDone();
    m_pressState = kShiftPress;
  }
  m_pressedIndex = index;
  m_pressX = x;
  m_pressY = y;
  m_dragArmed = 1;
  TakeCapture();
  return true;
}

bool CPvlCtrlList::OnMouseMove(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlMouseMove(this, x, y, mods)) return true;
  if (m_dragArmed == 0 || !PvlListGrid::IsDrag(m_pressX, m_pressY, x, y)) return false;
  // Disarmed at the first real movement, so a press starts at most one drag. Clearing the press
  // state also keeps the release from changing the selection.
  m_dragArmed = 0;
  m_pressState = kNoPress;
  if (m_params.dragEnabled != 0) {
    ListDragInfo info{m_pressedIndex, x, y, 0, 0};
    // Called only for the two offsets, which belong to the current pointer position and not to the
    // point of the press.
    CellFromPoint(x, y, &info.cellDx, &info.cellDy);
    PvlPoint screen{x, y};
    LocalToScreen(&screen);
    info.screenX = screen.x;
    info.screenY = screen.y;
    Notify(kDragStart, m_pressedIndex, &info);
  }
  return true;
}

bool CPvlCtrlList::OnLButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  DropCapture();
  if (m_owner != nullptr && m_owner->OnControlLButtonUp(this, x, y, mods)) return true;
  const int32_t index = ItemAt(x, y);
  CPvlCtrlListItem* item = GetItem(index);
  if (item != nullptr) {
    // Finishes a plain press: a multiple selection shrinks to the item under the pointer. Shift
    // has no branch because its range was completed on the press.
    if (m_pressState == kPlainPress) {
      if (item->selectable) {
        DeselectAll();
        RequestSelect(index, true);
      }
      m_dirty = true;
      Notify(kSelectionDone, 0, nullptr);
    } else if (m_pressState == kCtrlPress && item->selectable) {
      RequestSelect(index, !item->selected);
      NotifySelectionDone();
    }
  }
  m_pressedIndex = -1;
  m_dragArmed = 0;
  m_pressState = kNoPress;
  return true;
}

// The owner sees a double click as another button press. If it declines, the item becomes the sole
// requested selection and kActivate follows, without kSelectionDone.
bool CPvlCtrlList::OnLButtonDblClk(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlLButtonDown(this, x, y, mods)) return true;
  const int32_t index = ItemAt(x, y);
  CPvlCtrlListItem* item = GetItem(index);
  if (item == nullptr) return false;
  if (item->selectable) {
    DeselectAll();
    RequestSelect(index, true);
    Notify(kActivate, index, item);
  }
  return true;
}

bool CPvlCtrlList::OnRButtonDown(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlRButtonDown(this, x, y, mods)) return true;
  const int32_t index = ItemAt(x, y);
  CPvlCtrlListItem* item = GetItem(index);
  // A right press on a selected item keeps the whole selection, so a command can apply to several
  // items.
  if (item == nullptr || item->selected) return false;
  if (item->selectable) {
    DeselectAll();
    RequestSelect(index, true);
    m_dirty = true;
    Notify(kSelectionDone, 0, nullptr);
  }
  return true;
}

bool CPvlCtrlList::OnRButtonUp(CPvlMouse*, int32_t x, int32_t y, int32_t mods) {
  if (m_owner != nullptr && m_owner->OnControlRButtonUp(this, x, y, mods)) return true;
  PvlPoint screen{x, y};
  LocalToScreen(&screen);
  // The index is -1 when the pointer is over no item; the event is sent even then.
  Notify(kRightUp, ItemAt(x, y), &screen);
  return true;
}

bool CPvlCtrlList::OnCaptureReleased(CPvlMouse*) {
  if (m_owner != nullptr) m_owner->OnControlCaptureReleased(this);
  return true;
}

bool CPvlCtrlList::OnKeyInput(CPvlKey*, int32_t code, intptr_t value) {
  return HandleListKey(code, static_cast<int32_t>(value));
}

// Returns true when the key was used. Without a selection any arrow goes to item 0, and on an
// empty list just kSelectionDone is sent.
bool CPvlCtrlList::HandleListKey(int32_t code, int32_t value) {
  int32_t a = GetSelectedIndex();
  const bool arrow = code == kKeyLeft || code == kKeyUp || code == kKeyRight || code == kKeyDown;
  bool moved = false;
  if (a == -1) {
    if (arrow) {
      a = 0;
      moved = true;
    }
  } else if (code == kKeyEnter) {
    SelectItem(a, 0);
    if (m_items[a]->selectable) Notify(kActivate, a, m_items[a]);
    return true;
  } else if (arrow) {
    const bool columnOrder = m_grid.columnOrder;
    // In column order items run down the columns: with 3 rows, Right from item 4 goes to 7 and
    // Down to 5. In row order with 4 columns, Right adds 1 and Down adds 4.
    const int32_t across = columnOrder ? m_grid.rows : 1;
    const int32_t along = columnOrder ? 1 : m_grid.columns;
    int32_t step = 0;
    if (code == kKeyLeft) step = -across;
    if (code == kKeyRight) step = across;
    if (code == kKeyUp) step = -along;
    if (code == kKeyDown) step = along;
    const int32_t next = a + step;
    // A step beyond either end keeps the current item: from 8 of 10 items, a step of 3 would give
    // 11 and is dropped. The key still counts as used.
    if (next >= 0 && next < m_count) a = next;
    moved = true;
  }
  if (!moved) {
    ListKeyInfo info{code, value};
    Notify(kUnusedKey, a, &info);
    return false;
  }
  CPvlCtrlListItem* item = GetItem(a);
  if (item != nullptr && item->selectable) {
    DeselectAll();
    RequestSelect(a, true);
  }
  // Scrolling is left to the owner, which can answer with EnsureVisible.
  if (item != nullptr && m_grid.IsIndexOutOfView(a)) Notify(kShowIndex, a, nullptr);
  m_dirty = true;
  Notify(kSelectionDone, 0, nullptr);
  return true;
}

bool CPvlCtrlList::OnDragEnter(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) {
  return m_owner != nullptr && m_owner->OnControlDragEnter(this);
}
bool CPvlCtrlList::OnDragOver(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) {
  return m_owner != nullptr && m_owner->OnControlDragOver(this);
}
bool CPvlCtrlList::OnDragLeave(void*) { return m_owner != nullptr && m_owner->OnControlDragLeave(this); }
bool CPvlCtrlList::OnDrop(void*, PvlDropData*, int32_t, int32_t, int32_t, uint32_t*) {
  return m_owner != nullptr && m_owner->OnControlDrop(this);
}

// Items and cell bytes go first, then the parameters return to defaults with column order and
// dragging on. The null pointer lets the destructor free it again without harm.
void CPvlCtrlList::Destroy() {
  RemoveAllItems();
  std::free(m_emptyCells);
  m_emptyCells = nullptr;
  m_params = ListParams{};
  m_params.columnOrder = 1;
  m_params.dragEnabled = 1;
  m_params.spare = 1;
  CPvlControl::Destroy();
}

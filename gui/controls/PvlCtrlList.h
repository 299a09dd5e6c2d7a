/*
 * Declares the item, the creation parameters, the event records and the control that ties them
 * together. A user calls Create, fills the list through AddItem and the item's setters, and
 * handles the events; Update then paints what changed. Cell mapping and drawing are virtual, so a
 * derived list can change its layout or the look of an item and keep the input handling.
 */
#pragma once
// The list box: text items in a grid of equal cells, paged by lines, with mouse and key
// selection. It never changes the selection itself: every change is a request to the owner
// (OnListEvent), which sets the item's selected flag. GUI thread only.
#include <cstdint>

#include "gui/controls/ListGrid.h"
#include "gui/framework/PvlControl.h"

class CPvlOffscreenContext;

class CPvlCtrlListItem {
 public:
  // Counts characters without the terminator, so the stored block is at most 257 bytes.
  static constexpr int32_t kMaxText = 256;

  CPvlCtrlListItem();
  ~CPvlCtrlListItem();
  // The item owns m_text; a plain copy would free the same block twice.
  CPvlCtrlListItem(const CPvlCtrlListItem&) = delete;
  CPvlCtrlListItem& operator=(const CPvlCtrlListItem&) = delete;

  // Replaces the text (cut to 256 characters) when it differs.
  void SetText(const char* text);
  // Copies at most min(length, 256) characters, terminated inside the buffer; null without text.
  char* GetText(char* buffer, int32_t length) const;
  // The pointer lasts until a SetText that changes the text, or until the item is deleted.
  const char* Text() const { return m_text; }
  void SetSelectable(bool flag);
  void SetShown(bool flag);
  void SetSelected(bool flag);

  bool selectable = true;
  bool shown = true;
  bool selected = false;
  int32_t userValue = 0;
  // Borrowed: the item does not free it, so the bitmap has to outlive its use here.
  CPvlBmp* icon = nullptr;
  // Starts true so that a new item is painted on the first pass that reaches it.
  bool needsRedraw = true;
  // Equals the item's place in the list; AddItem and RemoveItem maintain it.
  int32_t index = 0;
  // This flag and framed have no setter, so code that changes them must raise needsRedraw itself.
  bool highlighted = false;
  bool framed = false;

 private:
  char* m_text = nullptr;
};

// Create copies the structure but not the bitmaps it points to; they must stay alive while the
// list draws.
struct ListParams {
  int32_t x, y, width, height;
  int32_t backgroundX, backgroundY;
  CPvlBmp* background;
  CPvlBmp* textStrip;
  CPvlBmp* selectedTextStrip;
  CPvlBmp* disabledTextStrip;
  int32_t glyphWidth, glyphHeight;
  int32_t maxItems;  // 0: unlimited
  int32_t columns, rows;
  // Margin kept free on both sides of a cell: a 100-pixel cell with insetX 2 has 96 pixels inside.
  int32_t insetX, insetY;
  int32_t textX;  // 0: centred
  int32_t textY;
  uint8_t columnOrder;
  uint8_t multiSelect;
  uint8_t dragEnabled;
  uint8_t spare;
  int32_t icons;
  uint32_t selectedColour, highlightColour, frameColour;
};

// The record of a drag start (event 5).
struct ListDragInfo {
  int32_t index;
  int32_t screenX, screenY;
  int32_t cellDx, cellDy;
};

// The record of a key the list does not use (event 7).
struct ListKeyInfo {
  int32_t code, value;
};

class CPvlCtrlList : public CPvlControl {
 public:
  // Argument and data by event: kSelectRequest has 1 or 0 and the item, kActivate the index and
  // the item, kShowIndex the index. kDragStart has the pressed index and a ListDragInfo, kRightUp
  // the index or -1 and a screen point, kUnusedKey the selected index or -1 and a ListKeyInfo.
  enum Event : int32_t {
    kSelectRequest = 0,
    kSelectionDone = 1,
    kActivate = 2,
    kShowIndex = 4,
    kDragStart = 5,
    kRightUp = 6,
    kUnusedKey = 7,
  };
  // Tells the release what the press left to do; a drag resets it to kNoPress.
  enum PressState : int32_t { kNoPress = 0, kPlainPress = 1, kCtrlPress = 2, kShiftPress = 3 };
  static constexpr int32_t kKeyEnter = 13, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

  CPvlCtrlList() = default;
  ~CPvlCtrlList() override;

  // Stores the parameters and sizes the grid; every cell starts marked empty.
  bool Create(const ListParams* params, int32_t bindingId, int32_t bindingSubId);

  CPvlCtrlListItem* AddItem();
  CPvlCtrlListItem* GetItem(int32_t index) const;
  bool RemoveItem(int32_t index);
  void RemoveAllItems();
  int32_t GetItemCount() const { return m_count; }
  int32_t GetSelectedIndex() const;
  bool IsItemSelected(int32_t index) const;
  int32_t GetCellCount() const { return m_grid.CellCount(); }
  int32_t GetLineCount() const { return m_grid.LineCount(); }
  int32_t GetTopRow() const { return m_grid.topLine; }
  bool IsIndexOutOfView(int32_t index) const { return m_grid.IsIndexOutOfView(index); }
  void SetTopRow(int32_t line);
  void EnsureVisible(int32_t index, int32_t mode);
  void SelectItem(int32_t index, int32_t mode);
  void DeselectAll();
  void NotifySelectionDone();
  bool Notify(int32_t code, int32_t argument, void* data);
  const PvlListGrid& Grid() const { return m_grid; }
  int32_t GetPressState() const { return m_pressState; }

  // Painting and hit tests go through these virtual mappings, while scrolling and arrow keys use
  // m_grid directly. An override that changes the layout has to keep both in agreement.
  virtual int32_t GetLineOfIndex(int32_t index) { return m_grid.LineOfIndex(index); }
  virtual void GetCellOrigin(PvlPoint* point, int32_t column, int32_t row);
  virtual void IndexToCell(int32_t* column, int32_t* row, int32_t cell) { m_grid.IndexToCell(cell, column, row); }
  virtual void GetCellPosition(PvlPoint* point, int32_t cell);
  virtual int32_t CellFromPoint(int32_t x, int32_t y, int32_t* dx, int32_t* dy) {
    return m_grid.CellFromPoint(x, y, dx, dy);
  }
  virtual int32_t CellToItem(int32_t cell) { return m_grid.CellToItem(cell); }
  virtual int32_t ItemToCell(int32_t index) { return m_grid.ItemToCell(index); }
  virtual void DrawCells(CPvlDrawContext* context, bool force);
  virtual void DrawItem(CPvlDrawContext* context, CPvlCtrlListItem* item, int32_t index, int32_t width, int32_t height);
  virtual void DrawItemCell(CPvlDrawContext* context, int32_t index, bool force);
  virtual void DrawEmptyCell(CPvlDrawContext* context, int32_t cell);

  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonDblClk(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnLButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnRButtonUp(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnMouseMove(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  bool OnCaptureReleased(CPvlMouse* mouse) override;
  bool OnKeyInput(CPvlKey* key, int32_t code, intptr_t value) override;
  // Keys: Enter activates, arrows move the selection; others go to the owner (event 7).
  bool HandleListKey(int32_t code, int32_t value);
  bool OnDragEnter(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) override;
  bool OnDragOver(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) override;
  bool OnDragLeave(void* token) override;
  bool OnDrop(void* token, PvlDropData* data, int32_t x, int32_t y, int32_t mods, uint32_t* effect) override;
  void Destroy() override;
  void Draw(CPvlDrawContext* context) override;
  void Erase(CPvlDrawContext* context) override;
  void Update(bool force, bool redrawNow) override;

 protected:
  int32_t ItemAt(int32_t x, int32_t y);
  void RequestSelect(int32_t index, bool select);
  void MarkAllItems();
  void CellRect(int32_t cell, PvlRect* rect);

  // Owned array of owned items; null while the list is empty.
  CPvlCtrlListItem** m_items = nullptr;
  // One byte per cell: 1 if the cell must be wiped when found empty, 0 once that is done.
  uint8_t* m_emptyCells = nullptr;
  // Copied to m_grid.count at every change, because the grid computes its lines and cells from its
  // own count.
  int32_t m_count = 0;
  PvlListGrid m_grid;
  // Chosen by Draw for the current pass; the cell painters read it to decide who supplies the
  // background and who invalidates.
  bool m_partial = false;
  bool m_redrawNow = false;
  int32_t m_pressState = kNoPress;
  int32_t m_pressedIndex = -1;
  int32_t m_dragArmed = 0;
  int32_t m_pressX = 0, m_pressY = 0;
  ListParams m_params{};
};

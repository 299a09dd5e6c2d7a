#pragma once
// The geometry of the list control's grid of equal cells: lines, cells, items and the top line.
// A line is a row of the grid in row order and a column in column order. Portable.
#include <cstdint>

struct BitmapFont;

struct PvlListGrid {
  int32_t columns = 1;
  int32_t rows = 1;
  bool columnOrder = true;  // the index runs down a column first; pages by columns
  float cellWidth = 0.0f;   // width / columns
  float cellHeight = 0.0f;  // height / rows
  int32_t topLine = 0;
  int32_t count = 0;

  // Pixels the pointer must move (horizontal plus vertical distance) beyond before a drag starts.
  static constexpr int32_t kDragThreshold = 3;

  void SetSize(int32_t width, int32_t height);
  int32_t ItemsPerLine() const { return columnOrder ? rows : columns; }
  int32_t VisibleLines() const { return columnOrder ? columns : rows; }
  int32_t CellCount() const { return columns * rows; }
  int32_t LineOfIndex(int32_t index) const;
  // count / items per line rounded to the nearest, halves up; 0 without items per line.
  int32_t LineCount() const;
  // The top line a request would set: clamped to 0..line count - 1.
  int32_t ClampTopLine(int32_t line) const;
  void IndexToCell(int32_t cell, int32_t* column, int32_t* row) const;
  // x, y in control coordinates; dx, dy (when asked) the cell's corner minus the point.
  int32_t CellFromPoint(int32_t x, int32_t y, int32_t* dx, int32_t* dy) const;
  int32_t CellToItem(int32_t cell) const;
  int32_t ItemToCell(int32_t index) const;
  bool IsIndexOutOfView(int32_t index) const;
  // The top line that brings the index into view: mode 0 scrolls the least, mode 1 pages.
  int32_t TopLineToShow(int32_t index, int32_t mode) const;
  static bool IsDrag(int32_t pressX, int32_t pressY, int32_t x, int32_t y);
};

// How a cell shows an item's text inside its inner box (`inner` pixels wide): from textX, or
// centred when textX is 0. With a font the whole text is drawn with the font's advances and cut
// only where the box ends; without one, in fixed cells of glyphWidth, as many as the box holds.
struct PvlListCellText {
  int32_t x = 0;       // the text's left edge in the inner box
  int32_t length = 0;  // the characters drawn
  int32_t needed = 0;  // the width the whole text needs
  int32_t room = 0;    // the width the box leaves it from x on
};
PvlListCellText PvlListItemText(const char* text, const BitmapFont* font, int32_t glyphWidth, int32_t inner,
                                int32_t textX);

/*
 * Converts between pixels, cells, items and lines of a scrolling grid. A point gives a cell, and
 * the top line then turns the cell into an item, so topLine and count must be current before a
 * lookup. ItemsPerLine and VisibleLines exchange rows and columns with the order, which lets the
 * same arithmetic serve both. PvlListItemText stands apart and fits one item's text into its cell.
 */
#include "gui/controls/ListGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui/framework/BitmapFont.h"

// The cell size is stored, so this must run again after a change of columns or rows. Until it has
// run, CellFromPoint returns -1.
void PvlListGrid::SetSize(int32_t width, int32_t height) {
  cellWidth = columns > 0 ? static_cast<float>(width) / static_cast<float>(columns) : 0.0f;
  cellHeight = rows > 0 ? static_cast<float>(height) / static_cast<float>(rows) : 0.0f;
}

int32_t PvlListGrid::LineOfIndex(int32_t index) const {
  const int32_t per = ItemsPerLine();
  return per > 0 ? index / per : 0;
}

int32_t PvlListGrid::LineCount() const {
  const int32_t per = ItemsPerLine();
  if (per <= 0) {
    return 0;
  }
  // Rounding in whole numbers: 10 items at 4 per line give 24 / 8 = 3.
  return (2 * count + per) / (2 * per);
}

int32_t PvlListGrid::ClampTopLine(int32_t line) const {
  const int32_t last = LineCount() - 1;
  if (line > last) {
    line = last;
  }
  // An empty list makes the last line -1, so the lower limit has to be applied after the upper
  // one.
  return line < 0 ? 0 : line;
}

void PvlListGrid::IndexToCell(int32_t cell, int32_t* column, int32_t* row) const {
  if (columnOrder) {
    *column = rows > 0 ? cell / rows : 0;
    *row = rows > 0 ? cell % rows : 0;
  } else {
    *column = columns > 0 ? cell % columns : 0;
    *row = columns > 0 ? cell / columns : 0;
  }
}

int32_t PvlListGrid::CellFromPoint(int32_t x, int32_t y, int32_t* dx, int32_t* dy) const {
  if (cellWidth <= 0.0f || cellHeight <= 0.0f) {
    return -1;
  }
  // The point must lie inside the control, as column and row are not limited here. With cells 33.3
  // wide, x = 70 falls in column 2 and dx is 66 - 70 = -4.
  const int32_t col = static_cast<int32_t>(static_cast<float>(x) / cellWidth);
  const int32_t row = static_cast<int32_t>(static_cast<float>(y) / cellHeight);
  if (dx != nullptr) {
    *dx = static_cast<int32_t>(cellWidth * static_cast<float>(col)) - x;
  }
  if (dy != nullptr) {
    *dy = static_cast<int32_t>(cellHeight * static_cast<float>(row)) - y;
  }
  return columnOrder ? rows * col + row : columns * row + col;
}

int32_t PvlListGrid::CellToItem(int32_t cell) const {
  const int32_t index = cell + ItemsPerLine() * topLine;
  return index >= 0 && index < count ? index : -1;
}

int32_t PvlListGrid::ItemToCell(int32_t index) const {
  const int32_t cell = index - ItemsPerLine() * topLine;
  return cell >= 0 && cell < CellCount() ? cell : -1;
}

bool PvlListGrid::IsIndexOutOfView(int32_t index) const {
  const int32_t line = LineOfIndex(index);
  return line < topLine || line >= topLine + VisibleLines();
}

int32_t PvlListGrid::TopLineToShow(int32_t index, int32_t mode) const {
  const int32_t line = LineOfIndex(index);
  const int32_t visible = VisibleLines();
  if (mode == 1) {
    return visible > 0 ? visible * (line / visible) : line;
  }
  if (line < topLine) {
    return line;
  }
  if (line >= topLine + visible) {
    return line - visible + 1;
  }
  return topLine;
}

bool PvlListGrid::IsDrag(int32_t pressX, int32_t pressY, int32_t x, int32_t y) {
  return std::abs(x - pressX) + std::abs(y - pressY) > kDragThreshold;
}

PvlListCellText PvlListItemText(const char* text, const BitmapFont* font, int32_t glyphWidth, int32_t inner,
                                int32_t textX) {
  constexpr int32_t kMostChars = 256;
  PvlListCellText shown;
  if (text == nullptr || inner <= 0) return shown;
  // The needed width below is that of the text after this cut.
  const int32_t length = static_cast<int32_t>(std::min<size_t>(std::strlen(text), kMostChars));
  if (font != nullptr) {
    shown.length = length;
    shown.needed = PvlMeasureText(font, std::string(text, static_cast<size_t>(length)).c_str());
    // Text wider than the box starts at 0 instead of a negative x, so its beginning stays in view.
    shown.x = textX != 0 ? textX : std::max(0, (inner - shown.needed) / 2);
  } else {
    const int32_t cell = std::max(1, glyphWidth);
    // A box of 100 with glyphs of 9 holds 11 characters, which start at 50 - 49 = 1 when centred.
    shown.length = std::min(length, inner / cell);
    shown.needed = length * cell;
    shown.x = textX != 0 ? textX : inner / 2 - cell * shown.length / 2;
  }
  shown.room = inner - shown.x;
  return shown;
}

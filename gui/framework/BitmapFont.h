#pragma once
// The nine bitmap fonts: static metric records whose glyph strips come from the bitmap cache.
// A strip is one PNG of 128 cells stacked top to bottom (cell of code c at y = c x cellHeight),
// white glyphs shaped by alpha. GUI thread only once the strips are set.
#include <cstdint>

class CPvlBmp;

struct BitmapFont {
  CPvlBmp* strip;           // borrowed from the bitmap cache; null until the font cache is built
  int32_t glyphWidth[128];  // width of the glyph picture drawn for each code
  int32_t advance[128];     // pen movement after each code
  int32_t cellHeight;       // height of a cell and of a drawn line
  int32_t textHeight;       // height used to centre or bottom-align a line
};

// The fonts in the font cache's order, and their names (cache keys and strip resource names).
int PvlBitmapFontCount();
const char* PvlBitmapFontName(int index);
BitmapFont* PvlBitmapFontRecord(int index);

// Sum of the advances of the text's characters; codes above 127 count nothing. 0 without a font.
int32_t PvlMeasureText(const BitmapFont* font, const char* text);

// Where a control draws its line of text in its layer: the left and top of the first glyph, the
// width the whole text needs, the width it is given (the text is cut there) and the line height.
struct PvlTextPlace {
  int32_t x = 0, y = 0, needed = 0, room = 0, height = 0;
  bool Cut() const { return needed > room; }
  int32_t DrawnWidth() const { return needed < room ? needed : room; }
};

// Vertical placement of a line inside a box of height h.
inline int32_t PvlTextTopCentred(const BitmapFont& font, int32_t boxHeight, int32_t offset) {
  return (boxHeight - font.textHeight) / 2 + offset;
}
inline int32_t PvlTextTopBottomAligned(const BitmapFont& font, int32_t boxHeight, int32_t offset) {
  return boxHeight - font.textHeight - offset;
}

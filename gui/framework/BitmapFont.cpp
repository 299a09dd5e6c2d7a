/*
 * Gives range-checked access to the generated font tables by index, and measures text by summing
 * the advances in a font's record.
 */
#include "gui/framework/BitmapFont.h"

namespace {
// kBitmapFontCount, kBitmapFontNames and g_bitmapFonts, generated from data/assets/fonts.txt.
#include "FontTables.inc"
}  // namespace

int PvlBitmapFontCount() { return kBitmapFontCount; }

const char* PvlBitmapFontName(int index) {
  return (index >= 0 && index < kBitmapFontCount) ? kBitmapFontNames[index] : nullptr;
}

BitmapFont* PvlBitmapFontRecord(int index) {
  return (index >= 0 && index < kBitmapFontCount) ? &g_bitmapFonts[index] : nullptr;
}

int32_t PvlMeasureText(const BitmapFont* font, const char* text) {
  if (font == nullptr || text == nullptr) return 0;
  int32_t width = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    // The advance table has 128 entries; reading bytes as unsigned keeps high codes from becoming
    // negative indexes that pass this test.
    if (*p < 128) width += font->advance[*p];
  }
  return width;
}

// The nine bitmap fonts: metric tables row by row, strip sizes, lookups, measuring and placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "gui/framework/BitmapCache.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// The font table, written out independently of the data file the records are generated from.
struct FontRow {
  const char* name;
  // A strip stacks 128 cells, one per code, so its height is 128 times cellHeight: 1280 for 10,
  // 1408 for 11, 1536 for 12 and 768 for 6.
  int stripWidth, stripHeight, cellHeight, textHeight;
  int shadowGlyphWidth;  // 0: glyph widths equal the advances
  const char* low;       // advances of codes 0-31
  const char* rows[6];   // advances of codes 32-47, 48-63, ... 112-127
};

// Sixteen advances to a string, in the order of the codes: the first string starts at the space,
// the third at 64 and the last at 112.
const char* kGeneva9[6] = {"3 2 4 6 6 9 8 2 4 4 6 6 3 6 2 5", "6 6 6 6 6 6 6 6 6 6 2 3 4 6 4 5",
                           "8 6 6 6 6 5 5 6 6 2 6 6 5 8 6 6", "6 6 6 6 6 6 6 8 6 6 5 3 5 3 4 7",
                           "3 5 5 5 5 5 5 5 5 3 4 5 3 8 5 5", "5 5 5 5 4 5 6 8 6 5 5 4 2 4 6 9"};
const char* kGeneva10[6] = {"4 2 4 6 6 8 7 2 4 4 6 6 3 6 2 5", "6 6 6 6 6 6 6 6 6 6 2 2 4 6 4 6",
                            "7 6 6 6 6 6 6 6 6 2 6 6 4 8 6 6", "6 6 6 6 6 6 6 10 6 6 6 3 4 3 4 8",
                            "3 5 5 5 5 5 5 5 5 3 4 5 3 8 5 5", "5 5 5 5 4 5 6 8 6 5 5 4 2 4 7 9"};
const char* kHelvB11[6] = {"3 3 6 7 6 9 8 3 4 4 4 6 3 4 3 3",   "6 6 6 6 6 6 6 6 6 6 3 3 7 7 7 6",
                           "10 8 8 8 8 7 7 8 7 3 6 7 7 10 9 9", "7 9 8 8 7 7 8 11 7 9 7 4 4 4 6 7",
                           "4 6 7 6 7 7 5 7 6 3 4 6 3 9 6 7",   "7 7 5 6 5 6 8 10 6 8 6 5 2 5 8 8"};
const char* kGeneva9Low = "1 1 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 7 5 7 7 7 7 7 7 7";
const char* kFive16 = "5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5";

// Writes the numbers with single spaces between them and none at the end, exactly as Join does,
// because the two results are compared as text.
std::string Repeat(int value, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? " " : "") + std::to_string(value);
  return out;
}

// The rows keep c_str() pointers into these strings. Both are static, and the strings come first,
// so the pointers stay valid for as long as the table is used. The order of the rows must be the
// font order of PvlBitmapFontName.
const std::vector<FontRow>& Table() {
  static const std::string low5 = Repeat(5, 32), low10 = Repeat(10, 32), low11 = Repeat(11, 32), low12 = Repeat(12, 32),
                           low4 = Repeat(4, 32);
  static const std::vector<FontRow> table = {
      {"TextW4H9",
       5,
       1280,
       10,
       10,
       0,
       low5.c_str(),
       {"5 5 5 5 5 5 5 5 5 5 5 5 5 5 2 5", kFive16, kFive16, kFive16, kFive16, kFive16}},
      {"FontGeneva9",
       9,
       1280,
       10,
       8,
       0,
       kGeneva9Low,
       {kGeneva9[0], kGeneva9[1], kGeneva9[2], kGeneva9[3], kGeneva9[4], kGeneva9[5]}},
      {"FontGeneva9ForControls",
       9,
       1280,
       10,
       10,
       0,
       kGeneva9Low,
       {kGeneva9[0], kGeneva9[1], kGeneva9[2], kGeneva9[3], kGeneva9[4], kGeneva9[5]}},
      {"FontGeneva10",
       10,
       1408,
       11,
       9,
       0,
       low10.c_str(),
       {kGeneva10[0], kGeneva10[1], kGeneva10[2], kGeneva10[3], kGeneva10[4], kGeneva10[5]}},
      {"FontGeneva10ForLabel",
       10,
       1408,
       11,
       9,
       0,
       low10.c_str(),
       {kGeneva10[0], kGeneva10[1], kGeneva10[2], kGeneva10[3], kGeneva10[4], kGeneva10[5]}},
      {"FontHelvB11",
       11,
       1536,
       12,
       9,
       0,
       low11.c_str(),
       {kHelvB11[0], kHelvB11[1], kHelvB11[2], kHelvB11[3], kHelvB11[4], kHelvB11[5]}},
      {"FontHelvB11_Shadow",
       11,
       1536,
       12,
       12,
       11,
       low11.c_str(),
       {kHelvB11[0], kHelvB11[1], "10 8 8 8 8 7 7 8 7 3 6 7 7 8 7 9", kHelvB11[3], kHelvB11[4],
        "7 7 4 6 5 6 8 10 6 8 6 5 2 5 8 8"}},
      {"FontArialB12",
       13,
       1536,
       12,
       10,
       0,
       low12.c_str(),
       {"3 3 6 7 6 9 9 3 4 4 5 7 3 4 3 4", "7 7 7 7 7 7 7 7 7 7 3 3 7 7 7 7", "12 8 8 8 8 7 7 8 8 3 7 8 7 10 8 9",
        "8 9 9 8 7 8 10 14 8 9 7 4 4 4 7 8", "6 7 7 7 7 7 5 7 7 3 4 7 3 11 7 7", "7 7 5 7 4 7 8 10 7 8 6 6 2 6 7 9"}},
      {"FontMiniMoji5",
       6,
       768,
       6,
       6,
       0,
       low4.c_str(),
       {"2 2 4 6 4 4 4 3 3 3 4 4 3 4 2 3", "4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4", "4 4 4 4 4 4 4 4 4 2 3 5 4 6 5 4",
        "4 5 4 4 4 4 4 6 4 4 4 4 4 4 4 4", "4 4 4 3 4 4 3 4 4 2 3 4 2 6 4 4", "4 4 3 4 3 4 3 6 4 4 4 4 4 4 4 4"}},
  };
  return table;
}

std::string Join(const int32_t* values, int count) {
  std::ostringstream out;
  for (int i = 0; i < count; ++i) out << (i ? " " : "") << values[i];
  return out.str();
}

// fonts is built with the address of bitmaps, so bitmaps must be declared first; it is then also
// destroyed last.
class FontTest : public guitest::GdiplusTest {
 protected:
  BitmapFont* Font(const char* name) { return fonts.FindFont(name); }
  CBitmapCache bitmaps;
  CFontCache fonts{&bitmaps};
};

TEST_F(FontTest, EveryFontMatchesTheTableRowByRowAndHasItsStrip) {
  // Table and fonts are walked with one index, so a different count stops the test before the rows
  // are compared.
  ASSERT_EQ(PvlBitmapFontCount(), int(Table().size()));
  for (size_t i = 0; i < Table().size(); ++i) {
    const FontRow& row = Table()[i];
    SCOPED_TRACE(row.name);
    EXPECT_STREQ(PvlBitmapFontName(int(i)), row.name);  // the cache's order
    const BitmapFont* font = Font(row.name);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->cellHeight, row.cellHeight);
    EXPECT_EQ(font->textHeight, row.textHeight);
    EXPECT_EQ(Join(font->advance, 32), row.low);
    // Block r starts at code 32 + 16 * r, so r = 2 covers 64 to 79, the row that begins with '@'
    // and 'A'.
    for (int r = 0; r < 6; ++r)
      EXPECT_EQ(Join(font->advance + 32 + 16 * r, 16), row.rows[r]) << "codes from " << 32 + 16 * r;
    const std::string widths = Join(font->glyphWidth, 128);
    // The glyph width is what drawing cuts at, the advance is how far the next character moves.
    // They differ just in the shadow font, where all 128 widths are 11.
    EXPECT_EQ(widths, row.shadowGlyphWidth ? Repeat(row.shadowGlyphWidth, 128) : Join(font->advance, 128));
    ASSERT_NE(font->strip, nullptr);
    EXPECT_EQ(font->strip->GetWidth(), row.stripWidth);
    EXPECT_EQ(font->strip->GetHeight(), row.stripHeight);
    // Compares pointers: the font uses the cached bitmap itself and not a copy of it.
    EXPECT_EQ(font->strip, bitmaps.GetBitmap(row.name));
  }
}

// Every printable glyph has ink, and all of it lies inside the glyph width that drawing uses, so
// that nothing of a glyph is cut off.
TEST_F(FontTest, GlyphsAreFittedToTheirWidths) {
  for (int i = 0; i < PvlBitmapFontCount(); ++i) {
    const BitmapFont* font = PvlBitmapFontRecord(i);
    SCOPED_TRACE(PvlBitmapFontName(i));
    ASSERT_NE(font->strip, nullptr);
    // The space at 32 and the control code 127 are left out, as they need no ink.
    for (int code = 33; code < 127; ++code) {
      // Stays -1 when no pixel of the cell has ink, which the first check below reports as a blank
      // glyph.
      int inkRight = -1;
      // The scan covers the full strip width, not just the glyph width, since ink beyond the glyph
      // width is what it looks for. Pixels count from an alpha above 40, so faint edges are
      // ignored. With 10 pixel cells, code 65 begins at y 650.
      for (int y = 0; y < font->cellHeight; ++y)
        for (int x = 0; x < font->strip->GetWidth(); ++x)
          if ((guitest::GetPixel(*font->strip, x, code * font->cellHeight + y) >> 24) > 40)
            inkRight = std::max(inkRight, x);
      EXPECT_GE(inkRight, 0) << "code " << code << " is blank";
      // inkRight counts from 0, so a glyph 6 wide may have ink up to column 5.
      EXPECT_LT(inkRight, font->glyphWidth[code]) << "code " << code;
    }
  }
}

// The shadow falls down and right inside each cell: what would pass the bottom or right edge is
// dropped, so a glyph touching the bottom (the underscore) casts nothing at the top of its cell.
TEST_F(FontTest, ShadowsStayInsideTheirCell) {
  const BitmapFont* font = Font("FontHelvB11_Shadow");
  ASSERT_NE(font, nullptr);
  ASSERT_NE(font->strip, nullptr);
  // Characters that reach low in their cell. If their shadow wrapped round, it would show in the
  // top pixel row, which is y 1140 for '_' (95 * 12).
  for (int code : {'_', 'g', 'y', ','}) {
    for (int x = 0; x < font->strip->GetWidth(); ++x) {
      EXPECT_EQ(guitest::GetPixel(*font->strip, x, code * font->cellHeight) >> 24, 0u) << char(code) << " x " << x;
    }
  }
}

// Names must match exactly. Another case, an unknown name and a null name all give null, with no
// fallback font.
TEST_F(FontTest, LookupIsCaseSensitiveAndNeverLoads) {
  EXPECT_NE(Font("FontGeneva9"), nullptr);
  EXPECT_EQ(Font("fontgeneva9"), nullptr);
  EXPECT_EQ(Font("FontGeneva11"), nullptr);
  EXPECT_EQ(Font(nullptr), nullptr);
}

TEST_F(FontTest, TextWidths) {
  struct Case {
    const char* font;
    const char* text;
    int width;
  };
  // The widths are sums of advances: "Mr" is 10 + 5 in FontHelvB11 but 8 + 4 in the shadow font,
  // whose table differs for both letters. Bytes from 0x80 up add nothing, so the last text
  // measures just its 'i', 3. The escape \xFF ends there because i is no hexadecimal digit.
  const Case cases[] = {
      {"TextW4H9", "...", 6},           {"TextW4H9", "ABC", 15}, {"FontHelvB11", "Mr", 15},
      {"FontHelvB11_Shadow", "Mr", 12}, {"FontHelvB11", "", 0},  {"FontGeneva9", "\x80\xFFi", 3},
  };
  // Measuring uses the font's metrics alone, so a context without a drawing target is enough.
  CPvlDrawContext dc(nullptr);
  for (const Case& c : cases) EXPECT_EQ(dc.GetTextWidth(Font(c.font), c.text), c.width) << c.font << " " << c.text;
  EXPECT_EQ(dc.GetTextWidth(nullptr, "ABC"), 0);
}

TEST_F(FontTest, VerticalPlacementUsesTheTextHeight) {
  // The two fonts share their advances and a cell height of 10, but not the text height: (14 - 8)
  // / 2 = 3 here and (14 - 10) / 2 = 2 for the next.
  EXPECT_EQ(PvlTextTopCentred(*Font("FontGeneva9"), 14, 0), 3);
  EXPECT_EQ(PvlTextTopCentred(*Font("FontGeneva9ForControls"), 14, 0), 2);
  // Bottom alignment subtracts the text height and the margin: 20 - 9 - 1 = 10.
  EXPECT_EQ(PvlTextTopBottomAligned(*Font("FontHelvB11"), 20, 1), 10);
}

TEST_F(FontTest, TheRecordsKeepTheirStripsAndANewCacheFillsThemAgain) {
  CBitmapCache other;
  { CFontCache gone(&other); }
  // Font() asks the fixture's own cache and still gets the strip from other. The caches share one
  // set of records, and the cache built last decides which strips they hold.
  EXPECT_EQ(Font("TextW4H9")->strip, other.GetBitmap("TextW4H9"));  // kept after the cache went
  // Besides being the check, this turns the records back to the fixture's bitmaps, since other
  // ends with this test.
  CFontCache again(&bitmaps);
  EXPECT_EQ(Font("TextW4H9")->strip, bitmaps.GetBitmap("TextW4H9"));
}

// A plain TEST without the fixture, so no bitmap cache exists. As the records are shared, a null
// strip also shows that a cache built without bitmaps clears what an earlier one stored.
TEST(FontWithoutBitmapsTest, FontsRegisterWithNullStripsAndStillMeasure) {
  CFontCache fonts(nullptr);
  BitmapFont* font = fonts.FindFont("TextW4H9");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->strip, nullptr);
  EXPECT_EQ(PvlMeasureText(font, "ABC"), 15);
  CPvlDrawContext dc(nullptr);
  dc.DrawFontText(0, 0, "ABC", 100, font, 0xFFFFFFFF, false);  // skipped, no crash
}

}  // namespace

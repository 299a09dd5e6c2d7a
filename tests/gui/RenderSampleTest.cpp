// Renders text in every font, shapes, a skin and a tinted glyph into an offscreen buffer and
// saves it as render_sample.png beside the test program, so that a person can look at it; and
// checks the pixels of known glyphs against their font strip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

using guitest::GetPixel;
using guitest::SetPixel;

class RenderSampleTest : public guitest::GdiplusTest {};

// The colour of a pixel where a glyph of alpha a (0..255) is drawn in fg over bg: each channel
// moves from the background towards the text colour in proportion to the alpha.
uint32_t Over(uint32_t fg, uint32_t bg, uint32_t a) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const int f = int(fg >> shift & 0xFF), b = int(bg >> shift & 0xFF);
    out |= uint32_t(b + (f - b) * int(a) / 255) << shift;
  }
  return out;
}

bool Near(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(int(actual >> shift & 0xFF) - int(expected >> shift & 0xFF)) > 3) return false;
  }
  return true;
}

TEST_F(RenderSampleTest, KnownGlyphsArePaintedPixelForPixelFromTheirStrip) {
  CEditorContext context;  // the skin caches
  const BitmapFont* font = context.Font("FontArialB12");
  ASSERT_NE(font, nullptr);
  ASSERT_NE(font->strip, nullptr);
  const uint32_t bg = 0xFF102030, fg = 0xFFFFC040;
  const int x0 = 5, y0 = 3;
  const char text[] = "TI";
  const int width = x0 + font->advance['T'] + font->advance['I'] + 6;
  CPvlOffscreenContext ctx(width, font->cellHeight + 6);
  CPvlBmp* buffer = ctx.GetBuffer();
  ASSERT_NE(buffer, nullptr);
  for (int y = 0; y < buffer->GetHeight(); ++y)
    for (int x = 0; x < width; ++x) SetPixel(*buffer, x, y, bg);
  ctx.DrawFontText(x0, y0, text, 200, font, fg, false);

  // Each glyph sits at the pen position, the pen moving by the advances; every pixel of its cell is
  // the strip's glyph drawn over the background, and full-ink pixels are the text colour.
  int pen = x0, ink = 0, mismatches = 0;
  for (const char* c = text; *c != 0; ++c) {
    const int code = *c;
    for (int gy = 0; gy < font->cellHeight; ++gy) {
      for (int gx = 0; gx < font->glyphWidth[code]; ++gx) {
        const uint32_t alpha = GetPixel(*font->strip, gx, code * font->cellHeight + gy) >> 24;
        ink += alpha == 255;
        const uint32_t actual = GetPixel(*buffer, pen + gx, y0 + gy);
        if (!Near(actual, Over(fg, bg, alpha))) {
          if (++mismatches <= 5) ADD_FAILURE() << *c << " at " << gx << "," << gy << ": " << std::hex << actual;
        }
      }
    }
    pen += font->advance[code];
  }
  EXPECT_GT(ink, 10) << "the glyphs have solid strokes";
  EXPECT_EQ(mismatches, 0);
  // Nothing is painted above, before or after the text.
  for (int x = 0; x < width; ++x) EXPECT_EQ(GetPixel(*buffer, x, 0) | 0xFF000000u, bg) << x;
  for (int y = 0; y < buffer->GetHeight(); ++y) {
    EXPECT_EQ(GetPixel(*buffer, x0 - 1, y), bg) << y;
    EXPECT_EQ(GetPixel(*buffer, width - 1, y), bg) << y;
  }
}

TEST_F(RenderSampleTest, TextShapesAndTintedGlyphSavedAsPng) {
  CEditorContext context;  // the skin caches
  CFontCache* fonts = context.Fonts();
  ASSERT_NE(fonts, nullptr);
  {
    CPvlOffscreenContext ctx(460, 260);
    ASSERT_NE(ctx.GetBuffer(), nullptr);
    ctx.SetFillColor(0xFF2A2E36);
    ctx.FillRect(0, 0, 461, 261);

    int y = 6;
    for (int i = 0; i < PvlBitmapFontCount(); ++i) {
      const BitmapFont* font = fonts->FindFont(PvlBitmapFontName(i));
      ASSERT_NE(font, nullptr);
      ASSERT_NE(font->strip, nullptr) << PvlBitmapFontName(i);
      const std::string text = std::string(PvlBitmapFontName(i)) + ": The quick brown fox 0123 ABC Mr";
      ctx.DrawFontText(6, y, text.c_str(), 300, font, 0xFFE8E8E8, false);
      y += font->cellHeight + 4;
    }
    // The Geneva symbols: note values, fractions and arrows.
    const BitmapFont* geneva = fonts->FindFont("FontGeneva9");
    char symbols[22] = {};
    for (int c = 12; c < 32; ++c) symbols[c - 12] = char(c);
    symbols[20] = 127;
    ctx.DrawFontText(6, y, symbols, 300, geneva, 0xFFFFC040, false);
    y += 16;

    // Shapes.
    ctx.SetPenColor(0xFFFFFFFF);
    ctx.SetPenWidth(1.0f);
    ctx.DrawRect(320, 6, 130, 90);
    ctx.SetFillColor(0xFF3A78C8);
    ctx.FillRect(330, 16, 40, 30);
    ctx.SetFillColor(0xC0E05030);
    ctx.FillCircle(410.0f, 40.0f, 22.0f);
    ctx.SetPenColor(0xFF60E060);
    ctx.DrawArc(410.0f, 40.0f, 28.0f, 3.9f, -5.0f);
    ctx.MoveTo(330, 90);
    ctx.LineTo(445, 60);

    // A knob skin with its meter partly cleared, as the knob draws it.
    CPvlBmp* back = context.Bitmap("Knob_MeterBack");
    CPvlBmp* meter = context.Bitmap("Knob_Meter");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(meter, nullptr);
    CPvlOffscreenContext scratch(meter->GetWidth(), meter->GetHeight());
    scratch.DrawBmp(0, 0, meter->GetWidth(), meter->GetHeight(), meter, 0, 0);
    scratch.ClearPie(18.0f, 18.0f, 18.0f, 0.3f, 2.0f);
    ctx.DrawBmp(330, 110, 37, 37, back, 0, 0);
    scratch.BlitTo(&ctx, 330, 110, 37, 37, 0, 0);

    // One glyph of "FontArialB12", tinted and enlarged by drawing it pixel by pixel.
    const BitmapFont* arial = fonts->FindFont("FontArialB12");
    CPvlBmp glyph;
    ASSERT_TRUE(glyph.Create(arial->strip->GetWidth(), arial->cellHeight));
    glyph.Tint(0xFF40D0FF, arial->strip, 0, 'T' * arial->cellHeight);
    for (int gy = 0; gy < glyph.GetHeight(); ++gy)
      for (int gx = 0; gx < glyph.GetWidth(); ++gx)
        for (int k = 0; k < 9; ++k) ctx.DrawBmp(390 + gx * 3 + k % 3, 110 + gy * 3 + k / 3, 1, 1, &glyph, gx, gy);

    ctx.DrawFontText(6, y, "Tinted: \rtab", 300, fonts->FindFont("FontHelvB11_Shadow"), 0xFF40D0FF, true);

    EXPECT_TRUE(guitest::SavePng(*ctx.GetBuffer(), "render_sample.png"));
  }
  CPvlBmp reloaded;
  EXPECT_TRUE(reloaded.LoadFile("render_sample.png"));
  EXPECT_EQ(reloaded.GetWidth(), 460);
}

}  // namespace

// Renders text in every font, shapes, a skin and a tinted glyph into an offscreen buffer and
// saves it as render_sample.png beside the test program, so that a person can look at it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gui/framework/BitmapCache.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

class RenderSampleTest : public guitest::GdiplusTest {};

TEST_F(RenderSampleTest, TextShapesAndTintedGlyphSavedAsPng) {
  ASSERT_TRUE(CFontCache::CreateInstance());
  CFontCache* fonts = CFontCache::GetInstance();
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
    CPvlBmp* back = CBitmapCache::GetInstance()->GetBitmap("Knob_MeterBack");
    CPvlBmp* meter = CBitmapCache::GetInstance()->GetBitmap("Knob_Meter");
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
  CFontCache::ReleaseInstance();
}

}  // namespace

// Drawing contexts: the exact integer blends, clipping, scrolling, erasing, text placement,
// shapes, and the copy to a screen device context.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlError.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "tests/gui/GuiTestSupport.h"

namespace {
using guitest::GetPixel;
using guitest::MakeBmp;
using guitest::SetPixel;

class DrawContextTest : public guitest::GdiplusTest {
 protected:
  // An offscreen context whose buffer is filled with argb.
  std::unique_ptr<CPvlOffscreenContext> Offscreen(int w, int h, uint32_t argb) {
    auto ctx = std::make_unique<CPvlOffscreenContext>(w, h);
    EXPECT_NE(ctx->GetBuffer(), nullptr);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) SetPixel(*ctx->GetBuffer(), x, y, argb);
    return ctx;
  }
};

TEST_F(DrawContextTest, SourceOverBlendVectors) {
  struct Case {
    const char* what;
    uint32_t source, dest, expected;
  };
  const Case cases[] = {
      {"opaque source copies exactly", 0xFF80FF00, 0xFF123456, 0xFF80FF00},
      {"transparent source on opaque white", 0x00000000, 0xFFFFFFFF, 0xFFFEFEFE},
      {"two transparent pixels give alpha 1", 0x00000000, 0x00000000, 0x01000000},
      {"half source on black", 0x80FFFFFF, 0xFF000000, 0xFF818181},  // w = 128 x 256 + 255
  };
  for (const Case& c : cases) {
    auto ctx = Offscreen(2, 2, c.dest);
    auto src = MakeBmp(2, 2, c.source);
    ctx->DrawBmp(0, 0, 2, 2, src.get(), 0, 0);
    EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 1, 1), c.expected) << c.what;
  }
}

// Source over as the blend is defined: both channels widened to c x 256 + 255 and weighed in 16
// bits by w = a x 256 + 255.
uint32_t ReferenceOver(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24, w = a * 256 + 255;
  uint32_t out = std::min<uint32_t>(255, a + (d >> 24) + 1) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t sc = ((s >> shift) & 0xFF) * 256 + 255, dc = ((d >> shift) & 0xFF) * 256 + 255;
    out |= ((sc * w + dc * (65535 - w)) >> 24) << shift;
  }
  return out;
}

TEST_F(DrawContextTest, SourceOverMatchesItsDefinitionForEveryAlphaInRunsAndOverItself) {
  // Every alpha, each between runs of opaque pixels, over destinations of every channel value.
  constexpr int kWidth = 256 * 3;
  auto src = MakeBmp(kWidth, 2, 0);
  auto ctx = Offscreen(kWidth, 2, 0);
  std::vector<uint32_t> expected(kWidth * 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t a = x % 3 == 1 ? uint32_t(x / 3) : 255;
      const uint32_t s =
          a << 24 | uint32_t(x * 7 + y) % 256 << 16 | uint32_t(x * 13) % 256 << 8 | uint32_t(x + y * 5) % 256;
      const uint32_t d = uint32_t(x * 11 + y) % 256 << 24 | uint32_t(255 - x % 256) << 16 | uint32_t(x * 3) % 256 << 8 |
                         uint32_t(x * 5 + 1) % 256;
      SetPixel(*src, x, y, s);
      SetPixel(*ctx->GetBuffer(), x, y, d);
      expected[size_t(y * kWidth + x)] = ReferenceOver(d, s);
    }
  ctx->DrawBmp(0, 0, kWidth, 2, src.get(), 0, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(GetPixel(*ctx->GetBuffer(), x, y), expected[size_t(y * kWidth + x)]) << x << "," << y;

  // Drawn into itself one pixel to the right, each pixel reads the one just written on its left.
  std::vector<uint32_t> row(kWidth);
  for (int x = 0; x < kWidth; ++x) row[size_t(x)] = GetPixel(*ctx->GetBuffer(), x, 0);
  for (int x = 1; x < kWidth; ++x) row[size_t(x)] = ReferenceOver(row[size_t(x)], row[size_t(x - 1)]);
  ctx->DrawBmp(1, 0, kWidth - 1, 1, ctx->GetBuffer(), 0, 0);
  for (int x = 0; x < kWidth; ++x) ASSERT_EQ(GetPixel(*ctx->GetBuffer(), x, 0), row[size_t(x)]) << x;
}

TEST_F(DrawContextTest, AlphaFactorAndLighten) {
  // Factor 0.5 on alpha 255 blends with a = 127 (white on black gives 128; a = 128 would give 129),
  // and the alpha becomes 127 + 255 + 1, held at 255.
  auto ctx = Offscreen(2, 1, 0xFF000000);
  SetPixel(*ctx->GetBuffer(), 1, 0, 0);
  auto white = MakeBmp(2, 1, 0xFFFFFFFF);
  ctx->DrawBmpAlpha(0, 0, 2, 1, white.get(), 0.5f, 0, 0);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 0, 0), 0xFF808080u);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 1, 0) >> 24, 128u);  // 127 + 0 + 1

  auto lit = Offscreen(2, 1, 0x80205060);
  auto src = MakeBmp(2, 1, 0x40FF3070);
  SetPixel(*src, 1, 0, 0x00FFFFFF);  // transparent: leaves the buffer alone
  lit->DrawBmpLighten(0, 0, 2, 1, src.get(), 0, 0);
  EXPECT_EQ(GetPixel(*lit->GetBuffer(), 0, 0), 0x80FF5070u);
  EXPECT_EQ(GetPixel(*lit->GetBuffer(), 1, 0), 0x80205060u);
}

TEST_F(DrawContextTest, ClippingOfDestinationAndSource) {
  // A 10 x 1 source whose pixel x holds x in its blue byte.
  auto src = MakeBmp(10, 1, 0);
  for (int x = 0; x < 10; ++x) SetPixel(*src, x, 0, 0xFF000000u | x);
  struct Case {
    const char* what;
    int x, w, sx;
    int firstDest;
    uint32_t firstBlue;
  };
  const Case cases[] = {
      {"destination at -5 draws the source from 5", -5, 10, 0, 0, 5},
      {"negative source moves the destination", 0, 10, -3, 3, 0},
      {"plain copy", 2, 3, 4, 2, 4},
  };
  for (const Case& c : cases) {
    auto ctx = Offscreen(8, 1, 0);
    ctx->DrawBmp(c.x, 0, c.w, 1, src.get(), c.sx, 0);
    EXPECT_EQ(GetPixel(*ctx->GetBuffer(), c.firstDest, 0), 0xFF000000u | c.firstBlue) << c.what;
    if (c.firstDest > 0) {
      EXPECT_EQ(GetPixel(*ctx->GetBuffer(), c.firstDest - 1, 0) >> 24, 0u) << c.what;
    }
  }
  // Destination at (-5, 0) in a buffer of 8: pixels 0..4 get source 5..9, the rest is untouched.
  auto ctx = Offscreen(8, 1, 0);
  ctx->DrawBmp(-5, 0, 10, 1, src.get(), 0, 0);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 4, 0), 0xFF000009u);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 5, 0), 0u);
  // Areas entirely outside, and empty areas, draw nothing.
  ctx->DrawBmp(8, 0, 4, 1, src.get(), 0, 0);
  ctx->DrawBmp(0, 0, 0, 1, src.get(), 0, 0);
  ctx->DrawBmp(0, 0, 4, 1, nullptr, 0, 0);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 7, 0), 0u);
}

TEST_F(DrawContextTest, ScrollRectMovesOverlappingAreasIntact) {
  auto rowValue = [](int y, int x) { return 0xFF000000u | uint32_t(y) << 8 | uint32_t(x); };
  auto fill = [&](CPvlOffscreenContext& ctx) {
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) SetPixel(*ctx.GetBuffer(), x, y, rowValue(y, x));
  };
  CPvlOffscreenContext ctx(10, 10);
  fill(ctx);
  PvlRect all{0, 0, 10, 10};
  ctx.ScrollRect(&all, 0, 5);  // rows 0-4 to rows 5-9; rows 0-4 stay
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(GetPixel(*ctx.GetBuffer(), x, y), rowValue(y < 5 ? y : y - 5, x)) << y;

  fill(ctx);
  ctx.ScrollRect(&all, 0, -3);  // upwards: rows 3-9 to 0-6
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 0, 0), rowValue(3, 0));
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 0, 6), rowValue(9, 0));
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 0, 9), rowValue(9, 0));

  fill(ctx);
  PvlRect part{-4, 2, 6, 4};  // clipped to the buffer first
  ctx.ScrollRect(&part, 3, 0);
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 3, 2), rowValue(2, 0));
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 8, 3), rowValue(3, 5));
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 9, 3), rowValue(3, 9));
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 2, 2), rowValue(2, 2));
}

TEST_F(DrawContextTest, ClearRectErasesToTransparentInsideTheBuffer) {
  auto ctx = Offscreen(6, 6, 0xFFFFFFFF);
  PvlRect r{-2, 4, 3, 9};
  ctx->ClearRect(&r);
  ctx->ClearRect(4.9f, 0.7f, 1.2f, 1.0f);  // truncated: x 4, width 1, y 0, height 1
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 0, 5), 0u);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 2, 4), 0u);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 3, 4), 0xFFFFFFFFu);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 2, 3), 0xFFFFFFFFu);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 4, 0), 0u);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 5, 0), 0xFFFFFFFFu);
  EXPECT_EQ(GetPixel(*ctx->GetBuffer(), 4, 1), 0xFFFFFFFFu);
}

TEST_F(DrawContextTest, ShapesDrawIntoTheBuffer) {
  CPvlOffscreenContext ctx(20, 20);
  ctx.SetFillColor(0xFF00FF00);
  EXPECT_EQ(ctx.GetFillColor(), 0xFF00FF00u);
  ctx.FillRect(2, 2, 6, 6);
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 4, 4), 0xFF00FF00u);
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 12, 12), 0u);

  ctx.SetFillColor(0xFFFF0000);
  ctx.FillCircle(14.0f, 14.0f, 4.0f);
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 14, 14), 0xFFFF0000u);
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 19, 5), 0u);

  // Clearing a pie makes the inside transparent again.
  ctx.ClearPie(14.0f, 14.0f, 5.0f, 0.0f, 6.2831855f, false);
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 14, 14) >> 24, 0u);
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 4, 4), 0xFF00FF00u);

  ctx.SetPenColor(0xFF0000FF);
  ctx.MoveTo(0, 19);
  ctx.LineTo(19, 19);
  EXPECT_EQ(GetPixel(*ctx.GetBuffer(), 10, 19) & 0xFF, 0xFFu);
}

TEST_F(DrawContextTest, FontTextTabsClipsAndTints) {
  CEditorContext context;  // the skin caches
  const BitmapFont* font = context.Font("TextW4H9");
  ASSERT_NE(font, nullptr);
  ASSERT_NE(font->strip, nullptr);

  auto inkColumns = [](CPvlOffscreenContext& ctx) {
    std::vector<int> columns;
    for (int x = 0; x < ctx.GetWidth(); ++x)
      for (int y = 0; y < ctx.GetHeight(); ++y)
        if ((GetPixel(*ctx.GetBuffer(), x, y) & 0x00FFFFFF) != 0) {
          columns.push_back(x);
          break;
        }
    return columns;
  };
  {
    // With tab mode "\r" at x = 40 moves to x = 80.
    CPvlOffscreenContext ctx(100, 10);
    ctx.DrawFontText(40, 0, "\rH", 100, font, 0xFFFFFFFF, true);
    auto cols = inkColumns(ctx);
    ASSERT_FALSE(cols.empty());
    EXPECT_GE(cols.front(), 80);
    EXPECT_LT(cols.back(), 85);
  }
  {
    // Without tab mode it is skipped; the width limit cuts the text before the second "H", which
    // does not fit whole (5 pixels in a room of 2).
    CPvlOffscreenContext ctx(100, 10);
    ctx.DrawFontText(0, 0, "\rHHHH", 7, font, 0xFFFF0000, false);
    auto cols = inkColumns(ctx);
    ASSERT_FALSE(cols.empty());
    EXPECT_LT(cols.front(), 5);
    EXPECT_LT(cols.back(), 5);
    // Tinted red: no green or blue in the glyph.
    for (int y = 0; y < 10; ++y) EXPECT_EQ(GetPixel(*ctx.GetBuffer(), cols.front(), y) & 0xFFFF, 0u);
  }
  {
    // Fixed cells from a bare strip: each character takes the strip's width.
    CPvlOffscreenContext ctx(100, 10);
    ctx.DrawFixedText(0, 0, "HH\0H", 4, font->strip, 0, 0);
    auto cols = inkColumns(ctx);
    ASSERT_FALSE(cols.empty());
    EXPECT_GE(cols.back(), 5);
    EXPECT_LT(cols.back(), 10);  // stopped at the NUL
  }
}

TEST_F(DrawContextTest, BlitToAnotherBufferAndResize) {
  auto top = Offscreen(4, 4, 0xFF0000FF);
  auto bottom = Offscreen(6, 6, 0xFFFFFFFF);
  top->BlitTo(bottom.get(), 2, 2, 4, 4, 0, 0);
  EXPECT_EQ(GetPixel(*bottom->GetBuffer(), 5, 5), 0xFF0000FFu);
  EXPECT_EQ(GetPixel(*bottom->GetBuffer(), 1, 1), 0xFFFFFFFFu);
  bottom->BlitAllTo(bottom.get());  // a buffer drawn into itself
  EXPECT_EQ(GetPixel(*bottom->GetBuffer(), 5, 5), 0xFF0000FFu);

  EXPECT_TRUE(top->Resize(8, 3));
  EXPECT_EQ(top->GetWidth(), 8);
  EXPECT_EQ(GetPixel(*top->GetBuffer(), 7, 2), 0u);  // the new buffer is transparent
  top->SetFillColor(0xFF808080);
  top->FillRect(0, 0, 8, 3);  // drawing works on the new buffer
  EXPECT_EQ(GetPixel(*top->GetBuffer(), 7, 2), 0xFF808080u);
}

std::string g_shown;
void RecordShown(const char* text) { g_shown += text; }

TEST_F(DrawContextTest, FailedConstructionIsShownAndLeavesNoBuffer) {
  PvlSetFrameworkErrorHandler(RecordShown);
  g_shown.clear();
  CPvlOffscreenContext ctx(0, 0);
  PvlSetFrameworkErrorHandler(nullptr);
  EXPECT_EQ(g_shown, "Failed to create offscreen bitmap.");
  EXPECT_EQ(ctx.GetBuffer(), nullptr);
  // Drawing on it does nothing and does not crash.
  auto src = MakeBmp(2, 2, 0xFFFFFFFF);
  ctx.DrawBmp(0, 0, 2, 2, src.get(), 0, 0);
  ctx.FillRect(0, 0, 2, 2);
  PvlRect r{0, 0, 2, 2};
  ctx.ScrollRect(&r, 1, 1);
  ctx.ClearRect(&r);
  EXPECT_FALSE(ctx.Resize(4, 4));
}

TEST_F(DrawContextTest, ScreenContextCopiesWithoutBlending) {
  HDC memory = ::CreateCompatibleDC(nullptr);
  ASSERT_NE(memory, nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = -8;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP target = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(target, nullptr);
  HGDIOBJ old = ::SelectObject(memory, target);
  auto* px = static_cast<uint32_t*>(bits);
  {
    CPvlDrawContext screen(memory);
    ASSERT_NE(screen.GetGraphics(), nullptr);
    screen.ClearRect(0, 0, 8, 8);  // opaque white on the screen
    ::GdiFlush();
    EXPECT_EQ(px[7 * 8 + 7] & 0xFFFFFF, 0xFFFFFFu);

    auto src = MakeBmp(4, 4, 0x00123456);         // transparent, yet copied as it is
    screen.DrawBmp(2, 2, 4, 4, src.get(), 1, 1);  // the height and width are cut to 3
    ::GdiFlush();
    EXPECT_EQ(px[2 * 8 + 2] & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(px[4 * 8 + 4] & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(px[5 * 8 + 5] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(src->GetWin32Handle(), nullptr);  // the handle was released after the copy

    // An area from inside a wider bitmap: each copied pixel is the bitmap's, row by row.
    auto wide = MakeBmp(12, 6, 0);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 12; ++x) guitest::SetPixel(*wide, x, y, 0x80000000u | uint32_t(x * 16 + y));
    screen.DrawBmp(1, 1, 5, 4, wide.get(), 6, 2);
    ::GdiFlush();
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(px[(1 + y) * 8 + 1 + x] & 0xFFFFFF, uint32_t((6 + x) * 16 + 2 + y)) << x << "," << y;
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px[5 * 8 + 6] & 0xFFFFFF, 0xFFFFFFu);
  }
  ::SelectObject(memory, old);
  ::DeleteObject(target);
  ::DeleteDC(memory);
}

}  // namespace

/*
 * Draws shapes, bitmaps and text on a device context. Shapes go through one GDI+ Graphics with a
 * shared pen and brush, while bitmaps are copied by plain GDI to the same device context, so
 * Win32CopyBmp has to flush GDI+ first to keep the drawing order. The integer and PvlRect
 * overloads convert their arguments and end in one worker per operation. DrawFontText tints each
 * letter into the reused bitmap m_glyph and sends it down the same bitmap path.
 */
#include "gui/framework/PvlDrawContext.h"

#include <algorithm>
#include <cstdio>

#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlError.h"

namespace {
// Radians to degrees, as a float constant.
constexpr float kDegreesPerRadian = 57.2957763671875f;

// Colours are packed as 0xAARRGGBB, the layout of Gdiplus::ARGB, so a cast is enough.
Gdiplus::Color ToColor(uint32_t argb) { return Gdiplus::Color(static_cast<Gdiplus::ARGB>(argb)); }

// (start, sweep): a mathematical start angle turned into a screen angle in 0 <= a < 360.
float ScreenStartDegrees(float start) {
  // GDI+ measures angles clockwise from the right, because y grows downwards, so the angle is
  // mirrored: a start of pi/2 gives 360 - 90 = 270, the top of the circle.
  float degrees = 360.0f - start * kDegreesPerRadian;
  while (degrees < 0.0f) degrees += 360.0f;
  while (degrees >= 360.0f) degrees -= 360.0f;
  return degrees;
}

float SweepDegrees(float startDegrees, float end, bool clockwise) {
  // end is still in radians while the start is already in degrees. FillCircle's 0 to 6.2831855
  // gives 360, negated to -360 because clockwise is false, which is still a full turn.
  const float sweep = end * kDegreesPerRadian - startDegrees;
  return clockwise ? sweep : -sweep;
}
}  // namespace

CPvlDrawContext::CPvlDrawContext(HDC dc) : m_dc(dc) {
  if (dc == nullptr) return;
  m_graphics = new Gdiplus::Graphics(dc);
  // GDI+ constructors report failure through GetLastStatus, not by an exception, so a pointer
  // alone does not prove a usable object.
  if (m_graphics == nullptr || m_graphics->GetLastStatus() != Gdiplus::Ok) {
    delete m_graphics;
    m_graphics = nullptr;
    PvlShowFrameworkError("Failed to create Graphics.");
    return;
  }
  // With SourceCopy a colour replaces the pixels, its alpha included, instead of being blended
  // over them.
  m_graphics->SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
  CreatePenAndBrush();
}

// The device context is not released here; that stays with whoever supplied it.
CPvlDrawContext::~CPvlDrawContext() {
  delete m_brush;
  delete m_pen;
  delete m_graphics;
}

bool CPvlDrawContext::CreatePenAndBrush() {
  m_pen = new Gdiplus::Pen(Gdiplus::Color(0xFF000000), 1.0f);
  // A failed pen ends the setup before the brush is made, and the constructor goes on regardless,
  // so the setters test the pen and the brush for null.
  if (m_pen == nullptr || m_pen->GetLastStatus() != Gdiplus::Ok) {
    delete m_pen;
    m_pen = nullptr;
    PvlShowFrameworkError("Failed to create a Pen object.");
    return false;
  }
  m_brush = new Gdiplus::SolidBrush(Gdiplus::Color(0xFF000000));
  if (m_brush == nullptr || m_brush->GetLastStatus() != Gdiplus::Ok) {
    delete m_brush;
    m_brush = nullptr;
    PvlShowFrameworkError("Failed to create a SolidBrush object.");
    return false;
  }
  return true;
}

void CPvlDrawContext::SetFillColor(uint32_t argb) {
  // The value is stored even when there is no brush to receive it.
  m_fillColour = argb;
  if (m_brush != nullptr) m_brush->SetColor(ToColor(argb));
}

void CPvlDrawContext::SetPenColor(uint32_t argb) {
  m_penColour = argb;
  if (m_pen != nullptr) m_pen->SetColor(ToColor(argb));
}

void CPvlDrawContext::SetPenWidth(float width) {
  m_penWidth = width;
  if (m_pen != nullptr) m_pen->SetWidth(width);
}

void CPvlDrawContext::MoveTo(int x, int y) { MoveTo(float(x), float(y)); }

void CPvlDrawContext::MoveTo(float x, float y) {
  m_penX = x;
  m_penY = y;
}

void CPvlDrawContext::LineTo(int x, int y) { LineTo(float(x), float(y)); }

void CPvlDrawContext::LineTo(float x, float y) {
  if (CanDraw()) m_graphics->DrawLine(m_pen, m_penX, m_penY, x, y);
  // The position moves on even when nothing can be drawn, so the next line starts where this one
  // should have ended.
  m_penX = x;
  m_penY = y;
}

void CPvlDrawContext::ClearRect(const PvlRect* rect) {
  if (rect != nullptr) EraseRect(float(rect->left), float(rect->top), float(rect->Width()), float(rect->Height()));
}
void CPvlDrawContext::ClearRect(int x, int y, int w, int h) { EraseRect(float(x), float(y), float(w), float(h)); }
void CPvlDrawContext::ClearRect(float x, float y, float w, float h) { EraseRect(x, y, w, h); }

void CPvlDrawContext::FillRect(const PvlRect* rect) {
  if (rect != nullptr) FillRect(float(rect->left), float(rect->top), float(rect->Width()), float(rect->Height()));
}
void CPvlDrawContext::FillRect(int x, int y, int w, int h) { FillRect(float(x), float(y), float(w), float(h)); }
void CPvlDrawContext::FillRect(float x, float y, float w, float h) {
  // In the default pixel offset mode GDI+ puts pixel centres on whole coordinates. The half-pixel
  // shift makes x = 10, w = 4 span 9.5 to 13.5, which covers pixels 10 to 13 exactly.
  if (CanDraw()) m_graphics->FillRectangle(m_brush, x - 0.5f, y - 0.5f, w, h);
}

void CPvlDrawContext::DrawRect(const PvlRect* rect) {
  if (rect != nullptr) DrawRect(float(rect->left), float(rect->top), float(rect->Width()), float(rect->Height()));
}
void CPvlDrawContext::DrawRect(int x, int y, int w, int h) { DrawRect(float(x), float(y), float(w), float(h)); }
void CPvlDrawContext::DrawRect(float x, float y, float w, float h) {
  // The outline has to stay inside the area: with x = 10, w = 4 and a pen one pixel wide, the
  // vertical edges fall on pixels 10 and 13, not 14.
  if (CanDraw()) m_graphics->DrawRectangle(m_pen, x, y, w - 1.0f, h - 1.0f);
}

// The last argument selects the overload with a direction, so circles use the unshifted box.
void CPvlDrawContext::FillCircle(float cx, float cy, float r) { FillPie(cx, cy, r, 0.0f, 6.2831855f, false); }
void CPvlDrawContext::DrawCircle(float cx, float cy, float r) { DrawArc(cx, cy, r, 0.0f, 6.2831855f, false); }

void CPvlDrawContext::PieBox(float cx, float cy, float r, bool shifted, Gdiplus::RectF* box) const {
  // The box is 2r + 1 wide to include the centre pixel. For cx = 10, r = 3 it runs from 6.5 to
  // 13.5 when shifted, centred on 10, and from 7 to 14 when not.
  const float shift = shifted ? 0.5f : 0.0f;
  *box = Gdiplus::RectF(cx - r - shift, cy - r - shift, 2.0f * r + 1.0f, 2.0f * r + 1.0f);
}

// start is a mathematical angle in radians and gets mirrored; sweep is only converted to degrees
// and keeps its sign.
void CPvlDrawContext::FillPie(float cx, float cy, float r, float start, float sweep) {
  if (!CanDraw()) return;
  Gdiplus::RectF box;
  PieBox(cx, cy, r, true, &box);
  m_graphics->FillPie(m_brush, box, ScreenStartDegrees(start), sweep * kDegreesPerRadian);
}

// Here start is taken as a screen angle already, so it is not mirrored, and end is an angle too,
// not a sweep.
void CPvlDrawContext::FillPie(float cx, float cy, float r, float start, float end, bool clockwise) {
  if (!CanDraw()) return;
  Gdiplus::RectF box;
  PieBox(cx, cy, r, false, &box);
  const float startDegrees = start * kDegreesPerRadian;
  m_graphics->FillPie(m_brush, box, startDegrees, SweepDegrees(startDegrees, end, clockwise));
}

// Uses the box and angles of the matching FillPie, so an outline follows the fill drawn with the
// same arguments.
void CPvlDrawContext::DrawArc(float cx, float cy, float r, float start, float sweep) {
  if (!CanDraw()) return;
  Gdiplus::RectF box;
  PieBox(cx, cy, r, true, &box);
  m_graphics->DrawArc(m_pen, box, ScreenStartDegrees(start), sweep * kDegreesPerRadian);
}

void CPvlDrawContext::DrawArc(float cx, float cy, float r, float start, float end, bool clockwise) {
  if (!CanDraw()) return;
  Gdiplus::RectF box;
  PieBox(cx, cy, r, false, &box);
  const float startDegrees = start * kDegreesPerRadian;
  m_graphics->DrawArc(m_pen, box, startDegrees, SweepDegrees(startDegrees, end, clockwise));
}

namespace {
void ClearPiePath(Gdiplus::Graphics* graphics, const Gdiplus::RectF& box, float startDegrees, float sweepDegrees) {
  Gdiplus::GraphicsPath path;
  path.AddPie(box, startDegrees, sweepDegrees);
  // Clear acts on the whole clip region, so the pie is set as the clip to confine it. The pixels
  // become fully transparent, whereas EraseRect paints white. ResetClip then removes any clip,
  // including one set before this call.
  graphics->SetClip(&path);
  graphics->Clear(Gdiplus::Color(0, 0, 0, 0));
  graphics->ResetClip();
}
}  // namespace

void CPvlDrawContext::ClearPie(float cx, float cy, float r, float start, float sweep) {
  if (!CanDraw()) return;
  m_graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  Gdiplus::RectF box;
  PieBox(cx, cy, r, true, &box);
  ClearPiePath(m_graphics, box, ScreenStartDegrees(start), sweep * kDegreesPerRadian);
}

void CPvlDrawContext::ClearPie(float cx, float cy, float r, float start, float end, bool clockwise) {
  if (!CanDraw()) return;
  Gdiplus::RectF box;
  PieBox(cx, cy, r, false, &box);
  const float startDegrees = start * kDegreesPerRadian;
  ClearPiePath(m_graphics, box, startDegrees, SweepDegrees(startDegrees, end, clockwise));
}

void CPvlDrawContext::DrawBmp(const PvlRect* rect, CPvlBmp* bmp, int sx, int sy) {
  if (rect != nullptr) Win32CopyBmp(rect->left, rect->top, rect->Width(), rect->Height(), bmp, sx, sy);
}
void CPvlDrawContext::DrawBmp(int x, int y, int w, int h, CPvlBmp* bmp, int sx, int sy) {
  Win32CopyBmp(x, y, w, h, bmp, sx, sy);
}

void CPvlDrawContext::DrawBmpAlpha(const PvlRect* rect, CPvlBmp* bmp, float alpha, int sx, int sy) {
  if (rect != nullptr) DrawBmpAlphaBase(rect->left, rect->top, rect->Width(), rect->Height(), bmp, alpha, sx, sy);
}
void CPvlDrawContext::DrawBmpAlpha(int x, int y, int w, int h, CPvlBmp* bmp, float alpha, int sx, int sy) {
  DrawBmpAlphaBase(x, y, w, h, bmp, alpha, sx, sy);
}

void CPvlDrawContext::DrawBmpLighten(int, int, int, int, CPvlBmp*, int, int) {}

void CPvlDrawContext::EraseRect(float x, float y, float w, float h) {
  if (m_graphics == nullptr) return;
  // A local brush leaves the fill colour in m_brush untouched and lets erasing work even when the
  // shared pen or brush could not be created.
  Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
  m_graphics->FillRectangle(&white, x, y, w, h);
}

void CPvlDrawContext::Win32CopyBmp(int x, int y, int w, int h, CPvlBmp* bmp, int sx, int sy) {
  if (w == 0 || h == 0 || bmp == nullptr || m_dc == nullptr) return;
  // An area inside the bitmap goes to the device straight from the bitmap's locked rows: a copy
  // through a new DIB section would take fresh memory (faulted in page by page) at every paint.
  const int width = std::min(w, bmp->GetWidth() - sx);
  // The area is cut to what the bitmap holds: with a width of 100, sx = 80 and w = 50, 20 columns
  // remain. An offset past the edge gives zero or less, and nothing is copied.
  const int height = std::min(h, bmp->GetHeight() - sy);
  // Negative offsets must not come this way, since they would address pixels before the locked
  // rows; they go to the handle path below.
  if (sx >= 0 && sy >= 0 && w > 0 && h > 0 && width > 0 && height > 0) {
    if (const uint8_t* bits = bmp->LockBits()) {
      const int32_t stride = bmp->GetStride();
      BITMAPINFO info = {};
      info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      // The width in the header tells GDI how far apart the rows are, so it comes from the stride
      // at 4 bytes per pixel, not from the visible width.
      info.bmiHeader.biWidth = stride / 4;
      info.bmiHeader.biHeight = -height;  // top down, from the area's first row
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      // GDI+ may still hold earlier shapes in its queue; without a synchronous flush they could
      // land on top of this bitmap.
      if (m_graphics != nullptr) m_graphics->Flush(Gdiplus::FlushIntentionSync);
      // The bits pointer already starts at row sy, so the source row is 0, while sx is still
      // passed as the source column.
      const int lines = ::SetDIBitsToDevice(m_dc, x, y, DWORD(width), DWORD(height), sx, 0, 0, UINT(height),
                                            bits + size_t(sy) * size_t(stride), &info, DIB_RGB_COLORS);
      bmp->UnlockBits();
      // The rows are unlocked by now, so a copy that fell short can go on to the second way with
      // no lock left over.
      if (lines == height) return;
    }
  }
  try {
    // The handle is requested for the area starting at sx, sy, which is why BitBlt reads from 0,
    // 0.
    HBITMAP handle = bmp->Win32GetHandle(sx, sy, w, h);
    if (m_graphics != nullptr) m_graphics->Flush(Gdiplus::FlushIntentionSync);
    HDC memory = ::CreateCompatibleDC(m_dc);
    if (memory != nullptr) {
      // The previous object has to be selected back before the handle is released, because GDI
      // does not delete a bitmap that is selected into a device context.
      HGDIOBJ previous = ::SelectObject(memory, handle);
      if (width > 0 && height > 0) ::BitBlt(m_dc, x, y, width, height, memory, 0, 0, SRCCOPY);
      ::SelectObject(memory, previous);
      ::DeleteDC(memory);
    }
    bmp->Win32ReleaseHandle();
  } catch (const CPvlError&) {
    // The error stops here: this bitmap is missing from the picture, but the rest of the paint
    // goes on.
    std::printf("Throw at CPvlDrawContext::Win32CopyBmp()\n");
  }
}

void CPvlDrawContext::DrawBmpAlphaBase(int x, int y, int w, int h, CPvlBmp* bmp, float, int sx, int sy) {
  Win32CopyBmp(x, y, w, h, bmp, sx, sy);
}

int CPvlDrawContext::GetTextWidth(const BitmapFont* font, const char* text) const { return PvlMeasureText(font, text); }

void CPvlDrawContext::DrawFixedText(int x, int y, const char* text, int length, CPvlBmp* strip, int cellWidth,
                                    int cellHeight) {
  if (text == nullptr || strip == nullptr) return;
  const int cw = cellWidth != 0 ? cellWidth : strip->GetWidth();
  // The strip holds 128 cells stacked by character code: a height of 1280 gives cells of 10, and
  // "A" (65) starts at row 650.
  const int ch = cellHeight != 0 ? cellHeight : strip->GetHeight() / 128;
  for (int i = 0; i < length && text[i] != '\0'; ++i) {
    // Plain char may be signed, so without the cast codes from 128 up would turn negative and pass
    // the test below. Those codes draw nothing but still take up a cell.
    const auto code = static_cast<unsigned char>(text[i]);
    if (code < 128) DrawBmp(x, y, cw, ch, strip, 0, code * ch);
    x += cw;
  }
}

void CPvlDrawContext::DrawFontText(int x, int y, const char* text, int maxWidth, const BitmapFont* font, uint32_t argb,
                                   bool tabMode) {
  if (text == nullptr || font == nullptr || font->strip == nullptr) return;
  // The scratch bitmap is kept between calls and made again only when the font's strip width or
  // cell height differs.
  if (m_glyph == nullptr || m_glyph->GetWidth() != font->strip->GetWidth() ||
      m_glyph->GetHeight() != font->cellHeight) {
    m_glyph = std::make_unique<CPvlBmp>();
    if (!m_glyph->Create(font->strip->GetWidth(), font->cellHeight)) {
      // Dropping the failed bitmap makes the next call try again instead of using it.
      m_glyph.reset();
      return;
    }
  }
  CPvlBmp& glyph = *m_glyph;
  // The glyph, the strip and the target stay locked for the whole text; each tint and draw of a
  // glyph only counts the locks.
  if (glyph.LockBits() == nullptr) return;
  const bool stripLocked = font->strip->LockBits() != nullptr;
  if (!stripLocked) glyph.Clear();  // no tint can write it: transparent, as a new glyph
  // This hold and the locks above are undone after the loop, so the loop must be left by break,
  // not by return.
  HoldPixels(true);
  int remaining = maxWidth;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    const unsigned char code = *p;
    if (code == '\r') {
      if (tabMode) {
        // Moves to the next multiple of 40 in context coordinates, not relative to the start of
        // the text: x = 50 steps 30 to 80, and x = 80 steps a full 40 to 120. The added 40 keeps
        // the remainder positive for negative x: -10 steps 10 to 0.
        const int step = 40 - ((x % 40) + 40) % 40;
        x += step;
        remaining -= step;
      }
      continue;
    }
    // The tables cover 7-bit text only; other codes draw and measure nothing.
    if (code >= 128) continue;
    // A text too long for its room ends before the first letter that does not fit whole: a letter
    // cut to a sliver reads as another one ("Q" as "("). A cell wider than its letter's advance
    // (the shadow font's) may still lose the part beyond the room.
    if (std::min(font->glyphWidth[code], font->advance[code]) > remaining) break;
    glyph.Tint(argb, font->strip, 0, code * font->cellHeight);
    // With 6 pixels left, a cell 8 wide and an advance of 5, the letter passes the test above, and
    // 6 of its 8 columns are drawn.
    DrawBmp(x, y, std::min(remaining, font->glyphWidth[code]), font->cellHeight, &glyph, 0, 0);
    remaining -= font->advance[code];
    if (remaining <= 0) break;
    x += font->advance[code];
  }
  HoldPixels(false);
  // Undone only if the strip was really locked, so that its lock count stays balanced.
  if (stripLocked) font->strip->UnlockBits();
  glyph.UnlockBits();
}

#pragma once
// Drawing on a Win32 device context with GDI+ (the screen context) - the base of the offscreen
// context, which draws on a 32-bit ARGB back buffer and blends with its own integer routines.
// On the screen context every call overwrites (compositing mode source copy).
// Angles are radians; PvlRect forms use x = left, y = top, w = right - left, h = bottom - top.
// GUI thread only.
#include <cstdint>
#include <memory>

#include "gui/framework/GdiplusHeaders.h"
#include "gui/framework/PvlRect.h"

class CPvlBmp;
struct BitmapFont;

class CPvlDrawContext {
 public:
  // With a null DC the context is empty (no graphics, pen or brush) and draws nothing but the
  // pixel routines of a derived context.
  explicit CPvlDrawContext(HDC dc);
  CPvlDrawContext(const CPvlDrawContext&) = delete;
  CPvlDrawContext& operator=(const CPvlDrawContext&) = delete;
  virtual ~CPvlDrawContext();

  virtual void MoveTo(int x, int y);
  virtual void MoveTo(float x, float y);
  virtual void LineTo(int x, int y);
  virtual void LineTo(float x, float y);
  virtual void ClearRect(const PvlRect* rect);
  virtual void ClearRect(int x, int y, int w, int h);
  virtual void ClearRect(float x, float y, float w, float h);
  virtual void FillRect(const PvlRect* rect);
  virtual void FillRect(int x, int y, int w, int h);
  // Fills the rectangle at (x - 0.5, y - 0.5) of w x h with the brush.
  virtual void FillRect(float x, float y, float w, float h);
  virtual void DrawRect(const PvlRect* rect);
  virtual void DrawRect(int x, int y, int w, int h);
  // Outlines the rectangle at (x, y) of (w - 1) x (h - 1) with the pen.
  virtual void DrawRect(float x, float y, float w, float h);
  virtual void FillCircle(float cx, float cy, float r);
  virtual void DrawCircle(float cx, float cy, float r);
  // (start, sweep): start is a mathematical angle (counter-clockwise), sweep runs clockwise on
  // the screen. (start, end, clockwise): screen angles from start to end.
  virtual void FillPie(float cx, float cy, float r, float start, float sweep);
  virtual void FillPie(float cx, float cy, float r, float start, float end, bool clockwise);
  virtual void DrawArc(float cx, float cy, float r, float start, float sweep);
  virtual void DrawArc(float cx, float cy, float r, float start, float end, bool clockwise);
  // Clears the pie to transparent black. The (start, sweep) form switches to high-quality smoothing.
  virtual void ClearPie(float cx, float cy, float r, float start, float sweep);
  virtual void ClearPie(float cx, float cy, float r, float start, float end, bool clockwise);
  virtual void DrawBmp(const PvlRect* rect, CPvlBmp* bmp, int sx, int sy);
  virtual void DrawBmp(int x, int y, int w, int h, CPvlBmp* bmp, int sx, int sy);
  virtual void DrawBmpAlpha(const PvlRect* rect, CPvlBmp* bmp, float alpha, int sx, int sy);
  virtual void DrawBmpAlpha(int x, int y, int w, int h, CPvlBmp* bmp, float alpha, int sx, int sy);
  // Keeps the larger of each channel where the source is not transparent (offscreen only).
  virtual void DrawBmpLighten(int x, int y, int w, int h, CPvlBmp* bmp, int sx, int sy);
  virtual void Hook3(int, int, int) {}
  virtual void Hook1(int) {}
  // Screen: fills with opaque white. Offscreen: sets the pixels to transparent black.
  virtual void EraseRect(float x, float y, float w, float h);
  // Screen: a GDI copy of the bitmap's area. Offscreen: blends the area into the buffer.
  virtual void Win32CopyBmp(int x, int y, int w, int h, CPvlBmp* bmp, int sx, int sy);
  // Screen: ignores alpha and copies. Offscreen: blends with the source alpha scaled by alpha.
  virtual void DrawBmpAlphaBase(int x, int y, int w, int h, CPvlBmp* bmp, float alpha, int sx, int sy);

  void SetFillColor(uint32_t argb);
  void SetPenColor(uint32_t argb);
  void SetPenWidth(float width);
  uint32_t GetFillColor() const { return m_fillColour; }
  uint32_t GetPenColor() const { return m_penColour; }
  float GetPenWidth() const { return m_penWidth; }

  // Sum of the advances of the text's characters; 0 without a font.
  int GetTextWidth(const BitmapFont* font, const char* text) const;
  // Text from a bare strip of 128 cells: each character up to length or a NUL draws its cell at
  // (x, y) and moves x by the cell width. Cell width 0 = the strip's width; cell height 0 = its
  // height / 128.
  void DrawFixedText(int x, int y, const char* text, int length, CPvlBmp* strip, int cellWidth, int cellHeight);
  // Text in a font and colour, clipped to maxWidth. With tab mode "\r" moves x to the next
  // multiple of 40; without it "\r" is skipped. Nothing when the font has no strip.
  void DrawFontText(int x, int y, const char* text, int maxWidth, const BitmapFont* font, uint32_t argb, bool tabMode);

  Gdiplus::Graphics* GetGraphics() const { return m_graphics; }
  HDC GetDC() const { return m_dc; }

 protected:
  // Builds pen and brush for m_graphics; false (with the failure shown) when one cannot be made.
  bool CreatePenAndBrush();
  bool CanDraw() const { return m_graphics != nullptr && m_pen != nullptr && m_brush != nullptr; }
  void PieBox(float cx, float cy, float r, bool shifted, Gdiplus::RectF* box) const;
  // Holds the target's pixels locked across a run of bitmap draws (a text's glyphs), so that each
  // draw only counts the lock; false releases that hold. Nothing on a device context.
  virtual void HoldPixels(bool) {}

  HWND m_window = nullptr;
  HDC m_dc = nullptr;
  Gdiplus::Graphics* m_graphics = nullptr;
  Gdiplus::Pen* m_pen = nullptr;
  Gdiplus::SolidBrush* m_brush = nullptr;
  float m_penX = 0.0f;
  float m_penY = 0.0f;
  uint32_t m_fillColour = 0;
  uint32_t m_penColour = 0;
  float m_penWidth = 1.0f;

 private:
  // The bitmap a text's glyphs are tinted into, kept for the next text of the same glyph size:
  // every tint writes each of its pixels.
  std::unique_ptr<CPvlBmp> m_glyph;
};

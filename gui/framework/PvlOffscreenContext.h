#pragma once
// A drawing context on a 32-bit ARGB back buffer (transparent black when made). Shapes are drawn
// anti-aliased with GDI+ and blend; bitmaps blend with exact integer routines on locked pixels.
// Every window layer owns one; a buffer may be drawn into itself (its lock is counted).
// GUI thread only.
#include "gui/framework/PvlDrawContext.h"

class CPvlOffscreenContext : public CPvlDrawContext {
 public:
  // On failure the context has no buffer (GetBuffer() is null) and the failure is shown.
  CPvlOffscreenContext(int width, int height);
  // Draws on a transparent buffer of exactly width x height that the caller hands over (a kept
  // one); a null or unfit buffer is deleted and a new one made, as above.
  CPvlOffscreenContext(int width, int height, CPvlBmp* buffer);
  ~CPvlOffscreenContext() override;

  void DrawBmpLighten(int x, int y, int w, int h, CPvlBmp* bmp, int sx, int sy) override;
  void EraseRect(float x, float y, float w, float h) override;
  void Win32CopyBmp(int x, int y, int w, int h, CPvlBmp* bmp, int sx, int sy) override;
  void DrawBmpAlphaBase(int x, int y, int w, int h, CPvlBmp* bmp, float alpha, int sx, int sy) override;

  // Moves the rectangle's pixels (clipped to the buffer) by (dx, dy); overlapping areas move
  // intact and pixels not overwritten keep their values.
  virtual void ScrollRect(const PvlRect* rect, int dx, int dy);
  // The target's DrawBmp of this buffer's area: a copy to a screen, a blend into another buffer.
  virtual void BlitTo(CPvlDrawContext* target, int x, int y, int w, int h, int sx, int sy);
  virtual void BlitAllTo(CPvlDrawContext* target);

  // Re-creates the buffer at the new size, transparent; false (buffer gone) on failure.
  bool Resize(int width, int height);

  CPvlBmp* GetBuffer() const { return m_ownsBuffer ? m_buffer : nullptr; }
  // Hands the buffer over to the caller, for a later context of its size; the context draws
  // nothing more. Null when it has none.
  CPvlBmp* TakeBuffer();
  int GetWidth() const;
  int GetHeight() const;

 protected:
  void HoldPixels(bool hold) override;

 private:
  enum class Blend { Over, OverScaled, Lighten };
  void BlendBmp(Blend mode, int x, int y, int w, int h, CPvlBmp* bmp, float alpha, int sx, int sy);
  bool CreateGraphics();
  void DeleteGraphics();

  CPvlBmp* m_buffer = nullptr;
  bool m_ownsBuffer = false;
  bool m_heldLock = false;  // HoldPixels holds a lock of the buffer
};

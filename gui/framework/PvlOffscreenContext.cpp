#include "gui/framework/PvlOffscreenContext.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlError.h"
#include "platform/Trace.h"

namespace {

// Source over: a = source alpha (already scaled by a factor where one applies); w = a x 256 + 255
// weighs the source against the destination in 16 bits, so that an opaque source copies exactly.
// With both channels widened to c x 256 + 255 the result is (sc w + dc (65535 - w)) >> 24, which
// is the same for every input as (s w + d (65535 - w) + 65279) >> 16 on the bytes themselves.
inline void BlendOver(uint8_t* d, const uint8_t* s, uint32_t a) {
  const uint32_t w = a * 256 + 255;
  for (int c = 0; c < 3; ++c)
    d[c] = static_cast<uint8_t>((uint32_t(s[c]) * w + uint32_t(d[c]) * (65535 - w) + 65279) >> 16);
  d[3] = static_cast<uint8_t>(std::min<uint32_t>(255, a + d[3] + 1));
}

// A row of source over: runs of opaque source pixels are copied whole (an opaque source gives
// its own colour and alpha 255, exactly what the blend gives), the others blended. A row that
// lies after its source in the same buffer and overlaps it is blended pixel by pixel, as each
// pixel may read one written before it.
void BlendRowOver(uint8_t* d, const uint8_t* s, int count) {
  if (d > s && d < s + size_t(count) * 4) {
    for (int col = 0; col < count; ++col) BlendOver(d + col * 4, s + col * 4, s[col * 4 + 3]);
    return;
  }
  int col = 0;
  while (col < count) {
    int run = col;
    while (run < count && s[run * 4 + 3] == 255) ++run;
    if (run > col) {
      std::memmove(d + col * 4, s + col * 4, size_t(run - col) * 4);
      col = run;
      continue;
    }
    BlendOver(d + col * 4, s + col * 4, s[col * 4 + 3]);
    ++col;
  }
}

inline void BlendLighten(uint8_t* d, const uint8_t* s) {
  if (s[3] == 0) return;
  for (int c = 0; c < 4; ++c) d[c] = std::max(d[c], s[c]);
}

}  // namespace

CPvlOffscreenContext::CPvlOffscreenContext(int width, int height) : CPvlOffscreenContext(width, height, nullptr) {}

CPvlOffscreenContext::CPvlOffscreenContext(int width, int height, CPvlBmp* buffer) : CPvlDrawContext(nullptr) {
  if (buffer != nullptr && (buffer->GetWidth() != width || buffer->GetHeight() != height)) {
    delete buffer;
    buffer = nullptr;
  }
  m_buffer = buffer != nullptr ? buffer : new (std::nothrow) CPvlBmp();
  if (m_buffer == nullptr || (buffer == nullptr && !m_buffer->Create(width, height))) {
    delete m_buffer;
    m_buffer = nullptr;
    PvlShowFrameworkError("Failed to create offscreen bitmap.");
    return;
  }
  if (!CreateGraphics()) {
    DeleteGraphics();
    delete m_buffer;
    m_buffer = nullptr;
    return;
  }
  m_ownsBuffer = true;
  m_penX = 0.0f;
  m_penY = 0.0f;
}

CPvlOffscreenContext::~CPvlOffscreenContext() {
  DeleteGraphics();
  if (m_ownsBuffer) {
    m_buffer->Release();
    delete m_buffer;
  }
}

bool CPvlOffscreenContext::CreateGraphics() {
  m_graphics = new Gdiplus::Graphics(m_buffer->GetGdiplusBitmap());
  if (m_graphics == nullptr || m_graphics->GetLastStatus() != Gdiplus::Ok) {
    delete m_graphics;
    m_graphics = nullptr;
    PvlShowFrameworkError("Failed to create a Graphics object.");
    return false;
  }
  m_graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  if (!CreatePenAndBrush()) return false;
  // Keep the colours and width the caller chose before a resize.
  if (m_penColour != 0) m_pen->SetColor(Gdiplus::Color(static_cast<Gdiplus::ARGB>(m_penColour)));
  if (m_fillColour != 0) m_brush->SetColor(Gdiplus::Color(static_cast<Gdiplus::ARGB>(m_fillColour)));
  m_pen->SetWidth(m_penWidth);
  return true;
}

void CPvlOffscreenContext::DeleteGraphics() {
  delete m_brush;
  m_brush = nullptr;
  delete m_pen;
  m_pen = nullptr;
  delete m_graphics;
  m_graphics = nullptr;
}

void CPvlOffscreenContext::HoldPixels(bool hold) {
  if (m_buffer == nullptr || hold == m_heldLock) return;
  if (hold) {
    m_heldLock = m_buffer->LockBits() != nullptr;
  } else {
    m_buffer->UnlockBits();
    m_heldLock = false;
  }
}

CPvlBmp* CPvlOffscreenContext::TakeBuffer() {
  if (!m_ownsBuffer) return nullptr;
  DeleteGraphics();
  CPvlBmp* buffer = m_buffer;
  m_buffer = nullptr;
  m_ownsBuffer = false;
  return buffer;
}

int CPvlOffscreenContext::GetWidth() const { return m_buffer != nullptr ? m_buffer->GetWidth() : 0; }
int CPvlOffscreenContext::GetHeight() const { return m_buffer != nullptr ? m_buffer->GetHeight() : 0; }

bool CPvlOffscreenContext::Resize(int width, int height) {
  if (m_buffer == nullptr) return false;
  DeleteGraphics();
  if (!m_buffer->Recreate(width, height) || !CreateGraphics()) {
    DeleteGraphics();
    m_buffer->Release();
    TracePrintf("Failed to resize.\n");
    return false;
  }
  return true;
}

void CPvlOffscreenContext::EraseRect(float x, float y, float w, float h) {
  if (m_buffer == nullptr) return;
  int left = static_cast<int>(x), top = static_cast<int>(y);
  int right = left + static_cast<int>(w), bottom = top + static_cast<int>(h);
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, m_buffer->GetWidth());
  bottom = std::min(bottom, m_buffer->GetHeight());
  if (left >= right || top >= bottom) return;
  uint8_t* bits = m_buffer->LockBits();
  if (bits == nullptr) return;
  const int stride = m_buffer->GetStride();
  for (int row = top; row < bottom; ++row) std::memset(bits + row * stride + left * 4, 0, size_t(right - left) * 4);
  m_buffer->UnlockBits();
}

void CPvlOffscreenContext::Win32CopyBmp(int x, int y, int w, int h, CPvlBmp* bmp, int sx, int sy) {
  BlendBmp(Blend::Over, x, y, w, h, bmp, 1.0f, sx, sy);
}

void CPvlOffscreenContext::DrawBmpAlphaBase(int x, int y, int w, int h, CPvlBmp* bmp, float alpha, int sx, int sy) {
  BlendBmp(Blend::OverScaled, x, y, w, h, bmp, alpha, sx, sy);
}

void CPvlOffscreenContext::DrawBmpLighten(int x, int y, int w, int h, CPvlBmp* bmp, int sx, int sy) {
  BlendBmp(Blend::Lighten, x, y, w, h, bmp, 1.0f, sx, sy);
}

void CPvlOffscreenContext::BlendBmp(Blend mode, int x, int y, int w, int h, CPvlBmp* bmp, float alpha, int sx, int sy) {
  if (m_buffer == nullptr || bmp == nullptr) return;
  // A negative destination start moves the source start the same way, and the other way round.
  if (x < 0) {
    sx -= x;
    w += x;
    x = 0;
  }
  if (y < 0) {
    sy -= y;
    h += y;
    y = 0;
  }
  if (sx < 0) {
    x -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    y -= sy;
    h += sy;
    sy = 0;
  }
  w = std::min({w, m_buffer->GetWidth() - x, bmp->GetWidth() - sx});
  h = std::min({h, m_buffer->GetHeight() - y, bmp->GetHeight() - sy});
  if (w <= 0 || h <= 0) return;

  uint8_t* dst = m_buffer->LockBits();
  if (dst == nullptr) return;
  const int dstStride = m_buffer->GetStride();
  uint8_t* src = bmp->LockBits();
  if (src == nullptr) {
    m_buffer->UnlockBits();
    return;
  }
  const int srcStride = bmp->GetStride();
  for (int row = 0; row < h; ++row) {
    uint8_t* d = dst + (y + row) * dstStride + x * 4;
    const uint8_t* s = src + (sy + row) * srcStride + sx * 4;
    switch (mode) {
      case Blend::Over:
        BlendRowOver(d, s, w);
        break;
      case Blend::OverScaled:
        for (int col = 0; col < w; ++col, d += 4, s += 4)
          BlendOver(d, s, static_cast<uint32_t>(static_cast<float>(s[3]) * alpha));
        break;
      case Blend::Lighten:
        for (int col = 0; col < w; ++col, d += 4, s += 4) BlendLighten(d, s);
        break;
    }
  }
  bmp->UnlockBits();
  m_buffer->UnlockBits();
}

void CPvlOffscreenContext::ScrollRect(const PvlRect* rect, int dx, int dy) {
  if (rect == nullptr || m_buffer == nullptr) return;
  const int bw = m_buffer->GetWidth(), bh = m_buffer->GetHeight();
  // The source clipped to the buffer, then its moved copy clipped to the buffer.
  const int sl = std::max(rect->left, 0), st = std::max(rect->top, 0);
  const int sr = std::min(rect->right, bw), sb = std::min(rect->bottom, bh);
  const int dl = std::max(sl + dx, 0), dt = std::max(st + dy, 0);
  const int dr = std::min(sr + dx, bw), db = std::min(sb + dy, bh);
  if (dl >= dr || dt >= db) return;
  uint8_t* bits = m_buffer->LockBits();
  if (bits == nullptr) return;
  const int stride = m_buffer->GetStride();
  const size_t rowBytes = size_t(dr - dl) * 4;
  auto copyRow = [&](int row) {
    // memmove keeps an overlapping row intact in either horizontal direction.
    std::memmove(bits + row * stride + dl * 4, bits + (row - dy) * stride + (dl - dx) * 4, rowBytes);
  };
  if (dy >= 0) {
    for (int row = db - 1; row >= dt; --row) copyRow(row);
  } else {
    for (int row = dt; row < db; ++row) copyRow(row);
  }
  m_buffer->UnlockBits();
}

void CPvlOffscreenContext::BlitTo(CPvlDrawContext* target, int x, int y, int w, int h, int sx, int sy) {
  if (target != nullptr && m_buffer != nullptr) target->DrawBmp(x, y, w, h, m_buffer, sx, sy);
}

void CPvlOffscreenContext::BlitAllTo(CPvlDrawContext* target) { BlitTo(target, 0, 0, GetWidth(), GetHeight(), 0, 0); }

#include "gui/framework/EditorContext.h"

#include <new>

#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"

namespace {
// The skin caches every editor of the process shares: the first context makes them, the last one
// lets them go, so a second editor finds the skin already decoded. The fonts take their strips
// from the bitmaps: made after them, let go before them.
struct SharedCaches {
  CBitmapCache* bitmaps = nullptr;
  CFontCache* fonts = nullptr;
  int holders = 0;
};
SharedCaches g_caches;
}  // namespace

int CEditorContext::CacheHolderCount() { return g_caches.holders; }

CEditorContext::CEditorContext() {
  if (g_caches.holders == 0) {
    g_caches.bitmaps = new (std::nothrow) CBitmapCache();
    if (g_caches.bitmaps == nullptr) return;
    g_caches.fonts = new (std::nothrow) CFontCache(g_caches.bitmaps);
    if (g_caches.fonts == nullptr) {
      delete g_caches.bitmaps;
      g_caches.bitmaps = nullptr;
      return;
    }
  }
  ++g_caches.holders;
  m_bitmaps = g_caches.bitmaps;
  m_fonts = g_caches.fonts;
}

CEditorContext::~CEditorContext() {
  // The kept buffers are GDI+ bitmaps: they go while this context's GDI+ session still holds.
  for (CPvlBmp* buffer : m_keptBuffers) delete buffer;
  m_keptBuffers.clear();
  if (m_bitmaps != nullptr && --g_caches.holders == 0) {
    delete g_caches.fonts;
    g_caches.fonts = nullptr;
    delete g_caches.bitmaps;
    g_caches.bitmaps = nullptr;
  }
}

CPvlBmp* CEditorContext::Bitmap(const char* name) const {
  return m_bitmaps != nullptr ? m_bitmaps->GetBitmap(name) : nullptr;
}

BitmapFont* CEditorContext::Font(const char* name) const {
  return m_fonts != nullptr ? m_fonts->FindFont(name) : nullptr;
}

namespace {
size_t BufferBytes(const CPvlBmp* buffer) { return size_t(buffer->GetWidth()) * size_t(buffer->GetHeight()) * 4; }
}  // namespace

CPvlBmp* CEditorContext::TakeBuffer(int32_t width, int32_t height) {
  TESKA_THREAD_CHECK(m_guiThread);
  for (size_t i = m_keptBuffers.size(); i-- > 0;) {
    CPvlBmp* buffer = m_keptBuffers[i];
    if (buffer->GetWidth() != width || buffer->GetHeight() != height) continue;
    m_keptBuffers.erase(m_keptBuffers.begin() + std::ptrdiff_t(i));
    m_keptBytes -= BufferBytes(buffer);
    if (!buffer->Clear()) {
      delete buffer;
      return nullptr;
    }
    return buffer;
  }
  return nullptr;
}

void CEditorContext::KeepBuffer(CPvlBmp* buffer) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (buffer == nullptr) return;
  size_t sameSize = 0;
  for (const CPvlBmp* kept : m_keptBuffers)
    if (kept->GetWidth() == buffer->GetWidth() && kept->GetHeight() == buffer->GetHeight()) ++sameSize;
  const size_t bytes = BufferBytes(buffer);
  if (buffer->GetWidth() <= 0 || buffer->GetHeight() <= 0 || buffer->GetLockCount() != 0 ||
      sameSize >= kMaxKeptPerSize || m_keptBytes + bytes > kMaxKeptBytes) {
    delete buffer;
    return;
  }
  m_keptBuffers.push_back(buffer);
  m_keptBytes += bytes;
}

#include "gui/framework/EditorContext.h"

#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"

namespace {
// The contexts holding the font cache. Its own count stops at one, so the contexts count
// themselves: the first one makes it, the last one releases it. A font cache made before the
// first context (a test's own) is left to its maker.
int g_fontHolders = 0;
bool g_fontsOurs = false;
}  // namespace

CEditorContext::CEditorContext() {
  // The bitmap cache counts its references; the fonts take their strips from it.
  if (CBitmapCache::CreateInstance()) m_bitmaps = CBitmapCache::GetInstance();
  if (m_bitmaps == nullptr) return;
  if (CFontCache::GetInstance() == nullptr) {
    g_fontsOurs = CFontCache::CreateInstance();
  } else if (g_fontHolders == 0) {
    g_fontsOurs = false;
  }
  m_fonts = CFontCache::GetInstance();
  if (m_fonts == nullptr) {
    CBitmapCache::ReleaseInstance();
    m_bitmaps = nullptr;
    return;
  }
  ++g_fontHolders;
}

CEditorContext::~CEditorContext() {
  // The kept buffers are GDI+ bitmaps: they go while this context's GDI+ session still holds.
  for (CPvlBmp* buffer : m_keptBuffers) delete buffer;
  m_keptBuffers.clear();
  if (m_fonts != nullptr && --g_fontHolders == 0 && g_fontsOurs) CFontCache::ReleaseInstance();
  if (m_bitmaps != nullptr) CBitmapCache::ReleaseInstance();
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

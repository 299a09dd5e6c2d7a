#include "gui/framework/FontCache.h"

#include "gui/framework/BitmapCache.h"

namespace {
CFontCache* g_fontCache = nullptr;
int g_fontCacheRefs = 0;
}  // namespace

bool CFontCache::CreateInstance() {
  if (g_fontCacheRefs == 0) {
    if (g_fontCache != nullptr) return true;
    g_fontCache = new CFontCache();
    g_fontCacheRefs = 1;
  }
  return g_fontCache != nullptr;
}

void CFontCache::ReleaseInstance() {
  if (g_fontCacheRefs <= 0) return;
  if (--g_fontCacheRefs == 0) {
    delete g_fontCache;
    g_fontCache = nullptr;
  }
}

CFontCache* CFontCache::GetInstance() { return g_fontCache; }
int CFontCache::GetRefCount() { return g_fontCacheRefs; }

CFontCache::CFontCache() {
  CBitmapCache* bitmaps = CBitmapCache::GetInstance();
  for (int i = 0; i < PvlBitmapFontCount(); ++i) {
    BitmapFont* font = PvlBitmapFontRecord(i);
    // A strip that cannot be loaded leaves the font registered with a null strip: it still measures.
    font->strip = bitmaps != nullptr ? bitmaps->GetBitmap(PvlBitmapFontName(i)) : nullptr;
    m_fonts.emplace(PvlBitmapFontName(i), font);
  }
}

BitmapFont* CFontCache::FindFont(const char* name) const {
  TESKA_THREAD_CHECK(m_guiThread);
  if (name == nullptr) return nullptr;
  const auto found = m_fonts.find(name);
  return found != m_fonts.end() ? found->second : nullptr;
}

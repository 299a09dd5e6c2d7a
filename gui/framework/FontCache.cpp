#include "gui/framework/FontCache.h"

#include "gui/framework/BitmapCache.h"

CFontCache::CFontCache(CBitmapCache* bitmaps) {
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

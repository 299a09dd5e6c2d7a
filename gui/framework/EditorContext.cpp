#include "gui/framework/EditorContext.h"

#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"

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
  if (m_fonts != nullptr && --g_fontHolders == 0 && g_fontsOurs) CFontCache::ReleaseInstance();
  if (m_bitmaps != nullptr) CBitmapCache::ReleaseInstance();
}

CPvlBmp* CEditorContext::Bitmap(const char* name) const {
  return m_bitmaps != nullptr ? m_bitmaps->GetBitmap(name) : nullptr;
}

BitmapFont* CEditorContext::Font(const char* name) const {
  return m_fonts != nullptr ? m_fonts->FindFont(name) : nullptr;
}

#include "gui/framework/BitmapCache.h"

#include <new>

#include "gui/framework/PvlBmp.h"

namespace {
CBitmapCache* g_cache = nullptr;
int g_cacheRefs = 0;
}  // namespace

bool CBitmapCache::CreateInstance() {
  if (g_cacheRefs == 0 && g_cache == nullptr) {
    g_cache = new (std::nothrow) CBitmapCache();
    if (g_cache == nullptr) return false;
  }
  ++g_cacheRefs;
  return true;
}

void CBitmapCache::ReleaseInstance() {
  if (g_cacheRefs <= 0) return;
  if (--g_cacheRefs == 0) {
    delete g_cache;
    g_cache = nullptr;
  }
}

CBitmapCache* CBitmapCache::GetInstance() { return g_cache; }
int CBitmapCache::GetRefCount() { return g_cacheRefs; }
uintptr_t CBitmapCache::GetGdiplusToken() { return g_cache != nullptr ? g_cache->m_gdiplus.GetToken() : 0; }

CBitmapCache::CBitmapCache() = default;

// The bitmaps go before the GDI+ session (a member) shuts GDI+ down.
CBitmapCache::~CBitmapCache() { Clear(); }

CPvlBmp* CBitmapCache::GetBitmap(const char* name) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (name == nullptr || name[0] == '\0') return nullptr;
  const auto found = m_bitmaps.find(name);
  if (found != m_bitmaps.end()) return found->second;
  auto* bitmap = new CPvlBmp();
  if (!bitmap->LoadPngResourceDeferred(name)) {
    delete bitmap;
    return nullptr;
  }
  m_bitmaps.emplace(name, bitmap);
  return bitmap;
}

void CBitmapCache::RemoveBitmap(const char* name) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (name == nullptr) return;
  const auto found = m_bitmaps.find(name);
  if (found == m_bitmaps.end()) return;
  delete found->second;
  m_bitmaps.erase(found);
}

void CBitmapCache::Clear() {
  TESKA_THREAD_CHECK(m_guiThread);
  for (auto& entry : m_bitmaps) delete entry.second;
  m_bitmaps.clear();
}

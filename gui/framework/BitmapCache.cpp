/*
 * Keeps skin bitmaps in a map by name: a hit returns the stored pointer, a miss loads the resource
 * and stores it, so repeated requests share one object.
 */
#include "gui/framework/BitmapCache.h"

#include "gui/framework/PvlBmp.h"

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
  // The map holds raw pointers, so the bitmap is deleted here by hand; pointers borrowed from
  // GetBitmap dangle afterwards.
  delete found->second;
  m_bitmaps.erase(found);
}

void CBitmapCache::Clear() {
  TESKA_THREAD_CHECK(m_guiThread);
  for (auto& entry : m_bitmaps) delete entry.second;
  m_bitmaps.clear();
}

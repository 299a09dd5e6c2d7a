#pragma once
// The process-wide cache of skin bitmaps by resource name. It owns every bitmap it hands out;
// callers borrow them until the entry is removed or the cache ends. It also starts GDI+ with the
// first reference and shuts it down with the last.
// GUI thread only (plus the plug-in's start and teardown, which run there too); no lock. The GUI
// thread is the one that built the cache; the bitmap operations are checked against it.
#include <cstdint>
#include <map>
#include <string>

#include "gui/framework/PvlGdiplus.h"
#include "platform/ThreadCheck.h"

class CPvlBmp;

class CBitmapCache {
 public:
  // The first call builds the cache and starts GDI+; every successful call adds a reference.
  static bool CreateInstance();
  // Drops a reference; the last one clears the cache, shuts GDI+ down and destroys the cache.
  static void ReleaseInstance();
  static CBitmapCache* GetInstance();
  static int GetRefCount();
  // The GDI+ start token; 0 while GDI+ is not started by the cache.
  static uintptr_t GetGdiplusToken();

  // The bitmap of the "PNG" resource of that name, found on first request. Its size is read from
  // the header at once and its pixels decoded when it is first drawn (CPvlBmp::LockBits), so an
  // editor pays at its first paint only for the pictures that paint shows. Names are keys exactly
  // as passed (case-sensitive). An empty or unknown name gives null and stores nothing, so a
  // later request tries again.
  CPvlBmp* GetBitmap(const char* name);
  // Deletes the named bitmap; nothing when the name is absent.
  void RemoveBitmap(const char* name);
  // Deletes every bitmap.
  void Clear();
  size_t GetCount() const { return m_bitmaps.size(); }

 private:
  CPvlGdiplusSession m_gdiplus;  // first member: up before the bitmaps, down after them
  CBitmapCache();
  ~CBitmapCache();

  CThreadCheck m_guiThread;
  std::map<std::string, CPvlBmp*> m_bitmaps;
};

// The named bitmap of the process's cache; null while there is no cache or no such bitmap.
inline CPvlBmp* CachedBitmap(const char* name) {
  CBitmapCache* cache = CBitmapCache::GetInstance();
  return cache != nullptr ? cache->GetBitmap(name) : nullptr;
}

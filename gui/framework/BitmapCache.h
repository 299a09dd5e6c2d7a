#pragma once
// A cache of skin bitmaps by resource name. It owns every bitmap it hands out; callers borrow
// them until the entry is removed or the cache ends. It holds a GDI+ session while it lives.
// The editors of a process share one, made and let go by their editor contexts: code reaches it
// only through its context (CEditorContext::Bitmap, Bitmaps).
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
  CBitmapCache();
  // Deletes every bitmap, then ends its GDI+ session.
  ~CBitmapCache();
  CBitmapCache(const CBitmapCache&) = delete;
  CBitmapCache& operator=(const CBitmapCache&) = delete;

  // The cache's GDI+ start token; 0 when GDI+ did not start.
  uintptr_t GetGdiplusToken() const { return m_gdiplus.GetToken(); }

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
  CThreadCheck m_guiThread;
  std::map<std::string, CPvlBmp*> m_bitmaps;
};

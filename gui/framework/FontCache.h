#pragma once
// The process-wide font cache: attaches each bitmap font's glyph strip (from the bitmap cache) to
// its record and finds fonts by name. Create it after the bitmap cache, release it before.
// GUI thread only: the thread that built the cache, against which the look-ups are checked.
#include <map>
#include <string>

#include "gui/framework/BitmapFont.h"
#include "platform/ThreadCheck.h"

class CFontCache {
 public:
  // Builds the cache when none exists (count 1). The count never rises above 1: later calls only
  // answer whether the cache exists.
  static bool CreateInstance();
  // The decrement from 1 deletes the cache; the records keep their strip pointers.
  static void ReleaseInstance();
  static CFontCache* GetInstance();
  static int GetRefCount();

  // The record of one of the nine fonts by its exact (case-sensitive) name; null otherwise.
  BitmapFont* FindFont(const char* name) const;

 private:
  CFontCache();

  CThreadCheck m_guiThread;
  std::map<std::string, BitmapFont*> m_fonts;
};

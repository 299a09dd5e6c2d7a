#pragma once
// The font cache: attaches each bitmap font's glyph strip (from a bitmap cache) to its record and
// finds fonts by name. The editors of a process share one, made after their bitmap cache and let
// go before it by their editor contexts: code reaches it only through its context
// (CEditorContext::Font, Fonts).
// GUI thread only: the thread that built the cache, against which the look-ups are checked.
#include <map>
#include <string>

#include "gui/framework/BitmapFont.h"
#include "platform/ThreadCheck.h"

class CBitmapCache;

class CFontCache {
 public:
  // Registers the fonts, each with its strip from bitmaps; a strip that cannot be loaded (or no
  // bitmap cache) leaves the font with a null strip: it still measures. The records keep their
  // strips when the cache goes.
  explicit CFontCache(CBitmapCache* bitmaps);
  CFontCache(const CFontCache&) = delete;
  CFontCache& operator=(const CFontCache&) = delete;

  // The record of one of the nine fonts by its exact (case-sensitive) name; null otherwise.
  BitmapFont* FindFont(const char* name) const;

 private:
  CThreadCheck m_guiThread;
  std::map<std::string, BitmapFont*> m_fonts;
};

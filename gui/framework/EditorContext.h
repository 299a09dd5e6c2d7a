#pragma once
// CEditorContext: what one open editor shares with its windows, layers and controls, made by the
// editor and handed down to them through the editor window (CPvlWindow::GetEditorContext).
//   - the GUI thread checker: the thread rules the GUI headers state are checked against it;
//   - the editor's mouse object (capture, cursor, last event) and key object (key focus), so two
//     editors on one thread never share a capture or a focus;
//   - a GDI+ session, held while the editor lives (GDI+ counts its sessions itself);
//   - the skin's bitmap and font caches, held while the editor lives;
//   - the knob drag mode the host asked for (linear until it asks);
//   - the back buffers of the layers that went, kept for the next layers of the same size: a
//     buffer as large as the editor is about 2 MB, and fresh memory costs far more under Wine
//     (each page is faulted in and cleared when first touched) than clearing memory in use, so
//     an editor opened again reuses the last open's buffers.
// The caches are shared by every editor of the process: the first context builds them, the last
// one lets them go, so a second editor finds the skin already decoded.
// GUI thread only, as everything it holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/framework/PvlGdiplus.h"
#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlMouse.h"
#include "platform/ThreadCheck.h"

class CBitmapCache;
class CFontCache;
class CPvlBmp;
struct BitmapFont;

class CEditorContext {
 public:
  // The knob drag modes, as the host numbers them.
  enum KnobMode : int32_t { kKnobCircular = 0, kKnobCircularRelative = 1, kKnobLinear = 2 };

  // Bound to the calling thread: the editor is made on the host's GUI thread. Takes the caches'
  // references.
  CEditorContext();
  ~CEditorContext();
  CEditorContext(const CEditorContext&) = delete;
  CEditorContext& operator=(const CEditorContext&) = delete;

  // The checker of the editor's GUI thread.
  const CThreadCheck& GuiThread() const { return m_guiThread; }
  // The calling thread becomes the editor's GUI thread (a host that opens the editor on another
  // thread than the one that made it).
  void RebindGuiThread() { m_guiThread.Rebind(); }

  // The editor's mouse and key objects, checked against GuiThread().
  CPvlMouse& Mouse() { return m_mouse; }
  CPvlKey& Key() { return m_key; }

  int32_t GetKnobMode() const { return m_knobMode; }
  void SetKnobMode(int32_t mode) { m_knobMode = mode; }

  bool HasGdiplus() const { return m_gdiplus.IsStarted(); }

  // The shared caches; null when they could not be made.
  CBitmapCache* Bitmaps() const { return m_bitmaps; }
  CFontCache* Fonts() const { return m_fonts; }
  bool HasCaches() const { return m_bitmaps != nullptr && m_fonts != nullptr; }
  // How many contexts hold the shared caches (0: there are none).
  static int CacheHolderCount();
  // The named skin bitmap of the shared cache; null when there is no cache or no such bitmap.
  CPvlBmp* Bitmap(const char* name) const;
  // The named font of the shared cache; null when there is no cache or no such font.
  BitmapFont* Font(const char* name) const;

  // A kept back buffer of exactly that size, cleared to transparent black as a new one is, handed
  // over to the caller; null when none is kept.
  CPvlBmp* TakeBuffer(int32_t width, int32_t height);
  // Takes a back buffer the caller no longer needs: kept for a later TakeBuffer while the store
  // has room (kMaxKeptPerSize of one size, kMaxKeptBytes in all), else deleted. Null is ignored.
  void KeepBuffer(CPvlBmp* buffer);
  size_t KeptBufferCount() const { return m_keptBuffers.size(); }
  static constexpr size_t kMaxKeptPerSize = 2;
  static constexpr size_t kMaxKeptBytes = size_t(12) << 20;

 private:
  CThreadCheck m_guiThread;
  CPvlMouse m_mouse{m_guiThread};
  CPvlKey m_key{m_guiThread};
  CPvlGdiplusSession m_gdiplus;
  CBitmapCache* m_bitmaps = nullptr;
  CFontCache* m_fonts = nullptr;
  int32_t m_knobMode = kKnobLinear;
  std::vector<CPvlBmp*> m_keptBuffers;
  size_t m_keptBytes = 0;
};

// The named bitmap or font of a layer's or control's context; null without a context, a name or
// such an entry (a layer not yet in a window has no context).
inline CPvlBmp* ContextBitmap(const CEditorContext* context, const char* name) {
  return context != nullptr && name != nullptr ? context->Bitmap(name) : nullptr;
}
inline BitmapFont* ContextFont(const CEditorContext* context, const char* name) {
  return context != nullptr && name != nullptr ? context->Font(name) : nullptr;
}

// The mouse or key object of a window's, layer's or control's context; null without a context.
inline CPvlMouse* ContextMouse(CEditorContext* context) { return context != nullptr ? &context->Mouse() : nullptr; }
inline CPvlKey* ContextKey(CEditorContext* context) { return context != nullptr ? &context->Key() : nullptr; }

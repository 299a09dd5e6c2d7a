#pragma once
// CEditorContext: what one open editor shares with its windows, layers and controls, made by the
// editor and handed down to them through the editor window (CPvlWindow::GetEditorContext).
//   - the GUI thread checker: the thread rules the GUI headers state are checked against it;
//   - a GDI+ session, held while the editor lives (GDI+ counts its sessions itself);
//   - the knob drag mode the host asked for (linear until it asks).
// GUI thread only, as everything it holds.
#include <cstdint>

#include "gui/framework/PvlGdiplus.h"
#include "platform/ThreadCheck.h"

class CEditorContext {
 public:
  // The knob drag modes, as the host numbers them.
  enum KnobMode : int32_t { kKnobCircular = 0, kKnobCircularRelative = 1, kKnobLinear = 2 };

  // Bound to the calling thread: the editor is made on the host's GUI thread.
  CEditorContext() = default;
  CEditorContext(const CEditorContext&) = delete;
  CEditorContext& operator=(const CEditorContext&) = delete;

  // The checker of the editor's GUI thread.
  const CThreadCheck& GuiThread() const { return m_guiThread; }
  // The calling thread becomes the editor's GUI thread (a host that opens the editor on another
  // thread than the one that made it).
  void RebindGuiThread() { m_guiThread.Rebind(); }

  int32_t GetKnobMode() const { return m_knobMode; }
  void SetKnobMode(int32_t mode) { m_knobMode = mode; }

  bool HasGdiplus() const { return m_gdiplus.IsStarted(); }

 private:
  CThreadCheck m_guiThread;
  CPvlGdiplusSession m_gdiplus;
  int32_t m_knobMode = kKnobLinear;
};

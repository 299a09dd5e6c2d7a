#pragma once
// The host's editor interface joined to a framework window: the host gives a parent window, the
// editor makes one child window of the class "PvlVstEditorClass" whose picture is the root
// layer's buffer, makes the editor context (the GUI thread checker, GDI+, the knob mode) that its
// windows, layers and controls share, and keeps an idle-priority thread that every 16 ms
// asks for the editor tick. The thread only posts the tick to the window; the tick itself (the
// subclass's periodic work, the dirty-rectangle flush and the copies to the screen) runs in the
// window procedure on the GUI thread, so no second thread touches windows, layers, buffers or
// controls.
//
// Host GUI thread only (checked), except the idle thread's posting.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlKeyListener.h"
#include "gui/framework/PvlWindow.h"
#include "platform/vst/AEffEditor.h"

class CPvlVstEditor : public AEffEditor, public CPvlWindow, public CPvlKeyListener {
 public:
  static constexpr const char* kClassName = "PvlVstEditorClass";
  // The message the idle thread posts to the window for one tick.
  static constexpr UINT kTickMessage = WM_APP + 0x5A1;

  CPvlVstEditor();
  // The last editor object of the process shuts GDI+ down and unregisters the class.
  ~CPvlVstEditor() override;

  // The editor rectangle as the host reads it (top, left, bottom, right).
  bool getRect(ERect** rect) override;
  // Makes the child window in parent, the root layer and the mouse and key references. False
  // when the window cannot be made.
  bool open(void* parentWindow) override;
  // Stops and joins the idle thread, destroys the layers and the window, gives the mouse and
  // key references back. While the window handles a message (the host closes the editor from
  // inside a modal loop that a handler runs: a transfer's progress, a menu, a message box) the
  // close is put off: the idle thread stops, the window goes at once, OnCloseDeferred tells the
  // subclass, and the layers are taken down once the outermost handler has returned.
  void close() override;
  // The first call starts the idle thread; unthreaded editors tick here.
  void idle() override;
  virtual bool setKnobMode(int32_t mode);
  // The subclass's periodic work.
  virtual void Tick() {}
  virtual LRESULT OnWmPaint(WPARAM wParam, LPARAM lParam) override;
  virtual LRESULT OnWmCaptureChanged(WPARAM wParam, LPARAM lParam);
  // Copies the whole picture after a WM_PAINT, then ticks. Runs from the posted tick message.
  virtual void Redraw();

  bool IsPluginEditor() override { return true; }
  // Copies the root buffer's area to the window at once (no WM_PAINT).
  void InvalidateRect(const PvlRect* rect) override;
  // Grows the host's parent window by the change, sizes the editor window and the root layer.
  virtual bool Resize(int width, int height, bool redraw);
  bool CreateRootLayer() override;

  void SetEditorRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  const PvlRect& GetEditorRect() const { return m_editorRect; }
  bool IsOpened() const { return m_opened; }
  bool IsThreaded() const { return m_threaded; }
  void SetThreaded(bool threaded) { m_threaded = threaded; }
  bool HasIdleThread() const { return m_thread != nullptr; }
  // True while the window procedure handles a message of the window (nested calls count).
  bool IsHandlingMessage() const { return m_handling > 0; }
  bool IsCloseDeferred() const { return m_closeDeferred; }
  bool IsRedrawPending() const { return m_redrawPending; }
  uint32_t GetTickInterval() const { return m_interval; }

  static int GetEditorCount();
  // The knob drag mode of this editor's controls (the host's, once it asked).
  int32_t GetKnobMode() const { return m_context.GetKnobMode(); }
  // The context this editor hands down to its windows, layers and controls.
  CEditorContext& Context() { return m_context; }

 protected:
  static LRESULT CALLBACK EditorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void StopIdleThread();
  void DestroyNativeWindow();
  // A close came while a handler ran: stop what runs below it (the window is already gone).
  virtual void OnCloseDeferred() {}
  // Around each call of the window procedure, the window's own and nested ones alike. The leave
  // comes last, after a deferred close has been carried out, and may delete this object: nothing
  // of it is touched afterwards.
  virtual void OnHandlerEnter() {}
  virtual void OnHandlerLeave() {}
  LRESULT EditorMouse(UINT message, WPARAM wParam, LPARAM lParam);
  static DWORD WINAPI IdleThreadProc(void* param);
  void CopyToScreen(const PvlRect& rect);

  CEditorContext m_context;
  PvlRect m_editorRect{0, 0, 0, 0};
  ERect m_hostRect{};
  bool m_opened = false;
  bool m_threaded = true;
  uint32_t m_interval = 16;
  HANDLE m_stopEvent = nullptr;
  HANDLE m_thread = nullptr;
  DWORD m_threadId = 0;
  bool m_redrawPending = false;
  // The window handle the idle thread posts to, and whether a tick is already on its way.
  std::atomic<HWND> m_tickTarget{nullptr};
  std::atomic<bool> m_tickPosted{false};
  int m_handling = 0;  // calls of the window procedure on the stack
  bool m_closeDeferred = false;
};

#pragma once
// The mouse object of one editor: who holds the mouse capture, the last recorded mouse event, and
// the cursor table. The editor context holds it; windows, layers and controls reach it through
// their context, so two editors on one thread each keep their own capture.
// GUI thread only: every entry that changes the capture, the cursor or the recorded event is
// checked against the editor's GUI thread checker.
#include <windows.h>

#include <cstdint>

#include "platform/ThreadCheck.h"

class CPvlMouseListener;
class CPvlWindow;

class CPvlMouse {
 public:
  static constexpr int kCursorCount = 18;

  // Loads the cursor table. The checker is the editor's GUI thread checker and must outlive the
  // object.
  explicit CPvlMouse(const CThreadCheck& guiThread);
  CPvlMouse(const CPvlMouse&) = delete;
  CPvlMouse& operator=(const CPvlMouse&) = delete;
  // The holder, if any, is forgotten untold.
  virtual ~CPvlMouse();

  // The Win32 handle of a CPvlWindow, through which SetCapture takes the Win32 capture; the
  // framework window's own by default. Null records the holder only.
  using WindowHandleOf = HWND (*)(CPvlWindow* window);
  void SetWindowHandleResolver(WindowHandleOf resolver) { m_handleOf = resolver; }

  // The holder, if any, is forgotten and then told OnCaptureReleased; Windows is not told (it
  // has already taken the capture away).
  virtual void CancelCapture();

  // Makes holder the capture holder, taking the Win32 capture for window when it is given and
  // does not have it yet. The previous holder is told OnCaptureReleased after the new one is in
  // place, even when it is the same listener.
  void SetCapture(CPvlMouseListener* holder, CPvlWindow* window);
  // Win32 ReleaseCapture; the holder, if any, is forgotten and told.
  void ReleaseCapture();
  // A listener that is being deleted: when it holds the capture it is forgotten untold and the
  // Win32 capture is let go.
  void ForgetHolder(CPvlMouseListener* listener);
  // Sets the system cursor of the table entry; indices outside 0..17 are ignored.
  void SetCursor(int index);
  // The editor's window goes: the holder and the recorded event are forgotten, nobody is told
  // (the listeners are gone or going).
  void Forget();

  // Called by windows for every screen-coordinate event before routing it.
  void RecordEvent(CPvlWindow* window, int32_t screenX, int32_t screenY, int32_t clientX, int32_t clientY,
                   int32_t modifiers);

  CPvlMouseListener* GetCaptureHolder() const { return m_captureHolder; }
  CPvlWindow* GetWindow() const { return m_window; }
  int32_t GetScreenX() const { return m_screenX; }
  int32_t GetScreenY() const { return m_screenY; }
  int32_t GetClientX() const { return m_clientX; }
  int32_t GetClientY() const { return m_clientY; }
  int32_t GetModifiers() const { return m_modifiers; }
  HCURSOR GetCursorHandle(int index) const;

 private:
  void LoadCursors();

  const CThreadCheck& m_guiThread;
  WindowHandleOf m_handleOf = nullptr;
  CPvlMouseListener* m_captureHolder = nullptr;
  CPvlWindow* m_window = nullptr;
  int32_t m_screenX = 0;
  int32_t m_screenY = 0;
  int32_t m_clientX = 0;
  int32_t m_clientY = 0;
  int32_t m_modifiers = 0;
  HCURSOR m_cursors[kCursorCount] = {};
  int m_cursorCount = 0;
};

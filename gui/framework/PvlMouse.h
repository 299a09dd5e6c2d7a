#pragma once
// The process-wide mouse object: who holds the mouse capture, the last recorded mouse event, and
// the cursor table. Reference-counted: every open editor window holds one reference.
// GUI thread only; unguarded.
#include <windows.h>

#include <cstdint>

class CPvlMouseListener;
class CPvlWindow;

class CPvlMouse {
 public:
  static constexpr int kCursorCount = 18;

  // The first reference creates the object and loads the cursors; every call adds a reference.
  // Answers whether the object exists.
  static bool CreateInstance();
  // Drops a reference; the last one deletes the object. Nothing at a count of 0.
  static void ReleaseInstance();
  static CPvlMouse* GetInstance();
  static int GetRefCount();

  // The framework window supplies the Win32 handle of a CPvlWindow (the window module sets this);
  // without it SetCapture cannot take the Win32 capture and only records the holder.
  using WindowHandleOf = HWND (*)(CPvlWindow* window);
  static void SetWindowHandleResolver(WindowHandleOf resolver);

  virtual ~CPvlMouse();
  // The holder, if any, is told OnCaptureReleased and forgotten; Windows is not told (it has
  // already taken the capture away).
  virtual void CancelCapture();

  // Makes holder the capture holder, taking the Win32 capture for window when it is given and
  // does not have it yet. The previous holder is told OnCaptureReleased after the new one is in
  // place, even when it is the same listener.
  void SetCapture(CPvlMouseListener* holder, CPvlWindow* window);
  // Win32 ReleaseCapture; the holder, if any, is told and forgotten.
  void ReleaseCapture();
  // Sets the system cursor of the table entry; indices outside 0..17 are ignored.
  void SetCursor(int index);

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
  CPvlMouse();
  void LoadCursors();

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

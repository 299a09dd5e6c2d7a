#pragma once
// The key focus holder of one window: a hidden "EDIT" child ("ControlForKeyEvents", placed above
// the client area) holds the Win32 focus on behalf of one CPvlKeyFocusListener at a time and turns
// its focus, key and character messages into listener calls with the framework's key codes
// (PvlKeyCodes.h). Keys and characters never reach the edit's own procedure, so it never holds
// text. GUI thread only.
#include <windows.h>

#include <cstdint>

#include "gui/framework/PvlKeyCodes.h"
#include "platform/ThreadCheck.h"

class CPvlKeyFocusListener;

class CPvlKeyFocus {
 public:
  CPvlKeyFocus() = default;
  CPvlKeyFocus(const CPvlKeyFocus&) = delete;
  CPvlKeyFocus& operator=(const CPvlKeyFocus&) = delete;
  // Leaves the key window alone: it dies with its parent.
  virtual ~CPvlKeyFocus() = default;

  // The window procedure's answers for the key window's messages.
  virtual LRESULT OnWin32SetFocus(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWin32KillFocus(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWin32KeyDown(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWin32KeyUp(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnWin32Char(UINT message, WPARAM wParam, LPARAM lParam);

  // Gives listener the keyboard through a key window in parent. The holder already holding it
  // only takes the Win32 focus back; another holder first loses the focus (it hears OnKillFocus
  // once) and its key window. False for a null listener or parent, or when no key window could
  // be made (the listener then stays stored without one).
  bool SetFocus(CPvlKeyFocusListener* listener, HWND parent);
  // Tells the listener OnKillFocus, forgets it and destroys the key window. 0 without a listener.
  int KillFocus();

  bool CreateKeyWindow(HWND parent);
  void Refocus();
  void DestroyKeyWindow();

  CPvlKeyFocusListener* GetListener() const { return m_listener; }
  bool HasFocus() const { return m_hasFocus; }
  HWND GetKeyWindow() const { return m_keyWindow; }

  static LRESULT CALLBACK KeyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleKeyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Modifier bits from the keyboard state (Shift 1, Ctrl 2, Alt 4).
  static int32_t CurrentModifiers();

 private:
  CPvlKeyFocusListener* m_listener = nullptr;
  bool m_hasFocus = false;
  HWND m_keyWindow = nullptr;
  WNDPROC m_oldProc = nullptr;
  CThreadCheck m_threadCheck;
};

#pragma once
// The key object of one editor: which key listener owns the keyboard and which window has the
// Win32 focus for it. The editor context holds it, beside the mouse object, so two editors on one
// thread each keep their own key focus.
// GUI thread only: every entry is checked against the editor's GUI thread checker.
#include <windows.h>

#include <cstdint>

#include "platform/ThreadCheck.h"

class CPvlKeyListener;

class CPvlKey {
 public:
  // The checker is the editor's GUI thread checker and must outlive the object.
  explicit CPvlKey(const CThreadCheck& guiThread);
  CPvlKey(const CPvlKey&) = delete;
  CPvlKey& operator=(const CPvlKey&) = delete;
  virtual ~CPvlKey();

  // Pass (a, b) on to the owner's first or second two-argument event; false without an owner.
  virtual bool ForwardA(int32_t a, int32_t b);
  virtual bool ForwardB(int32_t a, int32_t b);
  // The owner's OnKeyInput answers; false without an owner.
  virtual bool KeyInput(int32_t code, intptr_t flags);
  // The owner, if any, is told OnKeyFocusLost and forgotten; Windows is not told.
  virtual void ReleaseFocus();

  // Gives the keyboard to listener and the Win32 focus to window. A previous owner is forgotten
  // without being told; the new one receives OnKeyFocusGained.
  void SetFocus(CPvlKeyListener* listener, HWND window);
  // Win32 SetFocus(NULL); the owner is forgotten without being told.
  void ClearFocus();
  // The editor's window goes: the owner is forgotten, neither it nor Windows is told.
  void Forget();

  CPvlKeyListener* GetFocusOwner() const { return m_owner; }
  HWND GetFocusWindow() const { return m_window; }

 private:
  const CThreadCheck& m_guiThread;
  CPvlKeyListener* m_owner = nullptr;
  HWND m_window = nullptr;
};

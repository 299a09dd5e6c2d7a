#pragma once
// The process-wide key object: which key listener owns the keyboard and which window has the
// Win32 focus for it. Reference-counted like the mouse object. GUI thread only; unguarded.
#include <windows.h>

#include <cstdint>

class CPvlKeyListener;

class CPvlKey {
 public:
  static bool CreateInstance();
  static void ReleaseInstance();
  static CPvlKey* GetInstance();
  static int GetRefCount();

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

  CPvlKeyListener* GetFocusOwner() const { return m_owner; }
  HWND GetFocusWindow() const { return m_window; }

 private:
  CPvlKey();

  CPvlKeyListener* m_owner = nullptr;
  HWND m_window = nullptr;
};

/*
 * Routes key events to one recorded listener. SetFocus installs listener and window together;
 * ReleaseFocus, ClearFocus and Forget drop both, differing only in who is told.
 */
#include "gui/framework/PvlKey.h"

#include "gui/framework/PvlKeyListener.h"
#include "platform/Trace.h"

CPvlKey::CPvlKey(const CThreadCheck& guiThread) : m_guiThread(guiThread) {}
CPvlKey::~CPvlKey() = default;

bool CPvlKey::ForwardA(int32_t a, int32_t b) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_owner != nullptr && m_owner->OnKeyEventA(this, a, b);
}
bool CPvlKey::ForwardB(int32_t a, int32_t b) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_owner != nullptr && m_owner->OnKeyEventB(this, a, b);
}

bool CPvlKey::KeyInput(int32_t code, intptr_t flags) {
  TESKA_THREAD_CHECK(m_guiThread);
  return m_owner != nullptr && m_owner->OnKeyInput(this, code, flags);
}

void CPvlKey::ReleaseFocus() {
  TESKA_THREAD_CHECK(m_guiThread);
  // GetFocusOwner still returns the owner during this call; both fields are cleared afterwards.
  if (m_owner != nullptr) m_owner->OnKeyFocusLost(this);
  m_owner = nullptr;
  m_window = nullptr;
}

void CPvlKey::SetFocus(CPvlKeyListener* listener, HWND window) {
  TESKA_THREAD_CHECK(m_guiThread);
  // Asking again with another window also returns here and keeps the old one; a null listener goes
  // on and focuses the window without an owner.
  if (listener != nullptr && listener == m_owner) {
    TracePrintf("CPvlKey::SetFocus() - already focused.\n");
    return;
  }
  if (m_owner != nullptr) {
    ::SetFocus(nullptr);
    m_owner = nullptr;
  }
  // Stored before ::SetFocus, which sends its focus messages before it returns.
  m_owner = listener;
  m_window = window;
  ::SetFocus(window);
  if (m_owner != nullptr) m_owner->OnKeyFocusGained(this);
}

void CPvlKey::ClearFocus() {
  TESKA_THREAD_CHECK(m_guiThread);
  ::SetFocus(nullptr);
  m_owner = nullptr;
  m_window = nullptr;
}

void CPvlKey::Forget() {
  TESKA_THREAD_CHECK(m_guiThread);
  m_owner = nullptr;
  m_window = nullptr;
}

#include "gui/framework/PvlKeyFocus.h"

#include "gui/framework/PvlKeyFocusListener.h"
#include "platform/Boundary.h"
#include "platform/ModuleHandle.h"

namespace {
constexpr LRESULT kNotHandled = -1;

bool KeyDown(int vk) { return (::GetAsyncKeyState(vk) & 0x8000) != 0; }
}  // namespace

int32_t CPvlKeyFocus::CurrentModifiers() {
  int32_t bits = 0;
  if (KeyDown(VK_SHIFT)) bits |= kPvlShift;
  if (KeyDown(VK_CONTROL)) bits |= kPvlCtrl;
  if (KeyDown(VK_MENU)) bits |= kPvlAlt;
  return bits;
}

LRESULT CPvlKeyFocus::OnWin32SetFocus(UINT, WPARAM, LPARAM) {
  m_hasFocus = true;
  if (m_listener != nullptr) m_listener->OnSetFocus(this);
  return 0;
}

LRESULT CPvlKeyFocus::OnWin32KillFocus(UINT, WPARAM, LPARAM) {
  m_hasFocus = false;
  if (m_listener != nullptr) m_listener->OnKillFocus(this);
  return 0;
}

LRESULT CPvlKeyFocus::OnWin32KeyDown(UINT, WPARAM wParam, LPARAM lParam) {
  if (m_listener == nullptr) return kNotHandled;
  int32_t code = PvlMapKeyCode(uint32_t(wParam));
  int32_t mods = CurrentModifiers();
  // Bit 14 belongs to the repeat count; auto-repeat (bit 30) reaches the listener as key downs.
  bool handled = (lParam & 0x4000) != 0 ? m_listener->OnKeyRepeat(this, code, 0, mods)
                                        : m_listener->OnKeyDown(this, code, 0, mods);
  return handled ? 0 : kNotHandled;
}

LRESULT CPvlKeyFocus::OnWin32KeyUp(UINT, WPARAM wParam, LPARAM) {
  if (m_listener == nullptr) return kNotHandled;
  bool handled = m_listener->OnKeyUp(this, PvlMapKeyCode(uint32_t(wParam)), 0, CurrentModifiers());
  return handled ? 0 : kNotHandled;
}

LRESULT CPvlKeyFocus::OnWin32Char(UINT, WPARAM wParam, LPARAM) {
  // Printable characters only. 127 is no text: Windows sends it for Ctrl+Backspace, whose key down
  // has already reached the listener as Backspace (and the Delete key arrives as a key down 127).
  if (m_listener == nullptr || wParam < 32 || wParam > 126) return kNotHandled;
  return m_listener->OnChar(this, int32_t(wParam)) ? 0 : kNotHandled;
}

bool CPvlKeyFocus::SetFocus(CPvlKeyFocusListener* listener, HWND parent) {
  TESKA_THREAD_CHECK(m_threadCheck);
  if (listener == nullptr || parent == nullptr) return false;
  if (listener == m_listener) {
    Refocus();
    return true;
  }
  // The key window, when it has the focus, hears WM_KILLFOCUS now and tells the old listener.
  ::SetFocus(nullptr);
  m_listener = nullptr;
  DestroyKeyWindow();
  m_listener = listener;
  if (!CreateKeyWindow(parent)) {
    // No key window: the listener holds nothing and hears nothing later (it may be gone by then).
    m_listener = nullptr;
    return false;
  }
  Refocus();
  return true;
}

int CPvlKeyFocus::KillFocus() {
  TESKA_THREAD_CHECK(m_threadCheck);
  if (m_listener == nullptr) return 0;
  CPvlKeyFocusListener* listener = m_listener;
  m_listener = nullptr;
  listener->OnKillFocus(this);
  if (m_keyWindow == nullptr) return 0;
  // The WM_KILLFOCUS this may send finds no listener: the listener hears of the loss once.
  BOOL destroyed = ::DestroyWindow(m_keyWindow);
  m_keyWindow = nullptr;
  m_oldProc = nullptr;
  m_hasFocus = false;
  return destroyed ? 1 : 0;
}

bool CPvlKeyFocus::CreateKeyWindow(HWND parent) {
  if (parent == nullptr) return false;
  HWND w = ::CreateWindowExA(0, "EDIT", "ControlForKeyEvents", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, -40, 20, 20,
                             parent, reinterpret_cast<HMENU>(1), static_cast<HINSTANCE>(PvlGetModuleHandle()), nullptr);
  if (w == nullptr) return false;
  bool ok = true;
  ::SetLastError(0);
  ::SetWindowLongPtrA(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (::GetLastError() != 0) ok = false;
  WNDPROC old = ok ? reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(w, GWLP_WNDPROC)) : nullptr;
  if (old == nullptr) ok = false;
  if (ok) {
    // Known before the subclassing, so the first message already finds the edit's procedure.
    m_keyWindow = w;
    m_oldProc = old;
    ::SetLastError(0);
    ::SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CPvlKeyFocus::KeyWndProc));
    if (::GetLastError() != 0) ok = false;
  }
  if (!ok) {
    ::DestroyWindow(w);
    m_keyWindow = nullptr;
    m_oldProc = nullptr;
    return false;
  }
  return true;
}

void CPvlKeyFocus::Refocus() {
  if (m_keyWindow != nullptr && ::GetFocus() != m_keyWindow) ::SetFocus(m_keyWindow);
}

void CPvlKeyFocus::DestroyKeyWindow() {
  if (m_keyWindow == nullptr) return;
  ::DestroyWindow(m_keyWindow);
  m_keyWindow = nullptr;
  m_oldProc = nullptr;
  m_hasFocus = false;
}

LRESULT CALLBACK CPvlKeyFocus::KeyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* holder = reinterpret_cast<CPvlKeyFocus*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  WNDPROC old = holder != nullptr ? holder->m_oldProc : nullptr;
  if (holder == nullptr || old == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
  // A key handler that throws leaves the message to the window's own procedure.
  LRESULT result = 0;
  if (!PvlCallAtBoundary("CPvlKeyFocus::KeyWndProc",
                         [&] { result = holder->HandleKeyMessage(window, message, wParam, lParam); }))
    result = ::CallWindowProcA(old, window, message, wParam, lParam);
  return result;
}

LRESULT CPvlKeyFocus::HandleKeyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC old = m_oldProc;
  CPvlKeyFocus* holder = this;
  switch (message) {
    case WM_SETFOCUS:
      return holder->OnWin32SetFocus(message, wParam, lParam);
    case WM_KILLFOCUS:
      return holder->OnWin32KillFocus(message, wParam, lParam);
    case WM_KEYDOWN:
      return holder->OnWin32KeyDown(message, wParam, lParam);
    case WM_KEYUP:
      return holder->OnWin32KeyUp(message, wParam, lParam);
    case WM_CHAR:
      return holder->OnWin32Char(message, wParam, lParam);
    case WM_GETDLGCODE:
      // A dialog hosting the editor leaves Enter to the key window.
      if (wParam == 13) return holder->OnWin32Char(message, 13, lParam);
      return ::CallWindowProcA(old, window, message, wParam, lParam);
    default:
      return ::CallWindowProcA(old, window, message, wParam, lParam);
  }
}

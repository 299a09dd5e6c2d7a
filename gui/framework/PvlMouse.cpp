#include "gui/framework/PvlMouse.h"

#include "gui/framework/PvlMouseListener.h"

namespace {
CPvlMouse* g_mouse = nullptr;
int g_mouseRefs = 0;
CPvlMouse::WindowHandleOf g_handleOf = nullptr;

// System cursors by table index.
const LPCTSTR kCursorIds[CPvlMouse::kCursorCount] = {
    IDC_ARROW, IDC_ARROW, IDC_ARROW, IDC_ARROW, IDC_IBEAM, IDC_CROSS, IDC_ARROW,  IDC_WAIT,   IDC_ARROW,
    IDC_ARROW, IDC_HAND,  IDC_WAIT,  IDC_WAIT,  IDC_WAIT,  IDC_WAIT,  IDC_SIZEWE, IDC_SIZEWE, IDC_SIZEWE,
};
}  // namespace

bool CPvlMouse::CreateInstance() {
  if (g_mouseRefs == 0 && g_mouse == nullptr) {
    g_mouse = new CPvlMouse();
    g_mouse->LoadCursors();
  }
  ++g_mouseRefs;
  return g_mouse != nullptr;
}

void CPvlMouse::ReleaseInstance() {
  if (g_mouseRefs <= 0) return;
  if (--g_mouseRefs == 0) {
    delete g_mouse;
    g_mouse = nullptr;
  }
}

CPvlMouse* CPvlMouse::GetInstance() { return g_mouse; }
int CPvlMouse::GetRefCount() { return g_mouseRefs; }
void CPvlMouse::SetWindowHandleResolver(WindowHandleOf resolver) { g_handleOf = resolver; }

CPvlMouse::CPvlMouse() = default;
CPvlMouse::~CPvlMouse() = default;

void CPvlMouse::LoadCursors() {
  for (int i = 0; i < kCursorCount; ++i) m_cursors[i] = ::LoadCursor(nullptr, kCursorIds[i]);
  m_cursorCount = kCursorCount;
}

void CPvlMouse::SetCapture(CPvlMouseListener* holder, CPvlWindow* window) {
  if (window != nullptr && g_handleOf != nullptr) {
    HWND hwnd = g_handleOf(window);
    if (hwnd != nullptr && ::GetCapture() != hwnd) ::SetCapture(hwnd);
  }
  CPvlMouseListener* previous = m_captureHolder;
  m_captureHolder = holder;
  if (previous != nullptr) previous->OnCaptureReleased(this);
}

void CPvlMouse::ReleaseCapture() {
  ::ReleaseCapture();
  CancelCapture();
}

void CPvlMouse::CancelCapture() {
  CPvlMouseListener* previous = m_captureHolder;
  if (previous == nullptr) return;
  previous->OnCaptureReleased(this);
  m_captureHolder = nullptr;
}

void CPvlMouse::SetCursor(int index) {
  if (index < 0 || index > 127 || index >= m_cursorCount) return;
  ::SetCursor(m_cursors[index]);
}

HCURSOR CPvlMouse::GetCursorHandle(int index) const {
  return (index >= 0 && index < m_cursorCount) ? m_cursors[index] : nullptr;
}

void CPvlMouse::RecordEvent(CPvlWindow* window, int32_t screenX, int32_t screenY, int32_t clientX, int32_t clientY,
                            int32_t modifiers) {
  m_window = window;
  m_screenX = screenX;
  m_screenY = screenY;
  m_clientX = clientX;
  m_clientY = clientY;
  m_modifiers = modifiers;
}

#include "gui/framework/PvlMouse.h"

#include "gui/framework/PvlMouseListener.h"
#include "gui/framework/PvlWindow.h"

namespace {
// System cursors by table index.
const LPCTSTR kCursorIds[CPvlMouse::kCursorCount] = {
    IDC_ARROW, IDC_ARROW, IDC_ARROW, IDC_ARROW, IDC_IBEAM, IDC_CROSS, IDC_ARROW,  IDC_WAIT,   IDC_ARROW,
    IDC_ARROW, IDC_HAND,  IDC_WAIT,  IDC_WAIT,  IDC_WAIT,  IDC_WAIT,  IDC_SIZEWE, IDC_SIZEWE, IDC_SIZEWE,
};
}  // namespace

CPvlMouse::CPvlMouse(const CThreadCheck& guiThread) : m_guiThread(guiThread), m_handleOf(&CPvlWindow::HandleOf) {
  LoadCursors();
}

CPvlMouse::~CPvlMouse() = default;

void CPvlMouse::LoadCursors() {
  for (int i = 0; i < kCursorCount; ++i) m_cursors[i] = ::LoadCursor(nullptr, kCursorIds[i]);
  m_cursorCount = kCursorCount;
}

void CPvlMouse::SetCapture(CPvlMouseListener* holder, CPvlWindow* window) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (window != nullptr && m_handleOf != nullptr) {
    HWND hwnd = m_handleOf(window);
    if (hwnd != nullptr && ::GetCapture() != hwnd) ::SetCapture(hwnd);
  }
  CPvlMouseListener* previous = m_captureHolder;
  m_captureHolder = holder;
  if (previous != nullptr) previous->OnCaptureReleased(this);
}

void CPvlMouse::ReleaseCapture() {
  TESKA_THREAD_CHECK(m_guiThread);
  ::ReleaseCapture();
  CancelCapture();
}

void CPvlMouse::CancelCapture() {
  TESKA_THREAD_CHECK(m_guiThread);
  CPvlMouseListener* previous = m_captureHolder;
  if (previous == nullptr) return;
  previous->OnCaptureReleased(this);
  m_captureHolder = nullptr;
}

void CPvlMouse::Forget() {
  TESKA_THREAD_CHECK(m_guiThread);
  m_captureHolder = nullptr;
  m_window = nullptr;
  m_screenX = m_screenY = m_clientX = m_clientY = m_modifiers = 0;
}

void CPvlMouse::SetCursor(int index) {
  TESKA_THREAD_CHECK(m_guiThread);
  if (index < 0 || index > 127 || index >= m_cursorCount) return;
  ::SetCursor(m_cursors[index]);
}

HCURSOR CPvlMouse::GetCursorHandle(int index) const {
  return (index >= 0 && index < m_cursorCount) ? m_cursors[index] : nullptr;
}

void CPvlMouse::RecordEvent(CPvlWindow* window, int32_t screenX, int32_t screenY, int32_t clientX, int32_t clientY,
                            int32_t modifiers) {
  TESKA_THREAD_CHECK(m_guiThread);
  m_window = window;
  m_screenX = screenX;
  m_screenY = screenY;
  m_clientX = clientX;
  m_clientY = clientY;
  m_modifiers = modifiers;
}

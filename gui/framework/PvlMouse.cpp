/*
 * Keeps the capture as a two-way link: m_captureHolder here and m_captureMouse in the listener
 * change together, so whichever side is destroyed first can clear the other. SetCapture and
 * CancelCapture tell the previous holder once the links are updated, while ForgetHolder, Forget
 * and the destructor cut them silently. RecordEvent only stores the latest event for the getters.
 */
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

CPvlMouse::~CPvlMouse() {
  if (m_captureHolder != nullptr) m_captureHolder->m_captureMouse = nullptr;
}

// Defined here: only the mouse keeps a listener's capture mark.
CPvlMouseListener::~CPvlMouseListener() {
  if (m_captureMouse != nullptr) m_captureMouse->ForgetHolder(this);
}

void CPvlMouse::LoadCursors() {
  // Cursors loaded with a null instance are shared system ones, so the destructor has nothing to
  // destroy.
  for (int i = 0; i < kCursorCount; ++i) m_cursors[i] = ::LoadCursor(nullptr, kCursorIds[i]);
  m_cursorCount = kCursorCount;
}

void CPvlMouse::SetCapture(CPvlMouseListener* holder, CPvlWindow* window) {
  TESKA_THREAD_CHECK(m_guiThread);
  // A listener holds one mouse's capture at a time.
  if (holder != nullptr && holder->m_captureMouse != nullptr && holder->m_captureMouse != this)
    holder->m_captureMouse->ForgetHolder(holder);
  if (window != nullptr && m_handleOf != nullptr) {
    HWND hwnd = m_handleOf(window);
    if (hwnd != nullptr && ::GetCapture() != hwnd) ::SetCapture(hwnd);
  }
  // Read after the Win32 call: if a capture-changed message has already led to CancelCapture, this
  // is null and the old holder is not told twice.
  CPvlMouseListener* previous = m_captureHolder;
  // Cleared before the new mark is set; when previous and holder are the same listener, the
  // reverse order would leave it unmarked.
  if (previous != nullptr) previous->m_captureMouse = nullptr;
  m_captureHolder = holder;
  if (holder != nullptr) holder->m_captureMouse = this;
  if (previous != nullptr) previous->OnCaptureReleased(this);
}

void CPvlMouse::ReleaseCapture() {
  TESKA_THREAD_CHECK(m_guiThread);
  ::ReleaseCapture();
  // The Win32 call may already have led here through a capture-changed message; this call then
  // finds no holder and returns.
  CancelCapture();
}

void CPvlMouse::CancelCapture() {
  TESKA_THREAD_CHECK(m_guiThread);
  CPvlMouseListener* previous = m_captureHolder;
  if (previous == nullptr) return;
  // Forgotten before it is told: a holder that reacts by going, or by taking the capture again,
  // finds the mouse already free.
  m_captureHolder = nullptr;
  previous->m_captureMouse = nullptr;
  previous->OnCaptureReleased(this);
}

void CPvlMouse::ForgetHolder(CPvlMouseListener* listener) {
  TESKA_THREAD_CHECK(m_guiThread);
  // Without this test, a listener that holds nothing could release the Win32 capture of the
  // current holder.
  if (listener == nullptr || m_captureHolder != listener) return;
  m_captureHolder = nullptr;
  listener->m_captureMouse = nullptr;
  ::ReleaseCapture();  // the capture-changed message finds no holder
}

void CPvlMouse::Forget() {
  TESKA_THREAD_CHECK(m_guiThread);
  // Only the links and the event go; the Win32 capture, the handle resolver and the cursor table
  // stay as they are.
  if (m_captureHolder != nullptr) m_captureHolder->m_captureMouse = nullptr;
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

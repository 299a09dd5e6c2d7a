/*
 * Joins the host's calls to one native child window. open makes the window and the root layer,
 * idle starts a thread that posts tick messages, and the window procedure answers each with
 * Redraw, which copies the picture if a paint is pending and then runs Tick. While m_handling
 * shows a handler on the stack, close removes just the window and leaves the layers to a second
 * close, called by the window procedure. g_editorCount ties the window class and the error handler
 * to the first and last editor.
 */
#include "gui/framework/PvlVstEditor.h"

#include "gui/framework/GdiplusHeaders.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlError.h"
#include "gui/framework/PvlKey.h"
#include "gui/framework/PvlMouse.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindowLayer.h"
#include "platform/Boundary.h"
#include "platform/MessageBox.h"
#include "platform/ModuleHandle.h"

namespace {
int g_editorCount = 0;

void ShowFrameworkError(const char* text) { PvlMessageBoxNoOwner(text, "PVL Error", kPvlMBOk, kPvlMBIconError); }
}  // namespace

int CPvlVstEditor::GetEditorCount() { return g_editorCount; }

CPvlVstEditor::CPvlVstEditor() {
  SetEditorContext(&m_context);
  if (g_editorCount == 0) {
    WNDCLASSA wc = {};
    // Without CS_DBLCLKS Windows sends no double-click messages to the window, and the
    // double-click cases of HandleMessage would not be reached.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &CPvlVstEditor::EditorWndProc;
    wc.hInstance = static_cast<HINSTANCE>(PvlGetModuleHandle());
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    ::RegisterClassA(&wc);
    PvlSetFrameworkErrorHandler(&ShowFrameworkError);
  }
  ++g_editorCount;
}

CPvlVstEditor::~CPvlVstEditor() {
  // An editor deleted without a close must still join its idle thread, because that thread reads
  // members of this object.
  if (m_hwnd != nullptr || m_thread != nullptr) close();
  if (--g_editorCount == 0) {
    PvlSetFrameworkErrorHandler(nullptr);
    ::UnregisterClassA(kClassName, static_cast<HINSTANCE>(PvlGetModuleHandle()));
  }
}

void CPvlVstEditor::SetEditorRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  m_editorRect = PvlRect{left, top, right, bottom};
}

bool CPvlVstEditor::getRect(ERect** rect) {
  // Edges are narrowed to 16 bits, so each must lie within -32768 to 32767 to reach the host
  // unchanged. The host gets a pointer to a member, which lives as long as the editor does.
  m_hostRect.top = int16_t(m_editorRect.top);
  m_hostRect.left = int16_t(m_editorRect.left);
  m_hostRect.bottom = int16_t(m_editorRect.bottom);
  m_hostRect.right = int16_t(m_editorRect.right);
  if (rect != nullptr) *rect = &m_hostRect;
  return true;
}

bool CPvlVstEditor::open(void* parentWindow) {
  TESKA_THREAD_CHECK(m_threadCheck);
  if (m_closeDeferred) return false;   // the last window's layers are not down yet
  if (m_hwnd != nullptr) return true;  // already open
  m_systemWindow = parentWindow;
  HWND hwnd =
      ::CreateWindowExA(WS_EX_ACCEPTFILES, kClassName, "PvlVstEditor", WS_CHILD | WS_VISIBLE, m_editorRect.left,
                        m_editorRect.top, m_editorRect.Width(), m_editorRect.Height(), static_cast<HWND>(parentWindow),
                        nullptr, static_cast<HINSTANCE>(PvlGetModuleHandle()), this);
  if (hwnd == nullptr) {
    // Nothing to show: the host hears it.
    m_systemWindow = nullptr;
    return false;
  }
  ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_hwnd = hwnd;
  // Published only once the window exists; the idle thread skips its post while this is null.
  m_tickTarget.store(hwnd);
  RegisterDropTarget();
  // A missing root layer does not fail the open: the window stays, and IsOpened() answers false.
  if (CreateRootLayer()) m_opened = true;
  return true;
}

// Signals the thread, waits for it to return, and closes the event last because the thread waits
// on it. The thread posts messages and does not send them, so it cannot be blocked on the GUI
// thread that waits here.
void CPvlVstEditor::StopIdleThread() {
  if (m_thread != nullptr) {
    ::SetEvent(m_stopEvent);
    ::WaitForSingleObject(m_thread, INFINITE);
    ::CloseHandle(m_thread);
    m_thread = nullptr;
    m_threadId = 0;
  }
  if (m_stopEvent != nullptr) {
    ::CloseHandle(m_stopEvent);
    m_stopEvent = nullptr;
  }
  m_tickTarget.store(nullptr);
}

void CPvlVstEditor::close() {
  TESKA_THREAD_CHECK(m_threadCheck);
  m_opened = false;
  ReleaseDropTarget();
  StopIdleThread();
  if (m_handling > 0) {
    // A handler of this window is on the stack: its layers and controls stay until it has
    // returned. The window goes now, as the host expects; what still runs below finds no window
    // (no message box is owned by one that is gone) and no further message reaches a layer.
    if (m_closeDeferred) return;
    m_closeDeferred = true;
    DestroyNativeWindow();
    OnCloseDeferred();
    return;
  }
  // A close that was put off comes here on its second call, with m_handling back at 0. Its window
  // is already gone, so DestroyNativeWindow then just resets the fields.
  m_closeDeferred = false;
  // The focus goes before the layers do, since its holder may be a control inside one of them.
  KillKeyFocus(nullptr);
  // Called directly because HandleMessage has no case for WM_DESTROY, and DestroyNativeWindow
  // unhooks the object before the window goes.
  OnDestroyWindow();
  // The editor's key focus and capture go with its window: an editor opened again starts with
  // neither.
  CPvlKey& key = m_context.Key();
  if (key.GetFocusOwner() == static_cast<CPvlKeyListener*>(this)) key.ReleaseFocus();
  key.Forget();
  m_context.Mouse().Forget();
  DestroyNativeWindow();
}

// The window goes, and with it any tick posted before the idle thread stopped.
void CPvlVstEditor::DestroyNativeWindow() {
  // The object pointer is cleared before DestroyWindow, so messages sent during the destruction
  // get default handling and do not enter the editor.
  if (m_hwnd != nullptr) {
    ::SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(m_hwnd);
    m_hwnd = nullptr;
  }
  // A posted tick is lost with its window. If the flag stayed true, the idle thread of an editor
  // opened again would never post.
  m_tickPosted.store(false);
  m_redrawPending = false;
  m_systemWindow = nullptr;
}

void CPvlVstEditor::idle() {
  TESKA_THREAD_CHECK(m_threadCheck);
  if (m_closeDeferred) return;
  if (!m_threaded) {
    Tick();
    return;
  }
  if (m_thread != nullptr || m_stopEvent != nullptr) return;
  m_stopEvent = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (m_stopEvent == nullptr) PvlMessageBoxNoOwner("Failed to create event", "Error", kPvlMBOk, kPvlMBIconError);
  // Created suspended so that the idle priority is already set when the thread first runs.
  m_thread = ::CreateThread(nullptr, 0, &CPvlVstEditor::IdleThreadProc, this, CREATE_SUSPENDED, &m_threadId);
  if (m_thread == nullptr) return;
  ::SetThreadPriority(m_thread, THREAD_PRIORITY_IDLE);
  ::ResumeThread(m_thread);
}

DWORD WINAPI CPvlVstEditor::IdleThreadProc(void* param) {
  auto* self = static_cast<CPvlVstEditor*>(param);
  HANDLE stop = self->m_stopEvent;
  // Without the event StopIdleThread could not end the loop, so the thread returns at once.
  if (stop == nullptr) return 0;
  return PvlAnswerAtBoundary("CPvlVstEditor::IdleThreadProc", DWORD(1), [&] {
    // The wait is also the timer: a timeout means the next tick is due, a signalled event ends the
    // loop.
    while (::WaitForSingleObject(stop, self->m_interval) == WAIT_TIMEOUT) {
      // Only posts: the tick runs in the window procedure on the GUI thread. One tick at a time is
      // on its way, so a busy GUI thread is not flooded.
      HWND target = self->m_tickTarget.load();
      // exchange sets the flag and answers its old value. True means the last tick has not been
      // handled yet, so this round posts nothing.
      if (target == nullptr || self->m_tickPosted.exchange(true)) continue;
      // Nothing is on its way after a failed post, so the flag is taken back for the next round to
      // try again.
      if (!::PostMessageA(target, kTickMessage, 0, 0)) self->m_tickPosted.store(false);
    }
    return DWORD(0);
  });
}

bool CPvlVstEditor::setKnobMode(int32_t mode) {
  m_context.SetKnobMode(mode);
  return false;
}

LRESULT CPvlVstEditor::OnWmPaint(WPARAM, LPARAM) {
  // Just notes that the picture is due; Redraw copies it at the next tick. HandleMessage passes
  // the message on to DefWindowProcA, which validates the area, or Windows would keep sending
  // WM_PAINT.
  m_redrawPending = true;
  return 1;
}

LRESULT CPvlVstEditor::OnWmCaptureChanged(WPARAM, LPARAM) {
  m_context.Mouse().CancelCapture();
  return 0;
}

void CPvlVstEditor::CopyToScreen(const PvlRect& rect) {
  if (m_hwnd == nullptr || m_rootLayer == nullptr || m_rootLayer->GetBuffer() == nullptr) return;
  HDC dc = ::GetDC(m_hwnd);
  if (dc == nullptr) return;
  {
    // The inner block ends this context before ReleaseDC gives its device context back.
    CPvlDrawContext screen(dc);
    PaintRect(&screen, rect);
  }
  ::ReleaseDC(m_hwnd, dc);
}

void CPvlVstEditor::Redraw() {
  TESKA_THREAD_CHECK(m_threadCheck);
  if (m_redrawPending && m_rootLayer != nullptr) {
    m_redrawPending = false;
    CopyToScreen(m_rootLayer->GetRect());
  }
  Tick();
}

// CPvlWindow::UpdateRect ends with this call, so in an editor a composed area reaches the screen
// without waiting for a paint message.
void CPvlVstEditor::InvalidateRect(const PvlRect* rect) {
  if (m_hwnd == nullptr) return;
  PvlRect r{0, 0, 0, 0};
  if (rect != nullptr) {
    r = *rect;
  } else {
    GetClientRect(&r);
  }
  CopyToScreen(r);
}

bool CPvlVstEditor::Resize(int width, int height, bool redraw) {
  if (m_hwnd == nullptr) return false;
  HWND parent = ::GetParent(m_hwnd);
  RECT pr;
  if (parent == nullptr || !::GetClientRect(parent, &pr)) {
    PvlMessageBoxNoOwner("Failed to get parent window.", "Error", kPvlMBOk, kPvlMBIconError);
    return false;
  }
  // The parent is asked for its client size plus the editor's change. With a client area of
  // 620x440 and an editor going from 600x400 to 700x450, pw is 620 + 700 - 600 = 720 and ph is 440
  // + 450 - 400 = 490.
  int pw = (pr.right - pr.left) + width - m_editorRect.Width();
  int ph = (pr.bottom - pr.top) + height - m_editorRect.Height();
  if (!::SetWindowPos(parent, nullptr, 0, 0, pw, ph, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    PvlMessageBoxNoOwner("Failed to resize parent window.", "Error", kPvlMBOk, kPvlMBIconError);
    return false;
  }
  if (!::SetWindowPos(m_hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) {
    PvlMessageBoxNoOwner("Failed to resize own window.", "Error", kPvlMBOk, kPvlMBIconError);
    return false;
  }
  if (m_rootLayer != nullptr) m_rootLayer->Resize(width, height, true);
  // Changed only after the editor window took the new size, so getRect keeps reporting the old one
  // when a call above fails.
  m_editorRect.right = m_editorRect.left + width;
  m_editorRect.bottom = m_editorRect.top + height;
  OnSize(width, height);
  if (redraw) InvalidateRect(nullptr);
  return true;
}

bool CPvlVstEditor::CreateRootLayer() {
  if (m_rootLayer != nullptr) return false;
  auto* layer = new CPvlWindowLayer();
  if (!layer->Create(0, 0, m_editorRect.Width(), m_editorRect.Height(), this)) {
    // Create was given this window and may have listed the layer already. RemoveLayer just answers
    // false if it had not, and either way no deleted layer stays in m_layers.
    RemoveLayer(layer, false);
    delete layer;
    return false;
  }
  m_rootLayer = layer;
  return true;
}

LRESULT CPvlVstEditor::EditorMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  MouseEvent event;
  if (!MouseMessage(message, &event)) return 0;
  CPvlMouse* mouse = &m_context.Mouse();
  PvlPoint p{PvlLParamX(lParam), PvlLParamY(lParam)};
  // Listeners take screen coordinates, because a capture holder need not be this window.
  ClientToScreen(&p);
  int32_t mods = MouseModifiers(wParam);
  CPvlMouseListener* holder = mouse->GetCaptureHolder();
  bool answer = DispatchScreen(holder != nullptr ? holder : this, event, mouse, p.x, p.y, mods);
  bool press = event == MouseEvent::LDown || event == MouseEvent::LDbl || event == MouseEvent::RDown ||
               event == MouseEvent::RDbl || event == MouseEvent::MDown || event == MouseEvent::MDbl;
  bool release = event == MouseEvent::LUp || event == MouseEvent::RUp || event == MouseEvent::MUp;
  // holder is the one from before the dispatch, so a press that went to a capture holder never
  // moves the keyboard focus.
  if (press && holder == nullptr && !answer) {
    // A click on empty space gives the editor window the keyboard.
    CPvlKey& key = m_context.Key();
    if (key.GetFocusOwner() != static_cast<CPvlKeyListener*>(this)) key.SetFocus(this, m_hwnd);
  } else if (release && !answer) {
    // A release that nobody took ends the capture, or its holder would go on receiving the mouse
    // with no button down.
    mouse->ReleaseCapture();
  }
  return 0;
}

LRESULT CALLBACK CPvlVstEditor::EditorWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CPvlVstEditor*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // Null while CreateWindowExA is still running, as open stores the pointer afterwards, and again
  // once DestroyNativeWindow has cleared it.
  if (self == nullptr) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  // Each step stops its own exceptions, so the count of running handlers and the enter/leave
  // pairs stay whole; a message whose handler threw gets Windows' default handling.
  PvlCallAtBoundary("CPvlVstEditor::OnHandlerEnter", [&] { self->OnHandlerEnter(); });
  // Counts nested calls too: a modal loop inside a handler brings further messages here, and close
  // must see that the outer handler has not returned.
  ++self->m_handling;
  LRESULT result = 0;
  if (!PvlCallAtBoundary("CPvlVstEditor::EditorWndProc",
                         [&] { result = self->HandleMessage(hwnd, message, wParam, lParam); }))
    result = ::DefWindowProcA(hwnd, message, wParam, lParam);
  // A close that came meanwhile is carried out once the outermost handler has returned.
  if (--self->m_handling == 0 && self->m_closeDeferred)
    PvlCallAtBoundary("CPvlVstEditor::close", [&] { self->close(); });
  PvlCallAtBoundary("CPvlVstEditor::OnHandlerLeave", [&] { self->OnHandlerLeave(); });  // may delete the editor
  // A local, so it can still be returned when the editor has been deleted.
  return result;
}

LRESULT CPvlVstEditor::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CPvlVstEditor* self = this;
  LRESULT result = 1;
  switch (message) {
    case kTickMessage:
      // Cleared before the work, so the next tick can be queued while this one runs, and a tick
      // that throws does not stop later ones.
      self->m_tickPosted.store(false);
      self->Redraw();
      return 0;
    case WM_PAINT:
      self->OnWmPaint(wParam, lParam);
      return ::DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
    case WM_TIMER:
    case WM_DROPFILES:
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      result = self->EditorMouse(message, wParam, lParam);
      break;
    case WM_MOUSEWHEEL:
      result = self->OnWmMouseWheel(wParam, lParam);
      break;
    case WM_CAPTURECHANGED:
      result = self->OnWmCaptureChanged(wParam, lParam);
      break;
    default:
      return ::DefWindowProcA(hwnd, message, wParam, lParam);
  }
  // A handler's 0 means the message is done with; other answers go on to Windows.
  return result == 0 ? 0 : ::DefWindowProcA(hwnd, message, wParam, lParam);
}

#include "platform/win32/AsyncDispatchWin32.h"

#include <mutex>
#include <new>

#include "platform/Boundary.h"
#include "platform/MIDIPort.h"
#include "platform/ModuleHandle.h"
#include "platform/Trace.h"

namespace AsyncDispatchWIN32 {

namespace {
const char kClassName[] = "AsyncDispatch";
std::mutex g_classLock;
int g_living = 0;
bool g_registered = false;

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&CAsyncDispatchWin32::WndProc), &module);
  return module;
}
}  // namespace

bool CAsyncDispatchWin32::RegisterWindowClass() {
  std::lock_guard<std::mutex> lock(g_classLock);
  if (g_living++ == 0) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &CAsyncDispatchWin32::WndProc;
    wc.cbWndExtra = sizeof(LONG_PTR);  // the object pointer
    wc.hInstance = ThisModule();
    wc.lpszClassName = kClassName;
    g_registered = RegisterClassExA(&wc) != 0;
  }
  return g_registered;
}

void CAsyncDispatchWin32::UnregisterWindowClass() {
  std::lock_guard<std::mutex> lock(g_classLock);
  if (--g_living == 0 && g_registered) {
    UnregisterClassA(kClassName, ThisModule());
    g_registered = false;
  }
}

CAsyncDispatchWin32::CAsyncDispatchWin32() : m_ownerThread(GetCurrentThreadId()) {
  RegisterWindowClass();
  // WM_NCCREATE stores the handle in m_window. A message-only window: it is never shown, and
  // without a place among the desktop's windows Wine makes it without its display driver's
  // window, which took most of a plug-in load's 5-8 ms for this window.
  CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), this);
}

CAsyncDispatchWin32* CAsyncDispatchWin32::Create() {
  auto* dispatch = new (std::nothrow) CAsyncDispatchWin32();
  if (dispatch != nullptr && dispatch->m_window == nullptr) {
    TracePrintf("AsyncDispatch: window creation failed\n");
    delete dispatch;
    return nullptr;
  }
  return dispatch;
}

CAsyncDispatchWin32::~CAsyncDispatchWin32() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  if (m_window != nullptr) DestroyWindow(m_window);  // the timers die with it
  m_window = nullptr;
  m_queue.Clear();
  m_timers.Clear();
  UnregisterWindowClass();
}

bool CAsyncDispatchWin32::CreateTimer(IAsyncDispatchHandler* handler, int* outId) {
  TESKA_THREAD_CHECK(m_ownerCheck);  // the timer map has no lock
  return m_timers.Reserve(handler, outId);
}

bool CAsyncDispatchWin32::SetTimerPeriod(int id, int periodMs) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  AsyncDispatchTimer* timer = m_timers.Find(id);
  if (timer == nullptr) return false;
  if (periodMs >= 1) {
    if (m_window != nullptr) SetTimer(m_window, UINT_PTR(id), UINT(periodMs), nullptr);
    timer->period = periodMs;
  } else {
    if (m_window != nullptr) KillTimer(m_window, UINT_PTR(id));
    timer->period = 0;
  }
  return true;
}

bool CAsyncDispatchWin32::DeleteTimer(int id) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  AsyncDispatchTimer* timer = m_timers.Find(id);
  if (timer == nullptr) return false;
  if (timer->period != 0 && m_window != nullptr) KillTimer(m_window, UINT_PTR(id));
  m_timers.Erase(id);
  return true;
}

intptr_t CAsyncDispatchWin32::Dispatch(IAsyncDispatchHandler* handler, uintptr_t data, int argument, bool forceQueue) {
  if (!forceQueue && GetCurrentThreadId() == m_ownerThread) return handler->OnAsyncDispatch(data, argument);
  m_queue.Push(AsyncDispatchCall{handler, data, argument});
  Wake();
  return 0;
}

void CAsyncDispatchWin32::PostNotice(IAsyncDispatchHandler* handler, int kind, intptr_t value) {
  // A merged notice rides on the wake-up its waiting notice already posted.
  if (m_queue.PushNotice(handler, kind, value)) Wake();
}

void CAsyncDispatchWin32::Wake() {
  // Without a window there is no one to wake (a null window would post to the calling thread).
  if (HWND window = m_window) PostMessageA(window, WM_ASYNCDISPATCH, 0, 0);
}

void CAsyncDispatchWin32::DropCalls(IAsyncDispatchHandler* handler) { m_queue.DropHandler(handler); }

void CAsyncDispatchWin32::PostMIAddBuffer(uintptr_t inputHandle, void* header) {
  if (m_window != nullptr) {
    PostMessageA(m_window, WM_MIADDBUFFER, WPARAM(inputHandle), reinterpret_cast<LPARAM>(header));
  }
}

void CAsyncDispatchWin32::Drain() {
  // Every queued call runs, also those queued while this runs; later wake-ups may find it empty.
  // A call may destroy this dispatcher: then nothing of it is touched again.
  const std::shared_ptr<const bool> alive = m_life.Watch();
  AsyncDispatchItem item;
  // A call that throws is stopped and traced on its own; the calls queued behind it still run.
  while (*alive && m_queue.Pop(&item)) PvlCallAtBoundary("posted call", [&] { item.Run(); });
}

LRESULT CALLBACK CAsyncDispatchWin32::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<CAsyncDispatchWin32*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(self));
    self->m_window = window;
    return TRUE;
  }
  auto* self = reinterpret_cast<CAsyncDispatchWin32*>(GetWindowLongPtrA(window, 0));
  if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      SetWindowLongPtrA(window, 0, 0);
      self->m_window = nullptr;
      return 0;
    case WM_TIMER:
      if (AsyncDispatchTimer* timer = self->m_timers.Find(int(wParam)))
        PvlCallAtBoundary("OnTimer", [&] { timer->handler->OnTimer(int(wParam)); });
      return 0;
    case WM_ASYNCDISPATCH:
      self->Drain();
      return 0;
    case WM_MIADDBUFFER:
      if (wParam == 0 || lParam == 0) {
        TracePrintf("WM_MIADDBUFFER: hmi and/or pmh are invalid.\n");
      } else if (!MIDIInReturnBuffer(uintptr_t(wParam), reinterpret_cast<void*>(lParam))) {
        // The device was closed meanwhile, or the buffer is not one of its pool: dropped.
        TracePrintf("WM_MIADDBUFFER: buffer of a closed device dropped.\n");
      }
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace AsyncDispatchWIN32

IAsyncDispatch* CreateAsyncDispatch() { return AsyncDispatchWIN32::CAsyncDispatchWin32::Create(); }

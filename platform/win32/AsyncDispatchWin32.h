#pragma once
// The dispatcher on Win32: a message-only window (child of HWND_MESSAGE) of class "AsyncDispatch" on the
// owner thread carries the timers (WM_TIMER with ids 128..1151), the wake-ups of the cross-thread
// queue (WM_ASYNCDISPATCH) and the return of MIDI input buffers (WM_MIADDBUFFER). Made and
// destroyed on the owner thread, which runs a message loop.
#include <windows.h>

#include "platform/AsyncDispatchQueue.h"
#include "platform/ThreadCheck.h"

namespace AsyncDispatchWIN32 {

constexpr UINT WM_ASYNCDISPATCH = WM_USER;
constexpr UINT WM_MIADDBUFFER = WM_USER + 1;

class CAsyncDispatchWin32 : public IAsyncDispatch {
 public:
  // A dispatcher bound to the calling thread; null when its window cannot be created (a dispatcher
  // without a window would lose every cross-thread call) or memory runs out.
  static CAsyncDispatchWin32* Create();
  // Destroys the window (and its timers); calls still queued never run. Owner thread.
  ~CAsyncDispatchWin32() override;

  bool CreateTimer(IAsyncDispatchHandler* handler, int* outId) override;
  bool SetTimerPeriod(int id, int periodMs) override;
  bool DeleteTimer(int id) override;
  intptr_t Dispatch(IAsyncDispatchHandler* handler, uintptr_t data, int argument, bool forceQueue) override;
  void PostNotice(IAsyncDispatchHandler* handler, int kind, intptr_t value) override;
  void DropCalls(IAsyncDispatchHandler* handler) override;
  void PostMIAddBuffer(uintptr_t inputHandle, void* header) override;

  HWND Window() const { return m_window; }
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  CAsyncDispatchWin32();
  static bool RegisterWindowClass();
  static void UnregisterWindowClass();
  void Drain();
  void Wake();

  // The owner thread: the timer operations and the destructor are checked against it.
  CThreadCheck m_ownerCheck;
  DWORD m_ownerThread;
  HWND m_window = nullptr;
  AsyncDispatchTimers m_timers;
  AsyncDispatchQueue m_queue;
  AsyncDispatchLife m_life;
};

}  // namespace AsyncDispatchWIN32

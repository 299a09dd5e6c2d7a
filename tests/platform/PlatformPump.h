#pragma once
// Runs the calling thread's event loop for a while, as the host's GUI thread would: the Win32
// message loop, or natively the thread's CPvlEventLoop. Returns when done() is true or after
// maxMs of real time; the result is done().
#include <chrono>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/posix/EventLoop.h"
#endif

inline bool PumpEventsUntil(const std::function<bool()>& done, int maxMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
#ifdef _WIN32
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
#else
    CPvlEventLoop::ForCurrentThread()->RunOnce(2);
#endif
  }
}

inline void PumpEventsFor(int ms) {
  PumpEventsUntil([] { return false; }, ms);
}

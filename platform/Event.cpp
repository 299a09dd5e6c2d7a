#include "platform/Event.h"

#include <chrono>

#include "platform/Clock.h"

namespace N58237 {

namespace {
// The system clock installed at start-up. When another clock is installed (a test's virtual
// clock) its time moves independently of real time, so timed waits check it in short real slices.
IPvlClock* const g_startupClock = PvlGetClock();
constexpr uint64_t kVirtualSliceMs = 1;
}  // namespace

void CPvlEvent::Set() {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_signalled = true;
  }
  m_cv.notify_all();
}

void CPvlEvent::Reset() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_signalled = false;
}

bool CPvlEvent::TakeLocked() {
  if (!m_signalled) return false;
  if (!m_manual) m_signalled = false;
  return true;
}

bool CPvlEvent::WaitMs(uint32_t ms) {
  std::unique_lock<std::mutex> lock(m_lock);
  if (ms == kWaitForever) {
    m_cv.wait(lock, [this] { return m_signalled; });
    return TakeLocked();
  }
  const uint64_t deadline = PvlClockMs() + ms;
  for (;;) {
    if (TakeLocked()) return true;
    const uint64_t now = PvlClockMs();
    if (now >= deadline) return false;
    uint64_t slice = deadline - now;
    if (PvlGetClock() != g_startupClock && slice > kVirtualSliceMs) slice = kVirtualSliceMs;
    m_cv.wait_for(lock, std::chrono::milliseconds(slice));
  }
}

}  // namespace N58237

#include "platform/Event.h"

#include <chrono>
#include <list>

#include "platform/Clock.h"

namespace N58237 {

namespace {
// The system clock installed at start-up. When another clock is installed (a test's virtual
// clock) its time moves independently of real time: timed waits register here and are ended by
// PvlClockMoved. A long real slice only guards against a clock that never reports its moves.
IPvlClock* const g_startupClock = PvlGetClock();
constexpr auto kVirtualGuardSlice = std::chrono::milliseconds(50);

struct TimedWaiter {
  CPvlEvent* event;
  uint64_t deadlineMs;
  std::thread::id thread;
  bool expired;  // set under the event's lock by the thread that moved the clock
};

// Lock order: this lock, then an event's lock.
std::mutex g_waitersLock;
std::list<TimedWaiter*> g_waiters;
}  // namespace

void CPvlEvent::Set() {
  // Notifies under the lock: a waiter that returns may destroy the event at once (an event that
  // marks the end of an object's use), and must not do so while this call still touches it.
  std::lock_guard<std::mutex> lock(m_lock);
  m_signalled = true;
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
  if (ms != kWaitForever && PvlGetClock() != g_startupClock) return WaitVirtual(ms);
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
    m_cv.wait_for(lock, std::chrono::milliseconds(deadline - now));
  }
}

bool CPvlEvent::WaitVirtual(uint32_t ms) {
  TimedWaiter waiter{this, PvlClockMs() + ms, std::this_thread::get_id(), false};
  std::list<TimedWaiter*>::iterator entry;
  {
    std::lock_guard<std::mutex> lock(g_waitersLock);
    entry = g_waiters.insert(g_waiters.end(), &waiter);
  }
  bool signalled;
  {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
      if (TakeLocked()) {
        signalled = true;
        break;
      }
      if (waiter.expired || PvlClockMs() >= waiter.deadlineMs) {
        signalled = false;
        break;
      }
      m_cv.wait_for(lock, kVirtualGuardSlice);
    }
  }
  std::lock_guard<std::mutex> lock(g_waitersLock);
  g_waiters.erase(entry);
  return signalled;
}

void PvlClockMoved() {
  const uint64_t now = PvlClockMs();
  std::lock_guard<std::mutex> lock(g_waitersLock);
  for (TimedWaiter* w : g_waiters) {
    if (now < w->deadlineMs) continue;
    {
      std::lock_guard<std::mutex> eventLock(w->event->m_lock);
      w->expired = true;
    }
    w->event->m_cv.notify_all();
  }
}

bool PvlIsInTimedWait(std::thread::id thread) {
  std::lock_guard<std::mutex> lock(g_waitersLock);
  for (const TimedWaiter* w : g_waiters)
    if (w->thread == thread) return true;
  return false;
}

}  // namespace N58237

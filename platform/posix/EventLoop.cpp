/*
 * Runs one thread's posted work and timers, both guarded by m_lock. RunUntil repeats RunOnce,
 * which sleeps on m_wake until there is something to do or the wait is over, and RunPending then
 * runs the work first and the due timers second. Callbacks run with the lock released, so they may
 * post, change timers, forget a client or quit.
 */
#include "platform/posix/EventLoop.h"

#include <chrono>
#include <memory>
#include <vector>

#include "platform/Clock.h"

CPvlEventLoop* CPvlEventLoop::ForCurrentThread() {
  thread_local std::unique_ptr<CPvlEventLoop> loop = std::make_unique<CPvlEventLoop>();
  return loop.get();
}

void CPvlEventLoop::Post(const void* client, std::function<void()> work) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_work.push_back(Work{client, std::move(work)});
  m_wake.notify_all();
}

void CPvlEventLoop::StartTimer(const void* client, int id, uint32_t periodMs, std::function<void()> tick) {
  // A period of 0 would be due again in every round, and RunOnce would never sleep.
  if (periodMs == 0) periodMs = 1;
  std::lock_guard<std::mutex> lock(m_lock);
  // Replaces a timer already held under this client and id; the first tick comes one full period
  // from now.
  m_timers[{client, id}] = Timer{periodMs, PvlClockMs() + periodMs, std::move(tick)};
  m_wake.notify_all();
}

void CPvlEventLoop::StopTimer(const void* client, int id) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_timers.erase({client, id});
}

void CPvlEventLoop::Forget(const void* client) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::erase_if(m_work, [client](const Work& w) { return w.client == client; });
  std::erase_if(m_timers, [client](const auto& t) { return t.first.first == client; });
}

int CPvlEventLoop::RunPending() {
  int ran = 0;
  // Only the work present now, so that work posting work cannot keep this call running for ever.
  size_t count;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    count = m_work.size();
  }
  for (; count > 0; --count) {
    Work work;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      if (m_work.empty()) break;  // a client forgot its work meanwhile
      work = std::move(m_work.front());
      m_work.pop_front();
    }
    work.run();
    ++ran;
  }
  uint64_t now = PvlClockMs();
  std::vector<std::pair<const void*, int>> due;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& [key, timer] : m_timers) {
      if (now >= timer.dueMs) due.push_back(key);
    }
  }
  for (const auto& key : due) {
    std::function<void()> tick;
    {
      // A tick may stop or restart timers; each one is looked up again.
      std::lock_guard<std::mutex> lock(m_lock);
      auto it = m_timers.find(key);
      if (it == m_timers.end() || now < it->second.dueMs) continue;
      // With period 10, due at 100 and now 135, the timer ticks once and is next due at 145. This
      // is set before the tick runs, so a stop or restart made inside the tick stands.
      it->second.dueMs = now + it->second.period;  // late ticks coalesce, as window timers do
      // A copy, since the tick may erase its own timer and with it the stored function.
      tick = it->second.tick;
    }
    tick();
    ++ran;
  }
  return ran;
}

int CPvlEventLoop::RunOnce(uint32_t maxWaitMs) {
  {
    std::unique_lock<std::mutex> lock(m_lock);
    uint32_t wait = maxWaitMs;
    uint64_t now = PvlClockMs();
    for (const auto& entry : m_timers) {
      uint64_t due = entry.second.dueMs;
      wait = due <= now ? 0 : uint32_t(std::min<uint64_t>(wait, due - now));
      if (wait == 0) break;
    }
    // A notify sent while nobody waits is lost, so the queue and both flags are checked under the
    // lock before sleeping.
    if (m_work.empty() && !m_woken && !m_quit && wait > 0) {
      m_wake.wait_for(lock, std::chrono::milliseconds(wait));
    }
    m_woken = false;
  }
  return RunPending();
}

void CPvlEventLoop::Run() {
  RunUntil([] { return false; });
}

bool CPvlEventLoop::RunUntil(const std::function<bool()>& done, uint32_t maxWaitPerRoundMs) {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      if (m_quit) {
        // The quit request is used up here, so the loop can be run again. With nested runs it ends
        // only the innermost one.
        m_quit = false;
        return false;
      }
    }
    if (done()) return true;
    RunOnce(maxWaitPerRoundMs);
  }
}

void CPvlEventLoop::Quit() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_quit = true;
  m_wake.notify_all();
}

void CPvlEventLoop::Wake() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_woken = true;
  m_wake.notify_all();
}

/*
 * Runs dispatched calls, buffer returns and timers when the test pumps, instead of from a message
 * loop. Other threads queue work here; a call made on the constructing thread runs at once unless
 * queuing is forced. A pump drains calls and returned buffers until none are left, then fires the
 * timers that are due by the installed clock. Handlers run with the lock released, so they can
 * call back into the dispatcher.
 */
#include "tests/support/ManualDispatch.h"

#include "platform/Clock.h"
#include "platform/MIDIPort.h"

CManualDispatch::CManualDispatch() : m_owner(std::this_thread::get_id()) {}

CManualDispatch::~CManualDispatch() { m_queue.Clear(); }

bool CManualDispatch::CreateTimer(IAsyncDispatchHandler* handler, int* outId) {
  std::lock_guard<std::mutex> lock(m_lock);
  // Takes the lowest free id, so a deleted timer's id is used again. The new timer has period 0
  // and stays idle until SetTimerPeriod gives it one.
  for (int id = kAsyncDispatchFirstTimerId; id < kAsyncDispatchFirstTimerId + kAsyncDispatchTimerCount; ++id) {
    if (m_timers.count(id) == 0) {
      m_timers[id] = Timer{handler, 0, 0};
      *outId = id;
      return true;
    }
  }
  return false;
}

bool CManualDispatch::SetTimerPeriod(int id, int periodMs) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto it = m_timers.find(id);
  if (it == m_timers.end()) return false;
  // Zero or a negative period stops the timer but keeps its id. Setting a period restarts the
  // interval: 50 ms set at 1,000 makes it first due at 1,050, whatever ran before.
  it->second.period = periodMs > 0 ? periodMs : 0;
  it->second.lastMs = PvlClockMs();
  return true;
}

bool CManualDispatch::DeleteTimer(int id) {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_timers.erase(id) != 0;
}

intptr_t CManualDispatch::Dispatch(IAsyncDispatchHandler* handler, uintptr_t data, int argument, bool forceQueue) {
  if (!forceQueue && std::this_thread::get_id() == m_owner) {
    {
      std::lock_guard<std::mutex> lock(m_lock);
      ++m_immediate;
    }
    return handler->OnAsyncDispatch(data, argument);
  }
  m_queue.Push(AsyncDispatchCall{handler, data, argument});
  // A queued call has no result yet, so the caller gets 0, which cannot be told from a handler
  // that returned 0.
  return 0;
}

void CManualDispatch::PostNotice(IAsyncDispatchHandler* handler, int kind, intptr_t value) {
  m_queue.PushNotice(handler, kind, value);
}

void CManualDispatch::DropCalls(IAsyncDispatchHandler* handler) { m_queue.DropHandler(handler); }

void CManualDispatch::PostMIAddBuffer(uintptr_t inputHandle, void* header) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_buffers.push_back(BufferReturn{inputHandle, header});
}

int CManualDispatch::Pump() {
  int ran = 0;
  // A handler may destroy this dispatcher. The shared flag outlives it, and once it reads false no
  // member may be touched, so the count is returned at once.
  const std::shared_ptr<const bool> alive = m_life.Watch();
  for (bool more = true; more;) {
    more = false;
    AsyncDispatchItem item;
    while (m_queue.Pop(&item)) {
      ++ran;
      item.Run();
      if (!*alive) return ran;
    }
    for (;;) {
      BufferReturn buffer;
      {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_buffers.empty()) break;
        buffer = m_buffers.front();
        m_buffers.erase(m_buffers.begin());
      }
      ++ran;
      more = true;  // a device may answer a returned buffer with more input
      bool returned = MIDIInReturnBuffer(buffer.inputHandle, buffer.header);
      std::lock_guard<std::mutex> lock(m_lock);
      ++(returned ? m_returned : m_dropped);
    }
  }
  // Due timers, by id; a handler may create or delete timers while it runs.
  uint64_t now = PvlClockMs();
  // Ids are collected first because handlers may change m_timers, which would upset a loop over
  // it.
  std::vector<int> due;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& [id, timer] : m_timers) {
      if (timer.period > 0 && now >= timer.lastMs + uint64_t(timer.period)) due.push_back(id);
    }
  }
  for (int id : due) {
    IAsyncDispatchHandler* handler = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_lock);
      auto it = m_timers.find(id);
      // An earlier handler in this round may have deleted or stopped this timer, so it is looked
      // up again.
      if (it == m_timers.end() || it->second.period <= 0) continue;
      // Missed intervals are not made up: with period 100, last run at 1,000 and now 1,350, the
      // timer fires once and is next due at 1,450.
      it->second.lastMs = now;
      handler = it->second.handler;
    }
    ++ran;
    handler->OnTimer(id);
    if (!*alive) return ran;
  }
  return ran;
}

int CManualDispatch::PumpAll(int maxRounds) {
  int total = 0;
  const std::shared_ptr<const bool> alive = m_life.Watch();
  // The round limit ends the loop when handlers keep queuing new work. The life flag is tested
  // before another Pump, as the last one may have destroyed this object.
  for (int i = 0; i < maxRounds && *alive; ++i) {
    int ran = Pump();
    if (ran == 0) break;
    total += ran;
  }
  return total;
}

size_t CManualDispatch::QueuedCount() {
  std::lock_guard<std::mutex> lock(m_lock);
  // Timers that are due are not counted, so 0 here does not mean that Pump would run nothing.
  return m_queue.Size() + m_buffers.size();
}

int CManualDispatch::TimerPeriod(int id) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto it = m_timers.find(id);
  // -1 means there is no such timer, while 0 means it exists but is stopped.
  return it == m_timers.end() ? -1 : it->second.period;
}

int CManualDispatch::TimerCount() {
  std::lock_guard<std::mutex> lock(m_lock);
  return int(m_timers.size());
}

int CManualDispatch::BuffersReturned() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_returned;
}

int CManualDispatch::BuffersDropped() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_dropped;
}

int CManualDispatch::ImmediateCalls() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_immediate;
}

/*
 * Carries calls to the owner thread: Dispatch and PostNotice put an item in m_queue and post a
 * Drain to the owner's event loop, which pops and runs the items there. Timer ids come from
 * m_timers while the loop does the timing, and its ticks come back through OnTick. Work and timers
 * are registered in the loop under this object's address, so the destructor can withdraw them
 * together.
 */
#include "platform/posix/AsyncDispatchLoop.h"

#include <new>

#include "platform/MIDIPort.h"
#include "platform/Trace.h"

CAsyncDispatchLoop::CAsyncDispatchLoop()
    : m_owner(std::this_thread::get_id()), m_loop(CPvlEventLoop::ForCurrentThread()) {}

CAsyncDispatchLoop* CAsyncDispatchLoop::Create() { return new (std::nothrow) CAsyncDispatchLoop(); }

CAsyncDispatchLoop::~CAsyncDispatchLoop() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  // The posted lambdas and ticks capture this, so they must leave the loop before the members they
  // use are destroyed.
  m_loop->Forget(this);
  m_queue.Clear();
}

bool CAsyncDispatchLoop::CreateTimer(IAsyncDispatchHandler* handler, int* outId) {
  TESKA_THREAD_CHECK(m_ownerCheck);  // the timer map has no lock
  return m_timers.Reserve(handler, outId);
}

bool CAsyncDispatchLoop::SetTimerPeriod(int id, int periodMs) {
  TESKA_THREAD_CHECK(m_ownerCheck);  // the timer map has no lock
  AsyncDispatchTimer* timer = m_timers.Find(id);
  if (timer == nullptr) return false;
  // A period below 1 stops the timer but keeps its id, so a later call can start it again. Period
  // 0 in the record marks it as stopped, which DeleteTimer checks.
  if (periodMs >= 1) {
    m_loop->StartTimer(this, id, uint32_t(periodMs), [this, id] { OnTick(id); });
    timer->period = periodMs;
  } else {
    m_loop->StopTimer(this, id);
    timer->period = 0;
  }
  return true;
}

bool CAsyncDispatchLoop::DeleteTimer(int id) {
  TESKA_THREAD_CHECK(m_ownerCheck);  // the timer map has no lock
  AsyncDispatchTimer* timer = m_timers.Find(id);
  if (timer == nullptr) return false;
  if (timer->period != 0) m_loop->StopTimer(this, id);
  m_timers.Erase(id);
  return true;
}

void CAsyncDispatchLoop::OnTick(int id) {
  if (AsyncDispatchTimer* timer = m_timers.Find(id)) timer->handler->OnTimer(id);
}

intptr_t CAsyncDispatchLoop::Dispatch(IAsyncDispatchHandler* handler, uintptr_t data, int argument, bool forceQueue) {
  // On the owner thread the handler runs at once, ahead of calls still queued, and its result is
  // returned. A queued call gives 0, since its result is not known yet.
  if (!forceQueue && std::this_thread::get_id() == m_owner) return handler->OnAsyncDispatch(data, argument);
  m_queue.Push(AsyncDispatchCall{handler, data, argument});
  m_loop->Post(this, [this] { Drain(); });
  return 0;
}

void CAsyncDispatchLoop::PostNotice(IAsyncDispatchHandler* handler, int kind, intptr_t value) {
  // A merged notice rides on the wake-up its waiting notice already posted.
  if (m_queue.PushNotice(handler, kind, value)) m_loop->Post(this, [this] { Drain(); });
}

void CAsyncDispatchLoop::DropCalls(IAsyncDispatchHandler* handler) { m_queue.DropHandler(handler); }

void CAsyncDispatchLoop::PostMIAddBuffer(uintptr_t inputHandle, void* header) {
  m_loop->Post(this, [inputHandle, header] {
    if (inputHandle == 0 || header == nullptr) {
      TracePrintf("WM_MIADDBUFFER: hmi and/or pmh are invalid.\n");
    } else {
      MIDIInReturnBuffer(inputHandle, header);
    }
  });
}

// One run empties the queue, so wake-ups posted for items it has already run find nothing to do.
void CAsyncDispatchLoop::Drain() {
  // A call may destroy this dispatcher: then nothing of it is touched again.
  const std::shared_ptr<const bool> alive = m_life.Watch();
  AsyncDispatchItem item;
  while (*alive && m_queue.Pop(&item)) item.Run();
}

IAsyncDispatch* CreateAsyncDispatch() { return CAsyncDispatchLoop::Create(); }

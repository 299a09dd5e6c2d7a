/*
 * Holds deferred calls and merging notices in arrival order, and keeps the table of timers. Each
 * public queue method takes the lock itself, while Run works on the copy that Pop made, outside
 * the lock, so a handler may post again. The map of waiting notices refers to entries by sequence
 * number and must stay in step with the deque.
 */
#include "platform/AsyncDispatchQueue.h"

#include <algorithm>

void AsyncDispatchItem::Run() const {
  if (isNotice) {
    handler->OnAsyncNotice(notice);
  } else {
    handler->OnAsyncDispatch(call.data, call.argument);
  }
}

void AsyncDispatchQueue::Push(const AsyncDispatchCall& call) {
  AsyncDispatchItem item;
  item.handler = call.handler;
  item.call = call;
  std::lock_guard<std::mutex> lock(m_lock);
  m_items.push_back(item);
}

bool AsyncDispatchQueue::PushNotice(IAsyncDispatchHandler* handler, int kind, intptr_t value) {
  std::lock_guard<std::mutex> lock(m_lock);
  auto waiting = m_waitingNotices.find(NoticeKey(handler, kind));
  if (waiting != m_waitingNotices.end()) {
    // With 5 entries taken, a notice numbered 7 sits at position 2.
    AsyncNotice& notice = m_items[size_t(waiting->second - m_taken)].notice;
    notice.value = value;
    ++notice.count;
    return false;
  }
  AsyncDispatchItem item;
  item.handler = handler;
  item.isNotice = true;
  item.notice.kind = kind;
  item.notice.value = value;
  // Read before the push, so the size is the position the new entry will get.
  m_waitingNotices.emplace(NoticeKey(handler, kind), m_taken + m_items.size());
  m_items.push_back(item);
  return true;
}

bool AsyncDispatchQueue::Pop(AsyncDispatchItem* item) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_items.empty()) return false;
  *item = m_items.front();
  m_items.pop_front();
  // Removing the front shifts the positions down by one; raising the count keeps the stored
  // sequence numbers right.
  ++m_taken;
  // From now on the notice is being delivered, not waiting: a new post queues a new notice.
  if (item->isNotice) m_waitingNotices.erase(NoticeKey(item->handler, item->notice.kind));
  return true;
}

// The caller holds m_lock, which is not recursive, so this must not lock it again.
void AsyncDispatchQueue::IndexNotices() {
  m_waitingNotices.clear();
  for (size_t i = 0; i < m_items.size(); ++i) {
    const AsyncDispatchItem& item = m_items[i];
    if (item.isNotice) m_waitingNotices.emplace(NoticeKey(item.handler, item.notice.kind), m_taken + i);
  }
}

void AsyncDispatchQueue::DropHandler(IAsyncDispatchHandler* handler) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::erase_if(m_items, [handler](const AsyncDispatchItem& item) { return item.handler == handler; });
  IndexNotices();  // the entries after a removed one moved forward
}

void AsyncDispatchQueue::Clear() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_taken += m_items.size();
  m_items.clear();
  m_waitingNotices.clear();
}

size_t AsyncDispatchQueue::Size() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_items.size();
}

bool AsyncDispatchTimers::Reserve(IAsyncDispatchHandler* handler, int* outId) {
  // The map is ordered: the first gap in the run of ids from 128 is the lowest free one.
  int id = kAsyncDispatchFirstTimerId;
  for (const auto& entry : m_timers) {
    if (entry.first != id) break;
    ++id;
  }
  // With ids 128 to 1151 in use the walk ends at 1152, and outId stays untouched.
  if (id >= kAsyncDispatchFirstTimerId + kAsyncDispatchTimerCount) return false;
  m_timers.emplace(id, AsyncDispatchTimer{handler, 0});
  *outId = id;
  return true;
}

// The pointer stays valid while other ids come and go, until this one is erased or the table
// cleared.
AsyncDispatchTimer* AsyncDispatchTimers::Find(int id) {
  auto it = m_timers.find(id);
  return it == m_timers.end() ? nullptr : &it->second;
}

bool AsyncDispatchTimers::Erase(int id) { return m_timers.erase(id) != 0; }

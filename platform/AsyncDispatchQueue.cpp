#include "platform/AsyncDispatchQueue.h"

#include <algorithm>

void AsyncDispatchQueue::Push(const AsyncDispatchCall& call) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_calls.push_back(call);
}

bool AsyncDispatchQueue::Pop(AsyncDispatchCall* call) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_calls.empty()) return false;
  *call = m_calls.front();
  m_calls.pop_front();
  return true;
}

void AsyncDispatchQueue::DropHandler(IAsyncDispatchHandler* handler) {
  std::lock_guard<std::mutex> lock(m_lock);
  std::erase_if(m_calls, [handler](const AsyncDispatchCall& c) { return c.handler == handler; });
}

void AsyncDispatchQueue::Clear() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_calls.clear();
}

size_t AsyncDispatchQueue::Size() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_calls.size();
}

bool AsyncDispatchTimers::Reserve(IAsyncDispatchHandler* handler, int* outId) {
  // The map is ordered: the first gap in the run of ids from 128 is the lowest free one.
  int id = kAsyncDispatchFirstTimerId;
  for (const auto& entry : m_timers) {
    if (entry.first != id) break;
    ++id;
  }
  if (id >= kAsyncDispatchFirstTimerId + kAsyncDispatchTimerCount) return false;
  m_timers.emplace(id, AsyncDispatchTimer{handler, 0});
  *outId = id;
  return true;
}

AsyncDispatchTimer* AsyncDispatchTimers::Find(int id) {
  auto it = m_timers.find(id);
  return it == m_timers.end() ? nullptr : &it->second;
}

bool AsyncDispatchTimers::Erase(int id) { return m_timers.erase(id) != 0; }

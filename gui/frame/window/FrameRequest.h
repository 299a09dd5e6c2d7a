#pragma once
// The main window's request queue: pages and menu handlers post a FrameRequest, and the main
// window's idle tick takes at most one per tick and opens what it asks for, so a modal window is
// never opened inside the mouse handling that asked for it. Any thread may post; the queue has
// its own lock; first in, first out, no limit.
#include <list>

#include "platform/CriticalSection.h"

namespace N58237 {

enum FrameRequestType : int {
  FRQ_ABOUT = 0,
  FRQ_SELECTBROWSER = 1,
  FRQ_WRITE = 2,
  FRQ_PARAMBROWSER = 3,
};

// type: FrameRequestType (other values are taken and dropped); a, b, c: browser type, section
// kind and parameter id for the browsers, 0 otherwise.
struct FrameRequest {
  int type;
  int a;
  int b;
  int c;
};

class FrameRequestQueue {
 public:
  void Post(const FrameRequest& request) {
    CPvlScopedLock lock(&m_lock);
    m_requests.push_back(request);
  }
  // False when empty; else the oldest request, taken from the queue.
  bool Pop(FrameRequest* out) {
    CPvlScopedLock lock(&m_lock);
    if (m_requests.empty() || out == nullptr) return false;
    *out = m_requests.front();
    m_requests.pop_front();
    return true;
  }
  size_t Size() {
    CPvlScopedLock lock(&m_lock);
    return m_requests.size();
  }

 private:
  std::list<FrameRequest> m_requests;
  CPvlCriticalSection m_lock;
};

}  // namespace N58237

/*
 * Holds at most one thread per object: a nonzero m_handle means a thread not joined yet, so Start
 * and the destructor both join first.
 */
#include "platform/XThread.h"

#include "platform/PlatformOs.h"

CXThread::~CXThread() { Join(); }

uint32_t CXThread::ThreadEntry(void* proc) { return static_cast<IXThreadProc*>(proc)->ThreadProc(); }

bool CXThread::Start(IXThreadProc* proc, ThreadPriority priority) {
  Join();
  m_handle = pvl_os::StartThread(&CXThread::ThreadEntry, proc, priority == ThreadPriority::TimeCritical);
  return m_handle != 0;
}

void CXThread::Join() {
  if (m_handle == 0) return;
  pvl_os::JoinThread(m_handle);
  m_handle = 0;
}

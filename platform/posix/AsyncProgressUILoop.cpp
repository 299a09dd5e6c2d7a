/*
 * Keeps a modal progress dialog as plain state behind m_lock. Open resets that state, RunModal
 * runs the GUI thread's event loop until EndModal or Close changes a flag it watches, and Close
 * detaches the handler. SetProgress and EndModal have no thread check, so a worker can report and
 * finish while the GUI thread is inside RunModal.
 */
#include "platform/posix/AsyncProgressUILoop.h"

#include <new>

CAsyncProgressUILoop* CAsyncProgressUILoop::Create() { return new (std::nothrow) CAsyncProgressUILoop(); }

CAsyncProgressUILoop::~CAsyncProgressUILoop() { Close(); }

bool CAsyncProgressUILoop::Open(void*, const char* caption, bool cancelEnabled, IAsyncProgressHandler* handler) {
  TESKA_THREAD_CHECK(m_guiThread);
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_open) return false;
  m_open = true;
  m_endPending = false;
  m_loop = CPvlEventLoop::ForCurrentThread();
  m_caption = caption ? caption : "";
  m_cancelEnabled = cancelEnabled;
  m_handler = handler;
  m_text.clear();
  m_position = 0;
  AsyncProgressSetCurrentDialog(this);
  return true;
}

bool CAsyncProgressUILoop::RunModal() {
  TESKA_THREAD_CHECK(m_guiThread);
  CPvlEventLoop* loop;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_open || m_looping) return false;
    m_looping = true;
    loop = m_loop;
  }
  // An EndModal that came between Open and this call is not lost: m_endPending is still set, so
  // the first check ends the loop. m_lock is released here because the work run by the loop may
  // call this object's other methods.
  loop->RunUntil([this] {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_endPending || !m_open;
  });
  std::lock_guard<std::mutex> lock(m_lock);
  // Cleared so that a dialog still open can be run modally again.
  m_endPending = false;
  m_looping = false;
  return true;
}

void CAsyncProgressUILoop::Close() {
  TESKA_THREAD_CHECK(m_guiThread);
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_open) return;
  m_open = false;
  m_handler = nullptr;
  if (m_loop != nullptr) m_loop->Wake();
  AsyncProgressSetCurrentDialog(nullptr);
}

bool CAsyncProgressUILoop::IsOpen() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_open;
}

bool CAsyncProgressUILoop::SetTitle(const char* text) {
  TESKA_THREAD_CHECK(m_guiThread);
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_open) return false;
  m_caption = text ? text : "";
  return true;
}

bool CAsyncProgressUILoop::EnableCancel(bool enable) {
  TESKA_THREAD_CHECK(m_guiThread);
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_open) return false;
  m_cancelEnabled = enable;
  return true;
}

void CAsyncProgressUILoop::SetProgress(const char* text, int total, int done) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_open) return;
  m_text = text ? text : "";
  m_position = AsyncProgressPosition(total, done);
}

void CAsyncProgressUILoop::EndModal() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_open) return;
  m_endPending = true;
  // Wake takes the loop's own lock while m_lock is held. The opposite nesting does not occur,
  // because RunUntil calls its predicate with the loop's lock released, so the two locks cannot
  // deadlock.
  m_loop->Wake();
}

bool CAsyncProgressUILoop::PressCancel() {
  IAsyncProgressHandler* handler;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_open || !m_cancelEnabled || m_handler == nullptr) return false;
    handler = m_handler;
  }
  // Called with m_lock released: the handler may call Close, SetProgress or EndModal, which lock
  // the same non-recursive mutex.
  handler->OnCancel();
  return true;
}

std::string CAsyncProgressUILoop::Text() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_text;
}

int CAsyncProgressUILoop::Position() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_position;
}

std::string CAsyncProgressUILoop::Caption() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_caption;
}

IAsyncProgressUI* CreateAsyncProgressUI() { return CAsyncProgressUILoop::Create(); }

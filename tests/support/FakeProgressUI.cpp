/*
 * Plays a progress dialog with flags, counters and recorded updates, all guarded by one mutex.
 * Open resets the state of the dialog, and RunModal then loops until EndModal sets m_endPending or
 * Close clears m_open; both wake the loop through m_wake. Callbacks and the handler are copied
 * under the lock and called after it is released, because std::mutex is not recursive and they may
 * call back into the dialog.
 */
#include "tests/support/FakeProgressUI.h"

#include <chrono>

namespace {
// Stands for the dialog's window while one is open (AsyncProgressCurrentDialog).
int g_fakeDialogWindow;
}  // namespace

CFakeProgressUI::~CFakeProgressUI() { Close(); }

bool CFakeProgressUI::Open(void* ownerWindow, const char* caption, bool cancelEnabled, IAsyncProgressHandler* handler) {
  std::function<void(CFakeProgressUI&)> onOpen;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // Noted before the checks, so Owner() also reports the window of an Open that failed.
    m_owner = ownerWindow;
    if (m_open || m_failOpen) return false;
    m_open = true;
    // An end left over from an earlier dialog would stop the new loop at once. An EndModal that
    // comes after this line but before RunModal stays pending, and RunModal then runs only the
    // start callback.
    m_endPending = false;
    m_caption = caption ? caption : "";
    m_cancelEnabled = cancelEnabled;
    m_handler = handler;
    m_updates.clear();
    ++m_openCount;
    AsyncProgressSetCurrentDialog(&g_fakeDialogWindow);
    onOpen = m_onOpen;
  }
  // Outside the lock: the callback may call back into the dialog.
  if (onOpen) onOpen(*this);
  return true;
}

bool CFakeProgressUI::RunModal() {
  std::function<void(CFakeProgressUI&)> onStart, onIdle;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // A second loop cannot start inside the first, for example from an idle callback.
    if (!m_open || m_looping) return false;
    m_looping = true;
    ++m_modalRuns;
    onStart = m_onStart;
    onIdle = m_onIdle;
  }
  if (onStart) onStart(*this);
  // The end is tested before the idle callback, so an end raised by the start callback runs no
  // idle round, and again after it, so an end raised while idling does not wait first.
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_lock);
      if (m_endPending || !m_open) break;
    }
    if (onIdle) onIdle(*this);
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_endPending || !m_open) break;
    // The test above and this wait share one lock, so no wake-up is lost between them. The timeout
    // keeps the idle rounds coming when nobody notifies.
    m_wake.wait_for(lock, std::chrono::milliseconds(1));
  }
  std::lock_guard<std::mutex> lock(m_lock);
  // Consumes the end, so a later RunModal on the same open dialog can loop again.
  m_endPending = false;
  m_looping = false;
  return true;
}

void CFakeProgressUI::Close() {
  std::lock_guard<std::mutex> lock(m_lock);
  // Closing a dialog that is not open, as the destructor may do, leaves the current-dialog pointer
  // alone.
  if (!m_open) return;
  m_open = false;
  // Only the handler is dropped; caption and updates stay readable after closing.
  m_handler = nullptr;
  m_wake.notify_all();
  AsyncProgressSetCurrentDialog(nullptr);
}

bool CFakeProgressUI::IsOpen() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_open;
}

bool CFakeProgressUI::SetTitle(const char* text) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_open) return false;
  m_caption = text ? text : "";
  return true;
}

bool CFakeProgressUI::EnableCancel(bool enable) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_open) return false;
  m_cancelEnabled = enable;
  return true;
}

void CFakeProgressUI::SetProgress(const char* text, int total, int done) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_open) return;
  m_updates.push_back(Update{text ? text : "", AsyncProgressPosition(total, done)});
}

void CFakeProgressUI::EndModal() {
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_open) return;
  m_endPending = true;
  m_wake.notify_all();
}

void CFakeProgressUI::SetOnOpen(std::function<void(CFakeProgressUI&)> callback) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_onOpen = std::move(callback);
}

void CFakeProgressUI::SetOnModalStart(std::function<void(CFakeProgressUI&)> callback) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_onStart = std::move(callback);
}

void CFakeProgressUI::SetOnModalIdle(std::function<void(CFakeProgressUI&)> callback) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_onIdle = std::move(callback);
}

void CFakeProgressUI::SetFailOpen(bool fail) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_failOpen = fail;
}

bool CFakeProgressUI::Cancel() {
  IAsyncProgressHandler* handler;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_open || !m_cancelEnabled) return false;
    handler = m_handler;
  }
  if (handler == nullptr) return false;
  // Called without the lock, so that the handler can call EndModal or Close from here.
  handler->OnCancel();
  return true;
}

bool CFakeProgressUI::PressCloseBox() {
  IAsyncProgressHandler* handler;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_open) return false;
    handler = m_handler;
  }
  if (handler == nullptr) return false;
  handler->OnCancel();
  return true;
}

void* CFakeProgressUI::Owner() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_owner;
}

std::string CFakeProgressUI::Caption() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_caption;
}

bool CFakeProgressUI::CancelEnabled() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_cancelEnabled;
}

bool CFakeProgressUI::ModalRunning() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_looping;
}

int CFakeProgressUI::OpenCount() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_openCount;
}

int CFakeProgressUI::ModalRuns() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_modalRuns;
}

std::vector<CFakeProgressUI::Update> CFakeProgressUI::Updates() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_updates;
}

std::string CFakeProgressUI::Text() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_updates.empty() ? std::string() : m_updates.back().text;
}

int CFakeProgressUI::Position() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_updates.empty() ? 0 : m_updates.back().position;
}

void CFakeProgressUI::ClearUpdates() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_updates.clear();
}

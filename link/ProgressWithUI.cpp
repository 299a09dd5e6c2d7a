/*
 * Lets one thread wait for a result that another thread delivers, with or without a modal window.
 * Arm opens the wait, Wait blocks in the dialog's loop or on the completion event, and Finish or
 * the timer tick stores the outcome and releases it. The wait state is shared under m_lock, with
 * m_waiting telling whether the outcome is still open. Arm has to come before a result can arrive,
 * since Finish ignores anything but a cancel while nothing is waiting.
 */
#include "link/ProgressWithUI.h"

#include <algorithm>
#include <cstdio>

#include "platform/AsyncProgressUI.h"
#include "platform/Clock.h"

namespace N58237 {

namespace {
constexpr int kTickMs = 100;
}

ProgressWithUI::ProgressWithUI(IAsyncDispatch* dispatcher, IAsyncProgressUI* dialog, bool owned)
    : m_dispatcher(dispatcher), m_dialog(dialog), m_owned(owned) {
  // An id of -1 makes the later timer calls skip, so a modal wait then runs without its time-out
  // tick.
  if (m_dispatcher && !m_dispatcher->CreateTimer(this, &m_timerId)) m_timerId = -1;
}

ProgressWithUI::~ProgressWithUI() {
  if (m_dispatcher) {
    // The timer and the queued calls refer to this object, so they go first, while the dispatcher
    // still exists.
    if (m_timerId >= 0) m_dispatcher->DeleteTimer(m_timerId);
    m_dispatcher->DropCalls(this);
  }
  if (m_dialog && m_dialog->IsOpen()) m_dialog->Close();
  if (m_owned) {
    delete m_dialog;
    delete m_dispatcher;
  }
}

void ProgressWithUI::Reset() {
  CPvlScopedLock lock(&m_lock);
  m_waiting = false;
  m_state = RSR_OK;
  m_useDialog = false;
  m_timeoutMs = 0;
  m_completion.Reset();
}

void ProgressWithUI::Arm(uint32_t timeoutMs, bool useDialog) {
  const bool dialog = useDialog && IsOpen();
  CPvlScopedLock lock(&m_lock);
  m_waiting = true;
  m_state = RSR_OK;
  m_useDialog = dialog;
  m_timeoutMs = timeoutMs;
  m_activityMs = PvlClockMs();
  // Both clocks start here. Time spent between Arm and Wait uses up the deadline, while a modal
  // wait restarts the activity clock in Wait.
  m_deadlineMs = m_activityMs + timeoutMs;
}

bool ProgressWithUI::IsWaiting() {
  CPvlScopedLock lock(&m_lock);
  return m_waiting;
}

RemoteResult ProgressWithUI::Wait(uint32_t ms, bool useDialog) {
  TESKA_THREAD_CHECK(m_guiCheck);
  uint64_t deadline;
  {
    CPvlScopedLock lock(&m_lock);
    m_useDialog = useDialog && m_dialog && m_dialog->IsOpen();
    // The result may have come between Arm and this call; it is then returned without blocking.
    if (!m_waiting) return m_state;
    m_timeoutMs = ms;
    deadline = m_deadlineMs;
  }
  if (useDialog && m_dialog && m_dialog->IsOpen()) {
    {
      // The lock is released again before the modal loop runs, because Finish on another thread
      // needs it to end that loop.
      CPvlScopedLock lock(&m_lock);
      m_activityMs = PvlClockMs();
    }
    if (m_timerId >= 0) m_dispatcher->SetTimerPeriod(m_timerId, kTickMs);
    // An answer that came before the loop started ended that wait without the loop and left its
    // end request behind; a loop it ends early is entered again until this wait has its own end.
    bool ran = m_dialog->RunModal();
    while (ran) {
      {
        CPvlScopedLock lock(&m_lock);
        if (!m_waiting) break;
      }
      ran = m_dialog->RunModal();
    }
    if (m_timerId >= 0) m_dispatcher->SetTimerPeriod(m_timerId, 0);
    CPvlScopedLock lock(&m_lock);
    // The loop returned false with no outcome stored, so the wait is closed as failed instead of
    // staying armed.
    if (!ran && m_waiting) {
      m_state = RSR_FAILED;
      m_waiting = false;
    }
    return m_state;
  }
  const uint64_t now = PvlClockMs();
  // With the deadline at 5000, the clock at 4200 and ms 2000, 800 ms are left. The comparison
  // keeps a passed deadline from wrapping around in the unsigned subtraction.
  const uint32_t left = deadline > now ? static_cast<uint32_t>(std::min<uint64_t>(deadline - now, ms)) : 0;
  const bool signalled = m_completion.WaitMs(left);
  CPvlScopedLock lock(&m_lock);
  // A result can slip in after the event wait gives up but before the lock is taken; m_waiting is
  // then false and that result stands.
  if (!signalled && m_waiting) {
    m_state = RSR_TIMEOUT;
    m_waiting = false;
  }
  return m_state;
}

// The caller holds m_lock. m_useDialog picks what Wait is blocked on: the modal loop, or else the
// event.
void ProgressWithUI::EndWaitLocked() {
  m_waiting = false;
  if (m_useDialog && m_dialog && m_dialog->IsOpen())
    m_dialog->EndModal();
  else
    m_completion.Set();
}

void ProgressWithUI::Finish(RemoteResult result) {
  CPvlScopedLock lock(&m_lock);
  if (!m_waiting && result != RSR_CANCELLED) return;
  // An answer that comes after the time-out has run out is a time-out, whichever thread notices
  // first; so the outcome does not depend on how fast the waiting thread wakes.
  if (m_waiting && result != RSR_CANCELLED && m_timeoutMs != 0) {
    const uint64_t now = PvlClockMs();
    // With a time-out of 3000 and the last activity at 10000, a modal result at 13000 is already
    // late. The first comparison avoids an unsigned wrap when the clock has gone back.
    if (m_useDialog ? now >= m_activityMs && now - m_activityMs >= m_timeoutMs : now >= m_deadlineMs)
      result = RSR_TIMEOUT;
  }
  m_state = result;
  EndWaitLocked();
}

void ProgressWithUI::Touch() {
  CPvlScopedLock lock(&m_lock);
  // m_deadlineMs stays as armed, so this extends a modal wait but not a wait on the event.
  m_activityMs = PvlClockMs();
}

void ProgressWithUI::OnTimer(int id) {
  if (id != m_timerId) return;
  TESKA_THREAD_CHECK(m_guiCheck);
  CPvlScopedLock lock(&m_lock);
  const uint64_t now = PvlClockMs();
  if (now < m_activityMs) {  // the clock went back: count again from now
    m_activityMs = now >= 10 ? now - 10 : 0;
    return;
  }
  if (now - m_activityMs < m_timeoutMs) return;
  if (m_waiting) {
    m_state = RSR_TIMEOUT;
    EndWaitLocked();
  }
}

void ProgressWithUI::OnCancel() {
  // Set before Finish, so that a thread released by it already sees the cancelled flag.
  m_cancelled.store(true);
  Finish(RSR_CANCELLED);
}

const char* ProgressWithUI::Title() const { return m_standalone.load() ? "TESKA Editor" : "TESKA Plug-In Editor"; }

bool ProgressWithUI::OpenWindow(void* owner) {
  TESKA_THREAD_CHECK(m_guiCheck);
  if (!m_dialog || m_dialog->IsOpen()) return false;
  // The owner is the editor's window object; the dialog takes its native handle.
  if (!m_dialog->Open(AsyncProgressOwnerOf(owner), Title(), true, this)) return false;
  m_cancelled.store(false);
  return true;
}

void ProgressWithUI::CloseWindow() {
  TESKA_THREAD_CHECK(m_guiCheck);
  if (m_dialog && m_dialog->IsOpen()) m_dialog->Close();
}

bool ProgressWithUI::IsOpen() { return m_dialog && m_dialog->IsOpen(); }

void ProgressWithUI::SetStandalone(bool standalone) {
  m_standalone.store(standalone);
  if (IsOpen()) m_dialog->SetTitle(Title());
}

bool ProgressWithUI::BeginProgress(const char* caption, unsigned range, unsigned span, unsigned base) {
  if (!IsOpen()) return false;
  CPvlScopedLock lock(&m_lock);
  m_caption = caption ? caption : "Transferring...";
  // The lower limit of 1 keeps UpdateProgress from dividing by zero.
  m_range = std::max(range, 1u);
  m_span = std::max(span, 1u);
  m_base = base;
  m_dialog->SetProgress((m_caption + "\n").c_str(), kAsyncProgressRange, 0);
  return true;
}

void ProgressWithUI::UpdateProgress(unsigned total, unsigned done, const char* label) {
  if (!IsOpen()) return;
  CPvlScopedLock lock(&m_lock);
  // With range 4, span 2 and base 1, 50 of 100 done gives 2 * 50 / 100 + 1 = 2, which is position
  // 512 of 1024. The 64-bit product keeps large byte counts from overflowing.
  const uint64_t position =
      (static_cast<uint64_t>(m_span) * done / std::max(total, 1u) + m_base) * kAsyncProgressRange / m_range;
  std::string text = m_caption + "\n";
  if (label) {
    text += label;
  } else {
    char pct[32];
    std::snprintf(pct, sizeof pct, "%u %%", static_cast<unsigned>(std::min<uint64_t>(position * 100 / m_range, 100)));
    text += pct;
  }
  m_dialog->SetProgress(text.c_str(), kAsyncProgressRange,
                        static_cast<int>(std::min<uint64_t>(position, kAsyncProgressRange)));
}

}  // namespace N58237

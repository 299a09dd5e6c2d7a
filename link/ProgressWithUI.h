#pragma once
// The progress state of a SysEx session and its modal progress window: the wait for the
// session's end (with or without the window's modal loop), the time-out counted from the last
// sign of progress, the user's Cancel, and the progress text. Wait, OpenWindow, CloseWindow and
// the timer tick: GUI thread only (the dispatcher's owner thread, which creates this object);
// Finish, Touch and UpdateProgress come from any thread.
#include <atomic>
#include <cstdint>
#include <string>

#include "link/interfaces/RemoteResult.h"
#include "platform/AsyncDispatch.h"
#include "platform/AsyncProgressUI.h"
#include "platform/CriticalSection.h"
#include "platform/Event.h"
#include "platform/ThreadCheck.h"

namespace N58237 {

class ProgressWithUI : public IAsyncDispatchHandler, public IAsyncProgressHandler {
 public:
  // dispatcher and dialog belong to the GUI thread; owned decides whether they are deleted here.
  // A timer of the dispatcher is reserved for the time-out tick.
  ProgressWithUI(IAsyncDispatch* dispatcher, IAsyncProgressUI* dialog, bool owned);
  ~ProgressWithUI() override;
  ProgressWithUI(const ProgressWithUI&) = delete;
  ProgressWithUI& operator=(const ProgressWithUI&) = delete;

  // Prepares a new session: state idle, no dialog use, the completion event reset.
  void Reset();
  // Marks the session as waiting for its end with this time-out (0: none), counted from now:
  // from the last activity when the wait will run the window's modal loop, else absolutely.
  void Arm(uint32_t timeoutMs, bool useDialog);
  // Waits for the session's end: with the window open and useDialog, runs the modal loop (the
  // time-out then counts from the last activity); else waits on the completion event up to the
  // armed deadline. Returns the session's result. GUI (caller's) thread.
  RemoteResult Wait(uint32_t ms, bool useDialog);
  // Ends the wait with result; only the first end counts, except that a cancel always wins. A
  // result that arrives after the time-out has passed counts as a time-out. Any thread.
  void Finish(RemoteResult result);
  // A sign of progress: the time-out counts again from now. Any thread.
  void Touch();

  // IAsyncDispatchHandler: the 100 ms time-out tick while the modal loop waits.
  void OnTimer(int id) override;
  // IAsyncProgressHandler: the user pressed Cancel or closed the window.
  void OnCancel() override;

  // Opens the window (owner: a native window handle or null). False when it is open already or
  // cannot be opened; on success the cancelled flag is cleared.
  bool OpenWindow(void* owner);
  void CloseWindow();
  bool IsOpen();
  bool IsCancelled() const { return m_cancelled.load(); }
  void ClearCancelled() { m_cancelled.store(false); }
  // Chooses the window title ("TESKA Editor" standalone, else "TESKA Plug-In Editor"); retitles
  // an open window at once.
  void SetStandalone(bool standalone);
  // False when the window is not open; else sets the caption (null: "Transferring..."), the
  // scale and shows position 0 with an empty second line.
  bool BeginProgress(const char* caption, unsigned range, unsigned span, unsigned base);
  // Shows ((span x done / total) + base) x 1024 / range with the caption and the label (no label:
  // the percentage). Only while the window is open.
  void UpdateProgress(unsigned total, unsigned done, const char* label);

  bool IsWaiting();
  const char* Title() const;

 private:
  void EndWaitLocked();

  CThreadCheck m_guiCheck;
  CPvlCriticalSection m_lock;
  IAsyncDispatch* m_dispatcher;
  IAsyncProgressUI* m_dialog;
  bool m_owned;
  CPvlEvent m_completion;
  int m_timerId = -1;
  std::atomic<bool> m_standalone{false};
  std::atomic<bool> m_cancelled{false};
  std::string m_caption;
  unsigned m_range = 1;
  unsigned m_span = 1;
  unsigned m_base = 0;
  uint32_t m_timeoutMs = 0;
  uint64_t m_activityMs = 0;
  uint64_t m_deadlineMs = 0;  // absolute end of a wait without the window
  bool m_waiting = false;
  RemoteResult m_state = RSR_OK;
  bool m_useDialog = false;
};

}  // namespace N58237

#pragma once
// SysEx sessions: every SysEx message the link sends, and every wait for the instrument's answer,
// runs as one session. A session sends one message (a header or a whole short message, plus an
// optional payload packed on the fly into blocks of at most 1,024 bytes by the sender thread),
// optionally waits until a received message matches its reply or error template, shows the
// progress window for long transfers (while that window is open every wait for an answer runs the
// window's loop, so a transfer of many short messages keeps it drawn), and ends with one
// RemoteResult. Only one session runs at a time: a second caller, also the same thread
// re-entering, gets RSR_BUSY at once. After the user cancelled, every session fails with
// RSR_CANCELLED until the progress window is closed.
//
// Each session runs one Transfer (link/Transfer.h) built from the caller's TransferRequest; the
// session itself holds only a handle to the running transfer.
//
// Threads: RunSession, WaitWithProgress, OpenProgress, CloseProgress, BeginProgress,
// AbandonSession and StartSender/StopSender: owner thread only (the GUI thread, the thread that
// created the session). CompleteOnPattern and OnReplyProgress come from the MIDI input thread;
// UpdateProgress and the Is... queries from any thread.
// Lock order: the session mutex, then the output's send mutex, then the session data lock, then
// the progress lock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "link/MIDIOut.h"
#include "link/ProgressWithUI.h"
#include "link/SysExProtocol.h"
#include "link/Transfer.h"
#include "link/interfaces/RemoteResult.h"
#include "platform/CriticalSection.h"
#include "platform/Event.h"
#include "platform/ThreadCheck.h"
#include "platform/XThread.h"

namespace N58237 {

class TransferSession : private IXThreadProc {
 public:
  // progress is owned by the session.
  explicit TransferSession(ProgressWithUI* progress);
  ~TransferSession() override;
  TransferSession(const TransferSession&) = delete;
  TransferSession& operator=(const TransferSession&) = delete;

  // The output the sender writes to (null: none; sessions that send then fail). Set while no
  // session runs.
  void SetOutput(CMIDIOut* output) { m_output.store(output); }
  // The window that owns the progress dialog (a native handle), read when a window opens.
  void SetParentWindow(void* window) { m_parentWindow.store(window); }
  void SetGlobalChannel(uint8_t channel) { m_channel.store(channel & 0x0F); }
  // Called when a session ends after a cancel, so that the rest of an incoming dump is dropped.
  void SetAbortHook(std::function<void()> hook) { m_abortHook = std::move(hook); }

  // Starts and stops the sender thread (the engine does so at connect and close).
  bool StartSender();
  void StopSender();

  // Runs one session for the request. Sessions without SF_WAIT_REPLY return the result of
  // sending (0 when it went out).
  RemoteResult RunSession(TransferRequest request);
  // Keeps the progress window responsive for ms while nothing is sent; 0, or the refusal.
  RemoteResult WaitWithProgress(uint32_t ms);

  // A complete message handled by the parser, with the result of its handling.
  void CompleteOnPattern(const uint8_t* bytes, size_t length, RemoteResult result);
  // Part of an answer arrived: received bytes so far of an expected size.
  void OnReplyProgress(const uint8_t* header, size_t length, unsigned received);

  // The progress window of the link.
  bool OpenProgress();
  void CloseProgress();
  bool IsProgressOpen() { return m_progress->IsOpen(); }
  bool IsCancelled() const { return m_progress->IsCancelled(); }
  bool BeginProgress(const char* caption, unsigned range, unsigned span, unsigned base);
  void UpdateProgress(unsigned total, unsigned done, const char* label);
  void SetStandalone(bool standalone) { m_progress->SetStandalone(standalone); }

  bool IsActive() const { return m_active.load(); }
  // A transfer is handed to the sender thread and not yet sent (tests wait for this to clear
  // before they move a virtual clock on).
  bool IsSending();
  // Ends a session left active (the engine's close).
  void AbandonSession();
  ProgressWithUI& Progress() { return *m_progress; }

 private:
  RemoteResult BeginSession(TransferRequest request, std::shared_ptr<Transfer>* transfer);
  void EndSession(const std::shared_ptr<Transfer>& transfer);
  void StopSenderThread();
  uint32_t ThreadProc() override;

  ProgressWithUI* m_progress;
  CThreadCheck m_ownerCheck;
  std::recursive_mutex m_sessionMutex;
  std::atomic<bool> m_active{false};
  std::atomic<CMIDIOut*> m_output{nullptr};
  std::atomic<void*> m_parentWindow{nullptr};
  std::atomic<uint8_t> m_channel{0};
  std::function<void()> m_abortHook;

  // The running transfer, and the one handed to the sender thread; the input thread reads the
  // running one's templates under this lock.
  CPvlCriticalSection m_dataLock;
  std::shared_ptr<Transfer> m_current;
  std::shared_ptr<Transfer> m_pending;

  // Sender thread.
  CXThread m_sender;
  std::atomic<bool> m_senderRun{false};
  CPvlEvent m_senderStart;
};

}  // namespace N58237

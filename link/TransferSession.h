#pragma once
// SysEx sessions: every SysEx message the link sends, and every wait for the instrument's answer,
// runs as one session. A session sends one message (a header or a whole short message, plus an
// optional payload packed on the fly into blocks of at most 1,024 bytes by the sender thread),
// optionally waits until a received message matches its reply or error template, shows the
// progress window for long transfers, and ends with one RemoteResult. Only one session runs at a
// time: a second caller, also the same thread re-entering, gets RSR_BUSY at once. After the user
// cancelled, every session fails with RSR_CANCELLED until the progress window is closed.
//
// Threads: RunSession, WaitWithProgress, OpenProgress, CloseProgress, BeginProgress and
// StartSender/StopSender run on the GUI (caller's) thread. CompleteOnPattern and OnReplyProgress
// come from the MIDI input thread; UpdateProgress and the Is... queries from any thread.
// Lock order: the session mutex, then the output's send mutex, then the session data lock, then
// the progress lock.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "link/MIDIOut.h"
#include "link/ProgressWithUI.h"
#include "link/RemoteResult.h"
#include "link/SysExProtocol.h"
#include "platform/Event.h"
#include "platform/XThread.h"

namespace N58237 {

enum SessionFlags : uint8_t {
  SF_SEND = 1,         // the sender thread sends the message (and payload)
  SF_TX_PROGRESS = 2,  // show transmit progress ("Transmitting...")
  SF_WAIT_REPLY = 4,   // wait for the reply or error template
  SF_RX_PROGRESS = 8,  // show receive progress ("Receiving..."); the sender pauses 5 ms first
};

constexpr uint32_t kDefaultReplyTimeoutMs = 3000;
constexpr uint32_t kProgressReplyTimeoutMs = 5000;
constexpr size_t kSysExBlockSize = 1024;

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

  // Runs one session; timeoutMs 0 means the default (3,000 ms, or 5,000 ms with a progress
  // flag). Sessions without SF_WAIT_REPLY return the result of sending (0 when it went out).
  RemoteResult RunSession(uint8_t flags, unsigned total, const uint8_t* message, size_t headerLength,
                          const uint8_t* payload, size_t payloadLength, unsigned expected, const SysExBytes& reply,
                          const SysExBytes& error, uint32_t timeoutMs);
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
  bool BeginProgress(const char* caption, unsigned range, unsigned span, unsigned base) {
    return m_progress->BeginProgress(caption, range, span, base);
  }
  void UpdateProgress(unsigned total, unsigned done, const char* label);
  void SetStandalone(bool standalone) { m_progress->SetStandalone(standalone); }

  bool IsActive() const { return m_active.load(); }
  // Ends a session left active (the engine's close). Owner thread of the session.
  void AbandonSession();
  ProgressWithUI& Progress() { return *m_progress; }

 private:
  RemoteResult BeginSession(uint8_t flags, unsigned total, const uint8_t* message, size_t headerLength,
                            const uint8_t* payload, size_t payloadLength, unsigned expected, const SysExBytes& reply,
                            const SysExBytes& error);
  void EndSession();
  uint32_t ThreadProc() override;
  RemoteResult SendSysExBlocks(CMIDIOut* output, const uint8_t* message, size_t headerLength, const uint8_t* payload,
                               size_t payloadLength);
  RemoteResult SendBlock(CMIDIOut* output, const uint8_t* block, size_t length, size_t* sent);

  ProgressWithUI* m_progress;
  std::recursive_mutex m_sessionMutex;
  std::atomic<bool> m_active{false};
  std::atomic<CMIDIOut*> m_output{nullptr};
  std::atomic<void*> m_parentWindow{nullptr};
  std::atomic<uint8_t> m_channel{0};
  std::function<void()> m_abortHook;

  // The running session, written by its owner before the sender starts; the templates and flags
  // are read by the input thread under m_dataLock.
  CPvlCriticalSection m_dataLock;
  uint8_t m_flags = 0;
  unsigned m_total = 0;
  const uint8_t* m_message = nullptr;
  size_t m_headerLength = 0;
  const uint8_t* m_payload = nullptr;
  size_t m_payloadLength = 0;
  unsigned m_expected = 0;
  SysExBytes m_reply;
  SysExBytes m_error;
  bool m_windowOpened = false;

  // Sender thread.
  CXThread m_sender;
  std::atomic<bool> m_senderRun{false};
  CPvlEvent m_senderStart;
  CPvlEvent m_senderDone;
  std::atomic<RemoteResult> m_sendResult{RSR_OK};
  uint8_t m_block[kSysExBlockSize];
};

}  // namespace N58237

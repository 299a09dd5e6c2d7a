#include "link/TransferSession.h"

#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

TransferSession::TransferSession(ProgressWithUI* progress) : m_progress(progress) {}

TransferSession::~TransferSession() {
  StopSenderThread();
  std::shared_ptr<Transfer> current;
  {
    CPvlScopedLock lock(&m_dataLock);
    current = m_current;
  }
  if (current) {
    m_progress->Finish(RSR_CANCELLED);
    EndSession(current);
  }
  delete m_progress;
}

bool TransferSession::StartSender() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  if (m_senderRun.load()) return true;
  m_senderStart.Reset();
  m_senderRun.store(true);
  if (!m_sender.Start(this, ThreadPriority::Normal)) {
    m_senderRun.store(false);
    return false;
  }
  return true;
}

void TransferSession::StopSender() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  StopSenderThread();
}

void TransferSession::StopSenderThread() {
  if (!m_senderRun.load() && !m_sender.IsStarted()) return;
  m_senderRun.store(false);
  m_senderStart.Set();
  m_sender.Join();
}

RemoteResult TransferSession::BeginSession(TransferRequest request, std::shared_ptr<Transfer>* transfer) {
  if (!m_sessionMutex.try_lock()) return RSR_BUSY;
  if (m_active.load()) {  // the same thread re-entering
    m_sessionMutex.unlock();
    return RSR_BUSY;
  }
  if (m_progress->IsCancelled()) {
    m_sessionMutex.unlock();
    return RSR_CANCELLED;
  }
  m_progress->Reset();
  auto t = std::make_shared<Transfer>(std::move(request));
  {
    CPvlScopedLock lock(&m_dataLock);
    m_current = t;
  }
  m_active.store(true);
  if (t->Request().HasProgress()) {
    if (!m_progress->IsOpen() && m_progress->OpenWindow(m_parentWindow.load())) {
      t->windowOpened = true;
      m_progress->BeginProgress(t->Request().Caption(), 1024, 1024, 0);
    }
  }
  *transfer = std::move(t);
  return RSR_OK;
}

void TransferSession::EndSession(const std::shared_ptr<Transfer>& transfer) {
  {
    CPvlScopedLock lock(&m_dataLock);
    if (m_current != transfer) return;  // ended already (abandoned while it ran)
  }
  if (transfer->windowOpened) {
    m_progress->CloseWindow();
    m_progress->ClearCancelled();
  }
  transfer->End();
  {
    CPvlScopedLock lock(&m_dataLock);
    m_current.reset();
  }
  m_active.store(false);
  m_sessionMutex.unlock();
}

void TransferSession::AbandonSession() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  std::shared_ptr<Transfer> current;
  {
    CPvlScopedLock lock(&m_dataLock);
    current = m_current;
  }
  if (!current) return;
  m_progress->Finish(RSR_CANCELLED);
  EndSession(current);
}

bool TransferSession::IsSending() {
  CPvlScopedLock lock(&m_dataLock);
  return m_pending || (m_current && m_current->Request().kind != TransferKind::Pause && !m_current->IsSent());
}

RemoteResult TransferSession::RunSession(TransferRequest request) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  if (!m_senderRun.load()) return RSR_FAILED;  // not connected: nothing could go out
  std::shared_ptr<Transfer> transfer;
  RemoteResult result = BeginSession(std::move(request), &transfer);
  if (result != RSR_OK) return result;
  const TransferRequest& r = transfer->Request();
  // A session without progress of its own waits in the loop of a progress window that its caller
  // opened: a long transfer made of many short messages (every song of an all-songs transmission)
  // keeps its window drawn and its Cancel answering, as a bank dump does.
  const bool progress = r.HasProgress() || m_progress->IsOpen();
  const uint32_t timeout = r.EffectiveTimeout();
  // Waiting before the message can leave, so that a fast answer is not lost.
  m_progress->Arm(timeout, progress);
  {
    CPvlScopedLock lock(&m_dataLock);
    m_pending = transfer;
  }
  m_senderStart.Set();
  if (timeout != 0) result = m_progress->Wait(timeout, progress);
  // After a cancel, whatever is left of an answer on its way is dropped.
  if (m_progress->IsCancelled() && m_abortHook) m_abortHook();
  transfer->WaitSent();
  // After a time-out too; an answer the sender already handed over in full is kept.
  if (result == RSR_TIMEOUT && !m_progress->IsCancelled() && m_abortHook) m_abortHook();
  if (timeout == 0) result = transfer->SendResult();
  if (RemoteFailed(result) && !r.message.empty()) {
    uint8_t b[6] = {};
    for (size_t i = 0; i < 6 && 4 + i < r.message.size(); ++i) b[i] = r.message[4 + i];
    TracePrintf("RemoteMIDI: SX session failed >> %02X %02X %02X %02X %02X %02X ...\n", b[0], b[1], b[2], b[3], b[4],
                b[5]);
  }
  EndSession(transfer);
  return result;
}

RemoteResult TransferSession::WaitWithProgress(uint32_t ms) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  const bool open = m_progress->IsOpen();
  TransferRequest pause;
  pause.kind = TransferKind::Pause;
  pause.flags = open ? SF_RX_PROGRESS : 0;
  pause.total = 1;
  pause.expected = 1;
  std::shared_ptr<Transfer> transfer;
  const RemoteResult r = BeginSession(std::move(pause), &transfer);
  if (r != RSR_OK) return r;
  if (open) {
    m_progress->Arm(ms, true);
    m_progress->Wait(ms, true);
  } else {
    PvlSleepMs(ms);  // a plain pause: nothing can end it early without a window
  }
  EndSession(transfer);
  return RSR_OK;
}

void TransferSession::CompleteOnPattern(const uint8_t* bytes, size_t length, RemoteResult result) {
  if (!m_active.load()) return;
  CPvlScopedLock lock(&m_dataLock);
  if (!m_current) return;
  const TransferRequest& r = m_current->Request();
  if (!(r.flags & SF_WAIT_REPLY)) return;
  if (MatchReplyPattern(r.reply, bytes, length))
    m_progress->Finish(result);
  else if (MatchReplyPattern(r.error, bytes, length))
    m_progress->Finish((static_cast<uint32_t>(result) & 0x40000000u) ? result : RSR_FAILED);
}

void TransferSession::OnReplyProgress(const uint8_t* header, size_t length, unsigned received) {
  if (!m_active.load()) return;
  CPvlScopedLock lock(&m_dataLock);
  if (!m_current) return;
  const TransferRequest& r = m_current->Request();
  if (!(r.flags & SF_WAIT_REPLY)) return;
  if (!MatchReplyPattern(r.reply, header, length) && !MatchReplyPattern(r.error, header, length)) return;
  m_progress->Touch();
  if (r.flags & SF_RX_PROGRESS) m_progress->UpdateProgress(r.expected, received, nullptr);
}

bool TransferSession::OpenProgress() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  if (!m_progress->OpenWindow(m_parentWindow.load())) return false;
  m_progress->ClearCancelled();
  if (CMIDIOut* out = m_output.load()) {
    out->Flush();
    const uint8_t allSoundOff[3] = {static_cast<uint8_t>(0xB0 | m_channel.load()), 0x78, 0x00};
    out->Enqueue(static_cast<int64_t>(PvlClockUs()), allSoundOff, 3);
  }
  return true;
}

void TransferSession::CloseProgress() {
  TESKA_THREAD_CHECK(m_ownerCheck);
  m_progress->CloseWindow();
  m_progress->ClearCancelled();
}

bool TransferSession::BeginProgress(const char* caption, unsigned range, unsigned span, unsigned base) {
  TESKA_THREAD_CHECK(m_ownerCheck);
  return m_progress->BeginProgress(caption, range, span, base);
}

void TransferSession::UpdateProgress(unsigned total, unsigned done, const char* label) {
  m_progress->Touch();
  m_progress->UpdateProgress(total, done, label);
}

uint32_t TransferSession::ThreadProc() {
  for (;;) {
    m_senderStart.Wait();
    // The owner keeps the transfer alive until it is marked sent, and never frees it here: the
    // sender holds no reference of its own.
    Transfer* transfer;
    {
      CPvlScopedLock lock(&m_dataLock);
      transfer = m_pending.get();
      m_pending.reset();
    }
    if (transfer) transfer->Send(m_output.load(), *m_progress);
    if (!m_senderRun.load()) break;
  }
  return 0;
}

}  // namespace N58237

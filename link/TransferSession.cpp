#include "link/TransferSession.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Trace.h"

namespace N58237 {

namespace {
const char* CaptionFor(uint8_t flags) {
  const bool tx = flags & SF_TX_PROGRESS, rx = flags & SF_RX_PROGRESS;
  if (tx && rx) return "Transferring...";
  return tx ? "Transmitting..." : "Receiving...";
}
}  // namespace

TransferSession::TransferSession(ProgressWithUI* progress) : m_progress(progress) {}

TransferSession::~TransferSession() {
  StopSender();
  AbandonSession();
  delete m_progress;
}

bool TransferSession::StartSender() {
  if (m_senderRun.load()) return true;
  m_senderStart.Reset();
  m_senderDone.Reset();
  m_senderRun.store(true);
  if (!m_sender.Start(this)) {
    m_senderRun.store(false);
    return false;
  }
  return true;
}

void TransferSession::StopSender() {
  if (!m_senderRun.load() && !m_sender.IsStarted()) return;
  m_senderRun.store(false);
  m_senderStart.Set();
  m_sender.Join();
}

RemoteResult TransferSession::BeginSession(uint8_t flags, unsigned total, const uint8_t* message, size_t headerLength,
                                           const uint8_t* payload, size_t payloadLength, unsigned expected,
                                           const SysExBytes& reply, const SysExBytes& error) {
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
  {
    CPvlScopedLock lock(&m_dataLock);
    m_flags = flags;
    m_total = total;
    m_message = message;
    m_headerLength = message ? headerLength : 0;
    m_payload = payload;
    m_payloadLength = payload ? payloadLength : 0;
    m_expected = expected;
    m_reply = reply;
    m_error = error;
    m_windowOpened = false;
  }
  m_active.store(true);
  if (flags & (SF_TX_PROGRESS | SF_RX_PROGRESS)) {
    if (!m_progress->IsOpen() && m_progress->OpenWindow(m_parentWindow.load())) {
      m_windowOpened = true;
      m_progress->BeginProgress(CaptionFor(flags), 1024, 1024, 0);
    }
  }
  return RSR_OK;
}

void TransferSession::EndSession() {
  if (m_windowOpened) {
    m_progress->CloseWindow();
    m_progress->ClearCancelled();
  }
  {
    CPvlScopedLock lock(&m_dataLock);
    m_windowOpened = false;
    m_flags = 0;
    m_message = m_payload = nullptr;
    m_reply.clear();
    m_error.clear();
  }
  m_active.store(false);
  m_sessionMutex.unlock();
}

void TransferSession::AbandonSession() {
  if (!m_active.load()) return;
  m_progress->Finish(RSR_CANCELLED);
  EndSession();
}

RemoteResult TransferSession::RunSession(uint8_t flags, unsigned total, const uint8_t* message, size_t headerLength,
                                         const uint8_t* payload, size_t payloadLength, unsigned expected,
                                         const SysExBytes& reply, const SysExBytes& error, uint32_t timeoutMs) {
  if (!m_senderRun.load()) return RSR_FAILED;  // not connected: nothing could go out
  RemoteResult result =
      BeginSession(flags, total, message, headerLength, payload, payloadLength, expected, reply, error);
  if (result != RSR_OK) return result;
  const bool progress = flags & (SF_TX_PROGRESS | SF_RX_PROGRESS);
  uint32_t timeout = 0;
  if (flags & SF_WAIT_REPLY)
    timeout = timeoutMs ? timeoutMs : (progress ? kProgressReplyTimeoutMs : kDefaultReplyTimeoutMs);
  // Waiting before the message can leave, so that a fast answer is not lost.
  m_progress->Arm(timeout, progress);
  m_senderStart.Set();
  if (timeout != 0) result = m_progress->Wait(timeout, progress);
  if (m_progress->IsCancelled() && m_abortHook) m_abortHook();
  m_senderDone.Wait();
  if (timeout == 0) result = m_sendResult.load();
  if (RemoteFailed(result) && message) {
    uint8_t b[6] = {};
    for (size_t i = 0; i < 6 && 4 + i < headerLength; ++i) b[i] = message[4 + i];
    TracePrintf("RemoteMIDI: SX session failed >> %02X %02X %02X %02X %02X %02X ...\n", b[0], b[1], b[2], b[3], b[4],
                b[5]);
  }
  EndSession();
  return result;
}

RemoteResult TransferSession::WaitWithProgress(uint32_t ms) {
  const bool open = m_progress->IsOpen();
  const RemoteResult r =
      BeginSession(open ? SF_RX_PROGRESS : 0, 1, nullptr, 0, nullptr, 0, 1, SysExBytes(), SysExBytes());
  if (r != RSR_OK) return r;
  if (open) {
    m_progress->Arm(ms, true);
    m_progress->Wait(ms, true);
  } else {
    PvlSleepMs(ms);  // a plain pause: nothing can end it early without a window
  }
  EndSession();
  return RSR_OK;
}

void TransferSession::CompleteOnPattern(const uint8_t* bytes, size_t length, RemoteResult result) {
  if (!m_active.load()) return;
  CPvlScopedLock lock(&m_dataLock);
  if (!(m_flags & SF_WAIT_REPLY)) return;
  if (MatchReplyPattern(m_reply, bytes, length))
    m_progress->Finish(result);
  else if (MatchReplyPattern(m_error, bytes, length))
    m_progress->Finish((static_cast<uint32_t>(result) & 0x40000000u) ? result : RSR_FAILED);
}

void TransferSession::OnReplyProgress(const uint8_t* header, size_t length, unsigned received) {
  if (!m_active.load()) return;
  CPvlScopedLock lock(&m_dataLock);
  if (!(m_flags & SF_WAIT_REPLY)) return;
  if (!MatchReplyPattern(m_reply, header, length) && !MatchReplyPattern(m_error, header, length)) return;
  m_progress->Touch();
  if (m_flags & SF_RX_PROGRESS) m_progress->UpdateProgress(m_expected, received, nullptr);
}

bool TransferSession::OpenProgress() {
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
  m_progress->CloseWindow();
  m_progress->ClearCancelled();
}

void TransferSession::UpdateProgress(unsigned total, unsigned done, const char* label) {
  m_progress->Touch();
  m_progress->UpdateProgress(total, done, label);
}

uint32_t TransferSession::ThreadProc() {
  for (;;) {
    m_senderStart.Wait();
    if (!m_senderRun.load()) break;
    uint8_t flags;
    const uint8_t *message, *payload;
    size_t headerLength, payloadLength;
    {
      CPvlScopedLock lock(&m_dataLock);
      flags = m_flags;
      message = m_message;
      payload = m_payload;
      headerLength = m_headerLength;
      payloadLength = m_payloadLength;
    }
    if (flags & SF_RX_PROGRESS) PvlSleepMs(5);
    RemoteResult result = RSR_OK;
    if (flags & SF_SEND) {
      CMIDIOut* output = m_output.load();
      if (!output) {
        result = RSR_FAILED;
      } else {
        std::lock_guard<std::mutex> send(output->SendMutex());
        result = SendSysExBlocks(output, message, headerLength, payload, payloadLength);
        if (result != RSR_OK) output->SendLoneEndOfExclusive();
        if (m_active.load() && !(flags & SF_WAIT_REPLY)) m_progress->Finish(result);
      }
    }
    m_sendResult.store(result);
    m_senderDone.Set();
  }
  return 0;
}

RemoteResult TransferSession::SendBlock(CMIDIOut* output, const uint8_t* block, size_t length, size_t* sent) {
  if (!output->IsRunning()) return RSR_FAILED;
  const RemoteResult r = output->SendLong(block, static_cast<int>(length));
  if (r != RSR_OK) return r;
  *sent += length;
  if (m_active.load()) {
    m_progress->Touch();
    uint8_t flags;
    unsigned total;
    {
      CPvlScopedLock lock(&m_dataLock);
      flags = m_flags;
      total = m_total;
    }
    if (flags & SF_TX_PROGRESS) m_progress->UpdateProgress(total, static_cast<unsigned>(*sent), nullptr);
  }
  return RSR_OK;
}

RemoteResult TransferSession::SendSysExBlocks(CMIDIOut* output, const uint8_t* message, size_t headerLength,
                                              const uint8_t* payload, size_t payloadLength) {
  size_t fill = 0, sent = 0;
  for (size_t i = 0; i < headerLength;) {
    if (m_progress->IsCancelled()) return RSR_CANCELLED;
    const size_t n = std::min(headerLength - i, kSysExBlockSize - fill);
    std::copy_n(message + i, n, m_block + fill);
    fill += n;
    i += n;
    if (fill == kSysExBlockSize) {
      if (RemoteResult r = SendBlock(output, m_block, fill, &sent); r != RSR_OK) return r;
      fill = 0;
    }
  }
  if (payload && payloadLength) {
    PackedPayloadReader reader(payload, payloadLength);
    for (;;) {
      if (m_progress->IsCancelled()) return RSR_CANCELLED;
      const size_t n = reader.Read(m_block + fill, kSysExBlockSize - fill);
      fill += n;
      if (fill == kSysExBlockSize) {
        if (RemoteResult r = SendBlock(output, m_block, fill, &sent); r != RSR_OK) return r;
        fill = 0;
      }
      if (n == 0) {
        m_block[fill++] = kSysExEnd;
        break;
      }
    }
  }
  if (m_progress->IsCancelled()) return RSR_CANCELLED;
  if (fill) return SendBlock(output, m_block, fill, &sent);
  return RSR_OK;
}

}  // namespace N58237

/*
 * Builds transfer requests with their totals and templates filled in, then streams one out in
 * blocks of up to 1,024 bytes. Send runs on the sender thread: under the output's send mutex,
 * SendBlocks fills the transfer's single block and SendBlock passes it on. Marking the transfer
 * sent comes last, as it releases the owner waiting in WaitSent.
 */
#include "link/Transfer.h"

#include <algorithm>

#include "link/MIDIOut.h"
#include "link/ProgressWithUI.h"
#include "platform/Clock.h"

namespace N58237 {

TransferRequest TransferRequest::Message(SysExBytes bytes, uint8_t flags) {
  TransferRequest r;
  r.kind = TransferKind::Message;
  r.flags = flags;
  // Read the size before the move below, which can leave bytes empty.
  r.total = static_cast<unsigned>(bytes.size());
  r.message = std::move(bytes);
  return r;
}

TransferRequest TransferRequest::Dump(SysExBytes header, const uint8_t* payload, size_t payloadLength, uint8_t flags) {
  TransferRequest r;
  r.kind = TransferKind::Dump;
  r.flags = flags;
  r.total = static_cast<unsigned>(header.size() + PackedSize(payload ? payloadLength : 0) + 1);
  r.message = std::move(header);
  r.payload = payload;
  r.payloadLength = payload ? payloadLength : 0;
  return r;
}

TransferRequest TransferRequest::Ask(SysExBytes bytes, SysExBytes reply, SysExBytes error, uint8_t flags) {
  TransferRequest r = Message(std::move(bytes), flags);
  r.reply = std::move(reply);
  r.error = std::move(error);
  return r;
}

TransferRequest TransferRequest::Receive(unsigned expected, SysExBytes header) {
  TransferRequest r;
  r.kind = TransferKind::Receive;
  r.flags = SF_WAIT_REPLY | SF_RX_PROGRESS;
  r.expected = expected;
  // Copied here because the next line moves header away.
  r.reply = header;
  r.error = std::move(header);
  return r;
}

uint32_t TransferRequest::EffectiveTimeout() const {
  if (!(flags & SF_WAIT_REPLY)) return 0;
  if (timeoutMs) return timeoutMs;
  return HasProgress() ? kProgressReplyTimeoutMs : kDefaultReplyTimeoutMs;
}

const char* TransferRequest::Caption() const {
  if (progressText) return progressText;
  const bool tx = flags & SF_TX_PROGRESS, rx = flags & SF_RX_PROGRESS;
  if (tx && rx) return "Transferring...";
  return tx ? "Transmitting..." : "Receiving...";
}

void Transfer::Send(CMIDIOut* output, ProgressWithUI& progress) {
  const uint8_t flags = m_request.flags;
  // Pauses before taking the send mutex, so other senders are not held up.
  if (flags & SF_RX_PROGRESS) PvlSleepMs(5);
  RemoteResult result = RSR_OK;
  if (flags & SF_SEND) {
    if (!output) {
      result = RSR_FAILED;
    } else {
      std::lock_guard<std::mutex> send(output->SendMutex());
      // What the caller queued before this transfer goes before it, even when the output thread
      // has not yet woken to send it.
      output->SendDueShort();
      result = SendBlocks(output, progress);
      // A failed or cancelled send may have left a SysEx message open, so it is ended before the
      // mutex is released.
      if (result != RSR_OK) output->SendLoneEndOfExclusive();
      // When a reply is awaited, sending alone must not finish the wait.
      if (IsRunning() && !(flags & SF_WAIT_REPLY)) progress.Finish(result);
    }
  }
  MarkSent(result);
}

void Transfer::MarkSent(RemoteResult result) {
  // The result goes in before the event is set: the owner then reads it and may release the
  // transfer, so nothing may touch members after that.
  m_sendResult.store(result);
  m_sent.store(true);
  m_sentEvent.Set();
}

RemoteResult Transfer::SendBlock(CMIDIOut* output, ProgressWithUI& progress) {
  if (!output->IsRunning()) return RSR_FAILED;
  const RemoteResult r = output->SendLong(m_block, static_cast<int>(m_fill));
  if (r != RSR_OK) return r;
  m_sentBytes += m_fill;
  m_fill = 0;
  // An abandoned transfer must not move the progress of a later session.
  if (IsRunning()) {
    progress.Touch();
    if (m_request.flags & SF_TX_PROGRESS)
      progress.UpdateProgress(m_request.total, static_cast<unsigned>(m_sentBytes), nullptr);
  }
  return RSR_OK;
}

RemoteResult Transfer::SendBlocks(CMIDIOut* output, ProgressWithUI& progress) {
  const SysExBytes& message = m_request.message;
  for (size_t i = 0; i < message.size();) {
    if (progress.IsCancelled()) return RSR_CANCELLED;
    // A 1,500-byte message sends 1,024 bytes, then leaves 476 in the block for the payload to
    // continue after.
    const size_t n = std::min(message.size() - i, kSysExBlockSize - m_fill);
    std::copy_n(message.data() + i, n, m_block + m_fill);
    m_fill += n;
    i += n;
    if (m_fill == kSysExBlockSize) {
      if (RemoteResult r = SendBlock(output, progress); r != RSR_OK) return r;
    }
  }
  if (m_request.payload && m_request.payloadLength) {
    PackedPayloadReader reader(m_request.payload, m_request.payloadLength);
    for (;;) {
      if (progress.IsCancelled()) return RSR_CANCELLED;
      // Full blocks are sent at once, so there is always room here: zero means the payload has
      // ended, and F7 still fits.
      const size_t n = reader.Read(m_block + m_fill, kSysExBlockSize - m_fill);
      m_fill += n;
      if (m_fill == kSysExBlockSize) {
        if (RemoteResult r = SendBlock(output, progress); r != RSR_OK) return r;
      }
      if (n == 0) {
        m_block[m_fill++] = kSysExEnd;
        break;
      }
    }
  }
  if (progress.IsCancelled()) return RSR_CANCELLED;
  // Nothing is left when a message without payload is an exact multiple of 1,024 bytes.
  if (m_fill) return SendBlock(output, progress);
  return RSR_OK;
}

}  // namespace N58237

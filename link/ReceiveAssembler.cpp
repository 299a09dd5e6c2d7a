/*
 * Collects the bytes of one message and, once its header is recognised, decodes the rest as it
 * arrives. Start opens a message, Append stores raw bytes until BeginDecode switches it to feeding
 * the decoder, and Snapshot then reports the header and expected size. The abort flag makes
 * Append, BeginDecode and Snapshot refuse work until Reset, which Start also runs, clears it.
 */
#include "link/ReceiveAssembler.h"

#include <algorithm>

#include "platform/Trace.h"

namespace N58237 {

void ReceiveAssembler::Reserve(size_t rawBytes, size_t decodedBytes) {
  CPvlScopedLock lock(&m_lock);
  m_raw.reserve(rawBytes);
  m_decoder.Reserve(decodedBytes);
}

void ReceiveAssembler::Release() {
  CPvlScopedLock lock(&m_lock);
  m_raw.clear();
  m_raw.shrink_to_fit();
  m_decoder.Release();
}

void ReceiveAssembler::Reset() {
  CPvlScopedLock lock(&m_lock);
  m_raw.clear();
  m_decoder.Reset();
  m_decoding = false;
  m_received = 0;
  m_expected = 0;
  m_inMessage = false;
  m_abort = false;
}

void ReceiveAssembler::Start() {
  CPvlScopedLock lock(&m_lock);
  // Reset takes the same lock again, so the lock must allow re-entry by the thread that holds it.
  Reset();
  m_inMessage = true;
}

void ReceiveAssembler::Append(const uint8_t* bytes, size_t length, bool final) {
  CPvlScopedLock lock(&m_lock);
  if (!m_inMessage || m_abort) return;
  if (m_decoding) {
    // Each fed byte adds at most one decoded byte; what the group being filled holds counts too.
    // A dump that goes on past the cap is dropped whole: handed over cut to the cap, a kind of
    // variable size would look complete.
    size_t at = 0;
    while (at < length) {
      const size_t have = m_decoder.Output().size() + m_decoder.PendingOutput();
      if (have >= kMaxDecodedPayload) {
        TracePrintf("RemoteMIDI: SysEx dump passes %u decoded bytes, dropped\n",
                    static_cast<unsigned>(kMaxDecodedPayload));
        m_abort = true;
        return;
      }
      // With room for 10 more decoded bytes and 100 waiting, 10 are fed and the size is measured
      // again. Since a byte fed adds at most one, a step cannot pass the cap.
      const size_t n = std::min(length - at, kMaxDecodedPayload - have);
      m_decoder.Feed(bytes + at, n);
      at += n;
    }
    if (final) m_decoder.Flush();
  } else {
    const size_t room = m_raw.size() < kMaxRawMessage ? kMaxRawMessage - m_raw.size() : 0;
    m_raw.insert(m_raw.end(), bytes, bytes + std::min(length, room));
  }
  // Counts the full length, including raw bytes that found no room.
  m_received += static_cast<unsigned>(length);
}

void ReceiveAssembler::BeginDecode(unsigned expected, size_t headerLength, bool final) {
  CPvlScopedLock lock(&m_lock);
  // At least one byte beyond the header must have arrived; until then the message stays raw and a
  // later call can still start decoding.
  if (m_abort || m_decoding || m_raw.size() <= headerLength) return;
  m_expected = expected;
  m_decoder.Reset();
  m_decoding = true;
  // The payload gathered so far must be fed before the resize below cuts it off the raw buffer.
  m_decoder.Feed(m_raw.data() + headerLength, m_raw.size() - headerLength);
  if (final) m_decoder.Flush();
  m_raw.resize(headerLength);
}

bool ReceiveAssembler::Snapshot(unsigned* expected, SysExBytes* header) {
  CPvlScopedLock lock(&m_lock);
  if (m_abort || !m_inMessage || !m_decoding) return false;
  *expected = m_expected;
  *header = m_raw;
  return true;
}

void ReceiveAssembler::SetAbort() {
  CPvlScopedLock lock(&m_lock);
  m_abort = true;
}

bool ReceiveAssembler::Aborted() {
  CPvlScopedLock lock(&m_lock);
  return m_abort;
}

bool ReceiveAssembler::InMessage() {
  CPvlScopedLock lock(&m_lock);
  return m_inMessage;
}

bool ReceiveAssembler::Decoding() {
  CPvlScopedLock lock(&m_lock);
  return m_decoding;
}

unsigned ReceiveAssembler::Received() {
  CPvlScopedLock lock(&m_lock);
  return m_received;
}

}  // namespace N58237

#pragma once
// One SysEx transfer: the request that describes it (a value the caller builds) and the object
// that carries it while it runs. The session keeps a handle to the running transfer only; every
// per-transfer datum (templates, progress numbers, the block being filled, the send result) lives
// here, so a transfer that ends leaves nothing behind in the session.
//
// Threads: the owner of the session builds the request and starts the transfer; the sender thread
// sends it (Send) and marks it sent; the MIDI input thread matches answers against its templates.
// The templates and flags never change once the transfer starts, so they are read without a lock.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "link/SysExProtocol.h"
#include "link/interfaces/RemoteResult.h"
#include "platform/Event.h"

namespace N58237 {

class CMIDIOut;
class ProgressWithUI;

enum SessionFlags : uint8_t {
  SF_SEND = 1,         // the sender thread sends the message (and payload)
  SF_TX_PROGRESS = 2,  // show transmit progress ("Transmitting...")
  SF_WAIT_REPLY = 4,   // wait for the reply or error template
  SF_RX_PROGRESS = 8,  // show receive progress ("Receiving..."); the sender pauses 5 ms first
};

constexpr uint32_t kDefaultReplyTimeoutMs = 3000;
constexpr uint32_t kProgressReplyTimeoutMs = 5000;
constexpr size_t kSysExBlockSize = 1024;

// What a transfer is for: it names the transfer in traces and tells which fields count.
enum class TransferKind : uint8_t {
  Message,  // a whole message from `message` (header length = its size), no payload
  Dump,     // a header from `message` followed by `payload`, 7-bit packed on the fly
  Receive,  // nothing sent: waits for an answer already on its way (an unrequested dump)
  Pause,    // nothing sent nor awaited: keeps the progress window alive for a while
};

// A session request. The message bytes are copied in; the payload is referenced and must stay
// valid until RunSession returns (it returns only after the sender is done with it).
struct TransferRequest {
  TransferKind kind = TransferKind::Message;
  uint8_t flags = 0;   // SessionFlags
  unsigned total = 0;  // bytes that leave, for transmit progress
  SysExBytes message;  // the header, or the whole message
  const uint8_t* payload = nullptr;
  size_t payloadLength = 0;
  unsigned expected = 0;               // size of the awaited answer, for receive progress
  SysExBytes reply;                    // an answer matching this completes with the parser's result
  SysExBytes error;                    // an answer matching this completes with an error
  uint32_t timeoutMs = 0;              // 0: 3,000 ms, or 5,000 ms with a progress flag
  const char* progressText = nullptr;  // caption of a window the transfer opens; null: by flags

  // A whole message; the total is its size.
  static TransferRequest Message(SysExBytes bytes, uint8_t flags);
  // A header and a payload; the total is what leaves (header, packed payload and F7).
  static TransferRequest Dump(SysExBytes header, const uint8_t* payload, size_t payloadLength, uint8_t flags);
  // A message that asks for an answer matching reply (or error).
  static TransferRequest Ask(SysExBytes bytes, SysExBytes reply, SysExBytes error,
                             uint8_t flags = SF_SEND | SF_WAIT_REPLY);
  // No message: waits up to the progress time-out for the rest of an answer whose header has
  // arrived (it is both templates), showing receive progress of expected bytes.
  static TransferRequest Receive(unsigned expected, SysExBytes header);
  TransferRequest& Expect(unsigned size) {
    expected = size;
    return *this;
  }
  TransferRequest& Timeout(uint32_t ms) {
    timeoutMs = ms;
    return *this;
  }

  bool HasProgress() const { return flags & (SF_TX_PROGRESS | SF_RX_PROGRESS); }
  // The wait's time-out: 0 without SF_WAIT_REPLY, else the request's or the default.
  uint32_t EffectiveTimeout() const;
  // The caption of a window the transfer opens.
  const char* Caption() const;
};

// A running transfer.
class Transfer {
 public:
  explicit Transfer(TransferRequest request) : m_request(std::move(request)) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  const TransferRequest& Request() const { return m_request; }
  // The transfer opened the progress window and closes it at its end. Owner thread.
  bool windowOpened = false;

  // Sender thread: the 5 ms pause before a receive-progress request, then the blocks. Marks the
  // transfer sent when done.
  void Send(CMIDIOut* output, ProgressWithUI& progress);
  // The session has not ended it yet (an abandoned transfer no longer reports progress).
  bool IsRunning() const { return m_running.load(); }
  void End() { m_running.store(false); }
  // The result of sending (meaningful once sent).
  RemoteResult SendResult() const { return m_sendResult.load(); }
  bool IsSent() const { return m_sent.load(); }
  void WaitSent() { m_sentEvent.Wait(); }

 private:
  RemoteResult SendBlocks(CMIDIOut* output, ProgressWithUI& progress);
  RemoteResult SendBlock(CMIDIOut* output, ProgressWithUI& progress);
  void MarkSent(RemoteResult result);

  const TransferRequest m_request;
  std::atomic<RemoteResult> m_sendResult{RSR_OK};
  std::atomic<bool> m_running{true};
  std::atomic<bool> m_sent{false};
  CPvlEvent m_sentEvent{true};
  size_t m_fill = 0;
  size_t m_sentBytes = 0;
  uint8_t m_block[kSysExBlockSize];
};

}  // namespace N58237

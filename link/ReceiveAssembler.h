#pragma once
// Reassembles one SysEx message from F0 to F7 across input buffers. A dump's payload is decoded
// while it arrives: once its header is known, only the header stays in the raw buffer and every
// further byte goes through the 7-bit decoder, so a large dump is held once, decoded. A cancel
// sets abort, which freezes the assembler until the message ends or the next one starts; the
// input thread then drops what was gathered of that message (it is never delivered).
// Any thread: each operation takes the lock. Only the input thread changes the buffers, so it
// reads Raw() and Payload() between operations without the lock.
#include <cstddef>
#include <cstdint>

#include "link/SevenBit.h"
#include "link/SysExProtocol.h"
#include "platform/CriticalSection.h"

namespace N58237 {

// Limits on what one message may hold: a message that is not a dump needs only its first bytes,
// and no dump of the protocol decodes to more than the decoded reserve. Raw bytes beyond are
// counted but not kept; a dump that decodes past its cap is dropped (aborted), so an endless
// message can neither exhaust memory nor arrive cut short.
constexpr size_t kMaxRawMessage = 0x10000;
constexpr size_t kMaxDecodedPayload = 0xA00000;

class ReceiveAssembler {
 public:
  // Reserves the buffers so that no dump of the protocol reallocates while it arrives.
  void Reserve(size_t rawBytes, size_t decodedBytes);
  void Release();

  void Reset();
  // An F0 was seen: a new message starts.
  void Start();
  // Adds bytes of the message (final: its F7 followed them).
  void Append(const uint8_t* bytes, size_t length, bool final);
  // Starts decoding the payload after the first headerLength bytes of a dump of expected size.
  void BeginDecode(unsigned expected, size_t headerLength, bool final);
  // When a dump is being decoded: its expected size and header. False otherwise.
  bool Snapshot(unsigned* expected, SysExBytes* header);
  void SetAbort();
  // The message in progress is to be dropped (aborted, or found invalid).
  bool Aborted();

  bool InMessage();
  bool Decoding();
  unsigned Received();
  const SysExBytes& Raw() const { return m_raw; }
  const std::vector<uint8_t>& Payload() const { return m_decoder.Output(); }

 private:
  CPvlCriticalSection m_lock;
  SysExBytes m_raw;
  Unpack7BitStream m_decoder;
  bool m_decoding = false;
  unsigned m_received = 0;
  unsigned m_expected = 0;
  bool m_inMessage = false;
  bool m_abort = false;
};

}  // namespace N58237

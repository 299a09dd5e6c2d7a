#pragma once
// The 7-bit packing of dump payloads. Each group of up to 7 payload bytes goes on the wire as a
// top-bits byte (bit i-1 = bit 7 of data byte i) followed by the data bytes with bit 7 cleared.
// The packer works on the fly into the caller's block buffer, the unpacker decodes byte by byte
// while a dump arrives, so neither keeps a second copy of a large payload. Not thread-safe: one
// object per transfer, used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/RecordSizes.h"

namespace N58237 {

// PackedSize(n), the packed size of a payload of n bytes, lives with the record and message sizes
// in model/RecordSizes.h.

// Packs one group: takes k = min(7, length) bytes of src and writes 1 + k bytes to out. Returns
// the number of bytes written (0 when length is 0).
size_t Pack7Bit(const uint8_t* src, size_t length, uint8_t* out);

// Drains the packed form of a payload into buffers of limited room. A group may be split across
// two calls, so every buffer is filled to the last byte until the payload is exhausted.
class PackedPayloadReader {
 public:
  PackedPayloadReader(const uint8_t* payload, size_t length) : m_src(payload), m_left(payload ? length : 0) {}
  // Writes at most room packed bytes to out; returns how many (0 when nothing is left).
  size_t Read(uint8_t* out, size_t room);
  bool Done() const { return m_left == 0 && m_groupPos == m_groupLen; }

 private:
  const uint8_t* m_src;
  size_t m_left;
  uint8_t m_group[8] = {};
  size_t m_groupLen = 0;
  size_t m_groupPos = 0;
};

// Streaming decoder: bytes are fed one at a time (or in runs); each full group of a top-bits byte
// and 7 data bytes appends 7 restored bytes to the output. Flush appends a last partial group
// that holds at least one data byte.
class Unpack7BitStream {
 public:
  void Reset() {
    m_out.clear();
    m_count = 0;
  }
  void Reserve(size_t bytes) { m_out.reserve(bytes); }
  void Release() {
    m_out.clear();
    m_out.shrink_to_fit();
    m_count = 0;
  }
  void Feed(uint8_t byte) {
    m_group[m_count++] = byte;
    if (m_count == 8) FlushGroup();
  }
  // Whole groups go straight into the output, eight packed bytes at a time.
  void Feed(const uint8_t* bytes, size_t length);
  void Flush() {
    if (m_count >= 2) FlushGroup();
    m_count = 0;
  }
  const std::vector<uint8_t>& Output() const { return m_out; }
  std::vector<uint8_t>& Output() { return m_out; }
  // Bytes the group being filled will add to the output (its data bytes so far).
  size_t PendingOutput() const { return m_count > 1 ? m_count - 1 : 0; }

 private:
  void FlushGroup();

  std::vector<uint8_t> m_out;
  uint8_t m_group[8] = {};
  size_t m_count = 0;
};

// Decodes a whole packed buffer (convenience for small messages and tests).
std::vector<uint8_t> Unpack7Bit(const uint8_t* packed, size_t length);

// The 32-bit value of a parameter change from its five 7-bit groups (4 + 7 + 7 + 7 + 7 bits):
// g[0] bits 28-31 ... g[4] bits 0-6; every group is masked to its width.
int32_t Unpack35Bit(const uint8_t* g);
// The five groups of a 32-bit value, the inverse of Unpack35Bit.
void Pack35Bit(int32_t value, uint8_t* g);

}  // namespace N58237

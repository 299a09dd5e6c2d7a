#include "link/SevenBit.h"

#include <algorithm>

namespace N58237 {

size_t Pack7Bit(const uint8_t* src, size_t length, uint8_t* out) {
  const size_t k = std::min<size_t>(7, length);
  if (k == 0) return 0;
  uint8_t top = 0;
  for (size_t i = 0; i < k; ++i) {
    top |= static_cast<uint8_t>(((src[i] >> 7) & 1) << i);
    out[1 + i] = src[i] & 0x7F;
  }
  out[0] = top;
  return 1 + k;
}

size_t PackedPayloadReader::Read(uint8_t* out, size_t room) {
  size_t written = 0;
  while (written < room) {
    if (m_groupPos == m_groupLen) {
      if (m_left == 0) break;
      const size_t k = std::min<size_t>(7, m_left);
      m_groupLen = Pack7Bit(m_src, k, m_group);
      m_groupPos = 0;
      m_src += k;
      m_left -= k;
    }
    const size_t n = std::min(room - written, m_groupLen - m_groupPos);
    std::copy_n(m_group + m_groupPos, n, out + written);
    m_groupPos += n;
    written += n;
  }
  return written;
}

void Unpack7BitStream::FlushGroup() {
  const uint8_t top = m_group[0];
  for (size_t i = 1; i < m_count; ++i)
    m_out.push_back(static_cast<uint8_t>((m_group[i] & 0x7F) | (((top >> (i - 1)) & 1) << 7)));
  m_count = 0;
}

std::vector<uint8_t> Unpack7Bit(const uint8_t* packed, size_t length) {
  Unpack7BitStream s;
  s.Reserve(length);
  s.Feed(packed, length);
  s.Flush();
  return std::move(s.Output());
}

int32_t Unpack35Bit(const uint8_t* g) {
  const uint32_t v = (static_cast<uint32_t>(g[0] & 0x0F) << 28) | (static_cast<uint32_t>(g[1] & 0x7F) << 21) |
                     (static_cast<uint32_t>(g[2] & 0x7F) << 14) | (static_cast<uint32_t>(g[3] & 0x7F) << 7) |
                     static_cast<uint32_t>(g[4] & 0x7F);
  return static_cast<int32_t>(v);
}

void Pack35Bit(int32_t value, uint8_t* g) {
  const uint32_t v = static_cast<uint32_t>(value);
  g[0] = static_cast<uint8_t>((v >> 28) & 0x0F);
  g[1] = static_cast<uint8_t>((v >> 21) & 0x7F);
  g[2] = static_cast<uint8_t>((v >> 14) & 0x7F);
  g[3] = static_cast<uint8_t>((v >> 7) & 0x7F);
  g[4] = static_cast<uint8_t>(v & 0x7F);
}

}  // namespace N58237

#include "link/SevenBit.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

namespace {

// Eight bytes as a little-endian word, and back: one load or store on a little-endian machine.
uint64_t Load8(const uint8_t* p) {
  uint64_t v = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, 8);
  } else {
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  }
  return v;
}

void Store8(uint8_t* p, uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, 8);
  } else {
    for (int k = 0; k < 8; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
  }
}

// The seven data bytes of a group (top-bits byte first) restored in one word, the first byte
// lowest: bit i of the top-bits byte goes to bit 7 of data byte i. Each product term lands seven
// bits above the last, so the terms never overlap and nothing carries.
uint64_t RestoreGroup(uint64_t group) {
  const uint64_t top = group & 0x7F;
  constexpr uint64_t kSpread = 0x0002040810204080ull;  // the sum of 2^(7i+7), i = 0..6
  const uint64_t high = (top * kSpread) & 0x0080808080808080ull;
  return ((group >> 8) & 0x007F7F7F7F7F7F7Full) | high;
}

}  // namespace

void Unpack7BitStream::Feed(const uint8_t* bytes, size_t length) {
  size_t i = 0;
  while (i < length && m_count != 0) Feed(bytes[i++]);
  const size_t groups = (length - i) / 8;
  if (groups) {
    const size_t at = m_out.size();
    // One byte more, for the last group's eight-byte store; taken off again below.
    m_out.resize(at + 7 * groups + 1);
    uint8_t* o = m_out.data() + at;
    for (size_t g = 0; g < groups; ++g, i += 8, o += 7) {
      Store8(o, RestoreGroup(Load8(bytes + i)));
    }
    m_out.resize(at + 7 * groups);
  }
  while (i < length) Feed(bytes[i++]);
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

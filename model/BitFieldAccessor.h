#pragma once
// The plain bit-field accessors: an unsigned or two's-complement field of 1, 2 or 3 record bytes in
// little- or big-endian order, between a start and an end bit of the assembled value.
//
// Thread contract: any thread (immutable after construction).
#include <cstdint>

#include "model/Accessor.h"
#include "model/ParamInfo.h"
#include "platform/ByteOrder.h"

namespace N58237 {

// Bytes: 1, 2 or 3. BigEndian: the byte at the position is the most significant. Signed: the
// field's top bit is its sign.
template <int Bytes, bool BigEndian, bool Signed>
class CAccessorBitFieldT : public IAccessorI {
  static_assert(Bytes >= 1 && Bytes <= 3, "fields are 1 to 3 bytes wide");

 public:
  // The model id is part of the pool key only; no class reads it.
  CAccessorBitFieldT(PMID /*pmid*/, unsigned startBit, unsigned endBit)
      : m_mask(MakeMask(startBit, endBit)),
        m_shift(startBit),
        m_sign(Signed && endBit >= startBit && endBit - startBit < 32 ? 1u << (endBit - startBit) : 0u) {}

  int GetRaw(const uint8_t* b, uint32_t p) const override {
    if (b == nullptr) return 0;
    uint32_t u = m_shift < 32 ? (Assemble(b, p) & m_mask) >> m_shift : 0u;
    if constexpr (Signed) u = (u ^ m_sign) - m_sign;
    return static_cast<int>(u);
  }

  int SetRaw(uint8_t* b, uint32_t p, int v) const override {
    uint32_t w = static_cast<uint32_t>(v);
    if constexpr (Signed) w = (w + m_sign) ^ m_sign;
    w = m_shift < 32 ? w << m_shift : 0u;
    Store(b, p, (Assemble(b, p) & ~m_mask) | (w & m_mask));
    return GetRaw(b, p);
  }

  uint32_t Mask() const { return m_mask; }
  uint32_t Shift() const { return m_shift; }

 protected:
  static uint32_t Assemble(const uint8_t* b, uint32_t p) {
    const uint8_t* q = b + p;
    if constexpr (Bytes == 1) return q[0];
    if constexpr (Bytes == 2) return BigEndian ? byteorder::GetBE16(q) : byteorder::GetLE16(q);
    if constexpr (Bytes == 3) return BigEndian ? byteorder::GetBE24(q) : byteorder::GetLE24(q);
  }

  static void Store(uint8_t* b, uint32_t p, uint32_t u) {
    uint8_t* q = b + p;
    if constexpr (Bytes == 1) q[0] = static_cast<uint8_t>(u);
    if constexpr (Bytes == 2) BigEndian ? byteorder::PutBE16(q, uint16_t(u)) : byteorder::PutLE16(q, uint16_t(u));
    if constexpr (Bytes == 3) BigEndian ? byteorder::PutBE24(q, u) : byteorder::PutLE24(q, u);
  }

  static uint32_t MakeMask(unsigned startBit, unsigned endBit) {
    uint32_t mask = 0;
    for (unsigned i = startBit; i <= endBit && i < 32; ++i) mask |= 1u << i;
    return mask;
  }

  uint32_t m_mask;
  uint32_t m_shift;
  uint32_t m_sign;
};

using CAccessorUBF8 = CAccessorBitFieldT<1, false, false>;
using CAccessorSBF8 = CAccessorBitFieldT<1, false, true>;
using CAccessorUBF16B = CAccessorBitFieldT<2, true, false>;
using CAccessorSBF16B = CAccessorBitFieldT<2, true, true>;
using CAccessorUBF24 = CAccessorBitFieldT<3, true, false>;
using CAccessorUBF16L = CAccessorBitFieldT<2, false, false>;
using CAccessorSBF16L = CAccessorBitFieldT<2, false, true>;
using CAccessorUBF24L = CAccessorBitFieldT<3, false, false>;
using CAccessorSBF24L = CAccessorBitFieldT<3, false, true>;

}  // namespace N58237

#include "files/Crc16.h"

#include <array>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#define TESKA_CRC16_CLMUL 1
// 512-bit folding natively only: GCC for Windows does not align the stack for 64-byte vectors.
#if defined(__x86_64__) && !defined(_WIN32)
#define TESKA_CRC16_WIDE 1
#endif
#endif

namespace N58237 {

namespace {

// kTables[0] is the byte table; kTables[k][b] is the CRC of byte b followed by k zero bytes,
// so that sixteen bytes are folded in with sixteen independent look-ups.
using Tables = std::array<std::array<uint16_t, 256>, 16>;

constexpr Tables MakeTables() {
  Tables t{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned r = i;
    for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ 0xA001u : r >> 1;
    t[0][i] = static_cast<uint16_t>(r);
  }
  for (size_t k = 1; k < t.size(); ++k)
    for (unsigned i = 0; i < 256; ++i) t[k][i] = static_cast<uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
  return t;
}

constexpr Tables kTables = MakeTables();

uint16_t TableUpdate(uint16_t crc, const uint8_t* data, size_t length) {
  const auto& t = kTables;
  size_t i = 0;
  for (; i + 16 <= length; i += 16) {
    const uint8_t* p = data + i;
    const unsigned c = crc ^ (p[0] | unsigned(p[1]) << 8);
    crc = static_cast<uint16_t>(t[15][c & 0xFF] ^ t[14][c >> 8] ^ t[13][p[2]] ^ t[12][p[3]] ^ t[11][p[4]] ^
                                t[10][p[5]] ^ t[9][p[6]] ^ t[8][p[7]] ^ t[7][p[8]] ^ t[6][p[9]] ^ t[5][p[10]] ^
                                t[4][p[11]] ^ t[3][p[12]] ^ t[2][p[13]] ^ t[1][p[14]] ^ t[0][p[15]]);
  }
  for (; i + 8 <= length; i += 8) {
    const uint8_t* p = data + i;
    const unsigned c = crc ^ (p[0] | unsigned(p[1]) << 8);
    crc = static_cast<uint16_t>(t[7][c & 0xFF] ^ t[6][c >> 8] ^ t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^
                                t[1][p[6]] ^ t[0][p[7]]);
  }
  for (; i < length; ++i) crc = static_cast<uint16_t>(t[0][(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
  return crc;
}

#ifdef TESKA_CRC16_CLMUL

// Folding with carry-less multiplication. The CRC (reflected, zero start) is the data read as a
// polynomial, times x^16, modulo P = x^16 + x^15 + x^2 + 1; bit 0 of the first byte is the
// highest coefficient. Any shorter data congruent to a prefix modulo P may stand for that prefix,
// so 16-byte blocks are folded forward: a block X followed by n bits becomes X * x^n mod P added
// to what follows. In the reflected order a 64-bit lane holds x^63 in bit 0, and a carry-less
// product of two lanes comes out as A * B * x in the 128-bit order, so each multiplier is
// x^(n-1) mod P: the low lane (the block's high coefficients) moves by n + 64 bits, the high lane
// by n.

// x^e mod P, laid out as a reflected lane.
constexpr uint64_t Power(int e) {
  uint32_t r = 1;
  for (int i = 0; i < e; ++i) {
    r <<= 1;
    if (r & 0x10000u) r ^= 0x18005u;
  }
  uint64_t lane = 0;
  for (int m = 0; m < 16; ++m)
    if (r >> m & 1) lane |= uint64_t{1} << (63 - m);
  return lane;
}

// Multipliers moving a block forward by n bits: low lane by n + 64, high lane by n.
struct Fold {
  uint64_t low, high;
};
constexpr Fold FoldBy(int n) { return {Power(n + 64 - 1), Power(n - 1)}; }

constexpr Fold kBy512 = FoldBy(512), kBy384 = FoldBy(384), kBy256 = FoldBy(256), kBy128 = FoldBy(128);

__attribute__((target("pclmul,sse2"))) inline __m128i Load(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("pclmul,sse2"))) inline __m128i Forward(__m128i x, Fold by) {
  const __m128i k = _mm_set_epi64x(static_cast<long long>(by.high), static_cast<long long>(by.low));
  return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

// Four blocks in flight 64 bytes apart hide the multiplier's latency; at the end they fold into
// one block, whose CRC with the rest of the data is the CRC of the whole. length >= 64.
__attribute__((target("pclmul,sse2"))) uint16_t ClmulUpdate(uint16_t crc, const uint8_t* data, size_t length) {
  // A running CRC is added to the first two bytes.
  __m128i x0 = _mm_xor_si128(Load(data), _mm_cvtsi32_si128(crc));
  __m128i x1 = Load(data + 16), x2 = Load(data + 32), x3 = Load(data + 48);
  size_t i = 64;
  for (; i + 64 <= length; i += 64) {
    x0 = _mm_xor_si128(Forward(x0, kBy512), Load(data + i));
    x1 = _mm_xor_si128(Forward(x1, kBy512), Load(data + i + 16));
    x2 = _mm_xor_si128(Forward(x2, kBy512), Load(data + i + 32));
    x3 = _mm_xor_si128(Forward(x3, kBy512), Load(data + i + 48));
  }
  const __m128i x =
      _mm_xor_si128(_mm_xor_si128(Forward(x0, kBy384), Forward(x1, kBy256)), _mm_xor_si128(Forward(x2, kBy128), x3));
  alignas(16) uint8_t block[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(block), x);
  return TableUpdate(TableUpdate(0, block, sizeof block), data + i, length - i);
}

#ifdef TESKA_CRC16_WIDE
// The same folding four blocks to a 512-bit register, two registers 128 bytes apart: a step
// takes four multiplications where the loop above takes sixteen. length >= 128.
__attribute__((target("avx512f,vpclmulqdq,pclmul,sse2"))) inline __m512i Forward4(__m512i x, Fold by) {
  const auto high = static_cast<long long>(by.high), low = static_cast<long long>(by.low);
  const __m512i k = _mm512_set_epi64(high, low, high, low, high, low, high, low);
  return _mm512_xor_si512(_mm512_clmulepi64_epi128(x, k, 0x00), _mm512_clmulepi64_epi128(x, k, 0x11));
}

constexpr Fold kBy1024 = FoldBy(1024);

__attribute__((target("avx512f,vpclmulqdq,pclmul,sse2"))) uint16_t WideUpdate(uint16_t crc, const uint8_t* data,
                                                                              size_t length) {
  const __m512i start = _mm512_inserti32x4(_mm512_setzero_si512(), _mm_cvtsi32_si128(crc), 0);
  __m512i y0 = _mm512_xor_si512(_mm512_loadu_si512(data), start);
  __m512i y1 = _mm512_loadu_si512(data + 64);
  size_t i = 128;
  for (; i + 128 <= length; i += 128) {
    y0 = _mm512_xor_si512(Forward4(y0, kBy1024), _mm512_loadu_si512(data + i));
    y1 = _mm512_xor_si512(Forward4(y1, kBy1024), _mm512_loadu_si512(data + i + 64));
  }
  __m512i y = _mm512_xor_si512(Forward4(y0, kBy512), y1);
  if (i + 64 <= length) {
    y = _mm512_xor_si512(Forward4(y, kBy512), _mm512_loadu_si512(data + i));
    i += 64;
  }
  uint8_t lanes[64];
  _mm512_storeu_si512(lanes, y);
  const __m128i x = _mm_xor_si128(_mm_xor_si128(Forward(Load(lanes), kBy384), Forward(Load(lanes + 16), kBy256)),
                                  _mm_xor_si128(Forward(Load(lanes + 32), kBy128), Load(lanes + 48)));
  alignas(16) uint8_t block[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(block), x);
  return TableUpdate(TableUpdate(0, block, sizeof block), data + i, length - i);
}

#endif

bool HasClmul() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
  return has;
}

#ifdef TESKA_CRC16_WIDE
bool HasWideClmul() {
  static const bool has = HasClmul() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
  return has;
}
#endif

#endif

}  // namespace

uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t length) {
#ifdef TESKA_CRC16_CLMUL
#ifdef TESKA_CRC16_WIDE
  if (length >= 128 && HasWideClmul()) return WideUpdate(crc, data, length);
#endif
  if (length >= 128 && HasClmul()) return ClmulUpdate(crc, data, length);
#endif
  return TableUpdate(crc, data, length);
}

}  // namespace N58237

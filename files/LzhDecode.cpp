// The lh5 decoder. Every count, run, length and distance it reads is checked before use, so a
// damaged or hostile block answers 0 and never writes outside the output it was given.
#include <algorithm>
#include <cstring>
#include <memory>

#include "files/Crc16.h"
#include "files/Lh5Format.h"
#include "files/LzhCodec.h"
#include "platform/ByteOrder.h"

namespace N58237 {

using namespace lh5;

namespace {

// Reads bits most significant first; past the end of the data every bit reads as zero. The
// buffer holds the next bits left-aligned; Refill tops it up to at least 56 bits, enough for a
// literal/length code, a position code and its extra bits without a further check. Below the
// counted bits the buffer may already hold some of the bits that follow, never anything else,
// so a refill can add the next eight bytes without masking and without a test of its own.
class BitReader {
 public:
  BitReader(const uint8_t* data, size_t length) : data_(data), length_(length) {}

  void Refill() {
    if (next_ + 8 <= length_) {
      // Whole bytes only, so that the next load starts at a byte boundary.
      buf_ |= byteorder::GetBE64(data_ + next_) >> avail_;
      const int take = (63 - avail_) >> 3;
      next_ += static_cast<size_t>(take);
      avail_ += 8 * take;
      return;
    }
    if (avail_ >= 56) return;
    while (avail_ <= 56) {
      const uint64_t byte = next_ < length_ ? data_[next_] : 0;
      ++next_;
      buf_ |= byte << (56 - avail_);
      avail_ += 8;
    }
  }
  // The next `count` bits (1..32); the caller has refilled since taking more than 24 bits.
  unsigned Peek(int count) const { return static_cast<unsigned>(buf_ >> (64 - count)); }
  void Skip(int count) {
    buf_ <<= count;
    avail_ -= count;
  }
  unsigned Get(int count) {
    if (count == 0) return 0;
    Refill();
    const unsigned v = Peek(count);
    Skip(count);
    return v;
  }
  // Bits taken so far: every byte loaded, less the bits still counted in the buffer.
  uint64_t consumed() const { return 8 * uint64_t(next_) - static_cast<uint64_t>(avail_); }

 private:
  const uint8_t* data_;
  size_t length_;
  size_t next_ = 0;
  uint64_t buf_ = 0;
  int avail_ = 0;
};

// A canonical Huffman decoder: a direct table indexed by the next `kTableBits` bits, whose
// entries for longer codes point to a second-level table indexed by the bits that follow. A
// single symbol taking no bits fills the table with itself at length 0.
template <int kSymbols, int kTableBits>
class HuffmanTable {
 public:
  void SetSingle(int symbol) {
    single_ = true;
    coded_ = 0;
    Fill(table_, 1u << kTableBits, static_cast<uint16_t>(symbol));
  }

  // Builds the table from the code lengths len[0..kSymbols), of which those from `n` on are zero.
  // False when the lengths do not form a complete prefix code (Kraft sum exactly 2^16).
  bool Build(const uint8_t* len, int n) {
    single_ = false;
    // The coded symbols in order and the count of each length, skipping eight unused symbols
    // at a time; the lengths from `n` on are zero.
    uint16_t count[kMaxCodeLength + 1] = {};
    coded_ = 0;
    for (int s = 0; s < n; s += 8) {
      if (s + 8 <= n) {
        uint64_t eight;
        std::memcpy(&eight, len + s, 8);
        if (eight == 0) continue;
      }
      const int end = s + 8 < n ? s + 8 : n;
      for (int k = s; k < end; ++k) {
        if (!len[k]) continue;
        sorted_[coded_++] = static_cast<uint16_t>(k);
        ++count[len[k]];
      }
    }
    uint32_t kraft = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) kraft += uint32_t(count[l]) << (kMaxCodeLength - l);
    if (kraft != (1u << kMaxCodeLength)) return false;

    // Canonical codes: shorter lengths first, symbols in order within a length.
    uint32_t next[kMaxCodeLength + 1] = {};
    uint32_t code = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) {
      next[l] = code;
      code = (code + count[l]) << 1;
    }
    int subCount = 0;
    for (int i = 0; i < coded_; ++i) {
      const int s = sorted_[i];
      const int l = len[s];
      const uint32_t c = next[l]++;
      if (l <= kTableBits) {
        const uint16_t entry = static_cast<uint16_t>(s | (l << kLengthShift));
        Fill(table_ + (c << (kTableBits - l)), 1u << (kTableBits - l), entry);
        continue;
      }
      // A longer code: its first kTableBits bits select a second-level table of the remaining
      // bits, made on first use.
      const uint32_t prefix = c >> (l - kTableBits);
      if (!sub_used_[prefix]) {
        if (subCount == kMaxSubTables) return false;  // not a complete code after all
        sub_used_[prefix] = true;
        subPrefix_[subCount] = static_cast<uint16_t>(prefix);
        table_[prefix] = static_cast<uint16_t>(kSubFlag | subCount);
        ++subCount;
      }
      const uint32_t base = static_cast<uint32_t>(table_[prefix] & ~kSubFlag) << kSubBits;
      const int rest = l - kTableBits;
      const uint32_t low = c & ((1u << rest) - 1);
      const uint16_t entry = static_cast<uint16_t>(s | (l << kLengthShift));
      Fill(sub_ + base + (low << (kSubBits - rest)), 1u << (kSubBits - rest), entry);
    }
    for (int i = 0; i < subCount; ++i) sub_used_[subPrefix_[i]] = false;
    std::memset(used_, 0, sizeof(used_));
    return true;
  }

  // The next symbol, refilling the reader first.
  int Decode(BitReader& in) {
    in.Refill();
    return DecodeFilled(in);
  }

  // The next symbol. The reader holds at least 16 bits; a complete code leaves no entry unset.
  int DecodeFilled(BitReader& in) {
    uint16_t entry = table_[in.Peek(kTableBits)];
    if (entry & kSubFlag) {
      const unsigned bits = in.Peek(kMaxCodeLength) & ((1u << kSubBits) - 1);
      entry = sub_[(static_cast<unsigned>(entry & ~kSubFlag) << kSubBits) + bits];
    }
    in.Skip(entry >> kLengthShift);
    const int symbol = entry & kSymbolMask;
    used_[symbol] = 1;
    return symbol;
  }

  // An lh5 encoder gives a code only to symbols that occur, so a table whose symbols were not
  // all used by the time the table is replaced or the data ends was not written by one.
  bool AllUsed() const {
    if (single_) return true;
    for (int i = 0; i < coded_; ++i)
      if (!used_[sorted_[i]]) return false;
    return true;
  }

 private:
  // Writes `count` copies of `entry` from `at`; a count from 4 on is a multiple of 4.
  static void Fill(uint16_t* at, uint32_t count, uint16_t entry) {
    if (count >= 4) {
      const uint64_t four = entry * uint64_t{0x0001000100010001};
      for (uint32_t e = 0; e < count; e += 4) std::memcpy(at + e, &four, 8);
      return;
    }
    for (uint32_t e = 0; e < count; ++e) at[e] = entry;
  }

  static constexpr int kLengthShift = 10;
  static constexpr uint16_t kSymbolMask = (1u << kLengthShift) - 1;
  static constexpr uint16_t kSubFlag = 0x8000;
  static constexpr int kSubBits = kMaxCodeLength - kTableBits;
  static_assert(kSymbols <= kSymbolMask + 1);

  // The tables are not filled when a decoder is made (that would cost more than a small block's
  // decoding): Build and SetSingle write every entry that a decode can then read.
  bool single_ = false;
  int coded_ = 0;
  uint8_t used_[kSymbols];
  uint16_t sorted_[kSymbols];
  uint16_t table_[1 << kTableBits];
  bool sub_used_[1 << kTableBits] = {};  // cleared again after each Build
  uint16_t subPrefix_[kSymbols];         // the prefixes marked in sub_used_
  // A second-level table serves a prefix under which a complete code has at least two codes.
  static constexpr int kMaxSubTables = kSymbols / 2;
  uint16_t sub_[kMaxSubTables << kSubBits];
};

class Lh5Decoder {
 public:
  Lh5Decoder(const uint8_t* data, size_t length) : in_(data, length), length_(length) {}

  // Restores exactly `total` bytes into `out`; false on any inconsistency. The CRC of what was
  // restored is then crc().
  bool Run(uint8_t* out, size_t total) {
    size_t produced = 0;
    unsigned blockLeft = 0;
    while (produced < total) {
      if (produced - crcDone_ >= kCrcChunk) {
        crc_ = Crc16Update(crc_, out + crcDone_, produced - crcDone_);
        crcDone_ = produced;
      }
      if (blockLeft == 0) {
        if (produced > 0 && (!c_.AllUsed() || !p_.AllUsed())) return false;
        blockLeft = in_.Get(16);
        if (blockLeft == 0) return false;
        if (!ReadPtLen(kNT, kTBits, 3, &t_) || !ReadCLen() || !t_.AllUsed() || !ReadPtLen(kNP, kPBits, -1, &p_))
          return false;
      }
      // Symbols of this Huffman block up to the next CRC step (each gives at least one byte).
      const size_t stop = std::min(total, crcDone_ + kCrcChunk);
      while (blockLeft > 0 && produced < stop) {
        --blockLeft;
        // One refill covers a literal/length code (16 bits at most), a position code (16) and
        // its extra bits (12).
        in_.Refill();
        const int c = c_.DecodeFilled(in_);
        if (c < 256) {
          out[produced++] = static_cast<uint8_t>(c);
          continue;
        }
        const size_t len = static_cast<size_t>(c - kLengthBase);
        const int pc = p_.DecodeFilled(in_);
        size_t distance = 1;
        if (pc > 0) {
          const unsigned extra = pc > 1 ? in_.Peek(pc - 1) : 0u;
          in_.Skip(pc - 1);
          distance += (1u << (pc - 1)) + extra;
        }
        if (distance > produced || len > total - produced) return false;
        CopyMatch(out + produced, distance, len, total - produced);
        produced += len;
      }
    }
    // The data must end where the coding ends: the last Huffman block is used up exactly, the
    // last byte holds the last code bits and zero padding, and no byte follows it.
    if (blockLeft != 0 || !c_.AllUsed() || !p_.AllUsed()) return false;
    crc_ = Crc16Update(crc_, out + crcDone_, total - crcDone_);
    const uint64_t bits = in_.consumed();
    if ((bits + 7) / 8 != length_) return false;
    const int pad = static_cast<int>(8 * length_ - bits);
    return pad == 0 || (in_.Get(pad) == 0);
  }

  uint16_t crc() const { return crc_; }

 private:
  // The CRC follows the output in steps of this size, while the bytes are still in the cache.
  static constexpr size_t kCrcChunk = 32 * 1024;

  // Copies `len` bytes from `distance` back; the source may overlap the destination. `room` is
  // what the output holds from `dst` on: a wide copy may run up to 15 bytes past the match but
  // never past the output, and those bytes are written again by what follows.
  // A distance below 8 repeats a pattern of that period, which also repeats at the first multiple
  // of it from 8 on: after that many bytes copied one by one, the rest goes 8 bytes at a time.
  // Near the end of the output the wide steps stop where they would pass it, and bytes finish.
  static void CopyMatch(uint8_t* dst, size_t distance, size_t len, size_t room) {
    const uint8_t* src = dst - distance;
    if (distance == 1) {
      std::memset(dst, *src, len);
      return;
    }
    if (distance >= len) {
      std::memcpy(dst, src, len);
      return;
    }
    size_t k = 0;
    if (distance >= 16) {
      for (; k + 16 <= room && k < len; k += 16) std::memcpy(dst + k, src + k, 16);
    } else if (distance >= 8) {
      for (; k + 8 <= room && k < len; k += 8) std::memcpy(dst + k, src + k, 8);
    } else {
      const size_t period = distance * ((8 + distance - 1) / distance);
      if (len > period && room >= period + 8) {
        for (; k < period; ++k) dst[k] = src[k];
        for (; k + 8 <= room && k < len; k += 8) std::memcpy(dst + k, dst + k - period, 8);
      }
    }
    for (; k < len; ++k) dst[k] = src[k];
  }

  template <class Table>
  bool ReadPtLen(int nn, int nbit, int special, Table* table) {
    const int n = static_cast<int>(in_.Get(nbit));
    if (n == 0) {
      const int c = static_cast<int>(in_.Get(nbit));
      if (c >= nn) return false;
      table->SetSingle(c);
      return true;
    }
    if (n > nn) return false;
    uint8_t lens[kNT] = {};
    int i = 0;
    while (i < n) {
      in_.Refill();
      const unsigned peek = in_.Peek(16);
      int c = static_cast<int>(peek >> 13);
      if (c == 7) {
        for (unsigned mask = 1u << 12; mask & peek; mask >>= 1)
          if (++c > kMaxCodeLength) return false;
      }
      in_.Skip(c < 7 ? 3 : c - 3);
      lens[i++] = static_cast<uint8_t>(c);
      if (i == special) {
        const int zeros = static_cast<int>(in_.Get(2));
        if (i + zeros > nn) return false;
        i += zeros;  // lens[] is already zero there
      }
    }
    return table->Build(lens, n);
  }

  bool ReadCLen() {
    const int n = static_cast<int>(in_.Get(kCBits));
    if (n == 0) {
      const int c = static_cast<int>(in_.Get(kCBits));
      if (c >= kNC) return false;
      c_.SetSingle(c);
      return true;
    }
    if (n > kNC) return false;
    uint8_t lens[kNC] = {};
    int i = 0;
    while (i < n) {
      // One refill covers a code-length code (16 bits at most) and a run's count (9).
      in_.Refill();
      const int c = t_.DecodeFilled(in_);
      if (c <= 2) {
        int run = 1;
        if (c > 0) {
          const int bits = c == 1 ? 4 : kCBits;
          run = static_cast<int>(in_.Peek(bits)) + (c == 1 ? 3 : 20);
          in_.Skip(bits);
        }
        if (i + run > kNC) return false;
        i += run;  // lens[] is already zero there
      } else {
        lens[i++] = static_cast<uint8_t>(c - 2);
      }
    }
    return c_.Build(lens, n);
  }

  BitReader in_;
  size_t length_;
  uint16_t crc_ = 0;
  size_t crcDone_ = 0;
  HuffmanTable<kNC, 9> c_;
  HuffmanTable<kNT, 7> t_;
  HuffmanTable<kNP, 7> p_;
};

}  // namespace

size_t LzhDecode(const uint8_t* block, size_t blockLength, uint8_t* output, size_t capacity) {
  LzhBlockHeader h;
  if (!block || !LzhBlockHeader::Read(block, blockLength, &h)) return 0;
  if (blockLength - LzhBlockHeader::kSize != h.compressedLength) return 0;
  if (h.uncompressedLength > capacity || h.compressedLength > h.uncompressedLength) return 0;
  const uint8_t* data = block + LzhBlockHeader::kSize;
  const size_t total = h.uncompressedLength;
  if (total > 0 && !output) return 0;

  if (h.compressedLength == h.uncompressedLength) {
    if (Crc16(data, total) != h.crc) return 0;
    if (total) std::memcpy(output, data, total);
    return total;
  }
  // About 80 KB of tables: on the heap, not on the caller's stack.
  const auto decoder = std::make_unique<Lh5Decoder>(data, h.compressedLength);
  if (!decoder->Run(output, total)) return 0;
  return decoder->crc() == h.crc ? total : 0;
}

}  // namespace N58237

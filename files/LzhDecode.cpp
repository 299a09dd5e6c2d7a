// The lh5 decoder. Every count, run, length and distance it reads is checked before use, so a
// damaged or hostile block answers 0 and never writes outside the output it was given.
#include <cstring>

#include "files/Crc16.h"
#include "files/Lh5Format.h"
#include "files/LzhCodec.h"

namespace N58237 {

using namespace lh5;

namespace {

// Reads bits most significant first; past the end of the data every bit reads as zero.
class BitReader {
 public:
  BitReader(const uint8_t* data, size_t length) : data_(data), length_(length) {}

  unsigned Peek16() {
    while (avail_ <= 24) {
      uint32_t byte = next_ < length_ ? data_[next_] : 0;
      ++next_;
      buf_ |= byte << (24 - avail_);
      avail_ += 8;
    }
    return buf_ >> 16;
  }
  void Skip(int count) {
    Peek16();
    buf_ <<= count;
    avail_ -= count;
    consumed_ += static_cast<uint64_t>(count);
  }
  unsigned Get(int count) {
    if (count == 0) return 0;
    unsigned v = Peek16() >> (16 - count);
    Skip(count);
    return v;
  }
  uint64_t consumed() const { return consumed_; }

 private:
  const uint8_t* data_;
  size_t length_;
  size_t next_ = 0;
  uint32_t buf_ = 0;
  int avail_ = 0;
  uint64_t consumed_ = 0;
};

// A canonical Huffman decoder: a direct table for codes up to `kTableBits` long, a search by
// length for the longer ones, or a single symbol that takes no bits.
template <int kSymbols, int kTableBits>
class HuffmanTable {
 public:
  void SetSingle(int symbol) {
    single_ = symbol;
    coded_ = 0;
  }

  // False when the lengths do not form a complete prefix code (Kraft sum exactly 2^16).
  bool Build(const uint8_t* len) {
    single_ = -1;
    uint16_t count[kMaxCodeLength + 1] = {};
    for (int s = 0; s < kSymbols; ++s) ++count[len[s]];
    uint32_t kraft = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) kraft += uint32_t(count[l]) << (kMaxCodeLength - l);
    if (kraft != (1u << kMaxCodeLength)) return false;

    uint32_t code = 0;
    int index = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) {
      firstCode_[l] = code;
      firstIndex_[l] = index;
      count_[l] = count[l];
      code = (code + count[l]) << 1;
      index += count[l];
    }
    int next[kMaxCodeLength + 1];
    for (int l = 1; l <= kMaxCodeLength; ++l) next[l] = firstIndex_[l];
    for (int s = 0; s < kSymbols; ++s)
      if (len[s]) sorted_[next[len[s]]++] = static_cast<uint16_t>(s);
    coded_ = index;
    std::memset(used_, 0, sizeof(used_));
    usedCount_ = 0;

    std::memset(table_, 0xFF, sizeof(table_));
    for (int l = 1; l <= kTableBits; ++l) {
      for (unsigned i = 0; i < count_[l]; ++i) {
        const unsigned c = firstCode_[l] + i;
        const unsigned from = c << (kTableBits - l), to = (c + 1) << (kTableBits - l);
        const uint16_t entry = static_cast<uint16_t>(sorted_[firstIndex_[l] + static_cast<int>(i)] | (l << 10));
        for (unsigned e = from; e < to; ++e) table_[e] = entry;
      }
    }
    return true;
  }

  // The next symbol; -1 only when no code matches (not possible for a complete code).
  int Decode(BitReader& in) {
    if (single_ >= 0) return single_;
    const unsigned peek = in.Peek16();
    const uint16_t entry = table_[peek >> (16 - kTableBits)];
    if (entry != 0xFFFF) {
      in.Skip(entry >> 10);
      return Use(entry & 0x3FF);
    }
    for (int l = kTableBits + 1; l <= kMaxCodeLength; ++l) {
      const unsigned c = peek >> (16 - l);
      if (c - firstCode_[l] < count_[l]) {
        in.Skip(l);
        return Use(sorted_[firstIndex_[l] + static_cast<int>(c - firstCode_[l])]);
      }
    }
    return -1;
  }

  // An lh5 encoder gives a code only to symbols that occur, so a table whose symbols were not
  // all used by the time the table is replaced or the data ends was not written by one.
  bool AllUsed() const { return single_ >= 0 || usedCount_ == coded_; }

 private:
  int Use(int symbol) {
    if (!used_[symbol]) {
      used_[symbol] = true;
      ++usedCount_;
    }
    return symbol;
  }

  int single_ = -1;
  int coded_ = 0;
  int usedCount_ = 0;
  bool used_[kSymbols] = {};
  uint16_t table_[1 << kTableBits];
  uint32_t firstCode_[kMaxCodeLength + 1] = {};
  int firstIndex_[kMaxCodeLength + 1] = {};
  unsigned count_[kMaxCodeLength + 1] = {};
  uint16_t sorted_[kSymbols] = {};
};

class Lh5Decoder {
 public:
  Lh5Decoder(const uint8_t* data, size_t length) : in_(data, length), length_(length) {}

  // Restores exactly `total` bytes into `out`; false on any inconsistency.
  bool Run(uint8_t* out, size_t total) {
    size_t produced = 0;
    unsigned blockLeft = 0;
    while (produced < total) {
      if (blockLeft == 0) {
        if (produced > 0 && (!c_.AllUsed() || !p_.AllUsed())) return false;
        blockLeft = in_.Get(16);
        if (blockLeft == 0) return false;
        if (!ReadPtLen(kNT, kTBits, 3, &t_) || !ReadCLen() || !t_.AllUsed() || !ReadPtLen(kNP, kPBits, -1, &p_))
          return false;
      }
      --blockLeft;
      const int c = c_.Decode(in_);
      if (c < 0) return false;
      if (c < 256) {
        out[produced++] = static_cast<uint8_t>(c);
        continue;
      }
      const size_t len = static_cast<size_t>(c - kLengthBase);
      const int pc = p_.Decode(in_);
      if (pc < 0) return false;
      const size_t distance = (pc == 0 ? 0u : (1u << (pc - 1)) + in_.Get(pc - 1)) + 1u;
      if (distance > produced || len > total - produced) return false;
      for (size_t k = 0; k < len; ++k, ++produced) out[produced] = out[produced - distance];
    }
    // The data must end where the coding ends: the last Huffman block is used up exactly, the
    // last byte holds the last code bits and zero padding, and no byte follows it.
    if (blockLeft != 0 || !c_.AllUsed() || !p_.AllUsed()) return false;
    const uint64_t bits = in_.consumed();
    if ((bits + 7) / 8 != length_) return false;
    const int pad = static_cast<int>(8 * length_ - bits);
    return pad == 0 || (in_.Get(pad) == 0);
  }

 private:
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
      const unsigned peek = in_.Peek16();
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
    return table->Build(lens);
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
      const int c = t_.Decode(in_);
      if (c < 0) return false;
      if (c <= 2) {
        const int run = c == 0 ? 1 : c == 1 ? static_cast<int>(in_.Get(4)) + 3 : static_cast<int>(in_.Get(kCBits)) + 20;
        if (i + run > kNC) return false;
        i += run;  // lens[] is already zero there
      } else {
        lens[i++] = static_cast<uint8_t>(c - 2);
      }
    }
    return c_.Build(lens);
  }

  BitReader in_;
  size_t length_;
  HuffmanTable<kNC, 12> c_;
  HuffmanTable<kNT, 8> t_;
  HuffmanTable<kNP, 8> p_;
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
  Lh5Decoder decoder(data, h.compressedLength);
  if (!decoder.Run(output, total)) return 0;
  return Crc16(output, total) == h.crc ? total : 0;
}

}  // namespace N58237

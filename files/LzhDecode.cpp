// The lh5 decoder. Every count, run, length and distance it reads is checked before use, so a
// damaged or hostile block answers 0 and never writes outside the output it was given.
#include <algorithm>
#include <bit>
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

// The code lengths of one table as read: the coded symbols in increasing order with their
// lengths, their rank among the codes of the same length, and the count of codes of each length.
// Symbols without a code are not listed. Ranking while reading spares the table's build a
// sort whose counters would form one long chain of memory updates.
template <int kSymbols>
struct CodeLengths {
  int coded = 0;
  uint16_t count[kMaxCodeLength + 1] = {};
  uint16_t symbol[kSymbols + 1];  // one spare entry, written and not counted
  uint16_t rank[kSymbols + 1];
  uint8_t length[kSymbols + 1];

  void Add(int s, int l) { AddIf(s, l, true); }
  // Adds the symbol when `add`, else writes the spare entry past the last and counts nothing.
  void AddIf(int s, int l, bool add) {
    symbol[coded] = static_cast<uint16_t>(s);
    length[coded] = static_cast<uint8_t>(l);
    rank[coded] = count[l];
    count[l] = static_cast<uint16_t>(count[l] + add);
    coded += add;
  }
};

// A canonical Huffman decoder: a direct table indexed by the next `kTableBits` bits, whose
// entries for longer codes point to a second-level table indexed by as many of the bits that
// follow as the longest code under that prefix has. A single symbol taking no bits fills the
// table with itself at length 0.
template <int kSymbols, int kTableBits>
class HuffmanTable {
 public:
  void SetSingle(int symbol) {
    single_ = true;
    coded_ = 0;
    Fill(table_, 1u << kTableBits, static_cast<uint16_t>(symbol));
  }

  // Builds the table from the code lengths read. False when they do not form a complete prefix
  // code (Kraft sum exactly 2^16).
  bool Build(const CodeLengths<kSymbols>& lengths) {
    single_ = false;
    const uint16_t* count = lengths.count;
    uint32_t kraft = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) kraft += uint32_t(count[l]) << (kMaxCodeLength - l);
    if (kraft != (1u << kMaxCodeLength)) return false;

    // The symbols in canonical order: shorter lengths first, symbols in order within a length.
    const int coded = lengths.coded;
    uint16_t start[kMaxCodeLength + 1];
    int sum = 0;
    for (int l = 1; l <= kMaxCodeLength; ++l) {
      start[l] = static_cast<uint16_t>(sum);
      sum += count[l];
    }
    uint16_t order[kSymbols];
    for (int i = 0; i < coded; ++i) order[start[lengths.length[i]] + lengths.rank[i]] = lengths.symbol[i];
    coded_ = coded;
    std::memcpy(sorted_, lengths.symbol, sizeof(uint16_t) * static_cast<size_t>(coded));

    // Canonical codes of up to kTableBits bits take consecutive runs of the direct table, from
    // its first entry on, in this order.
    int i = 0;
    uint32_t at = 0;
    for (int l = 1; l <= kTableBits; ++l) {
      const uint32_t span = 1u << (kTableBits - l);
      for (int end = i + count[l]; i < end; ++i, at += span)
        Fill(table_ + at, span, static_cast<uint16_t>(order[i] | (l << kLengthShift)));
    }
    // The longer codes fill the rest. The codes sharing a first kTableBits bits follow each other
    // and form a complete subtree; its second-level table has as many bits as its longest code,
    // the last of them. A subtree whose table has k bits holds at least k + 1 codes, so the
    // tables of a complete code fit in kSubSize entries; the test below only guards that proof.
    uint32_t subUsed = 0;
    uint32_t prefix = at;
    int subBits = 0;
    uint32_t subBase = 0;
    uint32_t left = 0;  // entries of the current second-level table not yet filled
    for (int l = kTableBits + 1; l <= kMaxCodeLength; ++l) {
      for (int end = i + count[l]; i < end; ++i) {
        if (left == 0) {
          // A new prefix: its table's width is the length of the subtree's last code.
          int k = l - kTableBits;
          int32_t room = 1 << k;
          for (int m = l;; ++m) {
            room -= static_cast<int32_t>(m == l ? end - i : count[m]);
            if (room <= 0 || m == kMaxCodeLength) break;
            room <<= 1;
            ++k;
          }
          subBits = k;
          if (subUsed + (1u << k) > kSubSize || prefix >= (1u << kTableBits)) return false;
          subBase = subUsed;
          subUsed += 1u << k;
          table_[prefix] = static_cast<uint16_t>(kSubFlag | (k << kOffsetBits) | (subBase >> 1));
          left = 1u << k;
          ++prefix;
        }
        // The code's bits after the prefix, left-aligned in the table's width, are where the
        // subtree's leaves placed so far end.
        // Neither test can fail for a complete code: they only guard the proof above.
        if (l - kTableBits > subBits) return false;
        const uint32_t span = 1u << (subBits - (l - kTableBits));
        if (span > left) return false;
        left -= span;
        Fill(sub_ + subBase + ((1u << subBits) - left - span), span,
             static_cast<uint16_t>(order[i] | (l << kLengthShift)));
      }
    }
    std::memset(used_, 0, sizeof(used_));
    return true;
  }

  // The next symbol. The reader holds at least 16 bits; a complete code leaves no entry unset.
  int DecodeFilled(BitReader& in) { return Finish(in, Lookup(in)); }

  // A decode in two steps, so that a refill can come between them: Lookup needs only
  // kTableBits bits in the reader, Finish 16.
  uint16_t Lookup(const BitReader& in) const { return table_[in.Peek(kTableBits)]; }
  int Finish(BitReader& in, uint16_t entry) {
    if (entry & kSubFlag) {
      const int bits = (entry >> kOffsetBits) & ((1 << kWidthBits) - 1);
      const unsigned low = in.Peek(kTableBits + bits) & ((1u << bits) - 1);
      entry = sub_[(static_cast<unsigned>(entry & ((1u << kOffsetBits) - 1)) << 1) + low];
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

  // An entry is a symbol and its code length, or (kSubFlag set) a second-level table: its width
  // in bits and its start in sub_ in units of two entries (every table has at least two).
  static constexpr int kLengthShift = 10;
  static constexpr uint16_t kSymbolMask = (1u << kLengthShift) - 1;
  static constexpr uint16_t kSubFlag = 0x8000;
  static constexpr int kMaxSubBits = kMaxCodeLength - kTableBits;
  static constexpr int kWidthBits = std::bit_width(unsigned(kMaxSubBits));
  static constexpr int kOffsetBits = 15 - kWidthBits;
  // A table of k bits over at least k + 1 codes: at most max(2^k / (k + 1)) entries per code.
  static constexpr uint32_t kEntriesPerCode = [] {
    uint32_t most = 0;
    for (int k = 1; k <= kMaxSubBits; ++k) most = std::max(most, ((1u << k) + k) / (k + 1));
    return most;
  }();
  static constexpr uint32_t kSubSize = kEntriesPerCode * kSymbols;
  static_assert(kSymbols <= kSymbolMask + 1);
  static_assert(kSubSize / 2 <= (1u << kOffsetBits));

  // The tables are not filled when a decoder is made (that would cost more than a small block's
  // decoding): Build and SetSingle write every entry that a decode can then read.
  bool single_ = false;
  int coded_ = 0;
  uint8_t used_[kSymbols];
  uint16_t sorted_[kSymbols];
  uint16_t table_[1 << kTableBits];
  uint16_t sub_[kSubSize];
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
      // The reader is a local copy meanwhile: the output's byte stores could alias a member,
      // which would keep it in memory.
      const size_t stop = std::min(total, crcDone_ + kCrcChunk);
      BitReader in = in_;
      in.Refill();
      while (blockLeft > 0 && produced < stop) {
        --blockLeft;
        // One refill covers a literal/length code (16 bits at most), a position code (16) and
        // its extra bits (12), so at least 12 bits are left from the last one: enough for the
        // first look-up, which therefore need not wait for this refill.
        const uint16_t entry = c_.Lookup(in);
        in.Refill();
        const int c = c_.Finish(in, entry);
        if (c < 256) {
          out[produced++] = static_cast<uint8_t>(c);
          continue;
        }
        const size_t len = static_cast<size_t>(c - kLengthBase);
        const int pc = p_.DecodeFilled(in);
        size_t distance = 1;
        if (pc > 0) {
          const unsigned extra = pc > 1 ? in.Peek(pc - 1) : 0u;
          in.Skip(pc - 1);
          distance += (1u << (pc - 1)) + extra;
        }
        if (distance > produced || len > total - produced) return false;
        CopyMatch(out + produced, distance, len, total - produced);
        produced += len;
      }
      in_ = in;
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
  // From this length on a fill or a copy that does not overlap itself costs less in the library
  // than in 16-byte steps.
  static constexpr size_t kLongMatch = 64;

  // Copies `len` bytes from `distance` back; the source may overlap the destination. `room` is
  // what the output holds from `dst` on: a wide copy may run up to 15 bytes past the match but
  // never past the output, and those bytes are written again by what follows.
  // A distance below 8 repeats a pattern of that period, which also repeats at the first multiple
  // of it from 8 on: after that many bytes copied one by one, the rest goes 8 bytes at a time.
  // Near the end of the output the wide steps stop where they would pass it, and bytes finish.
  static void CopyMatch(uint8_t* dst, size_t distance, size_t len, size_t room) {
    const uint8_t* src = dst - distance;
    if (len >= kLongMatch && distance == 1) {
      std::memset(dst, *src, len);
      return;
    }
    if (len >= kLongMatch && distance >= len) {
      std::memcpy(dst, src, len);
      return;
    }
    size_t k = 0;
    if (distance >= 16) {
      for (; k + 16 <= room && k < len; k += 16) std::memcpy(dst + k, src + k, 16);
    } else if (distance >= 8) {
      for (; k + 8 <= room && k < len; k += 8) std::memcpy(dst + k, src + k, 8);
    } else if (distance == 1) {
      uint8_t fill[16];
      std::memset(fill, *src, sizeof fill);
      for (; k + 16 <= room && k < len; k += 16) std::memcpy(dst + k, fill, 16);
    } else {
      const size_t period = distance * ((8 + distance - 1) / distance);
      if (len > period && room >= period + 8) {
        for (; k < period; ++k) dst[k] = src[k];
        for (; k + 8 <= room && k < len; k += 8) std::memcpy(dst + k, dst + k - period, 8);
      }
    }
    for (; k < len; ++k) dst[k] = src[k];
  }

  template <int kSymbols, int kTableBits>
  bool ReadPtLen(int nn, int nbit, int special, HuffmanTable<kSymbols, kTableBits>* table) {
    const int n = static_cast<int>(in_.Get(nbit));
    if (n == 0) {
      const int c = static_cast<int>(in_.Get(nbit));
      if (c >= nn) return false;
      table->SetSingle(c);
      return true;
    }
    if (n > nn) return false;
    CodeLengths<kSymbols> lengths;
    BitReader in = in_;
    int i = 0;
    while (i < n) {
      in.Refill();
      const unsigned peek = in.Peek(16);
      int c = static_cast<int>(peek >> 13);
      if (c == 7) {
        for (unsigned mask = 1u << 12; mask & peek; mask >>= 1)
          if (++c > kMaxCodeLength) return false;
      }
      in.Skip(c < 7 ? 3 : c - 3);
      if (c) lengths.Add(i, c);
      ++i;
      if (i == special) {
        const int zeros = static_cast<int>(in.Get(2));
        if (i + zeros > nn) return false;
        i += zeros;
      }
    }
    in_ = in;
    return table->Build(lengths);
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
    CodeLengths<kNC> lengths;
    // The reader is a local copy while the lengths are stored, so that it stays in registers.
    BitReader in = in_;
    in.Refill();
    int i = 0;
    while (i < n) {
      // One refill covers a code-length code (16 bits at most) and a run's count (9), so the
      // first look-up need not wait for it. Zero runs and lengths alternate without a pattern,
      // so both are worked out without a branch: symbol 0 is one zero, 1 is 3..18 zeros (4
      // bits), 2 is 20..531 zeros (9 bits), and from 3 on a length of c - 2.
      const uint16_t entry = t_.Lookup(in);
      in.Refill();
      const int c = t_.Finish(in, entry);
      const bool isLength = c > 2;
      const int bits = c == 1 ? 4 : c == 2 ? kCBits : 0;
      const int count = static_cast<int>(in.Peek(16) >> (16 - bits));  // 0 when bits is 0
      in.Skip(bits);
      const int run = c == 1 ? count + 3 : c == 2 ? count + 20 : 1;
      if (i + run > kNC) return false;
      lengths.AddIf(i, isLength ? c - 2 : 0, isLength);
      i += run;
    }
    in_ = in;
    return c_.Build(lengths);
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
  // About 23 KB of tables: on the heap, not on the caller's stack.
  const auto decoder = std::make_unique<Lh5Decoder>(data, h.compressedLength);
  if (!decoder->Run(output, total)) return 0;
  return decoder->crc() == h.crc ? total : 0;
}

}  // namespace N58237

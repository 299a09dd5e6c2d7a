// The lh5 encoder: LZSS with lazy matching over an 8 KB window, then static Huffman coding of
// the pending symbols in blocks. The match search tries the distances of the last four matches
// before the hash chain: a bank of records repeats at the record's size, and within a record the
// runs of equal bytes fill the chain before it reaches the record before. The input is read in place; the coded data
// goes straight into the block, and the block is stored instead as soon as the coding reaches the input's length.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <queue>
#include <stdexcept>
#include <vector>

#include "files/Crc16.h"
#include "files/Lh5Format.h"
#include "files/LzhCodec.h"
#include "platform/ByteOrder.h"

namespace N58237 {

using namespace lh5;

namespace {

// Writes bits most significant first into a fixed area; a byte that would not fit sets the
// overflow flag instead of being written.
class BitWriter {
 public:
  BitWriter(uint8_t* out, size_t capacity) : out_(out), capacity_(capacity) {}

  void Put(int count, unsigned bits) {
    if (count == 0) return;
    acc_ = (acc_ << count) | (bits & ((1u << count) - 1));
    pending_ += count;
    while (pending_ >= 8) {
      pending_ -= 8;
      Emit(static_cast<uint8_t>(acc_ >> pending_));
    }
    acc_ &= (1u << pending_) - 1;
  }

  bool overflow() const { return overflow_; }
  size_t written() const { return pos_; }

 private:
  void Emit(uint8_t byte) {
    if (pos_ < capacity_)
      out_[pos_++] = byte;
    else
      overflow_ = true;
  }

  uint8_t* out_;
  size_t capacity_;
  size_t pos_ = 0;
  uint32_t acc_ = 0;
  int pending_ = 0;
  bool overflow_ = false;
};

// Builds a Huffman code for freq[0..n) with lengths limited to 16 and canonical codes.
// Answers the one used symbol when fewer than two symbols occur (its length stays 0), else n.
int MakeCode(int n, const uint32_t* freq, uint8_t* len, uint16_t* code) {
  struct Node {
    uint64_t weight;
    int id;
  };
  auto greater = [](const Node& a, const Node& b) { return a.weight != b.weight ? a.weight > b.weight : a.id > b.id; };
  std::priority_queue<Node, std::vector<Node>, decltype(greater)> heap(greater);
  std::fill(len, len + n, uint8_t{0});
  for (int i = 0; i < n; ++i)
    if (freq[i]) heap.push({freq[i], i});
  if (heap.size() < 2) {
    int only = heap.empty() ? 0 : heap.top().id;
    code[only] = 0;
    return only;
  }

  // Merge the two lightest nodes until one is left; leaves are listed as they leave the heap,
  // so the list runs from the least to the most frequent symbol.
  std::vector<int> left(2 * n), right(2 * n), leaves;
  leaves.reserve(n);
  int next = n;
  while (heap.size() > 1) {
    Node a = heap.top();
    heap.pop();
    Node b = heap.top();
    heap.pop();
    if (a.id < n) leaves.push_back(a.id);
    if (b.id < n) leaves.push_back(b.id);
    left[next] = a.id;
    right[next] = b.id;
    heap.push({a.weight + b.weight, next});
    ++next;
  }
  int root = heap.top().id;

  // Count leaves per depth, depths beyond 16 counted at 16.
  unsigned lenCount[kMaxCodeLength + 1] = {};
  std::vector<std::pair<int, int>> stack{{root, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (node < n) {
      ++lenCount[std::min(depth, kMaxCodeLength)];
    } else {
      stack.push_back({left[node], depth + 1});
      stack.push_back({right[node], depth + 1});
    }
  }
  // Restore an exact Kraft sum: take a leaf from length 16 and move a shorter leaf one level
  // down (it becomes two), until the sum is 2^16 again.
  uint32_t cum = 0;
  for (int i = kMaxCodeLength; i > 0; --i) cum += lenCount[i] << (kMaxCodeLength - i);
  while (cum != (1u << kMaxCodeLength)) {
    --lenCount[kMaxCodeLength];
    for (int i = kMaxCodeLength - 1; i > 0; --i) {
      if (lenCount[i] != 0) {
        --lenCount[i];
        lenCount[i + 1] += 2;
        break;
      }
    }
    --cum;
  }
  // The least frequent symbols get the longest codes.
  size_t k = 0;
  for (int i = kMaxCodeLength; i > 0; --i)
    for (unsigned c = 0; c < lenCount[i]; ++c) len[leaves[k++]] = static_cast<uint8_t>(i);

  // Canonical codes: shorter lengths first, symbols in order within a length.
  uint16_t start[kMaxCodeLength + 2] = {};
  for (int i = 1; i <= kMaxCodeLength; ++i) {
    unsigned count = 0;
    for (int s = 0; s < n; ++s) count += len[s] == i;
    start[i + 1] = static_cast<uint16_t>((start[i] + count) << 1);
  }
  for (int s = 0; s < n; ++s)
    if (len[s]) code[s] = start[len[s]]++;
  return n;
}

constexpr int kHashBits = 15;
constexpr int kHashSize = 1 << kHashBits;

// The large tables of an encoding call (176 KB). Nothing a call finds in them from an earlier
// call is ever read (see Lh5Encoder::HasHead), so they are kept in a small pool and reused
// instead of being allocated and filled for every call.
struct EncoderTables {
  uint8_t buf[kSymbolBufferSize];  // pending symbols of one Huffman block
  int32_t head[kHashSize];         // the latest position of each hash
  int32_t prev[kDicSize];          // the chain link of each window position
};

class EncoderTablePool {
 public:
  EncoderTablePool() { m_free.reserve(kKept); }  // so that Give never allocates

  std::unique_ptr<EncoderTables> Take() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_free.empty()) {
        std::unique_ptr<EncoderTables> t = std::move(m_free.back());
        m_free.pop_back();
        return t;
      }
    }
    return std::make_unique_for_overwrite<EncoderTables>();
  }
  void Give(std::unique_ptr<EncoderTables> t) noexcept {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_free.size() < kKept) m_free.push_back(std::move(t));
  }

 private:
  static constexpr size_t kKept = 4;  // more encodings at once than this allocate their own
  std::mutex m_mutex;
  std::vector<std::unique_ptr<EncoderTables>> m_free;
};

EncoderTablePool& TablePool() {
  static EncoderTablePool pool;
  return pool;
}

// The working state of one encoding call; the tables come from the pool and go back to it.
class Lh5Encoder {
 public:
  Lh5Encoder(const uint8_t* in, size_t n, uint8_t* out, size_t capacity)
      : in_(in), n_(n), bits_(out, capacity), tables_(TablePool().Take()) {}
  ~Lh5Encoder() { TablePool().Give(std::move(tables_)); }
  Lh5Encoder(const Lh5Encoder&) = delete;
  Lh5Encoder& operator=(const Lh5Encoder&) = delete;

  // Codes the whole input; false when the coded data would not be shorter than the input.
  bool Run(size_t* codedLength) {
    size_t matchPos = 0;
    int len = FindMatch(0, &matchPos);
    Insert(0);
    size_t cur = 0;
    while (cur < n_ && !bits_.overflow()) {
      const int lastLen = len;
      const size_t lastPos = matchPos;
      if (cur + 1 < n_) {
        len = FindMatch(cur + 1, &matchPos);
        Insert(cur + 1);
      } else {
        len = 0;
      }
      if (len > lastLen || lastLen < kThreshold) {
        Output(in_[cur], 0);
        cur += 1;
        continue;
      }
      Output(static_cast<unsigned>(lastLen + kLengthBase), static_cast<unsigned>(cur - lastPos - 1));
      if (lastDist_[0] != cur - lastPos) {
        lastDist_[3] = lastDist_[2];
        lastDist_[2] = lastDist_[1];
        lastDist_[1] = lastDist_[0];
        lastDist_[0] = cur - lastPos;
      }
      const size_t end = cur + static_cast<size_t>(lastLen);
      len = 0;
      for (size_t q = cur + 2; q <= end && q < n_; ++q) {
        if (q == end) len = FindMatch(q, &matchPos);
        Insert(q);
      }
      cur = end;
    }
    if (!bits_.overflow()) {
      SendBlock();
      bits_.Put(7, 0);  // flushes the last partial byte
    }
    *codedLength = bits_.written();
    return !bits_.overflow() && bits_.written() < n_;
  }

 private:
  static constexpr size_t kMaxDistance = kDicSize - 1;
  static constexpr int kMaxChain = 256;
  static constexpr size_t kFarForShortest = 2048;

  // The hash heads are not filled at the start of a call (a large table for a short input);
  // a bit per head tells whether it was set. The chain links need no filling either: a link is
  // read only for a position that was inserted, which wrote it.
  bool HasHead(unsigned hash) const { return (headSet_[hash / 64] >> (hash % 64)) & 1; }

  static unsigned Hash(const uint8_t* p) { return ((p[0] << 10) ^ (p[1] << 5) ^ p[2]) & (kHashSize - 1); }

  void Insert(size_t pos) {
    if (pos + kThreshold > n_) return;
    const unsigned hash = Hash(in_ + pos);
    prev_[pos & (kDicSize - 1)] = HasHead(hash) ? head_[hash] : -1;
    head_[hash] = static_cast<int32_t>(pos);
    headSet_[hash / 64] |= uint64_t{1} << (hash % 64);
  }

  // What a match saves over literals, in bits: about 8 a byte, less the distance's extra bits.
  static int Score(size_t len, size_t distance) {
    if (len < static_cast<size_t>(kThreshold)) return 0;
    return 8 * static_cast<int>(len) - BitLength(static_cast<unsigned>(distance - 1));
  }

  // The longest earlier match at `pos` within the window, capped at the bytes that remain.
  int FindMatch(size_t pos, size_t* matchPos) const {
    const size_t maxLen = std::min<size_t>(kMaxMatch, n_ - pos);
    if (maxLen < static_cast<size_t>(kThreshold)) return 0;
    size_t best = 0;
    // The distances of the last matches first: records repeat at their own size, which a chain
    // crowded by runs of equal bytes may not reach.
    for (size_t d : lastDist_) {
      if (d == 0 || d > pos) continue;
      const size_t c = pos - d;
      size_t l = 0;
      while (l < maxLen && in_[c + l] == in_[pos + l]) ++l;
      if (Score(l, pos - c) > Score(best, pos - *matchPos)) {
        best = l;
        *matchPos = c;
      }
    }
    if (best == maxLen) return static_cast<int>(best);
    const unsigned hash = Hash(in_ + pos);
    int32_t cand = HasHead(hash) ? head_[hash] : -1;
    for (int chain = kMaxChain; cand >= 0 && chain > 0; --chain) {
      const size_t c = static_cast<size_t>(cand);
      if (pos - c > kMaxDistance) break;
      if (in_[c + best] == in_[pos + best] || best == 0) {
        size_t l = 0;
        while (l < maxLen && in_[c + l] == in_[pos + l]) ++l;
        if (l > best ? Score(l, pos - c) > Score(best, pos - *matchPos) : l == best && c > *matchPos) {
          best = l;
          *matchPos = c;
          if (l == maxLen) break;
        }
      }
      const int32_t next = prev_[c & (kDicSize - 1)];
      if (next >= cand) break;
      cand = next;
    }
    // A shortest match from far away costs more than its three literals.
    if (best == static_cast<size_t>(kThreshold) && pos - *matchPos > kFarForShortest) return 0;
    return best >= static_cast<size_t>(kThreshold) ? static_cast<int>(best) : 0;
  }

  // Queues one symbol: a literal (c < 256) or a match length symbol with its position value.
  void Output(unsigned c, unsigned p) {
    if ((outMask_ >>= 1) == 0) {
      outMask_ = 0x80;
      if (outPos_ >= kSymbolBufferSize - 3 * 8) {
        SendBlock();
        if (bits_.overflow()) return;
        outPos_ = 0;
      }
      flagPos_ = outPos_++;
      buf_[flagPos_] = 0;
    }
    buf_[outPos_++] = static_cast<uint8_t>(c);
    ++cFreq_[c];
    if (c >= 256) {
      buf_[flagPos_] |= static_cast<uint8_t>(outMask_);
      buf_[outPos_++] = static_cast<uint8_t>(p >> 8);
      buf_[outPos_++] = static_cast<uint8_t>(p);
      ++pFreq_[BitLength(p)];
    }
  }

  static int BitLength(unsigned v) {
    int c = 0;
    while (v) {
      v >>= 1;
      ++c;
    }
    return c;
  }

  void CountTFreq() {
    std::fill(std::begin(tFreq_), std::end(tFreq_), 0u);
    int n = kNC;
    while (n > 0 && cLen_[n - 1] == 0) --n;
    for (int i = 0; i < n;) {
      int k = cLen_[i++];
      if (k == 0) {
        int count = 1;
        while (i < n && cLen_[i] == 0) {
          ++i;
          ++count;
        }
        if (count <= 2)
          tFreq_[0] += static_cast<unsigned>(count);
        else if (count <= 18)
          ++tFreq_[1];
        else if (count == 19) {
          ++tFreq_[0];
          ++tFreq_[1];
        } else
          ++tFreq_[2];
      } else {
        ++tFreq_[k + 2];
      }
    }
  }

  void WritePtLen(int nn, int nbit, int special, const uint8_t* lens) {
    int n = nn;
    while (n > 0 && lens[n - 1] == 0) --n;
    bits_.Put(nbit, static_cast<unsigned>(n));
    for (int i = 0; i < n;) {
      int k = lens[i++];
      if (k <= 6)
        bits_.Put(3, static_cast<unsigned>(k));
      else
        bits_.Put(k - 3, (1u << (k - 3)) - 2);
      if (i == special) {
        while (i < 6 && lens[i] == 0) ++i;
        bits_.Put(2, static_cast<unsigned>((i - 3) & 3));
      }
    }
  }

  void PutT(int symbol) { bits_.Put(tLen_[symbol], tCode_[symbol]); }

  void WriteCLen() {
    int n = kNC;
    while (n > 0 && cLen_[n - 1] == 0) --n;
    bits_.Put(kCBits, static_cast<unsigned>(n));
    for (int i = 0; i < n;) {
      int k = cLen_[i++];
      if (k == 0) {
        int count = 1;
        while (i < n && cLen_[i] == 0) {
          ++i;
          ++count;
        }
        if (count <= 2) {
          for (int z = 0; z < count; ++z) PutT(0);
        } else if (count <= 18) {
          PutT(1);
          bits_.Put(4, static_cast<unsigned>(count - 3));
        } else if (count == 19) {
          PutT(0);
          PutT(1);
          bits_.Put(4, 15);
        } else {
          PutT(2);
          bits_.Put(kCBits, static_cast<unsigned>(count - 20));
        }
      } else {
        PutT(k + 2);
      }
    }
  }

  void EncodeP(unsigned p) {
    int c = BitLength(p);
    bits_.Put(pLen_[c], pCode_[c]);
    if (c > 1) bits_.Put(c - 1, p & (0xFFFFu >> (17 - c)));
  }

  // Writes the pending symbols as one Huffman block: its symbol count, the three code tables
  // and the codes; then clears the frequencies for the next block.
  void SendBlock() {
    int root = MakeCode(kNC, cFreq_, cLen_, cCode_);
    unsigned size = 0;
    for (unsigned f : cFreq_) size += f;
    bits_.Put(16, size);
    if (root >= kNC) {
      CountTFreq();
      int troot = MakeCode(kNT, tFreq_, tLen_, tCode_);
      if (troot >= kNT) {
        WritePtLen(kNT, kTBits, 3, tLen_);
      } else {
        bits_.Put(kTBits, 0);
        bits_.Put(kTBits, static_cast<unsigned>(troot));
      }
      WriteCLen();
    } else {
      bits_.Put(kTBits, 0);
      bits_.Put(kTBits, 0);
      bits_.Put(kCBits, 0);
      bits_.Put(kCBits, static_cast<unsigned>(root));
    }
    int proot = MakeCode(kNP, pFreq_, pLen_, pCode_);
    if (proot >= kNP) {
      WritePtLen(kNP, kPBits, -1, pLen_);
    } else {
      bits_.Put(kPBits, 0);
      bits_.Put(kPBits, static_cast<unsigned>(proot));
    }
    size_t pos = 0;
    unsigned flags = 0;
    for (unsigned i = 0; i < size && !bits_.overflow(); ++i) {
      if (i % 8 == 0)
        flags = buf_[pos++];
      else
        flags <<= 1;
      if (flags & 0x80) {
        unsigned c = buf_[pos++] + 256u;
        bits_.Put(cLen_[c], cCode_[c]);
        unsigned p = static_cast<unsigned>(buf_[pos] << 8) | buf_[pos + 1];
        pos += 2;
        EncodeP(p);
      } else {
        unsigned c = buf_[pos++];
        bits_.Put(cLen_[c], cCode_[c]);
      }
    }
    std::fill(std::begin(cFreq_), std::end(cFreq_), 0u);
    std::fill(std::begin(pFreq_), std::end(pFreq_), 0u);
  }

  const uint8_t* in_;
  size_t n_;
  BitWriter bits_;

  std::unique_ptr<EncoderTables> tables_;
  uint8_t* const buf_ = tables_->buf;
  size_t outPos_ = 0;
  size_t flagPos_ = 0;
  unsigned outMask_ = 0;

  uint32_t cFreq_[kNC] = {};
  uint32_t pFreq_[kNP] = {};
  uint32_t tFreq_[kNT] = {};
  uint8_t cLen_[kNC] = {};
  uint8_t pLen_[kNP] = {};
  uint8_t tLen_[kNT] = {};
  uint16_t cCode_[kNC] = {};
  uint16_t pCode_[kNP] = {};
  uint16_t tCode_[kNT] = {};

  int32_t* const head_ = tables_->head;
  int32_t* const prev_ = tables_->prev;
  uint64_t headSet_[kHashSize / 64] = {};
  size_t lastDist_[4] = {};
};

}  // namespace

void LzhBlockHeader::Write(uint8_t* out) const {
  std::memcpy(out, "YOVI", 4);
  byteorder::PutLE32(out + 4, compressedLength);
  byteorder::PutLE32(out + 8, uncompressedLength);
  byteorder::PutLE16(out + 12, crc);
  out[14] = 0;
  out[15] = 0;
}

bool LzhBlockHeader::Read(const uint8_t* data, size_t length, LzhBlockHeader* out) {
  if (length < kSize || std::memcmp(data, "YOVI", 4) != 0 || data[14] != 0 || data[15] != 0) return false;
  out->compressedLength = byteorder::GetLE32(data + 4);
  out->uncompressedLength = byteorder::GetLE32(data + 8);
  out->crc = byteorder::GetLE16(data + 12);
  return true;
}

std::vector<uint8_t> LzhEncode(const uint8_t* input, size_t length) {
  if (length > 0xFFFFFFFFu - LzhBlockHeader::kSize) throw std::length_error("LzhEncode: input too large");
  LzhBlockHeader header;
  header.uncompressedLength = static_cast<uint32_t>(length);
  header.crc = Crc16(input, length);

  // The coding goes into storage that is never filled first: it stops as soon as it would reach
  // the input's length, and only the bytes it wrote are copied into the block.
  size_t coded = 0;
  bool packed = false;
  std::unique_ptr<uint8_t[]> data;
  if (length > 0) {
    data = std::make_unique_for_overwrite<uint8_t[]>(length);
    auto encoder = std::make_unique<Lh5Encoder>(input, length, data.get(), length);
    packed = encoder->Run(&coded);
  }
  // Stored: the data is the input unchanged.
  const uint8_t* body = packed ? data.get() : input;
  header.compressedLength = static_cast<uint32_t>(packed ? coded : length);

  std::vector<uint8_t> block;
  block.reserve(LzhBlockHeader::kSize + header.compressedLength);
  block.resize(LzhBlockHeader::kSize);
  header.Write(block.data());
  if (header.compressedLength) block.insert(block.end(), body, body + header.compressedLength);
  return block;
}

}  // namespace N58237

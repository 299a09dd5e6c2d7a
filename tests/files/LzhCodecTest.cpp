// The LZH block codec: CRC, block format, round trips, the stored fallback, a decoder that
// refuses every damaged or hostile block, and an independent lh5 decoder (lhasa) restoring our
// coded data.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "files/Crc16.h"
#include "files/LzhCodec.h"
#include "model/DefaultImage.h"
#include "model/FactoryRecords.h"
#include "tests/files/FileTestData.h"
#include "tests/files/LzhFirstReleaseBlock.h"

namespace N58237 {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromText(const std::string& s) { return Bytes(s.begin(), s.end()); }

uint32_t Le32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

Bytes Decode(const Bytes& block, size_t capacity, size_t* result) {
  Bytes out(capacity);
  *result = LzhDecode(block.data(), block.size(), out.data(), out.size());
  return out;
}

TEST(Crc16Test, CatalogueVectors) {
  struct Case {
    const char* text;
    uint16_t crc;
  } cases[] = {{"", 0x0000}, {"123456789", 0xBB3D}, {"abc", 0x9738}, {"a", 0xE8C1}};
  for (const Case& c : cases)
    EXPECT_EQ(Crc16(reinterpret_cast<const uint8_t*>(c.text), std::strlen(c.text)), c.crc) << c.text;
  // Continuing a CRC over pieces gives the CRC of the whole.
  const uint8_t* digits = reinterpret_cast<const uint8_t*>("123456789");
  EXPECT_EQ(Crc16Update(Crc16(digits, 4), digits + 4, 5), 0xBB3D);
}

// The CRC one bit at a time, as the polynomial defines it.
uint16_t BitwiseCrc16(uint16_t crc, const uint8_t* data, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    crc = static_cast<uint16_t>(crc ^ data[i]);
    for (int k = 0; k < 8; ++k) crc = static_cast<uint16_t>((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
  }
  return crc;
}

// Every length up to a few hundred bytes (short ones go byte-wise, long ones in 64-byte steps with
// a tail), at unaligned starts and from a running CRC, matches the bit-by-bit definition.
TEST(Crc16Test, EveryLengthStartAndRunningValueMatchesTheDefinition) {
  const Bytes data = test::RandomBytes(1400, 17);
  for (size_t length : {0, 1, 15, 16, 17, 63, 64, 127, 128, 129, 191, 192, 200, 255, 256, 1000, 1384}) {
    for (size_t start : {0, 1, 7, 13}) {
      for (uint16_t running : {0x0000, 0xBB3D, 0xFFFF}) {
        EXPECT_EQ(Crc16Update(running, data.data() + start, length), BitwiseCrc16(running, data.data() + start, length))
            << length << " bytes from " << start << ", running " << running;
      }
    }
  }
}

TEST(LzhCodecTest, EmptyInputIsABareHeaderThatRestoresNothing) {
  const Bytes block = LzhEncode(nullptr, 0);
  Bytes expected = {'Y', 'O', 'V', 'I'};
  expected.resize(16, 0);
  EXPECT_EQ(block, expected);
  uint8_t sentinel = 0xA5;
  EXPECT_EQ(LzhDecode(block.data(), block.size(), &sentinel, 0), 0u);
  EXPECT_EQ(sentinel, 0xA5);
}

TEST(LzhCodecTest, EqualBytesCodeToUnderOnePercentAndRestore) {
  const Bytes input(16384, 0x5A);
  const Bytes block = LzhEncode(input.data(), input.size());
  EXPECT_LT(block.size() - 16, input.size() / 100);
  EXPECT_EQ(Le32(block, 4), block.size() - 16);
  EXPECT_EQ(Le32(block, 8), input.size());
  size_t n = 0;
  EXPECT_EQ(Decode(block, input.size(), &n), input);
  EXPECT_EQ(n, input.size());
}

TEST(LzhCodecTest, RandomBytesAreStoredUnchanged) {
  const Bytes input = test::RandomBytes(4096, 7);
  const Bytes block = LzhEncode(input.data(), input.size());
  ASSERT_EQ(block.size(), input.size() + 16);
  EXPECT_EQ(Le32(block, 4), input.size());
  EXPECT_EQ(Le32(block, 8), input.size());
  EXPECT_EQ(Bytes(block.begin() + 16, block.end()), input);
  size_t n = 0;
  EXPECT_EQ(Decode(block, input.size(), &n), input);
  EXPECT_EQ(n, input.size());
}

TEST(LzhCodecTest, RoundTripsAndCodedBlocksAreShorter) {
  struct Case {
    const char* name;
    Bytes input;
  };
  Bytes twoBlocks = test::ProgramLikeBytes(120000, 3);  // more symbols than one Huffman block holds
  Bytes farMatches = test::RandomBytes(8000, 11);       // repeats just inside the window
  farMatches.insert(farMatches.end(), farMatches.begin(), farMatches.end());
  const Case cases[] = {
      {"one byte", {0x42}},
      {"three bytes", {1, 2, 3}},
      {"short text", FromText("abcabcabcabcabcabcabcabcabc")},
      {"text", test::RandomText(20000, 5)},
      {"program-like records", twoBlocks},
      {"repeat at the window's edge", farMatches},
      {"all byte values",
       [] {
         Bytes b;
         for (int r = 0; r < 40; ++r)
           for (int v = 0; v < 256; ++v) b.push_back(static_cast<uint8_t>(v));
         return b;
       }()},
  };
  for (const Case& c : cases) {
    const Bytes block = LzhEncode(c.input.data(), c.input.size());
    const uint32_t compressed = Le32(block, 4);
    EXPECT_EQ(block.size(), 16 + compressed) << c.name;
    EXPECT_LE(compressed, c.input.size()) << c.name;
    if (compressed != c.input.size()) {
      EXPECT_LT(compressed, c.input.size()) << c.name;
    }
    size_t n = 0;
    EXPECT_EQ(Decode(block, c.input.size(), &n), c.input) << c.name;
    EXPECT_EQ(n, c.input.size()) << c.name;
  }
}

// The files users save: the default image whole and in the slices a bank or single file holds.
struct SavedFile {
  const char* name;
  Bytes bytes;
};

std::vector<SavedFile> SavedFiles() {
  using Img = SynthMemoryImage;
  auto image = std::make_unique<Img>();
  BuildDefaultImage(*image);
  const uint8_t* d = image->Data();
  auto slice = [&](size_t offset, size_t size) { return Bytes(d + offset, d + offset + size); };
  return {
      {"default image", slice(0, Img::kSize)},
      {"program", slice(Img::kProgramsOffset, Img::kProgramSize)},
      {"combination", slice(Img::kCombisOffset, Img::kCombiSize)},
      {"drum-kit bank", slice(Img::kDrumKitsOffset, Img::kDrumKitSize * Img::kIntDrumKitCount)},
      {"program bank", slice(Img::kProgramsOffset, Img::kProgramBankSize)},
  };
}

TEST(LzhCodecTest, SavedFilesRoundTrip) {
  for (const SavedFile& f : SavedFiles()) {
    const Bytes block = LzhEncode(f.bytes.data(), f.bytes.size());
    EXPECT_LT(Le32(block, 4), f.bytes.size()) << f.name;
    size_t n = 0;
    EXPECT_TRUE(Decode(block, f.bytes.size(), &n) == f.bytes) << f.name;
    EXPECT_EQ(n, f.bytes.size()) << f.name;
  }
}

// A bank of equal records repeats at the record's size. A 256-byte match at that distance (1,884
// bytes: ten extra bits) is the cheapest lh5 coding of the repeats; an encoder whose hash chain
// is used up by the runs inside a record before it reaches the record before pays about 18 bits.
TEST(LzhCodecTest, EqualRecordsCostAboutTwelveBitsPer256Bytes) {
  const Bytes record(InitProgramRecord(), InitProgramRecord() + SynthMemoryImage::kProgramSize);
  auto bank = [&](int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.insert(b.end(), record.begin(), record.end());
    return b;
  };
  const Bytes half = bank(64), whole = bank(128);
  const Bytes halfBlock = LzhEncode(half.data(), half.size()), wholeBlock = LzhEncode(whole.data(), whole.size());
  size_t n = 0;
  ASSERT_EQ(Decode(wholeBlock, whole.size(), &n), whole);
  // What the second 64 records add, in bits per 256 bytes.
  const double added = 8.0 * double(wholeBlock.size() - halfBlock.size()) / (double(whole.size() - half.size()) / 256);
  EXPECT_LE(added, 13.0) << "bits per 256 bytes";
}

TEST(LzhCodecTest, BlockOfTheFirstReleaseDecodes) {
  const Bytes input = test::FirstReleaseBlockInput();
  size_t n = 0;
  EXPECT_EQ(Decode(test::kFirstReleaseBlock, input.size(), &n), input);
  EXPECT_EQ(n, input.size());
}

// Table, symbol and padding damage is caught by the decoder's checks; damage that still
// decodes is caught by the CRC, which lets about one change in 65,536 through (and a distance
// changed to one that copies the same bytes restores the input unchanged), so the samples are
// fixed.
TEST(LzhCodecTest, EveryFlippedBitOfACodedBlockFailsTheDecode) {
  const Bytes samples[] = {test::RandomText(600, 1), test::ProgramLikeBytes(4000, 1), Bytes(16384, 0x5A),
                           test::RandomBytes(40, 2)};
  for (const Bytes& input : samples) {
    const Bytes block = LzhEncode(input.data(), input.size());
    for (size_t bit = 0; bit < block.size() * 8; ++bit) {
      Bytes damaged = block;
      damaged[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
      size_t n = 1;
      // The capacity is the exact length, so a header that claims more is refused too.
      Decode(damaged, input.size(), &n);
      ASSERT_EQ(n, 0u) << "bit " << bit << " of " << block.size() * 8;
    }
  }
}

TEST(LzhCodecTest, ShortBufferOrWrongBlockLengthFails) {
  for (const Bytes& input : {test::RandomText(3000, 4), test::RandomBytes(300, 4)}) {
    const Bytes block = LzhEncode(input.data(), input.size());
    size_t n = 1;
    Decode(block, input.size() - 1, &n);
    EXPECT_EQ(n, 0u) << "one byte short";

    Bytes truncated(block.begin(), block.end() - 1);
    Decode(truncated, input.size(), &n);
    EXPECT_EQ(n, 0u) << "block cut short";

    Bytes longer = block;
    longer.push_back(0);
    Decode(longer, input.size(), &n);
    EXPECT_EQ(n, 0u) << "a byte beyond the claimed length";

    Decode(Bytes(block.begin(), block.begin() + 10), input.size(), &n);
    EXPECT_EQ(n, 0u) << "no whole header";
  }
}

// Builds coded data bit by bit, for blocks no encoder of ours would write.
class BitStream {
 public:
  BitStream& Put(int count, unsigned bits) {
    for (int i = count - 1; i >= 0; --i) {
      if (m_bits % 8 == 0) m_bytes.push_back(0);
      if ((bits >> i) & 1) m_bytes.back() |= static_cast<uint8_t>(0x80 >> (m_bits % 8));
      ++m_bits;
    }
    return *this;
  }
  size_t bits() const { return m_bits; }
  // A block claiming `uncompressed` bytes with the given CRC around this data.
  Bytes Block(uint32_t uncompressed, uint16_t crc = 0) const {
    Bytes b = {'Y', 'O', 'V', 'I'};
    auto put32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put32(static_cast<uint32_t>(m_bytes.size()));
    put32(uncompressed);
    b.push_back(static_cast<uint8_t>(crc));
    b.push_back(static_cast<uint8_t>(crc >> 8));
    b.insert(b.end(), 2, 0);
    b.insert(b.end(), m_bytes.begin(), m_bytes.end());
    return b;
  }

 private:
  Bytes m_bytes;
  size_t m_bits = 0;
};

// A well-formed start: one Huffman block of `count` symbols whose literal/length table has the
// single symbol `c` (coded in no bits), with single-symbol code-length and position tables.
BitStream SingleSymbolBlock(unsigned count, unsigned c) {
  BitStream s;
  s.Put(16, count).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, c).Put(4, 0).Put(4, 0);
  return s;
}

// One Huffman block of the literal 'A', then one of the match symbol `c` at distance 1: 'A'
// repeated 1 + (c - 253) times, with its CRC.
Bytes LiteralThenMatchSymbol(unsigned c) {
  BitStream s = SingleSymbolBlock(1, 'A');
  s.Put(16, 1).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, c).Put(4, 0).Put(4, 0);
  const Bytes restored(1 + c - 253, 'A');
  return s.Block(static_cast<uint32_t>(restored.size()), Crc16(restored.data(), restored.size()));
}

// Matches of every short distance, overlapping themselves, that run to the last byte of the
// output: the copy's wide steps must stop short of the end and finish byte by byte.
TEST(LzhCodecTest, SelfOverlappingMatchesRunToTheOutputsEnd) {
  for (size_t period : {1, 2, 3, 5, 7, 8, 9, 12, 15, 16, 17, 24, 31, 40}) {
    for (size_t length : {period + 3, period + 9, period + 20, size_t{300}, size_t{517}}) {
      const Bytes pattern = test::RandomBytes(period, static_cast<int>(period));
      Bytes input = test::RandomBytes(37, 5);
      for (size_t i = 0; i < length; ++i) input.push_back(pattern[i % period]);
      const Bytes block = LzhEncode(input.data(), input.size());
      size_t n = 0;
      EXPECT_EQ(Decode(block, input.size(), &n), input) << "period " << period << ", " << length << " bytes";
      EXPECT_EQ(n, input.size());
    }
  }
}

// Literal codes of every length from 1 to 16 bits (lengths 1, 2, .., 15, 16, 16 for the bytes
// 0..16: a complete code), so that the longest codes go through the widest second-level table.
// Every literal occurs, the last ones in an order that alternates long and short codes, and 64
// more zeros of one bit each keep the block shorter than what it restores.
TEST(LzhCodecTest, LiteralCodesOfEveryLengthUpTo16Bits) {
  Bytes expected;
  for (int k = 0; k < 64; ++k) expected.push_back(0);
  for (int b = 0; b <= 8; ++b) {
    expected.push_back(static_cast<uint8_t>(16 - b));
    if (b < 8) expected.push_back(static_cast<uint8_t>(b));
  }
  BitStream s;
  s.Put(16, static_cast<unsigned>(expected.size()));
  // Code-length code: symbols 3..18 (lengths 1..16) with 4-bit codes, 0..2 unused.
  s.Put(5, 19).Put(3, 0).Put(3, 0).Put(3, 0).Put(2, 0);
  for (int t = 3; t <= 18; ++t) s.Put(3, 4);
  // Lengths of the literals 0..16: length L is code-length symbol L + 2, whose code is L - 1.
  s.Put(9, 17);
  for (int b = 0; b <= 16; ++b) s.Put(4, static_cast<unsigned>(b < 16 ? b : 15));
  s.Put(4, 0).Put(4, 0);  // a single position symbol
  // The canonical code of byte b below 16 is b ones and a zero; byte 16 is sixteen ones.
  for (uint8_t b : expected) s.Put(b < 16 ? b + 1 : 16, b < 16 ? ((1u << b) - 1) << 1 : 0xFFFF);
  s.Put(static_cast<int>((8 - s.bits() % 8) % 8), 0);  // zero padding to the end of the last byte
  Bytes block = s.Block(static_cast<uint32_t>(expected.size()), Crc16(expected.data(), expected.size()));
  size_t n = 0;
  Bytes restored = Decode(block, expected.size(), &n);
  EXPECT_EQ(restored, expected);
  EXPECT_EQ(n, expected.size());
}

TEST(LzhCodecTest, TheLongestMatchIs256Bytes) {
  size_t n = 0;
  EXPECT_EQ(Decode(LiteralThenMatchSymbol(509), 257, &n), Bytes(257, 'A'));
  EXPECT_EQ(n, 257u);
}

TEST(LzhCodecTest, HandBuiltBlockDecodesOnlyWithExactEndAndZeroPadding) {
  const Bytes expected(200, 'A');
  const uint16_t crc = Crc16(expected.data(), expected.size());
  size_t n = 0;
  EXPECT_EQ(Decode(SingleSymbolBlock(200, 'A').Put(4, 0).Block(200, crc), 200, &n), expected);
  EXPECT_EQ(n, 200u);
  Decode(SingleSymbolBlock(200, 'A').Put(4, 1).Block(200, crc), 200, &n);
  EXPECT_EQ(n, 0u) << "padding bits not zero";
  Decode(SingleSymbolBlock(200, 'A').Put(12, 0).Block(200, crc), 200, &n);
  EXPECT_EQ(n, 0u) << "a data byte after the end of the coding";
  Decode(SingleSymbolBlock(200, 'A').Put(4, 0).Block(200, static_cast<uint16_t>(crc ^ 1)), 200, &n);
  EXPECT_EQ(n, 0u) << "CRC mismatch";
}

TEST(LzhCodecTest, HostileTablesAndReferencesAreRefused) {
  auto single = SingleSymbolBlock;
  struct Case {
    const char* name;
    Bytes block;
  };
  const Case cases[] = {
      // Symbols 0 and 510 with one-bit codes, the 509 lengths between them as one zero run;
      // then a zero byte and a 257-byte match. Well-formed but for the alphabet's size.
      {"literal alphabet count 511", BitStream()
                                         .Put(16, 2)
                                         .Put(5, 4)
                                         .Put(3, 0)
                                         .Put(3, 0)
                                         .Put(3, 1)
                                         .Put(2, 0)
                                         .Put(3, 1)
                                         .Put(9, 511)
                                         .Put(1, 1)
                                         .Put(1, 0)
                                         .Put(9, 509 - 20)
                                         .Put(1, 1)
                                         .Put(4, 0)
                                         .Put(4, 0)
                                         .Put(1, 0)
                                         .Put(1, 1)
                                         .Block(258, Crc16(Bytes(258, 0).data(), 258))},
      {"code-length alphabet count 20", BitStream().Put(16, 1).Put(5, 20).Put(32, 0).Put(32, 0).Block(200)},
      {"position alphabet count 15",
       BitStream().Put(16, 1).Put(5, 0).Put(5, 3).Put(9, 0).Put(9, 65).Put(4, 15).Put(32, 0).Block(200)},
      {"single code-length symbol 19", BitStream().Put(16, 1).Put(5, 0).Put(5, 19).Put(32, 0).Block(200)},
      {"single literal symbol 510", LiteralThenMatchSymbol(510)},
      {"single position symbol 14",
       BitStream().Put(16, 1).Put(5, 0).Put(5, 0).Put(9, 0).Put(9, 65).Put(4, 0).Put(4, 14).Put(32, 0).Block(200)},
      // Code-length table {1: 0 (one zero)}, {1: 2 (long zero run)}; then a run of 20 + 511 zeros.
      {"zero run past the literal alphabet", BitStream()
                                                 .Put(16, 1)
                                                 .Put(5, 3)
                                                 .Put(3, 0)
                                                 .Put(3, 1)
                                                 .Put(3, 1)
                                                 .Put(2, 0)
                                                 .Put(9, 5)
                                                 .Put(1, 1)
                                                 .Put(9, 511)
                                                 .Put(32, 0)
                                                 .Block(200)},
      {"code length of 17", BitStream().Put(16, 1).Put(5, 1).Put(14, 0x3FFE).Put(32, 0).Put(32, 0).Block(200)},
      // Sixteen lengths of 1: a Kraft sum of 16 × 2^15, which a 16-bit sum would wrap to 0.
      {"over-full code whose 16-bit sum wraps",
       [] {
         BitStream s;
         s.Put(16, 1).Put(5, 16);
         for (int i = 0; i < 3; ++i) s.Put(3, 1);
         s.Put(2, 0);
         for (int i = 3; i < 16; ++i) s.Put(3, 1);
         return s.Put(32, 0).Put(32, 0).Block(200);
       }()},
      {"incomplete code", BitStream().Put(16, 1).Put(5, 2).Put(3, 1).Put(3, 2).Put(2, 0).Put(32, 0).Block(200)},
      // A match of length 3 (symbol 256) at distance 1 with nothing restored yet.
      {"match before the first byte", single(1, 256).Put(8, 0).Block(200)},
      {"block of zero symbols", BitStream().Put(16, 0).Put(32, 0).Put(32, 0).Block(200)},
      {"compressed longer than uncompressed", single(1, 'A').Put(32, 0).Put(32, 0).Block(2)},
  };
  for (const Case& c : cases) {
    Bytes out(4096, 0xEE);
    EXPECT_EQ(LzhDecode(c.block.data(), c.block.size(), out.data(), 300), 0u) << c.name;
    for (size_t i = 300; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << c.name << " wrote at " << i;
  }
}

TEST(LzhCodecTest, EncodingsOnSeveralThreadsDoNotDisturbEachOther) {
  const Bytes a = test::ProgramLikeBytes(200000, 1), b = test::RandomText(200000, 2);
  const Bytes expectA = LzhEncode(a.data(), a.size()), expectB = LzhEncode(b.data(), b.size());
  Bytes gotA, gotB;
  std::thread ta([&] {
    for (int i = 0; i < 3; ++i) gotA = LzhEncode(a.data(), a.size());
  });
  std::thread tb([&] {
    for (int i = 0; i < 3; ++i) gotB = LzhEncode(b.data(), b.size());
  });
  ta.join();
  tb.join();
  EXPECT_EQ(gotA, expectA);
  EXPECT_EQ(gotB, expectB);
}

#if !defined(_WIN32)
#include <unistd.h>
// lhasa, Debian's independent LHA tool, as a reference decoder: our coded data wrapped in a
// level-0 archive header with method "-lh5-" must extract to the original bytes.
std::string FindLhasa() {
  for (const char* p : {"/usr/bin/lhasa", "/usr/bin/lha"}) {
    std::ifstream f(p);
    if (f.good()) return p;
  }
  return {};
}

Bytes ExtractWithLhasa(const std::string& tool, const Bytes& block, const std::string& dir) {
  const std::string name = "data.bin";
  const bool stored = Le32(block, 4) == Le32(block, 8);
  Bytes h;
  const char* method = stored ? "-lh0-" : "-lh5-";
  h.insert(h.end(), method, method + 5);
  h.insert(h.end(), block.begin() + 4, block.begin() + 12);   // compressed and original size
  for (uint8_t b : {0x00, 0x00, 0x21, 0x5A}) h.push_back(b);  // DOS time stamp
  h.push_back(0x20);                                          // attribute
  h.push_back(0);                                             // header level 0
  h.push_back(static_cast<uint8_t>(name.size()));
  h.insert(h.end(), name.begin(), name.end());
  h.insert(h.end(), block.begin() + 12, block.begin() + 14);  // CRC-16 of the original
  uint8_t sum = 0;
  for (uint8_t b : h) sum = static_cast<uint8_t>(sum + b);
  Bytes archive = {static_cast<uint8_t>(h.size()), sum};
  archive.insert(archive.end(), h.begin(), h.end());
  archive.insert(archive.end(), block.begin() + 16, block.end());
  archive.push_back(0);  // end of archive

  // Named after the process: test runs of other builds share the temporary folder.
  const std::string path = dir + "/sample-" + std::to_string(::getpid()) + ".lzh";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(archive.data()), archive.size());
  const std::string command = tool + " pq " + path + " 2>/dev/null";
  Bytes out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.insert(out.end(), buf, buf + n);
    pclose(p);
  }
  std::remove(path.c_str());
  return out;
}

TEST(LzhCodecTest, LhasaRestoresOurCodedData) {
  const std::string tool = FindLhasa();
  // scripts/setup installs lhasa: without it this check would pass unseen, so it fails instead.
  ASSERT_FALSE(tool.empty()) << "lhasa is not installed (scripts/setup installs it)";
  const std::string dir = ::testing::TempDir();
  struct Case {
    const char* name;
    Bytes input;
  };
  std::vector<Case> cases = {
      {"program bank", test::ProgramBankBytes()},
      {"combination bank", test::CombiBankBytes()},
      {"random text", test::RandomText(50000, 8)},
  };
  for (SavedFile& f : SavedFiles()) cases.push_back({f.name, std::move(f.bytes)});
  for (const Case& c : cases) {
    const Bytes block = LzhEncode(c.input.data(), c.input.size());
    ASSERT_LT(Le32(block, 4), c.input.size()) << c.name << " must be coded, not stored";
    EXPECT_TRUE(ExtractWithLhasa(tool, block, dir) == c.input) << c.name;
  }
}
#endif

}  // namespace
}  // namespace N58237

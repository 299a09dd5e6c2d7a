/*
 * Checks the SysEx builders, decoders, 7-bit packing and bank select mapping through direct calls,
 * without a link or an instrument. Builders are first held to literal bytes, and later tests feed
 * their output to the decoders, so an error shared by both sides of a round trip can still show
 * against the literals. Dump sizes are computed from the packing and compared with the kind table.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "link/ProgramBankMap.h"
#include "link/SysExProtocol.h"

namespace N58237 {
namespace {

// Bytes are separated by single spaces with none at the ends, so the result compares directly with
// a literal. A range past the end is cut at the size of b, and buf holds two digits and the
// terminator.
std::string Hex(const SysExBytes& b, size_t from = 0, size_t to = SIZE_MAX) {
  std::string s;
  char buf[4];
  for (size_t i = from; i < b.size() && i < to; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", b[i]);
    if (!s.empty()) s += ' ';
    s += buf;
  }
  return s;
}

// The worked vectors of the protocol, byte for byte.
TEST(SysExProtocol, WorkedVectors) {
  struct Case {
    const char* what;
    SysExBytes bytes;
    const char* expected;
  };
  // The top bits of 80 and FF are gathered into the leading byte as bits 0 and 2, giving 05; the
  // low seven bits follow as 00 01 7F.
  const uint8_t three[] = {0x80, 0x01, 0xFF};
  uint8_t packed[8] = {};
  const size_t n = Pack7Bit(three, 3, packed);
  // Numbers travel in 7-bit pieces. Pattern 200 is 1 * 128 + 72, sent as 01 48, and value -1 fills
  // four groups of seven bits plus the top four bits, 0F 7F 7F 7F 7F. Parameter 0x8181 is split
  // per byte, each 81 becoming 01 01. An arpeggio step sits in a different byte for parameter 7
  // than for 5, and is sent as zero for 30. Master volume puts its low seven bits first. The last
  // two entries have no F7 because they are prefixes to match replies against.
  const Case cases[] = {
      {"pack 80 01 FF", SysExBytes(packed, packed + n), "05 00 01 7F"},
      {"param 0x8181", MakeParamChange(0, 0x10, 0x8181, 0), "F0 42 30 00 01 15 41 10 01 01 01 01 00 00 00 00 00 F7"},
      {"param 0x7F7F value -1", MakeParamChange(3, 0x02, 0x7F7F, -1),
       "F0 42 33 00 01 15 41 02 00 7F 00 7F 0F 7F 7F 7F 7F F7"},
      {"kit 47", MakeDrumKitParamChange(0, 47, 36, 0x0105, 7), "F0 42 30 00 01 15 53 24 40 0F 02 05 00 00 00 00 07 F7"},
      {"kit 48", MakeDrumKitParamChange(0, 48, 1, 0, 0), "F0 42 30 00 01 15 53 01 41 00 00 00 00 00 00 00 00 F7"},
      {"kit 5", MakeDrumKitParamChange(0, 5, 1, 0, 0), "F0 42 30 00 01 15 53 01 00 05 00 00 00 00 00 00 00 F7"},
      {"arp step param 7", MakeArpPatternParamChange(1, 200, 7, 3, 2, 0x11),
       "F0 42 31 00 01 15 54 11 01 48 03 00 00 07 00 00 00 00 02 F7"},
      {"arp step param 5", MakeArpPatternParamChange(1, 200, 5, 3, 2, 0x11),
       "F0 42 31 00 01 15 54 11 01 48 00 03 00 05 00 00 00 00 02 F7"},
      {"arp param 30", MakeArpPatternParamChange(1, 200, 30, 3, 2, 0x11),
       "F0 42 31 00 01 15 54 11 01 48 00 00 00 1E 00 00 00 00 02 F7"},
      {"master volume 0x3FFF", MakeMasterVolume(2, 0x3FFF), "F0 7F 02 04 01 7F 7F F7"},
      {"master volume 0x2000", MakeMasterVolume(2, 0x2000), "F0 7F 02 04 01 00 40 F7"},
      {"device inquiry", MakeDeviceInquiry(), "F0 7E 7F 06 01 F7"},
      {"GM on", MakeGMSystemOn(), "F0 7E 7F 09 01 F7"},
      {"mode request", MakeModeRequest(15), "F0 42 3F 00 01 15 12 F7"},
      {"mode change", MakeModeChange(0, 0x86), "F0 42 30 00 01 15 4E 06 F7"},
      {"current request", MakeCurrentDumpRequest(0, DK_COMBI), "F0 42 30 00 01 15 74 01 F7"},
      {"object request", MakeObjectDumpRequest(0, DK_PROGRAM, 5, 0, 127), "F0 42 30 00 01 15 72 00 05 00 7F F7"},
      {"store", MakeStoreBankRequest(0, DK_ARPPATTERN_ALL, 0), "F0 42 30 00 01 15 76 17 00 F7"},
      {"write", MakeWriteRequest(0, DK_COMBI, 3, 100), "F0 42 30 00 01 15 77 01 03 00 64 F7"},
      {"result pattern", MakeResultReportPattern(0x28, 1), "F0 42 31 00 01 15 24 28"},
      {"header sub", MakeSysExHeaderSub(0x73, 0x12, 4), "F0 42 34 00 01 15 12 73"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(c.bytes), c.expected) << c.what;
}

TEST(SysExProtocol, AddressingAndResultWords) {
  EXPECT_EQ(CombiBankByte(7), 0x40);
  EXPECT_EQ(CombiBankByte(3), 3);
  EXPECT_EQ(CombiBankFromByte(0x40), 7);
  EXPECT_EQ(CombiBankFromByte(2), 2);
  // Kits 0-31 lie in bank 0, 32-47 in bank 0x40, and 48 starts bank 0x41, so 47 becomes 0x40 with
  // low byte 47 - 32 = 15.
  const ObjectAddress k47 = DrumKitAddress(47), k48 = DrumKitAddress(48), k31 = DrumKitAddress(31);
  EXPECT_EQ((std::array<int, 3>{k47.bank, k47.hi, k47.lo}), (std::array<int, 3>{0x40, 0, 0x0F}));
  EXPECT_EQ((std::array<int, 3>{k48.bank, k48.hi, k48.lo}), (std::array<int, 3>{0x41, 0, 0x00}));
  EXPECT_EQ((std::array<int, 3>{k31.bank, k31.hi, k31.lo}), (std::array<int, 3>{0x00, 0, 31}));
  // Indexes above 127 carry into the high byte: song 0xC5 is 1 * 128 + 0x45, and pattern 1027 is 8
  // * 128 + 3.
  const ObjectAddress s = SongAddress(0xC5), a = ArpPatternAddress(1027);
  EXPECT_EQ((std::array<int, 3>{s.bank, s.hi, s.lo}), (std::array<int, 3>{0, 1, 0x45}));
  EXPECT_EQ((std::array<int, 3>{a.bank, a.hi, a.lo}), (std::array<int, 3>{0, 8, 3}));

  struct R {
    uint8_t code;
    uint32_t word;
  };
  // Codes 1 and 5 keep their number in the low bits of the word, 0x28 has a word of its own, and 6
  // and 0x7F share the catch-all 0xC00000FF. Code 0 is success, so the failure checks below skip
  // it.
  for (const R r :
       {R{0, 0}, R{1, 0xC0000001}, R{5, 0xC0000005}, R{0x28, 0xC0000040}, R{6, 0xC00000FF}, R{0x7F, 0xC00000FF}}) {
    EXPECT_EQ(static_cast<uint32_t>(ResultFromReportCode(r.code)), r.word) << int(r.code);
    if (r.word) {
      EXPECT_TRUE(IsReportResult(ResultFromReportCode(r.code)) && RemoteFailed(ResultFromReportCode(r.code)));
    }
  }
  // A timeout arises without a report having come in, so it must stay distinct from the words made
  // from report codes.
  EXPECT_FALSE(IsReportResult(RSR_TIMEOUT));
  EXPECT_STREQ(ReportTraceFormat(0x28), "Rcv: RESULT REPORT - Another type error (code %u)\n");
  EXPECT_EQ(ModeName(6), "GLOBAL");
  EXPECT_EQ(ModeName(9), "0x09");
}

TEST(SysExProtocol, ReceivedChangesDecode) {
  ParamChangeMsg p{};
  SysExBytes m = MakeParamChange(0, 0x22, 0x8181, -1);
  // The decoders take the length without the closing F7, hence size() - 1 here and below.
  ASSERT_TRUE(DecodeParamChange(m.data(), m.size() - 1, &p));
  EXPECT_EQ(p.section, 0x22);
  EXPECT_EQ(p.number, 0x8181);
  EXPECT_EQ(p.value, -1);
  // 127 and 128 lie on either side of a 7-bit group boundary, and INT32_MIN depends on the topmost
  // of the 32 bits alone.
  for (int32_t v : {0, 1, 127, 128, 0x7FFFFFFF, INT32_MIN, -12345}) {
    m = MakeParamChange(0, 0, 0x1234, v);
    ASSERT_TRUE(DecodeParamChange(m.data(), m.size() - 1, &p));
    EXPECT_EQ(p.value, v);
  }
  // The message is 17 bytes without its F7, so 16 cuts off the last value byte.
  EXPECT_FALSE(DecodeParamChange(m.data(), 16, &p));

  DrumKitParamChangeMsg k{};
  // Bytes 41 02 address kit 48 + 2 = 50, and 01 02 gives parameter 1 * 128 + 2 = 0x82.
  const uint8_t kit50[] = {0xF0, 0x42, 0x30, 0x00, 0x01, 0x15, 0x53, 0x05, 0x41, 0x02, 0x01, 0x02, 0, 0, 0, 0, 9};
  ASSERT_TRUE(DecodeDrumKitParamChange(kit50, sizeof kit50, &k));
  EXPECT_EQ(k.kit, 50);
  EXPECT_EQ(k.key, 5);
  EXPECT_EQ(k.parameter, 0x82);
  EXPECT_EQ(k.value, 9);
  for (int kit : {0, 31, 32, 47, 48}) {
    m = MakeDrumKitParamChange(0, kit, 3, 4, 5);
    ASSERT_TRUE(DecodeDrumKitParamChange(m.data(), m.size() - 1, &k));
    EXPECT_EQ(k.kit, kit);
  }

  ArpPatternParamChangeMsg a{};
  // Parameter 21 is the last that carries a step; from 22 the step is dropped and reads back as 0.
  for (int param : {5, 6, 21, 22}) {
    m = MakeArpPatternParamChange(0, 1027, param, 47, -3, 0x55);
    ASSERT_TRUE(DecodeArpPatternParamChange(m.data(), m.size() - 1, &a));
    EXPECT_EQ(a.pattern, 1027);
    EXPECT_EQ(a.parameter, param);
    EXPECT_EQ(a.step, param <= 21 ? 47 : 0);
    EXPECT_EQ(a.value, -3);
    EXPECT_EQ(a.extra, 0x55);
  }
  EXPECT_FALSE(DecodeArpPatternParamChange(m.data(), 18, &a));
}

// Every size of the kind table follows from the packing formula.
TEST(SysExProtocol, DumpSizesFollowThePacking) {
  size_t count = 0;
  const DumpKindInfo* table = DumpKindTable(&count);
  for (size_t i = 0; i < count; ++i) {
    const DumpKindInfo& row = table[i];
    // A negative size in the table means there is no fixed length to compare.
    if (row.payload < 0 || row.kind == DK_OPTION_PCM_INFO) continue;
    EXPECT_EQ(static_cast<long>(ObjectDumpMessageSize(row.payload)), row.objectMessage) << int(row.kind);
    if (row.currentMessage >= 0) {
      EXPECT_EQ(static_cast<long>(CurrentDumpMessageSize(row.payload)), row.currentMessage) << int(row.kind);
    }
  }
  EXPECT_EQ(FindDumpKind(DK_PROGRAM)->objectMessage, 2167);
  EXPECT_EQ(FindDumpKind(DK_PROGRAM)->currentMessage, 2164);
  EXPECT_EQ(FindDumpKind(DK_PROGRAM_BANK)->objectMessage, 275616);
  EXPECT_EQ(FindDumpKind(DK_DRUMKIT_BANK)->objectMessage, 918395);
  // The table row covers a bank of 32 kits, while bank 0x40 holds 16, so its size comes from its
  // own payload: 16 * 25112 = 401792 bytes.
  EXPECT_EQ(ObjectDumpMessageSize(DrumKitBankPayload(0x40)), 459204u);
  // 1884 is 269 groups of seven and one byte over: 269 * 8 + 2 = 2154. An object dump adds 13
  // bytes of framing, a current dump 10, as it has no three address bytes.
  EXPECT_EQ(PackedSize(1884), 2154u);
  EXPECT_EQ(FindDumpKind(0x05), nullptr);
  EXPECT_EQ(FindDumpKind(0x10), nullptr);
  // A whole dump built with the codec has the table's size.
  std::vector<uint8_t> program(kProgramBytes, 0xA5);
  EXPECT_EQ(MakeObjectDump(0, DK_PROGRAM, 0, 0, 0, 0, program.data(), program.size()).size(), 2167u);
  EXPECT_EQ(MakeCurrentDump(0, DK_PROGRAM, 0, program.data(), program.size()).size(), 2164u);
}

// Pack then unpack through the streaming codecs, reading and feeding in chunks of several sizes.
TEST(SysExProtocol, PackUnpackRoundTrips) {
  // The fixed seed makes a failing payload repeatable. Lengths 0 to 70 cover every remainder of a
  // 7-byte group, including none at all.
  std::mt19937 rng(7);
  std::vector<size_t> lengths(71);
  std::iota(lengths.begin(), lengths.end(), 0);
  lengths.push_back(1884);
  for (size_t len : lengths) {
    std::vector<uint8_t> payload(len);
    for (auto& b : payload) b = static_cast<uint8_t>(rng());
    // A packed group is 8 bytes, so the sizes that are not multiples of 8 split groups between
    // calls and test the state the codecs carry over.
    for (size_t chunk : {1, 7, 8, 13, 29, 2048}) {
      PackedPayloadReader reader(payload.data(), payload.size());
      std::vector<uint8_t> packed;
      std::vector<uint8_t> buf(chunk);
      for (size_t n; (n = reader.Read(buf.data(), chunk)) != 0;) {
        // A short read is allowed only at the end of the payload.
        ASSERT_TRUE(n == chunk || reader.Done());
        packed.insert(packed.end(), buf.begin(), buf.begin() + n);
      }
      ASSERT_EQ(packed.size(), PackedSize(len));
      for (uint8_t b : packed) ASSERT_LT(b, 0x80);
      Unpack7BitStream un;
      for (size_t i = 0; i < packed.size(); i += chunk) un.Feed(packed.data() + i, std::min(chunk, packed.size() - i));
      // Flush must precede Output, since a length not divisible by 7 ends in an incomplete group.
      un.Flush();
      EXPECT_EQ(un.Output(), payload) << "length " << len << " chunk " << chunk;
    }
  }
  // A final group of a top-bits byte alone yields nothing.
  const uint8_t lone[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x7F};
  EXPECT_EQ(Unpack7Bit(lone, sizeof lone).size(), 7u);
}

TEST(SysExProtocol, TemplateMatching) {
  // 0xFF stands for any kind, which is why the combination dump matches; it cannot clash with a
  // data byte, as those stay below 0x80.
  const SysExBytes any = MakeSysExHeaderSub(0xFF, SXF_OBJECT_DUMP, 2);
  std::vector<uint8_t> program(kProgramBytes);
  const SysExBytes dump = MakeObjectDump(2, DK_COMBI, 1, 0, 4, 0, program.data(), 10);
  EXPECT_TRUE(MatchReplyPattern(any, dump.data(), dump.size()));
  EXPECT_FALSE(MatchReplyPattern(MakeSysExHeaderSub(0xFF, SXF_OBJECT_DUMP, 3), dump.data(), dump.size()));
  EXPECT_FALSE(MatchReplyPattern(SysExBytes(), dump.data(), dump.size()));
  // The pattern is 8 bytes long, so a 7-byte message is too short to match.
  EXPECT_FALSE(MatchReplyPattern(any, dump.data(), 7));
  EXPECT_TRUE(IsOwnMessage(dump.data(), 7, 2));
  EXPECT_FALSE(IsOwnMessage(dump.data(), 7, 3));
  EXPECT_FALSE(IsOwnMessage(dump.data(), 6, 2));
}

TEST(ProgramBankMap, EncodeAndInverse) {
  struct Case {
    int mode, bank;
    bool map;
    RemoteResult result;
    int msb, lsb;
  };
  // Program banks 0-5 use MSB 0, or 63 with the map on; 6-15 use MSB 121 with LSB bank - 6; 16
  // uses MSB 120. Modes 0 and 1 select combinations, where bank 4 is refused.
  const Case cases[] = {
      {2, 16, false, RSR_OK, 120, 0},  {2, 0, false, RSR_OK, 0, 0},     {2, 5, true, RSR_OK, 63, 5},
      {3, 6, false, RSR_OK, 121, 0},   {2, 15, true, RSR_OK, 121, 9},   {2, 17, false, RSR_FAILED, 0, 0},
      {0, 2, true, RSR_OK, 63, 2},     {1, 3, false, RSR_OK, 0, 3},     {0, 4, false, RSR_FAILED, 0, 0},
      {6, 0, false, RSR_FAILED, 0, 0}, {5, 0, false, RSR_FAILED, 0, 0}, {2, -1, false, RSR_FAILED, 0, 0},
  };
  for (const Case& c : cases) {
    const ProgramSelection s = EncodeProgramSelection(c.mode, c.bank, c.map);
    EXPECT_EQ(s.result, c.result) << c.mode << "/" << c.bank;
    if (s.result != RSR_OK) continue;
    EXPECT_EQ(s.msb, c.msb) << c.mode << "/" << c.bank;
    EXPECT_EQ(s.lsb, c.lsb) << c.mode << "/" << c.bank;
    // Modes 0 and 1 are left out because their bytes name combination banks, which
    // DecodeProgramBank does not handle.
    if (c.mode >= 2) {
      EXPECT_EQ(DecodeProgramBank(s.msb, s.lsb, c.map), c.bank);
    }
  }
  EXPECT_TRUE(EncodeProgramSelection(4, 0, false).songSelect);
  // LSB 3 gives bank 6 + 3 = 9, while LSB 10 is past the last variation bank. MSB 63 is valid only
  // with the map on.
  EXPECT_EQ(DecodeProgramBank(121, 3, false), 9);
  EXPECT_EQ(DecodeProgramBank(121, 10, false), -1);
  EXPECT_EQ(DecodeProgramBank(63, 2, false), -1);
  EXPECT_EQ(DecodeProgramBank(0, 6, false), -1);
  EXPECT_EQ(DecodeProgramBank(5, 0, true), -1);
  EXPECT_EQ(DecodeCombiBank(7), 7);
  // An LSB past the last bank yields 7 here, not -1 as for programs.
  EXPECT_EQ(DecodeCombiBank(8), 7);
}

}  // namespace
}  // namespace N58237

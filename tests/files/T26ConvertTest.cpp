// Conversion of the sibling model T26's records, its tables, and T26 bank files through the importer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>

#include "files/T26Convert.h"
#include "files/T26Tables.h"
#include "files/VqbImporter.h"
#include "model/LoadChangeFlags.h"
#include "model/SynthMemoryImage.h"
#include "tests/files/VqbTestFile.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;
using test::PatternRecord;
using test::VqbFile;

// Reads the low byte first, the order of converted records. The sibling's own records hold these
// numbers high byte first, so the tests write with PutBe16 and read back with this.
int Le16(const ByteVector& r, size_t at) { return r[at] | (r[at + 1] << 8); }
// Keeps the low 16 bits of v, high byte first: 0x0123 is stored as 01 23, and the converted record
// must then hold 23 01.
void PutBe16(ByteVector& r, size_t at, int v) {
  r[at] = uint8_t(v >> 8);
  r[at + 1] = uint8_t(v);
}

// The tables are indexed by the sibling's number and give this model's. In the two sample maps -1
// means no counterpart; the drum-track map is unsigned and uses kT26NoDrumTrack instead.
TEST(T26Tables, PinnedRowsBoundsAndRejections) {
  const int16_t* ms = kT26MultisampleMap;
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(ms[i], -1) << i;
  EXPECT_EQ(ms[9], 2);
  EXPECT_EQ(ms[10], 1);
  EXPECT_EQ(ms[100], 81);
  EXPECT_EQ(ms[1076], 529);
  // The extremes bound the whole table, so a changed row that the pinned ones miss still cannot
  // leave -1..588.
  EXPECT_EQ(*std::max_element(ms, ms + kT26MultisampleCount), 588);
  EXPECT_EQ(*std::min_element(ms, ms + kT26MultisampleCount), -1);

  const int16_t* ds = kT26DrumSampleMap;
  for (int i = 0; i <= 7; ++i) EXPECT_EQ(ds[i], i);
  EXPECT_EQ(ds[8], 4);
  EXPECT_EQ(ds[17], 0);
  EXPECT_EQ(ds[1000], 729);
  for (int i = 1549; i < kT26DrumSampleCount; ++i) EXPECT_EQ(ds[i], -1) << i;
  EXPECT_EQ(*std::max_element(ds, ds + kT26DrumSampleCount), 1171);

  const uint16_t* dt = kT26DrumTrackMap;
  for (int i = 0; i <= 93; ++i) EXPECT_EQ(dt[i], i);
  EXPECT_EQ(dt[94], 120);
  EXPECT_EQ(dt[95], 121);
  EXPECT_EQ(dt[300], 326);
  EXPECT_EQ(dt[671], 605);
  // The distance from the start is the index of the first pattern without a counterpart, 351,
  // which DrumTrackPatterns uses as a case.
  EXPECT_EQ(std::find(dt, dt + kT26DrumTrackCount, kT26NoDrumTrack) - dt, 351);
  EXPECT_EQ(std::count(dt, dt + kT26DrumTrackCount, kT26NoDrumTrack), 85);
  for (int i = 0; i < kT26DrumTrackCount; ++i) EXPECT_TRUE(dt[i] <= 605 || dt[i] == kT26NoDrumTrack) << i;

  const uint8_t* cat = kT26OscCategoryMap;
  EXPECT_EQ(cat[0], 1);
  EXPECT_EQ(cat[6], 2);
  EXPECT_EQ(cat[12], 3);
  EXPECT_EQ(cat[39], 41);
  for (int i = 0; i < kT26MultisampleCount; ++i) EXPECT_TRUE(cat[i] >= 1 && cat[i] <= 49) << i;
}

TEST(T26Remap, EffectTypes) {
  // Pairs of sibling type and expected type, taken mostly at both sides of a jump: 11 gives 12 but
  // 12 gives 14, so 13 is skipped. Types outside 0..170, negative ones included, give 0.
  const std::pair<int, int> cases[] = {{0, 0},     {1, 1},     {2, 3},     {11, 12}, {12, 14}, {26, 29},
                                       {27, 33},   {35, 42},   {36, 47},   {75, 89}, {76, 94}, {158, 176},
                                       {159, 181}, {160, 183}, {170, 193}, {171, 0}, {255, 0}, {-1, 0}};
  for (auto [in, out] : cases) EXPECT_EQ(RemapT26EffectType(in), out) << in;
  std::set<int> seen;
  for (int t = 0; t <= 170; ++t) seen.insert(RemapT26EffectType(t));
  EXPECT_EQ(seen.size(), 171u);  // no two sibling types merge
  // A std::set is ordered, so its last element is the highest type produced.
  EXPECT_LE(*seen.rbegin(), 193);
}

TEST(T26Remap, MultisampleAndDrumSampleSlots) {
  // newBank and newNumber are what the arguments hold after the call. In the rows where ok is
  // false they equal the input: a failed remap leaves both alone, and the caller has to choose a
  // replacement.
  struct Case {
    bool drum;
    int bank, number;
    bool ok;
    int newBank, newNumber;
  };
  // A bank may split: multisample bank 1 #3 goes to bank 3 #8, while #4 goes to bank 1 #0. Drum
  // sample 58 of bank 1 even moves to bank 0, as #176.
  const Case cases[] = {
      {false, 1, 0, true, 3, 2},        {false, 1, 3, true, 3, 8},        {false, 1, 4, true, 1, 0},
      {false, 1, 7, false, 1, 7},       {false, 0, 9, true, 0, 2},        {false, 0, 100, true, 0, 81},
      {false, 0, 0, false, 0, 0},       {false, 0, 1055, false, 0, 1055},  // beyond this model's bank 0
      {false, 0, 1077, false, 0, 1077}, {false, 2, 0, false, 2, 0},       {true, 1, 58, true, 0, 176},
      {true, 1, 0, true, 1, 0},         {true, 1, 115, true, 1, 93},      {true, 1, 116, false, 1, 116},
      {true, 0, 1000, true, 0, 729},    {true, 0, 1549, false, 0, 1549},  {true, 3, 5, false, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.drum ? "drum " : "multi ") << c.bank << "/" << c.number);
    // Both remap functions change number and bank in place, so each case needs fresh copies, with
    // the bank as a uint8_t.
    int number = c.number;
    uint8_t bank = static_cast<uint8_t>(c.bank);
    EXPECT_EQ(c.drum ? RemapT26DrumSample(number, bank) : RemapT26Multisample(number, bank), c.ok);
    EXPECT_EQ(bank, c.newBank);
    EXPECT_EQ(number, c.newNumber);
  }
}

// A sibling program whose fields the tests below set; the rest is a neutral pattern.
ByteVector SiblingProgram() {
  ByteVector p(kT26ProgramSize, 0);
  // Neighbouring bytes differ by 7, so a byte copied from one place too early or too late shows
  // up. The values wrap at 256.
  for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t(i * 7 + 3);
  return p;
}

// Sets one field for each conversion rule in a single record, converts once, then checks each
// result. Up to byte 1003 the fields checked stay at their offsets; from 1004 on the two
// oscillator blocks grow from 392 to 440 bytes each.
TEST(T26Convert, ProgramBlocksSlotsAndFields) {
  ByteVector in = SiblingProgram();
  in[836] = 0;   // single oscillator mode: every slot is a multisample
  in[1005] = 1;  // oscillator 1, slot 0: bank 1 #0
  PutBe16(in, 1006, 0);
  in[1013] = 0;  // slot 1: bank 0 #100
  PutBe16(in, 1014, 100);
  in[1021] = 0;  // slot 2: bank 0 #5, no counterpart
  PutBe16(in, 1022, 5);
  in[1029] = 1;  // slot 3: bank 1 #9, outside the table
  PutBe16(in, 1030, 9);
  // The second sibling block starts at 1004 + 392 = 1396. As in the first, a slot has its bank at
  // +1 and its number at +2 and +3; slots are 8 bytes apart.
  in[1396 + 1] = 0;  // oscillator 2, slot 0: bank 0 #39
  PutBe16(in, 1396 + 2, 39);
  in[88] = 2;  // insert effect 1: type 2, byte 5 low nibble 3
  in[88 + 5] = 0x53;
  in[608] = 159;  // total effect
  in[632] = 3;
  PutBe16(in, 636, 94);  // drum-track pattern 94, bank 0, byte 639 bits 1..2 = 2
  in[638] = 0;
  in[639] = 0x85;
  in[831] = 0xFF;  // drum program bank -1
  in[830] = 9;
  in[850] = 0xEA;  // clamp: low 5 bits 10 -> 0
  in[851] = 0x28;  // clamp: low 5 bits 8 stays
  in[792] = 0x12;
  in[793] = 0x34;
  ByteVector out;
  ConvertT26Program(in, out);
  ASSERT_EQ(out.size(), Img::kProgramSize);

  // Oscillator blocks: 0..31 stay, 32..43 -> 64..75, 44..47 -> 92..95, 48..391 -> 96..439.
  for (size_t k = 0; k < 2; ++k) {
    // For k = 1 the source starts at 1396 but the target at 1444, because the first block has
    // already grown by 48 bytes.
    const size_t s = 1004 + 392 * k, d = 1004 + 440 * k;
    EXPECT_EQ(out[d + 31], in[s + 31]);
    EXPECT_EQ(out[d + 64], in[s + 32]);
    EXPECT_EQ(out[d + 92], in[s + 44]);
    EXPECT_EQ(out[d + 439], in[s + 391]);
    // These are the first and last bytes of the two gaps, 32..63 and 76..91. Together they make up
    // the 48 added bytes, and they must be zero rather than leftovers of the pattern.
    for (size_t z : {32, 63, 76, 91}) EXPECT_EQ(out[d + z], 0) << k << "/" << z;
  }

  EXPECT_EQ(out[1005], 3);  // bank 1 #0 -> bank 3 #2, little-endian
  EXPECT_EQ(Le16(out, 1006), 2);
  EXPECT_EQ(out[1013], 0);
  EXPECT_EQ(Le16(out, 1014), 81);
  EXPECT_EQ(out[1021], 0);  // no counterpart: bank 0 #0
  EXPECT_EQ(Le16(out, 1022), 0);
  EXPECT_EQ(out[1029], 3);  // failed bank-1 slot: bank 3 #0
  EXPECT_EQ(Le16(out, 1030), 0);
  EXPECT_EQ(out[934], 1);   // category from bank 1 #0
  // The category is looked up by the sibling's number, 39, and not by the number the slot is
  // remapped to.
  EXPECT_EQ(out[935], 41);  // category from bank 0 #39

  EXPECT_EQ(out[88], 3);
  // Only the low nibble is remapped, 3 to 7; the high nibble 5 stays.
  EXPECT_EQ(out[93], 0x57);
  EXPECT_EQ(out[608], 181);
  EXPECT_EQ(out[632], 1);
  EXPECT_EQ(Le16(out, 636), 120);
  EXPECT_EQ(out[638], 0);
  // 0x85 has 2 in bits 1..2 and 0x83 has 1 there; the bits around them are unchanged.
  EXPECT_EQ(out[639], 0x83);
  EXPECT_EQ(out[831], 16);
  EXPECT_EQ(out[830], 0);
  // The clamp touches only the low 5 bits: 0xEA keeps its upper three bits and becomes 0xE0.
  EXPECT_EQ(out[850], 0xE0);
  EXPECT_EQ(out[851], 0x28);
  // A 16-bit value changes its byte order, so the two bytes trade places.
  EXPECT_EQ(out[792], 0x34);
  EXPECT_EQ(out[793], 0x12);
}

TEST(T26Convert, DrumModeKeepsTheKitNumber) {
  ByteVector in = SiblingProgram();
  in[836] = 2;
  in[1005] = 0;
  PutBe16(in, 1006, 0x0123);
  in[1013] = 1;
  PutBe16(in, 1014, 0);
  ByteVector out;
  ConvertT26Program(in, out);
  ASSERT_EQ(out.size(), Img::kProgramSize);
  // With byte 836 at 2, slot 0 names a drum kit, so the number skips the multisample table and
  // only its byte order changes.
  EXPECT_EQ(Le16(out, 1006), 0x0123);
  EXPECT_EQ(out[934], 1);  // category from the first slot that was remapped: bank 1 #0
}

TEST(T26Convert, DrumTrackPatterns) {
  struct Case {
    int pattern, bank, result;
  };
  // Patterns with no counterpart, past the table's end (672) or in another bank become pattern 0.
  // 0x8005 checks that the top bit is not dropped, which would turn it into the valid pattern 5.
  const Case cases[] = {{94, 0, 120}, {94, 1, 0}, {93, 0, 93}, {351, 0, 0}, {671, 0, 605}, {672, 0, 0}, {0x8005, 0, 0}};
  for (const Case& c : cases) {
    ByteVector in(kT26CombiSize, 0);
    PutBe16(in, 636, c.pattern);
    in[638] = uint8_t(c.bank);
    ByteVector out;
    ConvertT26Combi(in, out);
    ASSERT_EQ(out.size(), Img::kCombiSize);
    EXPECT_EQ(Le16(out, 636), c.result) << c.pattern << "/" << c.bank;
    EXPECT_EQ(out[638], 0);
  }
}

TEST(T26Convert, CombinationTimbres) {
  ByteVector in(kT26CombiSize, 0);
  for (size_t i = 648; i < 792; ++i) in[i] = 0xAA;  // not carried over
  // Timbres are 112 bytes apart from 836 on, so timbre 3 starts at 1172.
  const size_t t0 = 836, t3 = 836 + 3 * 112;
  in[t0 + 1] = 17;
  in[t0 + 0] = 55;
  in[t3 + 1] = 16;
  in[t3 + 0] = 56;
  in[t0 + 17] = 6;
  in[t0 + 21] = 5;
  in[t0 + 22] = 0xE9;  // low 5 bits 9 -> 13
  in[t0 + 8] = 1;
  in[t0 + 110] = 2;
  ByteVector out;
  ConvertT26Combi(in, out);
  ASSERT_EQ(out.size(), Img::kCombiSize);
  // Bank 17 is replaced by bank 0, and the program number 55 is reset with it, while timbre 3
  // keeps bank 16 #56.
  EXPECT_EQ(out[t0 + 1], 0);
  EXPECT_EQ(out[t0 + 0], 0);
  EXPECT_EQ(out[t3 + 1], 16);
  EXPECT_EQ(out[t3 + 0], 56);
  EXPECT_EQ(out[t0 + 17], 12);
  EXPECT_EQ(out[t0 + 21], 5);
  EXPECT_EQ(out[t0 + 22], 0xED);
  // Bytes 8 and 110 arrive one place higher, whereas 17, 21 and 22 keep their offsets, so the
  // timbre is not simply shifted.
  EXPECT_EQ(out[t0 + 9], 1);
  EXPECT_EQ(out[t0 + 111], 2);
  // ASSERT stops at the first wrong byte instead of reporting up to 144 of them.
  for (size_t i = 648; i < 792; ++i) ASSERT_EQ(out[i], 0) << i;
}

TEST(T26Convert, DrumKitLayersAndKeyLayout) {
  ByteVector in(kT26DrumKitSize, 0);
  std::memcpy(in.data(), "Sibling Kit", 11);
  // Keys follow a 24-byte header, 100 bytes each here and 196 in the converted kit. Key 5
  // therefore moves from 524 to 1004, and a wrong stride would miss it.
  const size_t key5 = 24 + 100 * 5;
  in[key5 + 1] = 1;  // layer 0: bank 1 #58
  PutBe16(in, key5 + 2, 58);
  in[key5 + 20 + 1] = 3;  // layer 1: bank 3 has no table: bank keeps bit 0
  PutBe16(in, key5 + 22, 7);
  in[key5 + 80] = 0x11;
  in[key5 + 91] = 0x22;
  in[key5 + 92] = 0x33;
  in[key5 + 93] = 0xE7;  // new byte 189: low 5 bits 7 -> 12
  ByteVector out;
  ConvertT26DrumKit(in, out);
  ASSERT_EQ(out.size(), Img::kDrumKitSize);
  EXPECT_EQ(0, std::memcmp(out.data(), "Sibling Kit", 11));
  const size_t n5 = 24 + 196 * 5;
  EXPECT_EQ(out[n5 + 1], 0);
  EXPECT_EQ(Le16(out, n5 + 2), 176);
  // Layers stay 20 bytes apart. Bank 3 masked to bit 0 gives bank 1, and the number that could not
  // be remapped becomes 0.
  EXPECT_EQ(out[n5 + 21], 1);
  EXPECT_EQ(Le16(out, n5 + 22), 0);
  EXPECT_EQ(out[n5 + 160], 0x11);
  EXPECT_EQ(out[n5 + 171], 0x22);
  EXPECT_EQ(out[n5 + 188], 0x33);
  EXPECT_EQ(out[n5 + 189], 0xEC);
  // Bytes 80..91 move to 160..171 and 92..93 to 188..189; the new space between them is zero.
  EXPECT_EQ(out[n5 + 80], 0);
  EXPECT_EQ(out[n5 + 187], 0);
}

TEST(T26Convert, WrongSizesGiveNoRecord) {
  // Starts filled so that the checks prove a rejected record empties the output rather than
  // leaving old bytes for a caller to store.
  ByteVector out{1, 2, 3};
  ConvertT26Program(ByteVector(1787), out);
  EXPECT_TRUE(out.empty());
  ConvertT26Combi(ByteVector(2627), out);
  EXPECT_TRUE(out.empty());
  ConvertT26DrumKit(ByteVector(12823), out);
  EXPECT_TRUE(out.empty());
  ConvertT26ArpPattern(ByteVector(425), out);
  EXPECT_TRUE(out.empty());
  // The global converter merges into an existing record, so here a wrong size must leave the
  // target as it was, not clear it.
  ByteVector global(Img::kGlobalSize, 9);
  ConvertT26Global(ByteVector(17343, 1), global);
  EXPECT_EQ(global, ByteVector(Img::kGlobalSize, 9));
}

TEST(T26Convert, GlobalKeepsWhatTheSiblingLacks) {
  ByteVector in(kT26GlobalSize, 0x5A);
  in[5] = 16;
  in[6] = 27;
  // Source and target have different fills, so each byte of the result tells whether it was copied
  // (0x5A) or kept (0xC3).
  ByteVector g(Img::kGlobalSize, 0xC3);
  ConvertT26Global(in, g);
  // From byte 8 on there are 128 entries of 72 bytes, ending at 9223. The offsets test that an
  // entry's first 56 bytes are copied and its last 16 kept.
  for (size_t keep : {4, 7, 8 + 56, 8 + 71, 8 + 127 * 72 + 60, 9225, 9237, 17336, 17340, 17343})
    EXPECT_EQ(g[keep], 0xC3) << keep;
  for (size_t copied : {0, 3, 8, 8 + 55, 8 + 127 * 72, 9224, 9238, 13445, 17333, 17334, 17335, 17337, 17339})
    EXPECT_EQ(g[copied], 0x5A) << copied;
  EXPECT_EQ(g[5], 0);
  EXPECT_EQ(g[6], 27);

  // Byte 5 is not checked against one upper limit: 14 and 17 pass, yet 15 and 16 become 0. Byte 6
  // passes at 27 and becomes 0 at 28.
  const std::pair<int, int> byte5[] = {{14, 14}, {15, 0},  {17, 17}, {19, 0}, {37, 37},
                                       {38, 0},  {53, 53}, {54, 0},  {200, 0}};
  for (auto [v, want] : byte5) {
    in[5] = uint8_t(v);
    ConvertT26Global(in, g);
    EXPECT_EQ(g[5], want) << v;
  }
  in[6] = 28;
  ConvertT26Global(in, g);
  EXPECT_EQ(g[6], 0);
}

// A T26 bank file through the importer: converted records land, the others are skipped.
TEST(T26Import, SiblingBankFile) {
  ByteVector program = SiblingProgram();
  program[608] = 2;
  ByteVector shortProgram(kT26ProgramSize - 1, 0x77);
  ByteVector arp = PatternRecord(424, 5);
  ByteVector global(kT26GlobalSize, 0x21);
  ByteVector kit(kT26DrumKitSize, 0);
  // Key 0, layer 0 is bank 1 #58. The number is big-endian at 24 + 2, so its low byte goes to 24 +
  // 3.
  kit[24 + 1] = 1;
  kit[24 + 3] = 58;

  ByteVector programs = program;
  programs.insert(programs.end(), program.begin(), program.end());
  const auto file = VqbFile(133)
                        .Begin("PRG1", 0)
                        .Bank("PBK1", 32, 2, kT26ProgramSize, 4, programs)
                        .End()
                        .Begin("PRG1", 0)
                        .Bank("PBK1", 32, 1, kT26ProgramSize - 1, 5, shortProgram)
                        .End()
                        .Begin("DKT1", 32)
                        .Bank("DBK1", 32, 1, kT26DrumKitSize, 0x20000, kit)
                        .Bank("DBK1", 32, 1, 1000, 0, ByteVector(1000, 0x44))
                        .End()
                        .Begin("ARP1", 32)
                        .Bank("ABK1", 32, 1, 424, 0x20000, arp)
                        .End()
                        .Begin("GLB1", 32, 0)
                        .Raw(global)
                        .End()
                        .Begin("CMB1", 48)
                        .Bank("CBK1", 48, 1, 2628, 0, ByteVector(2628, 1))
                        .End()
                        .Bytes();

  auto img = std::make_unique<Img>();
  // Must come before the copy and the import: the fill makes global bytes that the import leaves
  // alone recognisable.
  std::memset(img->Global(), 0xC3, Img::kGlobalSize);
  const auto before = std::make_unique<Img>(*img);
  LoadChangeFlags flags;
  std::istringstream in(test::AsString(file));
  CVqbImporter importer(img.get(), flags);
  ASSERT_TRUE(importer.Import(in)) << importer.LastError();

  // Starts at -1 so that a 0 proves the probe wrote it. The probe gets its own stream because
  // Import has already read from the other.
  int code = -1;
  std::istringstream probe(test::AsString(file));
  EXPECT_TRUE(getVqbStreamInfoEx(probe, code));
  EXPECT_EQ(code, 0);

  // The expected record comes from the converter itself, tested above; here only its arrival in
  // both places of bank 4 is in question.
  ByteVector converted;
  ConvertT26Program(program, converted);
  EXPECT_EQ(converted[608], 3);
  EXPECT_EQ(0, std::memcmp(img->Program(4, 0), converted.data(), Img::kProgramSize));
  EXPECT_EQ(0, std::memcmp(img->Program(4, 1), converted.data(), Img::kProgramSize));
  EXPECT_TRUE(flags.programBanks[4]);
  // The 1,787-byte program is not imported.
  EXPECT_FALSE(flags.programBanks[5]);
  // The flag alone would not show a stray write, so the bank's bytes are compared with the copy as
  // well.
  EXPECT_EQ(0, std::memcmp(img->ProgramBank(5), before->ProgramBank(5), Img::kProgramBankSize));
  // Kit 32 converted; the 1,000-byte item of the lower bank skipped.
  EXPECT_EQ(img->DrumKit(32)[24 + 1], 0);
  EXPECT_EQ(img->DrumKit(32)[24 + 2], 176);
  EXPECT_EQ(0, std::memcmp(img->DrumKit(0), before->DrumKit(0), Img::kDrumKitSize));
  // Pattern 900 with its step bytes 4 and 5 exchanged.
  EXPECT_EQ(img->ArpPattern(900)[44], arp[45]);
  EXPECT_EQ(img->ArpPattern(900)[45], arp[44]);
  // Global: bytes 4, 7 and 17,336 as before the import.
  EXPECT_EQ(img->Global()[0], 0x21);
  for (size_t keep : {4, 7, 17336}) EXPECT_EQ(img->Global()[keep], 0xC3) << keep;
  EXPECT_TRUE(flags.globalChanged && flags.drumKitsChanged && flags.arpPatternsChanged);
  // A version-48 combination chunk does not belong to a T26 file.
  EXPECT_FALSE(flags.combiBanks[0]);
}

}  // namespace
}  // namespace N58237

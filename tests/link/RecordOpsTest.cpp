/*
 * Checks the low-level record functions on plain byte buffers, without a memory image: layout
 * converters, fixed-offset copies, address lookups with range checks, tone adjust and step
 * defaults, and scale copies. Most tests prefill the destination with a value that the function
 * under test would not write, so bytes that should stay untouched are checked as strictly as those
 * that should change. The converters and copies are driven by tables, where a change of layout
 * means a change of one row. The functions under test take raw pointers without a size, so the
 * buffers here are given the full length of the piece or record concerned.
 */
#include "link/RecordOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace N58237::records {
namespace {

// Both markers are negative, so neither can be mistaken for a source index.
constexpr int Z = -1;  // the destination byte becomes 0
constexpr int U = -2;  // the destination byte keeps its value

using Convert = void (*)(uint8_t*, const uint8_t*);

// The length of map is also the size of the destination buffer, so each row must list every
// destination byte, including those that keep their value.
struct ConversionCase {
  const char* name;
  Convert convert;
  size_t srcSize;
  std::vector<int> map;  // destination index -> source index, Z or U
};

// Each destination byte against its expected source: the source holds i + 1 in byte i, the
// destination starts as 0xEE.
TEST(RecordConversions, MapEveryDestinationByte) {
  // One table serves both oscillator LFO converters, as they must give the same bytes. It undoes
  // the first row below: common byte 0 comes from oscillator byte 8, and byte 8 here comes from
  // common byte 0.
  const std::vector<int> commonToOsc = {16, 17, Z, 19, 20, 21, Z,  Z,  0, 1, U, U, 4, 5,
                                        U,  U,  8, 9,  U,  U,  12, 13, U, U, Z, Z, U, U};
  // Rows are read by position. In AmpEGToPitchEG, for example, destination 6 takes source 7,
  // source 6 is not used at all, and source 18 goes to both 22 and 23.
  const ConversionCase cases[] = {
      {"OscLFOToCommonLFO", ConvertOscLFOToCommonLFO, 28, {8,  9,  U, U, 12, 13, U, U, 16, 17, U, U,
                                                           20, 21, U, U, 0,  1,  U, 3, 4,  5,  Z, U}},
      {"CommonLFOToOscLFO1", ConvertCommonLFOToOscLFO1, 24, commonToOsc},
      {"CommonLFOToOscLFO2", ConvertCommonLFOToOscLFO2, 24, commonToOsc},
      {"FilterEGToPitchEG", ConvertFilterEGToPitchEG, 36, {4,  5,  6, 7, 8, 9, 11, 12, 0,  1,  2,  3,  13, 14,
                                                           15, 16, Z, Z, Z, Z, 17, 18, 19, 20, 32, 33, U,  U}},
      {"AmpEGToPitchEG", ConvertAmpEGToPitchEG, 36, {0,  1,  2, 3, 4, 5, 7,  Z,  8,  9,  10, 11, 12, 13,
                                                     14, 15, Z, Z, Z, Z, 16, 17, 18, 18, 31, 32, U,  U}},
      {"PitchEGToFilterEG", ConvertPitchEGToFilterEG, 28, {8, 9,  10, 11, 0,  1,  2,  3,  4,  5,  Z, 6,
                                                           7, 16, 17, 18, 19, 20, 21, 22, 23, Z,  Z, Z,
                                                           Z, Z,  Z,  Z,  Z,  Z,  Z,  Z,  24, 25, U, U}},
      {"AmpEGToFilterEG", ConvertAmpEGToFilterEG, 36, {8,  9,  10, 11, 0,  1,  2,  3,  4,  5,  6,  7,
                                                       Z,  12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                       23, 24, 25, 26, 27, 28, 29, 30, 31, 32, U,  U}},
      {"PitchEGToAmpEG", ConvertPitchEGToAmpEG, 28, {0,  1,  2, 3, 4, 5, Z, 6, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21,
                                                     22, 23, Z, Z, Z, Z, Z, U, Z, Z, Z,  Z,  Z,  24, 25, U,  U,  U}},
      {"FilterEGToAmpEG", ConvertFilterEGToAmpEG, 36, {4,  5,  6,  7,  8,  9,  10, 11, 0,  1,  2,  3,
                                                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                                       25, U,  27, 28, 29, 30, 31, 32, 33, U,  U,  U}},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> src(c.srcSize);
    // Values run from 1 to 36 at most, so they differ from the 0 of a cleared byte and the 0xEE of
    // an untouched one. They also stay below 0x80, which keeps the clamping of negative levels out
    // of this test.
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i + 1);
    std::vector<uint8_t> dst(c.map.size(), 0xEE);
    c.convert(dst.data(), src.data());
    for (size_t i = 0; i < dst.size(); ++i) {
      const int from = c.map[i];
      // For example, an entry of 16 expects 17, because the source holds its index plus one.
      const int want = from == U ? 0xEE : from == Z ? 0 : from + 1;
      EXPECT_EQ(dst[i], want) << "destination byte " << i;
    }
  }
}

// Levels of the pitch envelope can be negative; the amplifier envelope takes those as 0, and only
// the three levels are tested for a sign.
TEST(RecordConversions, PitchToAmpClampsNegativeLevels) {
  // Bytes 0, 2 and 4 are the levels: 0x80 and 0xFF are negative as signed bytes and become 0,
  // while 0x7F is the largest positive level and passes. Bytes 1, 3 and 5 have the high bit set
  // too, but must come through unchanged.
  uint8_t src[28] = {0x80, 0x90, 0xFF, 0xA0, 0x7F, 0xB0};
  uint8_t dst[36] = {};
  ConvertPitchEGToAmpEG(dst, src);
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(dst[1], 0x90);
  EXPECT_EQ(dst[2], 0);
  EXPECT_EQ(dst[3], 0xA0);
  EXPECT_EQ(dst[4], 0x7F);
  EXPECT_EQ(dst[5], 0xB0);
}

// An oscillator LFO taken to the common LFO and back keeps every byte the common LFO carries.
TEST(RecordConversions, LFORoundTripKeepsSharedBytes) {
  uint8_t osc[28];
  // The values start at 0x40 and none is 0, so a byte lost on the way shows up against the zeroed
  // buffers.
  for (int i = 0; i < 28; ++i) osc[i] = uint8_t(0x40 + i);
  uint8_t common[24] = {};
  uint8_t back[28] = {};
  ConvertOscLFOToCommonLFO(common, osc);
  ConvertCommonLFOToOscLFO1(back, common);
  // Byte 8, for instance, travels through common byte 0 and returns to 8. The indices missing from
  // this list have no place in the common LFO.
  for (int i : {0, 1, 3, 4, 5, 8, 9, 12, 13, 16, 17, 20, 21}) EXPECT_EQ(back[i], osc[i]) << "byte " << i;
}

// Every fixed-offset copy writes exactly its piece of a program-sized record.
TEST(RecordCopies, WriteExactlyTheirPiece) {
  struct Case {
    const char* name;
    std::function<void(uint8_t*, const uint8_t*)> copy;
    size_t base;   // what the caller passes, as an offset into the record
    size_t start;  // the first byte written, absolute
    size_t size;
  };
  // Each function adds its own offset to the pointer it gets. CopyFilterEG, given an oscillator
  // block at 1004, adds 264 and writes 1268 to 1303. The source pointer is the start of the piece
  // itself, not of a record. ArpeggioBlock covers 792 to 823, so it spans ProgramArpeggio and the
  // first 12 bytes of ProgramDrumTrackExtra.
  const Case cases[] = {
      {"PitchEG", CopyPitchEG, 936, 936, 28},
      {"CommonLFO", CopyCommonLFO, 936, 964, 24},
      {"OSC1Block", CopyOSC1Block, 936, 1004, 440},
      {"OSC2Block", CopyOSC2Block, 936, 1444, 440},
      {"LFO1", CopyLFO1, 1004, 1100, 28},
      {"LFO2", CopyLFO2, 1444, 1568, 28},
      {"FilterEG", CopyFilterEG, 1004, 1268, 36},
      {"AmpEG", CopyAmpEG, 1444, 1784, 36},
      {"ProgramToneAdjust", CopyProgramToneAdjust, 836, 864, 64},
      {"TimbreToneAdjust", CopyTimbreToneAdjust, 836 + 112, 836 + 112 + 48, 64},
      {"IFX1", CopyIFX1Block, 0, 24, 76},
      {"IFX2", CopyIFX2Block, 0, 100, 76},
      {"IFX3", CopyIFX3Block, 0, 176, 76},
      {"IFX4", CopyIFX4Block, 0, 252, 76},
      {"IFX5", CopyIFX5Block, 0, 328, 76},
      {"MFX1", CopyMFX1Block, 0, 404, 68},
      {"MFX2", CopyMFX2Block, 0, 472, 72},
      {"TFX", CopyTFXBlock, 0, 544, 72},
      {"DrumTrack", CopyDrumTrack, 0, 636, 12},
      {"ProgramArpeggio", CopyProgramArpeggio, 0, 792, 20},
      {"ProgramDrumTrackExtra", CopyProgramDrumTrackExtra, 0, 812, 24},
      {"ArpeggioBlock", CopyArpeggioBlock, 0, 792, 32},
  };
  // 440 bytes is the largest piece in the table. The values run from 1 to 250 and skip 0, so a
  // written byte can be told from an untouched one.
  std::vector<uint8_t> src(440);
  for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i % 250 + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 1884 is where the second oscillator block ends, 1444 + 440. Each case gets a fresh record,
    // so a stray write cannot hide behind an earlier one.
    std::vector<uint8_t> record(1884, 0);
    c.copy(record.data() + c.base, src.data());
    for (size_t i = 0; i < record.size(); ++i) {
      const bool inside = i >= c.start && i < c.start + c.size;
      ASSERT_EQ(record[i], inside ? src[i - c.start] : 0) << "byte " << i;
    }
  }
}

TEST(RecordEffectSlots, AddressCopyAndSpan) {
  std::vector<uint8_t> record(1884, 0);
  // The slots follow each other without gaps: five of 76 bytes reach 404, then 68 bytes reach 472,
  // and 72 reach 544.
  const size_t offsets[] = {24, 100, 176, 252, 328, 404, 472, 544};
  const size_t sizes[] = {76, 76, 76, 76, 76, 68, 72, 72};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(GetEffectSlot(record.data(), k), record.data() + offsets[k]);
    EXPECT_EQ(GetEffectSlotSize(k), sizes[k]);
  }
  EXPECT_EQ(GetEffectSlot(record.data(), -1), nullptr);
  EXPECT_EQ(GetEffectSlot(record.data(), 8), nullptr);

  std::vector<uint8_t> src(76, 0x5A);
  EXPECT_TRUE(CopyEffectSlot(record.data(), 4, src.data()));
  // Slot 4 fills 328 to 403, so both ends are checked along with the first byte after it, where
  // slot 5 begins.
  EXPECT_EQ(record[328], 0x5A);
  EXPECT_EQ(record[403], 0x5A);
  EXPECT_EQ(record[404], 0);
  const std::vector<uint8_t> before = record;
  EXPECT_FALSE(CopyEffectSlot(record.data(), 5, src.data()));  // MFX1 is not an insert slot
  EXPECT_FALSE(CopyEffectSlot(record.data(), -1, src.data()));
  EXPECT_EQ(record, before);

  // The types sit on both sides of each limit: up to 171 an effect takes one slot, from 172 to 193
  // two, and from 194 on the result is -1.
  const std::pair<uint8_t, int> spans[] = {{0, 1}, {171, 1}, {172, 2}, {193, 2}, {194, -1}, {200, -1}};
  for (auto [type, span] : spans) {
    uint8_t slot[76] = {};
    // The effect type is read from byte 64 of the slot.
    slot[64] = type;
    EXPECT_EQ(GetEffectSlotSpan(slot), span) << "type " << int(type);
  }
}

TEST(RecordTimbresAndKits, AddressesAndRanges) {
  // 836 bytes followed by 16 timbres of 112 bytes make 2628.
  std::vector<uint8_t> record(2628, 0);
  EXPECT_EQ(GetTimbreBlock(record.data(), 0), record.data() + 836);
  EXPECT_EQ(GetTimbreBlock(record.data(), 15), record.data() + 836 + 112 * 15);
  EXPECT_EQ(GetTimbreBlock(record.data(), 16), nullptr);
  EXPECT_EQ(GetTimbreBlock(record.data(), -1), nullptr);

  uint8_t timbre[112] = {};
  // The status takes the top three bits and the channel the lower five. Setting status 2 turns 111
  // 01001 into 010 01001, which is 0x49.
  timbre[2] = 0xE9;  // status 7, channel 9
  EXPECT_TRUE(SetTimbreStatus(timbre, 2));
  EXPECT_EQ(timbre[2], 0x49);
  // Status 8 does not fit in three bits, so it is refused and the byte stays as it was.
  EXPECT_FALSE(SetTimbreStatus(timbre, 8));
  EXPECT_EQ(timbre[2], 0x49);

  std::vector<uint8_t> kit(25112, 0);
  EXPECT_EQ(GetDrumKitKey(kit.data(), 127), kit.data() + 24 + 196 * 127);
  EXPECT_EQ(GetDrumKitKey(kit.data(), 128), nullptr);
  EXPECT_EQ(GetDrumKitKey(kit.data(), -1), nullptr);
  kit[24 + 196 * 5 + 189] = 0xA7;
  EXPECT_EQ(GetDrumKitKeyLowNibble(kit.data(), 5), 7);
  // An index out of range gives 0, which a caller cannot tell from a key whose nibble is 0.
  EXPECT_EQ(GetDrumKitKeyLowNibble(kit.data(), 128), 0);
  EXPECT_EQ(GetDrumKitKeyLowNibble(kit.data(), -1), 0);
}

TEST(RecordToneAdjust, DefaultAndClears) {
  const uint8_t defaults[64] = {48,  0, 0,  0, 65, 0, 0,    0,    63, 0, 0,  0, 58, 0, 0,   0, 5, 0, 0,  0, 6, 0,
                                0,   0, 7,  0, 0,  0, 8,    0,    0,  0, 52, 0, 12, 0, 180, 0, 7, 0, 51, 0, 0, 0,
                                179, 0, 10, 0, 53, 0, 0xFF, 0xFF, 1,  0, 10, 0, 2,  0, 40,  0, 3, 0, 10, 0};
  uint8_t block[64];
  // Many of the default bytes are 0, so a block that started zeroed would not show whether they
  // had been written.
  std::fill(block, block + 64, 0xEE);
  LoadDefaultToneAdjust(block);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 64), std::vector<uint8_t>(defaults, defaults + 64));

  std::fill(block, block + 64, 0xEE);
  ClearToneAdjustValues(block);
  // Clearing the values zeroes the last two bytes of each four-byte entry.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], (i % 4 >= 2) ? 0 : 0xEE) << "byte " << i;
  std::fill(block, block + 64, 0xEE);
  ClearToneAdjustAssigns(block);
  // Clearing the assignments zeroes just the first byte of each entry; the second one stays.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], (i % 4 == 0) ? 0 : 0xEE) << "byte " << i;
}

TEST(RecordArpStep, InitWritesSixBytes) {
  uint8_t step[8];
  std::fill(step, step + 8, 0xEE);
  InitArpStep(step, 3);
  // Any argument from the cases tried other than 0 gives 255 and 15 in bytes 4 and 5, and 0 gives
  // zeros there. The last two bytes keep their value in both cases.
  EXPECT_EQ(std::vector<uint8_t>(step, step + 8), (std::vector<uint8_t>{0, 80, 64, 0, 255, 15, 0xEE, 0xEE}));
  InitArpStep(step, 0);
  EXPECT_EQ(std::vector<uint8_t>(step, step + 8), (std::vector<uint8_t>{0, 80, 64, 0, 0, 0, 0xEE, 0xEE}));
}

// The user scale area: sixteen octave scales, then the 128-note scale.
struct Scales {
  uint8_t bytes[192 + 128];
  Scales() {
    // Octave scales start 12 bytes apart, which shifts the pattern by 84, so no two of the sixteen
    // begin alike and a copy from the wrong one is noticed.
    for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = uint8_t(i * 7 + 3);
  }
  // Entries are signed, since a scale can lower a note as well as raise it.
  std::vector<int8_t> Octave(int n) const {
    return std::vector<int8_t>(reinterpret_cast<const int8_t*>(bytes) + 12 * n,
                               reinterpret_cast<const int8_t*>(bytes) + 12 * n + 12);
  }
  int8_t Note(int n) const { return static_cast<int8_t>(bytes[192 + n]); }
};

TEST(RecordScales, OctaveSources) {
  Scales s;
  ASSERT_TRUE(CopyScale(s.bytes, kScalePureMajor, 9, 2));
  EXPECT_EQ(s.Octave(2), (std::vector<int8_t>{0, -29, 3, 15, -13, -1, -31, 1, -27, -15, 17, -11}));
  ASSERT_TRUE(CopyScale(s.bytes, kScalePureMinor, 0, 3));
  // (T - 0) * 128 / 330, truncated: 40 -> 15, 125 -> 48, 120 -> 46, 75 -> 29.
  EXPECT_EQ(s.Octave(3), (std::vector<int8_t>{15, 48, 19, 31, 1, 13, 46, 17, 29, 0, 32, 3}));
  ASSERT_TRUE(CopyScale(s.bytes, kScalePelog, 0, 4));
  EXPECT_EQ(s.Octave(4), (std::vector<int8_t>{0, 0, -33, 0, 12, 37, 0, -17, 0, 35, 0, 0}));
  ASSERT_TRUE(CopyScale(s.bytes, kScaleEqual, 0, 5));
  // The starting bytes of octave scale 5 are all nonzero, so these zeros must have been written.
  EXPECT_EQ(s.Octave(5), std::vector<int8_t>(12, 0));
  // Octave scale 2 holds the result of the first copy in this test by now, not its starting
  // pattern.
  const std::vector<int8_t> user2 = s.Octave(2);
  ASSERT_TRUE(CopyScale(s.bytes, kScaleUserOctave0 + 2, 0, 15));
  EXPECT_EQ(s.Octave(15), user2);
}

TEST(RecordScales, AllNotesDestination) {
  Scales s;
  const std::vector<int8_t> user4 = s.Octave(4);
  ASSERT_TRUE(CopyScale(s.bytes, kScaleUserOctave0 + 4, 0, kScaleAllNotesDestination));
  // The octave pattern repeats over all 128 notes. The last round is cut short: 127 % 12 is 7, so
  // the top note takes entry 7.
  for (int n = 0; n < 128; ++n) ASSERT_EQ(s.Note(n), user4[n % 12]) << "note " << n;
  EXPECT_EQ(s.Note(127), user4[7]);

  ASSERT_TRUE(CopyScale(s.bytes, kScaleStretch, 0, kScaleAllNotesDestination));
  // Most pairs lie next to a change of value, such as 39 and 40 or 93 and 94. The curve does not
  // rise steadily: it is 0 at 53, -1 at 62, 1 at 63 and 0 again at 69.
  const std::pair<int, int> stretch[] = {{0, -12}, {39, -3}, {40, -2},  {44, -2},  {45, -1}, {53, 0},
                                         {62, -1}, {63, 1},  {69, 0},   {76, 1},   {77, 2},  {90, 6},
                                         {93, 6},  {94, 7},  {125, 14}, {126, 15}, {127, 15}};
  for (auto [note, value] : stretch) EXPECT_EQ(s.Note(note), value) << "note " << note;
}

TEST(RecordScales, NoOpsAndFailuresLeaveTheAreaAlone) {
  struct Case {
    int source, key, destination;
    bool ok;
  };
  // Success does not imply a write: the first two cases return true and still change nothing. Keys
  // run from 0 to 11, so 12 and -1 are both refused.
  const Case cases[] = {
      {kScaleStretch, 0, 0, true},          // stretch has no octave pattern
      {kScaleUserOctave0 + 6, 0, 6, true},  // a user scale onto itself
      {26, 0, 16, false},
      {26, 0, 0, false},
      {-1, 0, 0, false},
      {kScaleEqual, 0, 17, false},
      {kScaleEqual, 0, -1, false},
      {kScalePureMajor, 12, 0, false},
      {kScalePureMajor, -1, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << "/" << c.key << "/" << c.destination);
    // A new area for each case keeps an unwanted write in one from affecting the next.
    Scales s;
    const Scales before = s;
    EXPECT_EQ(CopyScale(s.bytes, c.source, c.key, c.destination), c.ok);
    EXPECT_EQ(0, std::memcmp(s.bytes, before.bytes, sizeof s.bytes));
  }
}

}  // namespace
}  // namespace N58237::records

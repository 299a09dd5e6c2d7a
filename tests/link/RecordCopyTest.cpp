/*
 * Checks the copy, convert, reset and swap operations that work on a whole synth memory image,
 * addressing records by kind, bank and number. Each test fills the image and the built-in program
 * and kit data with byte patterns, runs an operation, and compares raw bytes at fixed record
 * offsets. Where an operation converts between layouts, the expected bytes come from the matching
 * RecordOps function applied to a copy of the destination, so what is tested here is the
 * addressing and the choice of converter. Refused calls are checked by hashing the image before
 * and after.
 */
#include "link/RecordCopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "link/RecordOps.h"

namespace N58237::records {
namespace {

using Img = SynthMemoryImage;

// Xor followed by a multiplication by an odd constant is reversible modulo 2^64, so a change to
// one single byte is certain to change the result; several changes could cancel out only by a rare
// coincidence.
uint64_t Hash(const Img& image) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < Img::kSize; ++i) h = (h ^ image.bytes[i]) * 1099511628211ull;
  return h;
}

// An image whose every byte differs from its neighbours, so any write shows.
class RecordCopyTest : public testing::Test {
 protected:
  // Adding i >> 8 keeps blocks 256 bytes apart from being equal: i * 31 alone repeats every 256
  // bytes, while with the extra term byte i + 256 is one higher than byte i. A copy from a wrong
  // record would otherwise be able to pass.
  void SetUp() override {
    image = std::make_unique<Img>();
    for (size_t i = 0; i < Img::kSize; ++i) image->bytes[i] = uint8_t(i * 31 + (i >> 8));
    // Eleven banks of 128 programs stand for banks 6 to 16, so bank b starts at program (b - 6) *
    // 128 of this array.
    gmPrograms.resize(11 * 128 * Img::kProgramSize);
    for (size_t i = 0; i < gmPrograms.size(); ++i) gmPrograms[i] = uint8_t(i * 13 + 5);
    // Nine kits stand for kit numbers 48 to 56, which follow the 48 kits stored in the image.
    gmKits.resize(9 * Img::kDrumKitSize);
    for (size_t i = 0; i < gmKits.size(); ++i) gmKits[i] = uint8_t(i * 17 + 9);
    // Taken after both resizes, since a later resize could move the storage and leave these
    // pointers dangling.
    builtIn = {gmPrograms.data(), gmKits.data()};
  }
  // Returns a copy, so a result taken before an operation still holds the old bytes after the
  // image changes.
  std::vector<uint8_t> Bytes(const uint8_t* p, size_t n) { return std::vector<uint8_t>(p, p + n); }

  std::unique_ptr<Img> image;
  std::vector<uint8_t> gmPrograms;
  std::vector<uint8_t> gmKits;
  BuiltInRecords builtIn;
};

// The current sounds are named by kind alone; bank and number keep their defaults.
const SoundRef kCurrentProgram{SoundKind::kCurrentProgram};
const SoundRef kCurrentCombi{SoundKind::kCurrentCombi};

// Each case breaks one rule and leaves the other arguments valid, mostly using the first value
// beyond a limit.
TEST_F(RecordCopyTest, OutOfRangeIndicesFailAndLeaveTheImageAlone) {
  Img& im = *image;
  const BuiltInRecords& gm = builtIn;
  // Both are valid sources. The combination sits at the top of its range, as bank 4 and number 128
  // are refused below.
  const SoundRef prog{SoundKind::kProgram, 1, 2};
  const SoundRef combi{SoundKind::kCombi, 3, 127};
  struct Case {
    const char* name;
    std::function<bool()> op;
  };
  const Case cases[] = {
      {"osc: program bank 17",
       [&] {
         // Banks 0 to 5 lie in the image and 6 to 16 in the built-in data, so 17 is the first bank
         // that does not exist.
         return CopyOscillator(im, {SoundKind::kProgram, 17, 0}, 0, kCurrentProgram, 0, gm);
       }},
      {"osc: program bank -1",
       [&] {
         return CopyOscillator(im, {SoundKind::kProgram, -1, 0}, 0, kCurrentProgram, 0, gm);
       }},
      {"osc: program number 128",
       [&] {
         return CopyOscillator(im, {SoundKind::kProgram, 0, 128}, 0, kCurrentProgram, 0, gm);
       }},
      {"osc: GM number 128",
       [&] {
         // Bank 16 itself is valid and its data is supplied, which leaves the number as the only
         // reason to refuse.
         return CopyOscillator(im, {SoundKind::kProgram, 16, 128}, 0, kCurrentProgram, 0, gm);
       }},
      {"osc: GM without its data",
       [&] {
         // The built-in argument is left out here, so a bank from 6 up has nothing to read from.
         return CopyOscillator(im, {SoundKind::kProgram, 6, 0}, 0, kCurrentProgram, 0);
       }},
      {"osc: into a GM bank",
       [&] {
         // Built-in banks can be read but not written, even when their data is passed.
         return CopyOscillator(im, prog, 0, {SoundKind::kProgram, 6, 0}, 0, gm);
       }},
      {"osc: source oscillator 2", [&] { return CopyOscillator(im, prog, 2, kCurrentProgram, 0, gm); }},
      {"osc: destination oscillator -1", [&] { return CopyOscillator(im, prog, 0, kCurrentProgram, -1, gm); }},
      {"osc: a combination source", [&] { return CopyOscillator(im, combi, 0, kCurrentProgram, 0, gm); }},
      {"envelope 5", [&] { return CopyEnvelope(im, prog, 5, kCurrentProgram, 0, gm); }},
      {"envelope -1", [&] { return CopyEnvelope(im, prog, 0, kCurrentProgram, -1, gm); }},
      {"LFO 5", [&] { return CopyLFO(im, prog, 5, kCurrentProgram, 4, gm); }},
      {"LFO into a combination", [&] { return CopyLFO(im, prog, 0, kCurrentCombi, 1, gm); }},
      {"IFX: combination bank 4",
       [&] {
         return CopyInsertEffect(im, {SoundKind::kCombi, 4, 0}, 0, kCurrentCombi, 0, gm);
       }},
      {"IFX: combination number 128",
       [&] {
         // The record is checked for the copy of all slots too, not just for a single slot.
         return CopyInsertEffect(im, {SoundKind::kCombi, 0, 128}, kAllInsertEffects, kCurrentCombi, 0, gm);
       }},
      {"IFX: song 128",
       [&] {
         return CopyInsertEffect(im, {SoundKind::kSong, 0, 128}, 0, kCurrentCombi, 0, gm);
       }},
      {"IFX: song -1 as destination",
       [&] {
         return CopyInsertEffect(im, prog, 0, {SoundKind::kSong, 0, -1}, 0, gm);
       }},
      {"IFX: source slot 5", [&] { return CopyInsertEffect(im, prog, 5, kCurrentCombi, 0, gm); }},
      {"IFX: destination slot 5", [&] { return CopyInsertEffect(im, prog, 0, kCurrentCombi, 5, gm); }},
      {"tone adjust: timbre 16", [&] { return CopyToneAdjust(im, prog, 0, kCurrentCombi, 16, false, gm); }},
      {"tone adjust: source timbre -1", [&] { return CopyToneAdjust(im, combi, -1, kCurrentProgram, 0, false, gm); }},
      {"tone adjust reset: timbre 16", [&] { return ResetToneAdjust(im, kCurrentCombi, 16, true); }},
      {"tone adjust reset: GM program",
       [&] {
         // Bank 8 is built in, so a reset is refused like any other write to it.
         return ResetToneAdjust(im, {SoundKind::kProgram, 8, 0}, 0, true);
       }},
      {"kit: source 57", [&] { return CopyDrumKit(im, 57, 0, gm); }},
      {"kit: destination 48", [&] { return CopyDrumKit(im, 0, 48, gm); }},
      {"kit: GM source without its data", [&] { return CopyDrumKit(im, 48, 0); }},
      {"keys: kit 48", [&] { return CopyDrumKitKeys(im, 48, 0, 1, 5); }},
      {"keys: first 128", [&] { return CopyDrumKitKeys(im, 0, 128, 128, 5); }},
      {"keys: last 128", [&] { return CopyDrumKitKeys(im, 0, 0, 128, 5); }},
      {"keys: destination -1", [&] { return CopyDrumKitKeys(im, 0, 0, 1, -1); }},
      {"key swap: key 128", [&] { return SwapDrumKitKeys(im, 0, 0, 128); }},
      {"key swap: kit -1", [&] { return SwapDrumKitKeys(im, -1, 0, 1); }},
      {"steps: preset pattern 4", [&] { return CopyArpSteps(im, 4, 0, 1, 5); }},
      {"steps: pattern 1033", [&] { return CopyArpSteps(im, 1033, 0, 1, 5); }},
      {"steps: last 48", [&] { return CopyArpSteps(im, 5, 0, 48, 5); }},
      {"steps: destination 48", [&] { return CopyArpSteps(im, 5, 0, 1, 48); }},
      {"steps: onto themselves", [&] { return CopyArpSteps(im, 5, 3, 4, 3); }},
      {"steps init: preset pattern 4", [&] { return InitArpSteps(im, 4, 1); }},
      {"scale: source 26 to 16", [&] { return CopyUserScale(im, 26, 0, 16); }},
      {"scale: key 12", [&] { return CopyUserScale(im, 1, 12, 0); }},
      {"scale: destination 17", [&] { return CopyUserScale(im, 0, 0, 17); }},
  };
  const uint64_t before = Hash(im);
  for (const Case& c : cases) {
    // A wrong return value lets the remaining cases run, but a changed image stops the test,
    // because every later hash would then differ from the first one as well.
    EXPECT_FALSE(c.op()) << c.name;
    ASSERT_EQ(Hash(im), before) << c.name;
  }
}

// An oscillator consists of two separate pieces of a program: 440 bytes at 1004 + 440 *
// oscillator, and one byte at 934 + oscillator. Both must move together.
TEST_F(RecordCopyTest, OscillatorCarriesBlockAndPicture) {
  const uint8_t* gm = gmPrograms.data() + (3 * 128 + 20) * Img::kProgramSize;  // bank 9, number 20
  ASSERT_TRUE(CopyOscillator(*image, {SoundKind::kProgram, 9, 20}, 1, kCurrentProgram, 0, builtIn));
  const uint8_t* cur = image->CurrentProgram();
  EXPECT_EQ(Bytes(cur + 1004, 440), Bytes(gm + 1444, 440));
  EXPECT_EQ(cur[934], gm[935]);

  // Within one record, into a stored program.
  uint8_t* stored = image->Program(5, 127);
  // Saved before the copy, because a copy in the wrong direction would also leave the two blocks
  // equal.
  const std::vector<uint8_t> osc1 = Bytes(stored + 1004, 440);
  const uint8_t picture = stored[934];
  ASSERT_TRUE(CopyOscillator(*image, {SoundKind::kProgram, 5, 127}, 0, {SoundKind::kProgram, 5, 127}, 1));
  EXPECT_EQ(Bytes(stored + 1444, 440), osc1);
  EXPECT_EQ(stored[935], picture);
}

// Envelope 0 is the pitch envelope at 936. Envelopes 1 and 2 are filter and amplifier of the first
// oscillator, at 1268 and 1344; 3 and 4 are those of the second, 440 bytes further on at 1708 and
// 1784.
TEST_F(RecordCopyTest, EnvelopesCopyOrConvertByKind) {
  const SoundRef src{SoundKind::kProgram, 0, 7};
  const uint8_t* s = image->Program(0, 7);
  uint8_t* cur = image->CurrentProgram();

  // Filter to filter: 36 bytes from the curves on; the key track after it stays.
  const std::vector<uint8_t> keyTrack = Bytes(cur + 1744, 8);
  ASSERT_TRUE(CopyEnvelope(*image, src, 1, kCurrentProgram, 3));
  EXPECT_EQ(Bytes(cur + 1708, 36), Bytes(s + 1268, 36));
  EXPECT_EQ(Bytes(cur + 1744, 8), keyTrack);

  // Amplifier of oscillator 2 to the pitch envelope converts.
  std::vector<uint8_t> want = Bytes(cur + 936, 28);
  // The converter leaves some destination bytes alone, so the expected result has to start from
  // what the destination held before.
  ConvertAmpEGToPitchEG(want.data(), s + 1784);
  ASSERT_TRUE(CopyEnvelope(*image, src, 4, kCurrentProgram, 0));
  EXPECT_EQ(Bytes(cur + 936, 28), want);

  // Pitch to the amplifier of oscillator 1, within the current program.
  want = Bytes(cur + 1344, 36);
  // The pitch envelope read here is the one the previous step converted, and source and
  // destination share one record.
  ConvertPitchEGToAmpEG(want.data(), cur + 936);
  ASSERT_TRUE(CopyEnvelope(*image, kCurrentProgram, 0, kCurrentProgram, 2));
  EXPECT_EQ(Bytes(cur + 1344, 36), want);
}

// LFOs 0 to 3 are the oscillator LFOs, two per oscillator, at 1100, 1128, 1540 and 1568; 4 is the
// common LFO at 964. Two oscillator LFOs have the same layout and copy unchanged, while a move to
// or from the common one converts.
TEST_F(RecordCopyTest, LFOsCopyOrConvert) {
  const SoundRef src{SoundKind::kProgram, 2, 3};
  const uint8_t* s = image->Program(2, 3);
  uint8_t* cur = image->CurrentProgram();

  ASSERT_TRUE(CopyLFO(*image, src, 0, kCurrentProgram, 3));  // oscillator 1 LFO 1 -> oscillator 2 LFO 2
  EXPECT_EQ(Bytes(cur + 1568, 28), Bytes(s + 1100, 28));

  std::vector<uint8_t> want = Bytes(cur + 1128, 28);
  ConvertCommonLFOToOscLFO2(want.data(), s + 964);
  ASSERT_TRUE(CopyLFO(*image, src, 4, kCurrentProgram, 1));
  EXPECT_EQ(Bytes(cur + 1128, 28), want);

  want = Bytes(cur + 964, 24);
  const uint8_t keyTrack = cur[988];
  // The common LFO has 24 bytes against 28 for an oscillator LFO, so writing the longer size would
  // run into the key track at 988.
  ConvertOscLFOToCommonLFO(want.data(), s + 1540);
  ASSERT_TRUE(CopyLFO(*image, src, 2, kCurrentProgram, 4));
  EXPECT_EQ(Bytes(cur + 964, 24), want);
  EXPECT_EQ(cur[988], keyTrack);  // the key track after the common LFO is not touched

  ASSERT_TRUE(CopyLFO(*image, src, 4, kCurrentProgram, 4));
  EXPECT_EQ(Bytes(cur + 964, 24), Bytes(s + 964, 24));
}

TEST_F(RecordCopyTest, EffectsAndToneAdjustBetweenSounds) {
  const uint8_t* song = image->Song(9);
  uint8_t* combi = image->CurrentCombi();
  ASSERT_TRUE(CopyInsertEffect(*image, {SoundKind::kSong, 0, 9}, kAllInsertEffects, kCurrentCombi, 0));
  // Five slots of 76 bytes make 380, from 24 up to 404, at the same offsets in a song and a
  // combination.
  EXPECT_EQ(Bytes(combi + 24, 380), Bytes(song + 24, 380));
  const std::vector<uint8_t> mfx = Bytes(combi + 404, 4);
  ASSERT_TRUE(CopyInsertEffect(*image, {SoundKind::kProgram, 1, 1}, 4, kCurrentCombi, 1));
  // Slot k starts at 24 + 76 * k, so source slot 4 is at 328 and destination slot 1 at 100.
  EXPECT_EQ(Bytes(combi + 100, 76), Bytes(image->Program(1, 1) + 328, 76));
  EXPECT_EQ(Bytes(combi + 404, 4), mfx);

  // A program's tone adjust into timbre 3 of the current combination, assignments only.
  ASSERT_TRUE(CopyToneAdjust(*image, {SoundKind::kProgram, 4, 50}, 9, kCurrentCombi, 3, true));
  // A program has a single tone adjust block at 864, so the source timbre 9 passed above has no
  // influence.
  const uint8_t* from = image->Program(4, 50) + 864;
  const uint8_t* to = combi + 836 + 112 * 3 + 48;
  // The block is made of four-byte entries: the first two bytes are carried over and the last two
  // become 0.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(to[i], i % 4 >= 2 ? 0 : from[i]) << "byte " << i;

  ASSERT_TRUE(ResetToneAdjust(*image, kCurrentCombi, 15, true));
  EXPECT_EQ(Bytes(combi + 836 + 112 * 15 + 48, 64), Bytes(kDefaultToneAdjustBlock.data(), 64));
}

TEST_F(RecordCopyTest, DrumKits) {
  // The last built-in kit, index 8 of its array, goes onto the last stored one.
  ASSERT_TRUE(CopyDrumKit(*image, 56, 47, builtIn));
  EXPECT_EQ(Bytes(image->DrumKit(47), Img::kDrumKitSize),
            Bytes(gmKits.data() + 8 * Img::kDrumKitSize, Img::kDrumKitSize));
  ASSERT_TRUE(CopyDrumKit(*image, 3, 4));
  EXPECT_EQ(Bytes(image->DrumKit(4), Img::kDrumKitSize), Bytes(image->DrumKit(3), Img::kDrumKitSize));
}

// Overlapping moves read each source entry before it is overwritten; entries moved past the end
// are dropped.
TEST_F(RecordCopyTest, KeyAndStepMovesOverlapSafely) {
  uint8_t* kit = image->DrumKit(10);
  auto key = [&](int i) { return Bytes(kit + 24 + 196 * i, 196); };
  const std::vector<uint8_t> k2 = key(2), k3 = key(3), k4 = key(4), k125 = key(125), k126 = key(126);
  // Keys 2 to 4 move down to 1 to 3. Going from the top down would overwrite key 3 with key 4
  // before key 3 had been read.
  ASSERT_TRUE(CopyDrumKitKeys(*image, 10, 2, 4, 1));
  EXPECT_EQ(key(1), k2);
  EXPECT_EQ(key(2), k3);
  EXPECT_EQ(key(3), k4);
  // Keys 125 to 127 move up by one. Going from the bottom up would put key 125 into both 126 and
  // 127; key 127 itself would land on 128 and is dropped.
  ASSERT_TRUE(CopyDrumKitKeys(*image, 10, 125, 127, 126));
  EXPECT_EQ(key(126), k125);
  EXPECT_EQ(key(127), k126);
  const uint64_t before = Hash(*image);
  // This succeeds without a change, whereas CopyArpSteps refuses a move of steps onto themselves.
  EXPECT_TRUE(CopyDrumKitKeys(*image, 10, 5, 5, 5));  // onto itself: nothing to do
  EXPECT_TRUE(CopyDrumKitKeys(*image, 10, 6, 5, 9));  // an empty range
  EXPECT_EQ(Hash(*image), before);

  const std::vector<uint8_t> k0 = key(0);
  ASSERT_TRUE(SwapDrumKitKeys(*image, 10, 0, 126));
  // Key 126 already held the old key 125 after the move above, so that is what key 0 receives.
  EXPECT_EQ(key(0), k125);
  EXPECT_EQ(key(126), k0);

  // Pattern numbers 0 to 4 are presets outside the image, so pattern 1032 is stored at index 1027.
  uint8_t* pattern = image->ArpPattern(1027);
  auto step = [&](int s) { return Bytes(pattern + 40 + 8 * s, 8); };
  const std::vector<uint8_t> s10 = step(10), s11 = step(11), header = Bytes(pattern, 40);
  const std::vector<uint8_t> after = Bytes(pattern + 424, 8);  // the first byte past the last pattern
  // Steps 10 to 12 would land on 46 to 48; 48 does not exist, so only two are written.
  ASSERT_TRUE(CopyArpSteps(*image, 1032, 10, 12, 46));
  EXPECT_EQ(step(46), s10);
  EXPECT_EQ(step(47), s11);
  EXPECT_EQ(Bytes(pattern + 424, 8), after);

  ASSERT_TRUE(InitArpSteps(*image, 1032, 1));
  for (int s = 0; s < 48; ++s) {
    const std::vector<uint8_t> got = step(s);
    // Bytes 6 and 7 are left out of the comparison because initialising a step does not write
    // them.
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + 6), (std::vector<uint8_t>{0, 80, 64, 0, 255, 15}));
  }
  EXPECT_EQ(Bytes(pattern, 40), header);
}

TEST_F(RecordCopyTest, UserScaleInTheGlobalRecord) {
  ASSERT_TRUE(CopyUserScale(*image, 1, 9, 0));
  // Destination 0 is the first octave scale, 9238 bytes into the global record. Its entries are
  // signed, and they match what RecordOpsTest expects for kScalePureMajor in key 9.
  const int8_t* scale = reinterpret_cast<const int8_t*>(image->Global() + 9238);
  EXPECT_EQ(std::vector<int8_t>(scale, scale + 12),
            (std::vector<int8_t>{0, -29, 3, 15, -13, -1, -31, 1, -27, -15, 17, -11}));
}

}  // namespace
}  // namespace N58237::records

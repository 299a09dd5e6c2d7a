// The edit commands of the executor against the simulated TESKA: the image bytes each changes,
// what the instrument receives, and the refusals that change and send nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "link/RecordOps.h"
#include "link/SysExProtocol.h"
#include "sections/GlobalSection.h"
#include "tests/link/root/CommandRig.h"

namespace N58237 {
namespace {

// Hands back a copy, so a snapshot taken before a command stays as it was while the command edits
// the image in place. Comparing two snapshots catches a stray write anywhere, not just in the
// record under test.
std::vector<uint8_t> WholeImage(SynthMemoryImage& image) { return Bytes(image.Data(), SynthMemoryImage::kSize); }

// The 48 steps take 8 bytes each from byte 40, so they end at 40 + 384 = 424, the length of the
// pattern record. Step s is filled with s + 1: step 0 holds 1 and step 47 holds 48.
void FillSteps(uint8_t* pattern) {
  for (int s = 0; s < 48; ++s) std::memset(pattern + 40 + 8 * s, s + 1, 8);
}
// Looks at the first byte of the step only. After FillSteps a mark m means the content came from
// step m - 1, so reading 11 at step 46 says that step 10 was copied there.
int StepMark(const uint8_t* pattern, int s) { return pattern[40 + 8 * s]; }

TEST_F(CommandRig, RefusedEditsChangeAndSendNothing) {
  struct Case {
    const char* what;
    // The same order as the arguments of Run. What a, b and c mean depends on the command: a bank
    // and a number for the oscillator copies, but a first and a last key for the key setup copies.
    int code, a, b, c, flags;
  };
  Image().CurrentProgram()[836] = 0;  // Single
  const Case cases[] = {
      {"osc from bank 17", RSCMD_COPYOSC, 17, 0, 0, 0},
      {"osc from number 128", RSCMD_COPYOSC, 0, 128, 0, 0},
      {"osc from bank -1", RSCMD_COPYOSC, -1, 0, 0, 0},
      {"osc 2 as source", RSCMD_COPYOSC, 0, 1, 2, 0},
      {"osc to -1", RSCMD_COPYOSC, 0, 1, 0, -1},
      {"eg from number -5", RSCMD_COPYEG, 0, -5, 0, 1},
      {"eg 5", RSCMD_COPYEG, 0, 1, 5, 1},
      {"lfo from bank 40000", RSCMD_COPYLFO, 40000, 1, 0, 1},
      {"swap osc of a Single", RSCMD_SWAPOSC, 0, 0, 0, 0},
      {"swap ifx -1", RSCMD_SWAPIFX, -1, 2, 0, 0},
      {"scale source 26", RSCMD_COPYSCALE, 26, 0, 3, 0},
      {"scale key -1", RSCMD_COPYSCALE, 1, -1, 3, 0},
      {"scale to 17", RSCMD_COPYSCALE, 1, 0, 17, 0},
      {"kit source 57", RSCMD_COPYDRUMKIT, 57, 0, 0, 0},
      {"keys from -1", RSCMD_COPYKEYSETUP, -1, 3, 9, 0},
      {"keys to 128", RSCMD_COPYKEYSETUP, 1, 3, 128, 0},
      {"swap key -2", RSCMD_SWAPKEYSETUP, -2, 3, 0, 0},
      {"preset pattern current", RSCMD_INITSTEPS, 0, 0, 0, 0},
      {"delete step of pattern 4", RSCMD_DELETESTEP, 4, 0, 0, 0},
      {"insert step of pattern 1033", RSCMD_INSERTSTEP, 1033, 0, 0, 0},
  };
  // Taken after byte 836 is written, or the test's own preparation would count as a change. The
  // image is compared once after the loop, so a stray write shows up there without the name of its
  // case.
  const std::vector<uint8_t> before = WholeImage(Image());
  for (const Case& test : cases) {
    EXPECT_FALSE(Run(test.code, test.a, test.b, test.c, test.flags)) << test.what;
  }
  EXPECT_TRUE(WholeImage(Image()) == before);
  EXPECT_TRUE(Functions().empty()) << teska.TranscriptText();
}

TEST_F(CommandRig, OscillatorCommandsOfTheCurrentProgram) {
  // Selecting bank 0, number 0 makes the source named by the first command below the very program
  // that is loaded.
  Image().ProgramSelection()[0] = 0;
  Image().ProgramSelection()[1] = 0;
  uint8_t* program = Image().CurrentProgram();
  const std::vector<uint8_t> loaded = Bytes(program, 1884);
  // OSC1 of the loaded program onto itself: the program goes out unchanged.
  ASSERT_TRUE(Run(RSCMD_COPYOSC, 0, 0, 0, 0));
  EXPECT_EQ(Bytes(program, 1884), loaded);
  EXPECT_EQ(Bytes(teska.CurrentProgram(), 1884), loaded);

  // Double: the two oscillators and their picture bytes change places.
  program[836] = (program[836] & ~7) | 1;
  // Two different values, so that an exchange can be told from a copy in one direction.
  program[934] = 11;
  program[935] = 22;
  // The oscillator blocks adjoin: 1004 + 440 = 1444, and 1444 + 440 = 1884, the end of the program
  // record. Both must be copied out before the swap, which rewrites the record under the pointer.
  const std::vector<uint8_t> osc1 = Bytes(program + 1004, 440), osc2 = Bytes(program + 1444, 440);
  ASSERT_TRUE(Run(RSCMD_SWAPOSC));
  EXPECT_EQ(Bytes(program + 1004, 440), osc2);
  EXPECT_EQ(Bytes(program + 1444, 440), osc1);
  EXPECT_EQ(program[934], 22);
  EXPECT_EQ(program[935], 11);
  EXPECT_EQ(Bytes(teska.CurrentProgram(), 1884), Bytes(program, 1884));

  // Oscillator 2's LFOs swap; the stored B010's OSC2 amplifier envelope lands on OSC1's.
  std::memset(program + 1540, 0x31, 28);
  std::memset(program + 1568, 0x32, 28);
  ASSERT_TRUE(Run(RSCMD_SWAPLFO_OSC2));
  // The first byte of one 28-byte block and the last byte of the other (1568 + 27 = 1595) are
  // checked, so a swap that stops short would show.
  EXPECT_EQ(program[1540], 0x32);
  EXPECT_EQ(program[1568 + 27], 0x31);
  std::memset(Image().Program(1, 10) + 1444 + 340, 0x44, 36);
  ASSERT_TRUE(Run(RSCMD_COPYEG, 1, 10, 4, 2));
  EXPECT_EQ(Bytes(program + 1004 + 340, 36), std::vector<uint8_t>(36, 0x44));
  EXPECT_EQ(Bytes(teska.CurrentProgram(), 1884), Bytes(program, 1884));
}

TEST_F(CommandRig, InsertEffectSwaps) {
  uint8_t* program = Image().CurrentProgram();
  // Five slots of 76 bytes fill 24 to 403, right up to the master effects at 404. The fill value
  // 0x10 + k tells afterwards which slot the bytes came from.
  for (int k = 0; k < 5; ++k) {
    std::memset(program + 24 + 76 * k, 0x10 + k, 76);
    // Byte 64 of a slot is the effect type. It has to be written after the fill, which would
    // otherwise leave 0x10 + k there as the type.
    program[24 + 76 * k + 64] = 5;  // a single-size type
  }
  // A swap of a slot with itself succeeds without sending. So does the next one, whose second slot
  // 7 lies beyond the five, whereas a negative slot is refused. A true result therefore does not
  // imply that anything was sent.
  EXPECT_TRUE(Run(RSCMD_SWAPIFX, 0, 0));
  EXPECT_TRUE(Run(RSCMD_SWAPIFX, 2, 7));
  EXPECT_TRUE(Functions().empty());
  ASSERT_TRUE(Run(RSCMD_SWAPIFX, 0, 3));
  EXPECT_EQ(program[24], 0x13);
  EXPECT_EQ(program[24 + 76 * 3], 0x10);
  EXPECT_EQ(Bytes(teska.CurrentProgram(), 1884), Bytes(program, 1884));

  program[24 + 76 * 1 + 64] = 172;  // a double-size effect in IFX2 takes IFX3 too
  const std::vector<uint8_t> before = Bytes(program, 1884);
  // The successful swap above has already sent the program; without clearing, the check for an
  // empty transcript below would fail.
  teska.ClearTranscript();
  // Slots count from 0, so slot 2 is IFX3, the half taken by the double-size effect in slot 1. It
  // can be neither the first nor the second partner of a swap.
  EXPECT_FALSE(Run(RSCMD_SWAPIFX, 2, 4));
  EXPECT_FALSE(Run(RSCMD_SWAPIFX, 0, 2));
  EXPECT_FALSE(Run(RSCMD_SWAPIFX, 1, 4));  // the double effect would end up in IFX5
  EXPECT_EQ(Bytes(program, 1884), before);
  EXPECT_TRUE(Functions().empty());
}

TEST_F(CommandRig, InitCombiNamesTheCombinationAfterItsPlace) {
  // The name is built from this selection, so it must be set first: bank 3 gives the letter D and
  // 127 is written as it stands. The 14 characters are padded with spaces to the 24 bytes of the
  // name field.
  Image().CombiSelection()[0] = 3;
  Image().CombiSelection()[1] = 127;
  ASSERT_TRUE(Run(RSCMD_INITCOMBI));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Image().CurrentCombi()), 24), "InitCombi D127          ");
  EXPECT_EQ(Bytes(teska.CurrentCombi(), 2628), Bytes(Image().CurrentCombi(), 2628));
}

TEST_F(CommandRig, ScalesAndControllerAssignmentsOfTheGlobalRecord) {
  ASSERT_TRUE(Run(RSCMD_COPYSCALE, 1, 9, 4));
  // Scale entries are signed bytes, twelve to a scale; read unsigned, -29 would come out as 227.
  // User scale 4 starts at 9238 + 48 = 9286.
  const int8_t* scale = reinterpret_cast<int8_t*>(Image().Global() + 9238 + 12 * 4);
  EXPECT_EQ(std::vector<int>(scale, scale + 12), (std::vector<int>{0, -29, 3, 15, -13, -1, -31, 1, -27, -15, 17, -11}));
  const std::vector<uint8_t> before = WholeImage(Image());
  EXPECT_TRUE(Run(RSCMD_COPYSCALE, 14, 0, 4));  // user scale 4 onto itself
  EXPECT_TRUE(WholeImage(Image()) == before);

  ISection* global = root->GetGlobalSection();
  // These ids have the top bit set and exceed the largest int, hence the casts from unsigned
  // literals.
  const int ids[] = {static_cast<int>(0x8000051Du), static_cast<int>(0x8000051Eu), static_cast<int>(0x8000051Fu),
                     static_cast<int>(0x80000520u), static_cast<int>(0x80000521u)};
  ASSERT_TRUE(Run(RSCMD_RESETCCASSIGN, 1));
  std::vector<int> values;
  for (int id : ids) values.push_back(global->GetValue(id));
  EXPECT_EQ(values, (std::vector<int>{14, 22, 23, 24, 25}));
  ASSERT_TRUE(Run(RSCMD_RESETCCASSIGN, 0));
  // Without this the vector would hold ten values and never equal the five expected.
  values.clear();
  for (int id : ids) values.push_back(global->GetValue(id));
  EXPECT_EQ(values, std::vector<int>(5, -1));
  EXPECT_TRUE(Run(RSCMD_RESTOREDATA));
}

TEST_F(CommandRig, DrumKitKeysCopyLikeMemmoveAndGoOutWithTheKit) {
  // The key commands below carry no kit number; they work on the kit selected here, so the
  // selection has to come first.
  root->GetDrumKitSection()->Select(35, 0);
  uint8_t* kit = Image().DrumKit(35);
  // A kit is 24 bytes followed by 128 key setups of 196 bytes, 24 + 25088 = 25112 in all.
  auto mark = [&](int key) { return kit[24 + 196 * key]; };
  auto fill = [&] {
    for (int key = 0; key < 128; ++key) std::memset(kit + 24 + 196 * key, key, 196);
  };
  fill();
  // The range is inclusive: keys 10 to 20 land on 15 to 25. Keys 15 to 20 are both source and
  // destination, so a plain ascending copy would overwrite key 15 before reading it and leave 10
  // instead of 15 on key 20.
  ASSERT_TRUE(Run(RSCMD_COPYKEYSETUP, 10, 20, 15));  // overlapping, upwards
  for (int key = 15; key <= 25; ++key) EXPECT_EQ(mark(key), key - 5) << key;
  EXPECT_EQ(mark(14), 14);
  EXPECT_EQ(mark(26), 26);
  // Refilled because the copy above changed keys 15 to 25.
  fill();
  // The opposite overlap: a plain descending copy would overwrite key 15 before reading it and
  // leave 20 instead of 15 on key 10.
  ASSERT_TRUE(Run(RSCMD_COPYKEYSETUP, 10, 20, 5));  // overlapping, downwards
  for (int key = 5; key <= 15; ++key) EXPECT_EQ(mark(key), key + 5) << key;
  EXPECT_EQ(mark(16), 16);
  // Only 120, 121 and 122 find a place, on keys 125, 126 and 127. The command still succeeds,
  // unlike one whose first destination is already 128.
  ASSERT_TRUE(Run(RSCMD_COPYKEYSETUP, 120, 127, 125));  // destinations above 127 are dropped
  EXPECT_EQ(mark(127), 122);
  // Key 127 holds 122 from the copy just made, and that is what key 0 receives. The steps from the
  // last fill onwards depend on their order.
  ASSERT_TRUE(Run(RSCMD_SWAPKEYSETUP, 0, 127));
  EXPECT_EQ(mark(0), 122);
  EXPECT_EQ(Bytes(teska.DrumKit(35), 25112), Bytes(kit, 25112));
  ASSERT_TRUE(Run(RSCMD_COPYDRUMKIT, 48));  // the first General MIDI kit
  EXPECT_EQ(std::string(reinterpret_cast<char*>(kit), 8), "STANDARD");
  EXPECT_EQ(Bytes(teska.DrumKit(35), 25112), Bytes(kit, 25112));
}

TEST_F(CommandRig, EffectDrumTrackAndToneAdjustCopiesIntoTheCurrentProgram) {
  // The copies below are expected to land in the current program, so the test stops here if the
  // rig starts in another mode group.
  ASSERT_EQ(root->GetSoundModeGroup(), 2);
  Image().ProgramSelection()[0] = 0;
  Image().ProgramSelection()[1] = 0;
  uint8_t* program = Image().CurrentProgram();
  const std::vector<uint8_t> before = WholeImage(Image());
  struct Refusal {
    int code, a, b, c, flags;
  };
  // Some arguments are packed. The insert effect copy carries its source slot in the high byte of
  // the flags, where 6 is past the five slots; the tone adjust copy carries bank and number
  // together in b, so 17 << 8 is bank 17.
  for (const Refusal& r :
       {Refusal{RSCMD_COPYIFX, 3, 0, 0, 0}, Refusal{RSCMD_COPYIFX, 1, 4, 0, 0}, Refusal{RSCMD_COPYIFX, 2, 0, 128, 0},
        Refusal{RSCMD_COPYIFX, 0, 0, 1, 6 << 8}, Refusal{RSCMD_COPYDRUMTRACK, 1, -1, 0, 0},
        Refusal{RSCMD_COPYDRUMTRACK, 2, 0, -4, 0}, Refusal{RSCMD_COPYTONEADJUST, 0, 17 << 8, 0, 0}}) {
    EXPECT_FALSE(Run(r.code, r.a, r.b, r.c, r.flags)) << r.code << " " << r.a;
  }
  // Differs from copying an oscillator onto itself, which sends the program again: here success
  // comes with an empty transcript.
  EXPECT_TRUE(Run(RSCMD_COPYTONEADJUST, 0, 0, 0, 0));  // from the loaded program: nothing to do
  EXPECT_TRUE(WholeImage(Image()) == before);
  EXPECT_TRUE(Functions().empty()) << teska.TranscriptText();

  uint8_t* stored = Image().Program(1, 1);
  std::memset(stored + 24 + 76 * 2, 0x5A, 64);
  stored[24 + 76 * 2 + 64] = 7;
  // The source slot in the high byte counts from 1 and the destination in the low byte from 0. So
  // 3 reads the slot at 24 + 76 * 2 = 176, and 0 writes the one at 24.
  ASSERT_TRUE(Run(RSCMD_COPYIFX, 0, 1, 1, (3 << 8) | 0));
  EXPECT_EQ(Bytes(program + 24, 76), Bytes(stored + 24 + 76 * 2, 76));

  uint8_t* combi = Image().Combi(2, 3);
  std::memset(combi + 636, 0x0C, 12);
  ASSERT_TRUE(Run(RSCMD_COPYDRUMTRACK, 1, 2, 3, 0));
  EXPECT_EQ(Bytes(program + 636, 12), Bytes(combi + 636, 12));

  uint8_t* source = Image().Program(1, 2);
  // No source byte is zero, so the zeros expected below cannot have been copied from it.
  for (int i = 0; i < 64; ++i) source[864 + i] = static_cast<uint8_t>(i + 1);
  ASSERT_TRUE(Run(RSCMD_COPYTONEADJUST, 0, (1 << 8) | 2, 0, 1));
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(program[864 + 4 * k], source[864 + 4 * k]);
    // The copy is not byte for byte. For k = 0 the source has 3 at byte 866 and 36 at byte 899,
    // yet the program must hold 0 at both.
    EXPECT_EQ(program[864 + 4 * k + 2], 0);
    EXPECT_EQ(program[864 + 32 + 4 * k + 3], 0);
  }
  EXPECT_EQ(Bytes(teska.CurrentProgram(), 1884), Bytes(program, 1884));
}

TEST_F(CommandRig, MasterEffectCopiesAndSwaps) {
  uint8_t* program = Image().CurrentProgram();
  std::memset(program + 404, 0x01, 68);
  std::memset(program + 472, 0x02, 72);
  std::memset(program + 544, 0x03, 72);
  // The type sits at byte 64 in the three master blocks too, although the first is 68 bytes long
  // and the others 72.
  program[404 + 64] = program[472 + 64] = program[544 + 64] = 4;
  ASSERT_TRUE(Run(RSCMD_SWAPMFX, 0, 1));
  EXPECT_EQ(program[404], 0x02);
  EXPECT_EQ(program[472 + 63], 0x01);
  EXPECT_EQ(program[404 + 65], 0x01);  // beyond the parameters and the type: stays
  EXPECT_EQ(program[472 + 65], 0x02);
  EXPECT_EQ(Bytes(teska.CurrentProgram(), 1884), Bytes(program, 1884));

  uint8_t* stored = Image().Program(1, 4);
  std::memset(stored + 472, 0x77, 72);
  stored[472 + 64] = 9;
  // Source numbers run on past the inserts, 1 being IFX1 and 7 MFX2, while the destination counts
  // from 0, so 2 is TFX.
  ASSERT_TRUE(Run(RSCMD_COPYMFX, 0, 1, 4, (7 << 8) | 2));  // MFX2 of B004 into TFX
  EXPECT_EQ(Bytes(program + 544, 72), Bytes(stored + 472, 72));
  EXPECT_EQ(program[616], Image().CurrentProgram()[616]);
  uint8_t* combi = Image().Combi(0, 1);
  std::memset(combi + 404, 0x66, 212);
  // The three blocks take 68 + 72 + 72 = 212 bytes from 404, at the same offsets in a combination
  // and a program.
  ASSERT_TRUE(Run(RSCMD_COPYMFX, 1, 0, 1, 0));  // all three
  EXPECT_EQ(Bytes(program + 404, 212), Bytes(combi + 404, 212));

  program[404 + 64] = 180;  // a double-size effect in MFX1
  program[472 + 64] = 4;
  program[544 + 64] = 4;
  stored[24 + 64] = 175;  // a double-size IFX1 goes only to MFX1
  const std::vector<uint8_t> before = WholeImage(Image());
  teska.ClearTranscript();
  // The double-size effect in MFX1 takes MFX2 as well, so neither of those two can change places
  // with TFX. Slot 3 in the third swap does not exist.
  EXPECT_FALSE(Run(RSCMD_SWAPMFX, 0, 2));
  EXPECT_FALSE(Run(RSCMD_SWAPMFX, 1, 2));
  EXPECT_FALSE(Run(RSCMD_SWAPMFX, 3, 0));
  EXPECT_FALSE(Run(RSCMD_COPYMFX, 0, 1, 4, (1 << 8) | 1));
  EXPECT_FALSE(Run(RSCMD_COPYMFX, 0, 1, 4, (9 << 8) | 1));
  EXPECT_TRUE(WholeImage(Image()) == before);
  EXPECT_TRUE(Functions().empty());
}

TEST_F(CommandRig, ArpeggiatorCopiesIntoTheCurrentProgram) {
  uint8_t* program = Image().CurrentProgram();
  uint8_t* combi = Image().Combi(1, 2);
  for (int i = 0; i < 32; ++i) combi[792 + i] = static_cast<uint8_t>(0x40 + i);
  // Different from the 0x42 and 0x43 the combination holds there, which proves that the copy
  // leaves these two bytes alone.
  program[794] = 0x11;
  program[795] = 0x12;
  ASSERT_TRUE(Run(RSCMD_COPYARP, 1, 1, 2, (1 << 8) | 0));  // arpeggiator B of B002
  EXPECT_EQ(program[792], 0x40);
  EXPECT_EQ(program[793], 0x41);
  EXPECT_EQ(program[794], 0x11);
  EXPECT_EQ(program[795], 0x12);
  EXPECT_EQ(Bytes(program + 796, 4), Bytes(combi + 796, 4));
  // In a combination, arpeggiator A has the 12 bytes from 800 and B those from 812. A program
  // keeps its one arpeggiator at 800, so B's bytes move down by 12.
  EXPECT_EQ(Bytes(program + 800, 12), Bytes(combi + 812, 12));
  EXPECT_EQ(Bytes(teska.CurrentProgram(), 1884), Bytes(program, 1884));

  const std::vector<uint8_t> before = WholeImage(Image());
  teska.ClearTranscript();
  EXPECT_FALSE(Run(RSCMD_COPYARP, 1, 1, 2, (2 << 8) | 0));  // both arpeggiators into a program
  EXPECT_FALSE(Run(RSCMD_COPYARP, 2, 0, 9, 0));             // an empty song
  EXPECT_FALSE(Run(RSCMD_COPYARP, 3, 0, 0, 0));
  EXPECT_FALSE(Run(RSCMD_COPYARP, 1, 4, 0, 0));
  EXPECT_TRUE(WholeImage(Image()) == before);
  EXPECT_TRUE(Functions().empty());
}

TEST_F(CommandRig, CopyFromProgramIntoATimbreOfTheCurrentCombination) {
  root->SetMode(MODE_COMBIPLAY);
  dispatch.Pump();
  // The mode is checked only after the dispatcher has been pumped. The copy below must find the
  // combination mode active, since its target is the current combination.
  ASSERT_EQ(root->GetMode(), MODE_COMBIPLAY);
  uint8_t* program = Image().Program(1, 3);
  for (int i = 24; i < 616; ++i) program[i] = static_cast<uint8_t>(i);
  for (int i = 792; i < 844; ++i) program[i] = static_cast<uint8_t>(0x80 + i - 792);
  program[843] = 6;
  const std::vector<uint8_t> before = WholeImage(Image());
  EXPECT_FALSE(Run(RSCMD_COPYFROMPROG, (17 << 8) | 3, 0x0101, 2, 0));
  EXPECT_FALSE(Run(RSCMD_COPYFROMPROG, -1, 0x0101, 2, 0));
  EXPECT_TRUE(WholeImage(Image()) == before);
  teska.ClearTranscript();
  // Source bank 1, number 3; the third argument packs timbre 9 for the drum track and timbre 2 for
  // the program itself.
  ASSERT_TRUE(Run(RSCMD_COPYFROMPROG, (1 << 8) | 3, 0x0101, (9 << 8) | 2, (1 << 8) | 1));
  uint8_t* combi = Image().CurrentCombi();
  // Timbres are 112 bytes each from 836, so 2 starts at 1060 and 9 at 1844. Sixteen of them reach
  // 2628, the end of the record.
  const uint8_t* timbre = combi + 836 + 112 * 2;
  const uint8_t* drums = combi + 836 + 112 * 9;
  EXPECT_EQ(timbre[0], 3);
  EXPECT_EQ(timbre[1], 1);
  EXPECT_EQ(timbre[22] & 0x1F, 7);
  EXPECT_EQ(Bytes(combi + 24, 76), Bytes(program + 24, 76));
  EXPECT_EQ(Bytes(combi + 544, 72), Bytes(program + 544, 72));
  EXPECT_EQ(Bytes(combi + 636, 9), Bytes(program + 636, 9));
  // Only the first 9 bytes of the drum track block come straight from the program; this one must
  // agree with the low five bits of the drum timbre's byte 2.
  EXPECT_EQ(combi[645], drums[2] & 0x1F);
  EXPECT_EQ(drums[0], program[830]);
  EXPECT_EQ(drums[1], program[831]);
  EXPECT_EQ(Bytes(drums + 17, 4), Bytes(program + 822, 4));
  EXPECT_EQ(Bytes(combi + 812, 12), Bytes(program + 800, 12));  // arpeggiator B
  EXPECT_EQ((timbre[28] >> 5) & 3, 2);
  EXPECT_EQ(Bytes(combi + 792, 2), Bytes(program + 792, 2));
  EXPECT_EQ(Bytes(teska.CurrentCombi(), 2628), Bytes(combi, 2628));
}

class StepCommands : public CommandRig {
 protected:
  // The base SetUp must run first, as root and the image come from it. The snapshot comes last, so
  // that it includes the filled steps.
  void SetUp() override {
    CommandRig::SetUp();
    // Numbers below 5 are presets, so 8 is user pattern 8 - 5 = 3.
    root->GetArpPatternSection()->Select(8, 0);  // user pattern 3
    pattern = Image().ArpPattern(3);
    FillSteps(pattern);
    before = WholeImage(Image());
  }
  // The image outside pattern 3's steps is as it was.
  void ExpectOnlyStepsChanged() {
    // Covers the first 40 bytes of the pattern too, including the step count at byte 25. A test
    // that writes the count itself must renew the snapshot before calling this.
    const std::vector<uint8_t> now = WholeImage(Image());
    const size_t first = pattern - Image().Data() + 40, last = first + 48 * 8;
    EXPECT_TRUE(std::equal(now.begin(), now.begin() + first, before.begin()));
    EXPECT_TRUE(std::equal(now.begin() + last, now.end(), before.begin() + last));
  }
  uint8_t* pattern = nullptr;
  std::vector<uint8_t> before;
};

TEST_F(StepCommands, CopyStepDropsDestinationsPastTheLast) {
  ASSERT_TRUE(Run(RSCMD_COPYSTEP, 10, 12, 46));
  EXPECT_EQ(StepMark(pattern, 46), 11);
  EXPECT_EQ(StepMark(pattern, 47), 12);
  EXPECT_EQ(StepMark(pattern, 45), 46);
  ExpectOnlyStepsChanged();
  EXPECT_EQ(Bytes(teska.ArpPattern(3), 424), Bytes(pattern, 424));
  // A copy onto its own start is refused rather than accepted as nothing to do, and so is a range
  // whose end precedes its start.
  EXPECT_FALSE(Run(RSCMD_COPYSTEP, 10, 12, 10));
  EXPECT_FALSE(Run(RSCMD_COPYSTEP, 12, 10, 3));
}

TEST_F(StepCommands, RotateKeepsToTheFirst48Steps) {
  struct Case {
    int count, direction;
    std::vector<int> marks;  // steps 0, 1, n-1 after the rotation
  };
  // With fewer than two steps there is nothing to rotate: the command succeeds and leaves the
  // image alone.
  for (int count : {0, 1}) {
    pattern[25] = static_cast<uint8_t>(count);
    before = WholeImage(Image());
    EXPECT_TRUE(Run(RSCMD_ROTATESTEP, 0));
    EXPECT_TRUE(WholeImage(Image()) == before) << count;
  }
  // A count of 200 must behave like 48, or the rotation would run past the end of the record. The
  // stored 200 itself stays, since the whole image matches the snapshot after rotating back.
  for (int count : {48, 200}) {
    FillSteps(pattern);
    pattern[25] = static_cast<uint8_t>(count);
    before = WholeImage(Image());
    ASSERT_TRUE(Run(RSCMD_ROTATESTEP, 0)) << count;
    // Direction 0 moves steps one place later and wraps the last one round to the front, so step 0
    // receives mark 48. Direction 1 undoes it.
    EXPECT_EQ(StepMark(pattern, 0), 48);
    EXPECT_EQ(StepMark(pattern, 1), 1);
    EXPECT_EQ(StepMark(pattern, 47), 47);
    ExpectOnlyStepsChanged();
    ASSERT_TRUE(Run(RSCMD_ROTATESTEP, 1));
    EXPECT_TRUE(WholeImage(Image()) == before);
  }
  pattern[25] = 8;
  FillSteps(pattern);
  ASSERT_TRUE(Run(RSCMD_ROTATESTEP, 1));
  EXPECT_EQ(StepMark(pattern, 0), 2);
  EXPECT_EQ(StepMark(pattern, 7), 1);
  // With a count of 8 only steps 0 to 7 take part, so step 8 keeps its mark 9.
  EXPECT_EQ(StepMark(pattern, 8), 9);
  EXPECT_EQ(Bytes(teska.ArpPattern(3), 424), Bytes(pattern, 424));
}

TEST_F(StepCommands, DeleteInsertAndInitialiseSteps) {
  // The commands are given only the pattern number; the step they act on is the one set here.
  root->SetArpPatternStep(45);
  ASSERT_TRUE(Run(RSCMD_DELETESTEP, 8));
  EXPECT_EQ(StepMark(pattern, 45), 47);
  EXPECT_EQ(StepMark(pattern, 46), 48);
  // Deleting step 45 pulls 46 and 47 forward by one. Nothing follows the last step, so it keeps
  // its content and mark 48 stands twice.
  EXPECT_EQ(StepMark(pattern, 47), 48);
  root->SetArpPatternStep(46);
  ASSERT_TRUE(Run(RSCMD_INSERTSTEP, 8));
  EXPECT_EQ(Bytes(pattern + 40 + 8 * 46, 4), (std::vector<uint8_t>{0, 80, 64, 0}));
  // Inserting at 46 pushes the old step 46 to 47, and the former last step falls off the end.
  EXPECT_EQ(StepMark(pattern, 47), 48);
  ExpectOnlyStepsChanged();
  ASSERT_TRUE(Run(RSCMD_INITSTEPS, 1));
  EXPECT_EQ(Bytes(pattern + 40 + 8 * 47, 6), (std::vector<uint8_t>{0, 80, 64, 0, 255, 15}));
  EXPECT_EQ(Bytes(teska.ArpPattern(3), 424), Bytes(pattern, 424));
  std::memcpy(Image().ArpPattern(100), "Copied pattern          ", 24);
  // Number 105 is user pattern 100. The two refusals further down are the selected pattern as its
  // own source, and a preset.
  ASSERT_TRUE(Run(RSCMD_COPYARPPATTERN, 105));
  EXPECT_EQ(Bytes(pattern, 424), Bytes(Image().ArpPattern(100), 424));
  EXPECT_FALSE(Run(RSCMD_COPYARPPATTERN, 8));
  EXPECT_FALSE(Run(RSCMD_COPYARPPATTERN, 2));
}

}  // namespace
}  // namespace N58237

/*
 * Checks the default memory image, the General MIDI program banks and the lists that serve both,
 * then the factory tables and record views beneath them. The fixture's tests share one image, one
 * set of banks and one set of lists, built in that order before the first of them runs. A test
 * that writes into the shared image has to put the old byte back, or later tests see the change.
 * The plain tests at the end use no fixture and allocate an image of their own where they need
 * one.
 */
#include "model/DefaultImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "model/FactoryRecords.h"
#include "model/GMProgramBanks.h"
#include "model/ImageBankLists.h"
#include "model/ImageRecords.h"
#include "teska_factory/FactoryData.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;

// Record names are 24 characters, filled up with blanks: "Drumkit000" has 10 and gets 14 more. The
// name must not exceed 24 characters, because the unsigned subtraction would wrap and the string
// constructor would throw.
std::string Padded(const std::string& name) { return name + std::string(24 - name.size(), ' '); }

// One default image, GM banks and bank lists, built once for the whole suite (about 7 MB).
class DefaultImage : public ::testing::Test {
 protected:
  // Fill takes the image and the GM banks, so both have to be built before the lists.
  static void SetUpTestSuite() {
    image = new Img;
    // A byte the build skips keeps 0xEE, so the later checks for zero and for init record contents
    // can't pass by luck.
    std::memset(image->Data(), 0xEE, Img::kSize);  // every region must be written
    BuildDefaultImage(*image);
    gm = new GMProgramBanks;
    gm->Build();
    lists = new ImageBankLists;
    lists->Fill(*image, *gm);
  }
  // Deletes in reverse order of creation, so the lists go before the image their sounds point
  // into.
  static void TearDownTestSuite() {
    delete lists;
    delete gm;
    delete image;
  }
  // Goes through the bank list instead of the records, so it tests the lookup as well as the name.
  // The bank must be 0 to 16: the list returns null for bank 17, and nothing here checks for it.
  static std::string ProgramName(int bank, int number) {
    return lists->programs.GetBank(bank)->GetSound(number)->GetName();
  }
  // Static because GoogleTest makes a new fixture object for each test, while these have to last
  // for the whole suite.
  static Img* image;
  static GMProgramBanks* gm;
  static ImageBankLists* lists;
};
Img* DefaultImage::image = nullptr;
GMProgramBanks* DefaultImage::gm = nullptr;
ImageBankLists* DefaultImage::lists = nullptr;

// A bank shows as a letter counted from A and the number as three digits, so bank 5, number 127
// reads F127. The current program and combination are expected to match A000.
TEST_F(DefaultImage, RecordsCarryTheirNumberedNames) {
  EXPECT_EQ(GetRecordName(image->DrumKit(0)), Padded("Drumkit000"));
  EXPECT_EQ(GetRecordName(image->DrumKit(47)), Padded("Drumkit047"));
  EXPECT_EQ(GetRecordName(image->ArpPattern(0)), Padded("ArpeggioPat0000"));
  EXPECT_EQ(GetRecordName(image->ArpPattern(1027)), Padded("ArpeggioPat1027"));
  EXPECT_EQ(GetRecordName(image->Program(0, 0)), Padded("InitProgram A000"));
  EXPECT_EQ(GetRecordName(image->Program(5, 127)), Padded("InitProgram F127"));
  EXPECT_EQ(GetRecordName(image->Program(2, 45)), Padded("InitProgram C045"));
  EXPECT_EQ(GetRecordName(image->Combi(3, 127)), Padded("InitCombi D127"));
  EXPECT_EQ(GetRecordName(image->CurrentProgram()), Padded("InitProgram A000"));
  EXPECT_EQ(GetRecordName(image->CurrentCombi()), Padded("InitCombi A000"));
  // The init records keep their own names; the image's copies are renumbered.
  EXPECT_EQ(GetRecordName(InitDrumKitRecord()), Padded("Drumkit00"));
  // Three digits here against four in the image, whose pattern numbers run up to 1027.
  EXPECT_EQ(GetRecordName(InitArpPatternRecord()), Padded("ArpeggioPat000"));
  // Past the name, a record is its init record.
  EXPECT_EQ(std::memcmp(image->Program(4, 9) + 24, InitProgramRecord() + 24, Img::kProgramSize - 24), 0);
  EXPECT_EQ(std::memcmp(image->DrumKit(30) + 24, InitDrumKitRecord() + 24, Img::kDrumKitSize - 24), 0);
  EXPECT_EQ(std::memcmp(image->ArpPattern(1027) + 24, InitArpPatternRecord() + 24, Img::kArpPatternSize - 24), 0);
  // Compared from byte 0, as this record is not renumbered.
  EXPECT_EQ(std::memcmp(image->Global(), DefaultGlobalRecord(), Img::kGlobalSize), 0);
  // The init program holds the program tables' defaults and the bytes that have no row.
  EXPECT_EQ(image->Program(5, 127)[619], 16);
  EXPECT_EQ(image->Program(5, 127)[24 + 66] & 0x0F, 2);  // IFX 1 chains to the following slot
}

// Bank 0 has 32 drum kits and bank 1 has 16, so bank 1, number 15 is record 32 + 15 = 47. Pattern
// numbers start at 5: number 1032 is record 1027, and 4 and 1033 fall just outside. A number past
// its bank's end gives null and does not run on into the next bank.
TEST_F(DefaultImage, TheInstrumentsNumbersAddressTheImageRecords) {
  struct Case {
    const uint8_t* record;
    const char* name;  // null: no record
  };
  const Case cases[] = {
      {image->DrumKitInBank(0, 0), "Drumkit000"},
      {image->DrumKitInBank(0, 31), "Drumkit031"},
      {image->DrumKitInBank(1, 0), "Drumkit032"},
      {image->DrumKitInBank(1, 15), "Drumkit047"},
      {image->DrumKitInBank(0, 32), nullptr},
      {image->DrumKitInBank(1, 16), nullptr},
      {image->DrumKitInBank(2, 0), nullptr},
      {image->DrumKitInBank(-1, 0), nullptr},
      {image->ArpPatternByNumber(5), "ArpeggioPat0000"},
      {image->ArpPatternByNumber(1032), "ArpeggioPat1027"},
      {image->ArpPatternByNumber(4), nullptr},
      {image->ArpPatternByNumber(1033), nullptr},
  };
  for (const Case& c : cases) {
    // Null names take their own branch because Padded would build a std::string from the null
    // pointer.
    if (c.name == nullptr) {
      EXPECT_EQ(c.record, nullptr);
    } else {
      EXPECT_EQ(GetRecordName(c.record), Padded(c.name));
    }
  }
}

TEST_F(DefaultImage, SongZeroIsNewSongAndTheRestAreEmpty) {
  SongRecordView first = SongOf(*image, 0);
  EXPECT_FALSE(first.IsEmpty());
  EXPECT_EQ(first.Name(), Padded("NEW SONG"));
  for (int s = 1; s < Img::kSongCount; ++s) {
    SongRecordView song = SongOf(*image, s);
    EXPECT_TRUE(song.IsEmpty()) << s;
    EXPECT_EQ(song.Name(), std::string(24, ' ')) << s;
    EXPECT_EQ(image->Song(s)[2629], 0);
    // The OR is zero only if both bytes are.
    EXPECT_EQ(image->Song(s)[2630] | image->Song(s)[2631], 0);
  }
  EXPECT_EQ(GetRecordName(image->CurrentSongTimbre()), Padded("NEW SONG"));
  EXPECT_EQ(std::memcmp(image->CurrentSongTimbre(), image->Song(0), Img::kSongTimbreSize), 0);
}

TEST_F(DefaultImage, SelectionsAreZeroAndTheModeIsProgramPlay) {
  for (size_t i = 0; i < 24; ++i) EXPECT_EQ(image->ProgramSelection()[i], 0) << i;
  EXPECT_EQ(image->ModeByte(), 2);
  // Still the fill byte from SetUpTestSuite, so a build that cleared this region would fail here.
  EXPECT_EQ(image->bytes[Img::kReservedOffset], 0xEE);  // not interpreted, left alone
}

// The 17 banks are six user banks (0-5), GM (6), nine variation banks (7-15) and the drum bank
// (16). Variation bank 7 + v takes its sounds from row v of GMVariationIndex.
TEST_F(DefaultImage, ProgramListHoldsTheUserAndGeneralMidiBanks) {
  ASSERT_EQ(lists->programs.GetCount(), 17);
  EXPECT_EQ(lists->programs.GetBank(17), nullptr);
  EXPECT_EQ(lists->programs.GetBank(6)->GetName(), "GM");
  EXPECT_EQ(lists->programs.GetBank(16)->GetName(), "g(d)");
  EXPECT_EQ(lists->programs.GetBank(5)->GetName(), "F");
  EXPECT_EQ(ProgramName(0, 0), Padded("InitProgram A000"));
  EXPECT_EQ(ProgramName(6, 0), Padded("Acoustic Piano"));
  EXPECT_EQ(ProgramName(6, 127), Padded("Gun Shot"));
  // Bank 7 number 8 has no variation sound: '*' and the first 23 characters of GM program 8.
  ASSERT_LT(factory::GMVariationIndex[0][8], 0);
  // The star and the padded name make 25 characters, and substr cuts the last one.
  EXPECT_EQ(ProgramName(7, 8), ("*" + Padded(factory::kGMProgramNames[8])).substr(0, 24));
  EXPECT_EQ(ProgramName(7, 0), Padded("Acoustic Piano w"));
  EXPECT_EQ(ProgramName(8, 0), Padded("Acoustic Piano d"));
  // Drum numbers go through DrumProgramIndex: 24 gives kit 3, 63 gives kit 8, and 0 and 100 both
  // give kit 0.
  EXPECT_EQ(ProgramName(16, 24), Padded("ELECTRONIC Kit"));
  EXPECT_EQ(ProgramName(16, 100), Padded("STANDARD Kit"));
  EXPECT_EQ(ProgramName(16, 0), Padded("STANDARD Kit"));
  EXPECT_EQ(ProgramName(16, 63), Padded("SFX Kit"));
  // The GM banks are read-only through the list; the user banks write into the image.
  const uint8_t x = 'X';
  EXPECT_EQ(lists->programs.GetBank(6)->GetSound(0)->Write(&x, 0, 1), 0);
  ISound* user = lists->programs.GetBank(1)->GetSound(2);
  // Kept for the restore below, since the image is shared. The EXPECT checks in between don't
  // leave the test on failure, so the restore is still reached.
  uint8_t saved = image->Program(1, 2)[30];
  EXPECT_EQ(user->Write(&x, 30, 1), 1);
  EXPECT_EQ(image->Program(1, 2)[30], 'X');
  image->Program(1, 2)[30] = saved;
}

TEST_F(DefaultImage, AMarkedCopyIsTheGMProgramBehindAStar) {
  // The name moves right by one under the '*' (its 24th character drops); the rest is the program.
  auto local = std::make_unique<GMProgramBanks>();
  local->Build();
  // Finds the first program without a sound in the first variation bank. With the table as tested
  // below, that is program 8.
  int p = -1;
  for (int i = 0; i < 128 && p < 0; ++i) {
    if (factory::GMVariationIndex[0][i] < 0) p = i;
  }
  ASSERT_GE(p, 0);
  // The banks in bytes count from GM as 0, so index 1 is bank 7 of the program list.
  uint8_t* record = local->bytes + size_t(1) * GMProgramBanks::kBankSize + size_t(p) * Img::kProgramSize;
  EXPECT_EQ(record[0], '*');
  EXPECT_EQ(std::memcmp(record + 1, GMPrograms() + size_t(p) * Img::kProgramSize, 23), 0);
  EXPECT_EQ(std::memcmp(record + 24, GMPrograms() + size_t(p) * Img::kProgramSize + 24, Img::kProgramSize - 24), 0);
}

TEST_F(DefaultImage, CombinationAndSongListsViewTheImage) {
  ASSERT_EQ(lists->combinations.GetCount(), 4);
  EXPECT_EQ(lists->combinations.GetBank(3)->GetSound(127)->GetName(), Padded("InitCombi D127"));
  ASSERT_EQ(lists->songs.GetCount(), 1);
  IBank* songs = lists->songs.GetBank(0);
  EXPECT_EQ(songs->GetName(), "S");
  ASSERT_EQ(songs->GetCount(), 128);
  EXPECT_EQ(songs->GetSound(0)->GetSize(), 2632);
  EXPECT_EQ(songs->GetSound(0)->GetName(), Padded("NEW SONG"));
  // Comparing addresses, not contents, shows that the list refers to the image's own record and
  // not to a copy. The cast is unchecked and relies on the song sounds being CSoundImpl objects.
  EXPECT_EQ(static_cast<CSoundImpl*>(songs->GetSound(127))->Record(), image->Song(127));
}

// Banks 0-5 resolve to the image and 6-16 to the GM banks, which keep the same bank numbering.
// ProgramRecordOf wraps the number, so 131 becomes 3, whereas GMProgramBanks::Program returns null
// for 128.
TEST_F(DefaultImage, ProgramRecordsOfSeventeenBanks) {
  EXPECT_EQ(ProgramRecordOf(*image, *gm, 0, 0), image->Program(0, 0));
  EXPECT_EQ(ProgramRecordOf(*image, *gm, 5, 128 + 3), image->Program(5, 3));  // number modulo 128
  EXPECT_EQ(ProgramRecordOf(*image, *gm, 16, 24), gm->Program(16, 24));
  EXPECT_EQ(ProgramRecordOf(*image, *gm, 17, 0), nullptr);
  EXPECT_EQ(ProgramRecordOf(*image, *gm, -1, 0), nullptr);
  EXPECT_EQ(gm->Program(5, 0), nullptr);
  EXPECT_EQ(gm->Program(6, 128), nullptr);
}

TEST(FactoryData, VariationIndexIsAPermutationWithTheGivenRowCounts) {
  // The rows add up to 128: 64 + 31 + 18 + 7 + 4 and four ones. With no index repeated and each
  // below 128, every variation is used exactly once.
  const int rows[9] = {64, 31, 18, 7, 4, 1, 1, 1, 1};
  std::set<int> used;
  for (int v = 0; v < 9; ++v) {
    int count = 0;
    for (int p = 0; p < 128; ++p) {
      int i = factory::GMVariationIndex[v][p];
      if (i < 0) continue;
      ++count;
      EXPECT_LT(i, 128);
      EXPECT_TRUE(used.insert(i).second) << "variation " << i << " used twice";
      // A bank holds a variation only where the bank before it holds one.
      if (v > 0) {
        EXPECT_GE(factory::GMVariationIndex[v - 1][p], 0) << v << "," << p;
      }
    }
    EXPECT_EQ(count, rows[v]) << "bank g(" << v + 1 << ")";
    EXPECT_EQ(factory::kVariationRowCounts[v], rows[v]);
  }
  EXPECT_EQ(used.size(), 128u);
  // Program 1 starts at 2 because variation 1 is program 0's second sound, found in the next row.
  // A -1 marks a program without variations.
  const int firstRow[16] = {0, 2, 3, 4, 5, 8, 12, 15, -1, -1, -1, 16, 17, -1, 18, -1};
  for (int p = 0; p < 16; ++p) EXPECT_EQ(factory::GMVariationIndex[0][p], firstRow[p]) << p;
  EXPECT_STREQ(factory::kGMVariationNames[0], "Acoustic Piano w");
  EXPECT_STREQ(factory::kGMVariationNames[1], "Acoustic Piano d");
  EXPECT_STREQ(factory::kGMVariationNames[127], "Explosion");
  EXPECT_STREQ(factory::kGMProgramNames[1], "Bright Piano");
}

TEST(FactoryData, DrumProgramsAndKits) {
  const char* kits[9] = {"STANDARD", "ROOM", "POWER", "ELECTRONIC", "ANALOG", "JAZZ", "BRUSH", "ORCHESTRA", "SFX"};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(GetRecordName(GMDrumKits() + size_t(k) * Img::kDrumKitSize), Padded(kits[k]));
    EXPECT_EQ(GetRecordName(DrumPrograms() + size_t(k) * Img::kProgramSize), Padded(std::string(kits[k]) + " Kit"));
  }
  // Each run is first number, last number and kit, both ends included. Together they cover 0 to
  // 127 without a gap.
  const int runs[][3] = {{0, 7, 0},   {8, 15, 1},  {16, 23, 2}, {24, 24, 3}, {25, 31, 4},
                         {32, 39, 5}, {40, 47, 6}, {48, 55, 7}, {56, 63, 8}, {64, 127, 0}};
  for (const auto& r : runs) {
    for (int n = r[0]; n <= r[1]; ++n) EXPECT_EQ(factory::DrumProgramIndex[n], r[2]) << n;
  }
}

TEST(ImageRecords, ViewsRefuseWhatLiesOutsideTheImage) {
  auto image = std::make_unique<Img>();
  EXPECT_EQ(image->At(Img::kSize), nullptr);
  // The largest size_t catches a bounds check that adds to the offset before comparing, as the sum
  // would wrap to a small value.
  EXPECT_EQ(image->At(size_t(-1)), nullptr);
  EXPECT_EQ(image->At(Img::kSize - 1), image->Data() + Img::kSize - 1);
  // An invalid view refuses its setters, counts as empty and gives a zero-length name, unlike a
  // real empty song, whose name is 24 blanks.
  for (int song : {-1, 128}) {
    SongRecordView view = SongOf(*image, song);
    EXPECT_FALSE(view.IsValid());
    EXPECT_FALSE(view.SetName("x"));
    EXPECT_FALSE(view.SetEmpty(false));
    EXPECT_FALSE(view.SetTempoX100(12000));
    EXPECT_TRUE(view.IsEmpty());
    EXPECT_EQ(view.Name(), "");
  }
  for (int mode : {-1, 5, 6, 255}) {
    ModeSelectionView view = SelectionOf(*image, mode);
    EXPECT_FALSE(view.IsValid()) << mode;
    EXPECT_FALSE(view.SetBankNumber(1, 2));
    EXPECT_EQ(view.UserWord(), 0u);
  }
  EXPECT_EQ(image->Program(6, 0), nullptr);
  // Number 128 must not spill into the first combination of bank 1.
  EXPECT_EQ(image->Combi(0, 128), nullptr);
  EXPECT_EQ(image->DrumKit(48), nullptr);
  EXPECT_EQ(image->ArpPattern(1028), nullptr);
}

TEST(ImageRecords, ViewsWriteTheirFieldsAtTheLayoutOffsets) {
  auto image = std::make_unique<Img>();
  SongRecordView song = SongOf(*image, 3);
  ASSERT_TRUE(song.SetName("My Song That Is Far Too Long"));
  // Cut after 24 characters, the last being the blank after "Too".
  EXPECT_EQ(song.Name(), "My Song That Is Far Too ");
  // Sets the high bits first, so that the setter can be seen to keep them: 0x1F is masked to 0x0F
  // and joined with 0xA0.
  image->Song(3)[2629] = 0xA0;
  song.SetSongCtrl(0x1F);
  EXPECT_EQ(image->Song(3)[2629], 0xAF);  // the high bits stay
  EXPECT_EQ(song.SongCtrl(), 0xF);
  song.SetTempoX100(12050);
  // 12050 is 0x2F12, stored low byte first: 0x12 here and 0x2F in the next byte.
  EXPECT_EQ(image->Song(3)[792], 12050 & 0xFF);
  EXPECT_EQ(image->Song(3)[793], 12050 >> 8);
  song.SetEmpty(true);
  EXPECT_EQ(image->Song(3)[2628], 1);

  // Modes 0 and 1 share one selection and 2 and 3 another. The bank and number written depend on
  // the mode, so bytes left by the previous mode can't satisfy the checks.
  const struct {
    int mode;
    size_t offset;
  } selections[] = {{0, 4795084}, {1, 4795084}, {2, 4795076}, {3, 4795076}, {4, 4795092}};
  for (const auto& s : selections) {
    ModeSelectionView view = SelectionOf(*image, s.mode);
    ASSERT_TRUE(view.SetBankNumber(s.mode, 100 + s.mode));
    ASSERT_TRUE(view.SetUserWord(0x11223344u));
    EXPECT_EQ(image->bytes[s.offset], s.mode);
    EXPECT_EQ(image->bytes[s.offset + 1], 100 + s.mode);
    EXPECT_EQ(image->bytes[s.offset + 4], 0x44);
    EXPECT_EQ(image->bytes[s.offset + 7], 0x11);
    EXPECT_EQ(view.Number(), 100 + s.mode);
  }
  // Of 0x35 the low four bits are stored, giving 5.
  SelectionOf(*image, 4).SetSongCtrl(0x35);
  EXPECT_EQ(image->MultiSelection()[2], 0x5);
}

}  // namespace
}  // namespace N58237

// The voiced factory data: the GM programs and their variation sounds, the drum programs and the
// GM kits on the General MIDI percussion map, and the song control and event blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "model/Accessor.h"
#include "model/FactoryRecords.h"
#include "model/ImageRecords.h"
#include "model/NameTables.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "model/SynthMemoryImage.h"
#include "teska_factory/FactoryData.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;
constexpr size_t kOSC = 836;

int Read(const ParamTableDesc& desc, const uint8_t* base, int id) {
  CParamTable* table = CParamTablePool::Get(&desc, 0);
  int index = table->GetIndex(id);
  EXPECT_GE(index, 0) << std::hex << id;
  if (index < 0) return -1000;
  const std::optional<ParamInfo> row = table->GetRow(static_cast<uint32_t>(index));
  auto* accessor = dynamic_cast<const IAccessorI*>(row->accessor);
  return accessor != nullptr ? accessor->Get(base, row->offset) : -1000;
}

const uint8_t* GM(int p) { return GMPrograms() + Img::kProgramSize * size_t(p); }
const uint8_t* Variation(int v) { return GMVariationPrograms() + Img::kProgramSize * size_t(v); }
int Category(const uint8_t* program) { return Read(ProgPlayTable, program, 0x0000); }
int Osc(const uint8_t* program, int id) { return Read(ProgOSCTable, program + kOSC, id); }
// The category word of a ROM multisample's name ("Piano 3" -> "Piano").
std::string SampleCategory(int n) {
  if (n < 0 || n >= static_cast<int>(kRomMonoMultisamples.count)) return "?";
  std::string name(kRomMonoMultisamples.records[n].name, 24);
  return name.substr(0, name.rfind(' ', name.find_last_not_of(' ')));
}

TEST(FactoryVoices, EveryValueNamesARow) { EXPECT_EQ(FactoryUnresolvedValues(), 0); }

TEST(FactoryVoices, PianoAndViolinDifferBeyondNameAndCategory) {
  std::vector<uint8_t> piano(GM(0), GM(0) + Img::kProgramSize);
  std::vector<uint8_t> violin(GM(40), GM(40) + Img::kProgramSize);
  EXPECT_EQ(GetRecordName(piano.data()), "Acoustic Piano          ");
  EXPECT_EQ(GetRecordName(violin.data()), "Violin                  ");
  EXPECT_NE(Category(piano.data()), Category(violin.data()));
  std::memset(piano.data(), 0, 24);
  std::memset(violin.data(), 0, 24);
  piano[846] = violin[846] = 0;
  EXPECT_NE(piano, violin);
  EXPECT_NE(Osc(GM(0), 0x0302), Osc(GM(40), 0x0302));
  EXPECT_NE(Osc(GM(0), 0x0D04), Osc(GM(40), 0x0D04));
}

// Each family's sounds: a category of its own (never Drums) and multisamples of fitting categories.
TEST(FactoryVoices, FamiliesHaveTheirCategoriesAndMultisamples) {
  struct Family {
    std::set<int> categories;
    std::set<std::string> samples;
  } families[16] = {
      {{0}, {"Keyboard", "Guitar"}},
      {{2}, {"Mallet/Bell"}},
      {{1, 6}, {"Organ", "Woodwind"}},
      {{7}, {"Guitar"}},
      {{8}, {"Bass"}},
      {{3, 2}, {"String", "Guitar", "Mallet/Bell"}},
      {{3, 4, 9, 14}, {"String", "Synth Wave", "Choir", "Brass"}},
      {{5, 10}, {"Brass"}},
      {{6}, {"Woodwind"}},
      {{6}, {"Woodwind"}},
      {{11, 4}, {"Single Wave", "Choir"}},
      {{9, 4}, {"Synth Wave", "Choir"}},
      {{12}, {"HRMX"}},
      {{7}, {"Guitar"}},
      {{14}, {"Mallet/Bell", "SE 1"}},
      {{13}, {"SE 1"}},
  };
  std::set<int> sampleNumbers;
  for (int p = 0; p < 128; ++p) {
    const Family& f = families[p / 8];
    EXPECT_TRUE(f.categories.count(Category(GM(p)))) << p << " " << Category(GM(p));
    EXPECT_NE(Category(GM(p)), 15) << p;
    EXPECT_TRUE(f.samples.count(SampleCategory(Osc(GM(p), 0x0302)))) << p << " " << SampleCategory(Osc(GM(p), 0x0302));
    EXPECT_EQ(Osc(GM(p), 0x0301), 0) << p;  // the ROM
    int mode = Osc(GM(p), 0x0000);
    EXPECT_TRUE(mode == 0 || mode == 1) << p;
    sampleNumbers.insert(Osc(GM(p), 0x0302));
  }
  EXPECT_GT(sampleNumbers.size(), 90u);
  EXPECT_EQ(Osc(GM(32), 0x0600), 1);  // basses sound an octave down (16')
  EXPECT_EQ(Osc(GM(0), 0x0600), 2);   // 8'
}

TEST(FactoryVoices, EachVariationDiffersFromItsSound) {
  for (int v = 0; v < 128; ++v) {
    int p = factory::kVariationProgram[v];
    std::vector<uint8_t> a(GM(p) + 24, GM(p) + Img::kProgramSize);
    std::vector<uint8_t> b(Variation(v) + 24, Variation(v) + Img::kProgramSize);
    EXPECT_NE(a, b) << v;
    EXPECT_EQ(Category(Variation(v)), Category(GM(p))) << v;
    EXPECT_EQ(SampleCategory(Osc(Variation(v), 0x0302)), SampleCategory(Osc(GM(p), 0x0302))) << v;
  }
}

TEST(FactoryVoices, DrumProgramsPlayTheirOwnKit) {
  for (int i = 0; i < 9; ++i) {
    const uint8_t* program = DrumPrograms() + Img::kProgramSize * size_t(i);
    EXPECT_EQ(Category(program), 15) << i;
    EXPECT_EQ(Osc(program, 0x0000), 2) << i;  // Drums
    EXPECT_EQ(Osc(program, 0x0302), 48 + i) << i;
  }
  // The init program's drum track plays bank 16, number 0.
  EXPECT_EQ(InitProgramRecord()[830], 0);
  EXPECT_EQ(InitProgramRecord()[831], 16);
}

TEST(FactoryVoices, GMKitsPlayThePercussionMap) {
  // The ROM drum-sample category of each kind of sound of the map.
  const char* const categories[] = {"BD Normal",    "SD Normal",    "SD Dance",    "Tom Normal",
                                    "HH Normal",    "HH Dance",     "Crash",       "Ride",
                                    "Hit/Scratch",  "Perc. Normal", "Perc. Dance", "Perc. Dance",
                                    "Perc. Normal", "Perc. Normal", "Perc. Dance", "SE"};
  // The map's category of each key 35-81.
  const int map[47] = {0, 0,  2,  1,  8,  1,  3,  4,  3,  4,  3, 5, 3,  3,  6,  3,  7,  6,  7,  13, 6,  12, 6, 14,
                       7, 11, 11, 10, 10, 10, 14, 14, 14, 14, 9, 9, 15, 15, 14, 14, 14, 14, 14, 14, 14, 14, 14};
  std::set<std::vector<uint8_t>> distinct;
  for (int k = 0; k < 9; ++k) {
    const uint8_t* kit = GMDrumKits() + Img::kDrumKitSize * size_t(k);
    distinct.insert(std::vector<uint8_t>(kit + 24, kit + Img::kDrumKitSize));
    for (int key = 0; key < 128; ++key) {
      int on = Read(DrumKitTable, kit, (key << 8) | 13);
      EXPECT_EQ(on, key >= 35 && key <= 81 ? 1 : 0) << k << " " << key;
      if (key < 35 || key > 81) continue;
      int sample = Read(DrumKitTable, kit, (key << 8) | 15);
      ASSERT_GE(sample, 0);
      ASSERT_LT(sample, static_cast<int>(kRomMonoDrumSamples.count));
      EXPECT_GE(kRomMonoDrumSamples.records[sample].sampleNumber, 0) << k << " " << key;
      std::string name(kRomMonoDrumSamples.records[sample].name, 24);
      EXPECT_EQ(name.rfind(categories[map[key - 35]], 0), 0u) << k << " " << key << " " << name;
    }
  }
  EXPECT_EQ(distinct.size(), 9u);
}

TEST(FactoryVoices, SongBlocks) {
  const uint8_t* control = SongCtrlDefault();
  EXPECT_EQ(control[1], 0);
  EXPECT_EQ(control[4], 0xE0);
  EXPECT_EQ(control[5], 0x2E);
  const uint8_t* events = SongEventDefault();
  EXPECT_EQ(events[0], 24);
  for (int i = 1; i < 20; ++i) EXPECT_EQ(events[i], 0) << i;
  for (int i = 20; i < 24; ++i) EXPECT_EQ(events[i], 0xFF) << i;
}

}  // namespace
}  // namespace N58237

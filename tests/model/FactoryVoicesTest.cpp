// The built-in records and the voiced factory data: every sound of them plays when a key is pressed
// and the init records hold the values their descriptions give; the GM programs and their variation
// sounds, the drum programs and the GM kits on the General MIDI percussion map, and the song
// control and event blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "model/Accessor.h"
#include "model/FactoryRecords.h"
#include "model/ImageRecords.h"
#include "model/NameTables.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "model/SynthMemoryImage.h"
#include "teska_factory/FactoryData.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;
namespace osc = ids::ProgOSC;
namespace play = ids::ProgPlay;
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
  // A struck piano dies away after its attack; a bowed violin holds.
  EXPECT_LT(Osc(GM(0), osc::kOsc1AmpEgBreakLevel), Osc(GM(0), osc::kOsc1AmpEgAttackLevel));
  EXPECT_LT(Osc(GM(0), osc::kOsc1AmpEgSustainLevel), Osc(GM(0), osc::kOsc1AmpEgBreakLevel));
  EXPECT_GT(Osc(GM(40), osc::kOsc1AmpEgSustainLevel), Osc(GM(0), osc::kOsc1AmpEgSustainLevel));
  EXPECT_NE(Osc(GM(0), osc::kOsc1AmpEgAttackTime), Osc(GM(40), osc::kOsc1AmpEgAttackTime));
  EXPECT_NE(Read(ProgPlayTable, GM(0), play::kOsc1Picture), Read(ProgPlayTable, GM(40), play::kOsc1Picture));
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

// The lowest value a row takes.
int Min(const ParamTableDesc& desc, int id) {
  CParamTable* table = CParamTablePool::Get(&desc, 0);
  return table->GetRow(static_cast<uint32_t>(table->GetIndex(id)))->minValue;
}

struct Sound {
  std::string what;
  const uint8_t* record;
};

// Every built-in program: the init program, the GM programs and their variation sounds, the drum
// programs.
std::vector<Sound> BuiltInPrograms() {
  std::vector<Sound> sounds{{"init program", InitProgramRecord()}};
  for (int p = 0; p < factory::kGMProgramCount; ++p)
    sounds.push_back({"GM " + std::to_string(p), GMPrograms() + Img::kProgramSize * size_t(p)});
  for (int v = 0; v < factory::kVariationProgramCount; ++v)
    sounds.push_back({"variation " + std::to_string(v), GMVariationPrograms() + Img::kProgramSize * size_t(v)});
  for (int d = 0; d < factory::kDrumKitCount; ++d)
    sounds.push_back({"drum program " + std::to_string(d), DrumPrograms() + Img::kProgramSize * size_t(d)});
  return sounds;
}

// What decides whether a program is heard: each oscillator that plays (OSC1, and OSC2 in the
// double modes) has its first zone on at a level, a level of its own, both filters passing sound
// and an amplifier envelope that opens; its arpeggiator, once on, plays notes that sound; and the
// oscillators show an instrument picture, not the product logo.
TEST(BuiltInSounds, EveryProgramPlaysWhenAKeyIsPressed) {
  for (const Sound& sound : BuiltInPrograms()) {
    SCOPED_TRACE(sound.what);
    const uint8_t* oscPart = sound.record + kProgramOSCOffset;
    const int mode = Read(ProgOSCTable, oscPart, osc::kOscMode);
    const int playing = mode == 1 || mode == 3 ? 2 : 1;
    struct Rows {
      int zoneSwitch, zoneLevel, level, filterA, filterB, attack, brk, sustain;
    };
    const Rows oscillators[2] = {{osc::kOsc1Zone0Switch, osc::kOsc1Zone0Level, osc::kOsc1Level,
                                  osc::kOsc1Filter1OutputLevel, osc::kOsc1Filter2OutputLevel,
                                  osc::kOsc1AmpEgAttackLevel, osc::kOsc1AmpEgBreakLevel, osc::kOsc1AmpEgSustainLevel},
                                 {osc::kOsc2Zone0Switch, osc::kOsc2Zone0Level, osc::kOsc2Level,
                                  osc::kOsc2Filter1OutputLevel, osc::kOsc2Filter2OutputLevel,
                                  osc::kOsc2AmpEgAttackLevel, osc::kOsc2AmpEgBreakLevel, osc::kOsc2AmpEgSustainLevel}};
    for (int o = 0; o < playing; ++o) {
      SCOPED_TRACE("OSC" + std::to_string(o + 1));
      const Rows& r = oscillators[o];
      for (int id : {r.zoneSwitch, r.zoneLevel, r.level, r.filterA, r.filterB, r.attack, r.brk, r.sustain})
        EXPECT_GT(Read(ProgOSCTable, oscPart, id), 0) << std::hex << id;
    }
    EXPECT_GT(Read(ProgPlayTable, sound.record, play::kArpGate), Min(ProgPlayTable, play::kArpGate));
    EXPECT_GT(Read(ProgPlayTable, sound.record, play::kArpVelocity), Min(ProgPlayTable, play::kArpVelocity));
    EXPECT_GT(Read(ProgPlayTable, sound.record, play::kTfxLevel), 0);
    EXPECT_NE(Read(ProgPlayTable, sound.record, play::kOsc1Picture), 0);
    EXPECT_NE(Read(ProgPlayTable, sound.record, play::kOsc2Picture), 0);
  }
}

// A combination and a song's timbre set: every timbre that plays on the instrument (status INT)
// has a level, the total effect passes sound and both arpeggiators play notes that sound.
TEST(BuiltInSounds, EveryTimbreOfATimbreSetIsHeard) {
  struct Case {
    const char* what;
    const uint8_t* record;
    const ParamTableDesc& common;
    const ParamTableDesc& timbre;
    int status, level, tfxLevel;
    int gates[2], velocities[2];
  } cases[] = {
      {"combination",
       InitCombiRecord(),
       CombiPlayTable,
       CombiTimbreTable,
       ids::CombiTimbre::kStatus,
       ids::CombiTimbre::kLevel,
       ids::CombiPlay::kTfxLevel,
       {ids::CombiPlay::kArpAGate, ids::CombiPlay::kArpBGate},
       {ids::CombiPlay::kArpAVelocity, ids::CombiPlay::kArpBVelocity}},
      {"song timbre set",
       InitSongTimbreRecord(),
       MultiTable,
       MultiTrackTable,
       ids::MultiTrack::kStatus,
       ids::MultiTrack::kLevel,
       ids::Multi::kTfxLevel,
       {ids::Multi::kArpAGate, ids::Multi::kArpBGate},
       {ids::Multi::kArpAVelocity, ids::Multi::kArpBVelocity}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int playing = 0;
    for (int t = 0; t < kCombiTimbreCount; ++t) {
      const uint8_t* block = c.record + kCombiTimbreOffset + kCombiTimbreBytes * size_t(t);
      if (Read(c.timbre, block, c.status) != 1) continue;  // INT
      ++playing;
      EXPECT_GT(Read(c.timbre, block, c.level), 0) << t;
    }
    EXPECT_EQ(playing, kCombiTimbreCount);
    EXPECT_GT(Read(c.common, c.record, c.tfxLevel), 0);
    for (int a = 0; a < 2; ++a) {
      EXPECT_GT(Read(c.common, c.record, c.gates[a]), Min(c.common, c.gates[a])) << a;
      EXPECT_GT(Read(c.common, c.record, c.velocities[a]), Min(c.common, c.velocities[a])) << a;
    }
  }
}

// The bytes the descriptions of the records give, as (offset, mask, value); a 16-bit value is two
// entries, least significant byte first.
struct Quoted {
  size_t offset;
  uint8_t mask;
  uint8_t value;
};

void ExpectQuoted(const char* what, const uint8_t* record, const std::vector<Quoted>& quoted) {
  for (const Quoted& q : quoted) EXPECT_EQ(record[q.offset] & q.mask, q.value) << what << " byte " << q.offset;
}

// The insert-effect slots, the master and total effects, the control blocks and the arpeggiator
// tempo that a program, a combination and a song's timbre set share; channel is the control
// channel the combination's effects and control blocks name (the program keeps a byte 16 there).
std::vector<Quoted> SoundCommon() {
  std::vector<Quoted> q;
  for (size_t k = 0; k < 5; ++k) {
    const size_t slot = kProgramIFXOffset + kProgramIFXBytes * k;
    q.push_back({slot + 65, 0x3F, 16});
    q.push_back({slot + 66, 0x0F, uint8_t(2 + k)});
    q.push_back({slot + 68, 0xFF, 64});
  }
  for (size_t block : {616u, 624u}) {
    q.insert(q.end(), {{block, 0xFF, 25}, {block + 3, 0xFF, 16}, {block + 4, 0xFF, 0x9F}, {block + 5, 0xFF, 0x0F}});
    q.push_back({block + 7, 0xFF, 4});
  }
  q.insert(q.end(), {{543, 0xFF, 127}, {612, 0xFF, 127}, {792, 0xFF, 0xE0}, {793, 0xFF, 0x2E}});
  return q;
}

TEST(BuiltInSounds, TheRecordsKeepTheValuesTheirDescriptionsGive) {
  // The program: sends 127 in every insert slot, the drum kit's insert buses 1-5, knob functions
  // 1-4, EQ trim 99, both oscillators' top velocity 127 and the default tone adjust.
  std::vector<Quoted> program = SoundCommon();
  for (size_t k = 0; k < 5; ++k) {
    const size_t slot = kProgramIFXOffset + kProgramIFXBytes * k;
    program.insert(program.end(), {{slot + 70, 0xFF, 127}, {slot + 71, 0xFF, 127}, {822 + k, 0xFF, uint8_t(1 + k)}});
  }
  for (size_t k = 0; k < 4; ++k) program.push_back({852 + k, 0xFF, uint8_t(1 + k)});
  program.insert(program.end(), {{856, 0x7F, 99}, {836 + 168 + 94, 0xFF, 127}, {836 + 608 + 94, 0xFF, 127}});
  const uint8_t knobs[8] = {48, 65, 63, 58, 5, 6, 7, 8};
  const int16_t switches[8][2] = {{52, 12}, {180, 7}, {51, 0}, {179, 10}, {53, -1}, {1, 10}, {2, 40}, {3, 10}};
  for (size_t j = 0; j < 8; ++j) {
    program.insert(program.end(), {{864 + 4 * j, 0xFF, knobs[j]}, {866 + 4 * j, 0xFF, 0}, {867 + 4 * j, 0xFF, 0}});
    const uint16_t value = uint16_t(switches[j][1]);
    program.insert(program.end(), {{896 + 4 * j, 0xFF, uint8_t(switches[j][0])},
                                   {897 + 4 * j, 0xFF, 0},
                                   {898 + 4 * j, 0xFF, uint8_t(value & 0xFF)},
                                   {899 + 4 * j, 0xFF, uint8_t(value >> 8)}});
  }
  EXPECT_EQ(GetRecordName(InitProgramRecord()), "InitProgram A000        ");
  ExpectQuoted("program", InitProgramRecord(), program);

  // The combination: timbre t on INT and MIDI channel t with the timbre table's defaults, the
  // effects and control blocks on the global channel (16), knob functions 1-4.
  std::vector<Quoted> combi = SoundCommon();
  for (size_t at : {469u, 537u, 609u}) combi.push_back({at, 0x3F, 16});
  for (size_t k = 0; k < 4; ++k) combi.push_back({832 + k, 0xFF, uint8_t(1 + k)});
  for (size_t t = 0; t < size_t(kCombiTimbreCount); ++t) {
    const size_t b = kCombiTimbreOffset + kCombiTimbreBytes * t;
    combi.insert(combi.end(), {{b + 2, 0xFF, uint8_t(0x20 + t)},
                               {b + 5, 0xFF, 127},
                               {b + 6, 0xFF, 0xE7},  // -25: the program's transpose
                               {b + 14, 0xFF, 64},
                               {b + 22, 0x1F, 1},
                               {b + 25, 0xFF, 0xFF},
                               {b + 26, 0xFF, 0xFF},
                               {b + 27, 0x5F, 0x5F},
                               {b + 28, 0x80, 0x80},
                               {b + 29, 0xFF, 0xFF},  // -1: the program's portamento
                               {b + 30, 0xFF, 127},
                               {b + 33, 0xFF, 127},
                               {b + 34, 0xFF, 1},
                               {b + 36, 0x7F, 99}});
    for (size_t k = 0; k < 5; ++k) combi.push_back({b + 17 + k, 0xFF, uint8_t(1 + k)});
  }
  EXPECT_EQ(GetRecordName(InitCombiRecord()), "InitCombi A000          ");
  ExpectQuoted("combination", InitCombiRecord(), combi);

  // The arpeggio pattern: length 8, fixed notes C4, every step at pitch offset 0, gate 50,
  // velocity 64, flam 0 and its tone switches off; nothing else.
  std::vector<uint8_t> pattern(Img::kArpPatternSize, 0);
  pattern[25] = 8;
  std::memset(pattern.data() + 28, 60, 12);
  for (size_t s = 0; s < 48; ++s) {
    pattern[40 + 8 * s + 1] = 50;
    pattern[40 + 8 * s + 2] = 64;
  }
  EXPECT_EQ(GetRecordName(InitArpPatternRecord()), "ArpeggioPat000          ");
  EXPECT_EQ(std::vector<uint8_t>(InitArpPatternRecord() + 24, InitArpPatternRecord() + Img::kArpPatternSize),
            std::vector<uint8_t>(pattern.begin() + 24, pattern.end()));

  // The drum kit: zeros but for the bottom velocity 1 of layers 1-7 of every key (layer 4's at
  // +172, the others' at +160 + 4 (L - 1)).
  std::vector<uint8_t> kit(Img::kDrumKitSize, 0);
  for (size_t key = 0; key < 128; ++key) {
    for (size_t layer = 1; layer <= 7; ++layer) kit[24 + 196 * key + (layer == 4 ? 172 : 160 + 4 * (layer - 1))] = 1;
  }
  EXPECT_EQ(GetRecordName(InitDrumKitRecord()), "Drumkit00               ");
  EXPECT_EQ(std::vector<uint8_t>(InitDrumKitRecord() + 24, InitDrumKitRecord() + Img::kDrumKitSize),
            std::vector<uint8_t>(kit.begin() + 24, kit.end()));
}

}  // namespace
}  // namespace N58237

// Every parameter of the current program, combination and multi that the editor's sections send
// lands in the simulated TESKA where the editor's image has it: a sweep over every row of every
// section (the sound's own rows, its effect slots, timbres, tracks and tone adjusts) edits the row
// as a page does (through the section the page binds to) and then compares the two records, and
// the instrument's bytes at the row's own offset changed with the image's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/interfaces/RemoteSynth.h"
#include "model/SynthMemoryImage.h"
#include "tests/support/FreshPools.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/RootRig.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

class InstrumentKeepsEveryEdit : public FreshPools, protected RootRig<> {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    ASSERT_TRUE(BuildRoot());
    teska.SetParamRule(InstrumentParamRule());
    LoadInstrumentImage(teska, Image().Data());  // as after a synchronisation
    ASSERT_TRUE(OpenLink());
  }
  void TearDown() override {
    EndRoot();
    FreshPools::TearDown();
  }
  SynthMemoryImage& Image() { return *root->GetMemoryImage(); }
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      clock.Advance(10);
      dispatch.Pump();
    }
  }
};

struct SoundCase {
  const char* name;
  int mode;
  int kind;
  size_t size;
  uint8_t* (*image)(SynthMemoryImage&);
  uint8_t* (*instrument)(CSimulatedTeska&);
  std::vector<int> toneAdjustBases;  // sub-sections reached by GetSubSection only
};

// The sections a page of this sound binds to: the sound's own, its effect slots, its oscillator
// part, its timbres or tracks and its tone adjusts.
std::vector<ISection*> SectionsOf(ISoundSection* sound, const SoundCase& c) {
  std::vector<ISection*> sections{sound,
                                  sound->GetIFX1(),
                                  sound->GetIFX2(),
                                  sound->GetIFX3(),
                                  sound->GetIFX4(),
                                  sound->GetIFX5(),
                                  sound->GetMFX1(),
                                  sound->GetMFX2(),
                                  sound->GetTFX(),
                                  sound->GetOSCSection()};
  if (ISectionList* parts = sound->GetPartList())
    for (int t = 0; t < parts->GetCount(); ++t) sections.push_back(parts->GetAt(t));
  for (int base : c.toneAdjustBases) {
    ISection* sub = nullptr;
    if (sound->GetSubSection(base, &sub) && sub != sound) sections.push_back(sub);
  }
  std::vector<ISection*> unique;
  for (ISection* s : sections)
    if (s != nullptr && std::find(unique.begin(), unique.end(), s) == unique.end()) unique.push_back(s);
  return unique;
}

std::string Hex(int id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(id));
  return text;
}

std::vector<int> Bases(int first) {
  std::vector<int> bases;
  for (int t = 0; t < 16; ++t) bases.push_back(first + 0x100 * t);
  return bases;
}

TEST_F(InstrumentKeepsEveryEdit, EveryRowOfEverySoundSectionLandsWhereTheImageHasIt) {
  using Img = SynthMemoryImage;
  const SoundCase cases[] = {
      {"program play",
       MODE_PROGPLAY,
       SK_PROGPLAY,
       Img::kProgramSize,
       [](Img& i) { return i.CurrentProgram(); },
       [](CSimulatedTeska& t) { return t.CurrentProgram(); },
       {}},
      {"program edit",
       MODE_PROGEDIT,
       SK_PROGEDIT,
       Img::kProgramSize,
       [](Img& i) { return i.CurrentProgram(); },
       [](CSimulatedTeska& t) { return t.CurrentProgram(); },
       {}},
      {"combination play", MODE_COMBIPLAY, SK_COMBIPLAY, Img::kCombiSize, [](Img& i) { return i.CurrentCombi(); },
       [](CSimulatedTeska& t) { return t.CurrentCombi(); }, Bases(0x1C00)},
      {"combination edit",
       MODE_COMBIEDIT,
       SK_COMBIEDIT,
       Img::kCombiSize,
       [](Img& i) { return i.CurrentCombi(); },
       [](CSimulatedTeska& t) { return t.CurrentCombi(); },
       {}},
      {"multi", MODE_MULTI, SK_MULTI, Img::kSongTimbreSize, [](Img& i) { return i.CurrentSongTimbre(); },
       [](CSimulatedTeska& t) { return t.CurrentSongTimbre(); }, Bases(0x2B00)},
  };
  std::vector<std::string> faults;
  int edits = 0;
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    root->SetMode(c.mode);
    Settle();
    ISoundSection* sound = root->GetSoundSection(c.kind);
    ASSERT_NE(sound, nullptr);
    uint8_t* image = c.image(Image());
    uint8_t* instrument = c.instrument(teska);
    std::memcpy(instrument, image, c.size);
    for (ISection* section : SectionsOf(sound, c)) {
      // An effect type change re-tables its slot: the count is read again after every edit.
      for (int index = 0; index < section->GetParamCount(); ++index) {
        ParamInfo row{};
        if (!section->GetParamInfo(index, &row) || !IsValueType(row.type) || row.id < 0) continue;
        if (row.flags & PF_PROTECTED) continue;
        // The section a page binds the id to (the program's tone adjust for its rows).
        ISection* page = section;
        if (ISection* sub = nullptr; section == sound && sound->GetSubSection(row.id, &sub) && sub != nullptr)
          page = sub;
        const int before = page->GetValue(row.id);
        const int value = before < row.maxValue ? before + 1 : row.minValue;
        std::vector<uint8_t> instrumentBefore(instrument, instrument + c.size);
        std::vector<uint8_t> imageBefore(image, image + c.size);
        page->SetValue(row.id, value);
        Settle();
        ++edits;
        size_t first = c.size;
        for (size_t i = 0; i < c.size; ++i)
          if (image[i] != instrument[i]) {
            first = i;
            break;
          }
        const bool inRecord = row.buffer >= image && row.buffer < image + c.size;
        const size_t at = inRecord ? static_cast<size_t>(row.buffer - image) + row.offset : c.size;
        const bool imageMoved = at < c.size && imageBefore[at] != image[at];
        const bool instrumentMoved = at < c.size && instrumentBefore[at] != instrument[at];
        if (first < c.size || imageMoved != instrumentMoved) {
          if (faults.size() < 40) {
            faults.push_back(std::string(c.name) + " row " + Hex(row.id) + " value " + std::to_string(value) +
                             (first < c.size
                                  ? ": byte " + std::to_string(first) + " image " + std::to_string(image[first]) +
                                        " instrument " + std::to_string(instrument[first])
                                  : ": the row's byte " + std::to_string(at) + " moved only on one side"));
          }
          std::memcpy(instrument, image, c.size);  // one fault is reported once
        }
      }
    }
  }
  std::string text;
  for (const std::string& f : faults) text += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults of " << edits << " edits:\n" << text;
  EXPECT_GT(edits, 3000);
  EXPECT_EQ(teska.UnknownParams(), 0);
  std::map<std::string, int> counts = teska.ParamCounts();
  for (const char* part : {"program play", "program edit", "combination play", "combination edit", "multi"})
    EXPECT_GT(counts[part], 100) << part;
  // The one check covers the whole memory, the current records and every stored object.
  EXPECT_EQ(FirstImageDifference(Image().Data(), InstrumentImage(teska).data()), "");
}

// A parameter the instrument has no row for changes nothing there and is counted.
TEST_F(InstrumentKeepsEveryEdit, AChangeWithoutARowIsCountedAndChangesNothing) {
  const std::vector<uint8_t> before = InstrumentImage(teska);
  // Part code 0 with a page no combination section has, and part code 5, which names no part.
  root->GetRemoteMIDI()->SendParamChange(PC_COMBIPLAY, 0x7E7F, 1);
  root->GetRemoteMIDI()->SendParamChange(5, 0x0001, 1);
  Settle();
  EXPECT_EQ(teska.UnknownParams(), 2);
  EXPECT_EQ(FirstImageDifference(before.data(), InstrumentImage(teska).data()), "");
  EXPECT_EQ(teska.Params().size(), 2u);
}

// The image check names the object and the row of the first difference, region by region.
TEST(FirstImageDifference, NamesTheFirstDifferingObjectAndRow) {
  using Img = SynthMemoryImage;
  auto image = std::make_unique<Img>();
  struct Case {
    size_t byte;
    uint8_t bits;
    const char* expected;
  };
  const Case cases[] = {
      {Img::kCombisOffset + (128 + 12) * Img::kCombiSize + 836 + 2 * 112 + 1, 0x01,
       "combination B012 timbre 3 row 0x0E00"},
      {Img::kProgramsOffset + 5 * Img::kProgramSize + 100 + 3, 0x10, "program A005 IFX2 parameter byte 3"},
      {Img::kCurrentSongTimbreOffset + 836 + 112 + 48 + 32, 0x01, "current multi track 2 tone adjust row 0x2C00"},
      {Img::kDrumKitsOffset + 3 * Img::kDrumKitSize, 0x01, "drum kit 3 row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto other = std::make_unique<Img>(*image);
    other->bytes[c.byte] ^= c.bits;
    const std::string found = FirstImageDifference(image->Data(), other->Data());
    EXPECT_EQ(found.rfind(c.expected, 0), 0u) << found;
  }
  EXPECT_EQ(FirstImageDifference(image->Data(), image->Data()), "");
}

// The instrument's factory memory is one a musician recognises: named programs in every bank,
// combinations and songs that play them, the General MIDI kits, 120.00 BPM and the category names.
TEST(FactoryMemory, HoldsNamedSoundsThatTheCombinationsAndSongsPlay) {
  CLoopbackMIDIPair pair;
  CSimulatedTeska teska{&pair.out, &pair.in};
  teska.SetChannel(3);
  LoadFactoryMemory(teska);
  auto name = [](const uint8_t* record) { return std::string(reinterpret_cast<const char*>(record), 24); };
  auto readable = [](const std::string& text) {
    return text.find_first_not_of(' ') != std::string::npos &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  };
  for (int bank = 0; bank < CSimulatedTeska::kProgramBanks; ++bank)
    for (int n = 0; n < 128; ++n) ASSERT_TRUE(readable(name(teska.Program(bank, n)))) << bank << " " << n;
  EXPECT_NE(name(teska.Program(0, 0)), name(teska.Program(1, 5)));
  // Combination B012 plays program B012 on its first timbre and carries its name.
  EXPECT_EQ(name(teska.Combi(1, 12)), name(teska.Program(1, 12)));
  EXPECT_EQ(teska.Combi(1, 12)[836], 12);
  EXPECT_EQ(teska.Combi(1, 12)[837], 1);
  EXPECT_EQ(teska.SongTimbre(7)[836], 7);
  EXPECT_EQ(std::memcmp(teska.CurrentProgram(), teska.Program(0, 0), CSimulatedTeska::kProgramSize), 0);
  const uint8_t* ctrl = teska.SongCtrl(0);
  EXPECT_EQ(ctrl[4] | ctrl[5] << 8, 12000);
  EXPECT_TRUE(teska.SongExists(0));
  EXPECT_FALSE(teska.SongExists(1));
  EXPECT_EQ(name(teska.DrumKit(0)).rfind("STANDARD", 0), 0u);
  EXPECT_TRUE(readable(name(teska.DrumKit(47))));
  EXPECT_TRUE(readable(name(teska.ArpPattern(1027))));
  EXPECT_EQ(teska.Global()[CSimulatedTeska::kGlobalChannelOffset], 3);
  // The image check sees the song's tempo where the editor keeps it.
  const std::vector<uint8_t> image = InstrumentImage(teska);
  const uint8_t* song = image.data() + SynthMemoryImage::kSongsOffset;
  EXPECT_EQ(song[kSongTempoOffset] | song[kSongTempoOffset + 1] << 8, 12000);
}

}  // namespace
}  // namespace N58237

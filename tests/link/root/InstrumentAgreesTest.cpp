// The editor's edits of stored objects (a drum kit, a user arpeggio pattern, the current song's
// tempo and control value) and the sound files it loads reach the simulated TESKA so that its
// memory stays what the image says: after the edits, what a fresh synchronisation would read
// back equals the image.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/FileIO.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/SynthMemoryImage.h"
#include "teska_tables/RowIds.h"
#include "tests/support/FreshPools.h"
#include "tests/support/RootRig.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

// Drum-kit rows of one key: (key << 8) | n.
constexpr int kLayer1Switch = 13, kLayer1Bank = 14, kLayer1Sample = 15, kLayer1Level = 18, kLayer2Tune = 40;
constexpr int kKeyBus = 0x0B;
constexpr int KitRow(int key, int n) { return key << 8 | n; }
// Arpeggio-pattern step rows: (step << 8) | n.
constexpr int kStepPitch = 6, kStepGate = 7;
constexpr int StepRow(int step, int n) { return step << 8 | n; }

// The first differing byte of two records, or "equal".
std::string FirstDifference(const uint8_t* image, const uint8_t* instrument, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (image[i] != instrument[i]) {
      return "byte " + std::to_string(i) + ": image " + std::to_string(image[i]) + ", instrument " +
             std::to_string(instrument[i]);
    }
  }
  return "equal";
}

class InstrumentAgrees : public FreshPools, protected RootRig<> {
 protected:
  void SetUp() override {
    FreshPools::SetUp();
    ASSERT_TRUE(BuildRoot());
    teska.SetParamRule(InstrumentParamRule());
    // The instrument starts with the image's kits, patterns and song values, as after a
    // synchronisation.
    SynthMemoryImage& image = *root->GetMemoryImage();
    for (int k = 0; k < SynthMemoryImage::kDrumKitCount; ++k)
      std::memcpy(teska.DrumKit(k), image.DrumKit(k), SynthMemoryImage::kDrumKitSize);
    for (int p = 0; p < SynthMemoryImage::kArpPatternCount; ++p)
      std::memcpy(teska.ArpPattern(p), image.ArpPattern(p), SynthMemoryImage::kArpPatternSize);
    uint8_t* ctrl = teska.SongCtrl(0);
    ctrl[1] = static_cast<uint8_t>((ctrl[1] & 0xF0) | (image.Song(0)[SynthMemoryImage::kSongCtrlOffset] & 0x0F));
    ctrl[4] = image.Song(0)[kSongTempoOffset];
    ctrl[5] = image.Song(0)[kSongTempoOffset + 1];
    ASSERT_TRUE(OpenLink());
  }
  void TearDown() override {
    EndRoot();
    FreshPools::TearDown();
  }

  SynthMemoryImage& Image() { return *root->GetMemoryImage(); }
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      clock.Advance(10);
      dispatch.Pump();
    }
  }
};

TEST_F(InstrumentAgrees, DrumKitEditsLandInTheInstrumentsKit) {
  root->SetMode(MODE_GLOBAL);
  IGlobalArraySection* kits = root->GetDrumKitSection();
  ASSERT_NE(kits, nullptr);
  kits->Select(0, 60);
  EXPECT_NE(kits->SetValue(KitRow(60, kLayer1Switch), 1), 0);
  // Layer 1 starts at its sample's second offset on both sides; another sample starts from the
  // beginning, which the editor sets without sending and the instrument does itself.
  constexpr size_t kLayer1StartOffset = 24 + 60 * 196 + 5;
  Image().DrumKit(0)[kLayer1StartOffset] = teska.DrumKit(0)[kLayer1StartOffset] = 0x02;
  kits->SetValue(KitRow(60, kLayer1Bank), 1);
  kits->SetValue(KitRow(60, kLayer1Sample), 57);
  kits->SetValue(KitRow(60, kLayer1Level), -40);
  kits->SetValue(KitRow(60, kLayer2Tune), 33);
  kits->SetValue(KitRow(60, kKeyBus), 6);  // Off: sent as 12
  Settle();
  EXPECT_EQ(FirstDifference(Image().DrumKit(0), teska.DrumKit(0), SynthMemoryImage::kDrumKitSize), "equal");
  EXPECT_EQ(Image().DrumKit(0)[24 + 60 * 196 + 189] & 0x1F, 6);
  EXPECT_EQ(Image().DrumKit(0)[kLayer1StartOffset], 0);
}

TEST_F(InstrumentAgrees, PatternEditsLandInTheInstrumentsPattern) {
  root->SetMode(MODE_GLOBAL);
  IGlobalArraySection* patterns = root->GetArpPatternSection();
  ASSERT_NE(patterns, nullptr);
  const int last = SynthMemoryImage::kArpPatternCount - 1;
  patterns->Select(last + SynthMemoryImage::kArpPresetCount, 0);
  EXPECT_NE(patterns->SetValue(ids::ArpPattern::kLength, 17), 0);
  patterns->SetValue(StepRow(3, kStepPitch), -12);
  patterns->SetValue(StepRow(47, kStepGate), 101);
  patterns->SetValue(ids::ArpPattern::kArpeggioToneMode, 1);
  patterns->SetValue(ids::ArpPattern::kFixedNote4, 72);
  patterns->SetValue(ids::ArpPattern::kSelector, 1);  // names an arpeggiator, not a byte
  Settle();
  EXPECT_EQ(FirstDifference(Image().ArpPattern(last), teska.ArpPattern(last), SynthMemoryImage::kArpPatternSize),
            "equal");
  EXPECT_EQ(Image().ArpPattern(last)[25], 17);
}

TEST_F(InstrumentAgrees, SongTempoAndControlValueLandInTheCurrentSong) {
  root->SetMode(MODE_MULTI);
  ISoundSection* multi = root->GetSoundSection(SK_MULTI);
  ASSERT_NE(multi, nullptr);
  EXPECT_NE(multi->SetValue(ids::Multi::kSongTempo, 13050), 0);
  EXPECT_NE(multi->SetValue(ids::Multi::kCurrentTrack, 5), 0);
  Settle();
  const uint8_t* song = Image().Song(0);
  EXPECT_EQ(song[kSongTempoOffset] | song[kSongTempoOffset + 1] << 8, 13050);
  EXPECT_EQ(song[SynthMemoryImage::kSongCtrlOffset] & 0x0F, 5);
  const uint8_t* ctrl = teska.SongCtrl(teska.CurrentSong());
  EXPECT_EQ(ctrl[4] | ctrl[5] << 8, 13050);
  EXPECT_EQ(ctrl[1] & 0x0F, 5);
}

// A whole transmission sends every song, selects the current one and stores the current song's
// timbre set: the instrument's current song and its edit buffer are then the editor's, whatever
// the instrument was editing before.
TEST_F(InstrumentAgrees, AWholeTransmissionLeavesTheEditorsCurrentSongOnTheInstrument) {
  using Img = SynthMemoryImage;
  const int song = Image().MultiSelection()[1] & 0x7F;
  ASSERT_EQ(teska.CurrentSong(), song);
  std::memcpy(Image().CurrentSongTimbre(), "The editor's song       ", 24);
  std::memcpy(teska.CurrentSongTimbre(), "The instrument's song   ", 24);
  ASSERT_EQ(root->SendAll(&Image(), "Transmitting...", true, false), RSR_OK);
  Settle();
  EXPECT_EQ(FirstDifference(Image().Song(song), teska.SongTimbre(song), Img::kSongTimbreSize), "equal");
  EXPECT_EQ(FirstDifference(Image().CurrentSongTimbre(), teska.CurrentSongTimbre(), Img::kSongTimbreSize), "equal");
}

// A program, combination or multi file loaded while connected is stored on the instrument where
// the image puts it: the selected slot holds the file's record byte for byte (a write request
// stores the instrument's edit buffer, which must hold the file's sound by then), and the
// instrument's edit buffer is the image's.
TEST_F(InstrumentAgrees, ASoundFileLoadedWhileConnectedIsWhatTheInstrumentStores) {
  using Img = SynthMemoryImage;
  constexpr int kBank = 2, kNumber = 5, kSong = 3;
  Image().ProgramSelection()[0] = Image().CombiSelection()[0] = kBank;
  Image().ProgramSelection()[1] = Image().CombiSelection()[1] = kNumber;
  Image().MultiSelection()[1] = kSong;
  Image().Song(kSong)[Img::kSongEmptyFlagOffset] = 0;
  teska.SetSongExists(kSong, true);
  struct Case {
    const char* name;
    int type;
    size_t size;
    uint8_t* (*imageBuffer)(Img&);
    uint8_t* (*record)(Img&, int);  // a record of the image to build the sounds from
    std::function<uint8_t*()> instrumentBuffer, instrumentSlot;
  };
  const Case cases[] = {
      {"program", FT_PROG, Img::kProgramSize, [](Img& i) { return i.CurrentProgram(); },
       [](Img& i, int n) { return i.Program(0, n); }, [&] { return teska.CurrentProgram(); },
       [&] { return teska.Program(kBank, kNumber); }},
      {"combination", FT_COMBI, Img::kCombiSize, [](Img& i) { return i.CurrentCombi(); },
       [](Img& i, int n) { return i.Combi(0, n); }, [&] { return teska.CurrentCombi(); },
       [&] { return teska.Combi(kBank, kNumber); }},
      {"multi", FT_SEQ, Img::kSongTimbreSize, [](Img& i) { return i.CurrentSongTimbre(); },
       [](Img& i, int n) { return i.Combi(1, n); }, [&] { return teska.CurrentSongTimbre(); },
       [&] { return teska.SongTimbre(kSong); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file's sound, saved from the edit buffer.
    std::vector<uint8_t> sound(c.record(Image(), 1), c.record(Image(), 1) + c.size);
    std::memcpy(sound.data(), "From the file           ", 24);
    std::memcpy(c.imageBuffer(Image()), sound.data(), c.size);
    std::ostringstream file;
    ASSERT_TRUE(root->SaveStream(&file, c.type, 0));
    // Synchronised before the load: the slot and the edit buffer hold other sounds on both sides.
    std::memcpy(c.imageBuffer(Image()), c.record(Image(), 2), c.size);
    std::memcpy(c.instrumentBuffer(), c.record(Image(), 2), c.size);
    std::memcpy(c.instrumentSlot(), c.record(Image(), 3), c.size);
    std::istringstream in(file.str());
    ASSERT_TRUE(root->LoadStream(&in, 0, false, false, nullptr));
    Settle();
    EXPECT_EQ(FirstDifference(sound.data(), c.instrumentSlot(), c.size), "equal");
    EXPECT_EQ(FirstDifference(c.imageBuffer(Image()), c.instrumentBuffer(), c.size), "equal");
  }
}

}  // namespace
}  // namespace N58237

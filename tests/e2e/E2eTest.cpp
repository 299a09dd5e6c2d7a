// The plug-in as a musician meets it: loaded by a host, connected to the instrument, its editor
// used with the mouse, its parameters automated by the host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/SynthMemoryImage.h"
#include "tests/e2e/E2eHost.h"

namespace N58237::e2e {
namespace {

using Image = SynthMemoryImage;

// The parts of the image that the instrument holds and the host chunk carries, by name, for a
// comparison that says where two images part. The host-project form never carries the Global:
// it belongs to the instrument, not to a song of the host's.
struct Region {
  const char* name;
  size_t offset;
  size_t size;
};

std::vector<Region> ChunkRegions(const std::vector<uint8_t>& instrument) {
  std::vector<Region> regions = {
      {"drum kits", Image::kDrumKitsOffset, Image::kDrumKitsSize},
      {"arpeggio patterns", Image::kArpPatternsOffset, Image::kArpPatternsSize},
  };
  static const char* const kProgramBanks[] = {"program bank A", "program bank B", "program bank C",
                                              "program bank D", "program bank E", "program bank F"};
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    regions.push_back(
        {kProgramBanks[b], Image::kProgramsOffset + b * Image::kProgramBankSize, Image::kProgramBankSize});
  static const char* const kCombiBanks[] = {"combination bank A", "combination bank B", "combination bank C",
                                            "combination bank D"};
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    regions.push_back({kCombiBanks[b], Image::kCombisOffset + b * Image::kCombiBankSize, Image::kCombiBankSize});
  // A song record: its empty flag, and the timbre set and the control value of a song in use (the
  // editor asks nothing of an empty song).
  static const std::vector<std::string> kSongs = [] {
    std::vector<std::string> names;
    for (int s = 0; s < Image::kSongCount; ++s) names.push_back("song " + std::to_string(s));
    return names;
  }();
  for (int s = 0; s < Image::kSongCount; ++s) {
    const size_t at = Image::kSongsOffset + size_t(s) * Image::kSongSize;
    static_assert(Image::kSongEmptyFlagOffset == Image::kSongTimbreSize);
    if (instrument[at + Image::kSongEmptyFlagOffset] == 0) {
      regions.push_back({kSongs[size_t(s)].c_str(), at, Image::kSongTimbreSize + 1});
    } else {
      regions.push_back({kSongs[size_t(s)].c_str(), at + Image::kSongEmptyFlagOffset, 1});
    }
  }
  return regions;
}

// The regions in which the two images differ, each with its first differing byte.
std::string Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                        const std::vector<Region>& regions) {
  std::string out;
  for (const Region& r : regions) {
    for (size_t i = 0; i < r.size; ++i) {
      if (a[r.offset + i] != b[r.offset + i]) {
        out += std::string(r.name) + " at +" + std::to_string(i) + "; ";
        break;
      }
    }
  }
  return out;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Session& session = SharedSession();
    ASSERT_TRUE(session.loadError.empty()) << session.loadError;
    ASSERT_TRUE(session.synchronised) << E2eHost::StandInLog();
    host = session.host;
  }

  E2eHost* host = nullptr;
};

// Load, the deferred connection and the full synchronisation: nothing goes to the instrument
// before the host's message loop runs, no question is asked, and afterwards the plug-in's memory
// image (as its bank chunk carries it) equals the simulated instrument's byte for byte.
TEST_F(EndToEnd, TheFullSyncMirrorsTheInstrumentByteForByte) {
  const Session& session = SharedSession();
  EXPECT_EQ(session.bytesBeforePump, 0u) << "the connection ran inside the host's load";
  EXPECT_GE(host->BytesToEditor(), E2eHost::kImageSize);
  EXPECT_TRUE(host->Boxes().empty()) << host->Boxes().front().text;

  const std::vector<uint8_t> instrument = host->InstrumentMemory();
  ASSERT_EQ(instrument.size(), Image::kSize) << "the stand-in gave no memory";
  ProjectSelection selection;
  const std::vector<uint8_t> plugin = host->PluginImage(&selection);
  ASSERT_EQ(plugin.size(), Image::kSize) << "the bank chunk did not decode";
  // The chunk carries every bank, every kit and pattern and every song, as the default setup
  // filter asks.
  EXPECT_EQ(selection[ProjectSelection::kProgBankMask], 0xBF);
  EXPECT_EQ(selection[ProjectSelection::kCombiBankMask], 0x8F);
  EXPECT_EQ(selection[ProjectSelection::kSongCount], 128);
  EXPECT_EQ(selection[ProjectSelection::kDrumKits], 48);
  EXPECT_NE(selection[ProjectSelection::kArpPatterns], 0);
  EXPECT_EQ(Differences(plugin, instrument, ChunkRegions(instrument)), "");
}

}  // namespace
}  // namespace N58237::e2e

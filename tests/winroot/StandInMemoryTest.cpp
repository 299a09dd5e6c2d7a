// The WinMM stand-in's instrument memory from a file: a whole image lands region by region, and a
// file of the wrong length, with a damaged song flag or missing changes nothing and says why.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model/SynthMemoryImage.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/SimulatedTeska.h"
#include "tools/winmm-standin/MemoryFile.h"
#include "tools/winmm-standin/StandInConfig.h"

namespace N58237 {
namespace {

using Bytes = std::vector<uint8_t>;
using Image = SynthMemoryImage;

// A seeded image: random records, songs 0, 9 and 127 in use, every other song empty.
Bytes SeededImage(uint32_t seed) {
  Bytes bytes(Image::kSize);
  std::mt19937 random(seed);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  // Random bytes would leave most flags at values other than 0 and 1, which the loader refuses, so
  // every song's flag is written after the random fill.
  for (int s = 0; s < Image::kSongCount; ++s) {
    const bool used = s == 0 || s == 9 || s == 127;
    bytes[Image::kSongsOffset + size_t(s) * Image::kSongSize + Image::kSongEmptyFlagOffset] = used ? 0 : 1;
  }
  return bytes;
}

// Everything the instrument holds, region after region.
Bytes Memory(CSimulatedTeska& teska) {
  // The order of regions here must match Regions below, since the tests compare the two results
  // byte for byte.
  Bytes out;
  auto add = [&](const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); };
  add(teska.Global(), Image::kGlobalSize);
  for (int k = 0; k < Image::kDrumKitCount; ++k) add(teska.DrumKit(k), Image::kDrumKitSize);
  for (int p = 0; p < Image::kArpPatternCount; ++p) add(teska.ArpPattern(p), Image::kArpPatternSize);
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n) add(teska.Program(b, n), Image::kProgramSize);
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n) add(teska.Combi(b, n), Image::kCombiSize);
  for (int s = 0; s < Image::kSongCount; ++s) {
    add(teska.SongTimbre(s), Image::kSongTimbreSize);
    // The flag is rebuilt in the image's own sense, 0 for a song in use and 1 for an empty one, so
    // that it compares equal to the file's byte.
    out.push_back(teska.SongExists(s) ? 0 : 1);
  }
  add(teska.CurrentProgram(), Image::kProgramSize);
  add(teska.CurrentCombi(), Image::kCombiSize);
  add(teska.CurrentSongTimbre(), Image::kSongTimbreSize);
  return out;
}

// The same regions read from an image.
Bytes Regions(const Bytes& image) {
  Bytes out(image.begin(), image.begin() + Image::kSongsOffset);  // Global, kits, patterns, banks
  for (int s = 0; s < Image::kSongCount; ++s) {
    const size_t at = Image::kSongsOffset + size_t(s) * Image::kSongSize;
    // The extra byte is the empty flag, which has to lie straight after the timbre part for this
    // to match Memory. The rest of the song's record is left out because Memory does not collect
    // it.
    out.insert(out.end(), image.begin() + at, image.begin() + at + Image::kSongTimbreSize + 1);
  }
  // One run covers the current program, combination and song timbre, up to where the mode
  // selections begin.
  out.insert(out.end(), image.begin() + Image::kCurrentProgramOffset, image.begin() + Image::kModeSelectionsOffset);
  return out;
}

// Gives each test a directory of its own, told apart by the test's name, and a simulated
// instrument on a loopback cable. The directory and all files written to it go in TearDown.
class StandInMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() /
            ("teska-standin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = m_dir / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is handed to the loader.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
  }

  // Must be declared before the instrument, which is given pointers to its two ends: members are
  // built in this order and destroyed in reverse.
  CLoopbackMIDIPair cable;
  CSimulatedTeska teska{&cable.out, &cable.in};

 private:
  std::filesystem::path m_dir;
};

TEST_F(StandInMemory, AWholeImageFileBecomesTheInstrumentsMemoryRegionByRegion) {
  const Bytes image = SeededImage(41);
  std::string why;
  ASSERT_TRUE(winmm_standin::LoadMemoryFile(Write("memory.bin", image), &teska, &why)) << why;
  EXPECT_TRUE(Memory(teska) == Regions(image));
  EXPECT_TRUE(teska.SongExists(9));
  EXPECT_FALSE(teska.SongExists(8));
  // The instrument answers a request from that memory.
  const Bytes dump = teska.ObjectDump(0x00, 3, 0, 17);
  // The packed data starts after 12 leading bytes and stops before one trailing byte, hence the 13
  // taken off the size.
  const Bytes payload = CSimulatedTeska::Unpack(dump.data() + 12, dump.size() - 13);
  // The unpacked data may be longer than a program but not shorter, or the comparison below would
  // read past its end.
  ASSERT_GE(payload.size(), Image::kProgramSize);
  EXPECT_EQ(std::memcmp(payload.data(),
                        image.data() + Image::kProgramsOffset + (3 * Image::kSoundsPerBank + 17) * Image::kProgramSize,
                        Image::kProgramSize),
            0);
}

TEST_F(StandInMemory, ABadFileIsRefusedWithItsReasonAndTheMemoryStays) {
  // Taken once, before any load: every refusal below is checked against this same state, so a
  // change made by one case would also show in the later ones.
  const Bytes before = Memory(teska);
  Bytes badFlag = SeededImage(2);
  // The songs lie behind the Global, kits, patterns and banks, so a loader that copied regions
  // before checking the flags would already have changed the memory when it met this one.
  badFlag[Image::kSongsOffset + 5 * Image::kSongSize + Image::kSongEmptyFlagOffset] = 2;
  const Bytes good = SeededImage(3);
  struct Case {
    const char* name;
    Bytes bytes;
    std::string reason;
  };
  // The length must match exactly: one byte less or more is refused. The sizes are written out in
  // the texts, so a change of the image's size means changing them too.
  const std::vector<Case> cases = {
      {"empty", {}, "length 0, a memory image has 4795102 bytes"},
      {"short", Bytes(good.begin(), good.end() - 1), "length 4795101, a memory image has 4795102 bytes"},
      {"long",
       [&] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }(),
       "length 4795103, a memory image has 4795102 bytes"},
      {"flag", badFlag, "song 5 has empty flag 2, not 0 or 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so a reason left by the previous one cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(winmm_standin::LoadMemoryFile(Write(c.name, c.bytes), &teska, &why));
    EXPECT_EQ(why, c.reason);
    EXPECT_TRUE(Memory(teska) == before);
  }
  std::string why;
  EXPECT_FALSE(winmm_standin::LoadMemoryFile("/nonexistent/teska-memory.bin", &teska, &why));
  EXPECT_EQ(why, "cannot open the file");
  // The length is right here, so it is the null data alone that has to be refused; only the result
  // is checked, not the reason.
  EXPECT_FALSE(winmm_standin::ApplyMemoryImage(nullptr, Image::kSize, &teska, &why));
  EXPECT_TRUE(Memory(teska) == before);
}

TEST_F(StandInMemory, TheIniNamesTheMemoryFile) {
  std::vector<std::string> errors;
  // The space inside the name is kept, while the semicolon, the text after it and the space before
  // it are dropped. Parsing gives no error although this test writes no such file.
  const winmm_standin::Config c = winmm_standin::ParseConfig("[teska]\nmemory = seeded memory.bin ; a file\n", &errors);
  EXPECT_EQ(c.memoryFile, "seeded memory.bin");
  EXPECT_TRUE(errors.empty());
  // Without the key the name stays empty, and a null error list is accepted.
  EXPECT_TRUE(winmm_standin::ParseConfig("", nullptr).memoryFile.empty());
}

}  // namespace
}  // namespace N58237

// Native editor files through FileIO: the kind table, the all-data and project layouts, the
// header minimums, refused requests, short and damaged files, change flags and stream handling.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "files/FileIO.h"
#include "model/SynthMemoryImage.h"
#include "platform/Trace.h"
#include "tests/files/FileTestData.h"
#include "tests/files/VqbTestFile.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;

// The sink takes no context argument, so the captured text sits in a global. It grows with each
// traced message; a test that compares it clears it just before the call under test.
std::string g_trace;
void CaptureTrace(const char* text) { g_trace += text; }

// The casts through uint8_t matter where char is signed: a byte of 0x80 or more would otherwise
// sign-extend and spoil the higher bytes. The caller must make sure that at + 4 lies within the
// string.
uint32_t ReadBe32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
         uint32_t(uint8_t(s[at + 3]));
}
// The shifts run 24, 16, 8, 0, so the high byte comes first: 4795262 (0x00492B7E) is stored as 00
// 49 2B 7E.
void SetBe32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}
// The length is tested first, so a file that is too short gives false instead of a read past its
// end.
bool SameBytes(const std::string& file, size_t at, const uint8_t* area, size_t n) {
  return at + n <= file.size() && std::memcmp(file.data() + at, area, n) == 0;
}

// The list fills the selection from byte 0 and may be shorter than it; {0, 0, 0, 5, 1} puts 5 in
// byte 3 and 1 in byte 4. There is no bounds check, so it must not be longer than the array.
ProjectSelection Selection(std::initializer_list<uint8_t> bytes) {
  ProjectSelection s;
  int i = 0;
  for (uint8_t b : bytes) s.bytes[i++] = b;
  return s;
}

// Each test starts from a freshly filled image and a known knob table. Save reads from the image
// and knobs held here, while Load writes to a target image and request that the test supplies.
class NativeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TraceLevel is global to the process, so its old value is kept here and put back in TearDown
    // for the tests that follow.
    m_traceLevel = TraceLevel;
    TraceLevel = 1;
    TraceSetSinkForTest(&CaptureTrace);
    g_trace.clear();
    image = std::make_unique<Img>();
    test::FillImage(*image, 1);
    // Values wrap at 256 (knob 86 holds 258 - 256 = 2), but since 3 is odd the 128 values are
    // distinct, so a shifted knob table cannot compare equal.
    for (int i = 0; i < 128; ++i) knobs[i] = static_cast<uint8_t>(i * 3);
  }
  void TearDown() override {
    TraceSetSinkForTest(nullptr);
    TraceLevel = m_traceLevel;
  }

  // Saves `type` of `image`; empty when Save fails.
  std::string Save(int type, int index = 0, ProjectSelection selection = {}) {
    FileIORequest r;
    r.type = type;
    r.index = index;
    r.image = image.get();
    r.selection = selection;
    std::memcpy(r.rtcKnobs, knobs, sizeof(knobs));
    std::stringstream out;
    // A failed save drops whatever reached the stream, so callers take an empty string as the sign
    // of failure.
    if (!FileIO::Save(out, 0, &r)) return {};
    return out.str();
  }

  // Loads `bytes` into `into` the way the model root does (type 0, caller's index and knobs).
  bool Load(const std::string& bytes, Img& into, FileIORequest* request, LoadChangeFlags* flags, int index = 0) {
    // Type 0 leaves the kind to be found from the bytes, and tests read it back from the request.
    // The selection and knobs are not touched here, so a test can preset them and see whether a
    // load replaced them.
    request->type = 0;
    request->index = index;
    request->image = &into;
    std::istringstream in(bytes);
    return FileIO::Load(in, 0, request, flags);
  }

  std::unique_ptr<Img> image;
  uint8_t knobs[128];
  int m_traceLevel = 0;
};

// The expected offsets are literals, so a changed record size or region start shows up here
// instead of moving both sides of the comparison. The regions join without gaps: kit 47 starts at
// 17344 + 47 * 25112 = 1197608 and ends at 1222720, where the patterns begin.
TEST(SynthMemoryImageTest, RecordAddressingAndBounds) {
  auto img = std::make_unique<Img>();
  const uint8_t* base = img->Data();
  struct Case {
    const char* what;
    const uint8_t* got;
    long expected;  // offset, or -1 for null
  } cases[] = {
      {"kit 0", img->DrumKit(0), 17344},
      {"kit 47", img->DrumKit(47), 17344 + 47 * 25112},
      {"kit 48", img->DrumKit(48), -1},
      {"kit -1", img->DrumKit(-1), -1},
      {"pattern 1027", img->ArpPattern(1027), 1222720 + 1027 * 424},
      {"pattern 1028", img->ArpPattern(1028), -1},
      {"program F127", img->Program(5, 127), 1658592 + 767 * 1884},
      {"program bank 6", img->Program(6, 0), -1},
      {"program number 128", img->Program(0, 128), -1},
      {"combination D127", img->Combi(3, 127), 3105504 + 511 * 2628},
      {"combination bank 4", img->CombiBank(4), -1},
      {"song 127", img->Song(127), 4451040 + 127 * 2632},
      {"song 128", img->Song(128), -1},
      {"current program", img->CurrentProgram(), 4787936},
      {"current combination", img->CurrentCombi(), 4789820},
      {"current song timbres", img->CurrentSongTimbre(), 4792448},
      {"program selection", img->ProgramSelection(), 4795076},
      {"combination selection", img->CombiSelection(), 4795084},
      {"multi selection", img->MultiSelection(), 4795092},
      {"mode", &img->ModeByte(), 4795100},
  };
  // An expected -1 is compared with null directly, because subtracting the base from a null
  // pointer is undefined.
  for (const Case& c : cases) {
    if (c.expected < 0)
      EXPECT_EQ(c.got, nullptr) << c.what;
    else
      EXPECT_EQ(c.got - base, c.expected) << c.what;
  }
  size_t count = 0;
  const ImageRegion* regions = Img::Regions(&count);
  ASSERT_GT(count, 0u);
  // The mode byte is at 4795100, so the last region must end two bytes after that offset.
  EXPECT_EQ(regions[count - 1].End(), 4795102u);
}

TEST_F(NativeFileTest, EveryNativeKindHasItsTableHeaderAndReadsBack) {
  // Bank saves take their bank from these bytes, bank loads from the request's index. They must
  // agree with the indexes 2 and 1 in the table, or the second save would read a bank that the
  // load did not fill.
  image->ProgramSelection()[0] = 2;
  image->CombiSelection()[0] = 1;
  struct Case {
    int type;
    const char* fourcc;
    uint32_t version;
    size_t length;
    int index;
  } cases[] = {
      {FT_ALL, "tra ", 2, 4795270, 0},        {FT_ALLPROG, "trpa", 1, 1446948, 0}, {FT_ALLCOMBI, "trca", 1, 1345572, 0},
      {FT_ALLSEQ, "trma", 1, 336932, 0},      {FT_PROGBANK, "trpb", 1, 241188, 2}, {FT_COMBIBANK, "trcb", 1, 336420, 1},
      {FT_PROG, "trp ", 1, 1928, 0},          {FT_COMBI, "trc ", 1, 2672, 0},      {FT_SEQ, "trm ", 1, 2672, 0},
      {FT_ALLDRUMKIT, "trda", 1, 1205412, 0}, {FT_ALLARP, "trua", 2, 435908, 0},   {FT_DRUMKIT, "trd ", 1, 25148, 47},
      {FT_ARP, "tru ", 1, 460, 1032},         {FT_PROJECT, "trx ", 2, 7344, 0},
  };
  // Most lengths are a 32-byte header, the records and a 4-byte trailer: a program is 32 + 1884 +
  // 4 = 1928, a program bank 32 + 128 * 1884 + 4 = 241188. Kit 47 and pattern 1032 are the highest
  // numbers accepted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fourcc);
    const std::string file = Save(c.type, c.index);
    ASSERT_EQ(file.size(), c.length);
    EXPECT_EQ(file.substr(0, 4), c.fourcc);
    // The size field leaves out the four-character code and itself, hence the 8.
    EXPECT_EQ(ReadBe32(file, 4), c.length - 8);
    EXPECT_EQ(ReadBe32(file, 8), c.version);
    EXPECT_EQ(file.substr(16, 4), "YTSK");
    EXPECT_EQ(file.substr(12, 4) + file.substr(20, 12), std::string(16, '\0'));
    EXPECT_EQ(file.substr(file.size() - 4), std::string(4, '\0'));

    // Into an empty image (with the same selections, which pick the bank a bank save writes):
    // the kind is recognised, and saving the result again gives the same file.
    auto other = std::make_unique<Img>();
    // The program, combination and multi selections are 8 bytes each and adjacent in the image, so
    // one copy of 24 bytes takes the three.
    std::memcpy(other->ProgramSelection(), image->ProgramSelection(), 24);
    FileIORequest r;
    LoadChangeFlags flags;
    ASSERT_TRUE(Load(file, *other, &r, &flags, c.index));
    EXPECT_EQ(r.type, c.type);
    EXPECT_TRUE(flags.AnyChanged());
    // Save works on the fixture's image, so the loaded image is swapped in for the second save and
    // swapped out again before the next kind.
    std::swap(image, other);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two files of up to 4.8 MB.
    EXPECT_TRUE(Save(c.type, c.index) == file);
    std::swap(image, other);
  }
}

// The file's order differs from the image's: combinations come first and Global near the end. Each
// file offset is the previous one plus its size, for example 32 + 1345536 = 1345568 for the songs.
// Adding a region therefore moves the offsets after it.
TEST_F(NativeFileTest, AllDataFileHoldsEveryRegionAtItsOffset) {
  const std::string file = Save(FT_ALL);
  ASSERT_EQ(file.size(), 4795270u);
  // The explicit length 4 is needed because the literal starts with a zero byte, which would
  // otherwise end the string at once. The value is 4795262, the file length less 8.
  EXPECT_EQ(file.substr(4, 4), std::string("\x00\x49\x2B\x7E", 4));
  struct Region {
    size_t fileOffset, imageOffset, size;
  } regions[] = {
      {32, Img::kCombisOffset, 1345536},
      {1345568, Img::kSongsOffset, 336896},
      {1682464, Img::kProgramsOffset, 1446912},
      {3129376, Img::kDrumKitsOffset, 1205376},
      {4334752, Img::kArpPatternsOffset, 435872},
      {4770624, Img::kCurrentCombiOffset, 2628},
      {4773252, Img::kCurrentSongTimbreOffset, 2628},
      {4775880, Img::kCurrentProgramOffset, 1884},
      {4777764, Img::kCombiSelectionOffset, 8},
      {4777772, Img::kMultiSelectionOffset, 8},
      {4777780, Img::kProgramSelectionOffset, 8},
      {4777788, Img::kGlobalOffset, 17344},
      {4795134, Img::kModeOffset, 1},
  };
  for (const Region& r : regions)
    EXPECT_TRUE(SameBytes(file, r.fileOffset, image->At(r.imageOffset), r.size)) << "file offset " << r.fileOffset;
  // Global ends at 4795132, and the mode byte has two zero bytes before it and three after. The
  // knobs then run from 4795138 to 4795266, which leaves the 4-byte trailer.
  EXPECT_EQ(file.substr(4795132, 2), std::string(2, '\0'));
  EXPECT_EQ(file.substr(4795135, 3), std::string(3, '\0'));
  EXPECT_TRUE(SameBytes(file, 4795138, knobs, 128));
}

// The size field alone decides here, as the file behind it stays whole. Save writes 4795262 for
// all data, yet 4795260 still passes and 4795259 does not; for a pattern the written 460 - 8 = 452
// is itself the minimum.
TEST_F(NativeFileTest, HeaderMinimumsDecideWhetherAFileIsRecognised) {
  struct Case {
    int type;
    uint32_t size;
    bool recognised;
  } cases[] = {
      {FT_ALL, 4795262, true}, {FT_ALL, 4795260, true}, {FT_ALL, 4795259, false},
      {FT_ARP, 452, true},     {FT_ARP, 451, false},    {FT_PROG, 0x80000000u, false},  // negative
  };
  for (const Case& c : cases) {
    // Pattern numbers start at 5, so index 0 would make the save itself fail.
    std::string file = Save(c.type, c.type == FT_ARP ? 5 : 0);
    SetBe32(file, 4, c.size);
    std::istringstream in(file);
    // Starting from -1 shows that a failed probe stores 0 in the kind and does not merely leave it
    // alone.
    int kind = -1;
    uint8_t product = 0;
    EXPECT_EQ(FileIO::Probe(in, &kind, &product), c.recognised) << c.size;
    EXPECT_EQ(kind, c.recognised ? c.type : 0);
    EXPECT_EQ(product, c.recognised ? 149 : 0);
  }
}

TEST_F(NativeFileTest, OlderVersionsSkipExtraPatternsAndLackKnobBytes) {
  // A version-1 all-data file carries 52,576 bytes after the patterns; its knob bytes are read.
  std::string v1 = Save(FT_ALL);
  // The insertion point is where the patterns end and the current combination begins. The filler
  // is as long as 124 patterns of 424 bytes; if the loader did not skip it, 0x77 bytes would land
  // in the current combination and the image comparison would fail.
  v1.insert(4770624, std::string(52576, '\x77'));
  SetBe32(v1, 4, ReadBe32(v1, 4) + 52576);
  SetBe32(v1, 8, 1);
  auto loaded = std::make_unique<Img>();
  FileIORequest r;
  LoadChangeFlags flags;
  ASSERT_TRUE(Load(v1, *loaded, &r, &flags));
  EXPECT_EQ(std::memcmp(loaded->Data(), image->Data(), Img::kReservedOffset), 0);
  EXPECT_EQ(std::memcmp(r.rtcKnobs, knobs, 128), 0);

  // A version-0 project file has no knob bytes: the caller's stay.
  std::string v0 = Save(FT_PROJECT);
  // The knobs sit just before the 4-byte trailer, so in this 7344-byte file the cut starts at
  // 7212. The size field keeps its old 7336, and the load must succeed all the same.
  v0.erase(v0.size() - 4 - 128, 128);
  SetBe32(v0, 8, 0);
  FileIORequest r0;
  // The saved knobs 0 and 127 are 0 and 125, so 0x11 at both ends can only be the caller's own
  // value.
  std::memset(r0.rtcKnobs, 0x11, 128);
  ASSERT_TRUE(Load(v0, *loaded, &r0, &flags));
  EXPECT_EQ(r0.type, FT_PROJECT);
  EXPECT_EQ(r0.rtcKnobs[0], 0x11);
  EXPECT_EQ(r0.rtcKnobs[127], 0x11);
}

TEST_F(NativeFileTest, ProjectCarriesTheSelectedBanksAsBlocks) {
  // Combination banks 0 and 2 (first 100 records), all songs, all program banks (first 64),
  // drum kits, patterns and Global.
  const ProjectSelection sel = Selection({0x05, 0, 100, 0xFF, 128, 0x80, 0, 64, 48, 1, 1, 0});
  const std::string file = Save(FT_PROJECT, 0, sel);
  ASSERT_FALSE(file.empty());
  EXPECT_LT(file.size(), 4795270u);
  EXPECT_EQ(file.substr(32, 12), std::string(reinterpret_cast<const char*>(sel.bytes), 12));

  auto loaded = std::make_unique<Img>();
  FileIORequest r;
  LoadChangeFlags flags;
  ASSERT_TRUE(Load(file, *loaded, &r, &flags));
  EXPECT_EQ(r.type, FT_PROJECT);
  EXPECT_EQ(std::memcmp(r.selection.bytes, sel.bytes, 12), 0);
  EXPECT_EQ(std::memcmp(r.rtcKnobs, knobs, 128), 0);
  EXPECT_EQ(std::memcmp(loaded->CombiBank(0), image->CombiBank(0), 100 * Img::kCombiSize), 0);
  EXPECT_EQ(std::memcmp(loaded->CombiBank(2), image->CombiBank(2), 100 * Img::kCombiSize), 0);
  // Records 0 to 99 are in the file, so record 100 is the first that must keep the blank target's
  // zero. Bank 1, which was not selected, is checked the same way.
  EXPECT_EQ(loaded->Combi(0, 100)[0], 0) << "record 100 is not in the file";
  EXPECT_EQ(loaded->CombiBank(1)[0], 0);
  EXPECT_EQ(std::memcmp(loaded->Song(0), image->Song(0), Img::kSongsSize), 0);
  for (int b = 0; b < 6; ++b) EXPECT_EQ(std::memcmp(loaded->ProgramBank(b), image->ProgramBank(b), 64 * 1884), 0);
  EXPECT_EQ(std::memcmp(loaded->DrumKit(0), image->DrumKit(0), Img::kDrumKitsSize), 0);
  EXPECT_EQ(std::memcmp(loaded->ArpPattern(0), image->ArpPattern(0), Img::kArpPatternsSize), 0);
  EXPECT_EQ(std::memcmp(loaded->Global(), image->Global(), Img::kGlobalSize), 0);
  // One comparison spans the edit buffers, the three selections and the mode byte: 4795100 + 1 -
  // 4787936 = 7165 bytes.
  EXPECT_EQ(
      std::memcmp(loaded->CurrentProgram(), image->CurrentProgram(), Img::kModeOffset + 1 - Img::kCurrentProgramOffset),
      0);

  EXPECT_EQ(flags.combiBanks, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(flags.programBanks, std::vector<bool>(6, true));
  EXPECT_TRUE(flags.multiBanks[0] && flags.drumKitsChanged && flags.arpPatternsChanged && flags.globalChanged &&
              flags.otherChanged);
}

// A project load must be all or nothing: a failure at any stage tried here leaves the image, the
// request and the flags as they were.
TEST_F(NativeFileTest, BadProjectFilesFailAndChangeNothing) {
  const ProjectSelection sel = Selection({0x01, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::string good = Save(FT_PROJECT, 0, sel);
  ASSERT_FALSE(good.empty());
  // The 32-byte header and 12-byte selection put the first block's 4-byte length at 44 and the
  // block itself at 48.
  const size_t blockAt = 44;  // after the header and the selection
  struct Case {
    const char* what;
    std::string file;
  };
  std::vector<Case> cases;
  // Each pair is a selection byte and a value one above its limit: 48 for kits, 128 for the record
  // counts. Only the first entry names the pair type, which the others then take.
  for (auto [byte, value] : {std::pair{8, 49}, {2, 129}, {4, 129}, {7, 129}}) {
    std::string f = good;
    f[32 + byte] = static_cast<char>(value);
    cases.push_back({"selection out of bounds", f});
  }
  {
    std::string f = good;
    // The largest length allowed for a full bank is 16 + 128 * 2628 = 336400, a block header plus
    // the data at full size; this is one more.
    SetBe32(f, blockAt, 16 + 128 * 2628 + 1);  // longer than any block of that bank
    cases.push_back({"block length beyond its bank", f});
  }
  {
    std::string f = good;
    // This skips the length field and then 40 bytes of the block, which lands past its 16-byte
    // header, in the coded data.
    f[blockAt + 4 + 40] ^= 0x10;
    cases.push_back({"damaged block", f});
  }
  cases.push_back({"file cut inside the block", good.substr(0, blockAt + 1000)});
  // The last 132 bytes are knobs and trailer, so this cut falls in the edit buffers, after the
  // block has been read whole. It catches a loader that writes the bank to the image before the
  // rest of the file has been read.
  cases.push_back({"file cut inside the edit buffers", good.substr(0, good.size() - 1000)});

  for (const Case& c : cases) {
    auto target = std::make_unique<Img>();
    // The source image was filled with 1, so a different fill makes bytes copied from the file
    // visible.
    test::FillImage(*target, 9);
    const auto before = std::make_unique<Img>(*target);
    FileIORequest r;
    std::memset(r.rtcKnobs, 0x33, 128);
    LoadChangeFlags flags;
    g_trace.clear();
    EXPECT_FALSE(Load(c.file, *target, &r, &flags)) << c.what;
    EXPECT_EQ(g_trace, "FileIO: Load failed, load native failed\n") << c.what;
    EXPECT_EQ(std::memcmp(target->Data(), before->Data(), Img::kSize), 0) << c.what;
    EXPECT_EQ(r.type, 0) << c.what;
    // In the first case the file holds 49 in this byte, so a 0 shows that the refused selection
    // was not passed back.
    EXPECT_EQ(r.selection[8], 0) << c.what;
    EXPECT_EQ(r.rtcKnobs[5], 0x33) << c.what;
    EXPECT_FALSE(flags.AnyChanged()) << c.what;
  }
}

TEST_F(NativeFileTest, ShortNativeBodiesFailAndATrailerIsNotNeeded) {
  // The all-data cut at 2000000 lies inside the programs, after complete combinations and songs,
  // which must not be kept either. The kit's body ends at 32 + 25112 = 25144, so 25136 is just 8
  // bytes short.
  for (auto [type, cut] : {std::pair{FT_PROG, 1000}, {FT_ALL, 2000000}, {FT_DRUMKIT, 25136}}) {
    const std::string file = Save(type).substr(0, static_cast<size_t>(cut));
    auto target = std::make_unique<Img>();
    FileIORequest r;
    LoadChangeFlags flags;
    EXPECT_FALSE(Load(file, *target, &r, &flags)) << type;
    EXPECT_EQ(std::memcmp(target->Data(), std::make_unique<Img>()->Data(), Img::kSize), 0) << type;
  }
  // 32 + 1884 is 1916, so 1924 bytes hold the whole program and lack only the last 4 bytes of the
  // 1928-byte file.
  const std::string noTrailer = Save(FT_PROG).substr(0, 1924);
  auto target = std::make_unique<Img>();
  FileIORequest r;
  LoadChangeFlags flags;
  EXPECT_TRUE(Load(noTrailer, *target, &r, &flags));
}

TEST_F(NativeFileTest, RequestsNamingWhatDoesNotExistFailWithoutWriting) {
  struct Case {
    const char* what;
    int type;
    int index;
    ProjectSelection selection;
    uint8_t progBank, combiBank;
    const char* message;
  } cases[] = {
      {"program bank 6", FT_PROGBANK, 0, {}, 6, 0, "save native failed"},
      {"combination bank 4", FT_COMBIBANK, 0, {}, 0, 4, "save native failed"},
      {"kit 48", FT_DRUMKIT, 48, {}, 0, 0, "save native failed"},
      {"kit -1", FT_DRUMKIT, -1, {}, 0, 0, "save native failed"},
      {"pattern 4", FT_ARP, 4, {}, 0, 0, "save native failed"},
      {"pattern 1033", FT_ARP, 1033, {}, 0, 0, "save native failed"},
      {"song bank 5", FT_PROJECT, 0, Selection({0, 0, 0, 5, 1}), 0, 0, "save native failed"},
      {"49 kits", FT_PROJECT, 0, Selection({0, 0, 0, 0, 0, 0, 0, 0, 49}), 0, 0, "save native failed"},
      {"wrapped, 129 programs", FT_VSTBANK, 0, Selection({0, 0, 0, 0, 0, 1, 0, 129}), 0, 0, "save VST failed"},
      {"kind 0", 0, 0, {}, 0, 0, "invalid argument"},
      {"kind 19", 19, 0, {}, 0, 0, "invalid argument"},
      {"kind 21", FT_VQB_T26, 0, {}, 0, 0, "invalid argument"},
  };
  for (const Case& c : cases) {
    // Both selections are set for each case, so a bad bank number from one case cannot make the
    // next one fail.
    image->ProgramSelection()[0] = c.progBank;
    image->CombiSelection()[0] = c.combiBank;
    g_trace.clear();
    EXPECT_EQ(Save(c.type, c.index, c.selection), "") << c.what;
    EXPECT_EQ(g_trace, std::string("FileIO: Save failed, ") + c.message + "\n") << c.what;
  }
  FileIORequest noImage;
  noImage.type = FT_PROG;
  std::stringstream out;
  EXPECT_FALSE(FileIO::Save(out, 0, &noImage));
}

TEST_F(NativeFileTest, PatternNumbersStartAtTheFirstUserPattern) {
  // A pattern's record is its number less 5: 5 gives record 0 and 1032 gives record 1027, the last
  // one.
  const std::string first = Save(FT_ARP, 5), last = Save(FT_ARP, 1032);
  EXPECT_TRUE(SameBytes(first, 32, image->ArpPattern(0), 424));
  EXPECT_TRUE(SameBytes(last, 32, image->ArpPattern(1027), 424));

  // Loading takes the number from the request; one outside 5..1032 fails.
  auto target = std::make_unique<Img>();
  FileIORequest r;
  LoadChangeFlags flags;
  EXPECT_FALSE(Load(first, *target, &r, &flags, 4));
  EXPECT_FALSE(Load(first, *target, &r, &flags, 1033));
  // The file was saved as number 5 but is loaded as 6, so it must land in record 1.
  ASSERT_TRUE(Load(first, *target, &r, &flags, 6));
  EXPECT_EQ(std::memcmp(target->ArpPattern(1), image->ArpPattern(0), 424), 0);
  EXPECT_TRUE(flags.arpPatternsChanged);
}

TEST_F(NativeFileTest, LoadIndexesOutsideTheImageFail) {
  for (auto [type, index] : {std::pair{FT_PROGBANK, 6}, {FT_PROGBANK, -1}, {FT_COMBIBANK, 4}, {FT_DRUMKIT, 48}}) {
    // The save always uses valid banks and index 0, so a failure below comes from the load index
    // alone.
    image->ProgramSelection()[0] = 0;
    image->CombiSelection()[0] = 0;
    const std::string file = Save(type, 0);
    auto target = std::make_unique<Img>();
    FileIORequest r;
    LoadChangeFlags flags;
    EXPECT_FALSE(Load(file, *target, &r, &flags, index)) << type << " " << index;
  }
}

TEST_F(NativeFileTest, ChangeFlagsTellWhatDiffered) {
  const std::string all = Save(FT_ALL);
  auto target = std::make_unique<Img>(*image);
  FileIORequest r;
  std::memcpy(r.rtcKnobs, knobs, 128);
  LoadChangeFlags same;
  ASSERT_TRUE(Load(all, *target, &r, &same));
  EXPECT_FALSE(same.AnyChanged());

  // One flipped bit in bank 3 is enough: the load restores it and must flag that bank and no
  // other.
  target->Program(3, 77)[100] ^= 1;
  LoadChangeFlags one;
  ASSERT_TRUE(Load(all, *target, &r, &one));
  EXPECT_EQ(one.programBanks, (std::vector<bool>{false, false, false, true, false, false}));
  // With the expected flag cleared, AnyChanged covers the remaining ones in a single check.
  one.programBanks[3] = false;
  EXPECT_FALSE(one.AnyChanged());

  // The previous load made the target equal to the file again, so the changed knob is the only
  // difference left.
  r.rtcKnobs[9] ^= 1;
  LoadChangeFlags knob;
  ASSERT_TRUE(Load(all, *target, &r, &knob));
  EXPECT_TRUE(knob.otherChanged);

  LoadChangeFlags flags;
  // The indexes 6, 4 and 1 are each one past the end of their list; the throw must leave the flags
  // unset.
  EXPECT_THROW(flags.SetProgramBankChanged(6), std::out_of_range);
  EXPECT_THROW(flags.SetCombiBankChanged(4), std::out_of_range);
  EXPECT_THROW(flags.SetMultiBankChanged(1), std::out_of_range);
  EXPECT_FALSE(flags.AnyChanged());
}

// A stream buffer that accepts `limit` bytes and then refuses every write.
class LimitedBuf : public std::stringbuf {
 public:
  explicit LimitedBuf(size_t limit) : m_limit(limit) {}

 protected:
  // The room is counted from the bytes held, not from the write position, so going back to
  // overwrite is refused too once the limit is reached. A write that crosses the limit is cut, and
  // the short count makes the stream set badbit.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    const std::streamoff room = static_cast<std::streamoff>(m_limit) - static_cast<std::streamoff>(str().size());
    if (room <= 0) return 0;
    return std::stringbuf::xsputn(s, std::min<std::streamsize>(n, room));
  }
  // Single characters come this way when the put area is full, so the limit has to be tested here
  // as well.
  int_type overflow(int_type c) override {
    return str().size() >= m_limit ? traits_type::eof() : std::stringbuf::overflow(c);
  }

 private:
  size_t m_limit;
};

TEST_F(NativeFileTest, FailedWritesReturnFalseAndRestoreTheExceptionMask) {
  // With badbit in the mask a refused write throws inside Save, which must turn that into false
  // and restore the caller's mask.
  for (std::ios_base::iostate mask : {std::ios_base::goodbit, std::ios_base::badbit}) {
    // Limits 10 and 100 stop a 2672-byte combination in its header and in its body. At 5000 the
    // wrapped song, 60 + 2672 = 2732 bytes, fits and the save must succeed.
    for (size_t limit : {size_t(10), size_t(100), size_t(5000)}) {
      LimitedBuf buf(limit);
      std::ostream out(&buf);
      out.exceptions(mask);
      FileIORequest r;
      r.type = limit == 5000 ? FT_VSTSEQ : FT_COMBI;
      r.image = image.get();
      bool result = true;
      EXPECT_NO_THROW(result = FileIO::Save(out, 0, &r)) << limit;
      EXPECT_EQ(result, limit == 5000) << limit;
      EXPECT_EQ(out.exceptions(), mask);
    }
  }
  // The size patch of a stream that has already failed neither throws nor writes.
  std::stringstream failed;
  failed << "12345678";
  // The stream is failed after the patch object is made, so it is the destructor at the end of the
  // block that meets the failed stream.
  EXPECT_NO_THROW({
    ChunkSizePatch patch(failed);
    failed.setstate(std::ios_base::failbit);
  });
  EXPECT_EQ(failed.str(), "12345678");
}

TEST_F(NativeFileTest, WrappedFilesCarryANativeFileInside) {
  const std::string combi = Save(FT_VSTCOMBI);
  // The wrapper adds 60 bytes to the 2672 of the native combination. Both size fields leave out
  // their own first 8 bytes: 2732 - 8 = 2724 outside and 2672 - 8 = 2664 inside.
  ASSERT_EQ(combi.size(), 2732u);
  EXPECT_EQ(combi.substr(0, 4), "Ccnk");
  EXPECT_EQ(ReadBe32(combi, 4), 2724u);
  EXPECT_EQ(combi.substr(8, 4), "FPCh");
  EXPECT_EQ(combi.substr(16, 4), "YTSK");
  EXPECT_EQ(combi.substr(60, 4), "trc ");
  EXPECT_EQ(ReadBe32(combi, 64), 2664u);
  EXPECT_TRUE(combi.substr(60) == Save(FT_COMBI));

  const std::string bank = Save(FT_VSTBANK, 0, Selection({0x80, 0x80, 128, 0xFF, 128, 0x80, 0x80, 128, 48, 1, 1}));
  EXPECT_EQ(bank.substr(8, 4), "FBCh");
  EXPECT_EQ(bank.substr(160, 4), "trx ");
  EXPECT_EQ(ReadBe32(bank, 4), bank.size() - 8);
  // The inner file starts at 160 in a bank wrapper, so its size field is the total less 160 and
  // less 8.
  EXPECT_EQ(ReadBe32(bank, 164), bank.size() - 168);

  struct Case {
    const char* what;
    std::string file;
    int type;  // 0: the load fails
    const char* trace;
  };
  std::string fbchProgram = Save(FT_VSTPROG);
  fbchProgram.replace(8, 4, "FBCh");
  std::string fbchPadded = fbchProgram;
  // The FBCh code makes the loader look for the inner file at 160; 100 bytes inserted at 60 move
  // it exactly there. Without them the same file must fail.
  fbchPadded.insert(60, std::string(100, '\0'));
  std::string badInner = combi;
  // This damages the id inside the inner file, so the wrapper is still recognised and the message
  // is the VST one. Damaging the wrapper's own id, as below, gives the unknown format message
  // instead.
  badInner.replace(60 + 16, 4, "XXXX");
  std::string notAWrapper = combi;
  notAWrapper.replace(16, 4, "ABCD");
  std::string wrongSizes = Save(FT_VSTSEQ);
  // Both the outer size at 4 and the one at 56, just before the inner file, are wrong, and the
  // load must still succeed.
  SetBe32(wrongSizes, 4, 7);
  SetBe32(wrongSizes, 56, 99);
  const Case cases[] = {
      {"program wrapper", combi, FT_COMBI, ""},
      {"bank wrapper", bank, FT_PROJECT, ""},
      {"wrong byte and chunk sizes", wrongSizes, FT_SEQ, ""},
      {"FBCh in a program wrapper skips 160 bytes", fbchPadded, FT_PROG, ""},
      {"FBCh in a program wrapper without the padding", fbchProgram, 0, "FileIO: Load failed, load VST failed\n"},
      {"no native file inside", badInner, 0, "FileIO: Load failed, load VST failed\n"},
      {"wrong plug-in id", notAWrapper, 0, "FileIO: Load failed, unknown format\n"},
  };
  for (const Case& c : cases) {
    auto target = std::make_unique<Img>();
    FileIORequest r;
    LoadChangeFlags flags;
    g_trace.clear();
    EXPECT_EQ(Load(c.file, *target, &r, &flags), c.type != 0) << c.what;
    EXPECT_EQ(r.type, c.type) << c.what;
    EXPECT_EQ(g_trace, c.trace) << c.what;
  }
}

TEST_F(NativeFileTest, ProbeTellsTheKindAndRewindsOnFailure) {
  struct Case {
    const char* what;
    std::string bytes;
    bool found;
    int kind;
    uint8_t product;
  } cases[] = {
      {"native", Save(FT_PROG), true, FT_PROG, 149},
      {"wrapped", Save(FT_VSTSEQ), true, FT_SEQ, 149},
      {"bank file", Save(FT_VQB), true, FT_VQB, 149},
      {"sibling bank file", test::AsString(test::VqbFile(133).Bytes()), true, FT_VQB_T26, 133},
      {"27 bytes", Save(FT_VSTSEQ).substr(0, 27), false, 0, 0},
      {"text", std::string(200, 'x'), false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.bytes);
    int kind = -1;
    uint8_t product = 0xFF;
    EXPECT_EQ(FileIO::Probe(in, &kind, &product), c.found) << c.what;
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_EQ(product, c.product) << c.what;
    if (!c.found) {
      // The short and empty inputs run into the end of the stream, so Probe has to clear the state
      // as well as seek back; otherwise the caller could not try another reader on it.
      EXPECT_TRUE(in.good()) << c.what;
      EXPECT_EQ(in.tellg(), std::streampos(0)) << c.what;
    }
    // Both result pointers may be null when just the answer is wanted. A new stream is used
    // because a successful probe may have moved the first one.
    std::istringstream again(c.bytes);
    EXPECT_EQ(FileIO::Probe(again, nullptr, nullptr), c.found) << c.what;
  }

  // A name of its own: test runs of other builds share the temporary folder.
  const std::string path = ::testing::TempDir() + "/probe-" + std::to_string(std::random_device{}()) + ".TSKsq";
  {
    // The inner block closes the stream, so the data is on disk before ProbeFile opens the path by
    // name.
    std::ofstream f(path, std::ios::binary);
    const std::string seq = Save(FT_SEQ);
    f.write(seq.data(), static_cast<std::streamsize>(seq.size()));
  }
  int kind = 0;
  uint8_t product = 0;
  EXPECT_TRUE(FileIO::ProbeFile(path.c_str(), &kind, &product));
  EXPECT_EQ(kind, FT_SEQ);
  EXPECT_EQ(product, 149);
  std::remove(path.c_str());
  EXPECT_FALSE(FileIO::ProbeFile(path.c_str(), &kind, &product));
  // The kind still held FT_SEQ from the call before, so 0 shows that a file which cannot be opened
  // resets it.
  EXPECT_EQ(kind, 0);
}

TEST_F(NativeFileTest, BankFilesGoThroughTheBankFileClasses) {
  const std::string vqb = Save(FT_VQB);
  ASSERT_FALSE(vqb.empty());
  auto target = std::make_unique<Img>();
  FileIORequest r;
  LoadChangeFlags flags;
  ASSERT_TRUE(Load(vqb, *target, &r, &flags));
  EXPECT_EQ(r.type, FT_VQB);
  EXPECT_EQ(std::memcmp(target->ProgramBank(0), image->ProgramBank(0), Img::kProgramsSize), 0);
  EXPECT_TRUE(flags.programBanks[5]);

  std::string broken = vqb;
  // Half a bank file still starts like one, so the failure must be reported as a VQB load and not
  // as an unknown format, with the blank image left blank.
  broken.resize(broken.size() / 2);
  auto untouched = std::make_unique<Img>();
  FileIORequest r2;
  LoadChangeFlags flags2;
  g_trace.clear();
  EXPECT_FALSE(Load(broken, *untouched, &r2, &flags2));
  EXPECT_EQ(g_trace, "FileIO: Load failed, load VQB failed\n");
  EXPECT_EQ(std::memcmp(untouched->Data(), std::make_unique<Img>()->Data(), Img::kSize), 0);
}

}  // namespace
}  // namespace N58237

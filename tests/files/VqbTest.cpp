// Bank files of this synthesizer: the exported layout, the round trip through the importer, and
// the importer's handling of well-formed, unusual and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

#include "files/VqbExporter.h"
#include "files/VqbImporter.h"
#include "model/LoadChangeFlags.h"
#include "model/SynthMemoryImage.h"
#include "tests/files/VqbTestFile.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;
using test::PatternRecord;
using test::VqbFile;

constexpr size_t kBankFileRegionsEnd = Img::kSongsOffset;  // Global .. Combis travel in bank files

// Fills the whole image with bytes derived from the seed, so equal seeds give equal images and a
// record that lands in the wrong place shows up as a mismatch.
std::unique_ptr<Img> PatternImage(uint32_t seed) {
  auto img = std::make_unique<Img>();
  auto bytes = PatternRecord(Img::kSize, seed);
  std::memcpy(img->Data(), bytes.data(), bytes.size());
  return img;
}

// Kind 20 is the one these tests export successfully; 21 and 1 are refused further down. A failed
// export is recorded without stopping the caller, which then works on whatever was written.
std::string Export(const Img& img) {
  std::stringstream out;
  CVqbExporter exporter(&img, out);
  EXPECT_TRUE(exporter.Export(20));
  return out.str();
}

// Each char goes through uint8_t first: where char is signed, a byte such as 0x95 would otherwise
// widen to a negative value and set all the higher bits. Nothing checks the range, so at + 3 must
// lie inside the string.
uint32_t Be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
         uint32_t(uint8_t(s[at + 3]));
}
uint16_t Be16(const std::string& s, size_t at) { return uint16_t((uint8_t(s[at]) << 8) | uint8_t(s[at + 1])); }

// Reads from the start of the file. The error text is fetched on success as well as on failure,
// and the flags belong to the caller, who passes fresh ones to see the changes of one import
// alone.
bool Import(Img& img, LoadChangeFlags& flags, const std::string& file, std::string* error = nullptr) {
  std::istringstream in(file);
  CVqbImporter importer(&img, flags);
  const bool ok = importer.Import(in);
  if (error) *error = importer.LastError();
  return ok;
}

TEST(VqbExport, LayoutOfTheWholeFile) {
  auto img = PatternImage(1);
  const std::string f = Export(*img);
  // Fatal on purpose: the checks below index the string at fixed offsets, which is valid only when
  // the size is right.
  ASSERT_EQ(f.size(), 4451464u);
  // The explicit length 8 is needed because the literal holds zero bytes; without it the string
  // would end after \x95. That byte is 149, the product number VqbFile uses by default.
  EXPECT_EQ(f.substr(0, 8), std::string("YOVI\x95\x00\x02\x00", 8));
  EXPECT_EQ(f.substr(8, 8), std::string(8, '\0'));
  EXPECT_EQ(f.substr(16, 4), "VQB1");
  // The container's size leaves out the 16-byte file header and its own 12-byte header: 4451464 -
  // 28 = 4451436.
  EXPECT_EQ(Be32(f, 20), 4451436u);
  EXPECT_EQ(Be16(f, 24), 0);
  EXPECT_EQ(f[26], 4);

  struct Chunk {
    size_t at;
    const char* id;
    uint32_t size;
    uint16_t version;
    char byte10;
  };
  // Every chunk starts where the one before ends, at its offset + 12 + size: 28 + 12 + 1447056 =
  // 1447096. A bank chunk's size is the sum of its sub-chunks with their headers, so PRG1 is 6 *
  // (241164 + 12) = 1447056. Changing one record size therefore moves every later offset in both
  // tables.
  const Chunk chunks[] = {{28, "PRG1", 1447056, 0, 4},
                          {1447096, "CMB1", 1345632, 48, 4},
                          {2792740, "DKT1", 1205424, 48, 4},
                          {3998176, "ARP1", 435920, 48, 4},
                          {4434108, "GLB1", 17344, 48, 0}};
  for (const Chunk& c : chunks) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(f.substr(c.at, 4), c.id);
    EXPECT_EQ(Be32(f, c.at + 4), c.size);
    EXPECT_EQ(Be16(f, c.at + 8), c.version);
    EXPECT_EQ(f[c.at + 10], c.byte10);
  }
  // The Global record follows its chunk header directly.
  EXPECT_EQ(0, std::memcmp(f.data() + 4434120, img->Global(), Img::kGlobalSize));

  // One bank sub-chunk. Its size covers 12 bytes of bank information plus the records but not its
  // 12-byte header: 12 + 128 * 1884 = 241164. The records pointer refers into the source image,
  // which must outlive the table.
  struct Bank {
    size_t at;
    const char* id;
    uint32_t size, count, item, bankId;
    const uint8_t* records;
  };
  // The first bank of a chunk starts 12 bytes after it, so PRG1 at 28 has its bank 0 at 40, and
  // bank 5 follows five strides of 241164 + 12. Drum kits and arpeggio patterns are split in two:
  // the bank with id 0x20000 continues at kit 32 and at pattern 900.
  const Bank banks[] = {
      {40, "PBK1", 241164, 128, 1884, 0, img->ProgramBank(0)},
      {40 + 5 * 241176, "PBK1", 241164, 128, 1884, 5, img->ProgramBank(5)},
      {1447108, "CBK1", 336396, 128, 2628, 0, img->CombiBank(0)},
      {1447108 + 3 * 336408, "CBK1", 336396, 128, 2628, 3, img->CombiBank(3)},
      {2792752, "DBK1", 803596, 32, 25112, 0, img->DrumKit(0)},
      {2792752 + 803608, "DBK1", 401804, 16, 25112, 0x20000, img->DrumKit(32)},
      {3998188, "ABK1", 381612, 900, 424, 0, img->ArpPattern(0)},
      {3998188 + 381624, "ABK1", 54284, 128, 424, 0x20000, img->ArpPattern(900)},
  };
  for (const Bank& b : banks) {
    SCOPED_TRACE(b.at);
    EXPECT_EQ(f.substr(b.at, 4), b.id);
    EXPECT_EQ(Be32(f, b.at + 4), b.size);
    // Sub-chunks carry version 48 throughout, even inside PRG1, whose own chunk header has version
    // 0.
    EXPECT_EQ(Be16(f, b.at + 8), 48);
    EXPECT_EQ(Be32(f, b.at + 12), b.count);
    EXPECT_EQ(Be32(f, b.at + 16), b.item);
    EXPECT_EQ(Be32(f, b.at + 20), b.bankId);
    // The 12-byte header and the three 4-byte fields read above put the first record at offset 24.
    EXPECT_EQ(0, std::memcmp(f.data() + b.at + 24, b.records, size_t(b.count) * b.item));
  }
}

TEST(VqbExport, RefusesOtherKindsAndReportsStreamFailure) {
  auto img = PatternImage(2);
  std::stringstream out;
  CVqbExporter exporter(img.get(), out);
  // A refused kind must be turned down before the first write, since the stream is checked to be
  // still empty afterwards.
  EXPECT_FALSE(exporter.Export(21));
  EXPECT_FALSE(exporter.Export(1));
  EXPECT_TRUE(out.str().empty());

  CVqbExporter noImage(nullptr, out);
  EXPECT_FALSE(noImage.Export(20));

  std::stringstream failing;
  // The stream is already bad when the exporter gets it, so nothing can be written and Export has
  // to report that through its result.
  failing.setstate(std::ios::badbit);
  CVqbExporter broken(img.get(), failing);
  EXPECT_FALSE(broken.Export(20));
}

TEST(VqbRoundTrip, ExportedFileImportsBackToAnEqualImage) {
  auto source = PatternImage(3);
  const std::string file = Export(*source);

  // The target differs from the source in every record a bank file carries, and only there.
  auto target = std::make_unique<Img>(*source);
  // Zeroing makes the carried areas differ from the file, which the flag checks rely on: flags
  // follow changed contents, not mere writes. What lies behind this range keeps the source's
  // bytes.
  std::memset(target->Data(), 0, kBankFileRegionsEnd);

  LoadChangeFlags flags;
  std::string error;
  ASSERT_TRUE(Import(*target, flags, file, &error)) << error;
  // Comparing the full size shows two things at once: the carried areas were restored, and those
  // after them were left alone.
  EXPECT_EQ(0, std::memcmp(target->Data(), source->Data(), Img::kSize));
  for (int b = 0; b < 6; ++b) EXPECT_TRUE(flags.programBanks[b]);
  for (int b = 0; b < 4; ++b) EXPECT_TRUE(flags.combiBanks[b]);
  EXPECT_TRUE(flags.drumKitsChanged && flags.arpPatternsChanged && flags.globalChanged);
  EXPECT_FALSE(flags.multiBanks[0] || flags.otherChanged);

  // The same file again changes nothing.
  LoadChangeFlags again;
  ASSERT_TRUE(Import(*target, again, file));
  EXPECT_FALSE(again.AnyChanged());

  int code = -1;
  std::istringstream probe(file);
  EXPECT_TRUE(getVqbStreamInfoEx(probe, code));
  EXPECT_EQ(code, 2);
  // Recognition reads the 16-byte file header and the 12-byte container header and leaves the
  // stream right behind them, at the first chunk.
  EXPECT_EQ(probe.tellg(), 28);
}

// A bank file that the importer reads, small enough to build per case.
struct ImportCase {
  const char* name;
  // A function rather than ready bytes, so each file is built only when its case runs.
  std::function<std::vector<uint8_t>()> file;
  const char* error;  // null: the import succeeds
  // Called only after a successful import, with the untouched image, the imported one and the
  // flags. Cases that expect an error leave it null.
  std::function<void(const Img& before, const Img& after, const LoadChangeFlags&)> check;
};

// Two programs with seeds 10 and 11, so program n of the bank must equal PatternRecord(1884, 10 +
// n).
std::vector<uint8_t> ProgramsFile(uint32_t bankId, uint16_t bankVersion = 48) {
  return VqbFile().Begin("PRG1", 0).PatternBank("PBK1", bankVersion, 2, 1884, bankId, 10).End().Bytes();
}

bool Same(const Img& a, const Img& b, size_t offset, size_t size) {
  return std::memcmp(a.At(offset), b.At(offset), size) == 0;
}

const ImportCase kImportCases[] = {
    {"program bank 2 stores two programs", [] { return ProgramsFile(2); }, nullptr,
     [](const Img& before, const Img& after, const LoadChangeFlags& f) {
       EXPECT_EQ(0, std::memcmp(after.Program(2, 1), PatternRecord(1884, 11).data(), 1884));
       // Banks hold 128 programs, so 2 * 128 + 2 = 258 is the third program of bank 2, the first
       // one the file does not carry. It must keep its old bytes.
       EXPECT_TRUE(Same(before, after, Img::kProgramsOffset + (256 + 2) * 1884, 1884));
       EXPECT_TRUE(f.programBanks[2]);
       EXPECT_FALSE(f.programBanks[1] || f.combiBanks[0] || f.globalChanged);
     }},
    {"unknown 100-byte chunk between CMB1 and DKT1 is passed over",
     [] {
       // XTRA gets its size directly from Header, without Begin and End, so the 100 given there
       // must match the bytes that follow. The drum kit behind it arrives only if the importer
       // steps over exactly that many.
       return VqbFile()
           .Begin("CMB1", 48)
           .PatternBank("CBK1", 48, 1, 2628, 1, 20)
           .End()
           .Header("XTRA", 100, 48, 0)
           .Raw(std::vector<uint8_t>(100, 0xEE))
           .Begin("DKT1", 48)
           .PatternBank("DBK1", 48, 1, 25112, 0, 30)
           .End()
           .Bytes();
     },
     nullptr,
     [](const Img&, const Img& after, const LoadChangeFlags& f) {
       EXPECT_EQ(0, std::memcmp(after.Combi(1, 0), PatternRecord(2628, 20).data(), 2628));
       EXPECT_EQ(0, std::memcmp(after.DrumKit(0), PatternRecord(25112, 30).data(), 25112));
       EXPECT_TRUE(f.combiBanks[1] && f.drumKitsChanged);
     }},
    {"drum-kit bank 0x20000 of 20 fills kits 32..47 and drops four",
     [] { return VqbFile().Begin("DKT1", 48).PatternBank("DBK1", 48, 20, 25112, 0x20000, 40).End().Bytes(); }, nullptr,
     [](const Img& before, const Img& after, const LoadChangeFlags& f) {
       EXPECT_EQ(0, std::memcmp(after.DrumKit(32), PatternRecord(25112, 40).data(), 25112));
       // Seeds run up from 40 at kit 32, so kit 47 has 40 + 15 = 55. Seeds 56 to 59 belong to the
       // four kits that find no place, and the checks below make sure they did not spill into the
       // lower kits or the arpeggio patterns.
       EXPECT_EQ(0, std::memcmp(after.DrumKit(47), PatternRecord(25112, 55).data(), 25112));
       EXPECT_TRUE(Same(before, after, Img::kDrumKitsOffset, 32 * 25112));
       EXPECT_TRUE(Same(before, after, Img::kArpPatternsOffset, Img::kArpPatternsSize));
       EXPECT_TRUE(f.drumKitsChanged);
     }},
    {"arpeggio bank 0 of 1,028 fills every user pattern",
     [] { return VqbFile().Begin("ARP1", 48).PatternBank("ABK1", 48, 1028, 424, 0, 50).End().Bytes(); }, nullptr,
     [](const Img&, const Img& after, const LoadChangeFlags& f) {
       EXPECT_EQ(0, std::memcmp(after.ArpPattern(0), PatternRecord(424, 50).data(), 424));
       // Bank 0 is not limited to the 900 patterns the exporter puts there: 1,028 records run on
       // through the 128 places of the upper bank, up to index 1027.
       EXPECT_EQ(0, std::memcmp(after.ArpPattern(1027), PatternRecord(424, 50 + 1027).data(), 424));
       EXPECT_TRUE(f.arpPatternsChanged);
     }},
    {"program bank 6 is read and ignored", [] { return ProgramsFile(6); }, nullptr,
     [](const Img& before, const Img& after, const LoadChangeFlags& f) {
       EXPECT_TRUE(Same(before, after, 0, Img::kSize));
       EXPECT_FALSE(f.AnyChanged());
     }},
    {"combination chunk of version 32 in a product-149 file is skipped",
     [] {
       // The Global chunk comes second so that its arrival proves the skipped chunk was stepped
       // over by its size and did not end the import.
       return VqbFile()
           .Begin("CMB1", 32)
           .PatternBank("CBK1", 32, 1, 2628, 0, 60)
           .End()
           .Begin("GLB1", 48, 0)
           .Raw(PatternRecord(17344, 61))
           .End()
           .Bytes();
     },
     nullptr,
     [](const Img& before, const Img& after, const LoadChangeFlags& f) {
       EXPECT_TRUE(Same(before, after, Img::kCombisOffset, Img::kCombisSize));
       EXPECT_EQ(0, std::memcmp(after.Global(), PatternRecord(17344, 61).data(), 17344));
       EXPECT_TRUE(f.globalChanged);
       EXPECT_FALSE(f.combiBanks[0]);
     }},
    {"Global of another size is passed over",
     [] { return VqbFile().Begin("GLB1", 48, 0).Raw(PatternRecord(17343, 62)).End().Bytes(); }, nullptr,
     [](const Img& before, const Img& after, const LoadChangeFlags& f) {
       // The record is one byte short of 17344. It is left out as a whole, not copied in part, and
       // the import still succeeds.
       EXPECT_TRUE(Same(before, after, 0, Img::kSize));
       EXPECT_FALSE(f.AnyChanged());
     }},
    {"records of another item size are skipped",
     [] { return VqbFile().Begin("PRG1", 0).PatternBank("PBK1", 48, 2, 1000, 0, 63).End().Bytes(); }, nullptr,
     [](const Img&, const Img&, const LoadChangeFlags& f) { EXPECT_FALSE(f.AnyChanged()); }},
    {"mismatched sub-chunk is dropped",
     [] { return VqbFile().Begin("PRG1", 0).PatternBank("CBK1", 48, 1, 2628, 0, 64).End().Bytes(); }, nullptr,
     [](const Img&, const Img&, const LoadChangeFlags& f) { EXPECT_FALSE(f.AnyChanged()); }},

    {"27-byte file",
     [] {
       auto f = ProgramsFile(0);
       // One byte less than the two headers need, 16 + 12 = 28.
       f.resize(27);
       return f;
     },
     "[Import VQB] illegal size", nullptr},
    {"container size 0",
     [] {
       auto f = ProgramsFile(0);
       f.resize(28);
       return f;
     },
     "[Import VQB] illegal parameter size", nullptr},
    {"container size beyond the file",
     [] {
       auto f = ProgramsFile(0);
       // Byte 23 is the lowest byte of the container size at 20 to 23, so the container now claims
       // one byte more than the file has.
       f[23] += 1;
       return f;
     },
     "[Import VQB] illegal parameter size", nullptr},
    {"bad magic",
     [] {
       auto f = ProgramsFile(0);
       f[0] = 'X';
       return f;
     },
     "[Import VQB] unknown format", nullptr},
    {"byte 5 not zero",
     [] {
       auto f = ProgramsFile(0);
       f[5] = 1;
       return f;
     },
     "[Import VQB] unknown format", nullptr},
    {"container not VQB1",
     [] {
       auto f = ProgramsFile(0);
       f[19] = '2';
       return f;
     },
     "[Import VQB] unknown format", nullptr},
    {"unknown product", [] { return VqbFile(150).Begin("PRG1", 0).End().Bytes(); }, "[Import VQB] unknown product ID",
     nullptr},
    {"version 2.1", [] { return VqbFile(149, 2, 1).Begin("PRG1", 0).End().Bytes(); },
     "[Import VQB] unknown version number", nullptr},
    {"container version 1",
     [] {
       auto f = ProgramsFile(0);
       // Bytes 24 and 25 hold the container version, high byte first, so this turns version 0 into
       // 1.
       f[25] = 1;
       return f;
     },
     "[Import VQB] unknown VQB version number", nullptr},
    {"chunk payload beyond the container",
     [] {
       auto f = ProgramsFile(0);
       f.resize(f.size() - 1);
       // The container size shrinks along with the file, so the container itself still fits and
       // the error must come from the chunk: PRG1 claims 3792 bytes and only 3791 are left.
       f[23] -= 1;
       return f;
     },
     "[Import VQB] illegal parameter size", nullptr},
    {"sub-chunk size below 12",
     [] { return VqbFile().Begin("PRG1", 0).Header("PBK1", 11, 48, 0).Raw(std::vector<uint8_t>(12)).End().Bytes(); },
     "[Import VQB] illegal parameter size", nullptr},
    {"count times item size beyond the sub-chunk",
     [] { return VqbFile().Begin("PRG1", 0).Bank("PBK1", 48, 3, 1884, 0, PatternRecord(2 * 1884, 1)).End().Bytes(); },
     "[Import VQB] illegal parameter size", nullptr},
    {"count times item size wraps in 32 bits",
     [] {
       // 0x10000 * 0x10000 is 2^32, which becomes 0 in 32 bits and would seem to fit the 64 bytes
       // present. The importer must reject it, so the product has to be judged without that wrap.
       return VqbFile().Begin("PRG1", 0).Bank("PBK1", 48, 0x10000, 0x10000, 0, PatternRecord(64, 1)).End().Bytes();
     },
     "[Import VQB] illegal parameter size", nullptr},
    {"item size 0", [] { return VqbFile().Begin("PRG1", 0).Bank("PBK1", 48, 5, 0, 0, {}).End().Bytes(); },
     "[Import VQB] illegal parameter size", nullptr},
    {"5 stray bytes after the last sub-chunk",
     [] {
       // End counts the stray bytes into PRG1, where they are too few for another 12-byte
       // sub-chunk header. The whole file fails, although the bank before them is sound.
       return VqbFile().Begin("PRG1", 0).PatternBank("PBK1", 48, 1, 1884, 0, 1).Raw({1, 2, 3, 4, 5}).End().Bytes();
     },
     "[Import VQB] illegal parameter size", nullptr},
    {"empty bank chunk", [] { return VqbFile().Begin("PRG1", 0).End().Bytes(); }, "[Import VQB] illegal parameter size",
     nullptr},
    {"good bank followed by a damaged one changes nothing",
     [] {
       // The program bank is valid and comes first, while the combination bank claims two records
       // and holds one. Import must therefore not let the first bank reach the image before the
       // rest has been checked.
       return VqbFile()
           .Begin("PRG1", 0)
           .PatternBank("PBK1", 48, 2, 1884, 0, 70)
           .End()
           .Begin("CMB1", 48)
           .Bank("CBK1", 48, 2, 2628, 0, PatternRecord(2628, 71))
           .End()
           .Bytes();
     },
     "[Import VQB] illegal parameter size", nullptr},
};

TEST(VqbImport, ExamplesAndDamagedFiles) {
  const auto before = PatternImage(7);
  for (const ImportCase& c : kImportCases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own copy, so no case sees what an earlier one imported.
    auto img = std::make_unique<Img>(*before);
    LoadChangeFlags flags;
    std::string error;
    const auto file = c.file();
    const bool ok = Import(*img, flags, test::AsString(file), &error);
    if (c.error) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, c.error);
      // A file that fails leaves the image and the flags as they were.
      EXPECT_EQ(0, std::memcmp(img->Data(), before->Data(), Img::kSize));
      EXPECT_FALSE(flags.AnyChanged());
    } else {
      EXPECT_TRUE(ok) << error;
      if (c.check) c.check(*before, *img, flags);
    }
    // Recognition looks at the two headers only.
    int code = -1;
    std::istringstream probe(test::AsString(file));
    const bool known = getVqbStreamInfoEx(probe, code);
    // The size test must stay first, as it guards the indexing after it. The bytes compared are
    // those the cases alter, so a new case that damages another header byte needs it added here.
    // Files with sound headers but broken sizes or chunks count as recognized even though their
    // import fails.
    const bool headersGood = file.size() >= 28 && file[0] == 'Y' && file[5] == 0 && file[4] == 149 && file[6] == 2 &&
                             file[7] == 0 && file[19] == '1' && file[25] == 0;
    EXPECT_EQ(known, headersGood);
  }
}

TEST(VqbImport, FileStartsAtTheStreamsPosition) {
  auto img = std::make_unique<Img>();
  LoadChangeFlags flags;
  std::istringstream in("prefix" + test::AsString(ProgramsFile(1)));
  // Skips the six letters of the prefix. Header offsets and size checks have to count from here,
  // not from the beginning of the stream.
  in.seekg(6);
  CVqbImporter importer(img.get(), flags);
  ASSERT_TRUE(importer.Import(in)) << importer.LastError();
  EXPECT_EQ(0, std::memcmp(img->Program(1, 0), PatternRecord(1884, 10).data(), 1884));
}

TEST(VqbImport, NoImageFails) {
  LoadChangeFlags flags;
  // The constructor accepts a null image; the failure shows only in the result of Import, and the
  // file is a good one so that nothing else can cause it.
  CVqbImporter importer(nullptr, flags);
  std::istringstream in(test::AsString(ProgramsFile(0)));
  EXPECT_FALSE(importer.Import(in));
}

}  // namespace
}  // namespace N58237

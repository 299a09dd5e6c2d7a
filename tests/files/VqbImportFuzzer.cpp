// Fuzzes bank-file loading. Most inputs are a recipe for a well-formed bank file of this
// synthesizer or of the sibling model: chunks of programs, combinations, drum kits, arpeggio
// patterns, Global and unknown ones, with bank numbers, versions and item sizes mostly right and
// now and then wrong, records from the input's bytes, every size filled in; then perhaps damaged
// at one place. The rest are loaded as they are.
// Oracles: an undamaged file loads; for this synthesizer's files the image then holds exactly the
// records the file places (the last one wins); a load flags exactly the areas it changed; a load
// that fails leaves image, request and flags as they were. Every input starts from the same image.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/FileIO.h"
#include "files/T26Convert.h"
#include "files/VqbFormat.h"
#include "model/SynthMemoryImage.h"
#include "tests/files/FuzzImageOracle.h"
#include "tests/files/FuzzInput.h"
#include "tests/files/VqbTestFile.h"

namespace {

using namespace N58237;
using Img = SynthMemoryImage;
using test::FuzzCheck;

struct Placed {
  size_t offset;
  std::vector<uint8_t> bytes;
};

struct Kind {
  const char* chunk;
  const char* bank;
};
constexpr Kind kKinds[] = {{"PRG1", "PBK1"}, {"CMB1", "CBK1"}, {"DKT1", "DBK1"}, {"ARP1", "ABK1"}};

// Adds one bank chunk to the file and, for this synthesizer, the records it places.
void AddBankChunk(test::FuzzInput& in, test::VqbFile& file, int kind, bool teska, std::vector<Placed>& placed) {
  const uint16_t version = teska ? kVqbVersionTeska : kVqbVersionT26;
  const bool chunkOk = !in.OneIn(8);
  const uint16_t chunkVersion = kind == 0 ? kVqbProgramChunkVersion : version;
  file.Begin(kKinds[kind].chunk, chunkOk ? chunkVersion : uint16_t(chunkVersion + 1));
  const int banks = 1 + static_cast<int>(in.Below(2));
  for (int b = 0; b < banks; ++b) {
    const bool subOk = !in.OneIn(8), bankVersionOk = !in.OneIn(8), sizeOk = !in.OneIn(8);
    size_t itemSize = 0, recordSize = 0, region = 0;
    uint32_t bankId = 0, first = 0, capacity = 0, count = 0;
    // Drum kits and arpeggio patterns: bank 0, the upper bank (records from upperFirst on) or
    // otherId; 1 to maxCount records.
    auto splitBank = [&](size_t size, size_t offset, uint32_t upperFirst, uint32_t total, uint32_t otherId,
                         uint32_t maxCount) {
      const uint32_t ids[] = {0, kVqbUpperBankId, otherId};
      recordSize = size;
      bankId = ids[in.Below(3)];
      first = bankId == kVqbUpperBankId ? upperFirst : 0;
      region = offset + first * size;
      capacity = total - first;
      count = 1 + in.Below(maxCount);
    };
    switch (kind) {
      case 0:
        itemSize = teska ? Img::kProgramSize : kT26ProgramSize;
        recordSize = Img::kProgramSize;
        bankId = in.Below(7);  // 6 does not exist
        region = Img::kProgramsOffset + bankId * Img::kProgramBankSize;
        capacity = Img::kSoundsPerBank;
        count = 1 + in.Below(3);
        break;
      case 1:
        itemSize = teska ? Img::kCombiSize : kT26CombiSize;
        recordSize = Img::kCombiSize;
        bankId = in.Below(5);
        region = Img::kCombisOffset + bankId * Img::kCombiBankSize;
        capacity = Img::kSoundsPerBank;
        count = 1 + in.Below(3);
        break;
      case 2:
        itemSize = teska ? Img::kDrumKitSize : kT26DrumKitSize;
        splitBank(Img::kDrumKitSize, Img::kDrumKitsOffset, kVqbUpperDrumKitFirst, Img::kDrumKitCount, 1, 2);
        break;
      default:
        itemSize = Img::kArpPatternSize;
        splitBank(Img::kArpPatternSize, Img::kArpPatternsOffset, kVqbUpperArpPatternFirst, Img::kArpPatternCount, 5, 4);
        break;
    }
    if (!sizeOk) itemSize += 1 + in.Below(4);
    std::vector<uint8_t> records = in.Content(count * itemSize);
    uint8_t* record = records.data();
    for (uint32_t r = 0; r < count; ++r, record += itemSize)
      for (size_t i = 0; i < itemSize; ++i) record[i] = static_cast<uint8_t>(record[i] + r + b);
    file.Bank(subOk ? kKinds[kind].bank : "XBK1", bankVersionOk ? version : uint16_t(version + 1), count,
              static_cast<uint32_t>(itemSize), bankId, records);
    const bool bankExists = kind == 0 ? bankId < 6 : kind == 1 ? bankId < 4 : bankId == 0 || bankId == kVqbUpperBankId;
    if (teska && chunkOk && subOk && bankVersionOk && sizeOk && bankExists)
      for (uint32_t i = 0; i < count && i < capacity; ++i)
        placed.push_back({region + i * recordSize,
                          std::vector<uint8_t>(records.begin() + i * itemSize, records.begin() + (i + 1) * itemSize)});
  }
  file.End();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Img* const pristine = [] {
    auto* p = new Img;
    test::FillPristine(*p);
    return p;
  }();
  static Img* const image = new Img(*pristine);
  static Img* const expected = new Img(*pristine);  // restored to pristine after each use

  if (size == 0) return 0;
  test::FuzzInput in(data + 1, size - 1);
  // The file to load: the input itself when it is raw, else the one built here.
  const uint8_t* fileData = data + 1;
  size_t fileSize = size - 1;
  std::vector<uint8_t> bytes;
  bool damaged = true, teska = true;
  std::vector<Placed> placed;
  if (data[0] % 4 != 0) {
    teska = !in.OneIn(3);
    const uint8_t how = in.Byte();
    const uint32_t where = in.Below(65536) << 4 | (in.Byte() & 15);
    const uint8_t value = in.Byte();
    test::VqbFile file(teska ? kVqbProductTeska : kVqbProductT26);
    const int chunks = 1 + static_cast<int>(in.Below(4));
    for (int c = 0; c < chunks; ++c) {
      const uint32_t what = in.Below(6);
      if (what < 4) {
        AddBankChunk(in, file, static_cast<int>(what), teska, placed);
      } else if (what == 4) {
        const bool ok = !in.OneIn(8);
        file.Begin("GLB1", ok ? (teska ? kVqbVersionTeska : kVqbVersionT26) : 1);
        std::vector<uint8_t> global = in.Content(Img::kGlobalSize);
        for (auto& v : global) v = static_cast<uint8_t>(v + c);
        file.Raw(global).End();
        if (teska && ok) placed.push_back({Img::kGlobalOffset, global});
      } else {
        file.Begin("XTRA", 0).Raw(in.Content(in.Below(100))).End();
      }
    }
    bytes = file.Bytes();
    damaged = how % 2 != 0;
    const size_t at = where % bytes.size();
    switch (how % 6) {
      case 1:
        bytes[at] = static_cast<uint8_t>(bytes[at] ^ (1 << (value % 8)));
        break;
      case 3:
        bytes[at] = value;
        break;
      case 5:
        bytes.resize(at);
        break;
    }
    fileData = bytes.data();
    fileSize = bytes.size();
  }

  FileIORequest request;
  request.image = image;
  LoadChangeFlags flags;
  test::MemoryStream stream(fileData, fileSize);
  const bool loaded = FileIO::Load(stream, 0, &request, &flags);
  if (!loaded) {
    FuzzCheck(damaged);
    FuzzCheck(std::memcmp(image->Data(), pristine->Data(), Img::kSize) == 0);
    FuzzCheck(request.type == 0 && !flags.AnyChanged());
    return 0;
  }
  if (!damaged) {
    FuzzCheck(request.type == (teska ? FT_VQB : FT_VQB_T26));
    if (teska) {
      // The records the file places, the last one at a place winning; everything else as before.
      // Compared where the image may differ from the pristine one: in the flagged areas and in the
      // placed records. Everywhere else the check below finds the image pristine, and nothing was
      // placed there, so that is what is expected.
      for (const Placed& p : placed) std::memcpy(expected->At(p.offset), p.bytes.data(), p.bytes.size());
      bool same = true;
      for (const auto& [offset, length] : test::FlaggedAreas(flags))
        same = same && std::memcmp(image->At(offset), expected->At(offset), length) == 0;
      for (const Placed& p : placed)
        same = same && std::memcmp(image->At(p.offset), expected->At(p.offset), p.bytes.size()) == 0;
      for (const Placed& p : placed) std::memcpy(expected->At(p.offset), pristine->At(p.offset), p.bytes.size());
      FuzzCheck(same);
    }
  }
  test::CheckFlagsMatchImage(*image, *pristine, flags, false);
  return 0;
}

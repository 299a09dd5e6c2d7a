// Fuzzes FileIO::Load (and Probe and LoadChunk) with native, project and wrapped files. Most inputs are a
// recipe: a kind, its bank, kit or pattern index, a project selection and the contents of its
// areas, saved by FileIO::Save into a well-formed file (real LZH blocks, sizes filled in), then
// perhaps damaged at one place. The rest are loaded as they are.
// Oracles: an undamaged file loads, and what it loaded is what the file holds; a load that
// succeeds flags exactly the areas it changed; a load that fails leaves image, request and flags
// as they were. Every input starts from the same image.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/FileIO.h"
#include "model/SynthMemoryImage.h"
#include "tests/files/FuzzImageOracle.h"
#include "tests/files/FuzzInput.h"

namespace {

using namespace N58237;
using Img = SynthMemoryImage;
using test::FuzzCheck;

struct Area {
  size_t offset;
  size_t size;
};

// The areas a kind holds, written independently of the file code.
std::vector<Area> AreasOf(int kind, int index, const ProjectSelection& s) {
  std::vector<Area> a;
  auto tail = [&](bool global) {
    a.push_back({Img::kCurrentCombiOffset, Img::kCombiSize});
    a.push_back({Img::kCurrentSongTimbreOffset, Img::kSongTimbreSize});
    a.push_back({Img::kCurrentProgramOffset, Img::kProgramSize});
    a.push_back({Img::kModeSelectionsOffset, 3 * Img::kModeSelectionSize});
    if (global) a.push_back({Img::kGlobalOffset, Img::kGlobalSize});
    a.push_back({Img::kModeOffset, 1});
  };
  switch (kind) {
    case FT_PROJECT:
      for (int b = 0; b < Img::kCombiBankCount; ++b)
        if (s[2] && ((s[0] & 0x80) || (s[0] >> b & 1)))
          a.push_back({Img::kCombisOffset + b * Img::kCombiBankSize, s[2] * Img::kCombiSize});
      if (s[4]) a.push_back({Img::kSongsOffset, s[4] * Img::kSongSize});
      for (int b = 0; b < Img::kProgramBankCount; ++b)
        if (s[7] && ((s[5] & 0x80) || (s[5] >> b & 1)))
          a.push_back({Img::kProgramsOffset + b * Img::kProgramBankSize, s[7] * Img::kProgramSize});
      if (s[8]) a.push_back({Img::kDrumKitsOffset, Img::kDrumKitsSize});
      if (s[9]) a.push_back({Img::kArpPatternsOffset, Img::kArpPatternsSize});
      tail(s[10] != 0);
      break;
    case FT_ALLSEQ:
      a.push_back({Img::kSongsOffset, Img::kSongsSize});
      break;
    case FT_PROGBANK:
      a.push_back({Img::kProgramsOffset + index * Img::kProgramBankSize, Img::kProgramBankSize});
      break;
    case FT_COMBIBANK:
      a.push_back({Img::kCombisOffset + index * Img::kCombiBankSize, Img::kCombiBankSize});
      break;
    case FT_PROG:
      a.push_back({Img::kCurrentProgramOffset, Img::kProgramSize});
      a.push_back({Img::kProgramSelectionOffset, Img::kModeSelectionSize});
      break;
    case FT_COMBI:
      a.push_back({Img::kCurrentCombiOffset, Img::kCombiSize});
      a.push_back({Img::kCombiSelectionOffset, Img::kModeSelectionSize});
      break;
    case FT_SEQ:
      a.push_back({Img::kCurrentSongTimbreOffset, Img::kSongTimbreSize});
      a.push_back({Img::kMultiSelectionOffset, Img::kModeSelectionSize});
      break;
    case FT_ALLARP:
      a.push_back({Img::kArpPatternsOffset, Img::kArpPatternsSize});
      break;
    case FT_DRUMKIT:
      a.push_back({Img::kDrumKitsOffset + index * Img::kDrumKitSize, Img::kDrumKitSize});
      break;
    case FT_ARP:
      a.push_back({Img::kArpPatternsOffset + (index - 5) * Img::kArpPatternSize, Img::kArpPatternSize});
      break;
  }
  return a;
}

struct Recipe {
  int saveType = 0;  // what Save writes (a wrapper type for wrapped files)
  int kind = 0;      // the native kind inside
  int index = 0;
  ProjectSelection selection;
  uint8_t knobs[128] = {};
};

Recipe ChooseRecipe(test::FuzzInput& in) {
  // Small files only: the kinds of whole banks and regions (hundreds of KB of raw areas) read
  // through the same steps, and reach the fuzzer as seeds loaded as they are.
  static const int kSmall[] = {FT_PROJECT, FT_PROJECT, FT_PROJECT, FT_PROJECT, FT_PROJECT, FT_PROG,     FT_COMBI,
                               FT_SEQ,     FT_DRUMKIT, FT_ARP,     FT_VSTBANK, FT_VSTPROG, FT_VSTCOMBI, FT_VSTSEQ};
  Recipe r;
  r.saveType = kSmall[in.Below(sizeof kSmall / sizeof kSmall[0])];
  r.kind = r.saveType == FT_VSTBANK    ? FT_PROJECT
           : r.saveType == FT_VSTPROG  ? FT_PROG
           : r.saveType == FT_VSTCOMBI ? FT_COMBI
           : r.saveType == FT_VSTSEQ   ? FT_SEQ
                                       : r.saveType;
  if (r.kind == FT_PROGBANK) r.index = static_cast<int>(in.Below(Img::kProgramBankCount));
  if (r.kind == FT_COMBIBANK) r.index = static_cast<int>(in.Below(Img::kCombiBankCount));
  if (r.kind == FT_DRUMKIT) r.index = static_cast<int>(in.Below(Img::kDrumKitCount));
  if (r.kind == FT_ARP) r.index = 5 + static_cast<int>(in.Below(Img::kArpPatternCount));
  if (r.kind == FT_PROJECT) {
    // A few records per bank keep inputs fast.
    ProjectSelection& s = r.selection;
    // One bank of each (bits 4 and 6 name none), or now and then all of them.
    s[0] = in.OneIn(64) ? 0x80 : static_cast<uint8_t>(1u << in.Below(5));
    s[2] = static_cast<uint8_t>(in.Below(3));
    s[3] = 0xFF;
    s[4] = static_cast<uint8_t>(in.Below(3));
    s[5] = in.OneIn(64) ? 0x80 : static_cast<uint8_t>(1u << in.Below(7));
    s[7] = static_cast<uint8_t>(in.Below(3));
    s[10] = in.Byte() & 1;
    // Drum kits and patterns (1.6 MB of blocks) would slow every input down; their blocks take
    // the same path as the banks', and their areas come in with the kinds of their own.
  }
  for (uint8_t& k : r.knobs) k = in.Byte();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The image and its pristine copy are set up once and restored after every input.
  static Img* const pristine = [] {
    auto* p = new Img;
    test::FillPristine(*p);
    return p;
  }();
  static Img* const image = new Img(*pristine);

  // The saved file's storage, emptied for every input and kept only to spare a new buffer.
  static test::ReusedOutput* const out = new test::ReusedOutput;

  if (size == 0) return 0;
  test::FuzzInput in(data + 1, size - 1);
  const bool raw = data[0] % 4 == 0;
  Recipe recipe;
  std::vector<Area> areas;
  std::vector<std::vector<uint8_t>> contents;
  // The file to load: the input itself when it is raw, else what Save wrote.
  const char* fileData = reinterpret_cast<const char*>(data + 1);
  size_t fileSize = size - 1;
  bool damaged = true;
  bool cutShort = false;
  if (!raw) {
    recipe = ChooseRecipe(in);
    const uint8_t how = in.Byte();
    const uint32_t where = in.Below(65536) << 8 | in.Byte();
    const uint8_t value = in.Byte();
    // Each area's contents: the input's bytes, or now and then what the image holds already.
    areas = AreasOf(recipe.kind, recipe.index, recipe.selection);
    for (size_t i = 0; i < areas.size(); ++i) {
      std::vector<uint8_t> bytes;
      if (in.OneIn(8)) {
        bytes.assign(pristine->At(areas[i].offset), pristine->At(areas[i].offset) + areas[i].size);
      } else {
        bytes = in.Content(areas[i].size);
        for (auto& b : bytes) b = static_cast<uint8_t>(b + i);
      }
      std::memcpy(image->At(areas[i].offset), bytes.data(), bytes.size());
      contents.push_back(std::move(bytes));
    }
    // A bank file holds the bank that the image's selection names.
    if (recipe.kind == FT_PROGBANK) image->ProgramSelection()[0] = static_cast<uint8_t>(recipe.index);
    if (recipe.kind == FT_COMBIBANK) image->CombiSelection()[0] = static_cast<uint8_t>(recipe.index);
    FileIORequest save;
    save.type = recipe.saveType;
    save.index = recipe.index;
    save.image = image;
    save.selection = recipe.selection;
    std::memcpy(save.rtcKnobs, recipe.knobs, sizeof save.rtcKnobs);
    out->Clear();
    const bool saved = FileIO::Save(*out, 0, &save);
    for (const Area& a : areas) std::memcpy(image->At(a.offset), pristine->At(a.offset), a.size);
    std::memcpy(image->At(Img::kModeSelectionsOffset), pristine->At(Img::kModeSelectionsOffset),
                3 * Img::kModeSelectionSize);
    FuzzCheck(saved);
    std::string& file = out->Bytes();
    // Damage: none (half the time), a bit, a byte, a cut, or a project selection out of bounds.
    damaged = how % 2 != 0;
    const size_t at = file.empty() ? 0 : where % file.size();
    switch (how % 10) {
      case 1:
      case 3:
        file[at] = static_cast<char>(file[at] ^ (1 << (value % 8)));
        break;
      case 5:
        file[at] = static_cast<char>(value);
        break;
      case 7:
        file.resize(at);
        cutShort = true;
        break;
      case 9:
        if (recipe.saveType == FT_PROJECT) file[32 + 2 + 2 * (value % 4)] = static_cast<char>(129);
        break;
    }
    fileData = file.data();
    fileSize = file.size();
  }

  FileIORequest request;
  request.image = image;
  request.index = recipe.index;
  request.selection[11] = 0x5A;
  request.rtcKnobs[0] = 0xA5;
  const FileIORequest before = request;

  // As a host chunk: a file saved whole loads, a cut one never does, and one refused changes
  // nothing. What it loads is checked below through Load, which takes every chunk it takes.
  bool chunkTaken = false;
  {
    FileIORequest chunkRequest = request;
    LoadChangeFlags chunkFlags;
    test::MemoryStream chunk(fileData, fileSize);
    chunkTaken = FileIO::LoadChunk(chunk, 0, &chunkRequest, &chunkFlags);
    if (!raw && !damaged) FuzzCheck(chunkTaken);
    if (cutShort) FuzzCheck(!chunkTaken);
    if (chunkTaken) {
      test::CheckFlagsMatchImage(*image, *pristine, chunkFlags,
                                 std::memcmp(chunkRequest.rtcKnobs, before.rtcKnobs, 128) != 0);
    } else {
      FuzzCheck(std::memcmp(image->Data(), pristine->Data(), Img::kSize) == 0 && !chunkFlags.AnyChanged());
    }
  }
  LoadChangeFlags flags;
  test::MemoryStream probe(fileData, fileSize);
  int probedKind = 0;
  uint8_t product = 0;
  const bool probed = FileIO::Probe(probe, &probedKind, &product);
  test::MemoryStream stream(fileData, fileSize);
  const bool loaded = FileIO::Load(stream, 0, &request, &flags);
  FuzzCheck(!chunkTaken || loaded);

  if (!loaded) {
    FuzzCheck(damaged);
    FuzzCheck(std::memcmp(image->Data(), pristine->Data(), Img::kSize) == 0);
    FuzzCheck(request.type == before.type && request.index == before.index &&
              std::memcmp(request.selection.bytes, before.selection.bytes, 12) == 0 &&
              std::memcmp(request.rtcKnobs, before.rtcKnobs, 128) == 0 && !flags.AnyChanged());
    return 0;
  }
  FuzzCheck(probed && probedKind == request.type);
  if (!damaged) {
    FuzzCheck(request.type == recipe.kind && product == FileIO::kProductTeska);
    for (size_t i = 0; i < areas.size(); ++i)
      FuzzCheck(std::memcmp(image->At(areas[i].offset), contents[i].data(), areas[i].size) == 0);
    if (recipe.kind == FT_PROJECT) {
      FuzzCheck(std::memcmp(request.selection.bytes, recipe.selection.bytes, 12) == 0);
      FuzzCheck(std::memcmp(request.rtcKnobs, recipe.knobs, 128) == 0);
    }
  }
  test::CheckFlagsMatchImage(*image, *pristine, flags, std::memcmp(request.rtcKnobs, before.rtcKnobs, 128) != 0);
  return 0;
}

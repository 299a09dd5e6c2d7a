/*
 * Moves a whole memory image between a file or a byte buffer and the simulated instrument.
 * LoadMemoryFile checks the file's length, reads it and hands the bytes to ApplyMemoryImage, which
 * checks them again before it copies record by record; ReadMemoryImage goes the other way. The
 * copies take no lock here, so the caller must see that the instrument is not in use meanwhile.
 */
#include "tools/winmm-standin/MemoryFile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "model/SynthMemoryImage.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/SimulatedTeska.h"

namespace winmm_standin {

namespace {
using Image = N58237::SynthMemoryImage;

// The simulator keeps the instrument's record sizes; they must be the image's.
static_assert(Image::kProgramSize == CSimulatedTeska::kProgramSize);
// Each copy below takes its length from the image and its target from the simulator, so a smaller
// record there would be overrun.
static_assert(Image::kCombiSize == CSimulatedTeska::kCombiSize);
static_assert(Image::kSongTimbreSize == CSimulatedTeska::kSongTimbreSize);
static_assert(Image::kGlobalSize == CSimulatedTeska::kGlobalSize);
static_assert(Image::kDrumKitSize == CSimulatedTeska::kDrumKitSize);
static_assert(Image::kArpPatternSize == CSimulatedTeska::kArpPatternSize);
// The copy loops run to the image's counts and use them to index the simulator's memory.
static_assert(Image::kProgramBankCount == CSimulatedTeska::kProgramBanks);
static_assert(Image::kCombiBankCount == CSimulatedTeska::kCombiBanks);
static_assert(Image::kSongCount == CSimulatedTeska::kSongs);
static_assert(Image::kDrumKitCount == CSimulatedTeska::kDrumKits);
static_assert(Image::kArpPatternCount == CSimulatedTeska::kArpPatterns);

constexpr size_t kSongFlag = Image::kSongEmptyFlagOffset;

// Song records lie end to end: song 2 starts two kSongSize after kSongsOffset.
size_t SongAt(int song) { return Image::kSongsOffset + size_t(song) * Image::kSongSize; }
}  // namespace

size_t MemoryFileSize() { return Image::kSize; }

bool ApplyMemoryImage(const uint8_t* bytes, size_t length, CSimulatedTeska* teska, std::string* why) {
  auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  // The one length check: the copies below read at fixed offsets and do not test again.
  if (bytes == nullptr || length != Image::kSize) {
    return refuse("length " + std::to_string(length) + ", a memory image has " + std::to_string(Image::kSize) +
                  " bytes");
  }
  // Every check before the first byte is copied: a refused file leaves the memory whole.
  for (int s = 0; s < Image::kSongCount; ++s) {
    const uint8_t flag = bytes[SongAt(s) + kSongFlag];
    if (flag > 1)
      return refuse("song " + std::to_string(s) + " has empty flag " + std::to_string(flag) + ", not 0 or 1");
  }
  std::memcpy(teska->Global(), bytes + Image::kGlobalOffset, Image::kGlobalSize);
  for (int k = 0; k < Image::kDrumKitCount; ++k)
    std::memcpy(teska->DrumKit(k), bytes + Image::kDrumKitsOffset + size_t(k) * Image::kDrumKitSize,
                Image::kDrumKitSize);
  for (int p = 0; p < Image::kArpPatternCount; ++p)
    std::memcpy(teska->ArpPattern(p), bytes + Image::kArpPatternsOffset + size_t(p) * Image::kArpPatternSize,
                Image::kArpPatternSize);
  // Sounds lie bank after bank: bank 1, sound 3 is record kSoundsPerBank + 3.
  for (int b = 0; b < Image::kProgramBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      std::memcpy(teska->Program(b, n),
                  bytes + Image::kProgramsOffset + (size_t(b) * Image::kSoundsPerBank + n) * Image::kProgramSize,
                  Image::kProgramSize);
  for (int b = 0; b < Image::kCombiBankCount; ++b)
    for (int n = 0; n < Image::kSoundsPerBank; ++n)
      std::memcpy(teska->Combi(b, n),
                  bytes + Image::kCombisOffset + (size_t(b) * Image::kSoundsPerBank + n) * Image::kCombiSize,
                  Image::kCombiSize);
  for (int s = 0; s < Image::kSongCount; ++s) {
    std::memcpy(teska->SongTimbre(s), bytes + SongAt(s), Image::kSongTimbreSize);
    // The flag says empty, the simulator asks for the opposite: 0 makes the song exist, 1 makes it
    // absent.
    teska->SetSongExists(s, bytes[SongAt(s) + kSongFlag] == 0);
  }
  // The edit buffers are copied on their own, since they may differ from the stored sounds.
  std::memcpy(teska->CurrentProgram(), bytes + Image::kCurrentProgramOffset, Image::kProgramSize);
  std::memcpy(teska->CurrentCombi(), bytes + Image::kCurrentCombiOffset, Image::kCombiSize);
  std::memcpy(teska->CurrentSongTimbre(), bytes + Image::kCurrentSongTimbreOffset, Image::kSongTimbreSize);
  return true;
}

void ReadMemoryImage(CSimulatedTeska* teska, uint8_t* out) {
  const std::vector<uint8_t> image = N58237::InstrumentImage(*teska);
  // No size is passed in, so out must have room for the whole image.
  std::memcpy(out, image.data(), image.size());
}

bool LoadMemoryFile(const std::string& path, CSimulatedTeska* teska, std::string* why) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    if (why) *why = "cannot open the file";
    return false;
  }
  // The length first: a file of the wrong size is refused without reading it.
  long size = -1;
  // ftell also returns -1 on failure, so one test below covers both calls.
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  if (size < 0 || size_t(size) != Image::kSize || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    if (why) {
      *why = size < 0
                 ? std::string("cannot measure the file")
                 : "length " + std::to_string(size) + ", a memory image has " + std::to_string(Image::kSize) + " bytes";
    }
    return false;
  }
  std::vector<uint8_t> bytes(Image::kSize);
  // The read can still fall short of the measured length, and a partial image must not reach the
  // instrument.
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (got != bytes.size()) {
    if (why) *why = "read " + std::to_string(got) + " of " + std::to_string(bytes.size()) + " bytes";
    return false;
  }
  return ApplyMemoryImage(bytes.data(), bytes.size(), teska, why);
}

}  // namespace winmm_standin

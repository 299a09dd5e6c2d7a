#pragma once
// A memory image of mixed content for the benchmarks, the same on every run: record names from a
// word list, parameter records that share a layout with scattered differences, runs of zeros in
// unused records and reserved fields, and a share of noise (sample offsets, random settings).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "model/SynthMemoryImage.h"

namespace N58237::bench {

inline std::vector<uint8_t> MixedImage() {
  using Img = SynthMemoryImage;
  static const char* const kWords[] = {"Grand", "Piano", "Strings", "Warm", "Pad",    "Lead",  "Bass",  "Brass",
                                       "Organ", "Bell",  "Choir",   "Soft", "Bright", "Sweep", "Drums", "Vox"};
  std::mt19937 rng(2024);
  std::vector<uint8_t> image(Img::kSize, 0);

  // Fills `count` records of `size` bytes at `offset`: a 24-byte name, then sub-records of
  // `stride` bytes following one template with edits; `used` of them are in use, the rest zero.
  auto records = [&](size_t offset, size_t size, size_t count, size_t used, size_t stride) {
    std::vector<uint8_t> tmpl(stride);
    for (auto& v : tmpl) v = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng() % 128);
    for (size_t r = 0; r < used && r < count; ++r) {
      uint8_t* rec = image.data() + offset + r * size;
      char name[32];
      std::snprintf(name, sizeof name, "%s %s %u", kWords[rng() % 16], kWords[rng() % 16], unsigned(r % 100));
      std::memset(rec, ' ', 24);
      std::memcpy(rec, name, std::min<size_t>(24, std::strlen(name)));
      for (size_t at = 24; at < size; at += stride) std::memcpy(rec + at, tmpl.data(), std::min(stride, size - at));
      for (size_t e = 0; e < size / 24; ++e) rec[24 + rng() % (size - 24)] = static_cast<uint8_t>(rng() % 128);
      for (size_t e = 0; e < size / 64; ++e) rec[24 + rng() % (size - 24)] = static_cast<uint8_t>(rng());
      const size_t reserved = size / 16;  // a reserved tail of zeros
      std::memset(rec + size - reserved, 0, reserved);
    }
  };
  records(Img::kGlobalOffset, Img::kGlobalSize, 1, 1, 96);
  records(Img::kDrumKitsOffset, Img::kDrumKitSize, Img::kDrumKitCount, 40, 196);
  records(Img::kArpPatternsOffset, Img::kArpPatternSize, Img::kArpPatternCount, 700, 12);
  records(Img::kProgramsOffset, Img::kProgramSize, size_t(Img::kProgramBankCount) * Img::kSoundsPerBank, 768, 157);
  records(Img::kCombisOffset, Img::kCombiSize, size_t(Img::kCombiBankCount) * Img::kSoundsPerBank, 512, 146);
  records(Img::kSongsOffset, Img::kSongSize, Img::kSongCount, 24, 2632);
  // Sample data areas of the drum kits unused by a kit hold noise.
  for (size_t k = 40; k < size_t(Img::kDrumKitCount); ++k)
    for (size_t i = 0; i < Img::kDrumKitSize; ++i)
      image[Img::kDrumKitsOffset + k * Img::kDrumKitSize + i] = static_cast<uint8_t>(rng());
  std::memcpy(image.data() + Img::kCurrentProgramOffset, image.data() + Img::kProgramsOffset, Img::kProgramSize);
  std::memcpy(image.data() + Img::kCurrentCombiOffset, image.data() + Img::kCombisOffset, Img::kCombiSize);
  return image;
}

}  // namespace N58237::bench

#pragma once
// The oracle the file fuzzers share: after a load into an image that started as `pristine`, the
// change flags must name exactly the areas whose bytes differ, and nothing outside the flagged
// areas may have changed. Restores the image to `pristine` area by area as it goes, so the next
// input starts from the same image.
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "model/LoadChangeFlags.h"
#include "model/SynthMemoryImage.h"

namespace N58237::test {

inline void FuzzCheck(bool ok) {
  if (!ok) abort();
}

// Compares one area, restores it, and answers whether it differed.
inline bool DiffersAndRestore(SynthMemoryImage& image, const SynthMemoryImage& pristine, size_t offset, size_t size) {
  if (std::memcmp(image.At(offset), pristine.At(offset), size) == 0) return false;
  std::memcpy(image.At(offset), pristine.At(offset), size);
  return true;
}

// `otherMayChange`: a change flagged as "other" that is not in the image (the knob bytes).
inline void CheckFlagsMatchImage(SynthMemoryImage& image, const SynthMemoryImage& pristine,
                                 const LoadChangeFlags& flags, bool otherMayChange) {
  using Img = SynthMemoryImage;
  for (int b = 0; b < Img::kProgramBankCount; ++b)
    FuzzCheck(DiffersAndRestore(image, pristine, Img::kProgramsOffset + b * Img::kProgramBankSize,
                                Img::kProgramBankSize) == flags.programBanks[size_t(b)]);
  for (int b = 0; b < Img::kCombiBankCount; ++b)
    FuzzCheck(DiffersAndRestore(image, pristine, Img::kCombisOffset + b * Img::kCombiBankSize, Img::kCombiBankSize) ==
              flags.combiBanks[size_t(b)]);
  FuzzCheck(DiffersAndRestore(image, pristine, Img::kSongsOffset, Img::kSongsSize) == flags.multiBanks[0]);
  FuzzCheck(DiffersAndRestore(image, pristine, Img::kDrumKitsOffset, Img::kDrumKitsSize) == flags.drumKitsChanged);
  FuzzCheck(DiffersAndRestore(image, pristine, Img::kArpPatternsOffset, Img::kArpPatternsSize) ==
            flags.arpPatternsChanged);
  FuzzCheck(DiffersAndRestore(image, pristine, Img::kGlobalOffset, Img::kGlobalSize) == flags.globalChanged);
  const bool other =
      DiffersAndRestore(image, pristine, Img::kCurrentProgramOffset, Img::kReservedOffset - Img::kCurrentProgramOffset);
  FuzzCheck(other ? flags.otherChanged : (!flags.otherChanged || otherMayChange));
  FuzzCheck(!DiffersAndRestore(image, pristine, Img::kReservedOffset, 1));
}

// The image areas whose change flags are set, as (offset, size) pairs.
inline std::vector<std::pair<size_t, size_t>> FlaggedAreas(const LoadChangeFlags& flags) {
  using Img = SynthMemoryImage;
  std::vector<std::pair<size_t, size_t>> areas;
  for (int b = 0; b < Img::kProgramBankCount; ++b)
    if (flags.programBanks[size_t(b)])
      areas.emplace_back(Img::kProgramsOffset + b * Img::kProgramBankSize, Img::kProgramBankSize);
  for (int b = 0; b < Img::kCombiBankCount; ++b)
    if (flags.combiBanks[size_t(b)])
      areas.emplace_back(Img::kCombisOffset + b * Img::kCombiBankSize, Img::kCombiBankSize);
  if (flags.multiBanks[0]) areas.emplace_back(Img::kSongsOffset, Img::kSongsSize);
  if (flags.drumKitsChanged) areas.emplace_back(Img::kDrumKitsOffset, Img::kDrumKitsSize);
  if (flags.arpPatternsChanged) areas.emplace_back(Img::kArpPatternsOffset, Img::kArpPatternsSize);
  if (flags.globalChanged) areas.emplace_back(Img::kGlobalOffset, Img::kGlobalSize);
  if (flags.otherChanged)
    areas.emplace_back(Img::kCurrentProgramOffset, Img::kReservedOffset - Img::kCurrentProgramOffset);
  return areas;
}

// A fixed, non-zero image every input starts from.
inline void FillPristine(SynthMemoryImage& image) {
  for (size_t i = 0; i < SynthMemoryImage::kSize; ++i) image.bytes[i] = static_cast<uint8_t>((i * 131) >> 7);
}

}  // namespace N58237::test

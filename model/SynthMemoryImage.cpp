/*
 * Turns record numbers into pointers into the image: region offset plus index times record size,
 * or null when the index is out of range. Accessors that take a bank and a number find the bank
 * first and then the record inside it, while the const versions forward to the non-const ones so
 * that the arithmetic exists once. A table describes the same regions for code that walks the
 * whole image, and a compile-time check ties it to the image size.
 */
#include "model/SynthMemoryImage.h"

namespace N58237 {

namespace {

using Img = SynthMemoryImage;

// Entries must stay in address order, because RegionsTile compares each offset with the end of the
// entry before. Programs and Combis count records across their banks, 6 x 128 = 768 and 4 x 128 =
// 512.
constexpr ImageRegion kRegions[] = {
    {"Global", Img::kGlobalOffset, Img::kGlobalSize, 1},
    {"DrumKits", Img::kDrumKitsOffset, Img::kDrumKitSize, Img::kDrumKitCount},
    {"ArpPatterns", Img::kArpPatternsOffset, Img::kArpPatternSize, Img::kArpPatternCount},
    {"Programs", Img::kProgramsOffset, Img::kProgramSize, Img::kProgramBankCount* Img::kSoundsPerBank},
    {"Combis", Img::kCombisOffset, Img::kCombiSize, Img::kCombiBankCount* Img::kSoundsPerBank},
    {"Songs", Img::kSongsOffset, Img::kSongSize, Img::kSongCount},
    {"CurrentProgram", Img::kCurrentProgramOffset, Img::kProgramSize, 1},
    {"CurrentCombi", Img::kCurrentCombiOffset, Img::kCombiSize, 1},
    {"CurrentSongTimbre", Img::kCurrentSongTimbreOffset, Img::kSongTimbreSize, 1},
    {"ModeSelections", Img::kModeSelectionsOffset, Img::kModeSelectionSize, 3},
    {"Mode", Img::kModeOffset, 1, 1},
    {"Reserved", Img::kReservedOffset, 1, 1},
};

// Walks the table with the expected next offset: DrumKits starts at 17344 and holds 48 x 25,112
// bytes, so ArpPatterns must start at 1222720. The last end must equal kSize.
constexpr bool RegionsTile() {
  size_t at = 0;
  for (const ImageRegion& r : kRegions) {
    if (r.offset != at) return false;
    at = r.End();
  }
  return at == Img::kSize;
}
static_assert(RegionsTile(), "the image regions must cover the image without gap or overlap");

}  // namespace

uint8_t* SynthMemoryImage::DrumKit(int kit) {
  // The range check runs before the cast, which would turn a negative kit into a huge offset. Kit
  // 1 lies at 17344 + 25,112 = 42456.
  return InRange(kit, kDrumKitCount) ? bytes + kDrumKitsOffset + size_t(kit) * kDrumKitSize : nullptr;
}

uint8_t* SynthMemoryImage::ArpPattern(int userPattern) {
  return InRange(userPattern, kArpPatternCount) ? bytes + kArpPatternsOffset + size_t(userPattern) * kArpPatternSize
                                                : nullptr;
}

uint8_t* SynthMemoryImage::DrumKitInBank(int bank, int kit) {
  // Each bank checks its own bound; without it, kit 32 of bank 0 would answer the first kit of
  // bank 1. Kit 15 of bank 1 is kit 47 of the image.
  if (bank == 0) return InRange(kit, kIntDrumKitCount) ? DrumKit(kit) : nullptr;
  if (bank == 1) return InRange(kit, kDrumKitCount - kIntDrumKitCount) ? DrumKit(kIntDrumKitCount + kit) : nullptr;
  return nullptr;
}

uint8_t* SynthMemoryImage::ArpPatternByNumber(int number) {
  // Number 5 becomes user pattern 0 and 1032 becomes 1027; ArpPattern rejects anything higher.
  return number >= kArpPresetCount ? ArpPattern(number - kArpPresetCount) : nullptr;
}

uint8_t* SynthMemoryImage::ProgramBank(int bank) {
  return InRange(bank, kProgramBankCount) ? bytes + kProgramsOffset + size_t(bank) * kProgramBankSize : nullptr;
}

uint8_t* SynthMemoryImage::Program(int bank, int number) {
  uint8_t* b = ProgramBank(bank);
  // The bank may be null, so it is tested before the addition. Program(1, 2) lies at 1658592 +
  // 241,152 + 2 x 1,884 = 1903512.
  return b && InRange(number, kSoundsPerBank) ? b + size_t(number) * kProgramSize : nullptr;
}

uint8_t* SynthMemoryImage::CombiBank(int bank) {
  return InRange(bank, kCombiBankCount) ? bytes + kCombisOffset + size_t(bank) * kCombiBankSize : nullptr;
}

uint8_t* SynthMemoryImage::Combi(int bank, int number) {
  uint8_t* b = CombiBank(bank);
  // Number 128 must fail here, since it would address the first combination of the next bank.
  return b && InRange(number, kSoundsPerBank) ? b + size_t(number) * kCombiSize : nullptr;
}

uint8_t* SynthMemoryImage::Song(int song) {
  return InRange(song, kSongCount) ? bytes + kSongsOffset + size_t(song) * kSongSize : nullptr;
}

uint8_t* SynthMemoryImage::SelectionOfMode(int mode) {
  // The play and edit modes share one selection record, so a write made through one mode is seen
  // in the other. kGlobal has no selection and answers null.
  switch (mode) {
    case kCombiPlay:
    case kCombiEdit:
      return bytes + kCombiSelectionOffset;
    case kProgPlay:
    case kProgEdit:
      return bytes + kProgramSelectionOffset;
    case kMulti:
      return bytes + kMultiSelectionOffset;
    default:
      return nullptr;
  }
}

// Casting const away is allowed here and in the overloads below because the non-const versions
// only compute an address; the result is const again on return.
const uint8_t* SynthMemoryImage::DrumKit(int kit) const { return const_cast<Img*>(this)->DrumKit(kit); }
const uint8_t* SynthMemoryImage::ArpPattern(int userPattern) const {
  return const_cast<Img*>(this)->ArpPattern(userPattern);
}
const uint8_t* SynthMemoryImage::DrumKitInBank(int bank, int kit) const {
  return const_cast<Img*>(this)->DrumKitInBank(bank, kit);
}
const uint8_t* SynthMemoryImage::ArpPatternByNumber(int number) const {
  return const_cast<Img*>(this)->ArpPatternByNumber(number);
}
const uint8_t* SynthMemoryImage::ProgramBank(int bank) const { return const_cast<Img*>(this)->ProgramBank(bank); }
const uint8_t* SynthMemoryImage::Program(int bank, int number) const {
  return const_cast<Img*>(this)->Program(bank, number);
}
const uint8_t* SynthMemoryImage::CombiBank(int bank) const { return const_cast<Img*>(this)->CombiBank(bank); }
const uint8_t* SynthMemoryImage::Combi(int bank, int number) const {
  return const_cast<Img*>(this)->Combi(bank, number);
}
const uint8_t* SynthMemoryImage::Song(int song) const { return const_cast<Img*>(this)->Song(song); }
const uint8_t* SynthMemoryImage::SelectionOfMode(int mode) const {
  return const_cast<Img*>(this)->SelectionOfMode(mode);
}

const ImageRegion* SynthMemoryImage::Regions(size_t* count) {
  // The count is optional; the returned table has static storage, so the caller never frees it.
  if (count) *count = sizeof(kRegions) / sizeof(kRegions[0]);
  return kRegions;
}

}  // namespace N58237

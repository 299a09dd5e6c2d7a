#pragma once
// SynthMemoryImage: the editor's byte-for-byte mirror of the instrument's memory (4,795,102
// bytes), every record in the instrument's own layout. Dumps, transfers, sections, native files,
// bank files and host chunks all read and write it as bytes at the offsets below.
//
// The image is a plain byte block: copy it with assignment, never cast a record struct over it.
// It is far too large for a stack; owners allocate it (the model root holds one inside its own
// heap object, files and tests use std::make_unique<SynthMemoryImage>(), which zero-fills it).
//
// Thread contract: the image has no lock of its own; any thread may call the accessors, and the
// owner serialises writers and readers (see the model root).
#include <cstddef>
#include <cstdint>

#include "model/RecordSizes.h"

namespace N58237 {

// One region of the image: `count` records of `recordSize` bytes starting at `offset`.
struct ImageRegion {
  const char* name;
  size_t offset;
  size_t recordSize;
  size_t count;
  constexpr size_t Bytes() const { return recordSize * count; }
  constexpr size_t End() const { return offset + recordSize * count; }
};

struct SynthMemoryImage {
  // Record sizes.
  // Record sizes (model/RecordSizes.h).
  static constexpr size_t kGlobalSize = kGlobalRecordBytes;
  static constexpr size_t kDrumKitSize = kDrumKitRecordBytes;
  static constexpr size_t kArpPatternSize = kArpPatternRecordBytes;
  static constexpr size_t kProgramSize = kProgramRecordBytes;
  static constexpr size_t kCombiSize = kCombiRecordBytes;
  static constexpr size_t kSongTimbreSize = kSongTimbreRecordBytes;  // a multi record: the timbre set of a song
  static constexpr size_t kSongSize = kSongRecordBytes;  // timbre set, empty flag, song-control nibble, reserved
  static constexpr size_t kModeSelectionSize = kModeSelectionBytes;

  // Counts.
  static constexpr int kDrumKitCount = ::N58237::kDrumKitCount;
  static constexpr int kArpPatternCount = ::N58237::kArpPatternCount;  // user patterns; page numbers 5..1032
  static constexpr int kArpPresetCount = ::N58237::kArpPresetCount;    // page numbers 0..4 live outside the image
  static constexpr int kIntDrumKitCount = ::N58237::kIntDrumKitCount;  // bank 0 (INT); bank 1 (USER): the rest
  static constexpr int kProgramBankCount = ::N58237::kProgramBankCount;
  static constexpr int kCombiBankCount = ::N58237::kCombiBankCount;
  static constexpr int kSoundsPerBank = ::N58237::kSoundsPerBank;
  static constexpr int kSongCount = ::N58237::kSongCount;

  static constexpr size_t kProgramBankSize = kProgramSize * kSoundsPerBank;  // 241,152
  static constexpr size_t kCombiBankSize = kCombiSize * kSoundsPerBank;      // 336,384

  // Region offsets.
  static constexpr size_t kGlobalOffset = 0;
  static constexpr size_t kDrumKitsOffset = 17344;
  static constexpr size_t kArpPatternsOffset = 1222720;
  static constexpr size_t kProgramsOffset = 1658592;
  static constexpr size_t kCombisOffset = 3105504;
  static constexpr size_t kSongsOffset = 4451040;
  static constexpr size_t kCurrentProgramOffset = 4787936;
  static constexpr size_t kCurrentCombiOffset = 4789820;
  static constexpr size_t kCurrentSongTimbreOffset = 4792448;
  static constexpr size_t kModeSelectionsOffset = 4795076;
  static constexpr size_t kProgramSelectionOffset = 4795076;
  static constexpr size_t kCombiSelectionOffset = 4795084;
  static constexpr size_t kMultiSelectionOffset = 4795092;
  static constexpr size_t kModeOffset = 4795100;
  static constexpr size_t kReservedOffset = 4795101;
  static constexpr size_t kSize = 4795102;

  // Region sizes in bytes.
  static constexpr size_t kDrumKitsSize = kDrumKitSize * kDrumKitCount;           // 1,205,376
  static constexpr size_t kArpPatternsSize = kArpPatternSize * kArpPatternCount;  // 435,872
  static constexpr size_t kProgramsSize = kProgramBankSize * kProgramBankCount;   // 1,446,912
  static constexpr size_t kCombisSize = kCombiBankSize * kCombiBankCount;         // 1,345,536
  static constexpr size_t kSongsSize = kSongSize * kSongCount;                    // 336,896

  // Offsets inside a song record.
  static constexpr size_t kSongEmptyFlagOffset = ::N58237::kSongEmptyFlagOffset;  // 1 = no song, 0 = in use
  static constexpr size_t kSongCtrlOffset = kSongCtrlNibbleOffset;                // low 4 bits: song-control value

  // Mode byte values.
  enum Mode : uint8_t { kCombiPlay = 0, kCombiEdit = 1, kProgPlay = 2, kProgEdit = 3, kMulti = 4, kGlobal = 6 };

  uint8_t bytes[kSize];

  uint8_t* Data() { return bytes; }
  const uint8_t* Data() const { return bytes; }
  // Null for an offset at or beyond the end of the image.
  uint8_t* At(size_t offset) { return offset < kSize ? bytes + offset : nullptr; }
  const uint8_t* At(size_t offset) const { return offset < kSize ? bytes + offset : nullptr; }

  // Record addressing. Every accessor taking an index answers null when the index lies outside
  // the image's records, so a bad index from a file or a message can never address past them.
  uint8_t* Global() { return bytes + kGlobalOffset; }
  uint8_t* DrumKit(int kit);             // 0..47
  uint8_t* ArpPattern(int userPattern);  // 0..1027 (page number − 5)
  // The instrument's numbering: kit n of bank 0 (INT, 32 kits) or bank 1 (USER, 16 kits); page
  // pattern numbers 5..1032 (0..4 are the presets, which live outside the image).
  uint8_t* DrumKitInBank(int bank, int kit);
  uint8_t* ArpPatternByNumber(int number);
  uint8_t* ProgramBank(int bank);          // 0..5
  uint8_t* Program(int bank, int number);  // bank 0..5, number 0..127
  uint8_t* CombiBank(int bank);            // 0..3
  uint8_t* Combi(int bank, int number);    // bank 0..3, number 0..127
  uint8_t* Song(int song);                 // 0..127, a 2,632-byte song record
  uint8_t* CurrentProgram() { return bytes + kCurrentProgramOffset; }
  uint8_t* CurrentCombi() { return bytes + kCurrentCombiOffset; }
  uint8_t* CurrentSongTimbre() { return bytes + kCurrentSongTimbreOffset; }
  uint8_t* ProgramSelection() { return bytes + kProgramSelectionOffset; }
  uint8_t* CombiSelection() { return bytes + kCombiSelectionOffset; }
  uint8_t* MultiSelection() { return bytes + kMultiSelectionOffset; }
  uint8_t& ModeByte() { return bytes[kModeOffset]; }
  // The selection of a mode (0, 1 combination; 2, 3 program; 4 multi); null for other modes.
  uint8_t* SelectionOfMode(int mode);

  const uint8_t* Global() const { return bytes + kGlobalOffset; }
  const uint8_t* DrumKit(int kit) const;
  const uint8_t* ArpPattern(int userPattern) const;
  const uint8_t* DrumKitInBank(int bank, int kit) const;
  const uint8_t* ArpPatternByNumber(int number) const;
  const uint8_t* ProgramBank(int bank) const;
  const uint8_t* Program(int bank, int number) const;
  const uint8_t* CombiBank(int bank) const;
  const uint8_t* Combi(int bank, int number) const;
  const uint8_t* Song(int song) const;
  const uint8_t* CurrentProgram() const { return bytes + kCurrentProgramOffset; }
  const uint8_t* CurrentCombi() const { return bytes + kCurrentCombiOffset; }
  const uint8_t* CurrentSongTimbre() const { return bytes + kCurrentSongTimbreOffset; }
  const uint8_t* ProgramSelection() const { return bytes + kProgramSelectionOffset; }
  const uint8_t* CombiSelection() const { return bytes + kCombiSelectionOffset; }
  const uint8_t* MultiSelection() const { return bytes + kMultiSelectionOffset; }
  uint8_t ModeByte() const { return bytes[kModeOffset]; }
  const uint8_t* SelectionOfMode(int mode) const;

  // The regions in address order, covering the image without gap or overlap.
  static const ImageRegion* Regions(size_t* count);
};

static_assert(sizeof(SynthMemoryImage) == SynthMemoryImage::kSize);
static_assert(SynthMemoryImage::kDrumKitsOffset == SynthMemoryImage::kGlobalOffset + SynthMemoryImage::kGlobalSize);
static_assert(SynthMemoryImage::kArpPatternsOffset ==
              SynthMemoryImage::kDrumKitsOffset + SynthMemoryImage::kDrumKitsSize);
static_assert(SynthMemoryImage::kProgramsOffset ==
              SynthMemoryImage::kArpPatternsOffset + SynthMemoryImage::kArpPatternsSize);
static_assert(SynthMemoryImage::kCombisOffset == SynthMemoryImage::kProgramsOffset + SynthMemoryImage::kProgramsSize);
static_assert(SynthMemoryImage::kSongsOffset == SynthMemoryImage::kCombisOffset + SynthMemoryImage::kCombisSize);
static_assert(SynthMemoryImage::kCurrentProgramOffset == SynthMemoryImage::kSongsOffset + SynthMemoryImage::kSongsSize);
static_assert(SynthMemoryImage::kCurrentCombiOffset ==
              SynthMemoryImage::kCurrentProgramOffset + SynthMemoryImage::kProgramSize);
static_assert(SynthMemoryImage::kCurrentSongTimbreOffset ==
              SynthMemoryImage::kCurrentCombiOffset + SynthMemoryImage::kCombiSize);
static_assert(SynthMemoryImage::kModeSelectionsOffset ==
              SynthMemoryImage::kCurrentSongTimbreOffset + SynthMemoryImage::kSongTimbreSize);
static_assert(SynthMemoryImage::kModeOffset ==
              SynthMemoryImage::kModeSelectionsOffset + 3 * SynthMemoryImage::kModeSelectionSize);
static_assert(SynthMemoryImage::kSize == SynthMemoryImage::kReservedOffset + 1);

}  // namespace N58237

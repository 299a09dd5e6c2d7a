/*
 * Builds a complete starting image by copying init records into every slot and then patching what
 * differs between slots: numbers in names, the songs' empty flag, song 0. The edit buffers are
 * filled after the banks and songs, because the song buffer is copied from the finished song 0.
 */
#include "model/DefaultImage.h"

#include <cstdio>
#include <cstring>

#include "model/FactoryRecords.h"
#include "model/ImageRecords.h"

namespace N58237 {

namespace {

using Img = SynthMemoryImage;

// Writes value as `digits` decimal digits (zero padded) at text.
void PutDigits(uint8_t* text, int value, int digits) {
  // Fills from the right, so 7 in three digits gives "007"; digits beyond the width are dropped
  // and no terminator is written.
  for (int i = digits - 1; i >= 0; --i, value /= 10) text[i] = uint8_t('0' + value % 10);
}

void FillSounds(uint8_t* first, size_t size, const uint8_t* init, const char* stem, const char* bankLetters,
                int banks) {
  for (int b = 0; b < banks; ++b) {
    for (int n = 0; n < Img::kSoundsPerBank; ++n) {
      // Banks lie back to back, so bank b, number n is record b * kSoundsPerBank + n; bankLetters
      // needs a letter for each bank.
      uint8_t* record = first + (size_t(b) * Img::kSoundsPerBank + size_t(n)) * size;
      std::memcpy(record, init, size);
      char name[kRecordNameLength + 1];
      std::snprintf(name, sizeof name, "%s %c%03d", stem, bankLetters[b], n);
      SetRecordName(record, name);
    }
  }
}

}  // namespace

SynthMemoryImage& BuildDefaultImage(SynthMemoryImage& image) {
  std::memcpy(image.Global(), DefaultGlobalRecord(), Img::kGlobalSize);

  for (int k = 0; k < Img::kDrumKitCount; ++k) {
    uint8_t* kit = image.DrumKit(k);
    std::memcpy(kit, InitDrumKitRecord(), Img::kDrumKitSize);
    // Only the digits change; the name's leading text comes from the init record just copied, so
    // the copy must come first.
    PutDigits(kit + 7, k, 3);  // "Drumkit" then three digits
  }
  for (int u = 0; u < Img::kArpPatternCount; ++u) {
    uint8_t* pattern = image.ArpPattern(u);
    std::memcpy(pattern, InitArpPatternRecord(), Img::kArpPatternSize);
    PutDigits(pattern + 11, u, 4);  // "ArpeggioPat" then four digits
  }

  FillSounds(image.Program(0, 0), Img::kProgramSize, InitProgramRecord(), "InitProgram", "ABCDEF",
             Img::kProgramBankCount);
  FillSounds(image.Combi(0, 0), Img::kCombiSize, InitCombiRecord(), "InitCombi", "ABCD", Img::kCombiBankCount);

  for (int s = 0; s < Img::kSongCount; ++s) {
    uint8_t* song = image.Song(s);
    std::memcpy(song, InitSongTimbreRecord(), Img::kSongTimbreSize);
    static const uint8_t kEmptyTail[4] = {1, 0, 0, 0};
    // Has to follow the record copy.
    std::memcpy(song + Img::kSongEmptyFlagOffset, kEmptyTail, sizeof kEmptyTail);
  }
  SongRecordView first = SongOf(image, 0);
  first.SetEmpty(false);
  first.SetName("NEW SONG");

  std::memcpy(image.CurrentProgram(), InitProgramRecord(), Img::kProgramSize);
  std::memcpy(image.CurrentCombi(), InitCombiRecord(), Img::kCombiSize);
  // Taken from song 0, not from the init record, so it must stay below the changes made to that
  // song.
  std::memcpy(image.CurrentSongTimbre(), first.TimbreSet(), Img::kSongTimbreSize);

  std::memset(image.ProgramSelection(), 0, 3 * Img::kModeSelectionSize);
  image.ModeByte() = Img::kProgPlay;
  return image;
}

}  // namespace N58237

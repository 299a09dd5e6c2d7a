#pragma once
// CVqbImporter: reads a bank file (".VQB", see VqbFormat.h) of this synthesizer (product 149) or
// of the sibling model T26 (product 133, converted through T26Convert.h) into a SynthMemoryImage
// and records in LoadChangeFlags which banks changed. FileIO::Load and FileIO::Probe recognise a
// bank file with getVqbStreamInfoEx and load it with CVqbImporter::Import.
//
// A bank file is untrusted: every size, count and index is checked before use, and a file that
// fails leaves the image and the flags exactly as they were (records are staged and stored only
// once the whole container has been walked). Chunks, banks and records that are understood but
// not applicable (unknown identifiers, versions or bank numbers) are passed over.
//
// Thread contract: one importer per load, on the caller's thread; the caller owns the image.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "files/ImportVqbError.h"
#include "files/VqbFormat.h"
#include "model/ImageStaging.h"

namespace N58237 {

struct SynthMemoryImage;

// Recognises a bank file from its two headers (28 bytes read; the stream is left after them).
// True for a file the importer accepts, with `productCode` 0 for the sibling model T26 and 2 for
// this synthesizer. Never throws.
bool getVqbStreamInfoEx(std::istream& in, int& productCode);

class CVqbImporter {
 public:
  CVqbImporter(SynthMemoryImage* image, LoadChangeFlags& flags);

  // Walks the whole container from the stream's current position (the start of the file). True when it was walked
  // completely and its records stored; false (image and flags untouched) on any fault. Never throws.
  bool Import(std::istream& in);

  // The message of the last failed Import, empty after a success.
  const std::string& LastError() const { return m_lastError; }

 private:
  void Walk(std::istream& in);
  void ReadBankChunk(std::istream& in, uint32_t payloadSize, uint32_t chunkId, uint16_t chunkVersion);
  void ImportPrograms(uint32_t count, uint32_t itemSize, uint32_t bankId, const uint8_t* records, uint16_t chunkVersion,
                      uint16_t bankVersion);
  void ImportCombis(uint32_t count, uint32_t itemSize, uint32_t bankId, const uint8_t* records, uint16_t chunkVersion,
                    uint16_t bankVersion);
  // Stages up to one bank of program or combination records, converting the sibling model's.
  void StageSoundBank(uint32_t count, uint32_t itemSize, int bank, const uint8_t* records, size_t regionOffset,
                      size_t recordSize, ImageChange::Kind area,
                      void (*convertSibling)(const std::vector<uint8_t>&, std::vector<uint8_t>&));
  void ImportDrumKits(uint32_t count, uint32_t itemSize, uint32_t bankId, const uint8_t* records, uint16_t chunkVersion,
                      uint16_t bankVersion);
  void ImportArpPatterns(uint32_t count, uint32_t itemSize, uint32_t bankId, const uint8_t* records,
                         uint16_t chunkVersion, uint16_t bankVersion);
  void ImportGlobal(std::istream& in, uint32_t payloadSize, uint16_t chunkVersion);
  bool VersionsMatch(uint16_t chunkVersion, uint16_t bankVersion) const;

  SynthMemoryImage* m_image;
  LoadChangeFlags& m_flags;
  uint8_t m_product = 0;
  std::string m_lastError;
  CImageStaging m_staging;

  // Chunk enables; the constructor sets all five.
  bool m_programs = true;
  bool m_combis = true;
  bool m_drumKits = true;
  bool m_global = true;
  bool m_arpPatterns = true;
};

}  // namespace N58237

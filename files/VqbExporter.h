#pragma once
// CVqbExporter: writes the program, combination, drum-kit, arpeggio-pattern and Global memory of a
// SynthMemoryImage as a bank file (".VQB") of this synthesizer, product 149 (see VqbFormat.h).
// FileIO::Save runs it for FT_VQB. Songs are not part of bank files.
//
// Thread contract: one exporter per call, on the caller's thread; it only reads the image.
#include <cstdint>
#include <ostream>

#include "files/VqbFormat.h"

namespace N58237 {

struct SynthMemoryImage;

class CVqbExporter {
 public:
  // The file kind this exporter writes (FileIOType FT_VQB).
  static constexpr int kFileType = 20;

  CVqbExporter(const SynthMemoryImage* image, std::ostream& out);

  // Writes the whole file for `kind` 20 and answers true; any other kind, or nothing enabled,
  // answers false before writing. A stream failure while writing answers false with the file
  // partly written. Never throws. The stream is left just after the container header.
  bool Export(int kind);

  // Chunk enables; the constructor sets all five.
  bool m_programs = true;
  bool m_combis = true;
  bool m_drumKits = true;
  bool m_arpPatterns = true;
  bool m_global = true;

 private:
  void WriteFileHeader();
  void WriteContainerHeader(uint32_t size, uint16_t version, uint8_t byte10);
  void WriteChunkHeader(uint32_t id, uint32_t size, uint16_t version, uint8_t byte10);
  void WriteBankChunkHeader(uint32_t id, uint32_t size, uint16_t version);
  void WriteBankInfo(uint32_t bankId, uint32_t count, uint32_t itemSize);
  void WritePrograms();
  void WriteCombis();
  void WriteDrumKits();
  void WriteArpPatterns();
  void WriteGlobal();
  // One bank sub-chunk: header, bank information and `count` records of `itemSize` from `records`.
  void WriteBank(uint32_t subId, uint32_t bankId, uint32_t count, uint32_t itemSize, const uint8_t* records);
  void Write(const void* data, size_t size);

  const SynthMemoryImage* m_image;
  std::ostream& m_out;
  uint8_t m_product = kVqbProductTeska;
};

}  // namespace N58237

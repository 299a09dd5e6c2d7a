#pragma once
// The bank-file (".VQB") layout shared by the exporter and the importer: a 16-byte file header,
// a 12-byte "VQB1" container header, then chunks of 12-byte headers and payloads. Chunks of banks
// hold bank sub-chunks (a 12-byte header and 12 bytes of bank information: item count, item size,
// bank identifier) followed by the records. Every number is big-endian (platform/ByteOrder.h).
//
// Thread contract: constants and pure functions, any thread.
#include <cstddef>
#include <cstdint>

#include "platform/ByteOrder.h"

namespace N58237 {

inline constexpr uint8_t kVqbProductTeska = 149;
inline constexpr uint8_t kVqbProductT26 = 133;

inline constexpr size_t kVqbFileHeaderSize = 16;
inline constexpr size_t kVqbChunkHeaderSize = 12;  // also the container header and bank information
inline constexpr size_t kVqbPrologueSize = kVqbFileHeaderSize + kVqbChunkHeaderSize;  // 28

// Chunk and sub-chunk versions: bank sub-chunks and every chunk but "PRG1" carry the product's
// version; the program chunk carries 0.
inline constexpr uint16_t kVqbVersionTeska = 48;
inline constexpr uint16_t kVqbVersionT26 = 32;
inline constexpr uint16_t kVqbProgramChunkVersion = 0;

// Bank identifiers of the second drum-kit bank (kits 32..47) and pattern bank (patterns 900..).
inline constexpr uint32_t kVqbUpperBankId = 0x20000;
inline constexpr int kVqbUpperDrumKitFirst = 32;
inline constexpr int kVqbUpperArpPatternFirst = 900;

// FourCC as a big-endian number, the way it is read from and written to the file.
constexpr uint32_t VqbFourCC(const char (&id)[5]) {
  return (uint32_t(uint8_t(id[0])) << 24) | (uint32_t(uint8_t(id[1])) << 16) | (uint32_t(uint8_t(id[2])) << 8) |
         uint32_t(uint8_t(id[3]));
}

// The file's major and minor format version for a product: 2.0 for ours and the sibling's.
void GetVqbVersion(int product, int& major, int& minor);
// True only for product 133 or 149 with version 2.0.
bool CheckVqbVersion(int product, int major, int minor);

}  // namespace N58237

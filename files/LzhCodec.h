#pragma once
// The LZH block codec of project files: one memory area is compressed into a self-describing
// block, a 16-byte header followed by lh5 coded data (LZSS over an 8 KB window with lazy
// matching, static Huffman blocks, code lengths of at most 16 bits), or by the bytes unchanged
// when coding would not make them shorter (a stored block).
//
// Header (little-endian): "YOVI", compressed length (data bytes after the header), uncompressed
// length, CRC-16 of the uncompressed bytes, two zero bytes. A block whose two lengths are equal
// is stored; a coded block is always strictly shorter than its uncompressed bytes.
//
// Thread contract: any thread. Every call keeps its working state to itself, so encodings and
// decodings may run side by side.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace N58237 {

struct LzhBlockHeader {
  static constexpr size_t kSize = 16;
  uint32_t compressedLength = 0;
  uint32_t uncompressedLength = 0;
  uint16_t crc = 0;

  void Write(uint8_t* out) const;  // writes kSize bytes
  // Reads a header; false when `length` is below kSize, the magic is not "YOVI" or the two
  // reserved bytes are not zero.
  static bool Read(const uint8_t* data, size_t length, LzhBlockHeader* out);
};

// Compresses `length` bytes into a new block (header and data). The block is at most
// length + 16 bytes. Throws std::bad_alloc when memory runs out.
std::vector<uint8_t> LzhEncode(const uint8_t* input, size_t length);

// Restores the block of `blockLength` bytes into `output`. Answers the uncompressed length
// when the block is valid and restored, else 0. Valid means: a well-formed header whose
// compressed length accounts for exactly the bytes after it, an uncompressed length within
// `capacity`, coded data that decodes to exactly that length using exactly the data bytes (the
// last byte padded with zero bits), and a matching CRC. Nothing is written beyond
// output + uncompressed length, and nothing at all when the header is refused.
size_t LzhDecode(const uint8_t* block, size_t blockLength, uint8_t* output, size_t capacity);

}  // namespace N58237

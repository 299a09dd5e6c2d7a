// The plug-in preset wrapper: the header of the plug-in interface's bank and program files
// around a native file, whose content it stores as an opaque chunk. Only the three
// four-character codes and the outer byte size are ever filled in; the reader looks at the
// codes alone.
#include <cstring>

#include "files/NativeFile.h"

namespace N58237::FileIO {

namespace {
// The chunk magic ends in a lower-case k; writer and reader use the same four bytes.
constexpr char kChunkMagic[4] = {'C', 'c', 'n', 'k'};
constexpr char kPlugInId[4] = {'Y', 'T', 'S', 'K'};
constexpr char kBankChunk[4] = {'F', 'B', 'C', 'h'};
constexpr char kProgramChunk[4] = {'F', 'P', 'C', 'h'};
}  // namespace

bool SkipVstHeader(std::istream& in) {
  const std::streampos start = in.tellg();
  if (start == std::streampos(-1)) return false;
  char h[28];
  in.read(h, sizeof(h));
  if (in.gcount() != static_cast<std::streamsize>(sizeof(h))) return false;
  if (std::memcmp(h, kChunkMagic, 4) != 0 || std::memcmp(h + 16, kPlugInId, 4) != 0) return false;
  std::streamoff skip;
  if (std::memcmp(h + 8, kBankChunk, 4) == 0)
    skip = static_cast<std::streamoff>(kVstBankHeaderSize);
  else if (std::memcmp(h + 8, kProgramChunk, 4) == 0)
    skip = static_cast<std::streamoff>(kVstProgHeaderSize);
  else
    return false;
  in.seekg(start + skip);
  return !in.fail();
}

bool WriteVstHeader(std::ostream& out, int /*option*/, const FileIORequest& request) {
  uint8_t h[kVstBankHeaderSize] = {};
  size_t size;
  if (request.type == FT_VSTBANK) {
    size = kVstBankHeaderSize;
    std::memcpy(h + 8, kBankChunk, 4);
  } else if (request.type >= FT_VSTPROG && request.type <= FT_VSTSEQ) {
    size = kVstProgHeaderSize;
    std::memcpy(h + 8, kProgramChunk, 4);
  } else {
    return false;
  }
  std::memcpy(h, kChunkMagic, 4);
  std::memcpy(h + 16, kPlugInId, 4);
  out.write(reinterpret_cast<const char*>(h), static_cast<std::streamsize>(size));
  return !out.fail();
}

}  // namespace N58237::FileIO

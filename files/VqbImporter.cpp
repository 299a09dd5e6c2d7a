/*
 * Turns a chunked bank file into changes to the synthesizer's memory image. Import drives one
 * pass: Walk checks the two headers and steps through the chunks, ReadBankChunk splits a bank
 * chunk into banks, and the handlers for each kind of data pick out the applicable records,
 * convert those of the sibling model and stage them. Broken sizes throw and end the import, while
 * a version, bank number or item size that does not fit only skips that data. m_product, read from
 * the file header, steers sizes, versions and conversion, so it must be set before the first
 * chunk.
 */
#include "files/VqbImporter.h"

#include <algorithm>
#include <cstring>

#include "files/T26Convert.h"
#include "model/LoadChangeFlags.h"
#include "model/SynthMemoryImage.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;

// A short read shows up in gcount, so the count is compared and a truncated file ends the import
// here.
void ReadExact(std::istream& in, uint8_t* buf, size_t size) {
  in.read(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(size));
  if (static_cast<size_t>(in.gcount()) != size) throw ImportVqbError(kVqbErrIllegalSize);
}

// Moves to an absolute position that the size checks have already placed inside the stream.
void SeekTo(std::istream& in, std::streamoff pos) {
  in.seekg(pos);
  if (!in) throw ImportVqbError(kVqbErrIllegalSize);
}

std::streamoff Tell(std::istream& in) {
  const std::streamoff pos = in.tellg();
  // tellg gives -1 on a failed stream; added to a chunk size, that would yield a plausible but
  // wrong end position.
  if (pos < 0) throw ImportVqbError(kVqbErrIllegalSize);
  return pos;
}

// The [5] parameter takes four letters plus the terminating null, so a literal of another length
// does not compile.
bool IsMagic(const uint8_t* p, const char (&id)[5]) { return byteorder::GetBE32(p) == VqbFourCC(id); }

}  // namespace

bool getVqbStreamInfoEx(std::istream& in, int& productCode) {
  try {
    uint8_t file[kVqbFileHeaderSize];
    uint8_t container[kVqbChunkHeaderSize];
    // Short input simply means "not this format" here, so the read is tested directly instead of
    // through ReadExact, which throws.
    if (!in.read(reinterpret_cast<char*>(file), sizeof file)) return false;
    if (!in.read(reinterpret_cast<char*>(container), sizeof container)) return false;
    // The container's size, bytes 4 to 7 of its header, is not looked at here; Walk compares it
    // with the stream length.
    if (!IsMagic(file, "YOVI") || file[5] != 0 || !IsMagic(container, "VQB1") || byteorder::GetBE16(container + 8) != 0)
      return false;
    if (!CheckVqbVersion(file[4], file[6], file[7])) return false;
    // Written only once all checks have passed; on false the caller's value stays as it was.
    productCode = file[4] == kVqbProductTeska ? 2 : 0;
    return true;
  } catch (...) {
    return false;
  }
}

CVqbImporter::CVqbImporter(SynthMemoryImage* image, LoadChangeFlags& flags) : m_image(image), m_flags(flags) {}

bool CVqbImporter::Import(std::istream& in) {
  // Starting with empty staging and an empty message lets one importer run again without traces of
  // the previous call.
  m_staging.Clear();
  m_lastError.clear();
  if (!m_image) {
    m_lastError = "no image";
    return false;
  }
  try {
    Walk(in);
    // Reached only when Walk returned normally, so a file that fails halfway through stores none
    // of its records.
    m_staging.Commit(*m_image, m_flags);
    return true;
  } catch (const std::exception& e) {
    m_lastError = e.what();
  } catch (...) {
    m_lastError = "unknown error";
  }
  // Both catch branches continue here, which drops whatever was staged before the fault.
  m_staging.Clear();
  return false;
}

void CVqbImporter::Walk(std::istream& in) {
  // The file starts where the caller placed the stream (position 0 for a file of its own).
  in.clear();
  const std::streamoff start = in.tellg();
  // The length is measured from the starting position, so a bank file placed at an offset is
  // bounded by the bytes that follow that offset.
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg() - start;
  in.seekg(start);
  // This also catches a failed tellg (-1), and the minimum length keeps the subtraction in the
  // container check from wrapping below zero.
  if (start < 0 || length < static_cast<std::streamoff>(kVqbPrologueSize) || !in)
    throw ImportVqbError(kVqbErrIllegalSize);

  uint8_t h[kVqbFileHeaderSize];
  ReadExact(in, h, sizeof h);
  if (!IsMagic(h, "YOVI")) throw ImportVqbError(kVqbErrUnknownFormat);
  if (h[4] != kVqbProductTeska && h[4] != kVqbProductT26) throw ImportVqbError(kVqbErrUnknownProduct);
  m_product = h[4];
  if (h[5] != 0) throw ImportVqbError(kVqbErrUnknownFormat);
  if (!CheckVqbVersion(m_product, h[6], h[7])) throw ImportVqbError(kVqbErrUnknownVersion);

  uint8_t c[kVqbChunkHeaderSize];
  ReadExact(in, c, sizeof c);
  if (!IsMagic(c, "VQB1")) throw ImportVqbError(kVqbErrUnknownFormat);
  const uint64_t containerSize = byteorder::GetBE32(c + 4);
  // Bytes after the container are tolerated: with 1,000 bytes following the prologue, a container
  // of 900 passes and one of 1,001 throws.
  if (containerSize > static_cast<uint64_t>(length) - kVqbPrologueSize) throw ImportVqbError(kVqbErrIllegalParamSize);
  if (byteorder::GetBE16(c + 8) != 0) throw ImportVqbError(kVqbErrUnknownVqbVersion);

  uint64_t remaining = containerSize;
  for (;;) {
    // An empty container fails here, as does a tail of 1 to 11 bytes, too short for another
    // 12-byte header.
    if (remaining < kVqbChunkHeaderSize) throw ImportVqbError(kVqbErrIllegalParamSize);
    uint8_t ch[kVqbChunkHeaderSize];
    ReadExact(in, ch, sizeof ch);
    const uint32_t id = byteorder::GetBE32(ch);
    const uint32_t payload = byteorder::GetBE32(ch + 4);
    const uint16_t version = byteorder::GetBE16(ch + 8);
    // The check above keeps this subtraction from wrapping. With 100 bytes remaining, a payload of
    // 88 fits exactly and 89 throws.
    if (payload > remaining - kVqbChunkHeaderSize) throw ImportVqbError(kVqbErrIllegalParamSize);
    // Taken right after the header, so the next chunk is found from the declared size, however
    // much of the payload a handler reads.
    const std::streamoff end = Tell(in) + static_cast<std::streamoff>(payload);

    if (id == VqbFourCC("PRG1") || id == VqbFourCC("CMB1") || id == VqbFourCC("DKT1") || id == VqbFourCC("ARP1"))
      ReadBankChunk(in, payload, id, version);
    else if (id == VqbFourCC("GLB1"))
      ImportGlobal(in, payload, version);
    SeekTo(in, end);  // unknown chunks are passed over

    remaining -= kVqbChunkHeaderSize + payload;
    if (remaining == 0) return;
  }
}

// Splits one chunk into consecutive banks, each a 12-byte header, 12 bytes of information and the
// records. At least one bank must be present: a payload of 0 throws.
void CVqbImporter::ReadBankChunk(std::istream& in, uint32_t payloadSize, uint32_t chunkId, uint16_t chunkVersion) {
  const std::streamoff end = Tell(in) + static_cast<std::streamoff>(payloadSize);
  uint64_t remaining = payloadSize;
  std::vector<uint8_t> records;
  for (;;) {
    if (remaining < kVqbChunkHeaderSize) throw ImportVqbError(kVqbErrIllegalParamSize);
    uint8_t sh[kVqbChunkHeaderSize];
    ReadExact(in, sh, sizeof sh);
    remaining -= kVqbChunkHeaderSize;
    const uint32_t subId = byteorder::GetBE32(sh);
    const uint32_t size = byteorder::GetBE32(sh + 4);
    const uint16_t bankVersion = byteorder::GetBE16(sh + 8);
    // The size covers the 12 bytes of bank information and the records.
    if (size < kVqbChunkHeaderSize || remaining < size) throw ImportVqbError(kVqbErrIllegalParamSize);

    uint8_t info[kVqbChunkHeaderSize];
    ReadExact(in, info, sizeof info);
    const uint32_t count = byteorder::GetBE32(info);
    const uint32_t itemSize = byteorder::GetBE32(info + 4);
    const uint32_t bankId = byteorder::GetBE32(info + 8);
    const uint64_t recordBytes = size - kVqbChunkHeaderSize;
    // The product is formed in 64 bits: 65,536 items of 65,536 bytes would come out as 0 in 32
    // bits and pass. Spare bytes after the last record are allowed. The handlers rely on this
    // check when they index the records without testing the buffer size again.
    if (itemSize == 0 || uint64_t(count) * itemSize > recordBytes) throw ImportVqbError(kVqbErrIllegalParamSize);

    // The allocation cannot exceed the stream's length: size is bounded by the payload, the
    // payload by the container and the container by the measured length.
    records.resize(recordBytes);
    ReadExact(in, records.data(), records.size());
    // A bank identifier counts only inside its own chunk type; any other pairing is read and then
    // dropped.
    if (chunkId == VqbFourCC("PRG1") && subId == VqbFourCC("PBK1"))
      ImportPrograms(count, itemSize, bankId, records.data(), chunkVersion, bankVersion);
    else if (chunkId == VqbFourCC("CMB1") && subId == VqbFourCC("CBK1"))
      ImportCombis(count, itemSize, bankId, records.data(), chunkVersion, bankVersion);
    else if (chunkId == VqbFourCC("DKT1") && subId == VqbFourCC("DBK1"))
      ImportDrumKits(count, itemSize, bankId, records.data(), chunkVersion, bankVersion);
    else if (chunkId == VqbFourCC("ARP1") && subId == VqbFourCC("ABK1"))
      ImportArpPatterns(count, itemSize, bankId, records.data(), chunkVersion, bankVersion);

    remaining -= size;
    if (remaining == 0) break;
    if (remaining < kVqbChunkHeaderSize) throw ImportVqbError(kVqbErrIllegalParamSize);
  }
  SeekTo(in, end);
}

// Serves the kinds whose chunk and bank must both carry the product's version; ImportPrograms
// tests the two separately.
bool CVqbImporter::VersionsMatch(uint16_t chunkVersion, uint16_t bankVersion) const {
  const uint16_t v = m_product == kVqbProductTeska ? kVqbVersionTeska : kVqbVersionT26;
  return chunkVersion == v && bankVersion == v;
}

void CVqbImporter::ImportPrograms(uint32_t count, uint32_t itemSize, uint32_t bankId, const uint8_t* records,
                                  uint16_t chunkVersion, uint16_t bankVersion) {
  const uint16_t v = m_product == kVqbProductTeska ? kVqbVersionTeska : kVqbVersionT26;
  // The program chunk's version is the same for both products and only the bank's depends on the
  // product, so VersionsMatch does not fit here.
  if (!m_programs || chunkVersion != kVqbProgramChunkVersion || bankVersion != v) return;
  // Compared unsigned before the cast to int, so an id such as 0xFFFFFFFF is turned away instead
  // of becoming -1.
  if (bankId >= static_cast<uint32_t>(Img::kProgramBankCount)) return;
  if (itemSize != (m_product == kVqbProductTeska ? Img::kProgramSize : kT26ProgramSize)) return;
  StageSoundBank(count, itemSize, static_cast<int>(bankId), records, Img::kProgramsOffset, Img::kProgramSize,
                 ImageChange::kProgramBank, &ConvertT26Program);
}

void CVqbImporter::ImportCombis(uint32_t count, uint32_t itemSize, uint32_t bankId, const uint8_t* records,
                                uint16_t chunkVersion, uint16_t bankVersion) {
  if (!m_combis || !VersionsMatch(chunkVersion, bankVersion)) return;
  if (bankId >= static_cast<uint32_t>(Img::kCombiBankCount)) return;
  if (itemSize != (m_product == kVqbProductTeska ? Img::kCombiSize : kT26CombiSize)) return;
  StageSoundBank(count, itemSize, static_cast<int>(bankId), records, Img::kCombisOffset, Img::kCombiSize,
                 ImageChange::kCombiBank, &ConvertT26Combi);
}

// Records fill the bank from its first slot. Those beyond kSoundsPerBank are ignored, as they
// would otherwise spill into the next bank.
void CVqbImporter::StageSoundBank(uint32_t count, uint32_t itemSize, int bank, const uint8_t* records,
                                  size_t regionOffset, size_t recordSize, ImageChange::Kind area,
                                  void (*convertSibling)(const std::vector<uint8_t>&, std::vector<uint8_t>&)) {
  std::vector<uint8_t> in, out;
  for (uint32_t i = 0; i < count && i < static_cast<uint32_t>(Img::kSoundsPerBank); ++i) {
    const uint8_t* rec = records + size_t(i) * itemSize;
    if (m_product == kVqbProductTeska) {
      out.assign(rec, rec + itemSize);
    } else {
      in.assign(rec, rec + itemSize);
      convertSibling(in, out);
    }
    // A conversion result of the wrong size leaves its slot alone; later records keep their
    // positions because i still advances.
    if (out.size() != recordSize) continue;
    // Slots are numbered across banks: record 3 of bank 1 goes to slot kSoundsPerBank + 3,
    // multiplied by recordSize from the start of the region.
    m_staging.Stage(regionOffset + (size_t(bank) * Img::kSoundsPerBank + i) * recordSize, std::move(out), {area, bank});
  }
}

void CVqbImporter::ImportDrumKits(uint32_t count, uint32_t itemSize, uint32_t bankId, const uint8_t* records,
                                  uint16_t chunkVersion, uint16_t bankVersion) {
  if (!m_drumKits || !VersionsMatch(chunkVersion, bankVersion)) return;
  // A sibling item that is not a whole 12,824-byte kit is skipped, never read beyond its end.
  if (itemSize != (m_product == kVqbProductTeska ? Img::kDrumKitSize : kT26DrumKitSize)) return;
  uint32_t first;
  // The file numbers its banks, while the image holds one continuous run of kits, so the id only
  // selects the index of the first kit.
  if (bankId == 0)
    first = 0;
  else if (bankId == kVqbUpperBankId)
    first = kVqbUpperDrumKitFirst;
  else
    return;
  std::vector<uint8_t> in, out;
  // The second limit applies to the index in the image, so an upper bank with too many records
  // stops at the last kit.
  for (uint32_t i = 0; i < count && first + i < static_cast<uint32_t>(Img::kDrumKitCount); ++i) {
    const uint8_t* rec = records + size_t(i) * itemSize;
    if (m_product == kVqbProductTeska) {
      out.assign(rec, rec + itemSize);
    } else {
      in.assign(rec, rec + itemSize);
      ConvertT26DrumKit(in, out);
    }
    if (out.size() != Img::kDrumKitSize) continue;
    m_staging.Stage(Img::kDrumKitsOffset + size_t(first + i) * Img::kDrumKitSize, std::move(out),
                    {ImageChange::kDrumKits});
  }
}

void CVqbImporter::ImportArpPatterns(uint32_t count, uint32_t itemSize, uint32_t bankId, const uint8_t* records,
                                     uint16_t chunkVersion, uint16_t bankVersion) {
  // Both products share one item size here, yet the sibling's patterns still go through a
  // conversion.
  if (!m_arpPatterns || !VersionsMatch(chunkVersion, bankVersion) || itemSize != Img::kArpPatternSize) return;
  uint32_t first;
  if (bankId == 0)
    first = 0;
  else if (bankId == kVqbUpperBankId)
    first = kVqbUpperArpPatternFirst;
  else
    return;
  std::vector<uint8_t> in, out;
  for (uint32_t i = 0; i < count && first + i < static_cast<uint32_t>(Img::kArpPatternCount); ++i) {
    const uint8_t* rec = records + size_t(i) * itemSize;
    if (m_product == kVqbProductTeska) {
      out.assign(rec, rec + itemSize);
    } else {
      in.assign(rec, rec + itemSize);
      ConvertT26ArpPattern(in, out);
    }
    if (out.size() != Img::kArpPatternSize) continue;
    m_staging.Stage(Img::kArpPatternsOffset + size_t(first + i) * Img::kArpPatternSize, std::move(out),
                    {ImageChange::kArpPatterns});
  }
}

void CVqbImporter::ImportGlobal(std::istream& in, uint32_t payloadSize, uint16_t chunkVersion) {
  const std::streamoff end = Tell(in) + static_cast<std::streamoff>(payloadSize);
  const uint16_t v = m_product == kVqbProductTeska ? kVqbVersionTeska : kVqbVersionT26;
  // The Global is one bare record without a bank header, so the payload must match its size
  // exactly; otherwise the chunk is passed over without an error.
  if (m_global && chunkVersion == v && payloadSize == Img::kGlobalSize) {
    std::vector<uint8_t> record(payloadSize);
    ReadExact(in, record.data(), record.size());
    if (m_product == kVqbProductT26) {
      // The sibling's Global updates a copy of the current one: the latest staged, else the image's.
      std::vector<uint8_t> current = m_staging.Current(*m_image, Img::kGlobalOffset, Img::kGlobalSize);
      // The conversion writes into `current`; the swap then puts the merged result in `record`, so
      // both products share the Stage call below.
      ConvertT26Global(record, current);
      record.swap(current);
    }
    m_staging.Stage(Img::kGlobalOffset, std::move(record), {ImageChange::kGlobal});
  }
  SeekTo(in, end);
}

}  // namespace N58237

/*
 * Writes the enabled parts of a memory image as one bank file into the stream given to the
 * constructor. Export puts down the file header and a container header with size 0, runs the chunk
 * writers in a fixed order, then goes back to fill in the container's size. A chunk's size goes
 * out before its payload, so the sizes are constants computed at compile time, and the WriteBank
 * calls must produce just that many bytes. A disabled chunk is left out whole, header included.
 */
#include "files/VqbExporter.h"

#include "model/SynthMemoryImage.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;

constexpr uint32_t kBankInfoSize = kVqbChunkHeaderSize;
// Payload of a bank sub-chunk without its own header: 12 bytes of bank information and the
// records, for instance 12 + 32 * 25112 = 803,596 for the lower drum kits.
constexpr uint32_t SubChunkSize(uint32_t count, uint32_t itemSize) { return kBankInfoSize + count * itemSize; }
constexpr uint32_t WithHeader(uint32_t size) { return kVqbChunkHeaderSize + size; }

// Payload sizes of the five chunks as this exporter writes them.
constexpr uint32_t kProgramBankSub = SubChunkSize(Img::kSoundsPerBank, Img::kProgramSize);  // 241,164
constexpr uint32_t kCombiBankSub = SubChunkSize(Img::kSoundsPerBank, Img::kCombiSize);      // 336,396
constexpr uint32_t kLowerKitsSub = SubChunkSize(kVqbUpperDrumKitFirst, Img::kDrumKitSize);  // 803,596
constexpr uint32_t kUpperKitsSub = SubChunkSize(Img::kDrumKitCount - kVqbUpperDrumKitFirst, Img::kDrumKitSize);
constexpr uint32_t kLowerArpSub = SubChunkSize(kVqbUpperArpPatternFirst, Img::kArpPatternSize);  // 381,612
constexpr uint32_t kUpperArpSub = SubChunkSize(Img::kArpPatternCount - kVqbUpperArpPatternFirst, Img::kArpPatternSize);

constexpr uint32_t kProgramsPayload = Img::kProgramBankCount * WithHeader(kProgramBankSub);
constexpr uint32_t kCombisPayload = Img::kCombiBankCount * WithHeader(kCombiBankSub);
constexpr uint32_t kDrumKitsPayload = WithHeader(kLowerKitsSub) + WithHeader(kUpperKitsSub);
constexpr uint32_t kArpPayload = WithHeader(kLowerArpSub) + WithHeader(kUpperArpSub);
constexpr uint32_t kGlobalPayload = Img::kGlobalSize;

// Stops the build when a record size or count changes, since the sizes written to the file would
// change with it.
static_assert(kProgramsPayload == 1447056 && kCombisPayload == 1345632 && kDrumKitsPayload == 1205424 &&
              kArpPayload == 435920 && kUpperKitsSub == 401804 && kUpperArpSub == 54284);

}  // namespace

CVqbExporter::CVqbExporter(const SynthMemoryImage* image, std::ostream& out) : m_image(image), m_out(out) {}

void CVqbExporter::Write(const void* data, size_t size) {
  m_out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void CVqbExporter::WriteFileHeader() {
  uint8_t h[kVqbFileHeaderSize] = {'Y', 'O', 'V', 'I', m_product, 0};
  int major = 0, minor = 0;
  GetVqbVersion(m_product, major, minor);
  h[6] = static_cast<uint8_t>(major);
  h[7] = static_cast<uint8_t>(minor);
  Write(h, sizeof h);
}

void CVqbExporter::WriteContainerHeader(uint32_t size, uint16_t version, uint8_t byte10) {
  WriteChunkHeader(VqbFourCC("VQB1"), size, version, byte10);
}

// Byte 11 stays 0. The callers pass 4 in byte 10 where the payload holds further chunks, and 0 for
// bank sub-chunks and Global.
void CVqbExporter::WriteChunkHeader(uint32_t id, uint32_t size, uint16_t version, uint8_t byte10) {
  uint8_t h[kVqbChunkHeaderSize] = {};
  byteorder::PutBE32(h, id);
  byteorder::PutBE32(h + 4, size);
  byteorder::PutBE16(h + 8, version);
  h[10] = byte10;
  Write(h, sizeof h);
}

void CVqbExporter::WriteBankChunkHeader(uint32_t id, uint32_t size, uint16_t version) {
  WriteChunkHeader(id, size, version, 0);
}

// The file order is count, item size, bank identifier, which is not the order of the parameters.
void CVqbExporter::WriteBankInfo(uint32_t bankId, uint32_t count, uint32_t itemSize) {
  uint8_t h[kBankInfoSize];
  byteorder::PutBE32(h, count);
  byteorder::PutBE32(h + 4, itemSize);
  byteorder::PutBE32(h + 8, bankId);
  Write(h, sizeof h);
}

void CVqbExporter::WriteBank(uint32_t subId, uint32_t bankId, uint32_t count, uint32_t itemSize,
                             const uint8_t* records) {
  WriteBankChunkHeader(subId, SubChunkSize(count, itemSize), kVqbVersionTeska);
  WriteBankInfo(bankId, count, itemSize);
  // Reads the records as one run, so they must lie one after another in the image from this
  // pointer on.
  Write(records, size_t(count) * itemSize);
}

void CVqbExporter::WritePrograms() {
  if (!m_programs) return;
  WriteChunkHeader(VqbFourCC("PRG1"), kProgramsPayload, kVqbProgramChunkVersion, 4);
  for (int bank = 0; bank < Img::kProgramBankCount; ++bank)
    WriteBank(VqbFourCC("PBK1"), bank, Img::kSoundsPerBank, Img::kProgramSize, m_image->ProgramBank(bank));
}

void CVqbExporter::WriteCombis() {
  if (!m_combis) return;
  WriteChunkHeader(VqbFourCC("CMB1"), kCombisPayload, kVqbVersionTeska, 4);
  for (int bank = 0; bank < Img::kCombiBankCount; ++bank)
    WriteBank(VqbFourCC("CBK1"), bank, Img::kSoundsPerBank, Img::kCombiSize, m_image->CombiBank(bank));
}

void CVqbExporter::WriteDrumKits() {
  if (!m_drumKits) return;
  WriteChunkHeader(VqbFourCC("DKT1"), kDrumKitsPayload, kVqbVersionTeska, 4);
  WriteBank(VqbFourCC("DBK1"), 0, kVqbUpperDrumKitFirst, Img::kDrumKitSize, m_image->DrumKit(0));
  WriteBank(VqbFourCC("DBK1"), kVqbUpperBankId, Img::kDrumKitCount - kVqbUpperDrumKitFirst, Img::kDrumKitSize,
            m_image->DrumKit(kVqbUpperDrumKitFirst));
}

void CVqbExporter::WriteArpPatterns() {
  if (!m_arpPatterns) return;
  WriteChunkHeader(VqbFourCC("ARP1"), kArpPayload, kVqbVersionTeska, 4);
  WriteBank(VqbFourCC("ABK1"), 0, kVqbUpperArpPatternFirst, Img::kArpPatternSize, m_image->ArpPattern(0));
  WriteBank(VqbFourCC("ABK1"), kVqbUpperBankId, Img::kArpPatternCount - kVqbUpperArpPatternFirst, Img::kArpPatternSize,
            m_image->ArpPattern(kVqbUpperArpPatternFirst));
}

void CVqbExporter::WriteGlobal() {
  if (!m_global) return;
  WriteChunkHeader(VqbFourCC("GLB1"), kGlobalPayload, kVqbVersionTeska, 0);
  Write(m_image->Global(), Img::kGlobalSize);
}

bool CVqbExporter::Export(int kind) {
  if (!m_image || kind != kFileType || !(m_programs || m_combis || m_drumKits || m_arpPatterns || m_global))
    return false;
  try {
    WriteFileHeader();
    const std::streampos container = m_out.tellp();
    WriteContainerHeader(0, 0, 4);
    WritePrograms();
    WriteCombis();
    WriteDrumKits();
    WriteArpPatterns();
    WriteGlobal();
    // The size is measured up to the end of the stream, so nothing may follow the container there.
    m_out.seekp(0, std::ios::end);
    const std::streamoff end = m_out.tellp();
    // A failed stream reports position -1, so a stream that cannot tell its position is refused
    // before the header is rewritten.
    if (!m_out || container < 0 || end < 0) return false;
    // The container's own 12 bytes are not counted. With all five chunks the size is 4,451,436 in
    // a file of 4,451,464 bytes.
    const std::streamoff size = end - (std::streamoff(container) + std::streamoff(kVqbChunkHeaderSize));
    m_out.seekp(container);
    // Has the same length as the placeholder, so it replaces those 12 bytes and leaves the chunks
    // alone.
    WriteContainerHeader(static_cast<uint32_t>(size), 0, 4);
    return static_cast<bool>(m_out);
  } catch (...) {
    // A stream with an exception mask throws from its writes and seeks; the caller still gets a
    // plain false.
    return false;
  }
}

}  // namespace N58237

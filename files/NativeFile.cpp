// Native editor files: the header, the kind table and the body layouts. One walk over a kind's
// layout (VisitBody) serves the reader, the writer and the save check alike, so the three can
// never disagree about the order of the areas.
#include "files/NativeFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "files/LzhCodec.h"
#include "model/ImageStaging.h"
#include "model/RecordSizes.h"
#include "model/SynthMemoryImage.h"
#include "platform/ByteOrder.h"

namespace N58237::FileIO {

namespace {

using Img = SynthMemoryImage;

constexpr NativeKind kKinds[] = {
    {FT_ALL, "tra ", 2, 4795260},        {FT_PROJECT, "trx ", 2, -1},
    {FT_ALLPROG, "trpa", 1, 1446940},    {FT_ALLCOMBI, "trca", 1, 1345564},
    {FT_ALLSEQ, "trma", 1, 336924},      {FT_PROGBANK, "trpb", 1, 241180},
    {FT_COMBIBANK, "trcb", 1, 336412},   {FT_PROG, "trp ", 1, 1920},
    {FT_COMBI, "trc ", 1, 2664},         {FT_SEQ, "trm ", 1, 2664},
    {FT_ALLDRUMKIT, "trda", 1, 1205404}, {FT_ALLARP, "trua", 2, 435900},
    {FT_DRUMKIT, "trd ", 1, 25140},      {FT_ARP, "tru ", 1, 452},
};

using Change = ImageChange;

// What a walk over a body does with each item of the layout.
class BodyVisitor {
 public:
  virtual ~BodyVisitor() = default;
  // `size` raw bytes of the image at `offset`.
  virtual bool Area(size_t offset, size_t size, Change change) = 0;
  // `size` bytes of the image at `offset` as one compressed block.
  virtual bool Block(size_t offset, size_t size, Change change) = 0;
  // `size` bytes that are zero when written and skipped when read.
  virtual bool Pad(size_t size) = 0;
  // The 128 real-time knob bytes of the request.
  virtual bool Knobs() = 0;
  // The 12 selection bytes of a project file: written from, or read into, the request; false
  // when they are out of bounds.
  virtual bool Selection(ProjectSelection* selection) = 0;
  // The 4-byte trailer: written as zeros, never read (a file may end without it).
  virtual bool Trailer() = 0;
};

// Bounds shared by reader and writer: counts within the banks and kits that exist.
bool SelectionInBounds(const ProjectSelection& s) {
  return s[ProjectSelection::kCombiCount] <= Img::kSoundsPerBank &&
         s[ProjectSelection::kSongCount] <= Img::kSongCount && s[ProjectSelection::kProgCount] <= Img::kSoundsPerBank &&
         s[ProjectSelection::kDrumKits] <= Img::kDrumKitCount;
}

bool BankSelected(uint8_t mask, int bank) { return (mask & 0x80) || (mask & (1u << bank)); }

// The raw areas that follow the banks in "tra " and "trx " files: the three edit buffers, the
// three selections, Global (when included), Mode and the knob bytes (from version 1 on).
bool VisitTail(BodyVisitor& v, int version, bool withGlobal) {
  const Change other{Change::kOther};
  if (!v.Area(Img::kCurrentCombiOffset, Img::kCombiSize, other) ||
      !v.Area(Img::kCurrentSongTimbreOffset, Img::kSongTimbreSize, other) ||
      !v.Area(Img::kCurrentProgramOffset, Img::kProgramSize, other) ||
      !v.Area(Img::kCombiSelectionOffset, Img::kModeSelectionSize, other) ||
      !v.Area(Img::kMultiSelectionOffset, Img::kModeSelectionSize, other) ||
      !v.Area(Img::kProgramSelectionOffset, Img::kModeSelectionSize, other))
    return false;
  if (withGlobal && (!v.Area(Img::kGlobalOffset, Img::kGlobalSize, {Change::kGlobal}) || !v.Pad(2))) return false;
  if (!v.Area(Img::kModeOffset, 1, other) || !v.Pad(3)) return false;
  return version > 0 ? v.Knobs() : true;
}

bool VisitProgramBanks(BodyVisitor& v) {
  for (int b = 0; b < Img::kProgramBankCount; ++b)
    if (!v.Area(Img::kProgramsOffset + b * Img::kProgramBankSize, Img::kProgramBankSize, {Change::kProgramBank, b}))
      return false;
  return true;
}

bool VisitCombiBanks(BodyVisitor& v) {
  for (int b = 0; b < Img::kCombiBankCount; ++b)
    if (!v.Area(Img::kCombisOffset + b * Img::kCombiBankSize, Img::kCombiBankSize, {Change::kCombiBank, b}))
      return false;
  return true;
}

bool VisitProject(BodyVisitor& v, int version) {
  ProjectSelection s;
  if (!v.Selection(&s) || !SelectionInBounds(s)) return false;
  using PS = ProjectSelection;
  if (s[PS::kCombiCount]) {
    for (int b = 0; b < Img::kCombiBankCount; ++b)
      if (BankSelected(s[PS::kCombiBankMask], b) &&
          !v.Block(Img::kCombisOffset + b * Img::kCombiBankSize, s[PS::kCombiCount] * Img::kCombiSize,
                   {Change::kCombiBank, b}))
        return false;
  }
  if (s[PS::kSongCount] && !v.Block(Img::kSongsOffset, s[PS::kSongCount] * Img::kSongSize, {Change::kMultiBank, 0}))
    return false;
  if (s[PS::kProgCount]) {
    for (int b = 0; b < Img::kProgramBankCount; ++b)
      if (BankSelected(s[PS::kProgBankMask], b) &&
          !v.Block(Img::kProgramsOffset + b * Img::kProgramBankSize, s[PS::kProgCount] * Img::kProgramSize,
                   {Change::kProgramBank, b}))
        return false;
  }
  if (s[PS::kDrumKits] && !v.Block(Img::kDrumKitsOffset, Img::kDrumKitsSize, {Change::kDrumKits})) return false;
  if (s[PS::kArpPatterns]) {
    if (!v.Block(Img::kArpPatternsOffset, Img::kArpPatternsSize, {Change::kArpPatterns})) return false;
    if (version == 1 && !v.Pad(kAllDataV1ExtraPatterns)) return false;
  }
  return VisitTail(v, version, s[PS::kGlobal] != 0);
}

// Walks the body of a native kind. `bank` is the program or combination bank of kinds 6 and 7,
// `index` the kit (13) or pattern number (14). False for a kind without a body or an index
// outside the image; the visitor's own failures pass through. Every body ends with the trailer.
bool VisitBody(BodyVisitor& v, int kind, int version, int bank, int index) {
  const Change other{Change::kOther};
  bool ok = false;
  switch (kind) {
    case FT_ALL:
      ok = VisitCombiBanks(v) && v.Area(Img::kSongsOffset, Img::kSongsSize, {Change::kMultiBank, 0}) &&
           VisitProgramBanks(v) && v.Area(Img::kDrumKitsOffset, Img::kDrumKitsSize, {Change::kDrumKits}) &&
           v.Area(Img::kArpPatternsOffset, Img::kArpPatternsSize, {Change::kArpPatterns}) &&
           (version != 1 || v.Pad(kAllDataV1ExtraPatterns)) && VisitTail(v, version, true);
      break;
    case FT_PROJECT:
    case FT_VSTBANK:
      ok = VisitProject(v, version);
      break;
    case FT_ALLPROG:
      ok = VisitProgramBanks(v);
      break;
    case FT_ALLCOMBI:
      ok = VisitCombiBanks(v);
      break;
    case FT_ALLSEQ:
      ok = v.Area(Img::kSongsOffset, Img::kSongsSize, {Change::kMultiBank, 0});
      break;
    case FT_PROGBANK:
      ok = bank >= 0 && bank < Img::kProgramBankCount &&
           v.Area(Img::kProgramsOffset + bank * Img::kProgramBankSize, Img::kProgramBankSize,
                  {Change::kProgramBank, bank});
      break;
    case FT_COMBIBANK:
      ok = bank >= 0 && bank < Img::kCombiBankCount &&
           v.Area(Img::kCombisOffset + bank * Img::kCombiBankSize, Img::kCombiBankSize, {Change::kCombiBank, bank});
      break;
    case FT_PROG:
    case FT_VSTPROG:
      ok = v.Area(Img::kCurrentProgramOffset, Img::kProgramSize, other) &&
           v.Area(Img::kProgramSelectionOffset, Img::kModeSelectionSize, other);
      break;
    case FT_COMBI:
    case FT_VSTCOMBI:
      ok = v.Area(Img::kCurrentCombiOffset, Img::kCombiSize, other) &&
           v.Area(Img::kCombiSelectionOffset, Img::kModeSelectionSize, other);
      break;
    case FT_SEQ:
    case FT_VSTSEQ:
      ok = v.Area(Img::kCurrentSongTimbreOffset, Img::kSongTimbreSize, other) &&
           v.Area(Img::kMultiSelectionOffset, Img::kModeSelectionSize, other);
      break;
    case FT_ALLDRUMKIT:
      ok = v.Area(Img::kDrumKitsOffset, Img::kDrumKitsSize, {Change::kDrumKits});
      break;
    case FT_ALLARP:
      ok = v.Area(Img::kArpPatternsOffset, Img::kArpPatternsSize, {Change::kArpPatterns});
      break;
    case FT_DRUMKIT:
      ok = index >= 0 && index < Img::kDrumKitCount &&
           v.Area(Img::kDrumKitsOffset + index * Img::kDrumKitSize, Img::kDrumKitSize, {Change::kDrumKits});
      break;
    case FT_ARP:
      ok = index >= kFirstUserArpPattern && index <= kLastUserArpPattern &&
           v.Area(Img::kArpPatternsOffset + (index - kFirstUserArpPattern) * Img::kArpPatternSize, Img::kArpPatternSize,
                  {Change::kArpPatterns});
      break;
    default:
      return false;
  }
  return ok && v.Trailer();
}

// Reads a body for the request's image. The areas are staged and reach the image only through
// Commit, once the whole body has been read; any short read fails the walk.
class BodyReader final : public BodyVisitor {
 public:
  BodyReader(std::istream& in, FileIORequest& request, LoadChangeFlags& flags, std::streamoff end)
      : m_in(in), m_request(request), m_flags(flags), m_end(end) {}

  bool Area(size_t offset, size_t size, Change change) override {
    std::vector<uint8_t> bytes(size);
    if (!ReadExactly(bytes.data(), size)) return false;
    return m_staging.Stage(offset, std::move(bytes), change);
  }

  bool Block(size_t offset, size_t size, Change change) override {
    uint8_t lengthBytes[4];
    if (!ReadExactly(lengthBytes, 4)) return false;
    const uint32_t length = byteorder::GetBE32(lengthBytes);
    // Refused before anything is reserved: a block is never longer than its header plus the
    // bytes it restores.
    if (length < LzhBlockHeader::kSize || length > LzhBlockHeader::kSize + size) return false;
    std::vector<uint8_t> block(length);
    if (!ReadExactly(block.data(), length)) return false;
    std::vector<uint8_t> restored(size);
    if (LzhDecode(block.data(), block.size(), restored.data(), restored.size()) != size) return false;
    return m_staging.Stage(offset, std::move(restored), change);
  }

  // Copies every staged area into the image and marks what changed.
  void Commit() { m_staging.Commit(*m_request.image, m_flags); }

  bool Pad(size_t size) override {
    m_in.ignore(static_cast<std::streamsize>(size));
    return static_cast<size_t>(m_in.gcount()) == size;
  }

  bool Knobs() override {
    uint8_t knobs[sizeof(m_request.rtcKnobs)];
    if (!ReadExactly(knobs, sizeof(knobs))) return false;
    if (std::memcmp(knobs, m_request.rtcKnobs, sizeof(knobs)) != 0) m_flags.otherChanged = true;
    std::memcpy(m_request.rtcKnobs, knobs, sizeof(knobs));
    return true;
  }

  bool Selection(ProjectSelection* selection) override {
    if (!ReadExactly(selection->bytes, sizeof(selection->bytes))) return false;
    m_request.selection = *selection;
    return true;
  }

  // A file whose end is known must end with its trailer of zeros right after the body: nothing
  // may follow the trailer, and no byte between may go unread.
  bool Trailer() override {
    if (m_end < 0) return true;
    const std::streampos at = m_in.tellg();
    if (at == std::streampos(-1) || static_cast<std::streamoff>(at + std::streamoff(kNativeTrailerSize)) != m_end)
      return false;
    uint8_t trailer[kNativeTrailerSize];
    if (!ReadExactly(trailer, sizeof trailer)) return false;
    return std::all_of(std::begin(trailer), std::end(trailer), [](uint8_t b) { return b == 0; });
  }

 private:
  bool ReadExactly(uint8_t* dst, size_t n) {
    m_in.read(reinterpret_cast<char*>(dst), static_cast<std::streamsize>(n));
    return static_cast<size_t>(m_in.gcount()) == n;
  }

  std::istream& m_in;
  FileIORequest& m_request;
  LoadChangeFlags& m_flags;
  std::streamoff m_end;
  CImageStaging m_staging;
};

// Writes a body from the request's image.
class BodyWriter final : public BodyVisitor {
 public:
  BodyWriter(std::ostream& out, const FileIORequest& request)
      : m_out(out), m_request(request), m_image(request.image->Data()) {}

  bool Area(size_t offset, size_t size, Change) override { return Write(m_image + offset, size); }

  bool Block(size_t offset, size_t size, Change) override {
    const std::vector<uint8_t> block = LzhEncode(m_image + offset, size);
    uint8_t length[4];
    byteorder::PutBE32(length, static_cast<uint32_t>(block.size()));
    return Write(length, 4) && Write(block.data(), block.size());
  }

  bool Pad(size_t size) override {
    static const uint8_t kZeros[16] = {};
    for (size_t done = 0; done < size; done += sizeof(kZeros))
      if (!Write(kZeros, std::min(sizeof(kZeros), size - done))) return false;
    return true;
  }

  bool Knobs() override { return Write(m_request.rtcKnobs, sizeof(m_request.rtcKnobs)); }

  bool Selection(ProjectSelection* selection) override {
    *selection = m_request.selection;
    return Write(selection->bytes, sizeof(selection->bytes));
  }

  bool Trailer() override { return Pad(kNativeTrailerSize); }

 private:
  bool Write(const uint8_t* data, size_t n) {
    m_out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
    return !m_out.fail();
  }

  std::ostream& m_out;
  const FileIORequest& m_request;
  const uint8_t* m_image;
};

// Walks a save without writing, to refuse a bad request before its first byte.
class SaveChecker final : public BodyVisitor {
 public:
  explicit SaveChecker(const FileIORequest& request) : m_request(request) {}
  bool Area(size_t, size_t, Change) override { return true; }
  bool Block(size_t, size_t, Change) override { return true; }
  bool Pad(size_t) override { return true; }
  bool Knobs() override { return true; }
  bool Selection(ProjectSelection* selection) override {
    *selection = m_request.selection;
    // Only the one song bank exists: 0, or any value with bit 7 set, names it.
    const uint8_t songBank = selection->bytes[ProjectSelection::kSongBank];
    return songBank == 0 || (songBank & 0x80);
  }
  bool Trailer() override { return true; }

 private:
  const FileIORequest& m_request;
};

// The bank that a bank save writes: the first byte of the image's selection for that mode.
int SaveBank(const FileIORequest& request, int kind) {
  if (kind == FT_PROGBANK) return request.image->ProgramSelection()[0];
  if (kind == FT_COMBIBANK) return request.image->CombiSelection()[0];
  return 0;
}

}  // namespace

const NativeKind* FindNativeKind(int type) {
  for (const NativeKind& k : kKinds)
    if (k.type == type) return &k;
  return nullptr;
}

int InnerNativeKind(int type) {
  switch (type) {
    case FT_VSTBANK:
      return FT_PROJECT;
    case FT_VSTPROG:
      return FT_PROG;
    case FT_VSTCOMBI:
      return FT_COMBI;
    case FT_VSTSEQ:
      return FT_SEQ;
    default:
      return FindNativeKind(type) ? type : 0;
  }
}

uint32_t ByteSwap32(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24); }

bool ReadNativeHeader(std::istream& in, int* kind, int* version, uint8_t* product) {
  if (product) *product = kProductTeska;
  if (kind) *kind = 0;
  if (version) *version = 0;
  uint8_t h[kNativeHeaderSize];
  in.read(reinterpret_cast<char*>(h), sizeof(h));
  if (static_cast<size_t>(in.gcount()) != sizeof(h) || std::memcmp(h + 16, "YTSK", 4) != 0) return false;
  const NativeKind* found = nullptr;
  for (const NativeKind& k : kKinds)
    if (std::memcmp(h, k.fourcc, 4) == 0) found = &k;
  if (!found) return false;
  const int32_t size = static_cast<int32_t>(byteorder::GetBE32(h + 4));
  if (found->minSize >= 0 && size < found->minSize) return false;
  if (kind) *kind = found->type;
  if (version) *version = static_cast<int>(byteorder::GetBE32(h + 8));
  return true;
}

bool ReadNativeBody(std::istream& in, int version, FileIORequest& request, LoadChangeFlags& flags, std::streamoff end) {
  if (!request.image) return false;
  BodyReader reader(in, request, flags, end);
  const int kind = request.type;
  const int bank = (kind == FT_PROGBANK || kind == FT_COMBIBANK) ? request.index : 0;
  if (!VisitBody(reader, kind, version, bank, request.index)) return false;
  reader.Commit();
  return true;
}

bool CheckNativeSave(const FileIORequest& request) {
  const int kind = InnerNativeKind(request.type);
  if (!kind || !request.image) return false;
  SaveChecker checker(request);
  return VisitBody(checker, kind, FindNativeKind(kind)->version, SaveBank(request, kind), request.index);
}

bool WriteNativeHeader(std::ostream& out, const FileIORequest& request) {
  const NativeKind* k = FindNativeKind(InnerNativeKind(request.type));
  if (!k) return false;
  uint8_t h[kNativeHeaderSize] = {};
  std::memcpy(h, k->fourcc, 4);
  byteorder::PutBE32(h + 8, static_cast<uint32_t>(k->version));
  std::memcpy(h + 16, "YTSK", 4);
  out.write(reinterpret_cast<const char*>(h), sizeof(h));
  return !out.fail();
}

bool WriteNativeBody(std::ostream& out, const FileIORequest& request) {
  const int kind = InnerNativeKind(request.type);
  if (!kind || !request.image) return false;
  BodyWriter writer(out, request);
  return VisitBody(writer, kind, FindNativeKind(kind)->version, SaveBank(request, kind), request.index);
}

}  // namespace N58237::FileIO

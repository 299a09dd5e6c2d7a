/*
 * Collects byte ranges meant for the image and writes them in one go. Stage does all the refusing,
 * by range and by bank, and keeps its own copy of the bytes; Current shows a reader what is
 * already staged, so that it can build on it. Commit is left with plain copies and flag writes,
 * which is why it can be noexcept.
 */
#include "model/ImageStaging.h"

#include <cstring>

#include "model/SynthMemoryImage.h"

namespace N58237 {

namespace {

// The flags have one bit per bank of each kind; a bank outside them is refused when staged, so
// that Commit cannot fail half way.
bool BankExists(const ImageChange& change) {
  switch (change.kind) {
    case ImageChange::kProgramBank:
      return InRange(change.bank, SynthMemoryImage::kProgramBankCount);
    case ImageChange::kCombiBank:
      return InRange(change.bank, SynthMemoryImage::kCombiBankCount);
    case ImageChange::kMultiBank:
      return InRange(change.bank, LoadChangeFlags::kMultiBankCount);
    // The remaining kinds have one flag each, so their bank number is ignored.
    default:
      return true;
  }
}

void SetBit(std::vector<bool>& bits, int bank) {
  // Checked against the vector's real length, so a bank it does not cover goes unmarked instead of
  // writing past the end.
  if (bank >= 0 && static_cast<size_t>(bank) < bits.size()) bits[static_cast<size_t>(bank)] = true;
}

void Mark(const ImageChange& change, LoadChangeFlags& flags) {
  switch (change.kind) {
    case ImageChange::kProgramBank:
      SetBit(flags.programBanks, change.bank);
      break;
    case ImageChange::kCombiBank:
      SetBit(flags.combiBanks, change.bank);
      break;
    case ImageChange::kMultiBank:
      SetBit(flags.multiBanks, change.bank);
      break;
    case ImageChange::kDrumKits:
      flags.drumKitsChanged = true;
      break;
    case ImageChange::kArpPatterns:
      flags.arpPatternsChanged = true;
      break;
    case ImageChange::kGlobal:
      flags.globalChanged = true;
      break;
    case ImageChange::kOther:
      flags.otherChanged = true;
      break;
  }
}

}  // namespace

bool CImageStaging::Stage(size_t offset, std::vector<uint8_t> bytes, ImageChange change) {
  // Subtracting once offset is known to fit avoids the wrap that offset + size could have.
  if (offset > SynthMemoryImage::kSize || bytes.size() > SynthMemoryImage::kSize - offset || !BankExists(change))
    return false;
  m_areas.push_back(Area{offset, std::move(bytes), change});
  return true;
}

bool CImageStaging::Stage(size_t offset, const uint8_t* data, size_t size, ImageChange change) {
  return Stage(offset, std::vector<uint8_t>(data, data + size), change);
}

std::vector<uint8_t> CImageStaging::Current(const SynthMemoryImage& image, size_t offset, size_t size) const {
  // Newest first, because Commit copies in staging order and the last version of a record is the
  // one that lands.
  for (auto it = m_areas.rbegin(); it != m_areas.rend(); ++it)
    if (it->offset == offset && it->bytes.size() >= size) return {it->bytes.begin(), it->bytes.begin() + size};
  if (offset > SynthMemoryImage::kSize || size > SynthMemoryImage::kSize - offset) return {};
  return {image.At(offset), image.At(offset) + size};
}

void CImageStaging::Commit(SynthMemoryImage& image, LoadChangeFlags& flags) noexcept {
  for (const Area& a : m_areas) {
    uint8_t* dst = image.At(a.offset);
    // Compared before the copy, since afterwards both sides would match and no flag would be set.
    if (a.bytes.empty() || std::memcmp(dst, a.bytes.data(), a.bytes.size()) == 0) continue;
    std::memcpy(dst, a.bytes.data(), a.bytes.size());
    Mark(a.change, flags);
  }
  m_areas.clear();
}

}  // namespace N58237

#pragma once
// CImageStaging: changes to a SynthMemoryImage that land all at once or not at all. A reader of
// untrusted data (a file, a bank file, a host chunk, a received dump) stages every area once it
// has been read and checked, and commits only when the whole input has been taken apart; a reader
// that fails drops the staging, and the image and the change flags stay as they were.
//
// Commit copies the areas in the order they were staged and marks in LoadChangeFlags each area
// whose bytes differ from what the image held just before (so a record staged twice is compared
// with its first version).
//
// Thread contract: a plain value owned by one reader; Commit runs under whatever lock guards the
// image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/LoadChangeFlags.h"

namespace N58237 {

struct SynthMemoryImage;

// The change flag an area belongs to; `bank` is the program, combination or multi bank.
struct ImageChange {
  enum Kind : uint8_t { kProgramBank, kCombiBank, kMultiBank, kDrumKits, kArpPatterns, kGlobal, kOther };
  Kind kind = kOther;
  int bank = 0;
};

class CImageStaging {
 public:
  // Stages `bytes` for the image at `offset`. False, and nothing staged, when they would not lie
  // inside the image or the bank does not exist for its kind. Throws std::bad_alloc only.
  bool Stage(size_t offset, std::vector<uint8_t> bytes, ImageChange change);
  bool Stage(size_t offset, const uint8_t* data, size_t size, ImageChange change);

  // The `size` bytes at `offset` as the image will hold them after Commit: the latest staged area
  // that starts there and covers them, else the image's own.
  std::vector<uint8_t> Current(const SynthMemoryImage& image, size_t offset, size_t size) const;

  // Copies every staged area into the image and marks the flags of those that changed it; the
  // staging is empty afterwards. Never throws.
  void Commit(SynthMemoryImage& image, LoadChangeFlags& flags) noexcept;

  void Clear() { m_areas.clear(); }
  bool Empty() const { return m_areas.empty(); }

 private:
  struct Area {
    size_t offset;
    std::vector<uint8_t> bytes;
    ImageChange change;
  };
  std::vector<Area> m_areas;
};

}  // namespace N58237

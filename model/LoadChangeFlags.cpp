/*
 * Sizes one bit vector per bank family, sets single bits through one range-checked helper, and
 * folds the vectors and the four plain flags into one answer. Nothing here clears a flag, so a
 * reused object keeps its earlier marks.
 */
#include "model/LoadChangeFlags.h"

#include <stdexcept>

#include "model/SynthMemoryImage.h"

namespace N58237 {

namespace {

void SetBit(std::vector<bool>& bits, int bank, const char* what) {
  // vector's operator[] checks nothing, so the test must come first; with one multi bank, 0 passes
  // and 1 throws.
  if (bank < 0 || static_cast<size_t>(bank) >= bits.size()) throw std::out_of_range(what);
  bits[static_cast<size_t>(bank)] = true;
}

bool Any(const std::vector<bool>& bits) {
  for (bool b : bits)
    if (b) return true;
  return false;
}

}  // namespace

LoadChangeFlags::LoadChangeFlags()
    : programBanks(SynthMemoryImage::kProgramBankCount, false),
      combiBanks(SynthMemoryImage::kCombiBankCount, false),
      multiBanks(kMultiBankCount, false) {}

void LoadChangeFlags::SetProgramBankChanged(int bank) { SetBit(programBanks, bank, "program bank out of range"); }
void LoadChangeFlags::SetCombiBankChanged(int bank) { SetBit(combiBanks, bank, "combination bank out of range"); }
void LoadChangeFlags::SetMultiBankChanged(int bank) { SetBit(multiBanks, bank, "multi bank out of range"); }

bool LoadChangeFlags::AnyChanged() const {
  return Any(programBanks) || Any(combiBanks) || Any(multiBanks) || drumKitsChanged || globalChanged ||
         arpPatternsChanged || otherChanged;
}

}  // namespace N58237

#pragma once
// LoadChangeFlags: what a file load changed in the memory image. The caller builds it all clear,
// hands it to FileIO::Load (or the bank-file importer) and reads it afterwards to decide what to
// apply and transmit. A flag is set when the bytes read for its area differ from what the image
// held before.
//
// Thread contract: a plain value; one thread at a time.
#include <vector>

namespace N58237 {

struct LoadChangeFlags {
  static constexpr int kMultiBankCount = 1;  // the songs form one bank

  std::vector<bool> programBanks;  // one per program bank, 0..5
  std::vector<bool> combiBanks;    // one per combination bank, 0..3
  std::vector<bool> multiBanks;    // one: the songs
  bool drumKitsChanged = false;
  bool globalChanged = false;
  bool arpPatternsChanged = false;
  bool otherChanged = false;  // edit buffers, selections, mode byte, real-time knob state

  LoadChangeFlags();

  // Each takes a bank number inside its vector; a number beyond it throws std::out_of_range.
  void SetProgramBankChanged(int bank);
  void SetCombiBankChanged(int bank);
  void SetMultiBankChanged(int bank);

  bool AnyChanged() const;
};

}  // namespace N58237

#pragma once
// GMProgramBanks: the eleven read-only banks of General MIDI programs that extend the program
// banks of the memory image to 17: bank 6 "GM", banks 7-15 the variation banks "g(1)".."g(9)",
// bank 16 the drum programs "g(d)". Built once from the built-in tables; 2,652,672 bytes, so the
// owner allocates it (the model root keeps it beside its image).
// Threads: Build on the owner's thread before use; then read on any thread.
#include <cstddef>
#include <cstdint>

#include "model/SynthMemoryImage.h"

namespace N58237 {

struct GMProgramBanks {
  static constexpr int kFirstBank = 6;  // program bank number of the GM bank
  static constexpr int kBankCount = 11;
  static constexpr int kLastBank = kFirstBank + kBankCount - 1;  // 16, "g(d)"
  static constexpr size_t kBankSize = SynthMemoryImage::kProgramBankSize;
  static constexpr size_t kSize = kBankSize * kBankCount;  // 2,652,672

  uint8_t bytes[kSize];

  // Bank 6 = the GM programs; bank 6 + v (v = 1..9) = variation v, where a number without its own
  // variation sound takes the GM program with '*' before its name (the 24th character drops);
  // bank 16 = the drum program of each number.
  void Build();

  // Program bank 6..16, number 0..127; null for any other.
  const uint8_t* Program(int bank, int number) const;
  const uint8_t* Data() const { return bytes; }
};

// The record of program bank 0..16 (0-5 from the image, 6-16 from the GM banks), number taken
// modulo 128; null for any other bank.
const uint8_t* ProgramRecordOf(const SynthMemoryImage& image, const GMProgramBanks& gm, int bank, int number);

}  // namespace N58237

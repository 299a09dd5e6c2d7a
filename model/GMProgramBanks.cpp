/*
 * Lays the built-in General MIDI programs out as eleven consecutive banks of 128 records, so that
 * a bank and number become an address by arithmetic alone. Build fills the array, choosing drum
 * and variation records through index tables; Program and ProgramRecordOf then only read it. Build
 * therefore has to run before either is asked for a GM bank.
 */
#include "model/GMProgramBanks.h"

#include <cstring>

#include "model/FactoryRecords.h"
#include "teska_factory/FactoryData.h"

namespace N58237 {

namespace {
constexpr size_t kProgram = SynthMemoryImage::kProgramSize;
constexpr int kSounds = SynthMemoryImage::kSoundsPerBank;
}  // namespace

void GMProgramBanks::Build() {
  const uint8_t* gm = GMPrograms();
  const uint8_t* variations = GMVariationPrograms();
  const uint8_t* drums = DrumPrograms();
  auto slot = [this](int bank, int number) {
    return bytes + size_t(bank - kFirstBank) * kBankSize + size_t(number) * kProgram;
  };
  for (int p = 0; p < kSounds; ++p) {
    std::memcpy(slot(kFirstBank, p), gm + size_t(p) * kProgram, kProgram);
    // Nine drum records serve 128 numbers, so the index repeats some of them.
    std::memcpy(slot(kLastBank, p), drums + size_t(factory::DrumProgramIndex[p]) * kProgram, kProgram);
  }
  for (int v = 1; v <= factory::kVariationBankCount; ++v) {
    for (int p = 0; p < kSounds; ++p) {
      uint8_t* out = slot(kFirstBank + v, p);
      int i = factory::GMVariationIndex[v - 1][p];
      if (i >= 0) {
        std::memcpy(out, variations + size_t(i) * kProgram, kProgram);
        continue;
      }
      // A marked copy of the GM program: the name moves one place right under a leading '*'.
      std::memcpy(out, gm + size_t(p) * kProgram, kProgram);
      // The ranges overlap, hence memmove; 23 bytes keep the shift inside the 24-byte name field.
      std::memmove(out + 1, out, 23);
      out[0] = '*';
    }
  }
}

const uint8_t* GMProgramBanks::Program(int bank, int number) const {
  if (bank < kFirstBank || bank > kLastBank || number < 0 || number >= kSounds) return nullptr;
  return bytes + size_t(bank - kFirstBank) * kBankSize + size_t(number) * kProgram;
}

const uint8_t* ProgramRecordOf(const SynthMemoryImage& image, const GMProgramBanks& gm, int bank, int number) {
  // Masking comes first, so 130 reads record 2 in either source.
  number &= 0x7F;
  if (bank >= 0 && bank < SynthMemoryImage::kProgramBankCount) return image.Program(bank, number);
  return gm.Program(bank, number);
}

}  // namespace N58237

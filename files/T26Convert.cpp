/*
 * Turns records of the sibling model into this synthesizer's layouts. A converter first tests the
 * record size, then places the bytes at their new positions and edits them there, so the offsets
 * in the edits belong to the output record. 16-bit fields change byte order, and codes or sample
 * references without a counterpart fall back to fixed defaults. Programs and combinations share
 * the helpers for effects and the drum track; programs and drum kits send their sample slots
 * through the Remap functions, which check a result against the sample counts before handing it
 * over. Global is merged into an existing record instead.
 */
#include "files/T26Convert.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/ImportVqbError.h"
#include "files/T26Tables.h"
#include "model/SampleCounts.h"
#include "model/SynthMemoryImage.h"
#include "platform/ByteOrder.h"

namespace N58237 {
namespace {

// Sibling effect types in runs that keep their order; each run starts at a new number here.
struct EffectRun {
  // Both ends belong to the run and target is the new number of first, so type 24 in the run {23,
  // 26, 26} becomes 26 + (24 - 23) = 27.
  int first, last, target;
};
constexpr EffectRun kEffectRuns[] = {
    {0, 1, 0},    {2, 11, 3},   {12, 22, 14}, {23, 26, 26},  {27, 32, 33},    {33, 35, 40},    {36, 44, 47},
    {45, 54, 57}, {55, 60, 68}, {61, 75, 75}, {76, 158, 94}, {159, 159, 181}, {160, 170, 183},
};

// Sibling bank-1 multisamples; negative: bank 3 with the negated number.
constexpr int kT26MultisampleBank1[7] = {-2, -4, -6, -8, 0, 1, 2};
constexpr uint8_t kT26OscCategoryBank1[7] = {1, 1, 1, 1, 24, 24, 30};

// Sibling bank-1 drum samples; negative: bank 0 with the negated number.
constexpr int kT26DrumSampleBank1[116] = {
    0,    1,    0,    1,    2,    3,    2,    3,    2,    3,    0,    1,    0,    1,    0,    1,    0,
    1,    19,   20,   19,   20,   20,   21,   18,   19,   20,   22,   21,   22,   20,   21,   21,   22,
    21,   22,   21,   22,   20,   22,   18,   19,   20,   21,   22,   23,   20,   22,   21,   22,   19,
    21,   21,   22,   20,   22,   21,   22,   -176, -188, -188, -189, -189, -189, -189, -190, -190, -647,
    -648, -648, -648, 24,   24,   24,   58,   59,   60,   61,   62,   63,   64,   65,   -406, -406, -407,
    -407, -406, -406, -407, -407, -408, -408, -406, -406, -413, -413, -413, -413, -414, -414, -609, 87,
    -608, -631, -631, 90,   90,   91,   91,   92,   91,   -638, -639, 93,   93,   93,
};

constexpr uint8_t kCombiByte632[7] = {0, 0, 0, 0, 1, 0, 0};
constexpr uint8_t kProgramByte632[6] = {0, 0, 0, 1, 0, 0};

// Program and combination record layout shared by both models.
constexpr size_t kInsertFxOffsets[5] = {88, 164, 240, 316, 392};
constexpr size_t kMasterFxOffsets[3] = {468, 536, 608};  // two master effects and the total effect
// ConvertDrumTrack changes the byte order of this field itself, so the converters must not swap
// bytes 636 and 637 as well.
constexpr size_t kDrumTrackPattern = 636;                // big-endian in the sibling, 637 low
constexpr size_t kDrumTrackBank = 638;
constexpr size_t kDrumTrackFlags = 639;

void Swap(ByteVector& r, size_t a, size_t b) { std::swap(r[a], r[b]); }

// Low 5 bits kept when below 9, else 0; the top 3 bits stay.
void Clamp(ByteVector& r, size_t a) {
  uint8_t low = r[a] & 0x1F;
  r[a] = static_cast<uint8_t>((r[a] & 0xE0) | (low < 9 ? low : 0));
}

uint8_t SixWay(unsigned v) { return static_cast<uint8_t>(v < 6 ? v : 12); }
uint8_t SevenWay(unsigned v) { return static_cast<uint8_t>(v < 7 ? v : 13); }

void SetLowBits(ByteVector& r, size_t a, unsigned mask, uint8_t value) {
  r[a] = static_cast<uint8_t>((r[a] & ~mask) | (value & mask));
}

void ConvertEffectSlots(ByteVector& r) {
  for (size_t at : kInsertFxOffsets) {
    r[at] = static_cast<uint8_t>(RemapT26EffectType(r[at]));
    // The low four bits become 7 for anything but 0 and the high four stay, so 0x53 gives 0x57 and
    // 0x50 is unchanged.
    SetLowBits(r, at + 5, 0x0F, (r[at + 5] & 0x0F) == 0 ? 0 : 7);
  }
  for (size_t at : kMasterFxOffsets) r[at] = static_cast<uint8_t>(RemapT26EffectType(r[at]));
}

void ConvertDrumTrack(ByteVector& r) {
  int result = 0;
  int number = byteorder::GetBE16(r.data() + kDrumTrackPattern);
  // The conditions run left to right, so the table is read only with a number below 672. The limit
  // of 605 also drops kT26NoDrumTrack, and a rejected reference ends as pattern 0.
  if (r[kDrumTrackBank] == 0 && (r[kDrumTrackPattern] & 0x80) == 0 && number < kT26DrumTrackCount &&
      kT26DrumTrackMap[number] <= 605)
    result = kT26DrumTrackMap[number];
  // The bank is cleared only now because the test above needs the sibling's value.
  r[kDrumTrackBank] = 0;
  byteorder::PutLE16(r.data() + kDrumTrackPattern, static_cast<uint16_t>(result));
  // Bits 1..2: 0 -> 0, 1 -> 1, 2 -> 1, 3 -> 0.
  static constexpr uint8_t kMap[4] = {0, 1, 1, 0};
  uint8_t bits = (r[kDrumTrackFlags] >> 1) & 3;
  // With flags 0x05 the two bits hold 2, which maps to 1, and the byte becomes 0x03; the other
  // bits stay.
  r[kDrumTrackFlags] = static_cast<uint8_t>((r[kDrumTrackFlags] & ~0x06) | (kMap[bits] << 1));
}

// Guards the block moves against a record size that changes in one place only: the program
// converter adds up 1004 + 2 * 392 = 1788 bytes read and 1004 + 2 * 440 = 1884 written.
void CheckConverted(size_t consumed, size_t inSize, size_t produced, size_t outSize) {
  if (consumed != inSize) throw ImportVqbError(kVqbErrT26DataSize);
  if (produced != outSize) throw ImportVqbError(kVqbErrTeskaDataSize);
}

}  // namespace

// The runs cover 0..170 without a gap or overlap, so the first match is the only one; slot bytes
// 171..255 fall through to 0.
int RemapT26EffectType(int type) {
  for (const EffectRun& run : kEffectRuns)
    if (type >= run.first && type <= run.last) return run.target + (type - run.first);
  return 0;
}

bool CheckMultisampleNumber(int bank, int number) {
  return bank >= 0 && bank < kSampleBankCount && number >= 0 &&
         static_cast<uint32_t>(number) < kMultisampleCounts[bank];
}

bool CheckDrumSampleNumber(int bank, int number) {
  return bank >= 0 && bank < kSampleBankCount && number >= 0 && static_cast<uint32_t>(number) < kDrumSampleCounts[bank];
}

// newNumber stays -1 for a bank or number outside the tables, and a table entry of -1 ends in the
// same refusal. The arguments are written only after the check; ConvertT26DrumKit relies on this
// when it masks the old bank.
bool RemapT26Multisample(int& number, uint8_t& bank) {
  int newNumber = -1, newBank = bank;
  if (bank == 0 && number >= 0 && number < kT26MultisampleCount) {
    newNumber = kT26MultisampleMap[number];
  } else if (bank == 1 && number >= 0 && number < 7) {
    // Number 1 holds -4 and becomes number 4 of bank 3; number 5 holds 1 and stays in bank 1 as
    // number 1.
    int v = kT26MultisampleBank1[number];
    newBank = v < 0 ? 3 : 1;
    newNumber = v < 0 ? -v : v;
  }
  if (newNumber < 0 || !CheckMultisampleNumber(newBank, newNumber)) return false;
  number = newNumber;
  bank = static_cast<uint8_t>(newBank);
  return true;
}

bool RemapT26DrumSample(int& number, uint8_t& bank) {
  int newNumber = -1, newBank = bank;
  if (bank == 0 && number >= 0 && number < kT26DrumSampleCount) {
    newNumber = kT26DrumSampleMap[number];
  } else if (bank == 1 && number >= 0 && number < 116) {
    int v = kT26DrumSampleBank1[number];
    newBank = v < 0 ? 0 : 1;
    newNumber = v < 0 ? -v : v;
  }
  if (newNumber < 0 || !CheckDrumSampleNumber(newBank, newNumber)) return false;
  number = newNumber;
  bank = static_cast<uint8_t>(newBank);
  return true;
}

uint8_t T26OscCategory(int bank, int number) {
  uint8_t v = 0;
  if (bank == 0 && number >= 0 && number < kT26MultisampleCount)
    v = kT26OscCategoryMap[number];
  else if (bank == 1 && number >= 0 && number < 7)
    v = kT26OscCategoryBank1[number];
  return v < 54 ? v : 0;
}

void ConvertT26Combi(const ByteVector& in, ByteVector& out) {
  out.clear();
  if (in.size() != kT26CombiSize) return;
  const size_t size = SynthMemoryImage::kCombiSize;
  out.assign(size, 0);
  // Bytes 648..791 are new in this model and stay zero.
  std::copy(in.begin(), in.begin() + 648, out.begin());
  std::copy(in.begin() + 792, in.end(), out.begin() + 792);
  CheckConverted(in.size(), kT26CombiSize, out.size(), size);

  Swap(out, 792, 793);
  Swap(out, 800, 801);
  Swap(out, 812, 813);
  ConvertEffectSlots(out);
  Swap(out, 620, 621);
  Swap(out, 628, 629);
  out[632] = out[632] < 7 ? kCombiByte632[out[632]] : 0;
  Clamp(out, 830);
  Clamp(out, 831);
  ConvertDrumTrack(out);

  for (int t = 0; t < 16; ++t) {
    // Sixteen blocks of 112 bytes fill the record to its end: 836 + 16 * 112 = 2628.
    const size_t at = 836 + 112 * static_cast<size_t>(t);
    for (size_t b = 17; b <= 21; ++b) out[at + b] = SixWay(out[at + b]);
    SetLowBits(out, at + 22, 0x1F, SevenWay(out[at + 22] & 0x1F));
    if (out[at + 1] > 16) out[at + 1] = out[at + 0] = 0;
    Swap(out, at + 8, at + 9);
    for (size_t p = 50; p <= 110; p += 4) Swap(out, at + p, at + p + 1);
  }
}

void ConvertT26Program(const ByteVector& in, ByteVector& out) {
  out.clear();
  if (in.size() != kT26ProgramSize) return;
  const size_t size = SynthMemoryImage::kProgramSize;
  out.assign(size, 0);
  std::copy(in.begin(), in.begin() + 1004, out.begin());
  // Oscillator blocks: 392 bytes in the sibling, 440 here; block bytes 32..63 and 76..91 are new.
  size_t consumed = 1004, produced = 1004;
  // The second oscillator block moves from 1396 to 1444 because the first grew by 48 bytes; the
  // new bytes keep the zeros of the assign above.
  for (size_t k = 0; k < 2; ++k) {
    const auto src = in.begin() + 1004 + 392 * k;
    const auto dst = out.begin() + 1004 + 440 * k;
    std::copy(src, src + 32, dst);
    std::copy(src + 32, src + 44, dst + 64);
    std::copy(src + 44, src + 48, dst + 92);
    std::copy(src + 48, src + 392, dst + 96);
    consumed += 392;
    produced += 440;
  }
  CheckConverted(consumed, in.size(), produced, out.size());

  Swap(out, 792, 793);
  Swap(out, 800, 801);
  ConvertEffectSlots(out);
  Swap(out, 620, 621);
  Swap(out, 628, 629);
  out[632] = out[632] < 6 ? kProgramByte632[out[632]] : 0;
  SetLowBits(out, 843, 0x1F, SixWay(out[843] & 0x1F));
  Clamp(out, 850);
  Clamp(out, 851);

  // Drum program reference: bank 5 and banks beyond 16 (negative ones too) have no counterpart.
  const int refBank = static_cast<int8_t>(out[831]);
  if (refBank == 5 || refBank > 16 || refBank < 0) {
    out[831] = 16;
    out[830] = 0;
  }
  Swap(out, 820, 821);
  SetLowBits(out, 827, 0x3F, SevenWay(out[827] & 0x3F));
  for (size_t b = 822; b <= 826; ++b) out[b] = SixWay(out[b]);
  ConvertDrumTrack(out);

  // Multisample slots: a bank byte and a big-endian number, four per oscillator.
  const bool drumMode = (out[836] & 7) == 2;
  for (size_t k = 0; k < 2; ++k) {
    bool categorySet = false;
    for (size_t s = 0; s < 4; ++s) {
      // Oscillator 0 has its slots at 1005, 1013, 1021 and 1029 and oscillator 1 from 1445 on,
      // within the first 32 bytes of a block, which moved without a shift inside it.
      const size_t at = 1005 + 440 * k + 8 * s;
      int number = byteorder::GetBE16(out.data() + at + 1);
      if (drumMode && k == 0 && s == 0) {  // a drum-kit number, kept as it is
        byteorder::PutLE16(out.data() + at + 1, static_cast<uint16_t>(number));
        continue;
      }
      // The remap overwrites bank and number on success, while the category lookup and the
      // fallback need the sibling's values.
      const uint8_t siblingBank = out[at];
      const int siblingNumber = number;
      uint8_t bank = siblingBank;
      if (!RemapT26Multisample(number, bank)) {
        number = 0;
        bank = siblingBank == 1 ? 3 : 0;
      }
      out[at] = bank;
      byteorder::PutLE16(out.data() + at + 1, static_cast<uint16_t>(number));
      // One category per oscillator, taken from its first remapped slot; later slots do not alter
      // it.
      if (!categorySet) {
        out[934 + k] = T26OscCategory(siblingBank, siblingNumber);
        categorySet = true;
      }
    }
  }

  for (size_t p = 864; p <= 892; p += 4) Swap(out, p, p + 1);
  for (size_t p = 898; p <= 926; p += 4) Swap(out, p, p + 1);
  Swap(out, 1174, 1175);
  Swap(out, 1614, 1615);
  for (size_t k = 0; k < 2; ++k) {
    for (size_t p : {1402, 1404, 1426, 1428}) Swap(out, p + 440 * k, p + 440 * k + 1);
  }
}

void ConvertT26DrumKit(const ByteVector& in, ByteVector& out) {
  out.clear();
  // An item of any other size is skipped rather than read beyond its end.
  if (in.size() != kT26DrumKitSize) return;
  out.assign(SynthMemoryImage::kDrumKitSize, 0);
  std::copy(in.begin(), in.begin() + 24, out.begin());
  for (size_t key = 0; key < 128; ++key) {
    const auto src = in.begin() + 24 + 100 * key;
    // Each key grows from 100 to 196 bytes. Its parts land at 0, 160 and 188, and bytes 80..159
    // and 172..187 keep the zeros of the assign.
    const size_t at = 24 + 196 * key;
    std::copy(src, src + 80, out.begin() + at);
    for (size_t layer = 0; layer < 4; ++layer) {
      const size_t l = at + 20 * layer;
      int number = byteorder::GetBE16(out.data() + l + 2);
      uint8_t bank = out[l + 1];
      if (!RemapT26DrumSample(number, bank)) {
        number = 0;
        // A failed remap leaves the bank untouched, so its lowest bit picks bank 0 or 1 for the
        // replacement sample 0.
        bank &= 1;
      }
      out[l + 1] = bank;
      byteorder::PutLE16(out.data() + l + 2, static_cast<uint16_t>(number));
    }
    std::copy(src + 80, src + 92, out.begin() + at + 160);
    std::copy(src + 92, src + 100, out.begin() + at + 188);
    SetLowBits(out, at + 189, 0x1F, SixWay(out[at + 189] & 0x1F));
  }
}

void ConvertT26ArpPattern(const ByteVector& in, ByteVector& out) {
  out.clear();
  if (in.size() != kT26ArpPatternSize) return;
  out = in;
  // The 48 steps of 8 bytes follow a 40-byte head and end the record at 40 + 48 * 8 = 424; only
  // bytes 4 and 5 of a step change places.
  for (size_t step = 0; step < 48; ++step) Swap(out, 40 + 8 * step + 4, 40 + 8 * step + 5);
}

// Unlike the other converters this one does not clear the output, so bytes that are not written
// below, such as 4, 7, 9225..9237 and 17336, keep the current settings.
void ConvertT26Global(const ByteVector& in, ByteVector& out) {
  if (in.size() != kT26GlobalSize || out.size() != SynthMemoryImage::kGlobalSize) return;
  auto copy = [&](size_t from, size_t count) { std::memcpy(out.data() + from, in.data() + from, count); };
  copy(0, 4);
  // Byte 5: 0..14, 17, 20..37 and 50..53 keep their value, everything else becomes 0.
  const uint8_t b5 = in[5];
  out[5] = (b5 <= 14 || b5 == 17 || (b5 >= 20 && b5 <= 37) || (b5 >= 50 && b5 <= 53)) ? b5 : 0;
  out[6] = in[6] <= 27 ? in[6] : 0;
  for (size_t e = 0; e < 128; ++e) copy(8 + 72 * e, 56);  // the last 16 bytes of each entry stay
  copy(9224, 1);
  copy(9238, 192);
  copy(9430, 128);
  copy(9558, 432);
  copy(9990, 3456);
  copy(13446, 432);
  copy(13878, 3456);
  copy(17334, 2);
  copy(17337, 3);
}

}  // namespace N58237

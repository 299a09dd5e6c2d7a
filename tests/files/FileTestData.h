#pragma once
// Deterministic sample data for the file tests: random bytes and text, records that look like
// the instrument's (a shared template with a name and scattered edits), and a filled image.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "model/SynthMemoryImage.h"

namespace N58237::test {

inline std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> b(n);
  for (auto& v : b) v = static_cast<uint8_t>(rng());
  return b;
}

inline std::vector<uint8_t> RandomText(size_t n, uint32_t seed) {
  static const char* const kWords[] = {"piano", "string", "pad",  "lead",  "bass", "brass", "organ",  "bell",
                                       "synth", "choir",  "drum", "sweep", "soft", "warm",  "bright", "the"};
  std::mt19937 rng(seed);
  std::vector<uint8_t> b;
  while (b.size() < n) {
    const char* w = kWords[rng() % 16];
    b.insert(b.end(), w, w + std::strlen(w));
    b.push_back(rng() % 9 == 0 ? '\n' : ' ');
  }
  b.resize(n);
  return b;
}

// `count` records of `size` bytes: a common template, a 24-character name and a few edits.
inline std::vector<uint8_t> RecordLikeBytes(size_t size, size_t count, const char* prefix, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> tmpl(size);
  for (auto& v : tmpl) v = static_cast<uint8_t>(rng() % 4 == 0 ? rng() : rng() % 8);
  std::vector<uint8_t> out;
  out.reserve(size * count);
  for (size_t r = 0; r < count; ++r) {
    std::vector<uint8_t> rec = tmpl;
    char name[64];
    std::snprintf(name, sizeof(name), "%.16s %03zu", prefix, r % 1000);
    std::memset(rec.data(), ' ', 24);
    std::memcpy(rec.data(), name, std::strlen(name));
    for (int e = 0; e < 40; ++e) rec[24 + rng() % (size - 24)] = static_cast<uint8_t>(rng());
    out.insert(out.end(), rec.begin(), rec.end());
  }
  return out;
}

inline std::vector<uint8_t> ProgramLikeBytes(size_t n, uint32_t seed) {
  std::vector<uint8_t> b =
      RecordLikeBytes(SynthMemoryImage::kProgramSize, n / SynthMemoryImage::kProgramSize + 1, "Program", seed);
  b.resize(n);
  return b;
}

inline std::vector<uint8_t> ProgramBankBytes() {
  return RecordLikeBytes(SynthMemoryImage::kProgramSize, SynthMemoryImage::kSoundsPerBank, "Program", 21);
}

inline std::vector<uint8_t> CombiBankBytes() {
  return RecordLikeBytes(SynthMemoryImage::kCombiSize, SynthMemoryImage::kSoundsPerBank, "Combi", 22);
}

// Every byte of the image from one seed, so that any misplaced area shows.
inline void FillImage(SynthMemoryImage& image, uint32_t seed) {
  std::mt19937 rng(seed);
  for (size_t i = 0; i < SynthMemoryImage::kSize; i += 4) {
    const uint32_t v = rng();
    for (size_t k = 0; k < 4 && i + k < SynthMemoryImage::kSize; ++k)
      image.bytes[i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
}

}  // namespace N58237::test

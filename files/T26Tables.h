#pragma once
// Conversion tables for records of the sibling model T26. The four long tables are generated at
// build time from data/sibling/ (tools/sibling/gen_sibling_tables.py); the short ones are written
// out in T26Convert.cpp next to the code that uses them.
//
// Thread contract: constant data, any thread.
#include <cstdint>

namespace N58237 {

inline constexpr int kT26MultisampleCount = 1077;  // sibling bank-0 multisamples
inline constexpr int kT26DrumSampleCount = 1609;   // sibling bank-0 drum samples
inline constexpr int kT26DrumTrackCount = 672;     // sibling drum-track patterns
inline constexpr uint16_t kT26NoDrumTrack = 0xFFFF;

// Sibling bank-0 multisample -> this synthesizer's bank-0 multisample; -1 for none.
extern const int16_t kT26MultisampleMap[kT26MultisampleCount];
// Sibling bank-0 drum sample -> this synthesizer's bank-0 drum sample; -1 for none.
extern const int16_t kT26DrumSampleMap[kT26DrumSampleCount];
// Sibling drum-track pattern -> this synthesizer's pattern (0..605); kT26NoDrumTrack for none.
extern const uint16_t kT26DrumTrackMap[kT26DrumTrackCount];
// Oscillator category (1..49) by the sibling bank-0 multisample of the oscillator's first slot.
extern const uint8_t kT26OscCategoryMap[kT26MultisampleCount];

}  // namespace N58237

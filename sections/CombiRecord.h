#pragma once
// The combination record and the song's timbre set (2,628 bytes each: 836 common bytes and 16
// timbre blocks of 112): their offsets and the built-in init records. Immutable data: any thread.
#include <cstdint>

namespace N58237 {

constexpr int kCombiRecordSize = 2628;
constexpr int kTimbreOffset = 836;  // timbre t at 836 + 112 t
constexpr int kTimbreBytes = 112;
constexpr int kTimbreToneAdjustOffset = 48;  // within the block: the 64-byte tone adjust
constexpr int kTimbreCount = 16;

// "InitCombi A000": the table defaults, then timbre t on INT and channel t, the chain
// destinations 2-6, the arpeggiator tempo 12000 and the knob functions 1-4. Built once.
const uint8_t* InitCombiRecord();
// The init song timbre set: the table defaults with a blank name; track t on INT and channel t.
const uint8_t* InitSongTimbreRecord();

}  // namespace N58237

#pragma once
// The combination record and the song's timbre set (2,628 bytes each: 836 common bytes and 16
// timbre blocks of 112) as the combination and song sections see them. Their init records,
// InitCombiRecord and InitSongTimbreRecord, are built with the other built-in records
// (model/FactoryRecords.h). Immutable data: any thread.
#include <cstdint>

#include "model/FactoryRecords.h"

namespace N58237 {

constexpr int kCombiRecordSize = 2628;
constexpr int kTimbreOffset = 836;  // timbre t at 836 + 112 t
constexpr int kTimbreBytes = 112;
constexpr int kTimbreToneAdjustOffset = 48;  // within the block: the 64-byte tone adjust
constexpr int kTimbreCount = 16;

}  // namespace N58237

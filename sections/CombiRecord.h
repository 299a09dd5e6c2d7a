#pragma once
// The combination record and the song's timbre set (2,628 bytes each: 836 common bytes and 16
// timbre blocks of 112) as the combination and song sections see them. Their init records,
// InitCombiRecord and InitSongTimbreRecord, are built with the other built-in records
// (model/FactoryRecords.h). Immutable data: any thread.
#include <cstdint>

#include "model/FactoryRecords.h"
#include "model/RecordSizes.h"

namespace N58237 {

// The layout as the sections count (int), from model/RecordSizes.h.
constexpr int kCombiRecordSize = int(kCombiRecordBytes);
constexpr int kTimbreOffset = int(kCombiTimbreOffset);  // timbre t at 836 + 112 t
constexpr int kTimbreBytes = int(kCombiTimbreBytes);
constexpr int kTimbreToneAdjustOffset = int(kCombiTimbreToneAdjustOffset);  // the 64-byte tone adjust
constexpr int kTimbreCount = kCombiTimbreCount;

}  // namespace N58237

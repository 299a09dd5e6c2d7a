#pragma once
// The high-level preset record (600 bytes, little-endian, the same in memory and in the preset
// file): a 24-byte blank-padded name, then 16 sub-assignments of 36 bytes: a signed 32-bit target
// (1..764 into the target list; -1 none) and four chain elements of 8 bytes (curve type, min, max,
// raw step, OPT4, OPT5, OPT6 as signed bytes but the first, then the chain flag). The preset
// table holds 128 records: 64 "Single" presets, then 64 "Double" presets.
#include <cstddef>
#include <cstdint>

#include "platform/ByteOrder.h"

namespace N58237 {

constexpr size_t kHiLvlRecordBytes = 600;
constexpr size_t kHiLvlNameBytes = 24;
constexpr size_t kHiLvlSubBytes = 36;
constexpr size_t kHiLvlElementBytes = 8;
constexpr int kHiLvlSubCount = 16;
constexpr int kHiLvlRecordElements = 4;
constexpr int kHiLvlPresetsPerBankCount = 64;
constexpr size_t kHiLvlTableBytes = 128 * kHiLvlRecordBytes;  // 76,800
constexpr int kHiLvlTargetMax = 764;

struct HiLvlPresetRecord {
  uint8_t bytes[kHiLvlRecordBytes];
};
static_assert(sizeof(HiLvlPresetRecord) == kHiLvlRecordBytes);

// Sub-assignment n (1..16) of a record.
inline uint8_t* HiLvlSub(uint8_t* record, int n) { return record + kHiLvlNameBytes + kHiLvlSubBytes * (n - 1); }
inline const uint8_t* HiLvlSub(const uint8_t* record, int n) {
  return record + kHiLvlNameBytes + kHiLvlSubBytes * (n - 1);
}
inline int32_t HiLvlSubTarget(const uint8_t* sub) { return static_cast<int32_t>(byteorder::GetLE32(sub)); }
inline void SetHiLvlSubTarget(uint8_t* sub, int32_t target) { byteorder::PutLE32(sub, static_cast<uint32_t>(target)); }
// Chain element j (1..4) of a sub-assignment.
inline const uint8_t* HiLvlElement(const uint8_t* sub, int j) { return sub + 4 + kHiLvlElementBytes * (j - 1); }
inline uint8_t* HiLvlElement(uint8_t* sub, int j) { return sub + 4 + kHiLvlElementBytes * (j - 1); }
inline bool IsValidHiLvlTarget(int32_t target) { return target >= 1 && target <= kHiLvlTargetMax; }

}  // namespace N58237

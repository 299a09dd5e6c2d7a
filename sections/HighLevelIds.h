#pragma once
// The id space of the high-level parameter section, which the program sections route to it: the
// block rows from the first knob value on, the preset rows from the preset selector on.
// Threads: constants only.
#include <cstdint>

#include "teska_tables/RowIds.h"

namespace N58237::hilvl {

constexpr uint32_t kBlockBase = static_cast<uint32_t>(ids::HighLevelParam::kKnob1Value);
constexpr uint32_t kSlotBase = static_cast<uint32_t>(ids::HighLevelParam::kPresetSelector);
// How far each id range reaches from its base.
constexpr uint32_t kBlockSpan = 0x4000u;
constexpr uint32_t kSlotSpan = 0x10000u;

constexpr bool IsHighLevelID(int id) {
  uint32_t u = static_cast<uint32_t>(id);
  return (u >= kBlockBase && u - kBlockBase < kBlockSpan) || (u >= kSlotBase && u - kSlotBase < kSlotSpan);
}

}  // namespace N58237::hilvl

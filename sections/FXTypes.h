#pragma once
// The effect types: their count, their display list, the parameter table of each type and the
// 64-byte default record of each type. The default records are made once, on first use, from the
// defaults of the tables' rows written through the rows' own accessors, so the tables are the one
// source of both. Any thread.
#include <cstddef>
#include <cstdint>

#include "model/ParamInfo.h"

namespace N58237 {

constexpr int kEffectTypeCount = 194;
constexpr int kEffectSlotBytes = 64;

int GetEffectTypeCount();
// Any value not below 193, negative ones included, becomes 193 (an unsigned comparison).
constexpr int ClampEffectType(int type) {
  return static_cast<unsigned>(type) >= static_cast<unsigned>(kEffectTypeCount - 1) ? kEffectTypeCount - 1 : type;
}
// The 194 lines "NNN:Name" separated by "\n", "000:No Effect" first.
const char* GetEffectTypeList();
// The parameter table of a type (clamped).
const ParamTableDesc* GetEffectTypeTable(int type);
// The 64-byte default record of a type (clamped).
const uint8_t* GetEffectDefaultRecord(int type);

// Writes the default of every value row of a table into record (size bytes, which the rows must
// lie within) through the rows' accessors of model 0; bytes no row covers keep their value.
void FillRecordFromDefaults(const ParamTableDesc& desc, uint8_t* record, size_t size);

}  // namespace N58237

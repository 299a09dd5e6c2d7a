#pragma once
// The effect types: their count, their display list, the parameter table of each type and the
// 64-byte default record of each type. The default records are made once, on first use, from the
// defaults of the tables' rows written through the rows' own accessors, so the tables are the one
// source of both. Any thread.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "model/ParamInfo.h"
#include "model/RecordSizes.h"
#include "teska_tables/Tables.h"

namespace N58237 {

// One type per table of the effect tables' array (data/tables/effects): a type added there without
// its count (kEffectTypeCount, model/RecordSizes.h), or the count without its table, fails here.
static_assert(std::size(FxTypeTables) == kEffectTypeCount, "one effect table per effect type");
constexpr int kEffectSlotBytes = 64;

int GetEffectTypeCount();
// Any value past the last type, negative ones included, becomes the last type (an unsigned
// comparison).
constexpr int ClampEffectType(int type) {
  return static_cast<unsigned>(type) >= static_cast<unsigned>(kEffectTypeCount - 1) ? kEffectTypeCount - 1 : type;
}
// The kEffectTypeCount lines "NNN:Name" separated by "\n", "000:No Effect" first.
const char* GetEffectTypeList();
// The parameter table of a type (clamped).
const ParamTableDesc* GetEffectTypeTable(int type);
// The 64-byte default record of a type (clamped).
const uint8_t* GetEffectDefaultRecord(int type);

// Writes the default of every value row of a table into record (size bytes, which the rows must
// lie within) through the rows' accessors of model 0; bytes no row covers keep their value.
void FillRecordFromDefaults(const ParamTableDesc& desc, uint8_t* record, size_t size);

}  // namespace N58237

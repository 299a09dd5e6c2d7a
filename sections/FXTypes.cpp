/*
 * Gives each effect type its parameter table and a default slot image, which is built by writing
 * the default value of every usable table row into a zeroed record.
 */
#include "sections/FXTypes.h"

#include <array>

#include "model/Accessor.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "teska_tables/Tables.h"

namespace N58237 {

int GetEffectTypeCount() { return kEffectTypeCount; }

const char* GetEffectTypeList() { return FxTypeList.rows[0].format; }

const ParamTableDesc* GetEffectTypeTable(int type) { return &FxTypeTables[ClampEffectType(type)]; }

void FillRecordFromDefaults(const ParamTableDesc& desc, uint8_t* record, size_t size) {
  // The pooled table: the effect sections use the same one, so it is built once.
  const CParamTable* table = CParamTablePool::Get(&desc, 0);
  for (uint32_t i = 0; i < table->GetCount(); ++i) {
    const std::optional<ParamInfo> row = table->GetRow(i);
    if (!row || !IsValueType(row->type)) continue;
    auto* accessor = dynamic_cast<const IAccessorI*>(row->accessor);
    // A value that would run past the record is skipped: in a 64-byte slot, two bytes at offset 63
    // would end at 65.
    if (accessor == nullptr || row->offset + AccessorKindBytes(row->kind) > size) continue;
    accessor->Set(record, row->offset, row->defaultValue);
  }
}

namespace {

using DefaultRecords = std::array<std::array<uint8_t, kEffectSlotBytes>, kEffectTypeCount>;

DefaultRecords MakeDefaultRecords() {
  DefaultRecords records{};
  for (int type = 0; type < kEffectTypeCount; ++type) {
    FillRecordFromDefaults(FxTypeTables[type], records[type].data(), kEffectSlotBytes);
  }
  return records;
}

}  // namespace

const uint8_t* GetEffectDefaultRecord(int type) {
  // The records of all types are built together on the first call and live until the program ends,
  // so callers may keep the returned pointer.
  static const DefaultRecords records = MakeDefaultRecords();
  return records[ClampEffectType(type)].data();
}

}  // namespace N58237

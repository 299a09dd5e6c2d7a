/*
 * Builds the default records for a combination and for a song's timbre set from the parameter
 * tables. FillCommon clears the record, applies the defaults of the common rows and of the sixteen
 * timbre blocks, then overwrites the name and the effect chain. That order matters, because a
 * later clear or default could undo the fixed values.
 */
#include "sections/CombiRecord.h"

#include <cstring>
#include <mutex>

#include "model/Accessor.h"
#include "model/ParamTable.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {

// Writes every row's default through its accessor; rows kept by the section object and texts
// are left out.
void ApplyDefaults(const ParamTableDesc* desc, uint8_t* record, int size) {
  for (uint32_t i = 0; i < desc->count; ++i) {
    const ParamInfo& r = desc->rows[i];
    if (!IsAddressableRow(r) || IsStringKind(r.kind) || r.id < 0) continue;
    if ((r.flags & (PF_SECTION_VALUE | 0x80)) != 0) continue;
    ParamInfo resolved = r;
    CParamTable::ResolveRow(&resolved, 0);
    auto* accessor = dynamic_cast<const IAccessorI*>(resolved.accessor);
    // A row whose last byte would lie past the block is skipped: two bytes at offset 111 end at
    // 113, beyond a 112-byte block.
    if (accessor == nullptr || static_cast<int>(r.offset + AccessorKindBytes(r.kind)) > size) continue;
    accessor->Set(record, r.offset, r.defaultValue);
  }
}

void FillCommon(uint8_t* record, const ParamTableDesc* common, const ParamTableDesc* timbre, const char* name) {
  std::memset(record, 0, kCombiRecordSize);
  ApplyDefaults(common, record, kCombiRecordSize);
  for (int t = 0; t < kTimbreCount; ++t) {
    uint8_t* block = record + kTimbreOffset + kTimbreBytes * t;
    ApplyDefaults(timbre, block, kTimbreBytes);
    block[2] = static_cast<uint8_t>(0x20 + t);  // status INT, MIDI channel t
  }
  // Spaces fill the 24-byte name field first, so a shorter name stays padded and gets no
  // terminator; a longer one would run into the first slot.
  std::memset(record, ' ', 24);
  std::memcpy(record, name, std::strlen(name));
  for (int k = 0; k < 5; ++k) {
    uint8_t* slot = record + 24 + 76 * k;
    slot[66] = static_cast<uint8_t>((slot[66] & 0xF0) | (2 + k));  // chain: the following slot
  }
}

}  // namespace

const uint8_t* InitCombiRecord() {
  static uint8_t record[kCombiRecordSize];
  static std::once_flag once;
  // The first call builds the record and concurrent callers wait for it, so they too read a
  // finished buffer.
  std::call_once(once, [] { FillCommon(record, &CombiPlayTable, &CombiTimbreTable, "InitCombi A000"); });
  return record;
}

const uint8_t* InitSongTimbreRecord() {
  static uint8_t record[kCombiRecordSize];
  static std::once_flag once;
  std::call_once(once, [] { FillCommon(record, &MultiTable, &MultiTrackTable, ""); });
  return record;
}

}  // namespace N58237

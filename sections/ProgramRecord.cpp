#include "sections/ProgramRecord.h"

#include <cstring>
#include <mutex>

#include "model/Accessor.h"
#include "model/ParamTablePool.h"
#include "teska_tables/Tables.h"

namespace N58237 {

int16_t ToneAdjustOffValues[8] = {};

namespace {

// Writes every row's default through its accessor. Rows that live outside the record (the
// editor bytes, the oscillator table's name overlay) are skipped.
void ApplyDefaults(const ParamTableDesc* desc, uint8_t* record, int size) {
  const ParamInfo* rows = desc->rows;
  for (uint32_t i = 0; i < desc->count; ++i) {
    const ParamInfo& r = rows[i];
    if (!IsAddressableRow(r) || IsStringKind(r.kind) || r.id < 0 || (r.flags & PF_SECTION_VALUE) != 0) continue;
    ParamInfo resolved = r;
    CParamTable::ResolveRow(&resolved, 0);
    auto* accessor = dynamic_cast<const IAccessorI*>(resolved.accessor);
    if (accessor == nullptr || static_cast<int>(r.offset + AccessorKindBytes(r.kind)) > size) continue;
    accessor->Set(record, r.offset, r.defaultValue);
  }
}

}  // namespace

const uint8_t* InitProgramRecord() {
  static uint8_t record[kProgramRecordSize];
  static std::once_flag once;
  std::call_once(once, [] {
    std::memset(record, 0, sizeof record);
    ApplyDefaults(&ProgPlayTable, record, kProgramRecordSize);
    ApplyDefaults(&ProgOSCTable, record + kProgOSCOffset, kProgOSCSize);
    const char name[] = "InitProgram A000";
    std::memset(record, ' ', 24);
    std::memcpy(record, name, sizeof name - 1);
    for (int k = 0; k < 5; ++k) {
      uint8_t* slot = record + kProgIFXOffset + kProgIFXBytes * k;
      slot[65] = static_cast<uint8_t>((slot[65] & 0xC0) | 16);       // the byte without a row
      slot[66] = static_cast<uint8_t>((slot[66] & 0xF0) | (2 + k));  // chain: the following slot
    }
    record[619] = 16;  // control blocks: byte +3 has no row
    record[627] = 16;
  });
  return record;
}

int GetOSCModeOfRecord(const uint8_t* record) {
  if (record == nullptr) return 0;
  int mode = record[kProgOSCOffset] & 0x07;
  return mode > 2 ? 3 : mode;
}

int DrumKitOfRecord(const uint8_t* record, int oscillator) {
  if (record == nullptr) return 0;
  const uint8_t* zone0 = record + kProgOSCOffset + 170 + 440 * (oscillator & 1);
  int r = (zone0[0] | zone0[1] << 8) & 0x3FFF;
  if (r <= 47) return r;
  if (r <= 143) return (r & 0x0F) | 0x20;
  return r - 96;
}

int GetToneAdjustSlotOffset(int slot) { return slot < 8 ? 3 * slot : 24 + 2 * (slot - 8); }
int GetToneAdjustSlotIndex(int relativeId) { return relativeId < 24 ? relativeId / 3 : (relativeId - 24) / 2 + 8; }

namespace {
struct AssignEntry {
  uint8_t code;
  int32_t param;
};
constexpr AssignEntry kToneAdjustAssignTable[] = {
    {31, 0x0009}, {32, 0x0008}, {33, 0x000A}, {34, 0x000B}, {36, 0x0001}, {45, 0x0C01}, {46, 0x0C05}, {47, 0x0605},
    {52, 0x0811}, {53, 0x0911}, {54, 0x0812}, {55, 0x0912}, {48, 0x0400}, {50, 0x0C0B}, {56, 0x0616}, {49, 0x0500},
    {51, 0x0C0C}, {57, 0x0618}, {65, 0x1C01}, {66, 0x1C05}, {67, 0x1605}, {72, 0x1811}, {73, 0x1911}, {74, 0x1812},
    {75, 0x1912}, {68, 0x1400}, {70, 0x1C0B}, {76, 0x1616}, {69, 0x1500}, {71, 0x1C0C}, {77, 0x1618},
};
}  // namespace

int GetToneAdjustTargetParam(int code, int) {
  for (const AssignEntry& e : kToneAdjustAssignTable) {
    if (e.code == code) return e.param;
  }
  return -1;
}

int GetToneAdjustTargetCode(int paramId, int) {
  for (const AssignEntry& e : kToneAdjustAssignTable) {
    if (e.param == paramId) return e.code;
  }
  return 0;
}

ToneAdjustKind ToneAdjustKindOf(int code) {
  if (code == 0 || code == 19) return TAK_NONE;
  if (code == 42 || code == 43 || code == 62 || code == 63) return TAK_META;
  if ((code >= 1 && code <= 18) || (code >= 20 && code <= 24) || (code >= 26 && code <= 28) || code == 30 ||
      code == 35 || code == 38 || code == 39 || code == 58 || code == 59) {
    return TAK_REL;
  }
  return TAK_ABS;
}

}  // namespace N58237

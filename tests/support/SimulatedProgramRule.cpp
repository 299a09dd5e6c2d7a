#include "tests/support/SimulatedProgramRule.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "link/SysExProtocol.h"
#include "model/Accessor.h"
#include "model/GMProgramBanks.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "model/RecordSizes.h"
#include "model/Section.h"
#include "model/ToneAdjustAssign.h"
#include "sections/ProgramRecord.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

const ParamInfo* FindRow(const ParamTableDesc& table, int id) {
  const ParamInfo* found = nullptr;
  for (uint32_t i = 0; i < table.count; ++i) {
    const ParamInfo& row = table.rows[i];
    if (row.id == id && row.type != PT_LABEL && row.kind != AK_NONE) found = &row;
  }
  return found;
}

// One- and two-byte little-endian fields; the rest (texts, 7-bit pairs, big-endian) are not
// stored by this rule.
int FieldBytes(uint32_t kind) {
  switch (kind) {
    case AK_SBF16L:
    case AK_UBF16L:
    case AK_U16EXBANKSAMPLENUM_MS:
    case AK_U16EXBANKSAMPLENUM_DS:
    case AK_U16EXBANKSAMPLENUMWITHDKIT:
      return 2;
    case AK_STR16:
    case AK_STR24:
    case AK_STRVZ32:
    case AK_STRV256:
    case AK_BNKPGM:
    case AK_UBF16B:
    case AK_SBF16B:
    case AK_UBF24:
    case AK_UBF24L:
    case AK_SBF24L:
    case AK_SI16EXBANKFORTONEADJUST:
    case AK_S16EXBANKSAMPLENUMFORTONEADJUST:
      return 0;
    default:
      return 1;
  }
}

void Store(uint8_t* record, size_t size, const ParamInfo& row, int32_t value) {
  if (row.flags & PF_SECTION_VALUE || row.flags & PF_DRUMKEY) return;  // not kept in the record
  int bytes = FieldBytes(row.kind);
  if (bytes == 0 || row.offset + static_cast<size_t>(bytes) > size || row.endBit >= bytes * 8u) return;
  uint32_t field = record[row.offset] | (bytes == 2 ? record[row.offset + 1] << 8 : 0);
  uint32_t width = row.endBit - row.startBit + 1u;
  uint32_t mask = (width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u) << row.startBit;
  field = (field & ~mask) | ((static_cast<uint32_t>(value) << row.startBit) & mask);
  record[row.offset] = static_cast<uint8_t>(field);
  if (bytes == 2) record[row.offset + 1] = static_cast<uint8_t>(field >> 8);
}

// The Multi part's two song values that the instrument keeps in the current song's control data:
// the current track (the control value, low 4 bits of byte 1) and the tempo (bytes 4-5). A song
// has one tempo: the arpeggiator's tempo word of the current timbre set holds it too.
constexpr size_t kSongCtrlValueByte = 1;
constexpr size_t kSongTempoByte = 4;

// A drum kit's bus code: the wire says Off as 12, the kit keeps 6.
int KitBusCode(const ParamInfo& row, int32_t value) { return row.flags == PF_WIRE_BUS2 && value > 5 ? 6 : value; }

// A key's eight layers each take 20 parameter numbers from 13: the switch, the sample bank, the
// sample number, the start offset, and so on.
constexpr int kFirstLayerParam = 13, kLayerParams = 20, kLayers = 8;
constexpr int kLayerBank = 1, kLayerSample = 2, kLayerStartOffset = 3;
// The place of a parameter within its layer, or -1 for a key-wide parameter.
int LayerPlace(int parameter) {
  const int n = parameter - kFirstLayerParam;
  return n >= 0 && n < kLayers * kLayerParams ? n % kLayerParams : -1;
}

// ---- Sound records: every part code's parameters, placed by the record layouts ----

// The eight effect slots of a program, a combination or a multi: five inserts of 76 bytes, then
// the two master effects and the total effect. Bytes +0..+63 hold the type's parameters, +64 the
// type; an insert's +66 the chain destination as an absolute slot number (IFX1-IFX3).
constexpr int kSlots = 8;
constexpr size_t kSlotTypeByte = 64, kSlotChainByte = 66;
constexpr int kEffectTypes = static_cast<int>(std::size(FxTypeTables));  // one table per type

// A parameter's place: the record, the window of it that the row's offset counts from, and the
// table (null: an effect slot's, named by the slot's type byte).
struct View {
  int base;  // the id base; ids base .. base + span - 1
  int span;
  const ParamTableDesc* table;
  size_t offset;  // of the window in the record
  size_t size;
  int slot;  // the effect slot of a null table, else -1
};

constexpr int kSub = 0x100, kWhole = 0x10000;

// Views by part code, sub-sections before the sound's own table (its ids do not overlap them).
std::vector<View> ViewsOf(int part) {
  std::vector<View> views;
  auto effects = [&](const std::array<int, kSlots>& bases) {
    for (int k = 0; k < kSlots; ++k) views.push_back({bases[k], kSub, nullptr, kEffectSlotOffsets[k], 64, k});
  };
  auto timbres = [&](int base, const ParamTableDesc* table, size_t within, size_t size) {
    for (int t = 0; t < kCombiTimbreCount; ++t)
      views.push_back({base + kSub * t, kSub, table, kCombiTimbreOffset + kCombiTimbreBytes * t + within, size, -1});
  };
  switch (part) {
    case PC_PROGPLAY:
      effects({0x0E00, 0x0F00, 0x1000, 0x1100, 0x1200, 0x1400, 0x1500, 0x1700});
      views.push_back({0, kWhole, &ProgPlayTable, 0, kProgramRecordBytes, -1});
      break;
    case PC_PROGEDIT:
      views.push_back({0, kWhole, &ProgOSCTable, kProgramOSCOffset, kProgramOSCBytes, -1});
      break;
    case PC_COMBIPLAY:
      effects({0x2D00, 0x2E00, 0x2F00, 0x3000, 0x3100, 0x3300, 0x3400, 0x3600});
      timbres(0x0C00, &CombiTimbreTable, 0, kCombiTimbreBytes);
      timbres(0x1C00, &ToneAdjustTable, kCombiTimbreToneAdjustOffset, kToneAdjustBytes);
      views.push_back({0, kWhole, &CombiPlayTable, 0, kCombiRecordBytes, -1});
      break;
    case PC_COMBIEDIT:
      timbres(0x0C00, &CombiTrackTable, 0, kCombiTimbreBytes);
      break;
    case PC_MULTI:
      effects({0x6600, 0x6700, 0x6800, 0x6900, 0x6A00, 0x6C00, 0x6D00, 0x6F00});
      timbres(0x0B00, &MultiTrackTable, 0, kCombiTimbreBytes);
      views.push_back({0, kWhole, &MultiTable, 0, kSongTimbreRecordBytes, -1});
      break;
    default:
      break;
  }
  return views;
}

uint8_t* RecordOf(CSimulatedTeska& teska, int part) {
  switch (part) {
    case PC_PROGPLAY:
    case PC_PROGEDIT:
      return teska.CurrentProgram();
    case PC_COMBIPLAY:
    case PC_COMBIEDIT:
      return teska.CurrentCombi();
    case PC_MULTI:
      return teska.CurrentSongTimbre();
    default:
      return nullptr;
  }
}

// The row of a local id in the pooled table of model 0 (its accessor carries the row's coding).
std::optional<ParamInfo> PooledRow(const ParamTableDesc& desc, int localId) {
  const CParamTable* table = CParamTablePool::Get(&desc, 0);
  const int index = table->GetIndex(localId);
  if (index < 0) return std::nullopt;
  std::optional<ParamInfo> row = table->GetRow(static_cast<uint32_t>(index));
  return row && IsAddressableRow(*row) ? row : std::nullopt;
}

// A bus row's code on the wire back to the stored list value: Off travels as 7, 12 or 13.
int WireToBus(uint32_t flags, int value) {
  switch (flags) {
    case PF_WIRE_BUS1:
      return value != 0 ? 1 : 0;
    case PF_WIRE_BUS2:
      return std::min(value, 6);
    case PF_WIRE_BUS3:
      return std::min(value, 7);
    default:
      return value;
  }
}

// A type's 64 parameter bytes as the instrument sets them when the type is chosen: every row's
// default.
void LoadEffectDefaults(uint8_t* slot, int type) {
  type = std::clamp(type, 0, kEffectTypes - 1);
  std::fill(slot, slot + 64, 0);
  const CParamTable* table = CParamTablePool::Get(&FxTypeTables[type], 0);
  for (uint32_t i = 0; i < table->GetCount(); ++i) {
    const std::optional<ParamInfo> row = table->GetRow(i);
    if (!row || !IsAddressableRow(*row) || !IsValueType(row->type)) continue;
    auto* accessor = dynamic_cast<const IAccessorI*>(row->accessor);
    if (accessor != nullptr && row->offset + AccessorKindBytes(row->kind) <= 64)
      accessor->Set(slot, row->offset, row->defaultValue);
  }
}

// ---- Tone adjust: what the instrument does itself when an assignment or a timbre's program changes ----
//
// A 64-byte tone-adjust block: knob j at +4j (target, then the value at +4j + 2), switch k at
// +32 + 4k (target, on/off at +33 + 4k, on-value at +34 + 4k). Its place: bytes 864.. of a
// program, bytes 48.. of a combination timbre or a song track.
constexpr size_t kProgramToneAdjust = kProgramToneAdjustOffset;
constexpr size_t kSwitchesAt = 32;
// Byte 826 bit 0 of a combination or a song: a timbre's new program brings its tone adjust along.
constexpr size_t kFollowByte = 826;

std::optional<ParamInfo> PooledRowAt(const ParamTableDesc& desc, int index) {
  const CParamTable* table = CParamTablePool::Get(&desc, 0);
  if (index < 0 || static_cast<uint32_t>(index) >= table->GetCount()) return std::nullopt;
  std::optional<ParamInfo> row = table->GetRow(static_cast<uint32_t>(index));
  return row && row->accessor != nullptr ? row : std::nullopt;
}

int ClampedGet(const ParamInfo& row, const uint8_t* record) {
  auto* accessor = dynamic_cast<const IAccessorI*>(row.accessor);
  return accessor != nullptr ? std::clamp(accessor->Get(record, row.offset), row.minValue, row.maxValue) : 0;
}

// A program's value of a tone-adjust target's parameter (a row of its oscillator part).
int ProgramValue(const uint8_t* program, int id) {
  if (const std::optional<ParamInfo> row = PooledRow(ProgOSCTable, id))
    return ClampedGet(*row, program + kProgramOSCOffset);
  return 0;
}

// The row whose range and coding a target's values take.
std::optional<ParamInfo> TargetRow(int code) {
  if (code < 0) return std::nullopt;
  if (code < 35) return PooledRowAt(ToneAdjustValueRowsCommon, code);
  if (code < 38) return PooledRowAt(ToneAdjustValueRowsOSC12, code - 35);
  return PooledRowAt(ToneAdjustValueRowsOSC, (code - 38) % 20);
}

// What a newly assigned target starts from: the program's own value of the parameter.
int TargetValue(int code, const uint8_t* program) {
  const int id = GetToneAdjustTargetParam(code);
  if (id >= 0) return program != nullptr ? ProgramValue(program, id) : 0;
  switch (code) {
    case 25:
    case 29:
    case 37:
      return -1;
    case 41:
      return program != nullptr ? ProgramValue(program, 0x0301) : 0;
    case 61:
      return program != nullptr ? ProgramValue(program, 0x1301) : 0;
    default:
      return 0;
  }
}

// The target code of an assignment byte (stored in its own coding).
int CodeAt(const uint8_t* block, size_t at) {
  const std::optional<ParamInfo> row = PooledRowAt(ToneAdjustTable, 0);
  auto* accessor = row ? dynamic_cast<const IAccessorI*>(row->accessor) : nullptr;
  return accessor != nullptr ? accessor->Get(block, static_cast<uint32_t>(at)) : block[at];
}

// A slot's value, in its target's range and coding. The sample-select targets start from "PROG".
void WriteTargetValue(uint8_t* block, size_t at, int code, int value) {
  if (const std::optional<ParamInfo> row = TargetRow(code); row && code != 40 && code != 60) {
    if (auto* accessor = dynamic_cast<const IAccessorI*>(row->accessor)) {
      accessor->Set(block, static_cast<uint32_t>(at), std::clamp(value, row->minValue, row->maxValue));
      return;
    }
  }
  const int16_t v = code == 40 || code == 60 ? int16_t{-1} : static_cast<int16_t>(std::clamp(value, -16383, 16382));
  block[at] = static_cast<uint8_t>(v);
  block[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

// The value each switch slot's target returns to when the switch is turned off, kept when an
// assignment is applied (one table for every tone adjust, as on the instrument's panel).
int16_t g_offValues[8] = {};

// An assignment changed: a knob takes the target's value; a switch goes off (or, for the linked
// targets, carries the value in both its on/off and its on-value) and takes the value.
void ApplyAssignment(uint8_t* block, size_t at, const uint8_t* program) {
  const int code = CodeAt(block, at);
  const int value = TargetValue(code, program);
  if (at < kSwitchesAt) {
    WriteTargetValue(block, at + 2, code, value);
    return;
  }
  g_offValues[(at - kSwitchesAt) / 4 % 8] = static_cast<int16_t>(value);
  block[at + 1] = IsToneAdjustLinkedTarget(code) ? static_cast<uint8_t>(value != 0) : 0;
  WriteTargetValue(block, at + 2, code, value);
}

// The program a timbre plays (its program row: bank x 128 + number), or null for one the
// instrument has no record of here.
const uint8_t* ProgramOf(CSimulatedTeska& teska, int bank, int number) {
  if (bank >= 0 && bank < CSimulatedTeska::kProgramBanks) return teska.Program(bank, number);
  static const GMProgramBanks* const gm = [] {
    auto* banks = new GMProgramBanks;  // built once, kept for the process
    banks->Build();
    return banks;
  }();
  return gm->Program(bank, number);
}

const uint8_t* TimbreProgram(CSimulatedTeska& teska, const uint8_t* timbre) {
  const int index = (timbre[1] << 7) | (timbre[0] & 0x7F);
  return ProgramOf(teska, index >> 7, index & 0x7F);
}

// A tone-adjust target's program parameter: a row of the program's oscillator part.
bool ProgramRow(uint8_t* program, int id, std::optional<ParamInfo>* row, uint8_t** base) {
  *row = PooledRow(ProgOSCTable, id);
  *base = program + kProgramOSCOffset;
  return row->has_value();
}

int16_t Value16(const uint8_t* at) { return static_cast<int16_t>(at[0] | at[1] << 8); }

// A program parameter edited: the program's tone-adjust slot assigned to it (first in slot
// order: switches, then knobs) follows the new value.
void MirrorIntoToneAdjust(uint8_t* program, int id) {
  const int code = GetToneAdjustTargetCode(id);
  std::optional<ParamInfo> row;
  uint8_t* base = nullptr;
  if (code == 0 || !ProgramRow(program, id, &row, &base)) return;
  const int value = ClampedGet(*row, base);
  uint8_t* block = program + kProgramToneAdjust;
  for (size_t slot = 0; slot < 16; ++slot) {
    const size_t at = slot < 8 ? kSwitchesAt + 4 * slot : 4 * (slot - 8);
    if (CodeAt(block, at) != code) continue;
    if (slot >= 8) {
      WriteTargetValue(block, at + 2, code, value);
    } else if (IsToneAdjustLinkedTarget(code)) {
      block[at + 1] = static_cast<uint8_t>(value);
      WriteTargetValue(block, at + 2, code, value);
    } else if (block[at + 1] == 1) {
      WriteTargetValue(block, at + 2, code, value);
    } else {
      g_offValues[slot] = static_cast<int16_t>(value);
    }
    return;
  }
}

// A program tone-adjust value reaches the program parameter of its target (and the slot follows
// the value the parameter took).
void ApplyToProgram(uint8_t* program, int value, int code) {
  const int id = GetToneAdjustTargetParam(code);
  std::optional<ParamInfo> row;
  uint8_t* base = nullptr;
  if (id < 0 || !ProgramRow(program, id, &row, &base)) return;
  auto* accessor = dynamic_cast<const IAccessorI*>(row->accessor);
  if (accessor == nullptr || !IsValueType(row->type)) return;
  accessor->Set(base, row->offset, std::clamp(value, row->minValue, row->maxValue));
  MirrorIntoToneAdjust(program, id);
}

// The instrument's program tone adjust at work: a knob's value, a switch turned on or off, or an
// on-value of a switch that is on, adjusts the program parameter its target names.
void ProgramToneAdjustChanged(uint8_t* program, size_t at) {
  uint8_t* block = program + kProgramToneAdjust;
  if (at < kSwitchesAt) {
    if (at % 4 == 2) ApplyToProgram(program, Value16(block + at), CodeAt(block, at - 2));
    return;
  }
  const size_t k = (at - kSwitchesAt) / 4, place = (at - kSwitchesAt) % 4;
  const size_t slot = kSwitchesAt + 4 * k;
  const int code = CodeAt(block, slot), state = block[slot + 1];
  if (place == 1) {
    const int value = IsToneAdjustLinkedTarget(code) ? state : state == 0 ? g_offValues[k] : Value16(block + slot + 2);
    ApplyToProgram(program, value, code);
  } else if (place == 2 && state == 1) {
    ApplyToProgram(program, Value16(block + at), code);
  }
}

// A timbre's program changed with the follow switch on: its tone adjust takes the program's
// assignments (each applied as above) and switch on-values.
void FollowProgram(uint8_t* block, const uint8_t* program) {
  if (program == nullptr) return;
  const uint8_t* own = program + kProgramToneAdjust;
  for (size_t k = 0; k < 8; ++k) {
    const size_t at = kSwitchesAt + 4 * k;
    const int code = CodeAt(own, at);
    block[at] = own[at];
    ApplyAssignment(block, at, program);
    WriteTargetValue(block, at + 2, code, static_cast<int16_t>(own[at + 2] | own[at + 3] << 8));
    if (code == 42 || code == 43 || code == 62 || code == 63) block[at + 1] = 1;
  }
  for (size_t j = 0; j < 8; ++j) {
    block[4 * j] = own[4 * j];
    ApplyAssignment(block, 4 * j, program);
  }
}

// A timbre's program changed with its program-value follow switch (byte 27 bit 6) on: its EQ takes
// the program's (trim and switch, frequency, the three gains).
void FollowProgramEq(uint8_t* timbre, const uint8_t* program) {
  constexpr uint8_t kFollowBit = 0x40;
  if (program == nullptr || (timbre[27] & kFollowBit) == 0) return;
  timbre[36] = program[856];
  std::memcpy(timbre + 38, program + 858, 4);
}

// The instrument's own follow-ups of a stored change at record byte `at` of a sound (its part
// code names which): a switch's mode (Toggle or Momentary) changed leaves the switch off; a
// tone-adjust assignment takes its target's value; a timbre's new program brings its tone adjust
// when the follow switch is on, and its EQ when its own follow switch is.
void React(CSimulatedTeska& teska, int part, uint8_t* record, size_t at, const ParamInfo& row) {
  if (part == PC_MULTI && row.id == ids::Multi::kArpTempo) {
    // The arpeggiator's tempo is the song's: its control data takes the same word.
    uint8_t* ctrl = teska.SongCtrl(teska.CurrentSong());
    ctrl[kSongTempoByte] = record[at];
    ctrl[kSongTempoByte + 1] = record[at + 1];
    return;
  }
  const bool program = part == PC_PROGPLAY || part == PC_PROGEDIT;
  const size_t sw1 = program ? 850 : 830;
  constexpr int kModeBit = 6;
  constexpr uint8_t kStateBit = 0x80;
  if ((at == sw1 || at == sw1 + 1) && row.startBit == kModeBit && row.endBit == kModeBit)
    record[at] = static_cast<uint8_t>(record[at] & ~kStateBit);
  const bool assignment = row.kind == AK_UBF8TADJPCM;
  if (program) {
    if (at >= kProgramToneAdjust && at < kProgramToneAdjust + kToneAdjustBytes) {
      if (assignment)
        ApplyAssignment(record + kProgramToneAdjust, at - kProgramToneAdjust, record);
      else
        ProgramToneAdjustChanged(record, at - kProgramToneAdjust);
    } else if (part == PC_PROGEDIT && row.id >= 0) {
      MirrorIntoToneAdjust(record, row.id);
    }
    return;
  }
  if (at < kCombiTimbreOffset || at >= kCombiTimbreOffset + kCombiTimbreBytes * kCombiTimbreCount) return;
  uint8_t* timbre = record + kCombiTimbreOffset + (at - kCombiTimbreOffset) / kCombiTimbreBytes * kCombiTimbreBytes;
  uint8_t* block = timbre + kCombiTimbreToneAdjustOffset;
  const size_t within = (at - kCombiTimbreOffset) % kCombiTimbreBytes;
  if (assignment && within >= kCombiTimbreToneAdjustOffset) {
    ApplyAssignment(block, within - kCombiTimbreToneAdjustOffset, TimbreProgram(teska, timbre));
  } else if (row.kind == AK_BNKPGM && within == 0 && part != PC_COMBIEDIT) {
    // The follow switches act on a timbre's program chosen in play; a track's program chosen in
    // combination edit leaves the tone adjust and the EQ as they are.
    if ((record[kFollowByte] & 1) != 0) FollowProgram(block, TimbreProgram(teska, timbre));
    FollowProgramEq(timbre, TimbreProgram(teska, timbre));
  }
}

// Stores a change of a sound's parameter; false when no row takes it.
bool StoreSoundParam(CSimulatedTeska& teska, int part, int parameter, int32_t value) {
  uint8_t* record = RecordOf(teska, part);
  if (record == nullptr) return false;
  for (const View& view : ViewsOf(part)) {
    if (parameter < view.base || parameter >= view.base + view.span) continue;
    uint8_t* window = record + view.offset;
    const ParamTableDesc* desc = view.table;
    if (desc == nullptr) {
      const int type = window[kSlotTypeByte];
      desc = &FxTypeTables[std::clamp(type, 0, kEffectTypes - 1)];
    }
    const std::optional<ParamInfo> row = PooledRow(*desc, parameter - view.base);
    if (!row) continue;
    if (row->flags & PF_SECTION_VALUE) return true;  // kept beside the record, not in it
    auto* accessor = dynamic_cast<const IAccessorI*>(row->accessor);
    if (accessor == nullptr || !IsValueType(row->type) || row->offset + AccessorKindBytes(row->kind) > view.size)
      return false;
    const size_t at = view.offset + row->offset;
    // The chain destination of IFX1-IFX3 travels as the distance to the next slot.
    for (int k = 0; k < 3 && view.table != nullptr; ++k)
      if (at == kEffectSlotOffsets[k] + kSlotChainByte) value += k + 2;
    const uint32_t bus = row->flags & (PF_WIRE_BUS1 | PF_WIRE_BUS2 | PF_WIRE_BUS3);
    if (part == PC_COMBIEDIT && bus == PF_WIRE_BUS3)
      // A combination track's bus travels as its rank among L/R, IFX1-5 and Off: the list
      // without its first value (DKit).
      accessor->Set(window, row->offset, value + 1);
    else if (bus != 0 && bus == row->flags)
      accessor->Set(window, row->offset, WireToBus(row->flags, value));
    else
      accessor->SetRaw(window, row->offset, value);
    if (view.table != nullptr) React(teska, part, record, at, *row);
    // A new effect type brings that type's default parameters into its slot.
    for (int k = 0; k < kSlots && view.table != nullptr; ++k)
      if (at == kEffectSlotOffsets[k] + kSlotTypeByte) LoadEffectDefaults(record + kEffectSlotOffsets[k], record[at]);
    return true;
  }
  return false;
}

// A sound's value of a parameter, read where StoreSoundParam would store it; false without a row.
bool ReadSoundParam(CSimulatedTeska& teska, int part, int parameter, int* value) {
  uint8_t* record = RecordOf(teska, part);
  if (record == nullptr) return false;
  for (const View& view : ViewsOf(part)) {
    if (parameter < view.base || parameter >= view.base + view.span || view.table == nullptr) continue;
    const std::optional<ParamInfo> row = PooledRow(*view.table, parameter - view.base);
    if (!row || row->offset + AccessorKindBytes(row->kind) > view.size) continue;
    *value = ClampedGet(*row, record + view.offset);
    return true;
  }
  return false;
}

// ---- The arpeggiator controls of the Global part: the current sound's arpeggiator ----
//
// The instrument answers the Global arpeggiator rows with the arpeggiator of the sound mode it was
// last in: the program's, or the combination's or multi's arpeggiator A or B as the last
// arpeggio-pattern selector named; the resolution, octave, switches and pattern are the
// arpeggiator's own, the tempo, on switch and the gate, velocity and swing controls the sound's.
namespace gl = ids::Global;
namespace pp = ids::ProgPlay;
namespace cp = ids::CombiPlay;
namespace mu = ids::Multi;

struct ArpControl {
  int global, program, combiA, combiB, multiA, multiB;
};
constexpr ArpControl kArpControls[] = {
    {gl::kArpPattern, pp::kArpPattern, cp::kArpAPattern, cp::kArpBPattern, mu::kArpAPattern, mu::kArpBPattern},
    {gl::kArpResolution, pp::kArpResolution, cp::kArpAResolution, cp::kArpBResolution, mu::kArpAResolution,
     mu::kArpBResolution},
    {gl::kArpOctave, pp::kArpOctave, cp::kArpAOctave, cp::kArpBOctave, mu::kArpAOctave, mu::kArpBOctave},
    {gl::kArpSort, pp::kArpSort, cp::kArpASort, cp::kArpBSort, mu::kArpASort, mu::kArpBSort},
    {gl::kArpLatch, pp::kArpLatch, cp::kArpALatch, cp::kArpBLatch, mu::kArpALatch, mu::kArpBLatch},
    {gl::kArpKeySync, pp::kArpKeySync, cp::kArpAKeySync, cp::kArpBKeySync, mu::kArpAKeySync, mu::kArpBKeySync},
    {gl::kArpKeyboard, pp::kArpKeyboard, cp::kArpAKeyboard, cp::kArpBKeyboard, mu::kArpAKeyboard, mu::kArpBKeyboard},
    {gl::kArpGateControl, pp::kArpGateControl, cp::kArpValue1, cp::kArpValue1, mu::kArpValue1, mu::kArpValue1},
    {gl::kArpVelocityControl, pp::kArpVelocityControl, cp::kArpValue2, cp::kArpValue2, mu::kArpValue2, mu::kArpValue2},
    {gl::kArpSwingControl, pp::kArpSwingControl, cp::kArpValue3, cp::kArpValue3, mu::kArpValue3, mu::kArpValue3},
    {gl::kArpTempo, pp::kArpTempo, cp::kArpTempo, cp::kArpTempo, mu::kArpTempo, mu::kArpTempo},
    {gl::kArpOn, pp::kArpOn, cp::kArpSwitch1, cp::kArpSwitch1, mu::kArpSwitch1, mu::kArpSwitch1},
};

// The sound part and row that answer a Global arpeggiator row now; false for another row.
bool ArpControlTarget(CSimulatedTeska& teska, int parameter, int* part, int* id) {
  for (const ArpControl& c : kArpControls) {
    if (c.global != parameter) continue;
    const bool b = teska.ArpSelector() != 0;
    switch (teska.LastSoundMode()) {
      case PC_COMBIPLAY:
      case PC_COMBIEDIT:
        *part = PC_COMBIPLAY;
        *id = b ? c.combiB : c.combiA;
        return true;
      case PC_PROGPLAY:
      case PC_PROGEDIT:
        *part = PC_PROGPLAY;
        *id = c.program;
        return true;
      case PC_MULTI:
        *part = PC_MULTI;
        *id = b ? c.multiB : c.multiA;
        return true;
      default:
        return false;
    }
  }
  return false;
}

// ---- Control changes: the instrument's arpeggiator controls and its insert effects' pan ----

// The Global's five controller assignments (-1 off, else a CC number) and the current sound's
// rows they drive: the arpeggiator's on switch (on from 64) and its gate, velocity, swing and
// step controls (the value less 64).
constexpr int kCcAssignments[] = {gl::kArpOnOffCc, gl::kArpKnob1GateCc, gl::kArpKnob2VelocityCc, gl::kArpKnob3SwingCc,
                                  gl::kArpKnob4StepCc};
constexpr int kProgramCcTargets[] = {pp::kArpOn, pp::kArpGateControl, pp::kArpVelocityControl, pp::kArpSwingControl,
                                     pp::kArpStepControl};
constexpr int kCombiCcTargets[] = {cp::kArpSwitch1, cp::kArpValue1, cp::kArpValue2, cp::kArpValue3, cp::kArpValue4};
constexpr int kMultiCcTargets[] = {mu::kArpSwitch1, mu::kArpValue1, mu::kArpValue2, mu::kArpValue3, mu::kArpValue4};

// The first timbre's (or track's) rows; the next part's are a page (0x100) further.
constexpr int kCombiFirstTimbre = 0x0C00, kMultiFirstTrack = 0x0B00, kPartPage = 0x100;
constexpr int kGlobalChannelCode = 16, kAllRoutedCode = 17;
constexpr int kIfxPanCc = 8;

int GlobalValue(CSimulatedTeska& teska, int id) {
  const std::optional<ParamInfo> row = PooledRow(GlobalTable, id);
  return row ? ClampedGet(*row, teska.Global()) : -1;
}

// The channel the instrument's sounds listen on, from its Global settings.
int GlobalChannel(CSimulatedTeska& teska) { return teska.Global()[CSimulatedTeska::kGlobalChannelOffset] & 0x0F; }

// A part's MIDI channel; 16 (the global channel) read as that channel when `global` is given.
int PartChannel(CSimulatedTeska& teska, int part, int first, int t, int global) {
  int channel = -1;
  if (!ReadSoundParam(teska, part, first + kPartPage * t + ids::CombiTimbre::kMidiChannel, &channel)) return -1;
  return channel == kGlobalChannelCode && global >= 0 ? global : channel;
}

// CC 8 pans each insert effect whose control channel is the message's: the global channel (16),
// or All Routed (17): the channel of the first part that plays on the message's channel.
void ApplyIfxPan(CSimulatedTeska& teska, int part, int channel, int value) {
  const bool multi = part == PC_MULTI;
  const int global = GlobalChannel(teska);
  const int first = multi ? kMultiFirstTrack : kCombiFirstTimbre;
  for (int e = 0; e < 5; ++e) {
    int c = -1;
    if (!ReadSoundParam(teska, part, (multi ? mu::kIfx1ControlChannel : cp::kIfx1ControlChannel) + e, &c)) continue;
    if (c == kGlobalChannelCode) c = global;
    if (c == kAllRoutedCode) {
      for (int t = 0; t < kCombiTimbreCount; ++t)
        if (PartChannel(teska, part, first, t, global) == channel) {
          c = channel;
          break;
        }
    }
    if (c == channel) StoreSoundParam(teska, part, (multi ? mu::kIfx1Pan : cp::kIfx1Pan) + e, value);
  }
}

// ---- Control changes: a part's portamento, volume, pan and effect sends ----

namespace tb = ids::CombiTimbre;  // a timbre's and a track's rows, relative to the part's page

// The controller a knob function sends (-1: none): Off and Master Volume send none, 1-4 the
// four assignable controllers, 6-28 the usual sound controllers, 29-124 CC 0-95, 125-142 CC 102-119.
int KnobFunctionCc(int function) {
  static constexpr int kNamed[] = {5,  7,  8,  10, 11, 12, 13, 74, 71, 79, 73, 75,
                                   70, 72, 76, 77, 78, 80, 81, 82, 83, 93, 91};
  static constexpr int kAssignable[] = {17, 19, 20, 21};
  if (function >= 1 && function <= 4) return kAssignable[function - 1];
  if (function >= 6 && function <= 28) return kNamed[function - 6];
  if (function >= 29 && function <= 124) return function - 29;
  if (function >= 125 && function <= 142) return function - 125 + 102;
  return -1;
}

// The controller of a panel switch's function: SW1 and SW2 send CC 80 and 81 as switches, CC 65 as
// portamento switches.
int SwitchFunctionCc(int function, int n) { return function == 1 ? 80 + n : function == 2 ? 65 : -1; }

// Whether part t of a combination or multi receives controller cc, by its receive switches: a
// controller that a switch governs (a knob's, a panel switch's, a foot controller's, or one of the
// fixed CC 64, 65, 1, 2 and 16) is received when one of its switches is on; any other when the
// switch for the remaining controllers is on. Controllers above 95 are never received.
bool PartReceives(CSimulatedTeska& teska, int part, int first, int t, int cc) {
  if (cc > 95) return false;
  const bool multi = part == PC_MULTI;
  auto value = [&](int id) {
    int v = -1;
    return ReadSoundParam(teska, part, id, &v) ? v : -1;
  };
  auto on = [&](int row) { return value(first + kPartPage * t + row) == 1; };
  bool governed = false, received = false;
  auto govern = [&](int controller, int row) {
    if (controller != cc) return;
    governed = true;
    received = received || on(row);
  };
  static constexpr int kFixedKnobCc[] = {74, 71, 79, 72};
  for (int k = 0; k < 4; ++k) govern(kFixedKnobCc[k], tb::kReceiveRtcCutoff + k);
  const int knob5 = multi ? mu::kKnob5Function : cp::kKnob5Function;
  for (int k = 0; k < 4; ++k) govern(KnobFunctionCc(value(knob5 + k)), tb::kReceiveRtcUser1 + k);
  const int sw1 = multi ? mu::kSw1Function : cp::kSw1Function;
  for (int n = 0; n < 2; ++n) govern(SwitchFunctionCc(value(sw1 + n), n), tb::kReceiveSw1 + n);
  govern(GlobalValue(teska, gl::kFootPedalAssign), tb::kReceiveFootSwPedal);
  govern(GlobalValue(teska, gl::kFootSwAssign), tb::kReceiveFootSwPedal);
  govern(64, tb::kReceiveDamper);
  govern(65, tb::kReceivePortamentoSw);
  govern(1, tb::kReceiveJsPlusY);
  govern(2, tb::kReceiveJsMinusY);
  govern(16, tb::kReceiveRibbon);
  return received || (!governed && on(tb::kReceiveOtherControlChange));
}

// The part rows a controller sets: CC 5 the portamento, CC 7 the volume (multi tracks only), CC 10
// the pan, CC 93 and CC 91 the sends to the two master effects.
struct PartController {
  int cc, row;
  bool multiOnly;
};
constexpr PartController kPartControllers[] = {
    {5, tb::kPortamento, false}, {7, tb::kLevel, true},   {10, tb::kPan, false},
    {91, tb::kSend2, false},     {93, tb::kSend1, false},
};
constexpr int kStatusInt = 1, kStatusExt = 2, kPortamentoProgram = -1;

// A controller on a channel sets its row in every part that plays on that channel: a combination's
// internal timbres (on their own channel or the global one), a multi's internal and external
// tracks (on their own channel), each only when it receives the controller, and the portamento
// only of a part that does not take its program's. Pan 0 would mean random: it is kept as 1.
void ApplyPartController(CSimulatedTeska& teska, int part, int channel, int cc, int value) {
  const PartController* controller = nullptr;
  for (const PartController& c : kPartControllers)
    if (c.cc == cc) controller = &c;
  const bool multi = part == PC_MULTI;
  if (controller == nullptr || (controller->multiOnly && !multi)) return;
  if (cc == 10 && value == 0) value = 1;
  const int first = multi ? kMultiFirstTrack : kCombiFirstTimbre;
  const int global = GlobalChannel(teska);
  for (int t = 0; t < kCombiTimbreCount; ++t) {
    const int page = first + kPartPage * t;
    int status = -1, portamento = -1;
    if (!ReadSoundParam(teska, part, page + tb::kStatus, &status)) continue;
    if (status != kStatusInt && !(multi && status == kStatusExt)) continue;
    if (cc == 5 &&
        (!ReadSoundParam(teska, part, page + tb::kPortamento, &portamento) || portamento == kPortamentoProgram))
      continue;
    if (PartChannel(teska, part, first, t, multi ? -1 : global) != channel) continue;
    if (!PartReceives(teska, part, first, t, cc)) continue;
    StoreSoundParam(teska, part, page + controller->row, value);
  }
}

}  // namespace

CSimulatedTeska::ParamRule ProgramTableParamRule() {
  return [](CSimulatedTeska& teska, uint8_t function, int section, int parameter, int32_t value) {
    if (function != SXF_PARAM_CHANGE || (section != PC_PROGPLAY && section != PC_PROGEDIT)) return;
    if (!StoreSoundParam(teska, section, parameter, value)) teska.CountUnknownParam();
  };
}

CSimulatedTeska::ParamRule InstrumentParamRule() {
  return [](CSimulatedTeska& teska, uint8_t function, int section, int parameter, int32_t value) {
    if (function == SXF_PARAM_CHANGE && section == PC_MULTI) {
      if (parameter == mu::kCurrentTrack) {
        uint8_t* ctrl = teska.SongCtrl(teska.CurrentSong());
        ctrl[kSongCtrlValueByte] = static_cast<uint8_t>((ctrl[kSongCtrlValueByte] & 0xF0) | (value & 0x0F));
        return;
      }
      if (parameter == mu::kSongTempo) {
        // The song's one tempo: stored as the arpeggiator's tempo word, whose change the control
        // data follows.
        StoreSoundParam(teska, PC_MULTI, mu::kArpTempo, value);
        return;
      }
    }
    if (function == SXF_DRUMKIT_PARAM_CHANGE) {
      // The section word carries kit x 128 + key; the row id is key << 8 | parameter.
      const int kit = section / 128, key = section % 128;
      if (kit >= CSimulatedTeska::kDrumKits) return;
      const ParamInfo* row = FindRow(DrumKitTable, key << 8 | parameter);
      if (row == nullptr) return;
      Store(teska.DrumKit(kit), CSimulatedTeska::kDrumKitSize, *row, KitBusCode(*row, value));
      // Another sample (or sample bank) plays from its start: the layer's start offset goes.
      const int place = LayerPlace(parameter);
      if (place == kLayerBank || place == kLayerSample) {
        const int startOffset = parameter - place + kLayerStartOffset;
        if (const ParamInfo* offset = FindRow(DrumKitTable, key << 8 | startOffset))
          Store(teska.DrumKit(kit), CSimulatedTeska::kDrumKitSize, *offset, 0);
      }
      return;
    }
    if (function == SXF_ARPPAT_PARAM_CHANGE) {
      // The section word is the user pattern, the parameter word the step (or tone) << 8 | the
      // parameter: the pattern row's id. The A/B selector names an arpeggiator, not a pattern byte.
      if (section >= CSimulatedTeska::kArpPatterns) return;
      const ParamInfo* row = FindRow(ArpPatternTable, parameter);
      if (row != nullptr && (row->flags & PF_ARP_AB_SELECT) != 0) {
        teska.SetArpSelector(static_cast<uint8_t>(value != 0));
      } else if (row != nullptr) {
        Store(teska.ArpPattern(section), CSimulatedTeska::kArpPatternSize, *row, value);
      }
      return;
    }
    if (function == SXF_PARAM_CHANGE && section == PC_GLOBAL) {
      // The Global part's rows that travel as parameter changes are the arpeggiator controls; the
      // stored settings reach the instrument as a whole Global dump.
      int part = 0, id = 0;
      if (ArpControlTarget(teska, parameter, &part, &id) && StoreSoundParam(teska, part, id, value)) return;
      teska.CountUnknownParam();
      return;
    }
    if (function == SXF_PARAM_CHANGE && StoreSoundParam(teska, section, parameter, value)) return;
    teska.CountUnknownParam();
  };
}

// A program change on the global channel: in program play the program that the last bank select
// (MSB 0 or 63 with LSB 0-5 the banks of the memory, MSB 121 with LSB 0-9 the GM bank and its
// variations, MSB 120 the GM drum programs) and the number name becomes the current program; in
// combination play the stored combination of LSB 0-3. The instrument records the sound it now
// plays as its program or combination selection. The edit modes keep what is being edited; a
// multi chooses its song by Song Select.
void SelectStoredSound(CSimulatedTeska& teska, int channel, int number) {
  if (channel != GlobalChannel(teska)) return;
  const auto [msb, lsb] = teska.BankSelect();
  const bool memoryBank = msb == 0 || msb == 63;
  if (teska.Mode() == PC_COMBIPLAY && memoryBank && lsb < CSimulatedTeska::kCombiBanks) {
    std::memcpy(teska.CurrentCombi(), teska.Combi(lsb, number), CSimulatedTeska::kCombiSize);
    teska.SetCombiSelection(lsb, number);
  } else if (teska.Mode() == PC_PROGPLAY) {
    int bank = -1;
    if (memoryBank && lsb < CSimulatedTeska::kProgramBanks) bank = lsb;
    if (msb == 121 && lsb < GMProgramBanks::kBankCount - 1) bank = GMProgramBanks::kFirstBank + lsb;
    if (msb == 120) bank = GMProgramBanks::kLastBank;
    const uint8_t* program = bank >= 0 ? ProgramOf(teska, bank, number) : nullptr;
    if (program == nullptr) return;
    std::memcpy(teska.CurrentProgram(), program, CSimulatedTeska::kProgramSize);
    teska.SetProgramSelection(bank, number);
  }
}

CSimulatedTeska::ControlRule InstrumentControlRule() {
  return [](CSimulatedTeska& teska, uint8_t status, uint8_t cc, uint8_t value) {
    const int channel = status & 0x0F;
    if ((status & 0xF0) == 0xC0) {
      SelectStoredSound(teska, channel, cc);
      return;
    }
    if ((cc == 0 || cc == 32) && channel == GlobalChannel(teska)) {
      const auto [msb, lsb] = teska.BankSelect();
      teska.SetBankSelect(cc == 0 ? value : msb, cc == 32 ? value : lsb);
    }
    const int mode = teska.LastSoundMode();
    const bool multi = mode == PC_MULTI, combi = mode == PC_COMBIPLAY || mode == PC_COMBIEDIT;
    const int part = multi ? PC_MULTI : combi ? PC_COMBIPLAY : PC_PROGPLAY;
    // The sound listens on the global channel; a multi on its current track's channel.
    int listening = GlobalChannel(teska);
    if (multi) {
      const int track = teska.SongCtrl(teska.CurrentSong())[kSongCtrlValueByte] & 0x0F;
      listening = PartChannel(teska, PC_MULTI, kMultiFirstTrack, track, -1);
    }
    if (channel == listening) {
      const int* targets = multi ? kMultiCcTargets : combi ? kCombiCcTargets : kProgramCcTargets;
      for (int n = 0; n < 5; ++n)
        if (GlobalValue(teska, kCcAssignments[n]) == cc)
          StoreSoundParam(teska, part, targets[n], n == 0 ? value >> 6 : value - 64);
    }
    if (cc == kIfxPanCc && (multi || combi)) ApplyIfxPan(teska, part, channel, value);
    if (multi || combi) ApplyPartController(teska, part, channel, cc, value);
  };
}

}  // namespace N58237

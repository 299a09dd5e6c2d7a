#include "model/FactoryRecords.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include "model/Accessor.h"
#include "model/ImageRecords.h"
#include "model/ParamTable.h"
#include "model/ParamTablePool.h"
#include "model/SettingsRecords.h"
#include "model/SynthMemoryImage.h"
#include "model/ToneAdjustAssign.h"
#include "teska_factory/FactoryData.h"
#include "teska_tables/RowIds.h"
#include "teska_tables/Tables.h"

namespace N58237 {

namespace {

using Img = SynthMemoryImage;
namespace fd = factory;

// The factory data must describe the records of this image layout.
static_assert(fd::kInitProgramRecordDef.size == Img::kProgramSize);
static_assert(fd::kInitCombiRecordDef.size == Img::kCombiSize);
static_assert(fd::kInitSongTimbreRecordDef.size == Img::kSongTimbreSize);
static_assert(fd::kInitDrumKitRecordDef.size == Img::kDrumKitSize);
static_assert(fd::kInitArpPatternRecordDef.size == Img::kArpPatternSize);
static_assert(fd::kDefaultGlobalRecordDef.size == Img::kGlobalSize);
static_assert(fd::kSongCtrlDefaultDef.size == kSongCtrlSize);
static_assert(fd::kSongEventDefaultDef.size == kSongEventSize);
static_assert(fd::kDrumKitCount == kGMDrumKitCount);
static_assert(fd::kArpUserPatternCount == Img::kArpPatternCount);

// A record of the definition's size: zeros, with the definition's name at its start and its set
// bytes.
std::vector<uint8_t> MakeRecord(const fd::RecordDef& def) {
  std::vector<uint8_t> record(def.size, 0);
  if (def.name) SetRecordName(record.data(), def.name);
  for (size_t i = 0; i < def.byteCount; ++i) {
    if (def.bytes[i].offset < record.size()) record[def.bytes[i].offset] = def.bytes[i].value;
  }
  return record;
}

// Voicing values that name no row of their table (a drift between the data and the tables).
std::atomic<int> g_unresolved{0};

// Writes (or with shift, moves) the logical value of row id through its accessor, clamped to the
// row's range. False when the table has no such row.
bool WriteRow(const ParamTableDesc& desc, uint8_t* base, size_t size, int id, int value, bool shift) {
  CParamTable* table = CParamTablePool::Get(&desc, 0);
  int index = table->GetIndex(id);
  const std::optional<ParamInfo> row = index >= 0 ? table->GetRow(static_cast<uint32_t>(index)) : std::nullopt;
  auto* accessor = row ? dynamic_cast<const IAccessorI*>(row->accessor) : nullptr;
  if (accessor == nullptr || size_t(row->offset) + AccessorKindBytes(row->kind) > size) {
    ++g_unresolved;
    return false;
  }
  int target = shift ? accessor->Get(base, row->offset) + value : value;
  target = std::clamp(target, static_cast<int>(row->minValue), static_cast<int>(row->maxValue));
  accessor->Set(base, row->offset, target);
  return true;
}

// Applies the voicing values of one sound set to its records (count records of a program each).
void ApplyVoices(int set, uint8_t* records, int count) {
  constexpr size_t kOSCOffset = 836;
  for (const fd::Voice& voice : fd::kVoices) {
    if (voice.set != set) continue;
    for (int n = voice.first; n <= voice.last && n < count; ++n) {
      uint8_t* record = records + Img::kProgramSize * size_t(n);
      if (voice.table == 0) {
        WriteRow(ProgPlayTable, record, Img::kProgramSize, voice.id, voice.value, voice.shift);
      } else {
        WriteRow(ProgOSCTable, record + kOSCOffset, Img::kProgramSize - kOSCOffset, voice.id, voice.value, voice.shift);
      }
    }
  }
}

// Writes every row's default through its accessor. Rows that live outside the record (the
// editor bytes, the oscillator table's name overlay) are skipped. The rows come from the pooled
// run-time table, which the sections use too, so no table is resolved twice.
void ApplyDefaults(const ParamTableDesc* desc, uint8_t* record, size_t size) {
  const CParamTable* table = CParamTablePool::Get(desc, 0);
  for (uint32_t i = 0; i < table->GetCount(); ++i) {
    const ParamInfo r = *table->GetRow(i);
    if (!IsAddressableRow(r) || IsStringKind(r.kind) || r.id < 0) continue;
    if ((r.flags & (PF_SECTION_VALUE | 0x80)) != 0) continue;  // kept by the section object
    auto* accessor = dynamic_cast<const IAccessorI*>(r.accessor);
    if (accessor == nullptr || size_t(r.offset) + AccessorKindBytes(r.kind) > size) continue;
    accessor->Set(record, r.offset, r.defaultValue);
  }
}

// The init program: the defaults of the program and oscillator tables, then the bytes that have
// no row.
std::vector<uint8_t> MakeInitProgram() {
  std::vector<uint8_t> record(Img::kProgramSize, 0);
  ApplyDefaults(&ProgPlayTable, record.data(), record.size());
  ApplyDefaults(&ProgOSCTable, record.data() + kProgramOSCOffset, record.size() - kProgramOSCOffset);
  SetRecordName(record.data(), fd::kInitProgramRecordDef.name);
  for (size_t k = 0; k < 5; ++k) {
    uint8_t* slot = record.data() + kProgramIFXOffset + kProgramIFXBytes * k;
    slot[65] = uint8_t((slot[65] & 0xC0) | 16);       // the byte without a row
    slot[66] = uint8_t((slot[66] & 0xF0) | (2 + k));  // chain: the following slot
  }
  record[619] = 16;  // control blocks: byte +3 has no row
  record[627] = 16;
  // The tone adjust's assignments and switch values: the same block LoadDefaultToneAdjust copies.
  std::memcpy(record.data() + kProgramToneAdjustOffset, kDefaultToneAdjustBlock.data(), kToneAdjustBlockSize);
  return record;
}

// A combination or a song's timbre set: the defaults of its common table and of the timbre table
// in each of the 16 blocks, then timbre t on INT and MIDI channel t and the chain destinations
// 2-6 (IFX5's has no row).
std::vector<uint8_t> MakeTimbreSet(const fd::RecordDef& def, const ParamTableDesc* common,
                                   const ParamTableDesc* timbre) {
  std::vector<uint8_t> record(def.size, 0);
  ApplyDefaults(common, record.data(), record.size());
  for (size_t t = 0; t < size_t(kCombiTimbreCount); ++t) {
    uint8_t* block = record.data() + kCombiTimbreOffset + kCombiTimbreBytes * t;
    ApplyDefaults(timbre, block, kCombiTimbreBytes);
    block[2] = uint8_t(0x20 + t);
  }
  std::memset(record.data(), ' ', kRecordNameBytes);
  if (def.name) SetRecordName(record.data(), def.name);
  for (size_t k = 0; k < 5; ++k) {
    uint8_t* slot = record.data() + kProgramIFXOffset + kProgramIFXBytes * k;
    slot[66] = uint8_t((slot[66] & 0xF0) | (2 + k));
  }
  return record;
}

// A block of records built once and kept for the process. Its bytes are not zeroed first: every
// builder below writes each record whole before naming it, and a zeroing pass over fresh memory
// costs about as much as the copy that follows it.
using RecordBlock = std::unique_ptr<uint8_t[]>;

// count copies of a base record, each renamed.
RecordBlock MakeTable(const uint8_t* base, size_t size, const char* const* names, int count) {
  RecordBlock table = std::make_unique_for_overwrite<uint8_t[]>(size * size_t(count));
  for (int i = 0; i < count; ++i) {
    uint8_t* record = table.get() + size * size_t(i);
    std::memcpy(record, base, size);
    SetRecordName(record, names[i]);
  }
  return table;
}

// A pattern step's row: the row of step 1 (the step in bits 8-15 of the id) moved to step s. The
// twelve tone switches of a step follow its flam row.
constexpr int StepRow(int step1Row, int step) { return step1Row + (step << 8); }
constexpr int kStepTone1 = ids::ArpPattern::kStepFlam + 1;
// The longest gate short of Legato (101) and the loudest velocity short of Key (128).
constexpr int kLongestGate = 100;
constexpr int kLoudestVelocity = 127;

// A gate or velocity moved by delta within 1..top; the list ends beyond top (Off, Legato, Key)
// stay as they are.
int Nudge(int value, int delta, int top) {
  return value < 1 || value > top ? value : std::clamp(value + delta, 1, top);
}

// A user pattern of the factory memory: the init pattern under the pattern's name, playing its
// figure's steps moved as the pattern says, through the pattern table's rows.
void MakeArpPattern(const fd::ArpUserPattern& pattern, uint8_t* record) {
  namespace arp = ids::ArpPattern;
  std::memcpy(record, InitArpPatternRecord(), Img::kArpPatternSize);
  SetRecordName(record, pattern.name);
  auto put = [record](int id, int value) { WriteRow(ArpPatternTable, record, Img::kArpPatternSize, id, value, false); };
  const fd::ArpFigure& figure = fd::kArpFigures[pattern.figure];
  put(arp::kArpeggioType, figure.type);
  put(arp::kOctaveMotion, figure.motion);
  put(arp::kLength, figure.length);
  for (int i = 0; i < figure.stepCount; ++i) {
    const fd::ArpStep& step = fd::kArpSteps[figure.firstStep + i];
    put(StepRow(arp::kStepPitchOffset, step.step), step.pitch + pattern.shift);
    put(StepRow(arp::kStepGate, step.step), Nudge(step.gate, pattern.gate, kLongestGate));
    put(StepRow(arp::kStepVelocity, step.step), Nudge(step.velocity, pattern.accent, kLoudestVelocity));
    put(StepRow(arp::kStepFlam, step.step), step.flam);
    for (int tone = 0; tone < 12; ++tone) put(StepRow(kStepTone1 + tone, step.step), (step.tones >> tone) & 1);
  }
}

}  // namespace

const uint8_t* InitProgramRecord() {
  static const std::vector<uint8_t> record = MakeInitProgram();
  return record.data();
}

const uint8_t* InitCombiRecord() {
  static const std::vector<uint8_t> record = MakeTimbreSet(fd::kInitCombiRecordDef, &CombiPlayTable, &CombiTimbreTable);
  return record.data();
}

const uint8_t* InitSongTimbreRecord() {
  static const std::vector<uint8_t> record = MakeTimbreSet(fd::kInitSongTimbreRecordDef, &MultiTable, &MultiTrackTable);
  return record.data();
}

const uint8_t* InitDrumKitRecord() { return DrumKitInitRecord(); }

const uint8_t* InitArpPatternRecord() { return ArpPatternInitRecord(); }

const uint8_t* DefaultGlobalRecord() { return GlobalDefaultRecord(); }

const uint8_t* SongCtrlDefault() {
  static const std::vector<uint8_t> record = MakeRecord(fd::kSongCtrlDefaultDef);
  return record.data();
}

const uint8_t* SongEventDefault() {
  static const std::vector<uint8_t> record = MakeRecord(fd::kSongEventDefaultDef);
  return record.data();
}

int FactoryUnresolvedValues() {
  GMPrograms();
  GMVariationPrograms();
  DrumPrograms();
  GMDrumKits();
  FactoryArpPatterns();
  return g_unresolved.load();
}

const uint8_t* GMPrograms() {
  static const RecordBlock table = [] {
    RecordBlock t = MakeTable(InitProgramRecord(), Img::kProgramSize, fd::kGMProgramNames, fd::kGMProgramCount);
    ApplyVoices(0, t.get(), fd::kGMProgramCount);
    return t;
  }();
  return table.get();
}

// Each variation sound starts as the voice of the GM program it varies, under its own name.
const uint8_t* GMVariationPrograms() {
  static const RecordBlock table = [] {
    RecordBlock t = std::make_unique_for_overwrite<uint8_t[]>(Img::kProgramSize * size_t(fd::kVariationProgramCount));
    for (int v = 0; v < fd::kVariationProgramCount; ++v) {
      uint8_t* record = t.get() + Img::kProgramSize * size_t(v);
      std::memcpy(record, GMPrograms() + Img::kProgramSize * size_t(fd::kVariationProgram[v]), Img::kProgramSize);
      SetRecordName(record, fd::kGMVariationNames[v]);
    }
    ApplyVoices(1, t.get(), fd::kVariationProgramCount);
    return t;
  }();
  return table.get();
}

const uint8_t* DrumPrograms() {
  static const RecordBlock table = [] {
    RecordBlock t = MakeTable(InitProgramRecord(), Img::kProgramSize, fd::kDrumProgramNames, fd::kDrumKitCount);
    ApplyVoices(2, t.get(), fd::kDrumKitCount);
    return t;
  }();
  return table.get();
}

const uint8_t* GMDrumKits() {
  static const RecordBlock table = [] {
    RecordBlock t = MakeTable(InitDrumKitRecord(), Img::kDrumKitSize, fd::kGMDrumKitNames, fd::kDrumKitCount);
    for (const fd::DrumKeyValue& v : fd::kDrumKeyValues) {
      if (v.kit >= fd::kDrumKitCount) continue;
      WriteRow(DrumKitTable, t.get() + Img::kDrumKitSize * v.kit, Img::kDrumKitSize, (v.key << 8) | v.n, v.value,
               false);
    }
    return t;
  }();
  return table.get();
}

const uint8_t* FactoryArpPatterns() {
  static const RecordBlock table = [] {
    RecordBlock t = std::make_unique_for_overwrite<uint8_t[]>(Img::kArpPatternSize * size_t(fd::kArpUserPatternCount));
    for (int p = 0; p < fd::kArpUserPatternCount; ++p)
      MakeArpPattern(fd::kArpUserPatterns[p], t.get() + Img::kArpPatternSize * size_t(p));
    return t;
  }();
  return table.get();
}

}  // namespace N58237

#include "model/FactoryRecords.h"

#include <cstring>
#include <vector>

#include "model/ImageRecords.h"
#include "model/SynthMemoryImage.h"
#include "teska_factory/FactoryData.h"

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
static_assert(fd::kDrumKitCount == kGMDrumKitCount);

// A record of the definition's size: zeros, with the definition's name at its start.
std::vector<uint8_t> MakeRecord(const fd::RecordDef& def) {
  std::vector<uint8_t> record(def.size, 0);
  if (def.name) SetRecordName(record.data(), def.name);
  return record;
}

// count copies of a base record, each renamed.
std::vector<uint8_t> MakeTable(const uint8_t* base, size_t size, const char* const* names, int count) {
  std::vector<uint8_t> table(size * size_t(count));
  for (int i = 0; i < count; ++i) {
    uint8_t* record = table.data() + size * size_t(i);
    std::memcpy(record, base, size);
    SetRecordName(record, names[i]);
  }
  return table;
}

}  // namespace

const uint8_t* InitProgramRecord() {
  static const std::vector<uint8_t> record = MakeRecord(fd::kInitProgramRecordDef);
  return record.data();
}

const uint8_t* InitCombiRecord() {
  static const std::vector<uint8_t> record = MakeRecord(fd::kInitCombiRecordDef);
  return record.data();
}

const uint8_t* InitSongTimbreRecord() {
  static const std::vector<uint8_t> record = MakeRecord(fd::kInitSongTimbreRecordDef);
  return record.data();
}

const uint8_t* InitDrumKitRecord() {
  static const std::vector<uint8_t> record = MakeRecord(fd::kInitDrumKitRecordDef);
  return record.data();
}

const uint8_t* InitArpPatternRecord() {
  static const std::vector<uint8_t> record = MakeRecord(fd::kInitArpPatternRecordDef);
  return record.data();
}

const uint8_t* DefaultGlobalRecord() {
  static const std::vector<uint8_t> record = MakeRecord(fd::kDefaultGlobalRecordDef);
  return record.data();
}

const uint8_t* SongCtrlDefault() {
  static const std::vector<uint8_t> record = MakeRecord(fd::kSongCtrlDefaultDef);
  return record.data();
}

// The GM tables are init programs (and init kits) under their factory names; the sounds'
// parameters come with the program and drum-kit definitions.
const uint8_t* GMPrograms() {
  static const std::vector<uint8_t> table =
      MakeTable(InitProgramRecord(), Img::kProgramSize, fd::kGMProgramNames, fd::kGMProgramCount);
  return table.data();
}

const uint8_t* GMVariationPrograms() {
  static const std::vector<uint8_t> table =
      MakeTable(InitProgramRecord(), Img::kProgramSize, fd::kGMVariationNames, fd::kVariationProgramCount);
  return table.data();
}

const uint8_t* DrumPrograms() {
  static const std::vector<uint8_t> table =
      MakeTable(InitProgramRecord(), Img::kProgramSize, fd::kDrumProgramNames, fd::kDrumKitCount);
  return table.data();
}

const uint8_t* GMDrumKits() {
  static const std::vector<uint8_t> table =
      MakeTable(InitDrumKitRecord(), Img::kDrumKitSize, fd::kGMDrumKitNames, fd::kDrumKitCount);
  return table.data();
}

}  // namespace N58237

#pragma once
// The built-in name tables of the instrument's sample memories and presets, in the record formats
// the name-list converters read. The contents are generated at build time (tools/namegen); the
// counts are fixed.
// Immutable data: any thread.
#include <cstdint>

#include "model/RecordSizes.h"
#include "model/SampleCounts.h"

namespace N58237 {

// ROM and XL stereo multisample and drum-sample records.
struct StereoSampleRecord {
  const char* name;          // NUL-terminated
  int32_t startOffsetCount;  // number of start offsets the sample offers
  uint8_t reverseDisabled;   // non-zero: reverse playback not available
};

// ROM and XL mono multisample records (28 bytes).
struct MonoMultisampleRecord {
  uint16_t firstIndex;       // position of the first entry in the sample index list
  uint8_t entryCount;        // number of index-list entries
  uint8_t startOffsetCount;  // number of start offsets
  char name[24];             // space padded, no terminator
};

// ROM and XL mono drum-sample records (28 bytes).
struct MonoDrumSampleRecord {
  int16_t sampleNumber;  // negative = none
  uint8_t reserved;      // not read by the name lists
  uint8_t startOffsetCount;
  char name[24];
};

// Sample index list entries: the sample number first (negative ends a multisample's list early).
struct SampleIndexEntry {
  int16_t sampleNumber;
  uint8_t topKey;
  uint8_t level;
};

// Sample attribute records: bit 0 of the fourth byte set = reverse playback not available.
struct SampleAttributeRecord {
  uint8_t bytes[4];
};

struct StereoSampleTable {
  const StereoSampleRecord* records;
  uint32_t count;
};

// The mono tables start with their record count word, as the instrument's tables do.
template <typename Record>
struct MonoSampleTable {
  uint32_t count;
  const Record* records;
};

struct SampleIndexList {
  const SampleIndexEntry* entries;
  uint32_t count;
};

struct SampleAttributeTable {
  const SampleAttributeRecord* records;
  uint32_t count;
};

// The fixed counts; those of the sample memories are in model/SampleCounts.h.
constexpr uint32_t kPresetGMKitCount = 9;
constexpr uint32_t kPresetArpPatternCount = kArpPresetCount;
constexpr uint32_t kPresetDrumPatternCount = 606;

extern const StereoSampleTable kRomStereoDrumSamples;
extern const StereoSampleTable kRomStereoMultisamples;
extern const StereoSampleTable kXlStereoDrumSamples;
extern const StereoSampleTable kXlStereoMultisamples;
extern const MonoSampleTable<MonoDrumSampleRecord> kRomMonoDrumSamples;
extern const MonoSampleTable<MonoMultisampleRecord> kRomMonoMultisamples;
extern const MonoSampleTable<MonoDrumSampleRecord> kXlMonoDrumSamples;
extern const MonoSampleTable<MonoMultisampleRecord> kXlMonoMultisamples;
// The index lists of the mono multisamples and the attributes of the mono samples, per memory.
extern const SampleIndexList kRomSampleIndexList;
extern const SampleIndexList kXlSampleIndexList;
extern const SampleAttributeTable kRomSampleAttributes;
extern const SampleAttributeTable kXlSampleAttributes;

// Names of the preset arpeggio patterns and preset drum patterns. The preset GM drum kits are
// named by their records (kGMDrumKitNames of the factory data).
extern const char* const kPresetArpPatternNames[kPresetArpPatternCount];
extern const char* const kPresetDrumPatternNames[kPresetDrumPatternCount];

}  // namespace N58237

#include "model/SettingsRecords.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "model/Accessor.h"
#include "model/NameTables.h"
#include "model/ParamTablePool.h"
#include "teska_tables/Tables.h"

namespace N58237 {
namespace {

// Writes a text padded with blanks to width bytes.
void PutName(uint8_t* at, const char* text, size_t width = 24) {
  std::memset(at, ' ', width);
  size_t length = std::strlen(text);
  std::memcpy(at, text, length < width ? length : width);
}

// Stores every numeric row's default through its accessor. Rows whose value lives in the section
// object (selectors) and the Global arpeggiator rows (answered from the sound's record) are
// skipped: their offsets are placeholders.
void ApplyTableDefaults(const ParamTableDesc& desc, uint8_t* record) {
  CParamTable* table = CParamTablePool::Get(&desc, 0);
  for (uint32_t i = 0; i < table->GetCount(); ++i) {
    const std::optional<ParamInfo> row = table->GetRow(i);
    if (!IsValueType(row->type) || row->kind == AK_NONE) continue;
    if ((row->flags & (PF_SECTION_VALUE | PF_DRUMKEY | PF_ARP_AB_SELECT)) != 0) continue;
    if (row->id >= PID_ARP_TEMPO_FIRST && row->id <= PID_ARP_TEMPO_LAST) continue;
    auto* accessor = dynamic_cast<const IAccessorI*>(row->accessor);
    if (accessor != nullptr) accessor->Set(record, row->offset, row->defaultValue);
  }
}

// Sets one row of a table to a value through its accessor.
void SetRow(const ParamTableDesc& desc, int id, uint8_t* record, int value) {
  CParamTable* table = CParamTablePool::Get(&desc, 0);
  const std::optional<ParamInfo> row = table->GetRow(static_cast<uint32_t>(table->GetIndex(id)));
  auto* accessor = row ? dynamic_cast<const IAccessorI*>(row->accessor) : nullptr;
  if (accessor != nullptr) accessor->Set(record, row->offset, value);
}

const char* const kCategoryNames[kCategoryCount] = {
    "Keyboard",     "Organ",        "Bell/Mallet", "Strings",    "Vocal/Airy", "Brass",
    "Woodwind",     "Guitar",       "Bass",        "Slow Synth", "Fast Synth", "Lead Synth",
    "Motion Synth", "Sound Effect", "Hit/Arp",     "Drums",      "User 16",    "User 17"};

}  // namespace

const char* DefaultCategoryName(int category) {
  return category >= 0 && category < kCategoryCount ? kCategoryNames[category] : "";
}

const uint8_t* ArpPatternInitRecord() {
  static const std::array<uint8_t, SynthMemoryImage::kArpPatternSize> record = [] {
    std::array<uint8_t, SynthMemoryImage::kArpPatternSize> r{};
    ApplyTableDefaults(ArpPatternTable, r.data());
    PutName(r.data(), "ArpeggioPat000");
    return r;
  }();
  return record.data();
}

const uint8_t* ArpPatternPresetRecords() {
  static const std::array<uint8_t, SynthMemoryImage::kArpPatternSize* SynthMemoryImage::kArpPresetCount> records = [] {
    std::array<uint8_t, SynthMemoryImage::kArpPatternSize * SynthMemoryImage::kArpPresetCount> r{};
    // The preset names are the ones the pattern lists show, from the one name table.
    static_assert(SynthMemoryImage::kArpPresetCount == kPresetArpPatternCount);
    for (int i = 0; i < SynthMemoryImage::kArpPresetCount; ++i)
      PutName(r.data() + SynthMemoryImage::kArpPatternSize * i, kPresetArpPatternNames[i]);
    return r;
  }();
  return records.data();
}

const uint8_t* DrumKitInitRecord() {
  static const std::array<uint8_t, SynthMemoryImage::kDrumKitSize>* record = [] {
    auto* r = new std::array<uint8_t, SynthMemoryImage::kDrumKitSize>{};
    PutName(r->data(), "Drumkit00");
    for (int key = 0; key < 128; ++key) {
      for (int layer = 0; layer < 7; ++layer) SetRow(DrumKitTable, (key << 8) | (30 + 20 * layer), r->data(), 1);
    }
    return r;
  }();
  return record->data();
}

const uint8_t* GlobalDefaultRecord() {
  static const std::array<uint8_t, SynthMemoryImage::kGlobalSize>* record = [] {
    auto* r = new std::array<uint8_t, SynthMemoryImage::kGlobalSize>{};
    uint8_t* g = r->data();
    ApplyTableDefaults(GlobalTable, g);
    // 128 external-control sets of 72 bytes: a name, then 48 assignment bytes left at 0.
    for (int set = 0; set < 128; ++set) {
      char name[32];
      std::snprintf(name, sizeof name, "External Set %03d", set);
      PutName(g + 8 + 72 * set, name);
    }
    // Program (9558) and combination (13446) category names, each followed by its sub-categories.
    for (size_t base : {size_t(9558), size_t(13446)}) {
      for (int c = 0; c < kCategoryCount; ++c) {
        PutName(g + base + 24 * c, kCategoryNames[c]);
        for (int k = 0; k < kSubCategoryCount; ++k) {
          char name[32];
          std::snprintf(name, sizeof name, "%.14s Sub %d", kCategoryNames[c], k + 1);
          PutName(g + base + 432 + 24 * (kSubCategoryCount * c + k), name);
        }
      }
    }
    return r;
  }();
  return record->data();
}

const uint8_t* SetupFactoryBlock() {
  static const std::array<uint8_t, kSetupBlockSize> block = [] {
    std::array<uint8_t, kSetupBlockSize> b{};
    ApplyTableDefaults(SetupTable, b.data());
    PutName(b.data() + 18, "(no file. Do \"Select Auto Load File\" menu)", 256);
    std::memset(b.data() + 274, ' ', 64);  // the two port names
    std::memset(b.data() + 338, ' ', 64);  // reserved: blanks, then two zero bytes
    return b;
  }();
  return block.data();
}

}  // namespace N58237

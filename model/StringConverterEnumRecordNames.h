#pragma once
// Name lists over records: the drum kits (user kits of the memory image, then the preset GM
// kits), the arpeggio patterns (presets, then the user patterns of the memory image), the preset
// drum patterns and the high-level presets. Names read from a record are its leading characters
// with codes 32-127, at most 24.
// Threads: Init on the owner's thread before use; then any thread. The records are read when an
// item is asked for, so the caller serialises that with writers of the memory image.
#include <cstdint>

#include "model/NameTables.h"
#include "model/RecordSizes.h"
#include "model/StringConverterEnumImplBase.h"

namespace N58237 {

constexpr uint32_t kDrumKitRecordSize = uint32_t(kDrumKitRecordBytes);
constexpr uint32_t kArpPatternRecordSize = uint32_t(kArpPatternRecordBytes);
constexpr uint32_t kHiLvlPresetRecordSize = 600;
constexpr uint32_t kHiLvlPresetsPerBank = 64;

// "%03u:(INT)" for kits 0-31, "%03u:(USER)" for the other user kits, "%03u:(GM)" for the preset
// GM kits after them, then the kit's name.
class CStringConverterEnumDKit : public CStringConverterEnumImplBaseT<CStringConverterEnumDKit> {
 public:
  // userKits: count records of 25,112 bytes (the memory image holds 48); gmKits: the preset GM
  // kit records (kPresetGMKitCount of them), whose names follow the user kits' (empty when null).
  void Init(const uint8_t* userKits, int count, const uint8_t* gmKits = nullptr);
  int GetCount() const { return m_userCount + static_cast<int>(kPresetGMKitCount); }
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, GetCount() - 1}; }

 private:
  const uint8_t* m_userKits = nullptr;
  const uint8_t* m_gmKits = nullptr;
  int m_userCount = 0;
};

// "P%u:" for the 5 presets, "U%04u(INT):" for user patterns 0-899, "U%04u(USER):" from 900 on,
// then the pattern's name.
class CStringConverterEnumArppat : public CStringConverterEnumImplBaseT<CStringConverterEnumArppat> {
 public:
  // userPatterns: count records of 424 bytes (the memory image holds 1,028).
  void Init(const uint8_t* userPatterns, int count);
  int GetCount() const { return 5 + m_userCount; }
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, GetCount() - 1}; }

 private:
  const uint8_t* m_userPatterns = nullptr;
  int m_userCount = 0;
};

// "P%03u:" and the name, for the 606 preset drum patterns.
class CStringConverterEnumPresetDrumPattern
    : public CStringConverterEnumImplBaseT<CStringConverterEnumPresetDrumPattern> {
 public:
  void Init() { m_bound = true; }
  int GetCount() const { return m_bound ? 606 : 0; }
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, GetCount() - 1}; }

 private:
  bool m_bound = false;
};

// The high-level presets of one bank of the preset table (64 "Single" records, then 64 "Double"
// records of 600 bytes), listed twice: "(S)NN:" or "(D)NN:" and the name, NN running 00-127.
class CStringConverterEnumHiLevelParam : public CStringConverterEnumImplBaseT<CStringConverterEnumHiLevelParam> {
 public:
  // The process-wide preset table (2 x 64 records of 600 bytes, "Single" first); null: no names.
  void SetPresetTable(const uint8_t* table) { m_table = table; }
  // A low byte other than 0 selects the "Single" bank and "(S)", 0 the "Double" bank and "(D)".
  void Init(int mode) { m_single = (mode & 0xFF) != 0; }
  int GetCount() const { return 128; }
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, 127}; }

 private:
  const uint8_t* m_table = nullptr;
  bool m_single = true;
};

// An "Off" entry (no prefix), then the 64 presets of the selected bank: "(S)NN:" or "(D)NN:" and
// the name, NN running 00-63.
class CStringConverterEnumHiLevelParam2 : public CStringConverterEnumImplBaseT<CStringConverterEnumHiLevelParam2> {
 public:
  void SetPresetTable(const uint8_t* table) { m_table = table; }
  void Init(int mode) { m_single = (mode & 0xFF) != 0; }
  int GetCount() const { return 65; }
  DisplayText GetItemText(int index) const;
  ValueRange GetRange() const override { return {0, 64}; }

 private:
  const uint8_t* m_table = nullptr;
  bool m_single = true;
};

}  // namespace N58237

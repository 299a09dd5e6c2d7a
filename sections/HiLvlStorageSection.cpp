/*
 * Keeps the preset table in one static array, fills it with blank presets, moves it to and from a
 * file, and captures knob 1 into a record. The section adds no storage: its two halves are
 * pointers into that array, chosen by the oscillator mode of the edited program. HiLvlOffTemplate
 * is the pattern that InitHiLvlPresetTable copies before it writes the names. Init of the section
 * has to run before its banks or records are used.
 */
#include "sections/HiLvlStorageSection.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "sections/HighLevelParamSection.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

HiLvlPresetRecord MakeOffTemplate() {
  HiLvlPresetRecord record{};
  // Blanks first, then three letters without a terminating zero, so the name stays blank-padded.
  // The targets have to be set because record{} leaves them at 0, not -1.
  std::memset(record.bytes, ' ', kHiLvlNameBytes);
  std::memcpy(record.bytes, "Off", 3);
  for (int n = 1; n <= kHiLvlSubCount; ++n) SetHiLvlSubTarget(HiLvlSub(record.bytes, n), -1);
  return record;
}

// A record whose targets, curve types and chain flags lie in their ranges.
bool IsSoundRecord(const uint8_t* record) {
  for (int n = 1; n <= kHiLvlSubCount; ++n) {
    const uint8_t* sub = HiLvlSub(record, n);
    int32_t target = HiLvlSubTarget(sub);
    // 0 is accepted as well, although IsValidHiLvlTarget counts only 1..764 as a target.
    if (target < -1 || target > kHiLvlTargetMax) return false;
    for (int j = 1; j <= kHiLvlRecordElements; ++j) {
      const uint8_t* element = HiLvlElement(sub, j);
      // Only the type and the chain flag are tested; bytes 1 to 6 may hold any value.
      if (element[0] > 7 || element[7] > 1) return false;
    }
  }
  return true;
}

}  // namespace

uint8_t* HiLvlPresetTable() {
  // All zeros until InitHiLvlPresetTable or a successful load fills it.
  static uint8_t table[kHiLvlTableBytes];
  return table;
}

const HiLvlPresetRecord& HiLvlOffTemplate() {
  static const HiLvlPresetRecord off = MakeOffTemplate();
  return off;
}

void InitHiLvlPresetTable() {
  uint8_t* table = HiLvlPresetTable();
  for (int bank = 0; bank < 2; ++bank) {
    for (int n = 0; n < kHiLvlPresetsPerBankCount; ++n) {
      // For bank 1 and n = 7 this is record 71, at byte 42,600, and its name becomes D07.
      uint8_t* record = table + kHiLvlRecordBytes * static_cast<size_t>(bank * kHiLvlPresetsPerBankCount + n);
      std::memcpy(record, HiLvlOffTemplate().bytes, kHiLvlRecordBytes);
      // The three characters replace exactly the letters of "Off", so the blanks behind them stay.
      record[0] = bank == 0 ? 'S' : 'D';
      record[1] = static_cast<uint8_t>('0' + n / 10);
      record[2] = static_cast<uint8_t>('0' + n % 10);
    }
  }
}

bool SaveHiLvlPresetTable(const char* path) {
  if (path == nullptr) return false;
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(HiLvlPresetTable(), 1, kHiLvlTableBytes, file) == kHiLvlTableBytes;
  // Closing writes out what is still buffered, so an error may show only here. The file is closed
  // after a short write too.
  bool closed = std::fclose(file) == 0;
  return written && closed;
}

bool LoadHiLvlPresetTable(const char* path) {
  if (path == nullptr) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  // One byte more than a table: a longer file is refused without reading it all.
  std::vector<uint8_t> bytes(kHiLvlTableBytes + 1);
  size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || got != kHiLvlTableBytes) return false;
  // Every record is checked in the buffer before the table is touched, so one bad record leaves
  // the old presets in place.
  for (size_t r = 0; r < 128; ++r) {
    if (!IsSoundRecord(bytes.data() + r * kHiLvlRecordBytes)) return false;
  }
  std::memcpy(HiLvlPresetTable(), bytes.data(), kHiLvlTableBytes);
  return true;
}

void ReadHiLvlPreset(IRemoteSynth* synth, HiLvlPresetRecord* out) {
  if (synth == nullptr || out == nullptr) return;
  ISection* section = synth->GetHighLevelParamSection();
  if (section == nullptr) return;
  for (int n = 1; n <= kHiLvlSubCount; ++n) {
    int s = n - 1;
    uint8_t* sub = HiLvlSub(out->bytes, n);
    int t = section->GetValue(hilvl::SubTargetID(1, s));
    // The unsigned comparison catches negative values too: -1 becomes 4,294,967,295. A target of 0
    // passes and is stored as 0 together with its elements.
    if (static_cast<unsigned>(t) > static_cast<unsigned>(kHiLvlTargetMax)) {
      SetHiLvlSubTarget(sub, -1);
      std::memset(sub + 4, 0, kHiLvlSubBytes - 4);
      continue;
    }
    SetHiLvlSubTarget(sub, t);
    for (int j = 1; j <= kHiLvlRecordElements; ++j) {
      int base = hilvl::ElementID(j, 1, s);
      uint8_t* element = HiLvlElement(sub, j);
      // The same order as the bytes of an element in the record, with the chain flag last.
      static const int kOffsets[8] = {
          0, hilvl::kOpt1, hilvl::kOpt2, hilvl::kOpt3, hilvl::kOpt4, hilvl::kOpt5, hilvl::kOpt6, hilvl::kChain};
      // Only the low byte is kept: -1 becomes 0xFF, which WriteHiLvlFields turns back into -1.
      for (int b = 0; b < 8; ++b) element[b] = static_cast<uint8_t>(section->GetValue(base + kOffsets[b]) & 0xFF);
    }
  }
}

void CHiLvlStorageSectionImpl::Init(IHostProxy* owner, ISection* progPlay, ISection* progEdit) {
  // There are no rows here, so the base gets no table, record or owner; the owner is kept in
  // m_owner2 instead.
  InitSection(nullptr, nullptr, 0, PC_PROGEDIT, nullptr, 0, nullptr);
  m_owner2 = owner;
  m_progPlay = progPlay;
  m_progEdit = progEdit;
  m_single = HiLvlPresetTable();
  // The "Double" half starts 38,400 bytes into the table.
  m_double = HiLvlPresetTable() + kHiLvlRecordBytes * kHiLvlPresetsPerBankCount;
  // A second Init rebuilds the banks rather than appending to them.
  m_singleBank = CBankImpl();
  m_doubleBank = CBankImpl();
  constexpr size_t kBankBytes = kHiLvlRecordBytes * kHiLvlPresetsPerBankCount;
  m_singleBank.Init("Single", kHiLvlPresetsPerBankCount, m_single, kBankBytes);
  m_doubleBank.Init("Double", kHiLvlPresetsPerBankCount, m_double, kBankBytes);
}

ArraySelection CHiLvlStorageSectionImpl::Select(int index, int sub) {
  m_selection.index = index >= 0 && index < kHiLvlPresetsPerBankCount ? index : kHiLvlPresetsPerBankCount - 1;
  m_selection.sub = sub;
  return GetSelection();
}

bool CHiLvlStorageSectionImpl::IsDoubleBank() {
  // Without a program edit section the "Single" half applies.
  if (m_progEdit == nullptr) return false;
  int mode = m_progEdit->GetValue(ids::ProgOSC::kOscMode);
  return mode == 1 || mode == 3;
}

}  // namespace N58237

#pragma once
// The high-level preset table (one per process, editor-only, never sent) and the section that
// offers its two banks of 64 presets to the pages: "Single" for programs with one oscillator and
// "Double" for two. SaveHiLvlPresetTable writes the table as a file of exactly 76,800 bytes;
// LoadHiLvlPresetTable reads such a file back after checking it.
//
// Threads: no lock of its own; the table is touched on the GUI thread and by the command executor.
#include <cstdint>

#include "link/interfaces/RemoteSynth.h"
#include "model/Bank.h"
#include "model/SectionImplBase.h"
#include "sections/HiLvlPresetRecord.h"

namespace N58237 {

// The process's table: 128 records, "Single" first.
uint8_t* HiLvlPresetTable();
// The record named "Off" + 21 blanks whose 16 sub-assignments have target -1 and zero elements.
const HiLvlPresetRecord& HiLvlOffTemplate();
// Records S00..S63 and D00..D63: copies of the Off template with the bank letter and two digits.
void InitHiLvlPresetTable();
// Writes the table to path, replacing the file; false when the file cannot be opened, written or
// closed.
bool SaveHiLvlPresetTable(const char* path);
// Reads a preset file into the table; false (the table unchanged) for a file that cannot be read,
// is not exactly 76,800 bytes, or holds a record with a target outside -1..764, a curve type above
// 7 or a chain flag above 1.
bool LoadHiLvlPresetTable(const char* path);
// Captures knob 1's 16 sub-assignments (4 chain elements each) into out; the name is left alone.
void ReadHiLvlPreset(IRemoteSynth* synth, HiLvlPresetRecord* out);

class CHiLvlStorageSectionImpl : public CSectionImplBaseT<CHiLvlStorageSectionImpl, IGlobalArraySection> {
 public:
  void Init(IHostProxy* owner, ISection* progPlay, ISection* progEdit);

  // An index outside 0..63 becomes 63. Posts nothing.
  ArraySelection Select(int index, int sub) override;
  ArraySelection GetSelection() override { return m_selection; }
  int GetCurrentIndex() override { return m_selection.index; }
  // "Double" when the edited program has two oscillators (mode 1 or 3), else "Single".
  IBank* GetBank() override { return IsDoubleBank() ? &m_doubleBank : &m_singleBank; }
  // True when the edited program has two oscillators (mode 1 or 3): the "Double" half applies.
  bool IsDoubleBank();
  // The first record of the half that applies.
  uint8_t* GetBankRecords() { return IsDoubleBank() ? m_double : m_single; }

  // No rows and no record: nothing is copied, nothing announced.
  int Write(const void*, int, int) override { return 0; }

 private:
  ISection* m_progPlay = nullptr;
  ISection* m_progEdit = nullptr;
  ArraySelection m_selection{0, 0};
  uint8_t* m_single = nullptr;
  uint8_t* m_double = nullptr;
  IHostProxy* m_owner2 = nullptr;
  // The two halves listed as banks of 64 presets; built here until the model root offers them.
  CBankImpl m_singleBank;
  CBankImpl m_doubleBank;
};

}  // namespace N58237

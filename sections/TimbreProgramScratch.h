#pragma once
// CTimbreProgramScratch: a private copy of the program a timbre or track plays, with a program
// edit section of its own over it. Evaluations of a timbre's program read this copy, so the
// synth's current-program buffer is never lent out and a dump received meanwhile is never lost.
// Threads: any. The sixteen timbres and tone adjusts of a sound share one scratch: an evaluation
// holds Guard() from Load to its last read (re-entrant; taken before the model lock, never after).
#include <cstdint>
#include <mutex>

#include "link/interfaces/HostProxy.h"
#include "sections/ProgEditSection.h"
#include "sections/ProgramRecord.h"

namespace N58237 {

class CTimbreProgramScratch {
 public:
  void Init(IHostProxy* owner);
  // The model's drum-kit names and the multisample expansion registry, for the copy's oscillator rows.
  void SetDrumKitNameConverter(IStringConverter* names) { m_edit.SetDrumKitNameConverter(names); }
  void SetExBankRegistry(CExBankRegistry* registry) { m_edit.SetExBankRegistry(registry); }
  std::unique_lock<std::recursive_mutex> Guard() { return std::unique_lock<std::recursive_mutex>(m_mutex); }
  // Copies the program of a sound index (bank 128 + number) into the scratch record: the current
  // program buffer when that program is loaded, else the stored record. False (and the scratch
  // untouched) when there is none, e.g. for a bank above 16.
  bool Load(int soundIndex);
  const uint8_t* Record() const { return m_record; }
  int OSCMode() const { return GetOSCModeOfRecord(m_record); }
  // The program edit section over the scratch record, its oscillator view set to the scratch's mode.
  CProgEditSectionImpl* Section() { return &m_edit; }

 private:
  std::recursive_mutex m_mutex;
  IHostProxy* m_owner = nullptr;
  uint8_t m_record[kProgramRecordSize] = {};
  CProgEditSectionImpl m_edit;
};

}  // namespace N58237

#pragma once
// CTimbreProgramScratch: a private copy of the program a timbre or track plays, with a program
// edit section of its own over it. Evaluations of a timbre's program read this copy, so the
// synth's current-program buffer is never lent out and a dump received meanwhile is never lost.
// Threads: the thread of the evaluating section (GUI thread for edits, the link's for received
// changes); the copy is taken under the model lock.
#include <cstdint>

#include "link/HostProxy.h"
#include "sections/ProgEditSection.h"
#include "sections/ProgramRecord.h"

namespace N58237 {

class CTimbreProgramScratch {
 public:
  void Init(IHostProxy* owner);
  // Copies the program of a sound index (bank 128 + number) into the scratch record: the current
  // program buffer when that program is loaded, else the stored record. False (and the scratch
  // untouched) when there is none, e.g. for a bank above 16.
  bool Load(int soundIndex);
  const uint8_t* Record() const { return m_record; }
  int OSCMode() const { return GetOSCModeOfRecord(m_record); }
  // The program edit section over the scratch record, its oscillator view set to the scratch's mode.
  CProgEditSectionImpl* Section() { return &m_edit; }

 private:
  IHostProxy* m_owner = nullptr;
  uint8_t m_record[kProgramRecordSize] = {};
  CProgEditSectionImpl m_edit;
};

}  // namespace N58237

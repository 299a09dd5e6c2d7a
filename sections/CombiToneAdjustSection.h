#pragma once
// CCombiToneAdjustSectionImpl: the tone adjust of a combination timbre (and, through
// CMultiToneAdjustSectionImpl, of a song track). Its targets are evaluated against the timbre's
// program, read from a private scratch copy of that program; with the owner's follow switch on, a
// program change copies the program's assignments and switch values into the block.
// Threads: as every section.
#include "sections/TimbreProgramScratch.h"
#include "sections/ToneAdjustSection.h"

namespace N58237 {

class CCombiToneAdjustSectionImpl : public CToneAdjustSectionImpl {
 public:
  // pageBase: 0x1C for combination timbres, 0x2B for song tracks; followId: the owner's follow
  // switch; timbre: the timbre section whose relative id 0 is the program.
  void Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int pageBase, uint8_t* block, int index,
            CTimbreProgramScratch* scratch, ISection* sound, int followId, ISection* timbre, int timbreProgramId);

  int SetValueEx(int id, int value, int flags, int extra) override;
  int GetOSCMode() override;
  void OnValueChanged(int id, int newValue, int oldValue, int extra) override;
  int MakeParamID(int offset) override { return offset + (m_pageBase + m_index) * 256; }
  int GetTimbreIndex() override { return m_index; }
  ISection* GetProgramSection() override;
  int GetOSCBankParam(int oscillator) override;
  int GetTargetValue(int code) override;

  // The timbre's program changed: with the follow switch on, the program's tone adjust is copied.
  void OnProgramChanged(int newValue, int oldValue);
  void CopyFromProgram(int soundIndex);

 protected:
  int TimbreProgram() { return m_timbre != nullptr ? m_timbre->GetStoredValue(m_timbreProgramId) : -1; }
  // Loads the timbre's program into the scratch record; false when it has none.
  bool LoadProgram();

  int m_index = 0;
  int m_pageBase = 0x1C;
  int m_followId = 0;
  bool m_loaded = false;
  CTimbreProgramScratch* m_scratch = nullptr;
  ISection* m_sound = nullptr;
  ISection* m_timbre = nullptr;
  int m_timbreProgramId = 0;
};

}  // namespace N58237

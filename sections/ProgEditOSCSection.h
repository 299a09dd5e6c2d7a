#pragma once
// CProgEditOSCSectionImpl: the oscillator part of the current program (bytes 836..1883) with the
// rules that follow the oscillator mode: which rows apply, the sample or drum-kit list of a zone,
// the renumbering of drum kits and of the mode in messages, the dependencies between rows, the
// remembered multisamples and drum kits across mode changes, and the mirroring of edited values
// into the program tone adjust.
// Threads: the GUI thread for edits and refreshes, the link's thread for received changes.
#include <cstdint>

#include "model/ExBankRegistry.h"
#include "model/SectionImplBase.h"
#include "model/StringConverterEnumExBank.h"
#include "model/StringConverterEnumMSDS.h"
#include "sections/ProgLinks.h"

namespace N58237 {

class CProgPlaySectionImpl;

class CProgEditOSCSectionImpl : public CSectionImplBaseT<CProgEditOSCSectionImpl> {
 public:
  // progPlay answers the program tone adjust as its sub-section (may be null).
  void Init(IHostProxy* owner, int partCode, CProgPlaySectionImpl* progPlay, uint8_t* programRecord);
  void SetDrumKitNameConverter(IStringConverter* names) { m_drumKitNames = names; }
  // The multisample expansion registry (optional banks 4 and 5); optional. Also plugged into the
  // bank and sample-number accessors of the zone rows.
  void SetExBankRegistry(CExBankRegistry* registry);
  // The high-level parameter section, told of mode changes (may be null).
  void SetHighLevel(IProgHighLevelLink* highLevel) { m_highLevel = highLevel; }

  bool GetParamInfo(int index, ParamInfo* out) override;
  int GetOSCMode() override;
  // "----" for a stored number that its name list does not hold.
  DisplayText GetValueText(int id) override;

  void UpdateOSCType(int type, bool remember);
  void Refresh(const ModeTransition* transition);
  void OnParamChanged(int id, int extra);
  void OnRcvParamChange(int id, int value, int extra);
  void SendParamChange(const ParamInfo& info);
  void RefreshAfterWrite() { Refresh(nullptr); }
  void UpdateToneAdjustKnob(int id, int extra);
  int FindToneAdjustSlot(int code);

  // The oscillator view's EQ row that mirrors a program play section's EQ row (-1 for any other).
  static int EqRowOfPlayRow(int playId);

  int LastMSNo(int osc) const { return osc == 0 ? m_lastms1 : m_lastms2; }
  int LastDSNo(int osc) const { return osc == 0 ? m_lastds1 : m_lastds2; }

 private:
  void SampleList(ParamInfo* out, int bank);
  // The optional bank of a zone's bank value 4 or 5 (null for any other value or a missing bank).
  const CExBankInfo* OptionalBank(int bank) const;
  void ZoneRules(ParamInfo* out, int rel, int m);
  // Posts SM_PARAMINFOCHANGED for every id of the page that starts with this row.
  void PostPageInfoChanged(int first);
  // The program tone adjust (the program play section's sub-section), or null.
  ISection* ProgramToneAdjust();

  uint8_t* m_record = nullptr;
  int m_boundMode = 0;
  CStringConverterEnumMSDSROMMono m_romMono;
  CStringConverterEnumMSDSROMStereo m_romStereo;
  CStringConverterEnumMSDSXLMono m_xlMono;
  CStringConverterEnumMSDSXLStereo m_xlStereo;
  IStringConverter* m_drumKitNames = nullptr;
  CProgPlaySectionImpl* m_progPlay = nullptr;
  IProgHighLevelLink* m_highLevel = nullptr;
  int m_lastType = 0;
  int m_lastms1 = 0, m_lastms2 = 0, m_lastds1 = 0, m_lastds2 = 0;
  int m_lastOffset1 = -1, m_lastOffset2 = -1;
  CExBankRegistry* m_registry = nullptr;
  CStringConverterEnumBankList m_bankList;
};

}  // namespace N58237

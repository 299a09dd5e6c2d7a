#pragma once
// CProgEditSectionImpl: the oscillator side of the current program as the program edit pages see
// it. Every id lookup goes to the oscillator view; the high-level ids go to their own section.
// Threads: as every section.
#include "model/SectionImplBase.h"
#include "sections/ProgEditOSCSection.h"
#include "sections/ProgLinks.h"

namespace N58237 {

class CProgEditSectionImpl : public CSectionImplBaseT<CProgEditSectionImpl, ISoundSection> {
 public:
  void Init(IHostProxy* owner, IProgRTCLink* rtc, CProgPlaySectionImpl* progPlay, IProgHighLevelLink* highLevel,
            uint8_t* programRecord);

  // The model's drum-kit names, the list of zone 0 in drum modes (the model root sets it).
  void SetDrumKitNameConverter(IStringConverter* names) { m_osc.SetDrumKitNameConverter(names); }
  // The multisample expansion registry: the optional banks of the zones.
  void SetExBankRegistry(CExBankRegistry* registry) { m_osc.SetExBankRegistry(registry); }

  int GetParamIndex(int id) override { return m_osc.GetParamIndex(id); }
  bool GetParamInfoByID(int id, ParamInfo* out) override { return m_osc.GetParamInfoByID(id, out); }
  int GetValue(int id) override { return m_osc.GetValue(id); }
  DisplayText GetValueText(int id) override { return m_osc.GetValueText(id); }

  bool GetSubSection(int id, ISection** out) override;
  ISection* GetIFX1() override { return nullptr; }
  ISection* GetIFX2() override { return nullptr; }
  ISection* GetIFX3() override { return nullptr; }
  ISection* GetIFX4() override { return nullptr; }
  ISection* GetIFX5() override { return nullptr; }
  ISection* GetMFX1() override { return nullptr; }
  ISection* GetMFX2() override { return nullptr; }
  ISection* GetTFX() override { return nullptr; }
  ISection* GetOSCSection() override { return &m_osc; }
  ISectionList* GetPartList() override { return nullptr; }
  int GetSoundOSCMode() override { return m_osc.GetOSCMode(); }

  CProgEditOSCSectionImpl& OSC() { return m_osc; }
  void RefreshAll(const ModeTransition* transition);
  void OnParamChanged(int id, int extra);
  void OnRcvParamChange(int id, int value, int extra) { m_osc.OnRcvParamChange(id, value, extra); }
  void RefreshAfterWrite() { RefreshAll(nullptr); }

 private:
  IProgRTCLink* m_rtc = nullptr;
  CProgEditOSCSectionImpl m_osc;
  IProgHighLevelLink* m_highLevel = nullptr;
};

}  // namespace N58237

#pragma once
// CCombiPlaySectionImpl: the current combination (the 2,628-byte buffer of the memory image): its
// effect slots, controller and scale settings, arpeggiators, drum track and control blocks, and
// the sixteen timbres with their tone adjusts. It routes ids to its sub-sections, keeps dependent
// rows in step, maps bus and chain values between the record and the messages, and refreshes
// everything after a dump, a load or a mode change.
// Threads: as every section.
#include <functional>

#include "model/SectionImplBase.h"
#include "model/SectionListImplBase.h"
#include "model/StringConverterEnumRecordNames.h"
#include "model/SynthMemoryImage.h"
#include "sections/CombiLinks.h"
#include "sections/CombiToneAdjustSection.h"
#include "sections/FXSlot.h"
#include "sections/SoundSectionSlots.h"
#include "sections/TimbreStdSection.h"

namespace N58237 {

class CCombiPlaySectionImpl : public CSoundSectionSlotsT<CCombiPlaySectionImpl> {
 public:
  CCombiPlaySectionImpl() : m_timbres(16), m_toneAdjusts(16) {}
  // effects: the eight slots in Slot order (entries may be null); null: the section's own
  // effect slots over the record.
  void Init(IHostProxy* owner, ICombiRTCLink* rtc, ISection* arpPattern, SynthMemoryImage* image,
            IProgEffectSlot* const effects[kSlotCount] = nullptr);

  // The model's drum-kit names and the multisample expansion registry, for the tone adjusts'
  // values and the evaluation of the timbres' programs (the model root sets them).
  void SetDrumKitNameConverter(IStringConverter* names) {
    m_scratch.SetDrumKitNameConverter(names);
    for (auto& toneAdjust : m_toneAdjusts) toneAdjust.SetDrumKitNameConverter(names);
  }
  void SetExBankRegistry(CExBankRegistry* registry) {
    m_scratch.SetExBankRegistry(registry);
    for (auto& toneAdjust : m_toneAdjusts) toneAdjust.SetExBankRegistry(registry);
  }

  bool GetParamInfo(int index, ParamInfo* out) override;
  int GetOSCMode() override { return 0; }
  bool GetSubSection(int id, ISection** out) override;
  ISectionList* GetPartList() override { return &m_timbres; }
  int GetSoundOSCMode() override { return -1; }

  void RefreshAll(const ModeTransition* transition);
  void RefreshAfterWrite() { RefreshAll(nullptr); }
  void OnParamChanged(int id, int extra);
  void OnRcvParamChange(int id, int value, int extra);
  void SendParamChange(const ParamInfo& row);
  void UpdateFXTypes();
  void ClearTimbreEditorBytes();
  void NotifyFXDependants(int id);

  CCombiTimbreSectionImpl& Timbre(int t) { return m_timbres[static_cast<size_t>(t)]; }
  CCombiToneAdjustSectionImpl& ToneAdjust(int t) { return m_toneAdjusts[static_cast<size_t>(t)]; }

 private:
  bool IsDouble(int typeId) { return GetStoredValue(typeId) >= 172; }
  void LoadEffectDefaults(int slot, int type);

  CStringConverterEnumPresetDrumPattern m_presetDrumPatterns;
  CStringConverterEnumArppat m_arpPatterns;
  ICombiRTCLink* m_rtc = nullptr;
  CFXSlot m_ownSlots[kSlotCount];
  ISection* m_arpPattern = nullptr;
  CSectionListImplBaseT<CCombiTimbreSectionImpl> m_timbres;
  CSectionListImplBaseT<CCombiToneAdjustSectionImpl> m_toneAdjusts;
  CStringConverterEnumCombiMIDICh m_channelNames;
  CTimbreProgramScratch m_scratch;
};

// The double-size and chain rules shared by the combination and the multi: the type, on/off
// and output rows of the effect families, by their offsets within the family (type 0x00, on/off
// 0x05, pan 0x0A, bus 0x0F, sends 0x14/0x19, bus bits 0x1E, byte +72 0x23, chain 0x28, chain
// destination 0x2C, channel 0x2F). stored(x) reads the stored value of family row x.
void ApplyEffectFamilyRules(int rel, const std::function<int(int)>& stored, ParamInfo* out);

}  // namespace N58237

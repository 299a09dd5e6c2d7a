#pragma once
// CCombiPlaySectionImpl: the current combination (the 2,628-byte buffer of the memory image): its
// effect slots, controller and scale settings, arpeggiators, drum track and control blocks (the
// timbre-set rules it shares with the multi, CTimbreSetSectionT over kCombiPlayIds), and the
// sixteen timbres with their tone adjusts.
// Threads: as every section.
#include "model/SectionListImplBase.h"
#include "sections/CombiToneAdjustSection.h"
#include "sections/TimbreSetSection.h"
#include "sections/TimbreStdSection.h"

namespace N58237 {

class CCombiPlaySectionImpl : public CTimbreSetSectionT<CCombiPlaySectionImpl> {
 public:
  CCombiPlaySectionImpl() : CTimbreSetSectionT(kCombiPlayIds), m_timbres(16), m_toneAdjusts(16) {}
  // effects: the eight slots in Slot order (entries may be null); null: the section's own
  // effect slots over the record.
  void Init(IHostProxy* owner, ICombiRTCLink* rtc, ISection* arpPattern, SynthMemoryImage* image,
            IProgEffectSlot* const effects[kSlotCount] = nullptr);

  // The model's drum-kit names and the multisample expansion registry, for the tone adjusts'
  // values and the evaluation of the timbres' programs (the model root sets them).
  void SetDrumKitNameConverter(IStringConverter* names) {
    CTimbreSetSectionT::SetDrumKitNameConverter(names);
    for (auto& toneAdjust : m_toneAdjusts) toneAdjust.SetDrumKitNameConverter(names);
  }
  void SetExBankRegistry(CExBankRegistry* registry) {
    CTimbreSetSectionT::SetExBankRegistry(registry);
    for (auto& toneAdjust : m_toneAdjusts) toneAdjust.SetExBankRegistry(registry);
  }

  ISectionList* GetPartList() override { return &m_timbres; }
  void ClearTimbreEditorBytes();

  CCombiTimbreSectionImpl& Timbre(int t) { return m_timbres[static_cast<size_t>(t)]; }
  CCombiToneAdjustSectionImpl& ToneAdjust(int t) { return m_toneAdjusts[static_cast<size_t>(t)]; }

  // The parts of the timbre-set rules: timbres on pages 0x0C-0x1B, tone adjusts on 0x1C-0x2B.
  ISection* PartSection(int page);
  bool ReceivePartChange(int page, int id, int value, int extra);
  void RefreshParts();

 private:
  ISection* m_arpPattern = nullptr;
  CSectionListImplBaseT<CCombiTimbreSectionImpl> m_timbres;
  CSectionListImplBaseT<CCombiToneAdjustSectionImpl> m_toneAdjusts;
};

}  // namespace N58237

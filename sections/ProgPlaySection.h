#pragma once
// CProgPlaySectionImpl: the current program (the 1,884-byte buffer of the memory image) for
// everything but oscillator sound design: effect slots, controller and switch assignments, the
// arpeggiator, the drum track, the control blocks, the EQ and the tone adjust. It routes ids to
// its sub-sections, keeps dependent rows in step, maps bus and chain values between the record
// and the messages, and refreshes everything after a dump, a load or a mode change.
// Threads: as every section; the row rules read other records of the image without a lock.
#include <cstdint>

#include "model/RecordSizes.h"
#include "model/SectionImplBase.h"
#include "model/StringConverterEnumRecordNames.h"
#include "model/SynthMemoryImage.h"
#include "sections/ProgLinks.h"
#include "sections/ProgToneAdjustSection.h"
#include "sections/SoundSectionSlots.h"

namespace N58237 {

class CProgEditSectionImpl;

class CProgPlaySectionImpl : public CSoundSectionSlotsT<CProgPlaySectionImpl> {
 public:
  // The effect slots' own pages (their sub-section id bases): IFX1-IFX5 one page apart from
  // kIfxPage, then MFX1, MFX2 and TFX; and where each slot's parameters lie in the program record.
  static constexpr int kIfxPage = 0x0E00;
  static constexpr int kPageStride = 0x100;
  static constexpr int kMfx1Page = 0x1400;
  static constexpr int kMfx2Page = 0x1500;
  static constexpr int kTfxPage = 0x1700;
  static constexpr int kSlotIdBase[kSlotCount] = {kIfxPage,
                                                  kIfxPage + kPageStride,
                                                  kIfxPage + 2 * kPageStride,
                                                  kIfxPage + 3 * kPageStride,
                                                  kIfxPage + 4 * kPageStride,
                                                  kMfx1Page,
                                                  kMfx2Page,
                                                  kTfxPage};
  static constexpr int kSlotRecordOffset[kSlotCount] = {24, 100, 176, 252, 328, 404, 472, 544};

  // effects: the eight slots in Slot order (entries may be null).
  void Init(IHostProxy* owner, IProgRTCLink* rtc, ISection* arpPattern, CProgEditSectionImpl* progEdit,
            SynthMemoryImage* image, IProgEffectSlot* const effects[kSlotCount]);

  // The model's drum-kit names, for the tone adjust's drum-kit values (the model root sets it).
  void SetDrumKitNameConverter(const IStringConverter* names) { m_toneAdjust.SetDrumKitNameConverter(names); }
  // The multisample expansion registry, for the tone adjust's optional-bank values.
  void SetExBankRegistry(CExBankRegistry* registry) { m_toneAdjust.SetExBankRegistry(registry); }

  bool GetParamInfo(int index, ParamInfo* out) override;
  int GetValue(int id) override;
  // "----" for a stored number that its name list does not hold.
  DisplayText GetValueText(int id) override;
  int GetOSCMode() override { return 0; }

  bool GetSubSection(int id, ISection** out) override;
  ISectionList* GetPartList() override { return nullptr; }
  int GetSoundOSCMode() override;

  void RefreshAll(const ModeTransition* transition);
  void RefreshAfterWrite() { RefreshAll(nullptr); }
  void OnParamChanged(int id, int extra);
  void OnRcvParamChange(int id, int value, int extra);
  void SendParamChange(const ParamInfo& row);
  void UpdateFXTypes();
  void ClearEditorByte() { m_editorBytes[0] = 0; }
  void ReapplyToneAdjust() { m_toneAdjust.ReapplyAll(); }
  void ResendToneAdjustValues() { m_toneAdjust.ResendValues(); }
  void NotifyFXDependants(int id, int extra);
  void SyncDrumTrackEQ();

  CProgToneAdjustSectionImpl& ToneAdjust() { return m_toneAdjust; }

 private:
  bool IsDouble(int typeId) { return IsDoubleEffectType(GetStoredValue(typeId)); }
  // What the row rules need of the drum-track program: whether it exists (the current program, or
  // a stored record), its mode, and the kits of its stored record.
  struct DrumTrackProgram {
    bool found = false;
    bool stored = false;
    int mode = 0;
    int kit1 = 0;
    int kit2 = 0;
  };
  DrumTrackProgram EvaluateDrumTrackProgram();
  bool KitRoutesTo(int kit, int k);
  bool KitRoutingTest(int k, int mode, int kit1, int kit2);

  IHostProxy* m_owner2 = nullptr;
  CStringConverterEnumPresetDrumPattern m_presetDrumPatterns;
  CStringConverterEnumArppat m_arpPatterns;
  IProgRTCLink* m_rtc = nullptr;
  CProgEditSectionImpl* m_progEdit = nullptr;
  ISection* m_arpPattern = nullptr;
  CProgToneAdjustSectionImpl m_toneAdjust;
  uint8_t m_editorBytes[2] = {};
  SynthMemoryImage* m_image = nullptr;
  uint8_t m_scratch[kProgramRecordBytes] = {};  // a private copy of another program for evaluations
};

}  // namespace N58237

#pragma once
// CTimbreSetSectionT: the one rule set of the combination play section and the multi section,
// which keep the same common part of a 2,628-byte timbre set under their own row ids
// (TimbreSetIds). It holds the eight effect slots, routes ids to them and to the section's parts,
// keeps dependent rows in step (effect families, control blocks, arpeggiators, drum track,
// switches, knob functions), codes bus and chain values for the wire, applies received changes and
// refreshes everything after a dump, a load or a mode change.
//
// The section class (Impl) supplies its parts and its own rows through five members:
//   ISection* PartSection(int page)                        the timbre, track or tone adjust of a page
//   bool ReceivePartChange(int page, int id, int value, int extra)   a received change for a part
//   void RefreshParts()                                    after the effect slots refresh
//   bool OnOwnParamChanged(int id, int extra)              its own rows' notify rules (true: done)
//   void ApplyOwnRowRules(ParamInfo* out)                  its own rows' buffers and ranges
// Threads: as every section.
#include "model/SectionImplBase.h"
#include "model/StringConverterEnumCombiMIDICh.h"
#include "model/StringConverterEnumRecordNames.h"
#include "model/SynthMemoryImage.h"
#include "sections/CombiLinks.h"
#include "sections/FXSlot.h"
#include "sections/SoundRowRules.h"
#include "sections/SoundSectionSlots.h"
#include "sections/TimbreProgramScratch.h"
#include "sections/TimbreSetIds.h"

namespace N58237 {

template <class Impl>
class CTimbreSetSectionT : public CSoundSectionSlotsT<Impl> {
  using Frame = CSectionImplBaseT<Impl, ISoundSection>;

 public:
  using Slot = typename CSoundSectionSlotsT<Impl>::Slot;
  static constexpr int kSlotCount = CSoundSectionSlotsT<Impl>::kSlotCount;

  explicit CTimbreSetSectionT(const TimbreSetIds& ids) : m_ids(ids) {}
  const TimbreSetIds& Ids() const { return m_ids; }

  // The model's drum-kit names and the multisample expansion registry, for the evaluation of the
  // parts' programs (the section class passes them on to its tone adjusts as well).
  void SetDrumKitNameConverter(IStringConverter* names) { m_scratch.SetDrumKitNameConverter(names); }
  void SetExBankRegistry(CExBankRegistry* registry) { m_scratch.SetExBankRegistry(registry); }

  bool GetParamInfo(int index, ParamInfo* out) override;
  int GetOSCMode() override { return 0; }
  bool GetSubSection(int id, ISection** out) override;
  int GetSoundOSCMode() override { return -1; }

  void UpdateFXTypes();
  void RefreshAll(const ModeTransition* transition);
  void RefreshAfterWrite() { static_cast<Impl*>(this)->RefreshAll(nullptr); }
  void OnParamChanged(int id, int extra);
  void OnRcvParamChange(int id, int value, int extra);
  void SendParamChange(const ParamInfo& row);

  // Default part hooks: a section class without parts of its own.
  bool OnOwnParamChanged(int, int) { return false; }
  void ApplyOwnRowRules(ParamInfo*) {}

 protected:
  // Binds the converters, the effect slots (effects: the eight slots in Slot order, entries may
  // be null; null: the section's own slots over the record) and the scratch record. The section
  // class binds its parts and then itself (InitSection) with the record.
  void InitTimbreSet(IHostProxy* owner, ICombiRTCLink* rtc, SynthMemoryImage* image, uint8_t* record,
                     IProgEffectSlot* const effects[]);
  void LoadEffectDefaults(int slot, int type);
  bool IsDouble(int typeId) { return IsDoubleEffectType(this->GetStoredValue(typeId)); }
  int SlotTypeId(int slot) const;

  const TimbreSetIds& m_ids;
  CStringConverterEnumPresetDrumPattern m_presetDrumPatterns;
  CStringConverterEnumArppat m_arpPatterns;
  CStringConverterEnumCombiMIDICh m_globalChannelNames;
  ICombiRTCLink* m_rtc = nullptr;
  CFXSlot m_ownSlots[kSlotCount];
  CTimbreProgramScratch m_scratch;

 private:
  Impl* Self() { return static_cast<Impl*>(this); }
};

}  // namespace N58237

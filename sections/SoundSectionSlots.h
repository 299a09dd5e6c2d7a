#pragma once
// CSoundSectionSlotsT: the eight effect slots of a program, combination or multi play section, and
// the ISoundSection getters that hand out each slot's section (null while a slot is unset).
// Threads: as every section.
#include "model/SectionImplBase.h"
#include "sections/ProgLinks.h"

namespace N58237 {

template <class T>
class CSoundSectionSlotsT : public CSectionImplBaseT<T, ISoundSection> {
 public:
  enum Slot { IFX1, IFX2, IFX3, IFX4, IFX5, MFX1, MFX2, TFX, kSlotCount };

  ISection* GetIFX1() override { return SlotSection(IFX1); }
  ISection* GetIFX2() override { return SlotSection(IFX2); }
  ISection* GetIFX3() override { return SlotSection(IFX3); }
  ISection* GetIFX4() override { return SlotSection(IFX4); }
  ISection* GetIFX5() override { return SlotSection(IFX5); }
  ISection* GetMFX1() override { return SlotSection(MFX1); }
  ISection* GetMFX2() override { return SlotSection(MFX2); }
  ISection* GetTFX() override { return SlotSection(TFX); }
  ISection* GetOSCSection() override { return nullptr; }

 protected:
  ISection* SlotSection(int slot) { return m_fx[slot] != nullptr ? m_fx[slot]->Section() : nullptr; }

  IProgEffectSlot* m_fx[kSlotCount] = {};
};

}  // namespace N58237

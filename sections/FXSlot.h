#pragma once
// CFXSlot: one effect slot as the program play section reaches it (IProgEffectSlot): the slot's
// section, its type switch and refresh, the routing of received changes and the default bytes of
// a fresh effect. The owner constructs eight by value and initialises each over its 64 bytes of
// the program record. Threads: as CFXSectionImpl.
#include <cstdint>
#include <cstring>

#include "sections/FXSection.h"
#include "sections/ProgLinks.h"

namespace N58237 {

class CFXSlot : public IProgEffectSlot {
 public:
  void Init(IHostProxy* owner, int effectType, int partCode, int idBase, uint8_t* slot) {
    m_fx.Init(owner, effectType, partCode, idBase, slot);
  }
  CFXSectionImpl& FX() { return m_fx; }

  ISection* Section() override { return &m_fx; }
  void SetEffectType(int type) override { m_fx.SetEffectType(type); }
  void Refresh(const ModeTransition*) override { m_fx.Refresh(); }
  void OnRcvParamChange(int id, int value, int extra) override { m_fx.OnRcvParamChange(id, value, extra); }
  void GetDefaultParams(int type, uint8_t* params64) override {
    if (params64 != nullptr) std::memcpy(params64, GetEffectDefaultRecord(type), kEffectSlotBytes);
  }

 private:
  CFXSectionImpl m_fx;
};

}  // namespace N58237

#pragma once
// CFXSectionImpl: one effect slot of a sound (an insert, master or total effect of a program,
// combination or multi). The slot is 64 bytes inside its owner's record whose meaning depends on
// the effect type, so the section swaps its table and default record when the owner changes the
// type. It also keeps the "Time Over" indicators of the tempo-synchronised delays, names the bands
// of the graphic EQ after its Type, and narrows the Reverse Time range of Auto Reverse.
//
// Threads: as every section (model/Section.h). The owning play section constructs it by value,
// calls Init from its own Init, SetEffectType whenever its type parameter changes or a record
// arrives, and Refresh from its RefreshAll.
#include <atomic>
#include <cstdint>

#include "model/SectionImplBase.h"
#include "sections/FXTypes.h"

namespace N58237 {

// Whether `times` notes of the note-value index `note` at the tempo (hundredths of BPM; bpm 3999
// or below follows currentTempo) stretched by `adjust` hundredths of a percent need more than
// maxSamples samples at 48 kHz.
bool IsDelayTimeOver(int maxSamples, int currentTempo, int bpm, int note, int times, int adjust);

class CFXSectionImpl : public CSectionImplBaseT<CFXSectionImpl, ISection> {
 public:
  // The slot buffer is 64 bytes inside the owner's record; ids are relative to idBase.
  void Init(IHostProxy* owner, int effectType, int partCode, int idBase, uint8_t* slot);
  // Switches table and default record; posts nothing (the owner refreshes afterwards).
  void SetEffectType(int effectType);
  int GetEffectType() const { return m_type.load(std::memory_order_acquire); }
  // Posts SM_SECTIONCHANGED. The slot keeps the bytes it holds: a received or loaded slot's
  // "Time Over" indicators are the instrument's own, recomputed only when an input changes.
  void Refresh();
  // A change the instrument reported, routed here by the owner: dropped for protected, caption,
  // box and text rows; otherwise the raw bits are stored and the notify hook runs.
  void OnRcvParamChange(int id, int value, int extra);
  // Recomputes every "Time Over" indicator of a tempo-synchronised delay type.
  void UpdateDelayOverFlags();

  // Row override: EQ band names, the Auto Reverse range, read-only indicators.
  bool GetParamInfo(int index, ParamInfo* out) override;
  // Notify hook: posts the change, then follows the type's dependencies.
  void OnParamChanged(int id, int extra);

 private:
  std::atomic<int> m_type{0};
};

}  // namespace N58237

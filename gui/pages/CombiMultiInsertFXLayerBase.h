#pragma once
// The insert-effect page of Combination and Multi mode, one class for both: the "IFX Routing" box
// (five effect rows and the wide routing graph over the 16 timbres or tracks, with its binder), and
// seven sub-tabs: the per-timbre routing page, the insert-effect settings and one effect page per
// insert effect. The leaves only pass their mode. CCombiTrackRoutingPageLayer is the routing page:
// it offers a timbre's "DKit" bus choice only while the timbre plays a drum program, re-reading the
// programs after every paint and announcement. GUI thread only.
#include <array>
#include <cstdint>

#include "gui/pages/CombiMultiLayerBase.h"
#include "gui/pages/FxPageBuild.h"

class ZuDropdownList;

namespace N58237 {

class CombiMultiInsertFXLayerBase : public CombiMultiLayerBase {
 public:
  CombiMultiInsertFXLayerBase(IRemoteSynth* synth, int sectionKind, bool useColumnGroups)
      : CombiMultiLayerBase(synth, sectionKind, useColumnGroups) {}

  bool OnCreate() override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override {
    ZuSynthLayer::OnControlValueChanged(control, value);
  }
  void OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) override;
  void OnSectionChanged(ISection* section) override;
  void OnParamChanged(ISection* section, int id) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;

  // 0 the IFX1 type, 1 the IFX1 on/off, 2 the first timbre's section base; -1 otherwise.
  virtual int GetParamIdForControl(int controlType) { return InsertParamIdForControlType(Mode(), controlType); }
  FxMode Mode() { return GetSectionKind() == 4 ? FxMode::kMulti : FxMode::kCombination; }
  EffectEditLayer* GetEffectPage(int slot) const { return slot >= 0 && slot < 5 ? m_effects[slot] : nullptr; }

 private:
  void CreateSubTabs();

  FxSlotPages m_effects{};
};

class CCombiTrackRoutingPageLayer : public CTabPageLayer {
 public:
  CCombiTrackRoutingPageLayer(IRemoteSynth* synth, std::string name) : CTabPageLayer(synth, std::move(name)) {
    m_drumFlags.fill(1);
  }

  void Paint() override;
  void RefreshAll(bool full) override;
  void HandleCurrentSoundChanged(IRemoteSynth* synth, const uint8_t* bankNumber) override;
  void HandleEasyEditChanged(IRemoteSynth* synth, int value) override;
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleParamChanged(ISection* section, int paramId) override;

  // Re-reads each timbre's program: 1 for a drum program or an unreadable one, 0 otherwise.
  void UpdateDrumTimbres();
  // Hands each bus-select list its timbre's flag (read live when its menu opens), then re-reads.
  void ApplyDrumTimbres();
  const std::array<uint8_t, 16>& DrumFlags() const { return m_drumFlags; }

 private:
  std::array<uint8_t, 16> m_drumFlags;
  std::array<ZuDropdownList*, 16> m_governed{};
};

}  // namespace N58237

#pragma once
// The master-effect page of Combination and Multi mode, one class for both on the Program page's
// body: the "MFX & TFX Routing" box with its overlay, and five sub-tabs (chain, MFX1, MFX2, TFX,
// common FX LFOs). No timbre columns and no lamps. The leaves only pass their mode. GUI thread only.
#include "gui/pages/FxPageBuild.h"

namespace N58237 {

class CombiMultiMasterFXLayer : public EditTabPageLayerBase {
 public:
  CombiMultiMasterFXLayer(IRemoteSynth* synth, int sectionKind) : EditTabPageLayerBase(synth, sectionKind) {}

  bool OnCreate() override;
  void PaintOverlay(CPvlDrawContext* context) override;
  // The routing control of index 0-12 (types, on/offs, levels, chain, direction, two label ids).
  virtual int GetRoutingParamId(int index) { return MasterRoutingParamId(Mode(), index); }
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override {
    return EditTabPageLayerBase::OnControlLButtonDown(control, x, y, mods);
  }
  void OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) override;
  void OnParamChanged(ISection* section, int id) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MasterMenuPage(Mode()), items); }

  FxMode Mode() { return GetSectionKind() == 4 ? FxMode::kMulti : FxMode::kCombination; }
  EffectEditLayer* GetEffectPage(int slot) const { return slot >= 5 && slot <= 7 ? m_effects[slot] : nullptr; }

 private:
  void CreateSubTabs();

  FxSlotPages m_effects{};
};

}  // namespace N58237

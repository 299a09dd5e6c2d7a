#pragma once
// ProgMasterFXLayer: the Program master-effect page. A "MFX & TFX Routing" box (three effect rows,
// "Return 1", "Return 2" and "Master" knobs, the signal-flow picture and an overlay that follows the
// chain and a double-size MFX1) and five sub-tabs: chain, MFX1, MFX2, TFX and the common FX LFOs.
// GUI thread only.
#include "gui/pages/FxPageBuild.h"

namespace N58237 {

class ProgMasterFXLayer : public TrackShiftedEditTabPageLayer {
 public:
  explicit ProgMasterFXLayer(IRemoteSynth* synth) : TrackShiftedEditTabPageLayer(synth, SK_PROGPLAY) {}

  bool OnCreate() override;
  void PaintOverlay(CPvlDrawContext* context) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  void OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) override;
  void OnParamChanged(ISection* section, int id) override;

  // Slots 5-7: MFX1, MFX2, TFX.
  EffectEditLayer* GetEffectPage(int slot) const { return slot >= 5 && slot <= 7 ? m_effects[slot] : nullptr; }

 private:
  void CreateSubTabs();

  FxSlotPages m_effects{};
};

}  // namespace N58237

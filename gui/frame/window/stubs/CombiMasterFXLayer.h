#pragma once
// Stand-in for the Combination page CombiMasterFXLayer until it lands: a page of kind 0 that takes the
// frame's note-ons. GUI thread only.
#include "gui/frame/window/stubs/CombiMultiLayerBase.h"

namespace N58237 {

class CombiMasterFXLayer : public CombiMultiLayerBase {
 public:
  explicit CombiMasterFXLayer(IRemoteSynth* synth) : CombiMultiLayerBase(synth, SK_COMBIPLAY, false) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kCombiMasterFX, items); }
};

}  // namespace N58237

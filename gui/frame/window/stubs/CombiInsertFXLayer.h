#pragma once
// Stand-in for the Combination page CombiInsertFXLayer until it lands: a page of kind 0 that takes the
// frame's note-ons. GUI thread only.
#include "gui/frame/window/stubs/CombiMultiLayerBase.h"

namespace N58237 {

class CombiInsertFXLayer : public CombiMultiLayerBase {
 public:
  explicit CombiInsertFXLayer(IRemoteSynth* synth) : CombiMultiLayerBase(synth, SK_COMBIPLAY, false) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kCombiInsertFX, items); }
};

}  // namespace N58237

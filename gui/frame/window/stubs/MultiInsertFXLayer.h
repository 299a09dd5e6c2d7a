#pragma once
// Stand-in for the Sequencer page MultiInsertFXLayer until it lands: a page of kind 4 that takes the
// frame's note-ons. GUI thread only.
#include "gui/frame/window/stubs/CombiMultiLayerBase.h"

namespace N58237 {

class MultiInsertFXLayer : public CombiMultiLayerBase {
 public:
  explicit MultiInsertFXLayer(IRemoteSynth* synth) : CombiMultiLayerBase(synth, SK_MULTI, true) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kMultiInsertFX, items); }
};

}  // namespace N58237

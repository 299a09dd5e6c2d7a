#pragma once
// Stand-in for the Sequencer page MultiTimbreParamLayer until it lands: a page of kind 4 that takes the
// frame's note-ons. GUI thread only.
#include "gui/frame/window/stubs/CombiMultiLayerBase.h"

namespace N58237 {

class MultiTimbreParamLayer : public CombiMultiLayerBase {
 public:
  explicit MultiTimbreParamLayer(IRemoteSynth* synth) : CombiMultiLayerBase(synth, SK_MULTI, true) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override {
    AppendMenuItems(MenuPage::kMultiTimbreParam, items);
  }
};

}  // namespace N58237

#pragma once
// Stand-in for the Combination page CombiTimbreParamLayer until it lands: a page of kind 0 that takes the
// frame's note-ons. GUI thread only.
#include "gui/frame/window/stubs/CombiMultiLayerBase.h"

namespace N58237 {

class CombiTimbreParamLayer : public CombiMultiLayerBase {
 public:
  explicit CombiTimbreParamLayer(IRemoteSynth* synth) : CombiMultiLayerBase(synth, SK_COMBIPLAY, false) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override {
    AppendMenuItems(MenuPage::kCombiTimbreParam, items);
  }
};

}  // namespace N58237

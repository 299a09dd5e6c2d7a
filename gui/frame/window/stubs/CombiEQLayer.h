#pragma once
// Stand-in for the Combination page CombiEQLayer until it lands: a page of kind 0 that takes the
// frame's note-ons. GUI thread only.
#include "gui/frame/window/stubs/CombiMultiLayerBase.h"

namespace N58237 {

class CombiEQLayer : public CombiMultiLayerBase {
 public:
  explicit CombiEQLayer(IRemoteSynth* synth) : CombiMultiLayerBase(synth, SK_COMBIPLAY, false) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kCombiEQ, items); }
};

}  // namespace N58237

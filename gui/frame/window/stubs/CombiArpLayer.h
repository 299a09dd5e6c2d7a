#pragma once
// Stand-in for the Combination page CombiArpLayer until it lands: a page of kind 0 that takes the
// frame's note-ons. GUI thread only.
#include "gui/frame/window/stubs/CombiMultiLayerBase.h"

namespace N58237 {

class CombiArpLayer : public CombiMultiLayerBase {
 public:
  explicit CombiArpLayer(IRemoteSynth* synth) : CombiMultiLayerBase(synth, SK_COMBIPLAY, false) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kCombiArp, items); }
};

}  // namespace N58237

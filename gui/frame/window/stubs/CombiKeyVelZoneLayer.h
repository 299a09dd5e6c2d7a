#pragma once
// Stand-in for the Combination page CombiKeyVelZoneLayer until it lands: a page of kind 0 that takes the
// frame's note-ons. GUI thread only.
#include "gui/frame/window/stubs/CombiMultiLayerBase.h"

namespace N58237 {

class CombiKeyVelZoneLayer : public CombiMultiLayerBase {
 public:
  explicit CombiKeyVelZoneLayer(IRemoteSynth* synth) : CombiMultiLayerBase(synth, SK_COMBIPLAY, false) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override {
    AppendMenuItems(MenuPage::kCombiKeyVelZone, items);
  }
};

}  // namespace N58237

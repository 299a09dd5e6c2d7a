#pragma once
// Stand-in for the Program page ProgAMSMixKTrkLayer until it lands: a Program edit page (kind 3) without
// controls. GUI thread only.
#include "gui/pages/ProgEditLayer.h"

namespace N58237 {

class ProgAMSMixKTrkLayer : public ProgEditLayer {
 public:
  explicit ProgAMSMixKTrkLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kProgAMSMixKTrk, items); }
};

}  // namespace N58237

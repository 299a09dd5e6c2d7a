#pragma once
// Stand-in for the Program page ProgAmpLayer until it lands: a Program edit page (kind 3) without
// controls. GUI thread only.
#include "gui/pages/ProgEditLayer.h"

namespace N58237 {

class ProgAmpLayer : public ProgEditLayer {
 public:
  explicit ProgAmpLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kProgAmp, items); }
};

}  // namespace N58237

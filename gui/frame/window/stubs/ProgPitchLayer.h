#pragma once
// Stand-in for the Program page ProgPitchLayer until it lands: a Program edit page (kind 3) without
// controls. GUI thread only.
#include "gui/pages/ProgEditLayer.h"

namespace N58237 {

class ProgPitchLayer : public ProgEditLayer {
 public:
  explicit ProgPitchLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kProgPitch, items); }
};

}  // namespace N58237

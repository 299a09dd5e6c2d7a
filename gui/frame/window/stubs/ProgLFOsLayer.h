#pragma once
// Stand-in for the Program page ProgLFOsLayer until it lands: a Program edit page (kind 3) without
// controls. GUI thread only.
#include "gui/pages/ProgEditLayer.h"

namespace N58237 {

class ProgLFOsLayer : public ProgEditLayer {
 public:
  explicit ProgLFOsLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kProgLFOs, items); }
};

}  // namespace N58237

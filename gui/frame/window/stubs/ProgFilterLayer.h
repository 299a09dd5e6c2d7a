#pragma once
// Stand-in for the Program page ProgFilterLayer until it lands: a Program edit page (kind 3) without
// controls. GUI thread only.
#include "gui/pages/ProgEditLayer.h"

namespace N58237 {

class ProgFilterLayer : public ProgEditLayer {
 public:
  explicit ProgFilterLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kProgFilter, items); }
};

}  // namespace N58237

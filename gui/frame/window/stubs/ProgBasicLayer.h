#pragma once
// Stand-in for the Program page ProgBasicLayer until it lands: a Program edit page (kind 3) without
// controls. GUI thread only.
#include "gui/frame/window/stubs/ProgEditLayer.h"

namespace N58237 {

class ProgBasicLayer : public ProgEditLayer {
 public:
  explicit ProgBasicLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kProgBasic, items); }
};

}  // namespace N58237

#pragma once
// Stand-in for the Global page GlobalSoftwareSetupLayer until it lands: built through the edit page base with
// kind 6, default section kind SK_SETUP. GUI thread only.
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class GlobalSoftwareSetupLayer : public EditTabPageLayerBase {
 public:
  explicit GlobalSoftwareSetupLayer(IRemoteSynth* synth) : EditTabPageLayerBase(synth, SK_GLOBAL) {
    SetSectionKind(SK_SETUP);
  }
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override {
    AppendMenuItems(MenuPage::kGlobalSoftwareSetup, items);
  }
};

}  // namespace N58237

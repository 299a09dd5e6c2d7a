#pragma once
// Stand-in for the Global page GlobalUserScaleLayer until it lands: built through the edit page base with
// kind 6, default section kind SK_GLOBAL. GUI thread only.
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class GlobalUserScaleLayer : public EditTabPageLayerBase {
 public:
  explicit GlobalUserScaleLayer(IRemoteSynth* synth) : EditTabPageLayerBase(synth, SK_GLOBAL) {
    SetSectionKind(SK_GLOBAL);
  }
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override {
    AppendMenuItems(MenuPage::kGlobalUserScale, items);
  }
};

}  // namespace N58237

#pragma once
// Stand-in for the Global page GlobalCategoryNameLayer until it lands: built through the edit page base with
// kind 6, default section kind SK_GLOBAL. GUI thread only.
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class GlobalCategoryNameLayer : public EditTabPageLayerBase {
 public:
  explicit GlobalCategoryNameLayer(IRemoteSynth* synth) : EditTabPageLayerBase(synth, SK_GLOBAL) {
    SetSectionKind(SK_GLOBAL);
  }
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override {
    AppendMenuItems(MenuPage::kGlobalCategoryName, items);
  }
};

}  // namespace N58237

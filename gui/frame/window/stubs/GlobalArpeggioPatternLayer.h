#pragma once
// Stand-in for the Global page GlobalArpeggioPatternLayer until it lands: built through the edit page base with
// kind 6, default section kind SK_ARPPATTERN. GUI thread only.
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class GlobalArpeggioPatternLayer : public EditTabPageLayerBase {
 public:
  explicit GlobalArpeggioPatternLayer(IRemoteSynth* synth) : EditTabPageLayerBase(synth, SK_GLOBAL) {
    SetSectionKind(SK_ARPPATTERN);
  }
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override {
    AppendMenuItems(MenuPage::kGlobalArpeggioPattern, items);
  }
};

}  // namespace N58237

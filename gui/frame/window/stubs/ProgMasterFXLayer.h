#pragma once
// Stand-in for the Program page ProgMasterFXLayer until it lands: a page of the program play kind (2)
// without controls. GUI thread only.
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class ProgMasterFXLayer : public TrackShiftedEditTabPageLayer {
 public:
  explicit ProgMasterFXLayer(IRemoteSynth* synth) : TrackShiftedEditTabPageLayer(synth, SK_PROGPLAY) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kProgMasterFX, items); }
};

}  // namespace N58237

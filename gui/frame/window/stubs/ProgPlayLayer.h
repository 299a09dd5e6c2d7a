#pragma once
// Stand-in for the Program page ProgPlayLayer until it lands: a page of the program play kind (2)
// without controls. GUI thread only.
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class ProgPlayLayer : public TrackShiftedEditTabPageLayer {
 public:
  explicit ProgPlayLayer(IRemoteSynth* synth) : TrackShiftedEditTabPageLayer(synth, SK_PROGPLAY) {}
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kProgPlay, items); }
};

}  // namespace N58237

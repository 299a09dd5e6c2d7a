#pragma once
// Stand-in for the Program insert-effect page until it lands: a page of the program play kind
// (2) without controls, keeping its extra flag. GUI thread only.
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class ProgInsertFXLayer : public TrackShiftedEditTabPageLayer {
 public:
  ProgInsertFXLayer(IRemoteSynth* synth, int extra)
      : TrackShiftedEditTabPageLayer(synth, SK_PROGPLAY), m_extra(extra) {}
  int GetExtra() const { return m_extra; }

 private:
  int m_extra;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override { AppendMenuItems(MenuPage::kProgInsertFX, items); }
};

}  // namespace N58237

#pragma once
// Stand-in for the Program edit page base until the Program pages land: a Program page with
// section kind 3 whose visible sub-tab has no oscillator group yet. GUI thread only.
#include "gui/frame/TabPageLayer.h"

namespace N58237 {

class ProgEditLayer : public TrackShiftedEditTabPageLayer {
 public:
  explicit ProgEditLayer(IRemoteSynth* synth) : TrackShiftedEditTabPageLayer(synth, SK_PROGEDIT) {}
  // 0 none, 1 OSC1, 2 OSC2.
  virtual int GetOscGroup() { return 0; }
};

}  // namespace N58237

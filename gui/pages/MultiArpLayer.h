#pragma once
// The arpeggiator page of Multi mode: tab 2 of the Sequencer tab set. It registers with the multi
// section but does not follow the current track. GUI thread only.
#include "gui/pages/CombiMultiArpLayer.h"

namespace N58237 {

class MultiArpLayer : public CombiMultiArpLayer {
 public:
  explicit MultiArpLayer(IRemoteSynth* synth) : CombiMultiArpLayer(synth, CMMode::kMulti) {
    SetFollowsCurrentTrack(false);
  }
};

}  // namespace N58237

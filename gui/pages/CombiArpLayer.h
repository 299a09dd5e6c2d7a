#pragma once
// The arpeggiator page of Combination mode: tab 2 of the Combination tab set. GUI thread only.
#include "gui/pages/CombiMultiArpLayer.h"

namespace N58237 {

class CombiArpLayer : public CombiMultiArpLayer {
 public:
  explicit CombiArpLayer(IRemoteSynth* synth) : CombiMultiArpLayer(synth, CMMode::kCombi) {}
};

}  // namespace N58237

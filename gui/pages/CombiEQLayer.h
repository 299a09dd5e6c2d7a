#pragma once
// The EQ page of Combination mode: tab 1 of the Combination tab set. GUI thread only.
#include "gui/pages/CombiMultiEQLayer.h"

namespace N58237 {

class CombiEQLayer : public CombiMultiEQLayer {
 public:
  explicit CombiEQLayer(IRemoteSynth* synth) : CombiMultiEQLayer(synth, CMMode::kCombi) {}
};

}  // namespace N58237

#pragma once
// The Combination master-effect page: the shared master-effect page in Combination mode. GUI thread only.
#include "gui/pages/CombiMultiMasterFXLayer.h"

namespace N58237 {

class CombiMasterFXLayer : public CombiMultiMasterFXLayer {
 public:
  explicit CombiMasterFXLayer(IRemoteSynth* synth) : CombiMultiMasterFXLayer(synth, SK_COMBIPLAY) {}
};

}  // namespace N58237

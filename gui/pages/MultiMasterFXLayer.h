#pragma once
// The Multi master-effect page: the shared master-effect page in Multi mode. GUI thread only.
#include "gui/pages/CombiMultiMasterFXLayer.h"

namespace N58237 {

class MultiMasterFXLayer : public CombiMultiMasterFXLayer {
 public:
  explicit MultiMasterFXLayer(IRemoteSynth* synth) : CombiMultiMasterFXLayer(synth, SK_MULTI) {}
};

}  // namespace N58237

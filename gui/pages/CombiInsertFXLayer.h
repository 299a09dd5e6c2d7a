#pragma once
// The Combination insert-effect page: the shared insert-effect page in Combination mode. GUI thread only.
#include "gui/pages/CombiMultiInsertFXLayerBase.h"

namespace N58237 {

class CombiInsertFXLayer : public CombiMultiInsertFXLayerBase {
 public:
  explicit CombiInsertFXLayer(IRemoteSynth* synth) : CombiMultiInsertFXLayerBase(synth, SK_COMBIPLAY, false) {}
};

}  // namespace N58237

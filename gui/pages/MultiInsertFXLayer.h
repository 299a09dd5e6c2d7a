#pragma once
// The Multi insert-effect page: the shared insert-effect page in Multi mode. GUI thread only.
#include "gui/pages/CombiMultiInsertFXLayerBase.h"

namespace N58237 {

class MultiInsertFXLayer : public CombiMultiInsertFXLayerBase {
 public:
  explicit MultiInsertFXLayer(IRemoteSynth* synth) : CombiMultiInsertFXLayerBase(synth, SK_MULTI, true) {}
};

}  // namespace N58237

#pragma once
// The EQ page of Multi mode: tab 1 of the Sequencer tab set; the current track's column is framed. GUI thread only.
#include "gui/pages/CombiMultiEQLayer.h"

namespace N58237 {

class MultiEQLayer : public CombiMultiEQLayer {
 public:
  explicit MultiEQLayer(IRemoteSynth* synth) : CombiMultiEQLayer(synth, CMMode::kMulti) {}
};

}  // namespace N58237

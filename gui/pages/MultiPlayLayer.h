#pragma once
// The Play page of Multi mode: tab 0 of the Sequencer tab set; the current track's column is
// framed. GUI thread only.
#include "gui/pages/CombiMultiPlayLayer.h"
#include "gui/pages/ToneAdjustTabPage.h"

namespace N58237 {

class MultiPlayLayer : public CombiMultiPlayLayer {
 public:
  explicit MultiPlayLayer(IRemoteSynth* synth)
      : CombiMultiPlayLayer(synth, PlayPageSetup{CMMode::kMulti, "Tab_Low_Seq_Play", {1093, 1095, 1094}}) {}

 protected:
  CTabPageLayer* MakeToneAdjustPage() override {
    return new CSeqToneAdjustTabPageLayer(GetSynth(), "Background_SubTab");
  }
};

}  // namespace N58237

#pragma once
// The Play page of Combination mode: tab 0 of the Combination tab set. GUI thread only.
#include "gui/pages/CombiMultiPlayLayer.h"
#include "gui/pages/ToneAdjustTabPage.h"

namespace N58237 {

class CombiPlayLayer : public CombiMultiPlayLayer {
 public:
  explicit CombiPlayLayer(IRemoteSynth* synth)
      : CombiMultiPlayLayer(synth, PlayPageSetup{CMMode::kCombi, "Tab_Low_Combi_Play", {1078, 1080, 1079}}) {}

 protected:
  CTabPageLayer* MakeToneAdjustPage() override {
    return new CCombiToneAdjustTabPageLayer(GetSynth(), "Background_SubTab");
  }
};

}  // namespace N58237

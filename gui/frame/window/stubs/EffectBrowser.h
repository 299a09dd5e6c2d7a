#pragma once
// Stand-in for the picker EffectBrowser until it lands: "Select Effect", a page that closes when pressed. GUI thread
// only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class EffectBrowser : public PickerStub {
 public:
  EffectBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

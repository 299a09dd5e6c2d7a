#pragma once
// Stand-in for the picker DrumSampleBrowser until it lands: "Select Drumsample", a page that closes when pressed. GUI
// thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class DrumSampleBrowser : public PickerStub {
 public:
  DrumSampleBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

#pragma once
// Stand-in for the picker DrumKitBrowser until it lands: "Select Drum Kit", a page that closes when pressed. GUI thread
// only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class DrumKitBrowser : public PickerStub {
 public:
  DrumKitBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

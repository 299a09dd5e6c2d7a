#pragma once
// Stand-in for the picker DrumPatternBrowser until it lands: "Select Drum Pattern", a page that closes when pressed.
// GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class DrumPatternBrowser : public PickerStub {
 public:
  DrumPatternBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

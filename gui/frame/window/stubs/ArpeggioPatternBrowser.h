#pragma once
// Stand-in for the picker ArpeggioPatternBrowser until it lands: "Load ArpeggioPattern", a page that closes when
// pressed. GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class ArpeggioPatternBrowser : public PickerStub {
 public:
  ArpeggioPatternBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

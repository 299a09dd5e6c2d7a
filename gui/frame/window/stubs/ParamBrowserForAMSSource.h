#pragma once
// Stand-in for the picker ParamBrowserForAMSSource until it lands: "Select AMS Source", a page that closes when
// pressed. GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class ParamBrowserForAMSSource : public PickerStub {
 public:
  ParamBrowserForAMSSource(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

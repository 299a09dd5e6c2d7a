#pragma once
// Stand-in for the picker ParamBrowser until it lands: the generic "Select Parameter" picker, a page that closes when
// pressed. GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class ParamBrowser : public PickerStub {
 public:
  ParamBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

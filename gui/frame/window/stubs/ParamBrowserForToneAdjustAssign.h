#pragma once
// Stand-in for the picker ParamBrowserForToneAdjustAssign until it lands: "Select Parameter" for a tone-adjust
// assignment, a page that closes when pressed. GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class ParamBrowserForToneAdjustAssign : public PickerStub {
 public:
  ParamBrowserForToneAdjustAssign(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

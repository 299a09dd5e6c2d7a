#pragma once
// Stand-in for the picker ParamBrowserForEasyEditPID until it lands: "Select Target", a page that closes when pressed.
// GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class ParamBrowserForEasyEditPID : public PickerStub {
 public:
  ParamBrowserForEasyEditPID(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

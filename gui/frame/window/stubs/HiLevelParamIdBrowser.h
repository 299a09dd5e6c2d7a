#pragma once
// Stand-in for the picker HiLevelParamIdBrowser until it lands: "Select Parameter", a page that closes when pressed.
// GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class HiLevelParamIdBrowser : public PickerStub {
 public:
  HiLevelParamIdBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

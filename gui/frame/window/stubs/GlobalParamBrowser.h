#pragma once
// Stand-in for the picker GlobalParamBrowser until it lands: "Global Parameter", a page that closes when pressed. GUI
// thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class GlobalParamBrowser : public PickerStub {
 public:
  GlobalParamBrowser(IRemoteSynth* synth, int paramId, std::string title)
      : PickerStub(synth, SK_GLOBAL, paramId, std::move(title)) {}
};

}  // namespace N58237

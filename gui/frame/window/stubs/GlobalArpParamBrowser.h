#pragma once
// Stand-in for the picker GlobalArpParamBrowser until it lands: "User Arpeggio Parameter", a page that closes when
// pressed. GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class GlobalArpParamBrowser : public PickerStub {
 public:
  GlobalArpParamBrowser(IRemoteSynth* synth, int paramId, std::string title)
      : PickerStub(synth, SK_ARPPATTERN, paramId, std::move(title)) {}
};

}  // namespace N58237

#pragma once
// Stand-in for the picker HiLevelPresetBrowser until it lands: "Select Preset", a page that closes when pressed. GUI
// thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class HiLevelPresetBrowser : public PickerStub {
 public:
  HiLevelPresetBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title)
      : PickerStub(synth, sectionKind, paramId, std::move(title)) {}
};

}  // namespace N58237

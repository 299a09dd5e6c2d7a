#pragma once
// Stand-in for the picker LoadProgramBrowser until it lands: "Select Program" or "Select Drum Program", a page that
// closes when pressed. GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class LoadProgramBrowser : public PickerStub {
 public:
  LoadProgramBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title, bool drumPrograms)
      : PickerStub(synth, sectionKind, paramId, std::move(title)), m_drumPrograms(drumPrograms) {}
  bool ShowsDrumPrograms() const { return m_drumPrograms; }

 private:
  bool m_drumPrograms;
};

}  // namespace N58237

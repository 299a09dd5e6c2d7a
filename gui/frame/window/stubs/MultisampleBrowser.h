#pragma once
// Stand-in for the picker MultisampleBrowser until it lands: "Select Multisample" or "Select Drumkit", a page that
// closes when pressed. GUI thread only.
#include "gui/frame/window/stubs/PickerStub.h"

namespace N58237 {

class MultisampleBrowser : public PickerStub {
 public:
  MultisampleBrowser(IRemoteSynth* synth, int sectionKind, int paramId, std::string title, bool drums)
      : PickerStub(synth, sectionKind, paramId, std::move(title)), m_drums(drums) {}
  bool ShowsDrumKits() const { return m_drums; }

 private:
  bool m_drums;
};

}  // namespace N58237

#pragma once
// ProgPitchLayer: the Program Pitch page. Its upper part lists the eight multisample slots of each
// oscillator (switch, sample type, multisample selector) and shows the Pitch EG as an editable
// graph; its sub-tab bar holds the multisample and pitch pages of each oscillator and the Pitch EG
// page. A multisample selector opens the drum-kit picker while the program is a Drums program and
// the multisample picker otherwise, decided at each click. GUI thread only.
#include "gui/pages/PageIds.h"
#include "gui/pages/ProgEditLayer.h"

namespace N58237 {

class ProgPitchLayer : public ProgEditLayer {
 public:
  static constexpr int kPitchEgGraphId = page_ids::ProgPitchPage::kEgGraph;
  explicit ProgPitchLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}

  bool OnCreate() override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  int GetOscGroup() override;
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;

  // Builds the upper part from its layout panel and ties the Pitch EG graph to its binder.
  void BuildPitchPanel();

  // The Utility-menu list the Pitch, Filter and Amp pages share.
  static void AppendOscPageMenu(std::vector<UtilityMenuItem>& items);

 private:
  void TiePitchEGGraph();
  void CreateSubTabs();
};

}  // namespace N58237

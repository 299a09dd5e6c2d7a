#pragma once
// ProgAmpLayer: the Program Amp page. Its upper part shows for each oscillator the Drive, Low
// Boost, Level and Pan bars and the Amp EG as an editable graph; its sub-tab bar holds three
// layout pages per oscillator and the 3-band EQ page. The page greys OSC2's upper controls when
// the program has no second oscillator and keeps each oscillator's three amp keyboard-track keys
// in order. GUI thread only.
#include "gui/pages/ProgEditLayer.h"

namespace N58237 {

class ProgAmpLayer : public ProgEditLayer {
 public:
  explicit ProgAmpLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}

  bool OnCreate() override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  int GetOscGroup() override;
  void RefreshPage() override;
  // The synchronous section notification: it runs before the page's own queue.
  void OnParamChanged(ISection* section, int id) override;

  // Builds the upper part from its layout panel and ties the Amp EG graphs to their binders.
  void BuildAmpPanel();
  void OrderKeyTrackKeys(int paramId, int value);

 private:
  void TieAmpEGGraphs();
  void CreateSubTabs();
};

}  // namespace N58237

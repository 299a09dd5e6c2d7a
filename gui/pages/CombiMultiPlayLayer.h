#pragma once
// CombiMultiPlayLayer: the Play page of Combination and Multi mode, written once. Its upper part is
// an overview built from the mode's layout panel (combi_multi_play_panel.lay): the 16 columns
// (MIDI lamp, program, pan, volume), the two arpeggiator boxes and the effect box; a click on an
// empty spot of a box opens the page that edits it. Its lower part is a sub-tab bar with the
// mixer, the arpeggiator and the tone-adjust pages from the layout tables. The leaves pass the
// mode, the sub-tab skin, the three layout pages and make the tone-adjust page. GUI thread only.
#include <vector>

#include "gui/pages/CombiMultiLayerBase.h"
#include "gui/pages/CombiMultiRules.h"

namespace N58237 {

struct PlayPageSetup {
  CMMode mode;
  const char* subTabSkin;
  int layouts[3];  // mixer, arpeggiator, tone adjust (tabs 0, 1, 2)
};

class CombiMultiPlayLayer : public CombiMultiLayerBase {
 public:
  // The box tags a click reads.
  enum BoxTag { kColumnBox = 0, kArpABox = 1, kArpBBox = 2, kFxBox = 3 };

  CombiMultiPlayLayer(IRemoteSynth* synth, const PlayPageSetup& setup);
  ~CombiMultiPlayLayer() override = default;

  // The parameter an overview control shows (types 0-8).
  virtual int GetOverviewParamId(int type, int index) { return PlayOverviewParamId(m_setup.mode, type, index); }

  bool OnCreate() override;
  // Box navigation for a click no control took; always true.
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  // The arpeggiator and effect boxes' controls show values and edit nothing: a press anywhere in
  // those boxes is a press on the box. In a column the lamp selects the column.
  bool TakesPressItself(int32_t x, int32_t y) const override;
  bool RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;

  // The tag of owned container i (-1 outside).
  int BoxTagOf(int index) const;
  // The tag of the first owned container that holds (x, y), edges included; -1 outside them.
  int BoxTagAt(int x, int y) const;

 protected:
  // The tone-adjust page of the mode.
  virtual CTabPageLayer* MakeToneAdjustPage() = 0;

  // The upper part from the mode's panel (CombiPlay, MultiPlay): tags the boxes, frames the Multi
  // columns and registers their groups, and lists the lamps in column order.
  void BuildOverview();
  void CreateSubTabs();

 private:
  PlayPageSetup m_setup;
  std::vector<int> m_tags;  // by owned index
};

}  // namespace N58237

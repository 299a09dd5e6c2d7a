#pragma once
// CombiMultiCommonLayer: the Common page of Combination and Multi mode, built from its layout
// panel (data/layouts/combi_multi_common.lay: "CombiCommon" or "MultiCommon"). It edits the drum
// track (pattern, shift, channels, trigger, sync, latch and its key and velocity zone,
// each drawn by a zone bar whose ends never cross), the two panel switches and the four knob
// assignments. The leaves give the ids of their mode (CombiMultiCommonRules), the Utility menu,
// and how they follow the section: the Combination page as every page of its base, the Multi page
// through the base's routine shared with the Multi arpeggiator page (no column follows the current
// track). GUI thread only.
#include <array>

#include "gui/pages/CombiMultiLayerBase.h"

class N97ZoneSlopeBar;

namespace N58237 {

class CombiMultiCommonLayer : public CombiMultiLayerBase {
 public:
  CombiMultiCommonLayer(IRemoteSynth* synth, int sectionKind, bool useColumnGroups)
      : CombiMultiLayerBase(synth, sectionKind, useColumnGroups) {}
  ~CombiMultiCommonLayer() override = default;

  // The ParamID of a control type (0-21) in this page's mode; -1 when the page has none.
  virtual int GetParamIdForControl(int type) = 0;

  bool OnCreate() override;
  void OnControlUpdated(CPvlControl* control, ISection* section, int paramId) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  // The zone bars follow the trigger mode whenever the page's state may have changed.
  void RefreshTrackState() override { UpdateZoneBarsEnabled(); }

  void BuildCommonPanel();
  // Writes a zone end in order with its partner; any other id writes nothing.
  void ClampZoneValue(int paramId, int value);
  void UpdateZoneBarsEnabled();
  N97ZoneSlopeBar* GetZoneBar(int bar) const { return bar == 0 || bar == 1 ? m_zoneBars[bar] : nullptr; }

 private:
  std::array<N97ZoneSlopeBar*, 2> m_zoneBars{};
};

class CombiCommonLayer : public CombiMultiCommonLayer {
 public:
  explicit CombiCommonLayer(IRemoteSynth* synth) : CombiMultiCommonLayer(synth, 0, false) {}
  int GetParamIdForControl(int type) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
};

class MultiCommonLayer : public CombiMultiCommonLayer {
 public:
  explicit MultiCommonLayer(IRemoteSynth* synth) : CombiMultiCommonLayer(synth, 4, false) {
    SetFollowsCurrentTrack(false);
  }
  int GetParamIdForControl(int type) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
};

}  // namespace N58237

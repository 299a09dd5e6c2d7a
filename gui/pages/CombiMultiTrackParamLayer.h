#pragma once
// CombiMultiTrackParamLayer: the timbre parameter page of Combination mode and the track parameter
// page of Multi mode. A scale box (type, key, random) from the mode's layout panel
// (CombiTimbreParam, MultiTimbreParam) over four sub-pages from the layout tables, each a grid of
// all 16 timbres or tracks. CMultiTrackParamTabPageLayer: the Multi sub-page that re-reads its
// controls when the sequencer starts or stops (its values can change under a running song); a
// hidden one re-reads without becoming visible. GUI thread only.
#include "gui/pages/CombiMultiLayerBase.h"

namespace N58237 {

class CombiMultiTrackParamLayer : public CombiMultiLayerBase {
 public:
  static constexpr int kSubPageCount = 4;
  CombiMultiTrackParamLayer(IRemoteSynth* synth, int sectionKind, bool useColumnGroups)
      : CombiMultiLayerBase(synth, sectionKind, useColumnGroups) {}
  ~CombiMultiTrackParamLayer() override = default;

  // The id base of timbre/track t.
  virtual int GetTimbreSectionBase(int t) = 0;
  // The scale box's ids: 0 type, 1 key, 2 random; -1 otherwise.
  virtual int GetScaleParamId(int type) = 0;

  bool OnCreate() override;
  void BuildScaleBox();
  void CreateSubTabs();
  // The grid sub-page i (0-3), null when it could not be built.
  CTabPageLayer* GetSubPage(int i) const { return i >= 0 && i < kSubPageCount ? m_subPages[i] : nullptr; }

 private:
  CTabPageLayer* m_subPages[kSubPageCount] = {};
};

class CMultiTrackParamTabPageLayer : public CTabPageLayer {
 public:
  CMultiTrackParamTabPageLayer(IRemoteSynth* synth, std::string name) : CTabPageLayer(synth, std::move(name)) {}
  void HandleSeqRunningChanged(IRemoteSynth* synth, bool running) override;
};

class CombiTimbreParamLayer : public CombiMultiTrackParamLayer {
 public:
  explicit CombiTimbreParamLayer(IRemoteSynth* synth) : CombiMultiTrackParamLayer(synth, 0, false) {}
  int GetTimbreSectionBase(int t) override { return GetCombiTimbreSection(t); }
  int GetScaleParamId(int type) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
};

class MultiTimbreParamLayer : public CombiMultiTrackParamLayer {
 public:
  explicit MultiTimbreParamLayer(IRemoteSynth* synth) : CombiMultiTrackParamLayer(synth, 4, true) {}
  int GetTimbreSectionBase(int t) override { return GetMultiTrackSection(t); }
  int GetScaleParamId(int type) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
};

}  // namespace N58237

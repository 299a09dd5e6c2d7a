#pragma once
// ProgPlayLayer: the Program Play page. Its upper half is a block diagram of the program, placed
// from the panels "ProgPlayOverview" and "ProgPlayEffects" (program_play_panel.lay): oscillator mode, pitch EG, drum
// track, the eight multisample zones of each oscillator, the filters with their routing, the filter and amp EGs, the
// LFOs and an effect box. The diagram's bound controls show values without a listener; its graphs are drawn from the
// program on the page's refresh triggers. In program play a click on a block opens the Program page and sub-tab that
// edits it. Section kind 2 (program play); the diagram also reads the program being edited. GUI thread only.
#include <vector>

#include "gui/pages/ProgEditLayer.h"
#include "gui/pages/ProgPageRules.h"

namespace N58237 {

class CProgToneAdjustTabPageLayer;

class ProgPlayLayer : public TrackShiftedEditTabPageLayer {
 public:
  explicit ProgPlayLayer(IRemoteSynth* synth) : TrackShiftedEditTabPageLayer(synth, SK_PROGPLAY) {}

  virtual int GetOverviewParamId(int kind, int index) { return OverviewParamId(kind, index); }

  void SetFrame(IProgPageFrame* frame) { m_frame = frame; }
  bool OnCreate() override;
  bool OnLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  // The diagram's controls show values and edit nothing: a press anywhere in a block is a press on
  // the block.
  bool TakesPressItself(int32_t x, int32_t y) const override { return OverviewBoxTagAt(m_boxes, x, y) != -1; }
  bool RouteLButtonDown(CPvlMouse* mouse, int32_t x, int32_t y, int32_t mods) override;
  void RefreshAll(bool full) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleCurrentSoundChanged(IRemoteSynth* synth, const uint8_t* bankNumber) override;
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;

  void UpdateOverviewGraphs();
  // The diagram's boxes with their tags, in creation order (what a click is matched against).
  const std::vector<OverviewBox>& Boxes() const { return m_boxes; }
  // Set by the sub-tab builder when the Tone Adjust page exists.
  CProgToneAdjustTabPageLayer* GetToneAdjustPage() const { return m_toneAdjust; }
  void SetToneAdjustPage(CProgToneAdjustTabPageLayer* page) { m_toneAdjust = page; }

 private:
  // Places a panel of the diagram and keeps its boxes with their tags.
  void BuildPanel(const char* name, int kind);
  void BuildOverview();
  void BuildFxBox();
  void CreateSubTabs();
  void RefreshToneAdjust();

  IProgPageFrame* m_frame = nullptr;
  std::vector<OverviewBox> m_boxes;
  ZuControlContainer* m_filterBoxes[2] = {};
  CPvlControl* m_filterTypeA[2] = {};
  CPvlControl* m_filterTypeB[2] = {};
  CProgToneAdjustTabPageLayer* m_toneAdjust = nullptr;
};

}  // namespace N58237

#pragma once
// ProgFilterLayer: the Program Filter page. Its upper part shows for each oscillator the filter
// routing with its picture, the Filter EG as an editable graph and the curves of Filter A and B,
// whose handles the page itself moves between the graphs and the cutoff and resonance parameters;
// its sub-tab bar holds four layout pages per oscillator. The page greys filter B for the routings
// without it and OSC2 for the modes without it, and keeps each oscillator's three filter
// keyboard-track keys in order. GUI thread only.
#include <array>

#include "gui/pages/ProgEditLayer.h"

class CWyCtrlRV02FilterGraph;

namespace N58237 {

class ProgFilterLayer : public ProgEditLayer {
 public:
  explicit ProgFilterLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}

  bool OnCreate() override;
  void PaintOverlay(CPvlDrawContext* context) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  int GetOscGroup() override;
  void RefreshPage() override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  void OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) override;
  // The synchronous section notifications: they run before the page's own queue.
  void OnSectionChanged(ISection* section) override;
  void OnParamChanged(ISection* section, int id) override;

  // Builds the upper part from its layout panel, ties the Filter EG graphs to their binders and
  // keeps the filter curves, which the page drives.
  void BuildFilterPanel();
  // -1 updates everything.
  void UpdateFilterGraph(int paramId);
  void UpdateFilterType(int paramId);
  void UpdateFilterPoint(int graph);
  void UpdateRoutingControls(int routingParamId);
  void DrawRoutingImage(bool osc2);
  void OrderKeyTrackKeys(int paramId, int value);

  CWyCtrlRV02FilterGraph* GetFilterGraph(int graph) const {
    return graph >= 0 && graph < 4 ? m_graphs[static_cast<size_t>(graph)] : nullptr;
  }

 private:
  void TieFilterGraphs();
  void CreateSubTabs();
  void DrawRoutingFrame(CPvlDrawContext* context, int osc);

  std::array<CWyCtrlRV02FilterGraph*, 4> m_graphs{};
};

}  // namespace N58237

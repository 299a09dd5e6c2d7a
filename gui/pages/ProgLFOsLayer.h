#pragma once
// ProgLFOsLayer: the Program LFO page. Its upper part shows a live preview of each of the
// program's five LFOs (LFO1 and LFO2 of each oscillator and the Common LFO), drawn from the
// waveform, shape and start phase; its lower part holds one layout sub-page per LFO. The page
// gathers the LFO parameter changes it hears and redraws each preview concerned once per tick.
// Selectors outside the visible page, bound to the five waveform parameters, subscribe the page to
// the program. The previews follow the program from the page's build on. GUI thread only.
#include <array>

#include "gui/pages/ProgEditLayer.h"
#include "gui/pages/ProgLfoAmsRules.h"

class CPvlCtrlLFOGraph;
class ZuControlCreater;

namespace N58237 {

class ProgLFOsLayer : public ProgEditLayer {
 public:
  static constexpr int kFirstSubPageLayout = 1058;

  explicit ProgLFOsLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}
  ~ProgLFOsLayer() override = default;

  bool OnCreate() override;
  bool OnDestroy() override;
  void OnIdle(uint32_t elapsedMs) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  int GetOscGroup() override;
  void RefreshPage() override;
  void HandleParamChanged(ISection* section, int paramId) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;

  // Pends every parameter of every preview for the next tick.
  void MarkAllPreviews() { m_pending.MarkAll(); }
  CPvlCtrlLFOGraph* GetPreview(int lfo) const { return lfo >= 0 && lfo < kLfoPreviewCount ? m_previews[lfo] : nullptr; }
  const LfoPreviewQueue& Pending() const { return m_pending; }

 protected:
  // Makes one preview at page position (x, y); a test may hand in its own graph.
  virtual CPvlCtrlLFOGraph* CreatePreview(int x, int y);

 private:
  // The upper part: the panel "ProgLFOs" of the layout tables.
  void BuildLFOPanel();
  // LFO `lfo`'s preview and waveform selector, made with its box's creater at (x, y) in the box.
  void PlacePreview(int lfo, ZuControlCreater& creater, int x, int y);
  void CreateSubTabs();

  std::array<CPvlCtrlLFOGraph*, kLfoPreviewCount> m_previews{};
  LfoPreviewQueue m_pending;
};

}  // namespace N58237

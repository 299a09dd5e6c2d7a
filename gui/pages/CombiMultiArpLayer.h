#pragma once
// CombiMultiArpLayer: the arpeggiator page of Combination and Multi mode, written once. "ARP
// Assign" holds the two "Arpeggiator Run" check boxes and, per timbre or track, its MIDI lamp and
// the list choosing Off, A or B; "ARP Scan Zone" the key and velocity ranges of A and B as four
// zone bars, where a zone's bottom never passes its top. The sub-tab bar holds the two setup
// pages from the layout tables. A lamp click selects its timbre (the lamp's place in the lamp
// list) and in Multi mode makes it the current track. The Multi page does not follow the current
// track: every announcement only calls RefreshTrackState. GUI thread only.
#include <vector>

#include "gui/pages/CombiMultiLayerBase.h"
#include "gui/pages/CombiMultiRules.h"

class N97ZoneSlopeBar;

namespace N58237 {

class CombiMultiArpLayer : public CombiMultiLayerBase {
 public:
  CombiMultiArpLayer(IRemoteSynth* synth, CMMode mode);
  ~CombiMultiArpLayer() override = default;

  // The parameter of a control type (0 assignment, 1 run, 27-34 scan-zone ends); the second
  // argument is not used.
  virtual int GetParamIdForControl(int type, int /*unused*/, int index) { return ArpParamId(m_mode, type, index); }

  bool OnCreate() override;
  void PaintOverlay(CPvlDrawContext* context) override;
  void OnControlUpdated(CPvlControl* control, ISection* section, int paramId) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override {
    AppendMenuItems(MenuPageOf(CMFamily::kArp, m_mode), items);
  }

  // Writes a scan-zone end, kept on its side of the other end; any other id writes nothing.
  void OrderScanZone(int paramId, int value);
  N97ZoneSlopeBar* GetScanZoneBar(int bar) const { return bar >= 0 && bar < 4 ? m_bars[bar] : nullptr; }

 protected:
  int FindLampColumn(CPvlControl* lamp) override;
  void BuildArpAssign();
  void BuildScanZone();
  void CreateSubTabs();

 private:
  CMMode m_mode;
  N97ZoneSlopeBar* m_bars[4] = {};  // A keys, B keys, A velocities, B velocities
};

}  // namespace N58237

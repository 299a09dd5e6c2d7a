#pragma once
// ProgBasicLayer: the Program Basic page. Its upper half, the layout panel "ProgBasic"
// (data/layouts/program_basic_panel.lay), holds the oscillator mode switch, the scale settings
// and five key zones (OSC1, OSC2, hold, arpeggiator, drum track) drawn as zone bars over a
// keyboard; dragging a bar end edits the zone, and a zone's bottom never passes its top.
// Hidden edit fields bound to the ten zone parameters carry the values and move the bars.
// CProgBasicDrumTrackTabPageLayer: the drum track sub-page, which greys the "DKit" bus choice while
// the drum track program is not a drum program. GUI thread only.
#include <array>
#include <cstdint>

#include "gui/pages/PageIds.h"
#include "gui/pages/ProgEditLayer.h"

class N97ZoneSlopeBar;

namespace N58237 {

class ProgBasicLayer : public ProgEditLayer {
 public:
  static constexpr int kZoneBarId = page_ids::ProgBasicPage::kZoneBars;  // + row
  explicit ProgBasicLayer(IRemoteSynth* synth) : ProgEditLayer(synth) {}

  bool OnCreate() override;
  void RefreshPage() override;
  void HandleParamChanged(ISection* section, int paramId) override;
  void OnControlUpdated(CPvlControl* control, ISection* section, int paramId) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  // Writes the edited end of a zone, stopped at the row's other end.
  void OrderZoneKeys(int paramId, int value);
  N97ZoneSlopeBar* GetZoneBar(int row) const { return row >= 0 && row < 5 ? m_bars[row] : nullptr; }

 private:
  // The panel, its bars found by their ids, and the hidden zone fields.
  void BuildUpperBoxes();
  void CreateSubTabs();
  void ApplyDrumTrackBarRule();

  std::array<N97ZoneSlopeBar*, 5> m_bars{};
};

// A sub-page that holds the drum track's bus list (the Basic page's drum track page, and the Play
// page's "OSC 1/2 & Drum Track" page): "DKit" is greyed in the list while the drum track program is
// no drum program.
class CProgBasicDrumTrackTabPageLayer : public CTabPageLayer {
 public:
  static constexpr int kBusListId = 0x0C0B;
  CProgBasicDrumTrackTabPageLayer(IRemoteSynth* synth, std::string name) : CTabPageLayer(synth, std::move(name)) {
    m_flags.fill(1);
  }
  bool OnCreate() override;
  bool OnDestroy() override;
  void Paint() override;
  void RefreshAll(bool full) override;
  void HandleParamChanged(ISection* section, int paramId) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleCurrentSoundChanged(IRemoteSynth* synth, const uint8_t* bankNumber) override;
  void HandleEasyEditChanged(IRemoteSynth* synth, int value) override;
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;
  void UpdateDrumProgramState();
  void ApplyDrumProgramState();
  const std::array<int, 8>& Flags() const { return m_flags; }

 private:
  ISection* SubSection(int kind, int paramId);
  void ShowFlagsOnList();
  std::array<int, 8> m_flags;
  std::array<uint8_t, 8> m_listFlags{};
};

}  // namespace N58237

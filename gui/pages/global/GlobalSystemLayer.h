#pragma once
// GlobalSystemLayer: the "Basic Setup" page of Global mode. It binds the instrument's system
// settings (tuning, curves, arpeggiator and drum-track switches, preferences, memory protection,
// controllers, MIDI setup and filter) to the Global section and shows the master tune as a
// frequency in its label. Has the "Global Dump" switch. GUI thread only.
#include <cstdint>

#include "gui/pages/global/GlobalPageIds.h"
#include "gui/pages/global/GlobalPageLayerBase.h"

class ZuDropdownList;

namespace N58237 {

class GlobalSystemLayer : public GlobalPageLayerBase {
 public:
  static constexpr int kMasterTuneLabelId = page_ids::SystemPage::kMasterTuneLabel;

  explicit GlobalSystemLayer(IRemoteSynth* synth);
  ~GlobalSystemLayer() override = default;

  bool OnCreate() override;
  void OnControlUpdated(CPvlControl* control, ISection* section, int paramId) override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;

  void UpdateMasterTuneLabel();

 private:
  void BuildBasicSetup();

  uint8_t m_clockItemFlags[5];
  ZuDropdownList* m_midiClockList = nullptr;
};

}  // namespace N58237

#pragma once
// GlobalSoftwareSetupLayer: the first page of Global mode, the editor's own settings in the Setup
// section: what a synchronisation exchanges, the data file loaded at start-up, the automatic local
// control, the MIDI ports and the host MIDI output. The two port lists are filled from the ports
// the link knows and refilled whenever the link connects or disconnects; choosing a port writes
// its name to the Setup section. GUI thread only.
#include "gui/pages/global/GlobalPageIds.h"
#include "gui/pages/global/GlobalPageLayerBase.h"

class ZuDropdownList;

namespace N58237 {

class GlobalSoftwareSetupLayer : public GlobalPageLayerBase {
 public:
  static constexpr int kMidiInListId = page_ids::SoftwareSetupPage::kMidiInList;
  static constexpr int kMidiOutListId = page_ids::SoftwareSetupPage::kMidiOutList;

  explicit GlobalSoftwareSetupLayer(IRemoteSynth* synth);
  ~GlobalSoftwareSetupLayer() override = default;

  bool OnCreate() override;
  void GetMenuItems(std::vector<UtilityMenuItem>& items) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  // Refills both port lists at once; the connection is not queued.
  void OnConnectionChanged(IRemoteSynth* synth, bool connected, bool ready) override;

  void FillMidiInPorts();
  void FillMidiOutPorts();
  const globalpages::PortList& InPortPlan() const { return m_inPlan; }
  const globalpages::PortList& OutPortPlan() const { return m_outPlan; }

 private:
  void FillPorts(ZuDropdownList* list, globalpages::PortList& plan, bool input);

  ZuDropdownList* m_midiInList = nullptr;
  ZuDropdownList* m_midiOutList = nullptr;
  globalpages::PortList m_inPlan;
  globalpages::PortList m_outPlan;
};

}  // namespace N58237

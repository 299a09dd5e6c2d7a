/*
 * Keeps the two port lists in step with the link. Each fill gathers the port names, the open port
 * and the saved name, lets PlanPortList turn them into items and a selection, and keeps that plan
 * next to the list. A later choice arrives only as an index, which the kept plan turns back into a
 * name for the Setup section, so a list and its plan must always be replaced together.
 */
#include "gui/pages/global/GlobalSoftwareSetupLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include "gui/controls/DropdownList.h"
#include "gui/frame/PageQueries.h"
#include "platform/MIDIPort.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {
namespace s = ids::Setup;
}  // namespace

GlobalSoftwareSetupLayer::GlobalSoftwareSetupLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, false) {
  SetSectionKind(SK_SETUP);
}

bool GlobalSoftwareSetupLayer::OnCreate() {
  BuildPanel("GlobalSoftwareSetup");
  // A control that is missing or of another type gives null here, and FillPorts then skips that
  // list. Both lookups must come before the fills.
  m_midiInList = dynamic_cast<ZuDropdownList*>(FindControl(kMidiInListId, 0));
  m_midiOutList = dynamic_cast<ZuDropdownList*>(FindControl(kMidiOutListId, 0));
  FillMidiInPorts();
  FillMidiOutPorts();
  CTabPageLayer::OnCreate();
  return true;
}

void GlobalSoftwareSetupLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kGlobalSoftwareSetup, items);
}

void GlobalSoftwareSetupLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  // The null test is needed: a list that was not found is null too, and a null control would
  // otherwise match it.
  if (control != nullptr && (control == m_midiInList || control == m_midiOutList)) {
    const bool input = control == m_midiInList;
    // The marked item ("(none)" or the saved port that is not open) stores nothing.
    if (auto name = globalpages::PortNameToStore(input ? m_inPlan : m_outPlan, value))
      SetValueText(SK_SETUP, input ? s::kMidiInName : s::kMidiOutName, name->c_str());
  }
  GlobalPageLayerBase::OnControlValueChanged(control, value);
}

bool GlobalSoftwareSetupLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  return EditTabPageLayerBase::OnControlLButtonDown(control, x, y, mods);
}

void GlobalSoftwareSetupLayer::OnConnectionChanged(IRemoteSynth*, bool, bool) {
  TESKA_THREAD_CHECK(GuiThread());
  FillMidiInPorts();
  FillMidiOutPorts();
}

void GlobalSoftwareSetupLayer::FillMidiInPorts() { FillPorts(m_midiInList, m_inPlan, true); }
void GlobalSoftwareSetupLayer::FillMidiOutPorts() { FillPorts(m_midiOutList, m_outPlan, false); }

void GlobalSoftwareSetupLayer::FillPorts(ZuDropdownList* list, globalpages::PortList& plan, bool input) {
  if (list == nullptr) return;
  IRemoteSynth* synth = GetSynth();
  std::vector<std::string> ports;
  const int count = input ? GetMIDIInPortCount(synth) : GetMIDIOutPortCount(synth);
  for (int i = 0; i < count; ++i) {
    std::string name;
    if (input)
      GetMIDIInPortName(name, synth, i);
    else
      GetMIDIOutPortName(name, synth, i);
    ports.push_back(name);
  }
  MIDIPortDesc out, in;
  // Without a synth both descriptors stay as constructed and the saved name stays empty, but a
  // plan is still made.
  if (synth != nullptr) synth->GetConnectionInfo(&out, &in, nullptr, nullptr, nullptr);
  std::string saved;
  if (ISection* setup = synth != nullptr ? synth->GetSetupSection() : nullptr) {
    const DisplayText text = setup->GetValueText(input ? s::kMidiInName : s::kMidiOutName);
    saved = text.Long();
  }
  plan = globalpages::PlanPortList(ports, input ? in.name : out.name, saved);
  list->ClearItems();
  for (const std::string& item : plan.items) list->AddItem(item.c_str(), false);
  list->SetMin(0);
  // Values are indexes into plan.items, so three items give the range 0 to 2.
  list->SetMax(static_cast<int32_t>(plan.items.size()) - 1);
  list->SetValue(plan.selected, true);
}

}  // namespace N58237

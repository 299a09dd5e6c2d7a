#include "gui/pages/global/GlobalSoftwareSetupLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/PageQueries.h"
#include "platform/MIDIPort.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {
namespace s = ids::Setup;
constexpr int kBankStep = s::kProgBSw - s::kProgASw;
}  // namespace

GlobalSoftwareSetupLayer::GlobalSoftwareSetupLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, false) {
  SetSectionKind(SK_SETUP);
}

bool GlobalSoftwareSetupLayer::OnCreate() {
  BuildDataSyncBox();
  BuildMidiSettingsBox();
  BuildLocalControlBox();
  CTabPageLayer::OnCreate();
  return true;
}

void GlobalSoftwareSetupLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kGlobalSoftwareSetup, items);
}

void GlobalSoftwareSetupLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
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
  list->SetMax(static_cast<int32_t>(plan.items.size()) - 1);
  list->SetValue(plan.selected, true);
}

void GlobalSoftwareSetupLayer::BuildDataSyncBox() {
  const int kind = GetSectionKind();
  const int w = SkinWidth(kTitleBarSkin);
  const int half = w / 2 - 1;
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, 9, 5, half, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 5, 5, "Total Recall & Data Sync Settings", 200, 1, -1, bar);
  }
  auto switchBox = [&](int y, int width, int height, int paramId, const char* label, int labelWidth) {
    ZuControlContainer* box = AddBox(kBoxSkin, 9, y, width, height);
    ZuControlCreater c = BoxCreater(box);
    AddCheckBox(c, 10, 7, kind, paramId, label, labelWidth, box);
    return box;
  };
  switchBox(25, half, 27, s::kAllSw, "ALL", 60);
  constexpr int kProgWidth = 190;
  ZuControlContainer* prog = switchBox(53, kProgWidth, 158, s::kProgSw, "PROG", 30);
  {
    ZuControlCreater c = BoxCreater(prog);
    const char* banks[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) {
      const int x = i < 4 ? 30 : 115;
      const int r = i < 4 ? i : i - 4;
      AddCheckBox(c, x, 28 + 26 * r, kind, s::kProgASw + kBankStep * i, banks[i], 60, prog);
    }
  }
  {
    ZuControlContainer* combi = AddBox(kBoxSkin, kProgWidth + 9 + 9, 53, half - kProgWidth - 9, 158);
    ZuControlCreater c = BoxCreater(combi);
    AddCheckBox(c, 10, 7, kind, s::kCombiSw, "COMBI", 30, combi);
    const char* banks[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
      AddCheckBox(c, 30, 28 + 26 * i, kind, s::kCombiASw + kBankStep * i, banks[i], 30, combi);
  }
  switchBox(212, half, 27, s::kMultiSw, "SEQ", 60);
  switchBox(240, half, 27, s::kDrumkitSw, "Drum Kit", 60);
  switchBox(268, half, 27, s::kArpPatSw, "Arpeggio Pattern", 130);
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, 9, 298, 0, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 5, 5, "Auto Load File", 200, 1, -1, bar);
  }
  ZuControlContainer* load = AddBox(kBoxSkin, 9, 318, w, 60);
  ZuControlCreater c = BoxCreater(load);
  AddCheckBox(c, 10, 10, kind, s::kAutoLoadData, "Load data file automatically at starting up", 200, load);
  AddLabel(c, 28, 35, "Data file:", 68, 0, -1, load);
  // The path shown is the bound text row itself.
  AddValueControl(c.CreateStaticText(80, 34, "", 600, 13, 3, 0, 1, s::kAutoLoadFileName, nullptr), kind,
                  s::kAutoLoadFileName, load);
}

void GlobalSoftwareSetupLayer::BuildMidiSettingsBox() {
  const int w = SkinWidth(kTitleBarSkin);
  const int x = w / 2 + 11;
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, x, 55, w / 2 - 11, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 5, 5, "MIDI Settings", 200, 1, -1, bar);
  }
  ZuControlContainer* box = AddBox(kBoxSkin, x, 75, w / 2 - 11, 220);
  ZuControlCreater c = BoxCreater(box);
  AddLabel(c, 10, 16, "MIDI IN Port", 120, 0, -1, box);
  m_midiInList =
      static_cast<ZuDropdownList*>(AddValueControl(c.CreateDropdownList(109, 16, 0, kMidiInListId), 0, -1, box));
  AddLabel(c, 10, 43, "MIDI OUT Port", 120, 0, -1, box);
  m_midiOutList =
      static_cast<ZuDropdownList*>(AddValueControl(c.CreateDropdownList(109, 43, 0, kMidiOutListId), 0, -1, box));
  FillMidiInPorts();
  FillMidiOutPorts();
  AddCheckBox(c, 10, 70, GetSectionKind(), s::kPlugInMidiOut,
              "Send TESKA's MIDI Out data to the host application (VST Plug-In only)", 310, box);
}

void GlobalSoftwareSetupLayer::BuildLocalControlBox() {
  const int w = SkinWidth(kTitleBarSkin);
  const int x = w / 2 + 11;
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, x, 5, w / 2 - 11, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 5, 5, "Local Control", 200, 1, -1, bar);
  }
  ZuControlContainer* box = AddBox(kBoxSkin, x, 25, w / 2 - 11, 27);
  ZuControlCreater c = BoxCreater(box);
  AddCheckBox(c, 10, 7, GetSectionKind(), s::kAutoLocalCtrl, "Auto Local Control", 100, box);
}

}  // namespace N58237

/*
 * Builds the Amp panel and its seven sub-tabs, then keeps OSC2's controls and the keyboard-track
 * keys in step with the section. Changes arrive in OnParamChanged, which lets the base act first
 * and then corrects the key order from stored values. Panel building also ties each envelope graph
 * to a binder, before the first refresh of the bound controls.
 */
#include "gui/pages/ProgAmpLayer.h"

#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/pages/KeyTrackOrder.h"
#include "gui/pages/PageGraphBinders.h"
#include "gui/pages/PagePicturePanel.h"
#include "gui/pages/ProgOscPageRules.h"
#include "gui/pages/ProgOscPanel.h"
#include "gui/pages/ProgPageRules.h"
#include "gui/pages/ProgPitchLayer.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace p = ids::ProgOSC;

}  // namespace

bool ProgAmpLayer::OnCreate() {
  BuildAmpPanel();
  CreateSubTabs();
  RefreshPage();
  RefreshBoundControls(true);
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgAmpLayer::BuildAmpPanel() {
  TESKA_THREAD_CHECK(GuiThread());
  PagePanelOptions options;
  options.kind = GetSectionKind();
  options.atPagePlaces = true;
  // If the panel is not built there are no graphs to tie, but OnCreate still goes on to the tabs.
  if (!BuildPagePicturePanel(this, kAmpPanel, options)) return;
  TieAmpEGGraphs();
}

void ProgAmpLayer::TieAmpEGGraphs() {
  TESKA_THREAD_CHECK(GuiThread());
  for (int osc = 0; osc < 2; ++osc) {
    auto* graph = dynamic_cast<CWyCtrlEnvelopeGraph*>(FindControl(kAmpEgGraphId + osc, 0));
    // Each oscillator has its own graph id and rules: OSC2 takes kAmpEgGraphId + 1 and
    // AmpEgRules(1). A missing graph, or a control of another type, gets no binder.
    if (graph != nullptr) AddEnvelopeBinder(new ZuEnvelopeGraphBinderImpl(this, graph, AmpEgRules(osc)));
  }
}

void ProgAmpLayer::CreateSubTabs() {
  BuildLayoutSubTabs(this, "Tab_Low_Prog_Amp", 130, 76, {1066, 1067, 1068, 1069, 1070, 1071, 1072}, "");
}

void ProgAmpLayer::RefreshPage() {
  TESKA_THREAD_CHECK(GuiThread());
  const bool osc2 = HasOsc2(GetValue(GetSectionKind(), p::kOscMode));
  for (int id : AmpOsc2Controls()) {
    CPvlControl* control = FindControl(id, 0);
    if (control == nullptr) continue;
    if (osc2) {
      control->Enable(true);
    } else {
      control->Disable(true);
    }
  }
}

void ProgAmpLayer::OrderKeyTrackKeys(int paramId, int /*value*/) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!IsKeyTrackKey(paramId, KeyTrackFamily::kAmp)) return;
  const int kind = GetSectionKind();
  // All keys are read from the section, the changed one included, so its new value must be stored
  // before this runs. At most one key is then written.
  const auto write = KeyTrackOrderWrite(paramId, [&](int id) { return GetValue(kind, id); });
  if (write) SetValue(kind, write->paramId, write->value);
}

void ProgAmpLayer::OnParamChanged(ISection* section, int id) {
  TESKA_THREAD_CHECK(GuiThread());
  ProgEditLayer::OnParamChanged(section, id);
  if (IsKeyTrackKey(id, KeyTrackFamily::kAmp)) OrderKeyTrackKeys(id, GetValue(GetSectionKind(), id));
}

void ProgAmpLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) { ProgPitchLayer::AppendOscPageMenu(items); }

int ProgAmpLayer::GetOscGroup() {
  TESKA_THREAD_CHECK(GuiThread());
  return OscGroupOfPage(ProgPageKind::kAmp, SelectedSubTab());
}

}  // namespace N58237

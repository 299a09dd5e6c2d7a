/*
 * Builds the Pitch page in OnCreate: the picture panel comes first, then the sub-tabs, then the
 * refreshes, which need those controls to exist, and last the sink registration. A press on one of
 * the sixteen multisample selectors is kept from the base page and turned into a browser request
 * that carries the selector's parameter id. Everything else, including presses on other controls,
 * goes to the base classes.
 */
#include "gui/pages/ProgPitchLayer.h"

#include <typeinfo>

#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/BindingRules.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/pages/PageGraphBinders.h"
#include "gui/pages/PagePicturePanel.h"
#include "gui/pages/ProgOscPageRules.h"
#include "gui/pages/ProgOscPanel.h"
#include "gui/pages/ProgPageRules.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

constexpr int kOscMode = ids::ProgOSC::kOscMode;
constexpr int kSlots = 8;

// Compares the id with the selector of each of the 2 x 8 slots, so MultisampleSlot stays the one
// source of these ids.
bool IsMultisampleSelector(int id) {
  for (int osc = 0; osc < 2; ++osc) {
    for (int k = 0; k < kSlots; ++k) {
      if (MultisampleSlot(osc, k).multisample == id) return true;
    }
  }
  return false;
}

}  // namespace

bool ProgPitchLayer::OnCreate() {
  BuildPitchPanel();
  CreateSubTabs();
  RefreshPage();
  RefreshBoundControls(true);
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgPitchLayer::BuildPitchPanel() {
  TESKA_THREAD_CHECK(GuiThread());
  PagePanelOptions options;
  options.kind = GetSectionKind();
  // The kind the selectors are built with only draws them; a click asks the mode again.
  options.soundSelectorKind = MultisampleSelectorKind(GetValue(options.kind, kOscMode));
  // Without the panel there is no graph to look up, so the binder is skipped; OnCreate still goes
  // on to the sub-tabs.
  if (!BuildPagePicturePanel(this, "ProgPitch", options)) return;
  TiePitchEGGraph();
}

void ProgPitchLayer::TiePitchEGGraph() {
  TESKA_THREAD_CHECK(GuiThread());
  auto* graph = dynamic_cast<CWyCtrlEnvelopeGraph*>(FindControl(kPitchEgGraphId, 0));
  if (graph != nullptr) AddEnvelopeBinder(new ZuEnvelopeGraphBinderImpl(this, graph, PitchEgRules()));
}

void ProgPitchLayer::CreateSubTabs() {
  // OSC1 multisample setup and pitch, OSC2 the same, then the Pitch EG.
  BuildLayoutSubTabs(this, "Tab_Low_Prog_Pitch", 136, 76, {1044, 1047, 1045, 1048, 1049}, "Background_SubTab_Small");
}

void ProgPitchLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) { AppendOscPageMenu(items); }

void ProgPitchLayer::AppendOscPageMenu(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kProgPitch, items);
}

int ProgPitchLayer::GetOscGroup() {
  TESKA_THREAD_CHECK(GuiThread());
  return OscGroupOfPage(ProgPageKind::kPitch, SelectedSubTab());
}

bool ProgPitchLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  // typeid asks for the exact class: a class derived from ZuSoundSelector gets the base page's
  // handling, as does a selector bound to some other parameter.
  if (control == nullptr || typeid(*control) != typeid(ZuSoundSelector) ||
      !IsMultisampleSelector(control->GetBindingId())) {
    return ProgEditLayer::OnControlLButtonDown(control, x, y, mods);
  }
  // The picker follows the oscillator mode of now, not of the page's build.
  const int type = SoundSelectorBrowserType(MultisampleSelectorKind(GetValue(GetSectionKind(), kOscMode)));
  const ParamBinding binding = FindBindingOf(control);
  // Level 1 is asked first; level 2 serves only when level 1 has no target.
  IBrowserRequestTarget* target = BrowserTargetLevels(1);
  if (target == nullptr) target = BrowserTargetLevels(2);
  // The press counts as handled even when no request can be sent, so it does not fall through to
  // the base page.
  if (type < 0 || binding.paramId == -1 || target == nullptr) return true;
  if (IsParamBrowserType(type)) {
    target->PostParamBrowserRequest(type, GetSectionKind(), binding.paramId);
  } else {
    target->PostSelectBrowserRequest(type, GetSectionKind(), binding.paramId);
  }
  return true;
}

}  // namespace N58237

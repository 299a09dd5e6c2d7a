#include "gui/pages/ProgPitchLayer.h"

#include <string>
#include <typeinfo>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/BindingRules.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/pages/PageGraphBinders.h"
#include "gui/pages/ProgOscPageRules.h"
#include "gui/pages/ProgOscPanel.h"
#include "gui/pages/ProgPageRules.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

constexpr int kOscMode = ids::ProgOSC::kOscMode;
constexpr int kSlots = 8;
constexpr int kOscX[2] = {9, 321};
constexpr int kEgX = 633;
constexpr int kBodyY = 25;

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
  const int titleH = PictureHeight(GetEditorContext(), "Container_Horizontal_1", 20);
  const int kind = GetSectionKind();
  auto title = [&](int x, int width, const char* text) {
    ZuControlContainer* box = AddPanelBox(this, "Container_Horizontal_1", x, 5, width, titleH);
    ZuControlCreater c(GetEditorContext(), GetBackground(), x, 5);
    AddPanelControl(this, c.CreateStaticText(5, 5, text, 80, 13, 1, 0, 1, -1, nullptr), box, 0, -1);
  };
  for (int osc = 0; osc < 2; ++osc) {
    const int x0 = kOscX[osc];
    title(x0, 309, osc == 0 ? "OSC1" : "OSC2");
    ZuControlContainer* body = AddPanelBox(this, "Container_Base", x0, kBodyY, 309, 107);
    ZuControlCreater c(GetEditorContext(), GetBackground(), x0, kBodyY);
    for (int k = 0; k < kSlots; ++k) {
      const int y = 26 + 13 * k - kBodyY;
      const MultisampleSlotIds ids = MultisampleSlot(osc, k);
      const std::string number = std::to_string(k + 1);
      AddPanelControl(this, c.CreateStaticText(10, y + 1, number.c_str(), 15, 11, 0, 0, 1, -1, nullptr), body, 0, -1);
      AddPanelControl(this, c.CreateSwitch(25, y, "Switch_CheckBox", 2, ids.on, 0), body, kind, ids.on);
      AddPanelControl(this, c.CreateDropdownList(41, y, 6, ids.type), body, kind, ids.type);
      // The kind the selector is built with only draws it; a click asks the mode again.
      const int selectorKind = MultisampleSelectorKind(GetValue(kind, kOscMode));
      AddPanelControl(this, c.CreateSoundSelector(113, y, selectorKind, 11, ids.multisample, 0), body, kind,
                      ids.multisample);
    }
  }
  title(kEgX, 174, "Pitch EG");
  AddPanelBox(this, "Container_Base", kEgX, kBodyY, 174, 107);
  ZuControlCreater eg(GetEditorContext(), GetBackground(), kEgX, kBodyY);
  CreatePitchEGGraph(20, 19, eg);
}

void ProgPitchLayer::CreatePitchEGGraph(int x, int y, ZuControlCreater& factory) {
  TESKA_THREAD_CHECK(GuiThread());
  CWyCtrlEnvelopeGraph* graph = factory.CreateLargeEnvelopeGraph(x, y, 0, kPitchEgGraphId);
  if (AddPanelControl(this, graph, nullptr, 0, -1) == nullptr) return;
  graph->SetOwner(this);
  AddEnvelopeBinder(new ZuEnvelopeGraphBinderImpl(this, graph, PitchEgRules()));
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
  if (control == nullptr || typeid(*control) != typeid(ZuSoundSelector) ||
      !IsMultisampleSelector(control->GetBindingId())) {
    return ProgEditLayer::OnControlLButtonDown(control, x, y, mods);
  }
  // The picker follows the oscillator mode of now, not of the page's build.
  const int type = SoundSelectorBrowserType(MultisampleSelectorKind(GetValue(GetSectionKind(), kOscMode)));
  const ParamBinding binding = FindBindingOf(control);
  IBrowserRequestTarget* target = BrowserTargetLevels(1);
  if (target == nullptr) target = BrowserTargetLevels(2);
  if (type < 0 || binding.paramId == -1 || target == nullptr) return true;
  if (IsParamBrowserType(type)) {
    target->PostParamBrowserRequest(type, GetSectionKind(), binding.paramId);
  } else {
    target->PostSelectBrowserRequest(type, GetSectionKind(), binding.paramId);
  }
  return true;
}

}  // namespace N58237

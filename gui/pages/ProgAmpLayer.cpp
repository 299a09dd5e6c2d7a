#include "gui/pages/ProgAmpLayer.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/ControlContainer.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/pages/KeyTrackOrder.h"
#include "gui/pages/PageGraphBinders.h"
#include "gui/pages/ProgOscPageRules.h"
#include "gui/pages/ProgOscPanel.h"
#include "gui/pages/ProgPageRules.h"
#include "gui/pages/ProgPitchLayer.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace p = ids::ProgOSC;

constexpr int kOsc2Offset = p::kOsc2Level - p::kOsc1Level;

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
  const int stripW = PictureWidth(GetEditorContext(), "Container_Horizontal_1", 798);
  const int titleH = PictureHeight(GetEditorContext(), "Container_Horizontal_1", 20);
  const int kind = GetSectionKind();
  auto column = [&](int osc, int* x0, int* w) {
    *x0 = 9 + osc + stripW / 2 * osc;
    *w = stripW / 2 - 2 + osc;
  };
  for (int osc = 0; osc < 2; ++osc) {
    int x0 = 0, w = 0;
    column(osc, &x0, &w);
    AddPanelBox(this, "Container_Horizontal_1", x0, 5, w, titleH);
    ZuControlCreater c(GetEditorContext(), GetBackground(), 0, 0);
    AddPanelControl(this, c.CreateStaticText(x0 + 5, 10, osc == 0 ? "Amp1" : "Amp2", 60, 13, 1, 0, 0, -1, nullptr),
                    nullptr, 0, -1);
  }
  for (int osc = 0; osc < 2; ++osc) {
    int x0 = 0, w = 0;
    column(osc, &x0, &w);
    AddPanelBox(this, "Container_Base", x0, 25, w - 181, 101);
    ZuControlCreater c(GetEditorContext(), GetBackground(), 0, 0);
    for (int j = 0; j < 4; ++j) {
      const AmpValueRow& row = AmpValueRows()[static_cast<size_t>(j)];
      const int y = 35 + 18 * j;
      const int id = row.osc1Id + kOsc2Offset * osc;
      CWyCtrlHorizontalValueBar* bar = c.CreateHorizontalValueBar96(x0 + 80, y, 0, 100, 0, id, row.randomPicture);
      const int h = bar != nullptr ? bar->GetBounds().bottom - bar->GetBounds().top : 13;
      AddPanelControl(this, c.CreateStaticText(x0 + 10, y, row.label, 70, h, 0, 0, 1, -1, nullptr), nullptr, 0, -1);
      AddPanelControl(this, bar, nullptr, kind, id);
    }
    const int egX = x0 + w - 180;
    AddPanelBox(this, "Container_Base", egX, 25, 180, 101);
    ZuControlCreater eg(GetEditorContext(), GetBackground(), egX, 25);
    if (osc == 0) {
      CreateAmpEGGraph1(21, 15, eg);
    } else {
      CreateAmpEGGraph2(21, 15, eg);
    }
  }
}

void ProgAmpLayer::CreateAmpEGGraph1(int x, int y, ZuControlCreater& factory) {
  TESKA_THREAD_CHECK(GuiThread());
  CreateAmpEGGraph(0, x, y, factory);
}

void ProgAmpLayer::CreateAmpEGGraph2(int x, int y, ZuControlCreater& factory) {
  TESKA_THREAD_CHECK(GuiThread());
  CreateAmpEGGraph(1, x, y, factory);
}

void ProgAmpLayer::CreateAmpEGGraph(int osc, int x, int y, ZuControlCreater& factory) {
  CWyCtrlEnvelopeGraph* graph = factory.CreateLargeEnvelopeGraph(x, y, 2, kAmpEgGraphId + osc);
  if (AddPanelControl(this, graph, nullptr, 0, -1) == nullptr) return;
  graph->SetOwner(this);
  AddEnvelopeBinder(new ZuEnvelopeGraphBinderImpl(this, graph, AmpEgRules(osc)));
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

#include "gui/pages/ProgFilterLayer.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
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

constexpr int kPanelWidth = 160;
constexpr uint32_t kFilterAColour = 0xFF0000FF;
constexpr uint32_t kFilterBColour = 0xFF307F20;
constexpr int kRoutingX[2] = {166, 566};
constexpr int kRoutingY = 5;

// The oscillator columns: OSC2 starts half a title strip (and one pixel) to the right.
int OscX(const CEditorContext* context, int osc) {
  return 9 + osc + PictureWidth(context, "Container_Horizontal_1", 798) / 2 * osc;
}

}  // namespace

bool ProgFilterLayer::OnCreate() {
  BuildFilterPanel();
  CreateSubTabs();
  RefreshBoundControls(true);
  UpdateFilterGraph(-1);
  RefreshPage();
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgFilterLayer::BuildFilterPanel() {
  TESKA_THREAD_CHECK(GuiThread());
  const int titleH = PictureHeight(GetEditorContext(), "Container_Horizontal_1", 20);
  const int kind = GetSectionKind();
  for (int osc = 0; osc < 2; ++osc) {
    const int x0 = OscX(GetEditorContext(), osc);
    ZuControlContainer* box = AddPanelBox(this, "Container_Horizontal_1", x0, 5, kPanelWidth, titleH);
    ZuControlCreater c(GetEditorContext(), GetBackground(), x0, 5);
    AddPanelControl(this, c.CreateStaticText(5, 5, osc == 0 ? "Filter1" : "Filter2", 100, 13, 1, 0, 1, -1, nullptr),
                    box, 0, -1);
  }
  for (int osc = 0; osc < 2; ++osc) {
    const int x0 = OscX(GetEditorContext(), osc);
    ZuControlContainer* routing = AddPanelBox(this, "Container_Base", x0, 25, kPanelWidth, 21);
    ZuControlCreater r(GetEditorContext(), GetBackground(), x0, 25);
    AddPanelControl(this, r.CreateStaticText(10, 4, "Routing", 40, 13, 0, 0, 1, -1, nullptr), routing, 0, -1);
    const int routingId = FilterRoutingParam(osc);
    AddPanelControl(this, r.CreateDropdownList(54, 4, 4, routingId), routing, kind, routingId);
    AddPanelBox(this, "Container_Base", x0, 47, kPanelWidth, 79);
    ZuControlCreater eg(GetEditorContext(), GetBackground(), x0, 47);
    CreateFilterEGGraph(osc, 12, 7, eg);
  }
  for (int osc = 0; osc < 2; ++osc) {
    const int bx = osc == 0 ? 170 : 570;
    ZuControlContainer* curves = AddPanelBox(this, "Container_Base", bx, 5, osc == 0 ? 236 : 237, 121);
    ZuControlCreater c(GetEditorContext(), GetBackground(), bx, 5);
    CreateFilterGraphs(osc, 118, 11, 58, c);
    for (int f = 0; f < 2; ++f) {
      const int y = 11 + 58 * f;
      const int typeId = FilterCurve(2 * osc + f).type;
      AddPanelControl(this, c.CreateStaticText(10, y, f == 0 ? "Filter A" : "Filter B", 40, 13, 0, 0, 1, -1, nullptr),
                      curves, 0, -1);
      AddPanelControl(this, c.CreateDropdownList(52, y, 7, typeId), curves, kind, typeId);
    }
  }
}

void ProgFilterLayer::CreateFilterEGGraph(int osc, int x, int y, ZuControlCreater& factory) {
  TESKA_THREAD_CHECK(GuiThread());
  m_filterEgOsc = osc;
  CWyCtrlEnvelopeGraph* graph = factory.CreateLargeEnvelopeGraph(x, y, 1, kFilterEgGraphId + osc);
  if (AddPanelControl(this, graph, nullptr, 0, -1) == nullptr) return;
  graph->SetOwner(this);
  AddEnvelopeBinder(new ZuEnvelopeGraphBinderImpl(this, graph, FilterEgRules(osc)));
}

void ProgFilterLayer::CreateFilterGraphs(int osc, int x, int y, int rowStep, ZuControlCreater& factory) {
  TESKA_THREAD_CHECK(GuiThread());
  for (int f = 0; f < 2; ++f) {
    const int g = 2 * osc + f;
    CWyCtrlRV02FilterGraph* graph = factory.CreateSmallFilterGraph(
        x, y + rowStep * f, f == 0 ? kFilterAColour : kFilterBColour, kFilterCurveGraphId + g);
    if (AddPanelControl(this, graph, nullptr, 0, -1) == nullptr) continue;
    // Not bound: the page moves the values between the curve and the parameters.
    graph->SetOwner(this);
    m_graphs[static_cast<size_t>(g)] = graph;
  }
}

void ProgFilterLayer::CreateSubTabs() {
  BuildLayoutSubTabs(this, "Tab_Low_Prog_Filter", 130, 76, {1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057}, "");
}

void ProgFilterLayer::UpdateFilterGraph(int paramId) {
  TESKA_THREAD_CHECK(GuiThread());
  const FilterUpdate update = FilterUpdateOf(paramId);
  switch (update.kind) {
    case FilterUpdateKind::kRouting:
      UpdateRoutingControls(paramId);
      break;
    case FilterUpdateKind::kType:
      UpdateFilterType(paramId);
      break;
    case FilterUpdateKind::kHandle:
      UpdateFilterPoint(update.target);
      break;
    case FilterUpdateKind::kAll:
      UpdateRoutingControls(FilterRoutingParam(0));
      UpdateRoutingControls(FilterRoutingParam(1));
      for (int g = 0; g < 4; ++g) UpdateFilterType(FilterCurve(g).type);
      for (int g = 0; g < 4; ++g) UpdateFilterPoint(g);
      break;
    case FilterUpdateKind::kNothing:
      break;
  }
}

void ProgFilterLayer::UpdateFilterType(int paramId) {
  TESKA_THREAD_CHECK(GuiThread());
  const FilterUpdate update = FilterUpdateOf(paramId);
  if (update.kind != FilterUpdateKind::kType) return;
  if (CWyCtrlRV02FilterGraph* graph = GetFilterGraph(update.target)) {
    graph->SetFilterType(GetValue(GetSectionKind(), paramId), true);
  }
}

void ProgFilterLayer::UpdateFilterPoint(int g) {
  TESKA_THREAD_CHECK(GuiThread());
  CWyCtrlRV02FilterGraph* graph = GetFilterGraph(g);
  if (graph == nullptr) return;
  const FilterCurveParams ids = FilterCurve(g);
  const int kind = GetSectionKind();
  const FilterPoint handle =
      FilterHandle(GetValue(kind, ids.cutoff), GetValue(kind, ids.resonance), GetValue(kind, ids.fixed));
  graph->SetPoint(0, &handle, true);
}

void ProgFilterLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  TESKA_THREAD_CHECK(GuiThread());
  const int g = control != nullptr ? FilterCurveOfControl(control->GetBindingId()) : -1;
  if (g < 0 || m_graphs[static_cast<size_t>(g)] != control) {
    ZuSynthLayer::OnControlDataChanged(control, data);
    return;
  }
  if (data == nullptr) return;
  const FilterCurveParams ids = FilterCurve(g);
  const int kind = GetSectionKind();
  const FilterPoint& reported = *static_cast<const FilterPoint*>(data);
  const FilterCurveEdit edit = EditFilterCurve(reported, GetValue(kind, ids.fixed));
  SetValue(kind, ids.cutoff, edit.cutoff);
  SetValue(kind, ids.resonance, edit.resonance);
  m_graphs[static_cast<size_t>(g)]->SetPoint(edit.handle.index, &edit.handle, true);
}

void ProgFilterLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  ZuSynthLayer::OnControlValueChanged(control, value);
  if (control != nullptr && OscOfFilterRouting(control->GetBindingId()) >= 0) {
    UpdateRoutingControls(control->GetBindingId());
  }
}

void ProgFilterLayer::UpdateRoutingControls(int routingParamId) {
  TESKA_THREAD_CHECK(GuiThread());
  const int osc = OscOfFilterRouting(routingParamId);
  if (osc < 0) return;
  const int kind = GetSectionKind();
  const int mode = GetValue(kind, p::kOscMode);
  const bool enabled = FilterBEnabled(osc, mode, GetValue(kind, routingParamId));
  const int graph = 2 * osc + 1;
  for (CPvlControl* control : {FindControl(FilterCurve(graph).type, 0), static_cast<CPvlControl*>(m_graphs[graph])}) {
    if (control == nullptr) continue;
    if (enabled) {
      control->Enable(true);
    } else {
      control->Disable(true);
    }
  }
  DrawRoutingImage(osc == 1);
}

void ProgFilterLayer::DrawRoutingImage(bool /*osc2*/) {
  TESKA_THREAD_CHECK(GuiThread());
  // The frames are drawn by the overlay, under the curve graphs: a repaint of the visible page
  // draws the new frame in its place (drawing it straight over the old one would stack the dimmed
  // OSC2 frame and cover the curves). A hidden page draws it at its next paint.
  if (IsVisible()) RequestRepaint();
}

void ProgFilterLayer::DrawRoutingFrame(CPvlDrawContext* context, int osc) {
  CPvlBmp* picture = ContextBitmap(GetEditorContext(), "Image_FilterRouting");
  if (context == nullptr || picture == nullptr) return;
  const int frameH = picture->GetHeight() / 4;
  const int frame = RoutingFrame(GetValue(GetSectionKind(), FilterRoutingParam(osc)));
  const int x = kRoutingX[osc], w = picture->GetWidth();
  if (osc == 0) {
    context->DrawBmp(x, kRoutingY, w, frameH, picture, 0, frame * frameH);
    return;
  }
  CPvlControl* list = FindControl(FilterRoutingParam(1), 0);
  const float alpha = Osc2RoutingAlpha(list != nullptr && list->IsEnabled());
  context->DrawBmpAlpha(x, kRoutingY, w, frameH, picture, alpha, 0, frame * frameH);
}

void ProgFilterLayer::PaintOverlay(CPvlDrawContext* context) {
  DrawRoutingFrame(context, 0);
  DrawRoutingFrame(context, 1);
}

void ProgFilterLayer::RefreshPage() {
  UpdateRoutingControls(FilterRoutingParam(0));
  if (m_filterEgOsc != 0) {
    const bool osc2 = HasOsc2(GetValue(GetSectionKind(), p::kOscMode));
    for (int id : FilterOsc2Controls()) {
      CPvlControl* control = FindControl(id, 0);
      if (control == nullptr) continue;
      if (osc2) {
        control->Enable(true);
      } else {
        control->Disable(true);
      }
    }
  }
  UpdateRoutingControls(FilterRoutingParam(1));
}

void ProgFilterLayer::OrderKeyTrackKeys(int paramId, int /*value*/) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!IsKeyTrackKey(paramId, KeyTrackFamily::kFilter)) return;
  const int kind = GetSectionKind();
  const auto write = KeyTrackOrderWrite(paramId, [&](int id) { return GetValue(kind, id); });
  if (write) SetValue(kind, write->paramId, write->value);
}

void ProgFilterLayer::OnParamChanged(ISection* section, int id) {
  TESKA_THREAD_CHECK(GuiThread());
  UpdateFilterGraph(id);
  ProgEditLayer::OnParamChanged(section, id);
  if (IsKeyTrackKey(id, KeyTrackFamily::kFilter)) OrderKeyTrackKeys(id, GetValue(GetSectionKind(), id));
}

void ProgFilterLayer::OnSectionChanged(ISection* section) {
  TESKA_THREAD_CHECK(GuiThread());
  UpdateFilterGraph(-1);
  ProgEditLayer::OnSectionChanged(section);
}

void ProgFilterLayer::OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) {
  TESKA_THREAD_CHECK(GuiThread());
  if (mode == GetSectionKind()) UpdateFilterGraph(-1);
  EditTabPageLayerBase::OnSoundDataChanged(synth, mode, sound);
}

void ProgFilterLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) { ProgPitchLayer::AppendOscPageMenu(items); }

int ProgFilterLayer::GetOscGroup() {
  TESKA_THREAD_CHECK(GuiThread());
  return OscGroupOfPage(ProgPageKind::kFilter, SelectedSubTab());
}

}  // namespace N58237

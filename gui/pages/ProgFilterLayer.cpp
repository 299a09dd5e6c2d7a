/*
 * Runs the filter page, where four curve graphs, two envelope graphs and the routing pictures
 * mirror the parameters of the edited program. Parameter changes enter through OnParamChanged, and
 * UpdateFilterGraph sorts them by id into a routing, type or handle update. Dragging a curve
 * handle goes the other way, through OnControlDataChanged, which writes cutoff and resonance.
 * Enabling has two layers, the oscillator mode for OSC2 and the routing for filter B, and
 * RefreshPage applies them in that order. The routing pictures are not controls; they are painted
 * in PaintOverlay from the current values.
 */
#include "gui/pages/ProgFilterLayer.h"

#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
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

// Left edges of the two routing pictures, indexed by oscillator: 0 is OSC1, 1 is OSC2.
constexpr int kRoutingX[2] = {166, 566};
constexpr int kRoutingY = 5;

}  // namespace

// The panel comes first because the later steps look up its controls and the graphs kept in
// m_graphs. UpdateFilterGraph(-1) then gives the curves their types and handles, which no binder
// does for them.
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
  PagePanelOptions options;
  options.kind = GetSectionKind();
  if (!BuildPagePicturePanel(this, "ProgFilter", options)) return;
  TieFilterGraphs();
}

void ProgFilterLayer::TieFilterGraphs() {
  TESKA_THREAD_CHECK(GuiThread());
  for (int osc = 0; osc < 2; ++osc) {
    auto* graph = dynamic_cast<CWyCtrlEnvelopeGraph*>(FindControl(kFilterEgGraphId + osc, 0));
    if (graph != nullptr) AddEnvelopeBinder(new ZuEnvelopeGraphBinderImpl(this, graph, FilterEgRules(osc)));
  }
  // Not bound: the page moves the values between each curve and its parameters.
  for (int g = 0; g < 4; ++g) {
    // Two curves per oscillator, filter A before B: index 2 is filter A of OSC2. An entry stays
    // null when the panel has no such graph, so users of m_graphs must allow for null.
    m_graphs[static_cast<size_t>(g)] = dynamic_cast<CWyCtrlRV02FilterGraph*>(FindControl(kFilterCurveGraphId + g, 0));
  }
}

void ProgFilterLayer::CreateSubTabs() {
  BuildLayoutSubTabs(this, "Tab_Low_Prog_Filter", 130, 76, {1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057}, "");
}

// FilterUpdateOf classifies the id; a parameter that touches none of the curves or routings falls
// through to kNothing.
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

// Places the handle of curve g from its stored cutoff, resonance and fixed values. This is the
// parameter-to-graph direction; OnControlDataChanged does the reverse.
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
  // Both the binding id and the pointer must match a kept curve. Other controls, such as the
  // envelope graphs, go to the base class.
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
  // EditFilterCurve may return a handle that differs from the reported point, so it is set back on
  // the graph to keep the curve in line with the values just written.
  m_graphs[static_cast<size_t>(g)]->SetPoint(edit.handle.index, &edit.handle, true);
}

void ProgFilterLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  ZuSynthLayer::OnControlValueChanged(control, value);
  if (control != nullptr && OscOfFilterRouting(control->GetBindingId()) >= 0) {
    UpdateRoutingControls(control->GetBindingId());
  }
}

// Enables or greys filter B's type list and curve for the oscillator that owns this routing
// parameter; ids that are no routing parameter are ignored.
void ProgFilterLayer::UpdateRoutingControls(int routingParamId) {
  TESKA_THREAD_CHECK(GuiThread());
  const int osc = OscOfFilterRouting(routingParamId);
  if (osc < 0) return;
  const int kind = GetSectionKind();
  const int mode = GetValue(kind, p::kOscMode);
  const bool enabled = FilterBEnabled(osc, mode, GetValue(kind, routingParamId));
  // Filter B's curve: 1 for OSC1, 3 for OSC2.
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
  // The picture holds four frames stacked vertically. With a height of 200 each frame is 50 high,
  // and frame 2 is read from source row 100.
  const int frameH = picture->GetHeight() / 4;
  const int frame = RoutingFrame(GetValue(GetSectionKind(), FilterRoutingParam(osc)));
  const int x = kRoutingX[osc], w = picture->GetWidth();
  if (osc == 0) {
    context->DrawBmp(x, kRoutingY, w, frameH, picture, 0, frame * frameH);
    return;
  }
  CPvlControl* list = FindControl(FilterRoutingParam(1), 0);
  // OSC2's picture takes its opacity from the enabled state of its routing list, so the list must
  // be enabled or greyed before the repaint.
  const float alpha = Osc2RoutingAlpha(list != nullptr && list->IsEnabled());
  context->DrawBmpAlpha(x, kRoutingY, w, frameH, picture, alpha, 0, frame * frameH);
}

void ProgFilterLayer::PaintOverlay(CPvlDrawContext* context) {
  DrawRoutingFrame(context, 0);
  DrawRoutingFrame(context, 1);
}

void ProgFilterLayer::RefreshPage() {
  UpdateRoutingControls(FilterRoutingParam(0));
  // Once the OSC2 Filter EG graph is built, the OSC2 controls follow the oscillator mode.
  if (FindControl(kFilterEgGraphId + 1, 0) != nullptr) {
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
  // Must follow the loop above: the loop goes by oscillator mode alone, and this call then applies
  // OSC2's routing to filter B and requests a repaint with the list's new state.
  UpdateRoutingControls(FilterRoutingParam(1));
}

// KeyTrackOrderWrite looks at the changed key and its neighbours through the reader passed in and
// yields at most one correcting write, or none when the order already holds. The value argument is
// unused; the stored value is read instead.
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
  // Runs last, after the curves and the base class have handled the change itself.
  if (IsKeyTrackKey(id, KeyTrackFamily::kFilter)) OrderKeyTrackKeys(id, GetValue(GetSectionKind(), id));
}

void ProgFilterLayer::OnSectionChanged(ISection* section) {
  TESKA_THREAD_CHECK(GuiThread());
  UpdateFilterGraph(-1);
  ProgEditLayer::OnSectionChanged(section);
}

void ProgFilterLayer::OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) {
  TESKA_THREAD_CHECK(GuiThread());
  // Sound data for another section kind leaves the curves alone, but the base class still hears of
  // it.
  if (mode == GetSectionKind()) UpdateFilterGraph(-1);
  EditTabPageLayerBase::OnSoundDataChanged(synth, mode, sound);
}

void ProgFilterLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) { ProgPitchLayer::AppendOscPageMenu(items); }

// The answer depends on the selected sub-tab, which is -1 when the page has no sub-tab bar.
int ProgFilterLayer::GetOscGroup() {
  TESKA_THREAD_CHECK(GuiThread());
  return OscGroupOfPage(ProgPageKind::kFilter, SelectedSubTab());
}

}  // namespace N58237

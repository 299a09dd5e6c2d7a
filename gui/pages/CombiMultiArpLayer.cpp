/*
 * Builds the two arpeggiator panels and the setup sub-tabs, then keeps the scan-zone ends and
 * their bars in step. Edits from a field, from typed text or from a bar handle all meet in
 * OrderScanZone, which settles the value against the zone's other end before storing it. The way
 * back is OnControlUpdated, which reads the stored value and moves the matching bar. The bars must
 * therefore be in m_bars before an update can show on them, and the lamp list must be filled in
 * column order for FindLampColumn to work.
 */
#include "gui/pages/CombiMultiArpLayer.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/ControlContainer.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "gui/pages/PagePicturePanel.h"
#include "gui/pages/ZoneRules.h"
#include "model/Section.h"
#include "model/StringConverter.h"

namespace N58237 {

namespace {

// Place of the first hidden scan-zone field and the step to the next: field 0 lies at x 1254,
// field 7 at 1254 + 7 * 50 = 1604.
constexpr int kProxyX = 1254, kProxyY = 1025, kProxyPitch = 50;

}  // namespace

CombiMultiArpLayer::CombiMultiArpLayer(IRemoteSynth* synth, CMMode mode)
    : CombiMultiLayerBase(synth, SectionKindOf(mode), false), m_mode(mode) {}

// The base's step comes last, so that it finds the lamps, bars and sub-tabs in place.
bool CombiMultiArpLayer::OnCreate() {
  BuildArpAssign();
  BuildScanZone();
  CreateSubTabs();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiArpLayer::BuildArpAssign() {
  std::vector<PagePanelBox> boxes;
  PagePanelOptions options;
  options.kind = GetSectionKind();
  options.boxes = &boxes;
  // The builder reports the boxes it made through options.boxes; the lamps can only be collected
  // from them once it has returned.
  BuildPagePicturePanel(this, m_mode == CMMode::kCombi ? "CombiArpAssign" : "MultiArpAssign", options);
  // The cells come in timbre order, so the lamps join the lamp list in that order.
  for (const PagePanelBox& box : boxes) {
    AddIndicatorsOf(box.box);
  }
}

void CombiMultiArpLayer::BuildScanZone() {
  BuildPagePicturePanel(this, "ArpScanZone", GetSectionKind());
  for (int i = 0; i < 4; ++i) {
    auto* bar = dynamic_cast<N97ZoneSlopeBar*>(FindControl(kScanZoneBarId + i, 0));
    // A bar that is absent, of another class or not created leaves its m_bars entry null, and
    // OnControlUpdated then skips it.
    if (bar == nullptr || !bar->IsCreated()) continue;
    // The velocity bars start at 1: no note has velocity 0.
    ZoneSlopeBarParams params = bar->Params();
    params.minimum = i >= 2 ? 1 : 0;
    params.maximum = 127;
    // Made again over the new range (which also sets where each key lies); that hides it.
    bar->Create(&params, kScanZoneBarId + i, 0);
    bar->Show(false);
    m_bars[i] = bar;
  }
  // Fields outside the page (right of and below the zone box), bound to the eight scan-zone ends:
  // their refresh moves the bars.
  ZuControlCreater c(GetEditorContext(), GetBackground(), 0, 0);
  // The order sets which field stands where in the row and which is refreshed first; each type
  // from 27 to 34 appears once.
  static const int kProxyTypes[] = {28, 27, 30, 29, 32, 31, 34, 33};
  for (size_t k = 0; k < std::size(kProxyTypes); ++k) {
    const int id = GetParamIdForControl(kProxyTypes[k], 0, 0);
    CPvlCtrlCharEditText* field = c.CreateEditText(kProxyX + kProxyPitch * int(k), kProxyY, 40, 13, id, false);
    if (field == nullptr) continue;
    AddControl(field, false);
    field->Show(false);
    field->SetOwner(this);
    Bind(field, GetSectionKind(), id);
    RefreshControl(field, true);
  }
  // Runs with m_bars filled: an update that came while the panel was being built found a null bar
  // and was dropped.
  RefreshBoundControls(true);
}

void CombiMultiArpLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_Combi_ARP", 130, 76) || m_subTabs == nullptr) return;
  // Combination takes layout layers 1083 and 1084, Multi 1098 and 1099.
  const int first = GetSectionKind() == 0 ? 1083 : 1098;
  for (int i = 0; i < 2; ++i) {
    auto* page = new CTabPageLayer(GetSynth(), "Background_SubTab");
    page->SetSectionKind(GetSectionKind());
    const LayoutRecord* row = FindLayoutLayer(first + i);
    // A page whose row is not found or cannot be built is freed here and gets no tab; the loop
    // still tries the other one.
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "Background_SubTab")) {
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
  }
}

void CombiMultiArpLayer::PaintOverlay(CPvlDrawContext* context) {
  if (context == nullptr) return;
  // Each picture is drawn at its own size, and one the editor context does not have is left out
  // without stopping the other.
  for (auto [name, x, y] : {std::tuple{"Image_Keyboard", 270, 54}, std::tuple{"Image_VelocityScale_mini", 270, 109}}) {
    CPvlBmp* picture = ContextBitmap(GetEditorContext(), name);
    if (picture != nullptr) context->DrawBmp(x, y, picture->GetWidth(), picture->GetHeight(), picture, 0, 0);
  }
}

// The index in m_indicators is the column, so the third lamp added gives 2; a control that is not
// in the list gives -1.
int CombiMultiArpLayer::FindLampColumn(CPvlControl* lamp) {
  const auto it = std::find(m_indicators.begin(), m_indicators.end(), lamp);
  return it != m_indicators.end() ? int(it - m_indicators.begin()) : -1;
}

// Only the edited end is written. The partner's stored value is read as the limit and stays as it
// is.
void CombiMultiArpLayer::OrderScanZone(int paramId, int value) {
  TESKA_THREAD_CHECK(GuiThread());
  ScanZoneEnd end{};
  if (!FindScanZoneEnd(m_mode, paramId, &end)) return;
  const int partner = GetValue(GetSectionKind(), end.partnerId);
  SetValue(GetSectionKind(), paramId, OrderScanZoneValue(end.top, value, partner));
}

void CombiMultiArpLayer::OnControlUpdated(CPvlControl* /*control*/, ISection* /*section*/, int paramId) {
  ScanZoneEnd end{};
  if (!FindScanZoneEnd(m_mode, paramId, &end) || m_bars[end.bar] == nullptr) return;
  N97ZoneSlopeBar* bar = m_bars[end.bar];
  // Read back from the section, because OrderScanZone may have stored another value than the one
  // entered.
  const int value = GetValue(GetSectionKind(), paramId);
  // The scan zones have no fades: each slope mark sits on its end.
  if (end.top) {
    bar->SetTopSlopeKey(value, true);
    bar->SetTopKey(value, true);
  } else {
    bar->SetBottomSlopeKey(value, true);
    bar->SetBottomKey(value, true);
  }
}

void CombiMultiArpLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  // Scan-zone ends are taken out ahead of the base handler, so that their raw value is not passed
  // on without being ordered.
  if (control != nullptr && FindScanZoneEnd(m_mode, control->GetBindingId(), nullptr)) {
    OrderScanZone(control->GetBindingId(), value);
    return;
  }
  ZuSynthLayer::OnControlValueChanged(control, value);
}

void CombiMultiArpLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr || data == nullptr) return;
  const int id = control->GetBindingId();
  // For a bar the binding id names the bar itself, not a parameter; bar and handle together pick
  // the parameter to write.
  if (const int bar = ScanZoneBarOfControl(id); bar >= 0) {
    const auto* handle = static_cast<const ZoneSlopeHandle*>(data);
    // Handles 0 and 1 are the ends; the slope handles 2 and 3 write nothing.
    if (handle->code == 0 || handle->code == 1)
      OrderScanZone(ScanZoneParamId(m_mode, bar, handle->code == 1), handle->value);
    return;
  }
  // Matches this exact class, so a control derived from the edit field goes on to the base
  // handler. Every plain edit field ends here, whether or not something was written.
  if (typeid(*control) == typeid(CPvlCtrlCharEditText)) {
    ParamInfo info{};
    const IStringConverter* converter = GetParamInfo(&info, GetSectionKind(), id) ? info.converter : nullptr;
    // A text that names no value (an emptied field) writes nothing; the field shows the stored one.
    const std::optional<int> value = ZoneTextValue(static_cast<const char*>(data), converter);
    if (value && FindScanZoneEnd(m_mode, id, nullptr)) OrderScanZone(id, *value);
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

}  // namespace N58237

/*
 * Keeps the drum track's key and velocity bars in step with the stored zone ends, on a page made
 * from a layout panel. Edits from a field, typed text or a bar handle meet in the ClampZoneValue
 * method, which orders the value against its partner before storing it; OnControlUpdated brings
 * stored values back to the bars. The bars are looked up while the panel is built and stay null
 * when it has none, so each use tests for that.
 */
#include "gui/pages/CombiMultiCommonLayer.h"

#include <typeinfo>

#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/framework/EditorContext.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/pages/CombiMultiCommonRules.h"
#include "gui/pages/PagePicturePanel.h"
#include "model/StringConverter.h"

namespace N58237 {

bool CombiMultiCommonLayer::OnCreate() {
  BuildCommonPanel();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiCommonLayer::BuildCommonPanel() {
  TESKA_THREAD_CHECK(GuiThread());
  const int kind = GetSectionKind();
  BuildPagePicturePanel(this, kind == 4 ? "MultiCommon" : "CombiCommon", kind);
  // A velocity zone starts at 1, a key zone at 0.
  for (int b = 0; b < 2; ++b) {
    m_zoneBars[b] = dynamic_cast<N97ZoneSlopeBar*>(FindControl(b == 0 ? kCommonKeyBarId : kCommonVelocityBarId, 0));
    if (m_zoneBars[b] == nullptr) continue;
    m_zoneBars[b]->SetMin(b == 0 ? 0 : 1);
    m_zoneBars[b]->SetMax(127);
  }
  // The bars have their ranges by now, so the stored ends are drawn on the right scale; the
  // trigger mode then decides whether they are enabled.
  RefreshBoundControls(true);
  UpdateZoneBarsEnabled();
}

void CombiMultiCommonLayer::ClampZoneValue(int paramId, int value) {
  TESKA_THREAD_CHECK(GuiThread());
  const int kind = GetSectionKind();
  // The qualified name reaches the free function, which this method would otherwise hide. The
  // lambda lets the rules read the partner's stored value without knowing the section, and an
  // empty result means there is nothing to store.
  const auto write = ::N58237::ClampZoneValue(kind, paramId, value, [&](int id) { return GetValue(kind, id); });
  if (write) SetValue(kind, paramId, *write);
}

void CombiMultiCommonLayer::UpdateZoneBarsEnabled() {
  TESKA_THREAD_CHECK(GuiThread());
  // Without a synth there is no trigger mode to read, so the bars keep their state.
  if (GetSynth() == nullptr) return;
  const bool enabled = CommonZoneBarsEnabled(GetValue(GetSectionKind(), GetParamIdForControl(kCommonTriggerMode)));
  for (N97ZoneSlopeBar* bar : m_zoneBars) {
    // This runs on every RefreshTrackState, so a bar already in the wanted state is left alone.
    if (bar == nullptr || bar->IsEnabled() == enabled) continue;
    if (enabled) {
      bar->Enable(true);
    } else {
      bar->Disable(true);
    }
  }
}

void CombiMultiCommonLayer::OnControlUpdated(CPvlControl* /*control*/, ISection* /*section*/, int paramId) {
  bool bottom = false;
  const int b = CommonZoneBarOf(GetSectionKind(), paramId, &bottom);
  // An id that is no zone end gives bar -1, for which GetZoneBar answers null; one test thus
  // covers that case and an absent bar.
  N97ZoneSlopeBar* bar = GetZoneBar(b);
  if (bar == nullptr) return;
  const int value = GetValue(GetSectionKind(), paramId);
  if (bottom) {
    bar->SetBottomSlopeKey(value, true);
    bar->SetBottomKey(value, true);
  } else {
    bar->SetTopSlopeKey(value, true);
    bar->SetTopKey(value, true);
  }
}

void CombiMultiCommonLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return;
  const int id = control->GetBindingId();
  // Zone ends stop here, so that the base handler does not get a value that has not been clamped.
  if (CommonZoneBarOf(GetSectionKind(), id) >= 0) {
    ClampZoneValue(id, value);
    return;
  }
  ZuSynthLayer::OnControlValueChanged(control, value);
}

void CombiMultiCommonLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr || data == nullptr) return;
  const int kind = GetSectionKind();
  const int id = control->GetBindingId();
  if (id == kCommonKeyBarId || id == kCommonVelocityBarId) {
    const auto* handle = static_cast<const ZoneSlopeHandle*>(data);
    // Handle 0 is the bottom and 1 the top; another code, such as that of a slope handle, gives -1
    // and writes nothing.
    const int paramId = CommonZoneParamOfHandle(kind, id == kCommonKeyBarId ? 0 : 1, handle->code);
    if (paramId >= 0) ClampZoneValue(paramId, handle->value);
    return;
  }
  // Only this exact class is taken; controls derived from it go to the base handler.
  if (typeid(*control) == typeid(CPvlCtrlCharEditText)) {
    ParamInfo info{};
    const IStringConverter* converter = GetParamInfo(&info, kind, id) ? info.converter : nullptr;
    // A text that names no value (an emptied field) writes nothing; the field shows the stored one.
    const std::optional<int> value = ZoneTextValue(static_cast<const char*>(data), converter);
    if (value && CommonZoneBarOf(kind, id) >= 0) ClampZoneValue(id, *value);
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

// The kinds 0 and 4 must match those the leaf constructors pass to the base, since the other
// methods work with GetSectionKind().
int CombiCommonLayer::GetParamIdForControl(int type) { return CommonParamId(0, type); }
int MultiCommonLayer::GetParamIdForControl(int type) { return CommonParamId(4, type); }

void CombiCommonLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kCombiCommon, items);
}
void MultiCommonLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kMultiCommon, items);
}

}  // namespace N58237

#include "gui/pages/CombiMultiCommonLayer.h"

#include <cstdio>
#include <typeinfo>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/pages/CombiMultiCommonRules.h"
#include "model/StringConverter.h"

namespace N58237 {

namespace {

int WidthOf(CPvlBmp* bmp, int fallback) { return bmp != nullptr ? bmp->GetWidth() : fallback; }
int HeightOf(CPvlBmp* bmp, int fallback) { return bmp != nullptr ? bmp->GetHeight() : fallback; }

}  // namespace

bool CombiMultiCommonLayer::OnCreate() {
  BuildCommonPanel();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiCommonLayer::BuildCommonPanel() {
  TESKA_THREAD_CHECK(GuiThread());
  const int kind = GetSectionKind();
  CPvlBmp* strip = ContextBitmap(GetEditorContext(), "Container_Horizontal_1");
  const int h = HeightOf(strip, 20);
  const int w = WidthOf(ContextBitmap(GetEditorContext(), "Container_Base"), 798);
  const int q = w / 4;

  auto box = [&](const char* picture, int x, int y, int width, int height) {
    return AddPictureBox(picture, x, y, width, height);
  };
  ZuControlContainer* boxes[6] = {
      box("Container_Horizontal_1", 9, 5, 0, 0),
      box("Container_Base", 9, h + 5, q, 210),
      box("Container_Base", q + 10, h + 5, 3 * q + 1, 210),
      box("Container_Horizontal_1", 9, h + 218, 0, 0),
      box("Container_Base", 9, 2 * h + 218, 2 * q, 135),
      box("Container_Base", w / 2 + 9, 2 * h + 218, w / 2, 135),
  };

  // A label (style 0 unless given), added to its box only where asked.
  auto label = [&](int b, int x, int y, const char* text, int width = 70, int style = 0, bool child = false) {
    ZuControlCreater creater(GetEditorContext(), GetBackground(), boxes[b]->x, boxes[b]->y);
    CPvlControl* control = creater.CreateStaticText(x, y, text, width, 13, style, 0, 1, -1, nullptr);
    if (control == nullptr) return;
    AddControl(control, false);
    if (child) boxes[b]->AddChild(control);
    control->Show(false);
  };
  // A bound control of a type: added, listened to, shown, bound and refreshed at once.
  auto bound = [&](int b, CPvlControl* control, int type, bool child = false) {
    if (control == nullptr) return;
    AddControl(control, false);
    if (child) boxes[b]->AddChild(control);
    control->SetOwner(this);
    control->Show(false);
    const int id = GetParamIdForControl(type);
    if (id < 0) return;
    Bind(control, kind, id);
    RefreshControl(control, true);
  };
  auto creater = [&](int b) { return ZuControlCreater(GetEditorContext(), GetBackground(), boxes[b]->x, boxes[b]->y); };

  label(0, 5, 5, "Drum Track", 150, 1, true);
  ZuControlCreater pattern = creater(1);
  label(1, 10, 5, "Drum Pattern", 100, 2);
  label(1, 15, 23, "Bank");
  bound(1, pattern.CreateDropdownList(85, 23, 4, GetParamIdForControl(4)), 4);
  label(1, 15, 41, "No");
  bound(1, pattern.CreateSoundSelector(42, 41, 8, 9, GetParamIdForControl(5), 0), 5, true);
  label(1, 15, 59, "Shift");
  bound(1, pattern.CreateHorizontalValueBar96(85, 59, -24, 24, 0, GetParamIdForControl(6), false), 6);
  if (GetParamIdForControl(kCommonMidiInChannel) >= 0) {
    label(1, 15, 77, "MIDI In Ch.");
    bound(1, pattern.CreateDropdownList(85, 77, 4, GetParamIdForControl(kCommonMidiInChannel)), kCommonMidiInChannel);
  }
  label(1, 15, 95, "MIDI Out Ch.");
  bound(1, pattern.CreateDropdownList(85, 95, 4, GetParamIdForControl(8)), 8);

  ZuControlCreater trigger = creater(2);
  label(2, 10, 5, "Trigger", 100, 2);
  label(2, 15, 23, "Mode");
  bound(2, trigger.CreateDropdownList(85, 23, 4, GetParamIdForControl(kCommonTriggerMode)), kCommonTriggerMode);
  label(2, 243, 23, "Sync");
  bound(2, trigger.CreateCheckBox(225, 23, GetParamIdForControl(10), 0), 10);
  label(2, 313, 23, "Latch");
  bound(2, trigger.CreateCheckBox(295, 23, GetParamIdForControl(11), 0), 11);
  label(2, 15, 59, "Zone", 100, 2);
  label(2, 15, 77, "Keyboard");
  label(2, 85, 77, "Bottom");
  bound(2, trigger.CreateEditText(125, 77, 40, 13, GetParamIdForControl(kCommonBottomKey), false), kCommonBottomKey);
  label(2, 205, 77, "Top");
  bound(2, trigger.CreateEditText(245, 77, 40, 13, GetParamIdForControl(kCommonTopKey), false), kCommonTopKey);
  label(2, 15, 149, "Velocity");
  label(2, 85, 149, "Bottom");
  bound(2, trigger.CreateEditText(125, 149, 40, 13, GetParamIdForControl(kCommonBottomVelocity), false),
        kCommonBottomVelocity);
  label(2, 205, 149, "Top");
  bound(2, trigger.CreateEditText(245, 149, 40, 13, GetParamIdForControl(kCommonTopVelocity), false),
        kCommonTopVelocity);

  label(3, 5, 5, "Controllers", 150, 1, true);
  ZuControlCreater switches = creater(4);
  label(4, 10, 5, "Panel Switch Assign", 120, 2);
  for (int s = 0; s < 2; ++s) {
    const int x = s * q;
    const int on = s == 0 ? 12 : 15;
    label(4, x + 33, 23, s == 0 ? "SW1" : "SW2");
    bound(4, switches.CreateCheckBox(x + 15, 23, GetParamIdForControl(on), 0), on);
    label(4, x + 15, 41, s == 0 ? "SW1 Assign" : "SW2 Assign");
    bound(4, switches.CreateSoundSelector(x + 73, 41, 11, 6, GetParamIdForControl(on + 1), 0), on + 1, true);
    label(4, x + 15, 59, s == 0 ? "SW1 Mode" : "SW2 Mode");
    bound(4, switches.CreateDropdownList(x + 73, 59, 4, GetParamIdForControl(on + 2)), on + 2);
  }
  ZuControlCreater knobs = creater(5);
  label(5, 10, 5, "Realtime Control Knob Assign", 180, 2);
  for (int k = 1; k <= 4; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "USER [%d]", k);
    label(5, 15, 5 + 18 * k, text);
    bound(5, knobs.CreateSoundSelector(85, 5 + 18 * k, 11, 9, GetParamIdForControl(17 + k), 0), 17 + k, true);
  }

  // The two zone bars carry no binding: the zone fields' refresh moves them.
  ZuControlCreater bars(GetEditorContext(), GetBackground(), 0, boxes[2]->y);
  const int barIds[2] = {kCommonKeyBarId, kCommonVelocityBarId};
  const int barY[2] = {100, 172};
  for (int b = 0; b < 2; ++b) {
    N97ZoneSlopeBar* bar = bars.CreateZoneSlopeBar(250, barY[b], barIds[b], 525);
    if (bar == nullptr) continue;
    bar->SetMin(b == 0 ? 0 : 1);
    bar->SetMax(127);
    AddControl(bar, false);
    bar->SetOwner(this);
    bar->Show(false);
    m_zoneBars[b] = bar;
  }
  RefreshBoundControls(true);
  UpdateZoneBarsEnabled();
}

void CombiMultiCommonLayer::PaintOverlay(CPvlDrawContext* context) {
  if (context == nullptr) return;
  struct Picture {
    const char* name;
    int x, y;
  } pictures[] = {{"Image_Keyboard", 249, 135}, {"Image_VelocityScale_mini", 249, 207}};
  for (const Picture& p : pictures)
    if (CPvlBmp* bmp = ContextBitmap(GetEditorContext(), p.name))
      context->DrawBmp(p.x, p.y, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
}

void CombiMultiCommonLayer::ClampZoneValue(int paramId, int value) {
  TESKA_THREAD_CHECK(GuiThread());
  const int kind = GetSectionKind();
  const auto write = ::N58237::ClampZoneValue(kind, paramId, value, [&](int id) { return GetValue(kind, id); });
  if (write) SetValue(kind, paramId, *write);
}

void CombiMultiCommonLayer::UpdateZoneBarsEnabled() {
  TESKA_THREAD_CHECK(GuiThread());
  if (GetSynth() == nullptr) return;
  const bool enabled = CommonZoneBarsEnabled(GetValue(GetSectionKind(), GetParamIdForControl(kCommonTriggerMode)));
  for (N97ZoneSlopeBar* bar : m_zoneBars) {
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
    const int paramId = CommonZoneParamOfHandle(kind, id == kCommonKeyBarId ? 0 : 1, handle->code);
    if (paramId >= 0) ClampZoneValue(paramId, handle->value);
    return;
  }
  if (typeid(*control) == typeid(CPvlCtrlCharEditText)) {
    ParamInfo info{};
    const bool haveInfo = GetParamInfo(&info, kind, id) && info.converter != nullptr;
    const int value = ZoneTextValue(static_cast<const char*>(data), [&](const char* text) -> std::optional<int> {
      if (!haveInfo) return std::nullopt;
      return info.converter->FromString(text);
    });
    if (CommonZoneBarOf(kind, id) >= 0) ClampZoneValue(id, value);
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

int CombiCommonLayer::GetParamIdForControl(int type) { return CommonParamId(0, type); }
int MultiCommonLayer::GetParamIdForControl(int type) { return CommonParamId(4, type); }

void CombiCommonLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kCombiCommon, items);
}
void MultiCommonLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kMultiCommon, items);
}

}  // namespace N58237

#include "gui/pages/CombiMultiArpLayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <typeinfo>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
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
#include "model/Section.h"
#include "model/StringConverter.h"

namespace N58237 {

namespace {

constexpr int kAssignX = 9, kAssignWidth = 242;
constexpr int kZoneX = 254, kZoneWidth = 553;
constexpr int kDropdown40x13 = 7;
// The "Arpeggiator Run" caption ends before check box A at x 121.
constexpr int kRunCaptionWidth = 110;
// The bar labels are as high as the 10-px pitch of the bars, so two never overlap.
constexpr int kBarLabelHeight = 10;
constexpr int kProxyPitch = 50;
// The "ARP Assign" title ends where the "Arpeggiator Run" row below it begins.
constexpr int kTitleHeight = 12;

}  // namespace

CombiMultiArpLayer::CombiMultiArpLayer(IRemoteSynth* synth, CMMode mode)
    : CombiMultiLayerBase(synth, SectionKindOf(mode), false), m_mode(mode) {}

ZuControlContainer* CombiMultiArpLayer::AddBox(const char* picture, int x, int y, int width, int height) {
  return AddPictureBox(picture, x, y, width, height);
}

void CombiMultiArpLayer::AddToBox(ZuControlContainer* box, CPvlControl* control, int paramId) {
  if (control == nullptr) return;
  AddControl(control, false);
  control->Show(false);
  if (box != nullptr) box->AddChild(control);
  if (paramId == -1) return;
  control->SetOwner(this);
  Bind(control, GetSectionKind(), paramId);
  RefreshControl(control, true);
}

bool CombiMultiArpLayer::OnCreate() {
  BuildArpAssign();
  BuildScanZone();
  CreateSubTabs();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiArpLayer::BuildArpAssign() {
  CPvlBmp* title = ContextBitmap(GetEditorContext(), "Container_Horizontal_1");
  const int h = title != nullptr ? title->GetHeight() : 0;
  {
    ZuControlContainer* box = AddBox("Container_Horizontal_1", kAssignX, 5, kAssignWidth, h);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box, c.CreateStaticText(5, 5, "ARP Assign", 150, kTitleHeight, 1, 0, 1, -1, nullptr), -1);
  }
  {
    ZuControlContainer* box = AddBox("Container_Base", kAssignX, h, kAssignWidth, 18);
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box, c.CreateStaticText(5, 2, "Arpeggiator Run", kRunCaptionWidth, 13, 0, 0, 1, -1, nullptr), -1);
    for (int a = 0; a < 2; ++a) {
      AddToBox(box, c.CreateStaticText(80 + 61 * (a + 1), 3, a == 0 ? "A" : "B", 20, 13, 0, 0, 1, -1, nullptr), -1);
      const int id = GetParamIdForControl(kArpTypeRun, 0, a);
      AddToBox(box, c.CreateCheckBox(60 + 61 * (a + 1), 3, id, 0), id);
    }
  }
  AddBox("Container_Base", kAssignX, h + 24, kAssignWidth, 82);
  for (int t = 0; t < GetTimbreCount(); ++t) {
    const int col = t / 4, row = t % 4;
    ZuControlContainer* cell = AddBox("Container_Base", 12 + 60 * col, h + 31 + 18 * row, 14, 16);
    ZuControlCreater c(GetEditorContext(), GetBackground(), cell->x, cell->y);
    CTqrCtrlFlash* lamp = c.CreateMidiIndicator(0, 0, t, -1, true);
    if (lamp != nullptr) {
      AddToBox(cell, lamp, -1);
      lamp->SetOwner(this);
      AddIndicator(lamp);
    }
    const int id = GetParamIdForControl(kArpTypeAssign, 0, t);
    AddToBox(cell, c.CreateDropdownList(14, 0, kDropdown40x13, id), id);
  }
}

void CombiMultiArpLayer::BuildScanZone() {
  {
    ZuControlContainer* box = AddBox("Container_Horizontal_1", kZoneX, 5, kZoneWidth, 0);
    if (box->background != nullptr) box->height = box->background->GetHeight();
    ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
    AddToBox(box, c.CreateStaticText(5, 5, "ARP Scan Zone", 548, 13, 1, 0, 1, -1, nullptr), -1);
  }
  ZuControlContainer* box = AddBox("Container_Base", kZoneX, 25, kZoneWidth, 101);
  ZuControlCreater c(GetEditorContext(), GetBackground(), box->x, box->y);
  for (int i = 0; i < 4; ++i) {
    const int y = 10 * i + 5 + (i >= 2 ? 35 : 0);
    AddToBox(box, c.CreateStaticText(7, y, i % 2 == 0 ? "A" : "B", 10, kBarLabelHeight, 0, 0, 0, -1, nullptr), -1);
    N97ZoneSlopeBar* bar = c.CreateZoneSlopeBar(17, y + 4, kScanZoneBarId + i, 525);
    if (bar == nullptr) continue;
    if (!bar->IsCreated()) {
      delete bar;
      continue;
    }
    // The velocity bars start at 1: no note has velocity 0.
    ZoneSlopeBarParams params = bar->Params();
    params.minimum = i >= 2 ? 1 : 0;
    params.maximum = 127;
    bar->Create(&params, kScanZoneBarId + i, 0);
    bar->SetOwner(this);
    AddToBox(box, bar, -1);
    m_bars[i] = bar;
  }
  // Fields outside the page, bound to the eight scan-zone ends: their refresh moves the bars.
  static const int kProxyTypes[] = {28, 27, 30, 29, 32, 31, 34, 33};
  for (size_t k = 0; k < std::size(kProxyTypes); ++k) {
    const int id = GetParamIdForControl(kProxyTypes[k], 0, 0);
    CPvlCtrlCharEditText* field = c.CreateEditText(1000 + kProxyPitch * int(k), 1000, 40, 13, id, false);
    AddToBox(nullptr, field, id);
  }
  RefreshBoundControls(true);
}

void CombiMultiArpLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_Combi_ARP", 130, 76) || m_subTabs == nullptr) return;
  const int first = GetSectionKind() == 0 ? 1083 : 1098;
  for (int i = 0; i < 2; ++i) {
    auto* page = new CTabPageLayer(GetSynth(), "Background_SubTab");
    page->SetSectionKind(GetSectionKind());
    const LayoutRecord* row = FindLayoutLayer(first + i);
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "Background_SubTab")) {
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
  }
}

void CombiMultiArpLayer::PaintOverlay(CPvlDrawContext* context) {
  if (context == nullptr) return;
  for (auto [name, x, y] : {std::tuple{"Image_Keyboard", 270, 54}, std::tuple{"Image_VelocityScale_mini", 270, 109}}) {
    CPvlBmp* picture = ContextBitmap(GetEditorContext(), name);
    if (picture != nullptr) context->DrawBmp(x, y, picture->GetWidth(), picture->GetHeight(), picture, 0, 0);
  }
}

int CombiMultiArpLayer::FindLampColumn(CPvlControl* lamp) {
  const auto it = std::find(m_indicators.begin(), m_indicators.end(), lamp);
  return it != m_indicators.end() ? int(it - m_indicators.begin()) : -1;
}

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
  if (const int bar = ScanZoneBarOfControl(id); bar >= 0) {
    const auto* handle = static_cast<const ZoneSlopeHandle*>(data);
    // Handles 0 and 1 are the ends; the slope handles 2 and 3 write nothing.
    if (handle->code == 0 || handle->code == 1)
      OrderScanZone(ScanZoneParamId(m_mode, bar, handle->code == 1), handle->value);
    return;
  }
  if (typeid(*control) == typeid(CPvlCtrlCharEditText)) {
    const char* text = static_cast<const char*>(data);
    int value = std::atoi(text);
    if (value < 1 || value > 127) {
      ParamInfo info{};
      ISection* section = GetSection(GetSectionKind(), id);
      if (section != nullptr && section->GetParamInfoByID(id, &info) && info.converter != nullptr)
        value = info.converter->FromString(text);
    }
    if (FindScanZoneEnd(m_mode, id, nullptr)) OrderScanZone(id, value);
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

}  // namespace N58237

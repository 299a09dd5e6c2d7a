#include "gui/pages/CombiMultiKeyVelZoneLayer.h"

#include <string>
#include <typeinfo>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/pages/ZoneRules.h"
#include "model/StringConverter.h"

namespace N58237 {

bool CombiMultiKeyVelZoneLayer::OnCreate() {
  m_keyBars.fill(nullptr);
  m_velocityBars.fill(nullptr);
  BuildKeyZones();
  BuildVelocityZones();
  RefreshBoundControls(true);
  if (IRemoteSynth* synth = GetSynth()) m_midiSinkAdded = synth->AddMIDISink(this);
  return CombiMultiLayerBase::OnCreate();
}

bool CombiMultiKeyVelZoneLayer::OnDestroy() {
  if (m_midiSinkAdded && GetSynth() != nullptr) GetSynth()->RemoveMIDISink(this);
  m_midiSinkAdded = false;
  return CombiMultiLayerBase::OnDestroy();
}

void CombiMultiKeyVelZoneLayer::AddTimbreIndicator(ZuControlContainer* box, int t) {
  ZuControlCreater creater(GetEditorContext(), GetBackground(), box->x, box->y);
  CTqrCtrlFlash* lamp = creater.CreateMidiIndicator((box->width - 42) / 2, 4, t, -1, false);
  if (lamp == nullptr) return;
  AddControl(lamp, false);
  lamp->SetOwner(this);
  lamp->Show(false);
  box->AddChild(lamp);
  AddIndicator(lamp);
}

void CombiMultiKeyVelZoneLayer::BuildKeyZones() {
  TESKA_THREAD_CHECK(GuiThread());
  const bool framed = GetSectionKind() == 4;
  for (int t = 0; t < GetTimbreCount(); ++t) {
    ZuControlContainer* box = AddPictureBox("Container_KeyZone_Timbre", 88 + 45 * t, 5, 0, 0, framed);
    AddGroupControl(t / 8, box);
    AddTimbreIndicator(box, t);
  }
  ZuControlContainer* title = AddPictureBox("Container_Horizontal_1", 9, 5, 78);
  ZuControlCreater titleCreater(GetEditorContext(), GetBackground(), title->x, title->y);
  if (CPvlControl* text = titleCreater.CreateStaticText(5, 5, "K/V Zone", 60, 13, 1, 0, 1, -1, nullptr)) {
    AddControl(text, false);
    title->AddChild(text);
    text->Show(false);
  }
  BuildZoneRows(false);
}

void CombiMultiKeyVelZoneLayer::BuildVelocityZones() {
  TESKA_THREAD_CHECK(GuiThread());
  BuildZoneRows(true);
}

void CombiMultiKeyVelZoneLayer::BuildZoneRows(bool velocity) {
  const int kind = GetSectionKind();
  const bool framed = kind == 4;
  struct Row {
    const char* label;
    int row;
    bool field;
  };
  const Row keyRows[4] = {{"Top Key", zonerow::kTopKey, true},
                          {"Bottom Key", zonerow::kBottomKey, true},
                          {"Top Slope", zonerow::kTopKeySlope, false},
                          {"Bottom Slope", zonerow::kBottomKeySlope, false}};
  const Row velocityRows[4] = {{"Top Velocity", zonerow::kTopVelocity, true},
                               {"Bottom Velocity", zonerow::kBottomVelocity, true},
                               {"Top Slope", zonerow::kTopVelocitySlope, false},
                               {"Bottom Slope", zonerow::kBottomVelocitySlope, false}};
  const Row* rows = velocity ? velocityRows : keyRows;
  const int firstY = velocity ? 217 : 26;
  for (int k = 0; k < 4; ++k) {
    ZuControlContainer* box = AddPictureBox("Container_HorizontalBar", 9, firstY + 18 * k, 0, 0, framed);
    ZuControlCreater creater(GetEditorContext(), GetBackground(), box->x, box->y);
    // The label ends before the first column's box (at x 88), whose selection frame it would cover.
    if (CPvlControl* text = creater.CreateStaticText(8, 2, rows[k].label, 71, 13, 0, 0, 1, -1, nullptr)) {
      AddControl(text, false);
      box->AddChild(text);
      text->Show(false);
    }
    for (int t = 0; t < GetTimbreCount(); ++t) {
      const int id = GetTimbreSection(t) + rows[k].row;
      CPvlControl* control = rows[k].field
                                 ? static_cast<CPvlControl*>(creater.CreateEditText(81 + 45 * t, 2, 40, 13, id, false))
                                 : static_cast<CPvlControl*>(creater.CreateDropdownList(81 + 45 * t, 2, 7, id));
      if (control == nullptr) continue;
      AddControl(control, false);
      control->Show(false);
      control->SetOwner(this);
      Bind(control, kind, id);
      RefreshControl(control, true);
    }
  }

  ZuControlContainer* zone = AddPictureBox("Container_Base", 9, velocity ? 289 : 98, 0, velocity ? 104 : 115);
  ZuControlCreater zoneCreater(GetEditorContext(), GetBackground(), zone->x, zone->y);
  const int labelY = velocity ? 37 : 43;
  const char* labels[2] = {velocity ? "Velocity" : "Key", "Zone"};
  for (int i = 0; i < 2; ++i) {
    if (CPvlControl* text = zoneCreater.CreateStaticText(0, labelY + 16 * i, labels[i], 46, 13, 2, 1, 1, -1, nullptr)) {
      AddControl(text, false);
      zone->AddChild(text);
      text->Show(false);
    }
  }

  ZuControlCreater barCreater(GetEditorContext(), GetBackground(), 0, 0);
  for (int t = 0; t < GetTimbreCount(); ++t) {
    N97ZoneSlopeBar* zoneBar = barCreater.CreateZoneSlopeBar(55, (velocity ? 293 : 102) + 5 * t,
                                                             (velocity ? kVelocityBarId : kKeyBarId) + t, 0);
    if (zoneBar == nullptr) continue;
    AddControl(zoneBar, false);
    zoneBar->SetOwner(this);
    zoneBar->Show(false);
    zoneBar->SetMin(velocity ? 1 : 0);
    zoneBar->SetMax(127);
    (velocity ? m_velocityBars : m_keyBars)[t] = zoneBar;
  }
}

void CombiMultiKeyVelZoneLayer::PaintOverlay(CPvlDrawContext* context) {
  if (context == nullptr) return;
  struct Picture {
    const char* name;
    int x, y;
  } pictures[] = {{"Image_Keyboard_Big", 55, 183}, {"Image_VelocityScale", 55, 373}};
  for (const Picture& p : pictures)
    if (CPvlBmp* bmp = ContextBitmap(GetEditorContext(), p.name))
      context->DrawBmp(p.x, p.y, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
}

void CombiMultiKeyVelZoneLayer::OnControlUpdated(CPvlControl* /*control*/, ISection* /*section*/, int paramId) {
  const int kind = GetSectionKind();
  const int t = ZoneTimbreOf(kind, paramId);
  if (t < 0) return;
  const int row = paramId & 0xFF;
  const bool velocity = IsVelocityZoneRow(row);
  if (!velocity && !IsKeyZoneRow(row)) return;
  N97ZoneSlopeBar* bar = velocity ? m_velocityBars[t] : m_keyBars[t];
  if (bar == nullptr) return;
  const int base = GetTimbreSection(t);
  const ZoneState zone = ReadZone(velocity, [&](int r) { return GetValue(kind, base + r); });
  const ZoneBarMarks marks = ZoneBarMarksFor(velocity, row, GetValue(kind, paramId), zone);
  if (marks.top) bar->SetTopKey(*marks.top, true);
  if (marks.bottom) bar->SetBottomKey(*marks.bottom, true);
  if (marks.topSlope) bar->SetTopSlopeKey(*marks.topSlope, true);
  if (marks.bottomSlope) bar->SetBottomSlopeKey(*marks.bottomSlope, true);
}

void CombiMultiKeyVelZoneLayer::OrderZone(bool velocity, int paramId, int value, bool fromField) {
  const int kind = GetSectionKind();
  const int t = ZoneTimbreOf(kind, paramId);
  if (t < 0) return;
  const int base = GetTimbreSection(t);
  const ZoneState zone = ReadZone(velocity, [&](int r) { return GetValue(kind, base + r); });
  const auto write = OrderZoneValue(velocity, paramId & 0xFF, value, fromField, zone);
  if (write) SetValue(kind, paramId, *write);
}

void CombiMultiKeyVelZoneLayer::OrderKeyZone(int paramId, int value, bool fromField) {
  TESKA_THREAD_CHECK(GuiThread());
  OrderZone(false, paramId, value, fromField);
}

void CombiMultiKeyVelZoneLayer::OrderVelocityZone(int paramId, int value, bool fromField) {
  TESKA_THREAD_CHECK(GuiThread());
  OrderZone(true, paramId, value, fromField);
}

void CombiMultiKeyVelZoneLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return;
  const int id = control->GetBindingId();
  if (ZoneTimbreOf(GetSectionKind(), id) < 0) return;  // the page has no other value control
  const int row = id & 0xFF;
  if (IsKeyZoneRow(row)) OrderKeyZone(id, value, true);
  if (IsVelocityZoneRow(row)) OrderVelocityZone(id, value, true);
}

void CombiMultiKeyVelZoneLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr || data == nullptr) return;
  const int id = control->GetBindingId();
  const int barKind = id & 0xF0000;
  if (barKind == kKeyBarId || barKind == kVelocityBarId) {
    const int t = id & 0xFF;
    if (t >= GetTimbreCount()) return;
    const bool velocity = barKind == kVelocityBarId;
    const auto* handle = static_cast<const ZoneSlopeHandle*>(data);
    const int row = ZoneRowOfHandle(velocity, handle->code);
    if (row >= 0) OrderZone(velocity, GetTimbreSection(t) + row, handle->value, false);
    return;
  }
  if (typeid(*control) == typeid(CPvlCtrlCharEditText)) {
    const int kind = GetSectionKind();
    if (ZoneTimbreOf(kind, id) < 0) return;
    const int row = id & 0xFF;
    if (!IsKeyZoneRow(row) && !IsVelocityZoneRow(row)) return;
    ParamInfo info{};
    const bool haveInfo = GetParamInfo(&info, kind, id) && info.converter != nullptr;
    const int value = ZoneTextValue(static_cast<const char*>(data), [&](const char* text) -> std::optional<int> {
      if (!haveInfo) return std::nullopt;
      return info.converter->FromString(text);
    });
    OrderZone(IsVelocityZoneRow(row), id, value, true);
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

void CombiMultiKeyVelZoneLayer::LearnNote(uint8_t status, uint8_t data1, uint8_t data2) {
  TESKA_THREAD_CHECK(GuiThread());
  if ((status & 0xF0) != 0x90) return;
  std::vector<CPvlControl*> controls;
  GetControls(controls);
  CPvlCtrlCharEditText* field = nullptr;
  for (CPvlControl* control : controls) {
    if (control == nullptr || typeid(*control) != typeid(CPvlCtrlCharEditText)) continue;
    auto* edit = static_cast<CPvlCtrlCharEditText*>(control);
    if (edit->IsEditing()) {
      field = edit;
      break;
    }
  }
  if (field == nullptr) return;
  const ParamBinding binding = FindBindingOf(field);
  if (binding.section == nullptr) return;
  const int kind = GetSectionKind();
  if (ZoneTimbreOf(kind, binding.paramId) < 0) return;
  const std::optional<int> value = LearnedZoneValue(binding.paramId & 0xFF, status, data1, data2);
  if (!value) return;
  ParamInfo info{};
  if (!GetParamInfo(&info, kind, binding.paramId) || info.converter == nullptr) return;
  const std::string text = info.converter->ToString(*value).Long();
  field->SetText(text.c_str(), false);
}

void CombiMultiKeyVelZoneLayer::OnMIDI(uint8_t status, uint8_t data1, uint8_t data2) {
  LearnNote(status, data1, data2);
  CombiMultiLayerBase::OnMIDI(status, data1, data2);
}

void CombiMultiKeyVelZoneLayer::OnMIDIMessage(IRemoteSynth* /*synth*/, const uint8_t* bytes, int length) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!IsVisible()) return;
  if (const auto message = ShortMessageOf(bytes, length)) LearnNote(message->status, message->data1, message->data2);
}

void CombiKeyVelZoneLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kCombiKeyVelZone, items);
}
void MultiKeyVelZoneLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kMultiKeyVelZone, items);
}

}  // namespace N58237

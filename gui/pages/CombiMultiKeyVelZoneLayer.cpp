/*
 * Edits and shows key and velocity zones through two routes that meet in the model. A typed value,
 * a list choice or a dragged bar handle ends in OrderZone, which fits it to the stored zone and
 * writes that single parameter; OnControlUpdated turns a parameter back into the marks of its
 * timbre's bar. In a zone parameter id the low byte is the row and the rest is the timbre's base:
 * Combination timbre 2 has base (2 + 12) << 8 = 0xE00. Learned notes take a third path and change
 * only the text of a field being edited.
 */
#include "gui/pages/CombiMultiKeyVelZoneLayer.h"

#include <string>
#include <typeinfo>

#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/pages/PagePicturePanel.h"
#include "gui/pages/ZoneRules.h"
#include "model/StringConverter.h"

namespace N58237 {

bool CombiMultiKeyVelZoneLayer::OnCreate() {
  // The bar arrays are emptied first because BuildZonePanel stores only the bars it finds; a
  // timbre without a bar stays null, which OnControlUpdated checks for.
  m_keyBars.fill(nullptr);
  m_velocityBars.fill(nullptr);
  BuildZonePanel();
  RefreshBoundControls(true);
  if (IRemoteSynth* synth = GetSynth()) m_midiSinkAdded = synth->AddMIDISink(this);
  return CombiMultiLayerBase::OnCreate();
}

bool CombiMultiKeyVelZoneLayer::OnDestroy() {
  // The sink is removed before the base tears the page down, and only when AddMIDISink reported
  // success; clearing the flag keeps a second call from removing it twice.
  if (m_midiSinkAdded && GetSynth() != nullptr) GetSynth()->RemoveMIDISink(this);
  m_midiSinkAdded = false;
  return CombiMultiLayerBase::OnDestroy();
}

void CombiMultiKeyVelZoneLayer::BuildZonePanel() {
  TESKA_THREAD_CHECK(GuiThread());
  const int kind = GetSectionKind();
  BuildPagePicturePanel(this, kind == 4 ? "MultiKeyVelZone" : "CombiKeyVelZone", kind);
  // The column boxes come first, in column order. In Multi mode they and the rows' strips are
  // framed: the current track's column shows a red frame.
  const bool framed = kind == 4;
  const CPvlBmp* strip = ContextBitmap(GetEditorContext(), "Container_HorizontalBar");
  const auto& boxes = OwnedContainers();
  const int columns = GetTimbreCount();
  for (size_t i = 0; i < boxes.size(); ++i) {
    ZuControlContainer* box = boxes[i];
    const int t = int(i);
    // Boxes past the last column belong to no timbre: they get neither a group nor a lamp, and
    // only those drawn with the strip bitmap take the frame setting.
    if (t >= columns) {
      if (strip != nullptr && box->background == strip) box->framed = framed;
      continue;
    }
    box->framed = framed;
    // Integer division puts columns 0-7 in group 0 and 8-15 in group 1. The boxes must come in
    // column order, since FindLampColumn counts positions within a group.
    AddGroupControl(t / 8, box);
    AddIndicatorsOf(box);
  }
  // A velocity zone starts at 1, a key zone at 0.
  for (int t = 0; t < columns && t < 16; ++t) {
    for (const bool velocity : {false, true}) {
      auto* bar = dynamic_cast<N97ZoneSlopeBar*>(FindControl((velocity ? kVelocityBarId : kKeyBarId) + t, 0));
      if (bar == nullptr) continue;
      bar->SetMin(velocity ? 1 : 0);
      bar->SetMax(127);
      (velocity ? m_velocityBars : m_keyBars)[size_t(t)] = bar;
    }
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
  // Only the marks that ZoneBarMarksFor filled in are moved; the others keep their places.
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
  // No result from OrderZoneValue means nothing is written. Otherwise only the edited parameter is
  // set, so the zone's other ends and fades are read but never pushed along.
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
  // Bar ids carry the kind of bar in bits 16 to 19 and the timbre in the low byte, so they are
  // tested before the id is read as a parameter. The handle's row plus the timbre's base gives the
  // parameter to write.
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
  // typeid matches this exact class, so a control derived from it goes on to ZuSynthLayer. The
  // data of a text field is read as a C string.
  if (typeid(*control) == typeid(CPvlCtrlCharEditText)) {
    const int kind = GetSectionKind();
    if (ZoneTimbreOf(kind, id) < 0) return;
    const int row = id & 0xFF;
    if (!IsKeyZoneRow(row) && !IsVelocityZoneRow(row)) return;
    ParamInfo info{};
    const IStringConverter* converter = GetParamInfo(&info, kind, id) ? info.converter : nullptr;
    // A text that names no value (an emptied field) writes nothing; the field shows the stored one.
    if (const std::optional<int> value = ZoneTextValue(static_cast<const char*>(data), converter))
      OrderZone(IsVelocityZoneRow(row), id, *value, true);
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

void CombiMultiKeyVelZoneLayer::LearnNote(uint8_t status, uint8_t data1, uint8_t data2) {
  TESKA_THREAD_CHECK(GuiThread());
  // The mask drops the channel, so note-ons of any channel pass: 0x93 becomes 0x90, while the
  // note-off 0x83 becomes 0x80 and is ignored.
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
  // The row goes along because a key field learns the note and a velocity field the velocity;
  // without a result the text stays as typed.
  const std::optional<int> value = LearnedZoneValue(binding.paramId & 0xFF, status, data1, data2);
  if (!value) return;
  ParamInfo info{};
  if (!GetParamInfo(&info, kind, binding.paramId) || info.converter == nullptr) return;
  // The text comes from the parameter's own converter, the one OnControlDataChanged hands to
  // ZoneTextValue when the field's text is read back.
  const std::string text = info.converter->ToString(*value).Long();
  field->SetText(text.c_str(), false);
}

void CombiMultiKeyVelZoneLayer::OnMIDI(uint8_t status, uint8_t data1, uint8_t data2) {
  LearnNote(status, data1, data2);
  CombiMultiLayerBase::OnMIDI(status, data1, data2);
}

void CombiMultiKeyVelZoneLayer::OnMIDIMessage(IRemoteSynth* /*synth*/, const uint8_t* bytes, int length) {
  TESKA_THREAD_CHECK(GuiThread());
  // The sink stays registered while the page is hidden, so messages that arrive then must be
  // dropped here.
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

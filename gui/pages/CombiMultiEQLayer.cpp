#include "gui/pages/CombiMultiEQLayer.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"

namespace N58237 {

namespace {

constexpr int kEqColumnX = 9, kEqColumnY = 5, kEqColumnPitch = 50;
constexpr int kLargeLampWidth = 42;

enum class Kind { kText, kCheckBox, kKnob, kField };

struct PanelRow {
  int y;
  Kind kind;
  const char* text;  // the caption of a text row
  int type;          // the parameter type of a control row
};

// The column from top to bottom.
constexpr PanelRow kPanel[] = {
    {25, Kind::kText, "Auto Load", -1}, {38, Kind::kText, "Prog EQ", -1},    {53, Kind::kCheckBox, nullptr, 0},
    {73, Kind::kText, "Bypass", -1},    {88, Kind::kCheckBox, nullptr, 1},   {108, Kind::kText, "Input Trim", -1},
    {123, Kind::kKnob, nullptr, 2},     {168, Kind::kText, "High Gain", -1}, {183, Kind::kKnob, nullptr, 3},
    {228, Kind::kText, "Mid Freq", -1}, {246, Kind::kField, nullptr, 4},     {266, Kind::kText, "Mid Gain", -1},
    {281, Kind::kKnob, nullptr, 5},     {326, Kind::kText, "Low Gain", -1},  {341, Kind::kKnob, nullptr, 6},
};

}  // namespace

CombiMultiEQLayer::CombiMultiEQLayer(IRemoteSynth* synth, CMMode mode)
    : CombiMultiLayerBase(synth, SectionKindOf(mode), mode == CMMode::kMulti), m_mode(mode) {}

bool CombiMultiEQLayer::OnCreate() {
  BuildEqPanel();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiEQLayer::AddTimbreIndicator(ZuControlContainer* column, int t) {
  ZuControlCreater creater(GetEditorContext(), column->background, column->x, column->y);
  CTqrCtrlFlash* lamp = creater.CreateMidiIndicator((column->width - kLargeLampWidth) / 2, 5, t, -1, false);
  if (lamp == nullptr) return;
  AddControl(lamp, false);
  lamp->SetOwner(this);
  lamp->Show(false);
  column->AddChild(lamp);
  AddIndicator(lamp);
}

void CombiMultiEQLayer::BuildEqPanel() {
  CPvlBmp* picture = ContextBitmap(GetEditorContext(), "Container_EQ_Timbre");
  for (int t = 0; t < GetTimbreCount(); ++t) {
    ZuControlContainer* column = AddPictureBox("Container_EQ_Timbre", kEqColumnX + kEqColumnPitch * t, kEqColumnY, 0, 0,
                                               m_mode == CMMode::kMulti);
    AddGroupControl(t / 8, column);
    AddTimbreIndicator(column, t);
    ZuControlCreater c(GetEditorContext(), picture, column->x, column->y);
    for (const PanelRow& row : kPanel) {
      CPvlControl* control = nullptr;
      const int id = row.type >= 0 ? GetParamIdForControl(row.type, t) : -1;
      switch (row.kind) {
        case Kind::kText:
          control = c.CreateStaticText(1, row.y, row.text, 46, 13, 0, 1, 1, -1, nullptr);
          break;
        case Kind::kCheckBox:
          control = c.CreateCheckBox(18, row.y, id, 0);
          break;
        case Kind::kKnob:
          control = c.CreateKnob(6, row.y, 0, 100, 0, 0, 3, id);
          break;
        case Kind::kField:
          control = c.CreateEditText(4, row.y, 40, 13, id, false);
          break;
      }
      if (control == nullptr) continue;
      AddControl(control, false);
      control->Show(false);
      column->AddChild(control);
      if (id == -1) continue;
      control->SetOwner(this);
      Bind(control, GetSectionKind(), id);
      RefreshControl(control, true);
    }
  }
}

}  // namespace N58237

#include "gui/pages/global/GlobalArpeggioPatternLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include <string>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalSlider.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "model/StringConverter.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace gp = globalpages;
namespace g = ids::Global;

constexpr int kParamPicker = 11;
constexpr int kGlobalIdBase = 0x60000;
constexpr int kStepRows = 256;
constexpr int kSliderY = 241;
// The Common box's length bar; the grid's length bar carries the row's editor id.
constexpr int kLengthValueBarId = 0x100002;

// A grid switch whose picture changes with its step's symbol.
class CArpToneSwitch : public CPvlCtrlSwitch {
 public:
  void SetSkin(CPvlBmp* skin) {
    if (skin == nullptr || skin == m_skin) return;
    m_skin = skin;
    MarkDirty();
  }
  CPvlBmp* GetSkin() const { return m_skin; }
};

CArpToneSwitch* CreateToneSwitch(const ZuControlCreater& c, int x, int y, CPvlBmp* skin, int id) {
  auto* sw = new CArpToneSwitch();
  SwitchParams p{};
  p.x = x + c.m_originX;
  p.y = y + c.m_originY;
  p.height = skin != nullptr ? skin->GetHeight() / 2 : 0;
  p.skin = skin;
  p.background = c.m_background;
  p.backgroundX = x;
  p.backgroundY = y;
  p.states = 2;
  p.singleImage = 1;
  if (sw->Create(&p, id, 0)) {
    sw->SetMin(0);
    sw->SetMax(1);
  }
  sw->SetDisabledAlpha(ZuControlCreater::kDisabledAlpha);
  return sw;
}

}  // namespace

GlobalArpeggioPatternLayer::GlobalArpeggioPatternLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, false) {
  SetSectionKind(SK_ARPPATTERN);
}

bool GlobalArpeggioPatternLayer::OnCreate() {
  BuildCommonBox();
  BuildSetupBox();
  BuildEditBox();
  SelectStep(0);
  RefreshSteps();
  UpdateStepEditEnable();
  CTabPageLayer::OnCreate();
  return true;
}

void GlobalArpeggioPatternLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kGlobalArpeggioPattern, items);
}

void GlobalArpeggioPatternLayer::SelectStep(int step) {
  step = std::clamp(step, 0, gp::kPatternSteps - 1);
  m_selectedStep = step;
  if (CPvlControl* slider = FindControl(kStepSliderId, 0)) slider->SetValue(step, true);
  if (CPvlControl* field = FindControl(kStepFieldId, 0)) {
    field->SetValue(step, false);
    field->SetText(std::to_string(step + 1).c_str(), true);
  }
  for (int row = 6; row <= 9; ++row) {
    if (CPvlControl* editor = FindControl(EditorId(row), 0)) {
      Rebind(editor, GetSectionKind(), kStepRows * step + row);
      RefreshControl(editor, true);
    }
  }
  if (GetSynth() != nullptr) GetSynth()->SetArpPatternStep(step);
}

void GlobalArpeggioPatternLayer::DrawStepSymbols(int step) {
  const int kind = GetSectionKind();
  const int length = GetValue(kind, kLengthRow);
  const int toneMode = GetValue(kind, kToneModeRow);
  const int first = step < 0 ? 0 : step;
  const int last = step < 0 ? gp::kPatternSteps - 1 : step;
  if (first >= gp::kPatternSteps) return;
  for (int s = first; s <= last && s < gp::kPatternSteps; ++s) {
    CPvlBmp* skin = Skin(gp::StepSymbolSkin(s, length, toneMode, GetValue(kind, kStepRows * s + kGateRow)).c_str());
    for (CPvlCtrlSwitch* sw : m_grid[s]) {
      if (sw == nullptr) continue;
      static_cast<CArpToneSwitch*>(sw)->SetSkin(skin);
      sw->MarkDirty();
    }
  }
  RequestRepaint();
}

CPvlBmp* GlobalArpeggioPatternLayer::ToneSwitchSkin(int step, int row) const {
  if (step < 0 || step >= gp::kPatternSteps || row < 0 || row >= gp::kPatternTones) return nullptr;
  const CPvlCtrlSwitch* sw = m_grid[step][row];
  return sw != nullptr ? static_cast<const CArpToneSwitch*>(sw)->GetSkin() : nullptr;
}

void GlobalArpeggioPatternLayer::RefreshSteps() {
  if (CPvlControl* selector = FindControl(kPatternSelectorId, 0)) {
    if (IGlobalArraySection* section = GetSynth() != nullptr ? GetSynth()->GetArpPatternSection() : nullptr)
      selector->SetValue(section->GetSelection().index, true);
  }
  DrawStepSymbols(-1);
  RefreshBoundControls(true);
  UpdateStepEditEnable();
  RequestRepaint();
}

void GlobalArpeggioPatternLayer::UpdateStepEditEnable() {
  CPvlControl* selector = FindControl(kPatternSelectorId, 0);
  const bool user = selector != nullptr && gp::StepEditEnabled(selector->GetValue());
  for (int id : {kStepSliderId, kStepFieldId}) {
    if (CPvlControl* control = FindControl(id, 0)) {
      if (user)
        control->Enable(true);
      else
        control->Disable(true);
    }
  }
}

void GlobalArpeggioPatternLayer::UpdateArpSelectVisibility() {
  ParamInfo info{};
  if (m_arpSelect == nullptr || !GetParamInfo(&info, GetSectionKind(), kArpSelectRow)) return;
  if (info.minValue == info.maxValue) {
    if (m_arpSelectLabel != nullptr) m_arpSelectLabel->Hide(true);
    m_arpSelect->MoveTo(m_arpSelectX + 1000, m_arpSelectY + 1000, true);
    m_arpSelect->Disable(true);
  } else {
    if (m_arpSelectLabel != nullptr) m_arpSelectLabel->Show(true);
    m_arpSelect->Enable(false);
    m_arpSelect->MoveTo(m_arpSelectX, m_arpSelectY, true);
  }
}

void GlobalArpeggioPatternLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  const int id = control != nullptr ? control->GetBindingId() : 0;
  if (id == kPatternSelectorId) {
    if (IGlobalArraySection* section = GetSynth() != nullptr ? GetSynth()->GetArpPatternSection() : nullptr)
      section->Select(value, 0);
    UpdateStepEditEnable();
  } else if (id == kStepSliderId || id == kStepFieldId) {
    SelectStep(value);
  } else {
    GlobalPageLayerBase::OnControlValueChanged(control, value);
  }
}

void GlobalArpeggioPatternLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  const int id = control != nullptr ? control->GetBindingId() : 0;
  const char* text = static_cast<const char*>(data);
  if (text != nullptr && id >= 0 && id % kStepRows == kFixedNoteRow && id / kStepRows < gp::kPatternTones) {
    ParamInfo info{};
    const IStringConverter* converter =
        GetParamInfo(&info, GetSectionKind(), id) && info.converter != nullptr ? info.converter : nullptr;
    const int note = gp::TypedFixedNote(
        text, [converter](const char* t) { return converter != nullptr ? converter->FromString(t) : 0; });
    control->SetValue(note, true);
    OnControlValueChanged(control, note);
    return;
  }
  if (text != nullptr && id == kStepFieldId) {
    SelectStep(gp::TypedStepIndex(text));
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

void GlobalArpeggioPatternLayer::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  ParamInfo info{};
  if (GetParamInfo(&info, GetSectionKind(), kArpSelectRow)) UpdateArpSelectVisibility();
  RefreshSteps();
}

void GlobalArpeggioPatternLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  // Only the pattern's own rows name steps: a Global row such as the latch switch shares the low
  // byte of a gate or a tone.
  IGlobalArraySection* pattern = GetSynth() != nullptr ? GetSynth()->GetArpPatternSection() : nullptr;
  const bool fromPattern = section != nullptr && section == static_cast<ISection*>(pattern);
  if (!fromPattern) return;
  if (paramId == kLengthRow || paramId == kToneModeRow) DrawStepSymbols(-1);
  const int step = gp::NotifiedStep(true, paramId);
  if (step < 0) return;
  const int row = paramId & 0xFF;
  if (row == kGateRow)
    DrawStepSymbols(step);
  else if (row >= kFirstToneRow && row <= kLastToneRow)
    SelectStep(step);
}

void GlobalArpeggioPatternLayer::PaintOverlay(CPvlDrawContext* context) {
  CPvlBmp* tone = Skin("Image_Arp_Tone");
  if (context == nullptr || tone == nullptr) return;
  context->DrawBmp(m_lengthBarX - 12, m_lengthBarY + 10, tone->GetWidth(), tone->GetHeight(), tone, 0, 0);
}

void GlobalArpeggioPatternLayer::BuildCommonBox() {
  const int kind = GetSectionKind();
  const int w = SkinWidth(kTitleBarSkin);
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, 9, 5, 0, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 5, 5, "Common", 100, 1, -1, bar);
  }
  ZuControlContainer* common = AddBox(kBoxSkin, 9, 25, w / 2, 90);
  {
    ZuControlCreater c = BoxCreater(common);
    m_arpSelectLabel = AddLabel(c, 10, 9, "Arpeggiator Select", 100, 0, kArpSelectLabelId, common);
    m_arpSelect = AddValueControl(c.CreateHorizontalSlideSwitch(110, 9, "Switch_AB", 2, kArpSelectRow), kind,
                                  kArpSelectRow, common);
    m_arpSelectX = common->x + 110;
    m_arpSelectY = common->y + 9;
    AddLabel(c, 10, 27, "Pattern", 100, 0, -1, common);
    AddValueControl(c.CreateSoundSelector(110, 27, kParamPicker, 12, kPatternSelectorId, 0), SK_GLOBAL, g::kArpPattern,
                    common);
    AddLabel(c, 10, 45, "Length", 100, 0, -1, common);
    AddValueControl(c.CreateHorizontalValueBar96(110, 45, 0, 99, 0, kLengthValueBarId, false), kind, kLengthRow,
                    common);
  }
  ZuControlContainer* tempo = AddBox(kBoxSkin, common->x + common->width, 25, w / 4, 90);
  {
    ZuControlCreater c = BoxCreater(tempo);
    AddLabel(c, 10, 9, "Resolution", 90, 0, -1, tempo);
    AddValueControl(c.CreateSoundSelector(100, 9, kParamPicker, 2, kGlobalIdBase + g::kArpResolution, 0), SK_GLOBAL,
                    g::kArpResolution, tempo);
    AddLabel(c, 10, 27, "Octave", 90, 0, -1, tempo);
    AddValueControl(c.CreateDropdownList(100, 27, 5, kGlobalIdBase + g::kArpOctave), SK_GLOBAL, g::kArpOctave, tempo);
  }
  const int x3 = tempo->x + tempo->width;
  ZuControlContainer* keys = AddBox(kBoxSkin, x3, 25, w + 9 - x3, 90);
  ZuControlCreater c = BoxCreater(keys);
  const int rows[] = {g::kArpSort, g::kArpLatch, g::kArpKeySync, g::kArpKeyboard};
  const char* labels[] = {"Sort", "Latch", "Key Sync", "Keyboard"};
  for (int i = 0; i < 4; ++i) {
    AddValueControl(c.CreateSwitch(10, 9 + 18 * i, "Switch_CheckBox", 2, kGlobalIdBase + rows[i], 0), SK_GLOBAL,
                    rows[i], keys);
    AddLabel(c, 28, 9 + 18 * i, labels[i], 100, 0, -1, keys);
  }
}

void GlobalArpeggioPatternLayer::BuildSetupBox() {
  const int kind = GetSectionKind();
  const int w = SkinWidth(kTitleBarSkin);
  const int quarter = w / 4 - 1;
  auto column = [&](int x, const char* title) {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, x, 118, quarter, 0);
    ZuControlCreater t = BoxCreater(bar);
    AddLabel(t, 5, 5, title, 100, 1, -1, bar);
    return AddBox(kBoxSkin, x, 138, quarter, 256);
  };
  auto list = [&](ZuControlContainer* box, int y, const char* label, int row) {
    ZuControlCreater c = BoxCreater(box);
    AddLabel(c, 10, y, label, 90, 0, -1, box);
    AddValueControl(c.CreateDropdownList(100, y, 5, EditorId(row)), kind, row, box);
  };
  ZuControlContainer* setup = column(9, "Setup");
  list(setup, 9, "Arpeggio Tone Mode", kToneModeRow);
  list(setup, 45, "Arpeggio Type", ids::ArpPattern::kType);
  list(setup, 63, "Octave Motion", ids::ArpPattern::kOctaveMotion);

  ZuControlContainer* fixed = column(9 + quarter + 1, "Fixed Note");
  list(fixed, 9, "Fixed Note Mode", ids::ArpPattern::kFixedNoteMode);
  ZuControlCreater c = BoxCreater(fixed);
  AddLabel(c, 10, 27, "Tone", 30, 0, -1, fixed);
  for (int n = gp::kPatternTones - 1; n >= 0; --n) {
    const int y = 27 + 18 * (gp::kPatternTones - 1 - n);
    char number[4];
    std::snprintf(number, sizeof number, "%02d", n);
    AddLabel(c, 40, y, number, 42, 0, -1, fixed);
    const int id = kStepRows * n + kFixedNoteRow;
    AddValueControl(c.CreateEditText(100, y, 40, 13, id, false), kind, id, fixed);
  }
}

void GlobalArpeggioPatternLayer::BuildEditBox() {
  const int kind = GetSectionKind();
  const int w = SkinWidth(kTitleBarSkin);
  const int x0 = 9 + 2 * (w / 4);
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, x0, 118, w + 9 - x0, 0);
    ZuControlCreater t = BoxCreater(bar);
    AddLabel(t, 5, 5, "Edit", 100, 1, -1, bar);
  }
  ZuControlContainer* box = AddBox(kBoxSkin, x0, 138, w + 9 - x0, 256);
  ZuControlCreater c = BoxCreater(box);
  m_lengthBarX = x0 + 39;
  m_lengthBarY = 147;
  auto* lengthBar = new ZuArpLengthBar();
  if (lengthBar->Create(GetEditorContext(), m_lengthBarX, m_lengthBarY, EditorId(kLengthRow))) {
    AddValueControl(lengthBar, kind, kLengthRow, box);
  } else {
    delete lengthBar;
  }
  CPvlBmp* symbol = Skin("Switch_Arp_SolidCircle");
  for (int s = 0; s < gp::kPatternSteps; ++s) {
    for (int t = 0; t < gp::kPatternTones; ++t) {
      const int id = gp::GridParamId(s, t);
      CArpToneSwitch* sw = CreateToneSwitch(c, gp::GridX(s), gp::GridY(t), symbol, id);
      m_grid[s][t] = sw;
      AddValueControl(sw, kind, id, box);
    }
  }
  auto* slider = new ZuSlider();
  // One pixel under the grid's last row, which ends at 241.
  if (slider->Create(GetEditorContext(), x0 + 39, kSliderY, 336, 10, box->background, 39, kSliderY - box->y,
                     kStepSliderId)) {
    slider->SetMin(0);
    slider->SetMax(gp::kPatternSteps - 1);
    AddValueControl(slider, 0, -1, box);
  } else {
    delete slider;
  }
  AddLabel(c, 10, 119, "Step No.", 40, 0, -1, box);
  if (CPvlControl* field = AddValueControl(c.CreateEditText(100, 119, 70, 13, kStepFieldId, false), 0, -1, box)) {
    field->SetMin(0);
    field->SetMax(gp::kPatternSteps - 1);
  }
  AddLabel(c, 10, 155, "Pitch Offset", 90, 0, -1, box);
  AddValueControl(c.CreateHorizontalValueBar96(100, 155, 0, 99, 0, EditorId(6), false), kind, 6, box);
  AddLabel(c, 10, 173, "Gate", 90, 0, -1, box);
  AddValueControl(c.CreateEditText(100, 173, 70, 13, EditorId(7), false), kind, 7, box);
  AddLabel(c, 10, 191, "Velocity", 90, 0, -1, box);
  AddValueControl(c.CreateEditText(100, 191, 70, 13, EditorId(8), false), kind, 8, box);
  AddLabel(c, 10, 209, "Flam", 90, 0, -1, box);
  AddValueControl(c.CreateHorizontalValueBar96(100, 209, 0, 99, 0, EditorId(9), false), kind, 9, box);
}

}  // namespace N58237

/*
 * Connects the pattern's parameters to a grid of tone switches and to one set of step editors that
 * is rebound to whichever step is selected. Edits of the slider, the step field or a tone end in
 * `SelectStep`, which moves the editors and tells the synth the step. Changes of length, tone mode
 * or gate end in `DrawStepSymbols`, which picks the switches' pictures. Panel creation fills
 * `m_grid` and the remembered positions, so it has to come before any of this.
 */
#include "gui/pages/global/GlobalArpeggioPatternLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include <string>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "model/StringConverter.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace gp = globalpages;

// Parameter ids advance by this much per step: row 6 of step 3 is 3 * 256 + 6 = 774.
constexpr int kStepRows = 256;

// A grid switch whose picture changes with its step's symbol.
class CArpToneSwitch : public CPvlCtrlSwitch {
 public:
  // A null skin keeps the present picture, and an unchanged one costs no repaint.
  void SetSkin(CPvlBmp* skin) {
    if (skin == nullptr || skin == m_skin) return;
    m_skin = skin;
    MarkDirty();
  }
  CPvlBmp* GetSkin() const { return m_skin; }
};

// The skin covers two states, so the switch is half as tall as the picture, or 0 without one. The
// origin is added to the switch's position but not to its background coordinates. The switch is
// returned even when `Create` fails, then without its 0..1 range being set here.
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

// The section kind goes into the editors' control ids and parameter lookups, so it is set before
// `OnCreate` builds the panel.
GlobalArpeggioPatternLayer::GlobalArpeggioPatternLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, false) {
  SetSectionKind(SK_ARPPATTERN);
}

// The panel comes first because the later calls find their controls by id and pass over those that
// are absent.
bool GlobalArpeggioPatternLayer::OnCreate() {
  BuildBoxes();
  SelectStep(0);
  RefreshSteps();
  UpdateStepEditEnable();
  CTabPageLayer::OnCreate();
  return true;
}

void GlobalArpeggioPatternLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kGlobalArpeggioPattern, items);
}

// Takes a zero-based step and pulls it into the grid's range, so callers need not check it.
void GlobalArpeggioPatternLayer::SelectStep(int step) {
  step = std::clamp(step, 0, gp::kPatternSteps - 1);
  m_selectedStep = step;
  if (CPvlControl* slider = FindControl(kStepSliderId, 0)) slider->SetValue(step, true);
  if (CPvlControl* field = FindControl(kStepFieldId, 0)) {
    // The field's value stays zero-based while its text counts from 1, so step 0 reads "1".
    field->SetValue(step, false);
    field->SetText(std::to_string(step + 1).c_str(), true);
  }
  // Rows 6 to 9 have one editor each for all steps. `EditorId` stays the key to find the control,
  // while its binding moves to the selected step's row.
  for (int row = 6; row <= 9; ++row) {
    if (CPvlControl* editor = FindControl(EditorId(row), 0)) {
      Rebind(editor, GetSectionKind(), kStepRows * step + row);
      RefreshControl(editor, true);
    }
  }
  if (GetSynth() != nullptr) GetSynth()->SetArpPatternStep(step);
}

// A negative step redraws the whole grid; a step past the end draws nothing. Length and tone mode
// are read once, as they hold for the whole pattern.
void GlobalArpeggioPatternLayer::DrawStepSymbols(int step) {
  const int kind = GetSectionKind();
  const int length = GetValue(kind, kLengthRow);
  const int toneMode = GetValue(kind, kToneModeRow);
  const int first = step < 0 ? 0 : step;
  const int last = step < 0 ? gp::kPatternSteps - 1 : step;
  if (first >= gp::kPatternSteps) return;
  for (int s = first; s <= last && s < gp::kPatternSteps; ++s) {
    // The picture depends on the step and not on the tone row, so one lookup serves the whole
    // column.
    CPvlBmp* skin = Skin(gp::StepSymbolSkin(s, length, toneMode, GetValue(kind, kStepRows * s + kGateRow)).c_str());
    for (CPvlCtrlSwitch* sw : m_grid[s]) {
      if (sw == nullptr) continue;
      // The cast holds because `MakePanelControl`, which fills the grid, stores only
      // `CArpToneSwitch` objects.
      static_cast<CArpToneSwitch*>(sw)->SetSkin(skin);
      sw->MarkDirty();
    }
  }
  RequestRepaint();
}

// `row` is a grid index counted from the top, not a parameter row: 0 stands for `kLastToneRow`.
CPvlBmp* GlobalArpeggioPatternLayer::ToneSwitchSkin(int step, int row) const {
  if (step < 0 || step >= gp::kPatternSteps || row < 0 || row >= gp::kPatternTones) return nullptr;
  const CPvlCtrlSwitch* sw = m_grid[step][row];
  return sw != nullptr ? static_cast<const CArpToneSwitch*>(sw)->GetSkin() : nullptr;
}

// The selector takes the section's selection first, because `UpdateStepEditEnable` decides from
// the selector's value.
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
  // Without a selector the step controls are disabled.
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
  // A range of a single value leaves nothing to choose, so the selector and its label are taken
  // off the page.
  if (info.minValue == info.maxValue) {
    if (m_arpSelectLabel != nullptr) m_arpSelectLabel->Hide(true);
    // The parking place is reckoned from the position saved in `BuildBoxes`, not from the present
    // one, so repeated calls don't push the control further away.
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
  // In fixed-note ids the high part counts tones, not steps: the note of tone t has the id t * 256
  // + `kFixedNoteRow`.
  if (text != nullptr && id >= 0 && id % kStepRows == kFixedNoteRow && id / kStepRows < gp::kPatternTones) {
    ParamInfo info{};
    const IStringConverter* converter =
        GetParamInfo(&info, GetSectionKind(), id) && info.converter != nullptr ? info.converter : nullptr;
    // A text that names no note (an emptied field) writes nothing; the field shows the stored one.
    const std::optional<int> note = gp::TypedFixedNote(text, converter);
    if (!note) return;
    // The control shows the note first, then the note takes the same path as any other value
    // change.
    control->SetValue(*note, true);
    OnControlValueChanged(control, *note);
    return;
  }
  if (text != nullptr && id == kStepFieldId) {
    // Text that names no step leaves the selection alone, and the text goes no further in either
    // case.
    if (const std::optional<int> step = gp::TypedStepIndex(text)) SelectStep(*step);
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

// A new section state can bring another selector range, so its visibility is settled before the
// steps are refreshed.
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
  // Both sides are compared as `ISection` pointers; the null test keeps a missing section from
  // matching a missing pattern.
  const bool fromPattern = section != nullptr && section == static_cast<ISection*>(pattern);
  if (!fromPattern) return;
  // These two settings enter the symbol of every step, so the whole grid is redrawn.
  if (paramId == kLengthRow || paramId == kToneModeRow) DrawStepSymbols(-1);
  const int step = gp::NotifiedStep(true, paramId);
  if (step < 0) return;
  const int row = paramId & 0xFF;
  // A gate affects only its own step's symbols. A changed tone leaves the symbols as they are but
  // selects its step, so the editors follow the edit.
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

void GlobalArpeggioPatternLayer::BuildBoxes() {
  BuildPanel("GlobalArpeggioPattern");
  m_arpSelect = FindControl(kArpSelectRow, 0);
  m_arpSelectLabel = FindControl(kArpSelectLabelId, 0);
  // The home position is saved here, before `UpdateArpSelectVisibility` can move the control away.
  if (m_arpSelect != nullptr) {
    m_arpSelectX = m_arpSelect->GetBounds().left;
    m_arpSelectY = m_arpSelect->GetBounds().top;
  }
  if (CPvlControl* lengthBar = FindControl(EditorId(kLengthRow), 0)) {
    m_lengthBarX = lengthBar->GetBounds().left;
    m_lengthBarY = lengthBar->GetBounds().top;
  }
  // The range is zero-based, matching what `SelectStep` expects from these controls.
  for (int id : {kStepSliderId, kStepFieldId}) {
    if (CPvlControl* control = FindControl(id, 0)) {
      control->SetMin(0);
      control->SetMax(gp::kPatternSteps - 1);
    }
  }
}

CPvlControl* GlobalArpeggioPatternLayer::MakePanelControl(ZuControlCreater& creater, const LayoutRecord& row) {
  if (GetLayoutControlKind(row) != kLayoutArpStep) return GlobalPageLayerBase::MakePanelControl(creater, row);
  // A grid switch: step in bits 8-15 of its id, tone row (12 on top) from its low byte.
  const int step = row.paramId >> 8;
  // The highest tone row lands on top: id 0x0315 is step 3, row 21, so grid row 0, while row 10
  // gives grid row 11. Ids outside the grid make no control, which keeps the write to `m_grid`
  // within its bounds.
  const int tone = kLastToneRow - (row.paramId & 0xFF);
  if (step < 0 || step >= gp::kPatternSteps || tone < 0 || tone >= gp::kPatternTones) return nullptr;
  CArpToneSwitch* sw = CreateToneSwitch(creater, row.x, row.y, Skin(row.image), row.paramId);
  m_grid[step][tone] = sw;
  return sw;
}

}  // namespace N58237

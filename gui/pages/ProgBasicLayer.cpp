/*
 * Keeps three views of each zone key in step: the bar, an edit field and the stored parameter. A
 * dragged bar or a typed text ends in an ordered write to the model, and a field's update comes
 * back through OnControlUpdated, which moves the bar. The bars are looked up once, in
 * BuildUpperBoxes, and kept in m_bars by zone row, null where none was found. The drum track
 * sub-page separately derives the enable flags of its bus list from the oscillator mode of the
 * drum program.
 */
#include "gui/pages/ProgBasicLayer.h"

#include <string>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/framework/EditorContext.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/pages/PagePicturePanel.h"
#include "gui/pages/ProgPageRules.h"
#include "gui/pages/ZoneRules.h"
#include "model/Section.h"
#include "model/SoundIndex.h"
#include "model/StringConverter.h"

namespace N58237 {

namespace {

constexpr int kOscModeId = 0x0000;
constexpr int kDrumTriggerId = 0xB02;   // program play: 0 "Start Immediately"
constexpr int kDrumProgramId = 0x0C00;  // program play
// These index both ZoneRows and m_bars, so they must change together with the order of the zone
// rows.
constexpr int kOsc2Row = 1, kDrumRow = 4;

}  // namespace

bool ProgBasicLayer::OnCreate() {
  // The boxes come first because RefreshPage works on m_bars, which BuildUpperBoxes fills.
  BuildUpperBoxes();
  CreateSubTabs();
  RefreshPage();
  RegisterSink();
  return CTabPageLayer::OnCreate();
}

void ProgBasicLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_Prog_Basic", 130, 76) || m_subTabs == nullptr) return;
  IRemoteSynth* synth = GetSynth();
  // 0 voice assign and oscillator pictures, 1 note-on, 2 panel switch and knob assign,
  // 3 arpeggiator setup, 4 drum track.
  AddLayoutSubPage(this, new CTabPageLayer(synth, std::string()), 1042, SK_PROGEDIT, "");
  AddLayoutSubPage(this, new CTabPageLayer(synth, std::string()), 1043, SK_PROGEDIT, "");
  AddLayoutSubPage(this, new CTabPageLayer(synth, std::string()), 1029, SK_PROGPLAY, "");
  AddLayoutSubPage(this, new CTabPageLayer(synth, std::string()), 1031, SK_PROGPLAY, "");
  AddLayoutSubPage(this, new CProgBasicDrumTrackTabPageLayer(synth, std::string()), 1028, SK_PROGPLAY, "");
}

void ProgBasicLayer::BuildUpperBoxes() {
  BuildPagePicturePanel(this, "ProgBasic", SK_PROGEDIT);
  const auto& rows = ZoneRows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    m_bars[r] = dynamic_cast<N97ZoneSlopeBar*>(FindControl(kZoneBarId + r, 0));
    if (m_bars[r] == nullptr) continue;
    // A bar starts with the full key range, 0 to 127, until the first refresh brings the stored
    // keys.
    m_bars[r]->SetBottomKey(0, false);
    m_bars[r]->SetTopKey(127, false);
  }
  ZuControlCreater creater(GetEditorContext(), GetBackground(), 0, 0);
  // The zone values arrive through fields outside the visible page; their refresh moves the bars.
  for (const ZoneRow& row : rows) {
    for (int id : {row.bottomId, row.topId}) {
      CPvlCtrlCharEditText* field = creater.CreateEditText(1000, 1000, 40, 13, id, false);
      if (field == nullptr) continue;
      // The owner is set before the binding and the first refresh, so that this page is already
      // the one the field reports to.
      field->SetOwner(this);
      AddControl(field, false);
      Bind(field, row.sectionKind, id);
      RefreshControl(field, true);
    }
  }
  RefreshBoundControls(true);
}

void ProgBasicLayer::RefreshPage() {
  TESKA_THREAD_CHECK(GuiThread());
  const int mode = GetValue(SK_PROGEDIT, kOscModeId);
  if (N97ZoneSlopeBar* osc2 = m_bars[kOsc2Row]) {
    // Only modes 1 and 3 enable the OSC2 bar; in any other mode it is disabled.
    if (mode == 1 || mode == 3) {
      osc2->Enable(true);
    } else {
      osc2->Disable(true);
    }
  }
  ApplyDrumTrackBarRule();
}

void ProgBasicLayer::ApplyDrumTrackBarRule() {
  N97ZoneSlopeBar* drum = m_bars[kDrumRow];
  if (drum == nullptr) return;
  if (GetValue(SK_PROGPLAY, kDrumTriggerId) != 0) {
    drum->Enable(true);
  } else {
    drum->Disable(true);
  }
}

void ProgBasicLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  if (paramId == kOscModeId) RefreshPage();
  // RefreshPage applies the drum rule too, so a mode change needs no separate call; a change of
  // the trigger alone needs only this one.
  if (paramId == kDrumTriggerId && section != nullptr) ApplyDrumTrackBarRule();
}

void ProgBasicLayer::OnControlUpdated(CPvlControl* /*control*/, ISection* /*section*/, int paramId) {
  bool bottom = false;
  const int row = ZoneRowOf(paramId, &bottom);
  // Updates of parameters that are no zone key, and rows whose bar was not found, end here.
  if (row < 0 || m_bars[row] == nullptr) return;
  const int value = GetValue(ZoneRows()[row].sectionKind, paramId);
  if (bottom) {
    m_bars[row]->SetBottomKey(value, true);
    // The slope key gets the same value as the key itself: a bottom key of 36 puts both at 36.
    m_bars[row]->SetBottomSlopeKey(value, true);
  } else {
    m_bars[row]->SetTopKey(value, true);
    m_bars[row]->SetTopSlopeKey(value, true);
  }
}

void ProgBasicLayer::OrderZoneKeys(int paramId, int value) {
  TESKA_THREAD_CHECK(GuiThread());
  // The full qualification is needed: inside the class the plain name finds this method and hides
  // the function of the same name in the namespace.
  const auto write = ::N58237::OrderZoneKeys(paramId, value, [&](int kind, int id) { return GetValue(kind, id); });
  if (write) SetValue(write->sectionKind, write->paramId, write->value);
}

void ProgBasicLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return;
  const int id = control->GetBindingId();
  // Zone keys do not go on to the base, so the ordered write is the only one made here for them.
  if (ZoneRowOf(id) >= 0) {
    OrderZoneKeys(id, value);
    return;
  }
  ZuSynthLayer::OnControlValueChanged(control, value);
  if (id == kOscModeId) RequestRepaint();
}

void ProgBasicLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr || data == nullptr) return;
  const int id = control->GetBindingId();
  // The bar's row is the low four bits of its id, which works only while kZoneBarId has those bits
  // zero: kZoneBarId + 4 gives row 4, the drum track.
  if (id >= kZoneBarId && id <= kZoneBarId + 0xF) {
    const auto* handle = static_cast<const ZoneSlopeHandle*>(data);
    const auto write = OrderZoneHandle(id & 0xF, handle->code, handle->value,
                                       [&](int kind, int paramId) { return GetValue(kind, paramId); });
    if (write) SetValue(write->sectionKind, write->paramId, write->value);
    return;
  }
  // The type must match exactly; a class derived from the edit field falls through to the base
  // handler.
  if (typeid(*control) == typeid(CPvlCtrlCharEditText)) {
    const char* text = static_cast<const char*>(data);
    const int row = ZoneRowOf(id);
    if (row < 0) return;  // other typed ids are dropped
    ParamInfo info{};
    // The converter comes from the parameter's own description in the row's section kind. It is
    // null when no description is found, and the text is then parsed without one.
    const IStringConverter* converter = GetParamInfo(&info, ZoneRows()[row].sectionKind, id) ? info.converter : nullptr;
    // A text that names no value (an emptied field) writes nothing; the field shows the stored one.
    if (const std::optional<int> value = ZoneTextValue(text, converter)) OrderZoneKeys(id, *value);
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

void ProgBasicLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  TESKA_THREAD_CHECK(GuiThread());
  AppendUtilityItems(BasicPageMenu(SelectedSubTab()), items);
}

// ---- Drum track sub-page ------------------------------------------------------------------------

ISection* CProgBasicDrumTrackTabPageLayer::SubSection(int kind, int paramId) {
  IRemoteSynth* synth = GetSynth();
  ISoundSection* sound = synth != nullptr ? synth->GetSoundSection(kind) : nullptr;
  ISection* section = nullptr;
  // A null result covers a missing synth, a missing sound section and an id that no sub-section
  // holds, so callers test one pointer.
  if (sound == nullptr || !sound->GetSubSection(paramId, &section)) return nullptr;
  return section;
}

bool CProgBasicDrumTrackTabPageLayer::OnCreate() {
  // The page listens to two sections, the one with the oscillator mode and the one with the drum
  // program. OnDestroy looks up the same two ids to remove itself, so both lists must stay alike.
  if (ISection* mode = SubSection(SK_PROGEDIT, 0)) mode->AddSink(static_cast<ISectionSink*>(this));
  if (ISection* play = SubSection(SK_PROGPLAY, 0x0C00)) play->AddSink(static_cast<ISectionSink*>(this));
  return CTabPageLayer::OnCreate();
}

bool CProgBasicDrumTrackTabPageLayer::OnDestroy() {
  if (ISection* mode = SubSection(SK_PROGEDIT, 0)) mode->RemoveSink(static_cast<ISectionSink*>(this));
  if (ISection* play = SubSection(SK_PROGPLAY, 0x0C00)) play->RemoveSink(static_cast<ISectionSink*>(this));
  return CTabPageLayer::OnDestroy();
}

void CProgBasicDrumTrackTabPageLayer::UpdateDrumProgramState() {
  TESKA_THREAD_CHECK(GuiThread());
  const int index = GetValue(SK_PROGPLAY, kDrumProgramId);
  int bank = 0, number = 0, mode = -1;
  IRemoteSynth* synth = GetSynth();
  // The mode stays -1 when there is no synth or the index does not split into bank and number. The
  // flags are still recomputed from it, so those of an earlier program do not linger.
  if (synth != nullptr && SplitSoundIndex(index, &bank, &number, 2)) mode = synth->GetProgramOscMode(bank, number);
  m_flags = DrumTrackBusFlags(mode);
  // The list's next opening shows the new state, whether or not the page paints before it.
  ShowFlagsOnList();
}

void CProgBasicDrumTrackTabPageLayer::ShowFlagsOnList() {
  if (auto* list = dynamic_cast<ZuDropdownList*>(FindControl(kBusListId, 0))) {
    // The list keeps the pointer: the flags it reads live as long as the page. A menu the list
    // shows was built from them when it opened.
    for (int i = 0; i < 8; ++i) m_listFlags[i] = static_cast<uint8_t>(m_flags[i]);
    list->SetItemEnableFlags(m_listFlags.data(), 8);
  }
}

void CProgBasicDrumTrackTabPageLayer::ApplyDrumProgramState() {
  ShowFlagsOnList();
  UpdateDrumProgramState();
}

void CProgBasicDrumTrackTabPageLayer::Paint() {
  ZuSynthLayer::Paint();
  // Recomputing at each paint picks up a changed drum program even when none of the handlers below
  // was called for it.
  ApplyDrumProgramState();
}

void CProgBasicDrumTrackTabPageLayer::RefreshAll(bool full) {
  ZuSynthLayer::RefreshAll(full);
  UpdateDrumProgramState();
}

void CProgBasicDrumTrackTabPageLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  // The id is not filtered: any change in a section this page hears recomputes the flags, which
  // costs one lookup and depends on no list of ids.
  UpdateDrumProgramState();
}

void CProgBasicDrumTrackTabPageLayer::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  UpdateDrumProgramState();
}

void CProgBasicDrumTrackTabPageLayer::HandleCurrentSoundChanged(IRemoteSynth*, const uint8_t*) {
  // The flags depend on a program looked up in the synth, not just on this page's parameters, so a
  // change of the current sound recomputes them as well.
  UpdateDrumProgramState();
}

void CProgBasicDrumTrackTabPageLayer::HandleEasyEditChanged(IRemoteSynth*, int) { UpdateDrumProgramState(); }

void CProgBasicDrumTrackTabPageLayer::HandleAuditionChanged(IRemoteSynth* synth, bool active) {
  ZuSynthLayer::HandleAuditionChanged(synth, active);
  UpdateDrumProgramState();
}

}  // namespace N58237

#include "gui/pages/global/GlobalDrumKitLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include <string>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/PageQueries.h"
#include "gui/pages/LayoutBinderMaker.h"
#include "model/StringConverter.h"

namespace N58237 {

namespace {

namespace gp = globalpages;

// Drum kit rows of a key: (key << 8) | row.
constexpr int kKitRow = 1;
constexpr int kKeyRow = 2;
constexpr int kAssignRow = 3;
constexpr int LayerSwitchRow(int layer) { return 13 + 20 * (layer - 1); }
constexpr int KeyParam(int key, int row) { return (key << 8) | row; }
// The program's drum kit of oscillators 1 and 2 and its oscillator mode.
constexpr int kProgramOscMode = 0;
constexpr int kProgramKitOsc1 = 0x302;
constexpr int kProgramKitOsc2 = 0x1302;

constexpr int kFirstKey = 60;
constexpr int kDrumKitPicker = 0;
constexpr int kDrumSamplePicker = 1;

}  // namespace

GlobalDrumKitLayer::GlobalDrumKitLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, false) {
  SetSectionKind(SK_DRUMKIT);
}

bool GlobalDrumKitLayer::OnCreate() {
  m_kitPending = false;
  m_keys.TakeLast();
  BuildKitBox();
  ApplyKey(kFirstKey);
  CreateSubTabs();
  if (GetSynth() != nullptr) GetSynth()->AddMIDISink(this);
  CTabPageLayer::OnCreate();
  return true;
}

bool GlobalDrumKitLayer::OnDestroy() {
  if (GetSynth() != nullptr) GetSynth()->RemoveMIDISink(this);
  return CTabPageLayer::OnDestroy();
}

void GlobalDrumKitLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(MenuPage::kGlobalDrumKit, items);
}

int GlobalDrumKitLayer::CurrentKey() {
  CPvlControl* field = FindControl(kKeyFieldId, 0);
  return field != nullptr ? field->GetValue() : kFirstKey;
}

bool GlobalDrumKitLayer::KeyChaseOn() {
  CPvlControl* chase = FindControl(kKeyChaseId, 0);
  return chase != nullptr && chase->GetValue() != 0;
}

void GlobalDrumKitLayer::OnIdle(uint32_t elapsedMs) {
  if (m_kitPending.exchange(false)) SelectKit(m_pendingKit.load());
  // Bursts collapse: only the last key queued before this tick is applied.
  if (std::optional<int> key = m_keys.TakeLast()) {
    ApplyKey(*key);
    for (CGlobalDrumkitTabPageLayer* page : m_subPages)
      if (page != nullptr) RebindPageToKey(page, *key);
  }
  CTabPageLayer::OnIdle(elapsedMs);
}

void GlobalDrumKitLayer::SelectKit(int kit) {
  kit = gp::ClampKit(kit);
  if (IGlobalArraySection* section = GetSynth() != nullptr ? GetSynth()->GetDrumKitSection() : nullptr)
    section->Select(kit, CurrentKey());
  RefreshBoundControls(true);
}

void GlobalDrumKitLayer::RebindControls(ZuSynthLayer* page, int key) {
  std::vector<CPvlControl*> controls;
  page->GetControls(controls);
  for (CPvlControl* control : controls) {
    const ParamBinding binding = page->FindBindingOf(control);
    if (binding.section == nullptr) continue;
    page->Rebind(control, page->GetSectionKind(), KeyParam(key, binding.paramId & 0xFF));
    page->RefreshControl(control, true);
  }
}

void GlobalDrumKitLayer::ApplyKey(int key) {
  if (key < 0 || key >= GetNoteCount()) return;
  if (CPvlControl* field = FindControl(kKeyFieldId, 0)) {
    field->SetValue(key, false);
    field->SetText(GetNoteName(key), true);
  }
  if (CPvlControl* keyboard = FindControl(kKeyboardId, 0)) keyboard->SetValue(key, true);
  if (IGlobalArraySection* section = GetSynth() != nullptr ? GetSynth()->GetDrumKitSection() : nullptr)
    section->Select(section->GetSelection().index, key);
  RebindControls(this, key);
}

void GlobalDrumKitLayer::RebindPageToKey(CTabPageLayer* page, int key) {
  if (page == nullptr || key < 0 || key >= GetNoteCount()) return;
  if (IGlobalArraySection* section = GetSynth() != nullptr ? GetSynth()->GetDrumKitSection() : nullptr)
    section->Select(section->GetSelection().index, key);
  RebindControls(page, key);
}

bool GlobalDrumKitLayer::Show(bool redraw) {
  const bool shown = CTabPageLayer::Show(redraw);
  CPvlControl* field = FindControl(kKeyFieldId, 0);
  if (field == nullptr || GetSynth() == nullptr) return shown;
  const int key = field->GetValue();
  IRemoteSynth* synth = GetSynth();
  gp::KitFollowInput in;
  in.modeGroup = synth->GetSoundModeGroup();
  in.programKit = m_programKit;
  if (in.modeGroup == 2) {
    SoundDesignation sound{0, 0};
    synth->GetCurrentSound(&sound, 0);
    in.bank = sound.bank;
    in.oscMode = GetValue(SK_PROGEDIT, kProgramOscMode);
    in.editOsc = synth->GetEditOscillator();
    in.kitOsc1 = GetValue(SK_PROGEDIT, kProgramKitOsc1);
    in.kitOsc2 = GetValue(SK_PROGEDIT, kProgramKitOsc2);
  }
  const gp::KitFollow follow = gp::FollowProgramKit(in);
  m_programKit = follow.programKit;
  if (follow.writeKit) {
    if (ISection* section = synth->GetDrumKitSection())
      section->SetValueEx(KeyParam(key, kKitRow), follow.programKit, SVF_NOTIFY, 0);
  }
  if (follow.queueKey) QueueKey(key);
  return shown;
}

void GlobalDrumKitLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  if (control != nullptr && control->GetBindingId() == kKeyFieldId) {
    QueueKey(value);
    return;
  }
  GlobalPageLayerBase::OnControlValueChanged(control, value);
}

void GlobalDrumKitLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  if (control != nullptr && control->GetBindingId() == kKeyFieldId) {
    if (data == nullptr) return;
    ParamInfo info{};
    const bool known = GetParamInfo(&info, SK_DRUMKIT, kKeyRow) && info.converter != nullptr;
    const IStringConverter* converter = known ? info.converter : nullptr;
    // A text neither number nor note name gives no key and is dropped.
    QueueKey(gp::TypedKey(static_cast<const char*>(data), [converter](const char* text) {
      return converter != nullptr ? converter->FromString(text) : -1;
    }));
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

bool GlobalDrumKitLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  if (control != nullptr && control->GetBindingId() == kKeyChaseId) {
    control->SetValue(control->GetValue() != 0 ? 0 : 1, true);
    return true;
  }
  return EditTabPageLayerBase::OnControlLButtonDown(control, x, y, mods);
}

void GlobalDrumKitLayer::OnMIDI(uint8_t status, uint8_t data1, uint8_t) {
  if (IsVisible() && KeyChaseOn() && (status & 0xF0) == 0x90) QueueKey(data1);
}

void GlobalDrumKitLayer::OnMIDIMessage(IRemoteSynth*, const uint8_t* bytes, int length) {
  if (!IsVisible() || !KeyChaseOn()) return;
  QueueKey(gp::ChasedKey(bytes, length));
}

void GlobalDrumKitLayer::HandleModeChanged(IRemoteSynth*, int mode) {
  if (IsVisible() && (mode == SK_GLOBAL || mode == SK_DRUMKIT)) QueueKey(CurrentKey());
}

void GlobalDrumKitLayer::HandleSectionChanged(ISection* section) {
  RefreshBoundControls(true);
  CTabPageLayer::HandleSectionChanged(section);
}

void GlobalDrumKitLayer::HandleParamChanged(ISection* section, int paramId) {
  CTabPageLayer::HandleParamChanged(section, paramId);
  if ((paramId & 0xFF) == kKeyRow) {
    QueueKey((paramId >> 8) & 0x7F);
  } else if ((paramId & 0xFF) == kKitRow && section != nullptr) {
    m_pendingKit = section->GetValue(kKitRow);
    m_kitPending = true;
  }
}

void GlobalDrumKitLayer::BuildSampleRow(int x, int y, ZuControlCreater& c, ZuControlContainer* box, const char* label,
                                        int on, int bank, int sample) {
  const int kind = GetSectionKind();
  AddLabel(c, x + 10, y + 4, label, 50, 0, -1, box);
  AddValueControl(c.CreateOnOffSwitch(x + 23, y + 4, on, 0), kind, on, box);
  AddValueControl(c.CreateDropdownList(x + 43, y + 4, 6, bank), kind, bank, box);
  AddValueControl(c.CreateSoundSelector(x + 116, y + 4, kDrumSamplePicker, 11, sample, 0), kind, sample, box);
}

void GlobalDrumKitLayer::BuildKitBox() {
  const int kind = GetSectionKind();
  {
    ZuControlContainer* bar = AddBox(kTitleBarSkin, 9, 5, 0, 0);
    ZuControlCreater c = BoxCreater(bar);
    AddLabel(c, 5, 5, "Drum Kit", 80, 1, -1, bar);
    AddValueControl(c.CreateSoundSelector(80, 4, kDrumKitPicker, 11, kKitRow, 0), kind, kKitRow, bar);
  }
  if (IGlobalArraySection* section = GetSynth() != nullptr ? GetSynth()->GetDrumKitSection() : nullptr)
    section->Select(0, 0);
  {
    ZuControlContainer* box = AddBox(kBoxSkin, 9, 25, 0, 39);
    auto* keyboard = new ZuKeySelector();
    if (keyboard->Create(161, 28, box->background, 161 - box->x, 28 - box->y, kKeyboardId)) {
      keyboard->SetMin(0);
      keyboard->SetMax(GetNoteCount() - 1);
      AddValueControl(keyboard, 0, -1, box);
    } else {
      delete keyboard;
    }
    ZuControlCreater c = BoxCreater(box);
    AddLabel(c, 10, 5, "Key", 30, 0, -1, box);
    if (CPvlControl* field = AddValueControl(c.CreateEditText(60, 5, 40, 13, kKeyFieldId, false), 0, -1, box)) {
      field->SetMin(0);
      field->SetMax(GetNoteCount() - 1);
    }
    AddValueControl(c.CreateOnOffSwitch(60, 23, kAssignRow, 0), kind, kAssignRow, box);
    AddLabel(c, 78, 23, "Assign", 35, 0, -1, box);
    AddValueControl(c.CreateOnOffSwitch(710, 13, kKeyChaseId, 0), 0, -1, box);
    AddLabel(c, 728, 13, "Key Chase", 50, 0, -1, box);
  }
  ZuControlContainer* box = AddBox(kBoxSkin, 9, 65, 0, 64);
  ZuControlCreater c = BoxCreater(box);
  const int w = box->background != nullptr ? box->width : 800;
  const char* labels[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
  const int rows[] = {1, 15, 30, 45};
  for (int layer = 1; layer <= 8; ++layer) {
    const int x = layer <= 4 ? 20 : w / 2 + 20;
    const int on = LayerSwitchRow(layer);
    BuildSampleRow(x, rows[(layer - 1) % 4], c, box, labels[layer - 1], on, on + 1, on + 2);
  }
}

void GlobalDrumKitLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_Global_DrumKit", 136, 76) || m_subTabs == nullptr) return;
  for (int i = 0; i < kSubPages; ++i) {
    auto* page = new CGlobalDrumkitTabPageLayer(GetSynth(), this, std::string());
    page->SetSectionKind(GetSectionKind());
    const LayoutRecord* row = FindLayoutLayer(kFirstSubPageLayout + i);
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "Background_SubTab_Small")) {
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
    m_subPages[i] = page;
    RebindPageToKey(page, CurrentKey());
  }
}

}  // namespace N58237

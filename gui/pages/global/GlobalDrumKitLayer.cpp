/*
 * Edits a drum kit one key at a time by rebinding the same controls to the rows of the chosen key.
 * Typed keys, chased notes and notifications from the model are queued, and OnIdle applies the
 * newest one to this page and then to its sub-pages. A kit change reported by the model waits in a
 * pending value and flag for the same tick. Show asks FollowProgramKit which kit belongs to the
 * edited program, writes it if told to and queues the key again.
 */
#include "gui/pages/global/GlobalDrumKitLayer.h"

#include "gui/frame/UtilityMenuItems.h"

#include <string>

#include "gui/controls/PvlCtrlCharEditText.h"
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
// Key 60, row 2 gives 0x3C02. The row must fit in the low byte, or it would run into the key.
constexpr int KeyParam(int key, int row) { return (key << 8) | row; }
// The program's drum kit of oscillators 1 and 2 and its oscillator mode.
constexpr int kProgramOscMode = 0;
constexpr int kProgramKitOsc1 = 0x302;
constexpr int kProgramKitOsc2 = 0x1302;

// The key selected on creation, and the answer of CurrentKey when the key field is missing.
constexpr int kFirstKey = 60;

}  // namespace

GlobalDrumKitLayer::GlobalDrumKitLayer(IRemoteSynth* synth) : GlobalPageLayerBase(synth, false) {
  // The base constructor starts on the Global section, so the kind is changed here, before
  // BuildPanel and CreateSubTabs read it.
  SetSectionKind(SK_DRUMKIT);
}

bool GlobalDrumKitLayer::OnCreate() {
  // Requests left from before are dropped so that the first tick does not apply them. The order
  // below matters: BuildKitBox makes the key field, ApplyKey writes key 60 into it, and
  // CreateSubTabs reads it back to bind the sub-pages.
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
  // The flag is cleared before the value is read, so a kit that arrives in between sets it again
  // and is handled on the next tick. The kit goes before the key because SelectKit keeps the
  // current key, and ApplyKey then keeps the newly selected kit.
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
  // Parameter ids carry the key but not the kit, so the bindings stay valid and a refresh is
  // enough.
  RefreshBoundControls(true);
}

void GlobalDrumKitLayer::RebindControls(ZuSynthLayer* page, int key) {
  std::vector<CPvlControl*> controls;
  page->GetControls(controls);
  for (CPvlControl* control : controls) {
    const ParamBinding binding = page->FindBindingOf(control);
    if (binding.section == nullptr) continue;
    // The low byte, the row, is kept and the key replaced: 0x3C05 becomes 0x3D05 for key 61. Each
    // bound control is treated this way, whatever section it was bound to, so a control that must
    // not follow the key has to stay unbound.
    page->Rebind(control, page->GetSectionKind(), KeyParam(key, binding.paramId & 0xFF));
    page->RefreshControl(control, true);
  }
}

// Moves the key field, the keyboard, the section's selection and this page's own controls to the
// key; sub-pages need RebindPageToKey. A key the instrument does not have changes nothing.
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
  // The other inputs can keep their defaults outside group 2, because FollowProgramKit returns
  // before it looks at them.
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
  // The key is the one already shown; queuing it makes the next tick rebind and refresh the page
  // and its sub-pages.
  if (follow.queueKey) QueueKey(key);
  return shown;
}

void GlobalDrumKitLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  if (control != nullptr && control->GetBindingId() == kKeyFieldId) {
    // The key field is the page's own control with no parameter behind it, so its value goes to
    // the queue instead of the base handler.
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
    // A text neither number nor note name gives no key and is dropped: the field keeps its key.
    QueueKey(gp::TypedKey(static_cast<const char*>(data), converter));
    return;
  }
  ZuSynthLayer::OnControlDataChanged(control, data);
}

bool GlobalDrumKitLayer::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  if (control != nullptr && control->GetBindingId() == kKeyChaseId) {
    // The click is used up here: the switch flips between 0 and 1, and the base does not see it.
    control->SetValue(control->GetValue() != 0 ? 0 : 1, true);
    return true;
  }
  return EditTabPageLayerBase::OnControlLButtonDown(control, x, y, mods);
}

void GlobalDrumKitLayer::OnMIDI(uint8_t status, uint8_t data1, uint8_t) {
  // The mask removes the channel, so a note-on with status 0x93 counts like 0x90.
  if (IsVisible() && KeyChaseOn() && (status & 0xF0) == 0x90) QueueKey(data1);
}

void GlobalDrumKitLayer::OnMIDIMessage(IRemoteSynth*, const uint8_t* bytes, int length) {
  if (!IsVisible() || !KeyChaseOn()) return;
  // ChasedKey gives -1 for anything but a note-on, and the queue drops that.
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
  // The id is taken apart as KeyParam built it: 0x3C02 has the key row in its low byte and key 60
  // above it.
  if ((paramId & 0xFF) == kKeyRow) {
    QueueKey((paramId >> 8) & 0x7F);
  } else if ((paramId & 0xFF) == kKitRow && section != nullptr) {
    // The value is stored before the flag is raised, so a tick that sees the flag also finds the
    // kit that goes with it.
    m_pendingKit = section->GetValue(kKitRow);
    m_kitPending = true;
  }
}

void GlobalDrumKitLayer::BuildKitBox() {
  // Kit 0 and key 0 are selected before the panel exists, so that controls filled while it is
  // built have a selection to read from.
  if (IGlobalArraySection* section = GetSynth() != nullptr ? GetSynth()->GetDrumKitSection() : nullptr)
    section->Select(0, 0);
  BuildPanel("GlobalDrumKit");
  // The key field and the keyboard reach every note the instrument has.
  for (int id : {kKeyboardId, kKeyFieldId}) {
    if (CPvlControl* control = FindControl(id, 0)) {
      control->SetMin(0);
      control->SetMax(GetNoteCount() - 1);
    }
  }
}

void GlobalDrumKitLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_Global_DrumKit", 136, 76) || m_subTabs == nullptr) return;
  for (int i = 0; i < kSubPages; ++i) {
    auto* page = new CGlobalDrumkitTabPageLayer(GetSynth(), this, std::string());
    page->SetSectionKind(GetSectionKind());
    const LayoutRecord* row = FindLayoutLayer(kFirstSubPageLayout + i);
    // A sub-page without a layout, or whose build fails, is deleted and its slot stays null, which
    // is why OnIdle checks each pointer.
    if (row == nullptr || !BuildPageFromLayout(page, row, GetWindow(), "Background_SubTab_Small")) {
      delete page;
      continue;
    }
    m_subTabs->AddPage(GetWindow(), page);
    m_subPages[i] = page;
    // The layout's bindings are moved to the key now shown; otherwise the sub-page would wait for
    // the next key change. The page's section kind, set above, is used for it.
    RebindPageToKey(page, CurrentKey());
  }
}

}  // namespace N58237

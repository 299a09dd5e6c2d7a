// The main window at work: the Utility menu and its commands, the file dialogs and what happens to
// a chosen file, the keyboard, wheels, real-time knobs and switches, and All Sound Off. The
// decisions are the portable rules'; this file puts them on the window's controls.
#include <windows.h>

#include "files/FileIO.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/FileDialogs.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/frame/window/MenuCommands.h"
#include "gui/framework/PvlWindow.h"
#include "model/Section.h"
#include "platform/win32/PopupMenu.h"

namespace N58237 {

using namespace mainwin;

namespace {

// The upper end is excluded. Each method that turns a control id into a knob number by subtracting
// the base relies on this test having passed first.
bool IsKnob(int id) { return id >= kRealTimeKnobFirst && id < kRealTimeKnobFirst + kRealTimeKnobCount; }

// The section that owns a play-section parameter of the mode group.
ISection* PlayParamOwner(IRemoteSynth* synth, int id) {
  ISoundSection* play = ModeGroupPlaySection(synth);
  if (play == nullptr) return nullptr;
  ISection* sub = nullptr;
  // The sub-section is preferred when the play section has one for this id; otherwise the play
  // section itself is the owner. Null is returned only when the mode group has no play section.
  if (play->GetSubSection(id, &sub) && sub != nullptr) return sub;
  return play;
}

}  // namespace

// The window's answers to the Utility menu's run.
class BackgroundLayer::MenuHost : public IUtilityMenuHost {
 public:
  // The layer is borrowed, not owned. The host lives on the stack of ShowUtilityMenu, so it cannot
  // outlive the call on the layer.
  explicit MenuHost(BackgroundLayer* layer) : m(layer) {}

  bool GetPageMenuItems(std::vector<UtilityMenuItem>& items) override {
    // The set on screen: in Program mode that may be the Easy-Edit set, whose pages have menus of
    // their own.
    CTabControl* tabs = m->GetTabControl(m->GetShownTabSet());
    auto* page = tabs != nullptr ? dynamic_cast<EditTabPageLayerBase*>(tabs->GetSelectedPage()) : nullptr;
    // False means the page on screen offers no menu, and the list is left untouched.
    if (page == nullptr) return false;
    page->GetMenuItems(items);
    return true;
  }
  int TrackUtilityMenu(const std::vector<UtilityMenuItem>& items) override {
    CPvlPopupMenu menu;
    // 0 is returned when no menu could be made, so it must stay free as an item id.
    if (!menu.Create(0, true)) return 0;
    for (size_t i = 0; i < items.size(); ++i)
      menu.InsertItem(int(i), unsigned(items[i].id), items[i].label.c_str(), items[i].flags);
    // The menu opens at the lower left corner of the Utility button, whose bounds are moved by the
    // layer's own position: left 600 and bottom 80 on a layer at 10, 5 give 610, 85. Without the
    // button it opens at 0, 0.
    int x = 0, y = 0;
    if (CPvlControl* button = m->FindControl(kUtilityButton, 0)) {
      x = button->GetBounds().left + m->GetRect().left;
      y = button->GetBounds().bottom + m->GetRect().top;
    }
    CPvlWindow* window = m->GetWindow();
    const unsigned choice = menu.Track(x, y, window != nullptr ? window->GetHandle() : nullptr);
    while (menu.GetItemCount() > 0) menu.DeleteItem(0);
    menu.Destroy();
    return int(choice);
  }
  int GetGlobalSelectedTab() override {
    CTabControl* global = m->GetTabControl(kButtonGlobal);
    return global != nullptr ? global->GetSelectedIndex() : -1;
  }
  // From here on the host only passes calls through: the choice of what to do lies in
  // RunUtilityMenu and the work in the layer.
  void PostWriteRequest() override { m->PostWriteRequest(); }
  bool ExecuteMenuCommand(int32_t id, const std::string& label) override { return m->ExecuteMenuCommand(id, label); }
  bool OpenMenuDialog(int32_t id) override { return m->OpenMenuDialog(id); }
  bool OpenRenameDialog(int target) override { return m->OpenRenameDialog(target); }
  bool RunFileItem(int32_t id, int pageKind) override { return m->RunFileItem(id, pageKind); }
  void AllSoundOff() override { m->AllSoundOff(); }
  MessageTarget GetMessageTarget() override { return m->GetMessageTarget(); }

 private:
  BackgroundLayer* m;
};

MessageTarget BackgroundLayer::GetMessageTarget() {
  CPvlWindow* window = GetWindow();
  return {GetProductString(), window != nullptr ? static_cast<void*>(window->GetHandle()) : nullptr};
}

void BackgroundLayer::ShowUtilityMenu() {
  TESKA_THREAD_CHECK(GuiThread());
  // The host exists only for this call, so RunUtilityMenu must not keep a reference to it.
  MenuHost host(this);
  RunUtilityMenu(GetSynth(), host);
}

bool BackgroundLayer::ExecuteMenuCommand(int menuId, const std::string& label) {
  TESKA_THREAD_CHECK(GuiThread());
  return RunMenuCommand(GetSynth(), menuId, label, GetMessageTarget());
}

// ---- Files ----

bool BackgroundLayer::RunFileItem(int menuId, int globalPageKind) {
  CPvlWindow* window = GetWindow();
  CPvlFileDialog* dialog = nullptr;
  const char* title = nullptr;
  // Each case fills m_fileTypes before the dialog runs, because the listener methods below read
  // the list while it is open. An unknown id returns before any dialog has been created.
  switch (menuId) {
    case UMI_LOAD:
      dialog = new CPvlOpenFileDialog();
      BuildLoadSaveTypeList(m_fileTypes, GetSynth(), globalPageKind);
      break;
    case UMI_SAVE:
      dialog = new ZuSaveFileDialog();
      BuildLoadSaveTypeList(m_fileTypes, GetSynth(), globalPageKind);
      break;
    case UMI_IMPORT:
      m_importing = true;
      dialog = new CPvlOpenFileDialog();
      title = "Import";
      BuildBankFileTypeList(m_fileTypes, true);
      break;
    case UMI_EXPORT:
      m_importing = false;
      dialog = new ZuSaveFileDialog();
      title = "Export";
      BuildBankFileTypeList(m_fileTypes, false);
      break;
    case UMI_SELECTAUTOLOAD:
      dialog = new ZuFileSelectDialog();
      title = "Select Auto Load File";
      BuildAutoLoadTypeList(m_fileTypes);
      break;
    default:
      return false;
  }
  // Each dialog opens on the first type of its list.
  dialog->SetFilterIndex(0);
  dialog->Init(window, this, 0);
  if (title != nullptr) dialog->SetTitle(title);
  // Filters are added in list order, so that the dialog's filter index can be used together with
  // m_fileTypes in the listener methods.
  for (const FileTypeEntry& entry : m_fileTypes) dialog->AddFilter(entry.description, entry.pattern);
  if (menuId == UMI_SAVE) dialog->SetFileName(DefaultSaveName(m_fileTypes).c_str());
  // Cleared before the run because OnFileDialogOk sets it while the dialog is up. A cancelled
  // dialog leaves it false, which is then the answer of this method.
  m_fileOutcome = false;
  bool ran = false;
  // The cast separates the save dialogs from the rest. The static cast in the other branch holds
  // only while every other dialog made above is a CPvlOpenFileDialog, so a new case must keep to
  // that.
  if (auto* save = dynamic_cast<CPvlSaveFileDialog*>(dialog))
    ran = save->GetOneFile();
  else
    ran = static_cast<CPvlOpenFileDialog*>(dialog)->GetOneFile();
  if (!ran) {
    // The system dialog could not run: the listener never saw it.
    dialog->Reset();
    delete dialog;
    return false;
  }
  return m_fileOutcome;
}

void BackgroundLayer::OnFileDialogOk(CPvlFileDialog* dialog, int result, int32_t) {
  TESKA_THREAD_CHECK(GuiThread());
  if (dialog == nullptr || result != 1) return;
  // Import arrives here as a load and Export as a save, because the kind comes from the dialog's
  // class alone. What tells them apart for the handler is the list of types passed along with the
  // kind.
  FileDialogKind kind = FileDialogKind::kLoad;
  if (dynamic_cast<CPvlSaveFileDialog*>(dialog) != nullptr)
    kind = FileDialogKind::kSave;
  else if (dynamic_cast<ZuFileSelectDialog*>(dialog) != nullptr)
    kind = FileDialogKind::kAutoLoad;
  char path[kFilePathSize] = {};
  // Without a path nothing is handled, and m_fileOutcome keeps the false that RunFileItem gave it.
  if (!dialog->GetFileName(path, sizeof path)) return;
  m_fileOutcome = HandleFileDialogOk(GetSynth(), kind, path, dialog->GetFilterIndex(), m_fileTypes, FileIO::ProbeFile,
                                     GetMessageTarget());
}

void BackgroundLayer::OnFileDialogFilterChanged(CPvlFileDialog* dialog, int32_t index) {
  TESKA_THREAD_CHECK(GuiThread());
  // Only a save dialog has a name that must follow the chosen type; the open dialogs are left
  // alone.
  auto* save = dynamic_cast<ZuSaveFileDialog*>(dialog);
  if (save == nullptr) return;
  // The text in the edit box is preferred, since the user may have typed over the name the dialog
  // was given. The dialog's stored name is the fallback when there is no box.
  char text[kFilePathSize] = {};
  if (HWND box = save->GetFileNameBox())
    ::GetWindowTextA(box, text, int(sizeof text));
  else
    save->GetFileName(text, sizeof text);
  const std::string name = FollowTypeChange(text, m_fileTypes, index);
  // The new name goes to both the box and the dialog, so that the shown and the stored name do not
  // drift apart.
  if (HWND box = save->GetFileNameBox()) ::SetWindowTextA(box, name.c_str());
  save->SetFileName(name.c_str());
}

bool BackgroundLayer::ShouldShowItem(CPvlFileDialog* dialog, const char* path, bool isFolder, int32_t) {
  TESKA_THREAD_CHECK(GuiThread());
  if (dialog == nullptr || path == nullptr) return false;
  return ShouldShowFile(m_fileTypes, dialog->GetFilterIndex(), path, isFolder, FileIO::ProbeFile);
}

// ---- Keyboard, wheels, knobs and switches ----

void BackgroundLayer::PushEditorMidi(const MidiMessage& message) {
  if (m_host != nullptr) {
    // The return keeps each message to one route: with a host neither SendMIDINow nor OnMIDI is
    // called from here.
    m_host->PushMidiFromEditor(message[0], message[1], message[2]);
    return;
  }
  // Without the plug-in's path the model sends it, and the keyboard shows it at once.
  if (IRemoteSynth* synth = GetSynth()) synth->SendMIDINow(message.data(), 3);
  OnMIDI(message[0], message[1], message[2]);
}

// True means that the id belongs to a playing control, even if nothing could be done with the
// report. False leaves the id to the caller.
bool BackgroundLayer::OnPlayControlChanged(int id, int subId, int32_t value) {
  IRemoteSynth* synth = GetSynth();
  if (id == kKeyboard) {
    // The report packs the note into the low seven bits and the press into kPressBit: 60 with the
    // bit set is note 60 going down, and plain 60 is its release.
    PushEditorMidi(KeyMessage(PlayChannel(synth), value & 0x7F, (value & kPressBit) != 0));
    return true;
  }
  if (id == kWheels) {
    CPvlControl* wheel = FindControl(kWheels, subId);
    if (wheel == nullptr) return true;
    // The press flag is removed first, or it would be taken as part of the position. The wheel's
    // maximum goes along with the position because the wheel counts to 1270, not in MIDI units.
    const int position = value & ~kPressBit;
    wheel->SetValue(position, true);
    const int channel = PlayChannel(synth);
    const MidiMessage message = subId == 0 ? PitchWheelMessage(channel, position, wheel->GetMax())
                                           : ModWheelMessage(channel, position, wheel->GetMax());
    if (synth != nullptr) synth->SendMIDINow(message.data(), 3);
    // The loop runs over a copy of the list, so a receiver that adds or removes entries while it
    // is called does not upset the iteration.
    for (IMIDIReceiver* receiver : std::vector<IMIDIReceiver*>(m_receivers))
      receiver->OnMIDI(message[0], message[1], message[2]);
    return true;
  }
  if (IsKnob(id)) {
    const int knob = id - kRealTimeKnobFirst;
    ISection* rtc = synth != nullptr ? synth->GetRTCSection() : nullptr;
    // A move that stays on the knob's value tells neither the instrument nor the host.
    if (rtc == nullptr ||
        WriteChangedValue(rtc, kFirstKnobParam + knob, KnobSectionValue(rtc, knob, value & ~kPressBit)))
      NotifyHostOfKnob(id);
    return true;
  }
  if (id == kDrumTrackSwitch || id == kArpSwitch) {
    // Only presses count; other reports are the switch showing a value.
    if ((value & kPressBit) == 0) return true;
    const int group = synth != nullptr ? synth->GetSoundModeGroup() : -1;
    const bool drum = id == kDrumTrackSwitch;
    const int state = drum ? DrumTrackStateForPress(synth, value) : ArpeggiatorStateForPress(value);
    const int param = drum ? DrumTrackParam(group) : ArpeggiatorParam(group);
    // The model is written first, if the parameter has an owner, and then the switch is set to the
    // same state. Without an owner the switch still shows the press.
    if (ISection* owner = PlayParamOwner(synth, param)) owner->SetValue(param, state);
    if (CPvlControl* control = FindControl(id, 0)) control->SetValue(state, true);
    return true;
  }
  return false;
}

void BackgroundLayer::NotifyHostOfKnob(int controlId) {
  TESKA_THREAD_CHECK(GuiThread());
  if (!IsKnob(controlId)) return;
  IRemoteSynth* synth = GetSynth();
  if (synth == nullptr || !KnobsReportToHost(synth)) return;
  const int knob = controlId - kRealTimeKnobFirst;
  // The value is read back from the automation section rather than passed in, so the knob's change
  // must be in the model before this is called, as OnPlayControlChanged does.
  const float value = NormalisedAutomationValue(synth->GetAutomationSection(), knob);
  if (m_host != nullptr) m_host->SetParameterAutomated(knob, value);
}

// The host gets the knob number, the same one NotifyHostOfKnob reports under. OnControlEndEdit
// makes the same tests, so an edit that was begun for a knob is also ended for it.
void BackgroundLayer::OnControlBeginEdit(CPvlControl* control) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr || !IsKnob(control->GetBindingId())) return;
  const int knob = control->GetBindingId() - kRealTimeKnobFirst;
  if (m_host != nullptr) m_host->BeginEdit(knob);
}

void BackgroundLayer::OnControlEndEdit(CPvlControl* control) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr || !IsKnob(control->GetBindingId())) return;
  const int knob = control->GetBindingId() - kRealTimeKnobFirst;
  if (m_host != nullptr) m_host->EndEdit(knob);
}

void BackgroundLayer::UpdateRealTimeKnobs() {
  TESKA_THREAD_CHECK(GuiThread());
  IRemoteSynth* synth = GetSynth();
  ISection* rtc = synth != nullptr ? synth->GetRTCSection() : nullptr;
  const int mode = synth != nullptr ? synth->GetMode() : -1;
  // Without a model the TONE switch is lit, as it is when the top bar is first built.
  const int knobMode = rtc != nullptr ? rtc->GetValue(kKnobModeParam) : kKnobModeTone;
  const bool programMode = mode == MODE_PROGPLAY || mode == MODE_PROGEDIT;
  for (int i = 0; i < kKnobModeCount; ++i) {
    CPvlControl* button = FindControl(kKnobModeFirst + i, i);
    if (button == nullptr) continue;
    button->SetValue(i == knobMode ? 1 : 0, true);
    // Outside Program mode the switches are made usable again. In Program mode their state is left
    // as it is, and nothing here disables them.
    if (!programMode && !button->IsEnabled()) button->Enable(true);
  }
  std::array<std::string, 4> labels;
  // When no labels are available the old texts stay. The array holds four, so kRealTimeKnobCount
  // must not be larger.
  if (KnobLabels(synth, knobMode, labels)) {
    for (int i = 0; i < kRealTimeKnobCount; ++i)
      if (CPvlControl* label = FindControl(kKnobLabelFirst + i, 0)) label->SetText(labels[size_t(i)].c_str(), true);
  }
  for (int i = 0; i < kRealTimeKnobCount; ++i) {
    CPvlControl* knob = FindControl(kRealTimeKnobFirst + i, 0);
    if (knob == nullptr) continue;
    const KnobShape shape = ShapeKnob(rtc, i, mode);
    // This has to be worked out before the new limits are set, since afterwards the comparison
    // would be false. It matters because the same value stands elsewhere in another range: 50 is
    // halfway in 0 to 100 but not in 0 to 127.
    const bool rangeChanged = knob->GetMin() != 0 || knob->GetMax() != shape.maximum;
    knob->SetMin(0);
    knob->SetMax(shape.maximum);
    knob->SetValue(shape.value, rangeChanged);
    // Enabling and visibility are separate and are touched only when they differ from the wanted
    // shape, so repeated updates do not switch a knob that is already right.
    if (shape.enabled) {
      if (!knob->IsEnabled()) knob->Enable(true);
    } else if (knob->IsEnabled()) {
      knob->Disable(true);
    }
    if (shape.visible && !knob->IsVisible()) knob->Show(true);
    if (!shape.visible && knob->IsVisible()) knob->Hide(true);
  }
  // These calls only show the model's state. A report without the press bit is ignored by
  // OnPlayControlChanged, so showing a state does not write it back.
  if (CPvlControl* drum = FindControl(kDrumTrackSwitch, 0)) drum->SetValue(DrumTrackShown(synth), true);
  if (CPvlControl* arp = FindControl(kArpSwitch, 0)) arp->SetValue(ArpeggiatorShown(synth), true);
}

void BackgroundLayer::AllSoundOff() {
  TESKA_THREAD_CHECK(GuiThread());
  // The controllers go straight to the model, ahead of the notes. The notes take the path of
  // played keys, so they reach the host if there is one and otherwise also OnMIDI; they are sent
  // even without a model.
  if (IRemoteSynth* synth = GetSynth())
    for (const MidiMessage& message : AllSoundOffControllers()) synth->SendMIDINow(message.data(), 3);
  for (const MidiMessage& message : AllSoundOffNotes()) PushEditorMidi(message);
}

}  // namespace N58237

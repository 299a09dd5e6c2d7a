/*
 * Fills and drives three copy dialogs on top of CommandDialog, which calls Build, then Refresh
 * once OK and Cancel exist, then ValueChanged or TextTyped as the user works, and Execute on OK.
 * Controls are found by the ids of their layout rows, and the command's values are read from them
 * when the pack lambda runs. A changed source goes into its control first, because
 * UpdateSourceName reads bank and number back to write the name. The program dialog also keeps two
 * flag tables that hold its timbre lists apart, and the tone adjust dialog remembers which names
 * its timbre list holds.
 */
#include "gui/browsers/dialogs/CopyFromDialogs.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"

namespace N58237 {

using namespace dialogs;

namespace {

// Replaces the list's items with the 16 names of a mode group and leaves the selection to the
// caller. A null list is skipped, so callers can pass the result of Control() unchecked.
void FillTimbres(ZuDropdownList* list, int modeGroup) {
  if (list == nullptr) return;
  list->ClearItems();
  for (int i = 0; i < 16; ++i) list->AddItem(TimbreName(modeGroup, i).c_str(), false);
}

void EnableIf(CPvlControl* control, bool on) {
  if (control == nullptr) return;
  if (on)
    control->Enable(true);
  else
    control->Disable(true);
}

}  // namespace

// ---- Copy From Program ----

CopyFromProgramBrowser::CopyFromProgramBrowser(IRemoteSynth* synth, std::string title)
    : CommandDialog(synth, kCopyFromProgram, std::move(title)) {}

// The source banks are those of mode 2 whatever mode the dialog was opened in; the mode group
// decides just the names in the two timbre lists.
void CopyFromProgramBrowser::Build(ZuControlCreater& creater) {
  const int group = ModeGroup();
  BuildRows(creater, "CopyFromProgram");
  auto* banks = static_cast<ZuDropdownList*>(Control(0));
  FillBanks(banks, 2);
  if (banks != nullptr) banks->SetValue(0, false);
  SetField(1, 0, 127, 0);
  auto* destination = static_cast<ZuDropdownList*>(Control(5));
  FillTimbres(destination, group);
  if (destination != nullptr) destination->SetValue(m_destination, false);
  FillList(6, kArpDestinations, 0);
  auto* drum = static_cast<ZuDropdownList*>(Control(7));
  FillTimbres(drum, group);
  if (drum != nullptr) drum->SetValue(m_drumTimbre, false);
  // Each table bars the other list's choice: with destination 0 and drum timbre 9, the destination
  // list loses entry 9 and the drum list entry 0. Refresh then runs UpdateTimbreList, which frees
  // all 16 destinations while the drum track box is clear.
  for (int i = 0; i < 16; ++i) {
    m_destinationFlags[i] = i == m_drumTimbre ? 0 : 1;
    m_drumFlags[i] = i == m_destination ? 0 : 1;
  }
  HandFlags();
}

void CopyFromProgramBrowser::Refresh() {
  UpdateSourceName();
  UpdateTimbreList();
  UpdateFieldStates();
}

// Must follow every change to a flag table, so that the lists get the new flags.
void CopyFromProgramBrowser::HandFlags() {
  if (auto* destination = static_cast<ZuDropdownList*>(Control(5)))
    destination->SetItemEnableFlags(m_destinationFlags, 16);
  if (auto* drum = static_cast<ZuDropdownList*>(Control(7))) drum->SetItemEnableFlags(m_drumFlags, 16);
}

void CopyFromProgramBrowser::UpdateSourceName() {
  TESKA_THREAD_CHECK(GuiThread());
  ShowSourceName(Control(1), 2, ValueOf(0), ValueOf(1));
}

void CopyFromProgramBrowser::UpdateFieldStates() {
  TESKA_THREAD_CHECK(GuiThread());
  EnableIf(Control(6), ValueOf(3) != 0);
}

// Brings the drum timbre list and the destination flags in line with the drum track box (4). It
// reads the box through ValueOf, so the box has to be toggled before this runs.
void CopyFromProgramBrowser::UpdateTimbreList() {
  TESKA_THREAD_CHECK(GuiThread());
  CPvlControl* drum = Control(7);
  if (drum == nullptr) return;
  if (ValueOf(4) != 0) {
    // While the box is clear the destination may land on the drum timbre, for example both on 9.
    // Ticking the box then moves the drum timbre away, and this comes before the flags are rebuilt
    // so that they bar its new place.
    if (m_drumTimbre == m_destination) {
      m_drumTimbre = MovedDrumTimbre(m_drumTimbre, m_destination);
      drum->SetValue(m_drumTimbre, true);
    }
    drum->Enable(true);
    for (int i = 0; i < 16; ++i) m_destinationFlags[i] = i == m_drumTimbre ? 0 : 1;
  } else {
    drum->Disable(true);
    // Without a drum track there is nothing to collide with, so every destination is open.
    // m_drumTimbre keeps its value for the next tick.
    for (uint8_t& flag : m_destinationFlags) flag = 1;
  }
  HandFlags();
}

void CopyFromProgramBrowser::ValueChanged(int id, CPvlControl* control, int32_t value) {
  switch (id) {
    case 0:
    case 1:
      control->SetValue(value, true);
      UpdateSourceName();
      break;
    case 2:
      ToggleOnPress(control, value);
      break;
    case 3:
      // The toggle comes first: UpdateFieldStates enables the arpeggiator list from the box's new
      // state.
      ToggleOnPress(control, value);
      UpdateFieldStates();
      break;
    case 4:
      ToggleOnPress(control, value);
      UpdateTimbreList();
      break;
    case 5:
      // The value becomes an index into the 16-entry flag tables, so anything outside 0 to 15 is
      // dropped before it is stored.
      if (value < 0 || value > 15) break;
      // The old place is freed before the new one is barred: going from 0 to 3 sets m_drumFlags[0]
      // to 1 and m_drumFlags[3] to 0. m_destination must still hold the old value on this line.
      m_drumFlags[m_destination] = 1;
      m_destination = value;
      m_drumFlags[m_destination] = 0;
      HandFlags();
      break;
    case 7:
      if (value < 0 || value > 15) break;
      m_destinationFlags[m_drumTimbre] = 1;
      m_drumTimbre = value;
      m_destinationFlags[m_drumTimbre] = 0;
      HandFlags();
      break;
    default:
      break;
  }
}

void CopyFromProgramBrowser::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id != 1) return;
  // The bank goes along with the text because a program in a GM bank is shown one higher than its
  // stored number.
  control->SetValue(TypedSourceNumber(text, ValueOf(0)), true);
  UpdateSourceName();
}

void CopyFromProgramBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  const int group = ModeGroup();
  // In a song the question is asked when the arpeggiator or the drum track is copied too; a copy
  // with just the effects box ticked goes ahead without it.
  const bool asks = group == 4 && (ValueOf(4) != 0 || ValueOf(3) != 0);
  // The lambda reads the controls when RunCommand packs the command, after the protection check.
  // The list values are handed over even when their boxes are clear, with the box states beside
  // them.
  RunCommand({asks, true, ProtectParamForModeGroup(group)}, [this] {
    CopyFromProgramChoice choice;
    choice.bankPosition = ValueOf(0);
    choice.number = ValueOf(1);
    choice.effects = ValueOf(2) != 0;
    choice.arp = ValueOf(3) != 0;
    choice.drumTrack = ValueOf(4) != 0;
    choice.destination = ValueOf(5);
    choice.arpList = ValueOf(6);
    choice.drumTimbre = ValueOf(7);
    return PackCopyFromProgram(choice);
  });
}

// ---- Copy From Combination ----

CopyFromCombiBrowser::CopyFromCombiBrowser(IRemoteSynth* synth, std::string title)
    : CommandDialog(synth, kCopyFromCombi, std::move(title)) {}

void CopyFromCombiBrowser::Build(ZuControlCreater& creater) {
  BuildRows(creater, "CopyFromCombi");
  auto* banks = static_cast<ZuDropdownList*>(Control(1));
  FillBanks(banks, 0);
  if (banks != nullptr) banks->SetValue(0, false);
  SetField(2, 0, 127, 0);
}

void CopyFromCombiBrowser::UpdateSourceName() {
  TESKA_THREAD_CHECK(GuiThread());
  ShowSourceName(Control(2), 0, ValueOf(1), ValueOf(2));
}

void CopyFromCombiBrowser::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (id == 1 || id == 2) {
    control->SetValue(value, true);
    UpdateSourceName();
  } else if (id == 3) {
    ToggleOnPress(control, value);
  }
}

void CopyFromCombiBrowser::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id != 2) return;
  // No bank is needed here, unlike for a program: combination numbers are shown without the GM
  // offset, so the range 0 to 127 is enough.
  control->SetValue(TypedInRange(text, 0, 127), true);
  UpdateSourceName();
}

void CopyFromCombiBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  const int group = ModeGroup();
  // Group 4 asks the song-events question whatever the effects box says, where the program dialog
  // asks by its boxes.
  RunCommand({group == 4, true, ProtectParamForModeGroup(group)},
             [this] { return PackCopyFromCombi(ValueOf(1), ValueOf(2), ValueOf(3) != 0); });
}

// ---- Copy Tone Adjust ----

CopyToneAdjustBrowserLayer::CopyToneAdjustBrowserLayer(IRemoteSynth* synth, std::string title)
    : CommandDialog(synth, kCopyToneAdjust, std::move(title)) {}

void CopyToneAdjustBrowserLayer::Build(ZuControlCreater& creater) {
  const int group = ModeGroup();
  // The source type starts as the kind of sound being edited: group 0 a combination, group 4 a
  // song, any other group a program.
  const int type = group == 0 ? kSourceCombination : group == 4 ? kSourceSong : kSourceProgram;
  SoundDesignation current{0, 0};
  if (GetSynth() != nullptr) GetSynth()->GetCurrentSound(&current, 0);
  BuildRows(creater, "CopyToneAdjust");
  FillList(0, kSourceTypeNames, type);
  // The mask keeps the start value inside the field's range: 130 would become 2.
  SetField(2, 0, 127, current.number & 0x7F);
  m_timbreLabel = RowLabel(kTimbreLabelId);
  auto* timbres = static_cast<ZuDropdownList*>(Control(3));
  // The list starts with the names of group 0 and m_timbreKind says so. In a song, Refresh then
  // finds kind 2 wanted and changes both the names and the label.
  FillTimbres(timbres, 0);
  if (timbres != nullptr) timbres->SetValue(0, false);
  m_timbreKind = 1;
  FillList(4, kToneAdjustCopyWhat, 0);
}

// The bank list has no items until FillSourceBanks runs, so the name is written again at the end
// for the bank then selected.
void CopyToneAdjustBrowserLayer::Refresh() {
  UpdateSourceName();
  FillTimbreList();
  FillSourceBanks();
  UpdateSourceName();
}

void CopyToneAdjustBrowserLayer::FillSourceBanks() {
  TESKA_THREAD_CHECK(GuiThread());
  auto* banks = static_cast<ZuDropdownList*>(Control(1));
  const int type = ValueOf(0);
  // A song source leaves the bank list's items alone; FillTimbreList disables the list instead.
  if (banks == nullptr || type == kSourceSong) return;
  FillBanks(banks, SourceTypeMode(type));
  banks->SetValue(0, true);
}

void CopyToneAdjustBrowserLayer::FillTimbreList() {
  TESKA_THREAD_CHECK(GuiThread());
  auto* timbres = static_cast<ZuDropdownList*>(Control(3));
  CPvlControl* banks = Control(1);
  const int type = ValueOf(0);
  // A program has no timbres to choose from. m_timbreKind stays as it was, so going from
  // combination to program and back does not refill the list.
  if (type == kSourceProgram) {
    EnableIf(timbres, false);
    EnableIf(banks, true);
    return;
  }
  const int kind = type == kSourceSong ? 2 : 1;
  if (timbres != nullptr && m_timbreKind != kind) {
    // Read before FillTimbres clears the list, so the position survives the change of names: the
    // fifth timbre, index 4, becomes the fifth track.
    const int index = timbres->GetValue();
    FillTimbres(timbres, kind == 2 ? 4 : 0);
    timbres->SetValue(index, true);
    ShowText(m_timbreLabel, kind == 2 ? "Track" : "Timbre");
    m_timbreKind = kind;
  }
  EnableIf(timbres, true);
  EnableIf(banks, type != kSourceSong);
}

void CopyToneAdjustBrowserLayer::UpdateSourceName() {
  TESKA_THREAD_CHECK(GuiThread());
  const int type = ValueOf(0);
  ShowSourceName(Control(2), SourceTypeMode(type), ToneAdjustSourceBank(type, ValueOf(1)), ValueOf(2));
}

void CopyToneAdjustBrowserLayer::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (id == 0) {
    control->SetValue(value, true);
    // The refill moves the bank to 0, so the name is written last; before the refill it would name
    // a sound from the old type's bank.
    FillSourceBanks();
    FillTimbreList();
    UpdateSourceName();
  } else if (id == 1 || id == 2) {
    control->SetValue(value, true);
    UpdateSourceName();
  }
}

void CopyToneAdjustBrowserLayer::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id != 2) return;
  control->SetValue(TypedToneAdjustNumber(text, ValueOf(0), ValueOf(1)), true);
  UpdateSourceName();
}

void CopyToneAdjustBrowserLayer::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  // Copying tone adjust settings never raises the song-events question, but memory protection is
  // still checked for the current mode group.
  RunCommand({false, true, ProtectParamForModeGroup(ModeGroup())},
             [this] { return PackCopyToneAdjust(ValueOf(0), ValueOf(1), ValueOf(2), ValueOf(3), ValueOf(4)); });
}

}  // namespace N58237

/*
 * Runs the copy dialogs whose source is a stored sound, in two families on top of CommandDialog.
 * CopyBlockDialog serves three dialogs that differ in layout, block names and command code.
 * SourceBlockDialog holds the type, bank and number fields for four more: a change passes through
 * SourceValueChanged, which stores it, refills the banks by way of the virtual FillSourceBanks,
 * rewrites the source name and lets the dialog adjust its options. The dialogs differ mainly in
 * when a refill happens and which bank survives it. Each Execute hands RunCommand default steps,
 * so neither the song-events question nor the protection check is requested.
 */
#include "gui/browsers/dialogs/CopySourceDialogs.h"

#include <algorithm>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlSwitch.h"

namespace N58237 {

using namespace dialogs;

namespace {

// Bank 0, number 0 stand in when there is no synth, so a dialog can still be built without one.
SoundDesignation CurrentSound(IRemoteSynth* synth) {
  SoundDesignation current{0, 0};
  if (synth != nullptr) synth->GetCurrentSound(&current, 0);
  return current;
}

}  // namespace

// ---- Copy Oscillator, EG, LFO ----

CopyBlockDialog::CopyBlockDialog(IRemoteSynth* synth, DialogKind kind, std::string title, const Layout& layout)
    : CommandDialog(synth, kind, std::move(title)), m_layout(layout) {}

// The layout keeps a span and a pointer, not copies, so the block names and the layout name have
// to outlive the dialog.
CopyOSCBrowser::CopyOSCBrowser(IRemoteSynth* synth, std::string title)
    : CopyBlockDialog(synth, kCopyOSC, std::move(title), {kOscBlocks, "CopyOSC"}) {}

CopyEGBrowser::CopyEGBrowser(IRemoteSynth* synth, std::string title)
    : CopyBlockDialog(synth, kCopyEG, std::move(title), {kEgBlocks, "CopyEG"}) {}

CopyLFOBrowser::CopyLFOBrowser(IRemoteSynth* synth, std::string title)
    : CopyBlockDialog(synth, kCopyLFO, std::move(title), {kLfoBlocks, "CopyLFO"}) {}

void CopyBlockDialog::Build(ZuControlCreater& creater) {
  const int group = ModeGroup();
  const SoundDesignation current = CurrentSound(GetSynth());
  BuildRows(creater, m_layout.name);
  FillList(2, m_layout.blocks, 0);
  auto* banks = static_cast<ZuDropdownList*>(Control(0));
  // Only groups 2 and 3 get banks here; in any other group the list stays as BuildRows made it,
  // empty.
  if (banks != nullptr && (group == 2 || group == 3)) {
    FillBanks(banks, group);
    // A current bank beyond the list falls back to the first: with 10 items, bank 12 selects 0.
    banks->SetValue(current.bank < banks->GetItemCount() ? current.bank : 0, false);
  }
  SetField(1, 0, 127, current.number & 0x7F);
  FillList(3, m_layout.blocks, 0);
}

void CopyBlockDialog::UpdateSourceName() {
  TESKA_THREAD_CHECK(GuiThread());
  ShowSourceName(Control(1), ModeGroup(), ValueOf(0), ValueOf(1));
}

void CopyBlockDialog::ValueChanged(int id, CPvlControl* control, int32_t value) {
  // Stored before the name is rewritten, since UpdateSourceName reads the number back from the
  // field.
  if (id == 1) control->SetValue(value, true);
  if (id == 0 || id == 1) UpdateSourceName();
}

void CopyBlockDialog::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id != 1) return;
  control->SetValue(TypedSourceNumber(text, ValueOf(0)), true);
  UpdateSourceName();
}

void CopyBlockDialog::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  // One Execute serves all three dialogs: the code from the dialog's info tells the command which
  // kind of block to copy.
  RunCommand({}, [this] { return PackCopyBlock(Info().code, ValueOf(0), ValueOf(1), ValueOf(2), ValueOf(3)); });
}

// ---- The source block ----

void SourceBlockDialog::BuildSource(ZuControlCreater& creater, const char* layout) {
  BuildRows(creater, layout);
  FillList(kTypeId, kSourceTypeNames, InitialSourceType(ModeGroup()));
  SetField(kNumberId, 0, 127, CurrentSound(GetSynth()).number & 0x7F);
}

void SourceBlockDialog::UpdateSourceName() {
  TESKA_THREAD_CHECK(GuiThread());
  ShowSourceName(Control(kNumberId), SourceTypeMode(SourceType()), ValueOf(kBankId), ValueOf(kNumberId));
}

// The plain version refills on every call and so returns the bank to 0. The arpeggiator and drum
// track dialogs override it to refill on a new type, the master effect dialog to put the chosen
// bank back.
void SourceBlockDialog::FillSourceBanks() {
  TESKA_THREAD_CHECK(GuiThread());
  RefillBanks();
}

void SourceBlockDialog::RefillBanks() {
  auto* banks = static_cast<ZuDropdownList*>(Control(kBankId));
  if (banks == nullptr) return;
  // FillSongBank leaves the list disabled with one blank item; FillBanks enables it again, which
  // is what brings the list back when the user leaves the song type.
  if (SourceType() == kSourceSong) {
    FillSongBank(banks);
  } else {
    FillBanks(banks, SourceTypeMode(SourceType()));
    banks->SetValue(0, true);
  }
  // The source name belongs to the bank the list now shows: a dialog that names its source before
  // the list had a bank (as the insert effect and arpeggiator dialogs do when they open) shows the
  // first bank's sound, not "no bank".
  UpdateSourceName();
}

void SourceBlockDialog::RefillForNewType() {
  // Protects the user's choice of bank. Picking bank 3 also reaches FillSourceBanks, and without
  // this test RefillBanks would set the list straight back to 0. The start value of -1 matches no
  // type, so the first call fills the list.
  if (!RefillsSourceBanks(m_filledType, SourceType())) return;
  RefillBanks();
  m_filledType = SourceType();
}

bool SourceBlockDialog::SourceValueChanged(int id, CPvlControl* control, int32_t value) {
  if (id != kTypeId && id != kBankId && id != kNumberId) return false;
  // The control takes the value first because everything below reads type, bank and number back
  // through ValueOf.
  control->SetValue(value, true);
  if (id == kTypeId || (id == kBankId && m_bankRefills)) FillSourceBanks();
  // Needed even after FillSourceBanks: an override may skip the refill, or select another bank
  // after RefillBanks has written the name.
  UpdateSourceName();
  if (id == kTypeId) SourceTypeChanged();
  return true;
}

void SourceBlockDialog::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id != kNumberId) return;
  // The bank matters to the typed number because programs in a GM bank are shown one higher than
  // they are stored.
  control->SetValue(TypedSourceNumber(text, ValueOf(kBankId)), true);
  UpdateSourceName();
}

void SourceBlockDialog::EnableIf(int id, bool on) {
  CPvlControl* control = Control(id);
  if (control == nullptr) return;
  if (on)
    control->Enable(true);
  else
    control->Disable(true);
}

CommandArgs SourceBlockDialog::Args(int code, int flags) const {
  return {code, SourceType(), ValueOf(kBankId), ValueOf(kNumberId), flags};
}

// ---- Copy Arpeggiator ----

CopyARPBrowserLayer::CopyARPBrowserLayer(IRemoteSynth* synth, int, std::string title)
    : SourceBlockDialog(synth, kCopyARP, std::move(title)) {}

void CopyARPBrowserLayer::Build(ZuControlCreater& creater) {
  BuildSource(creater, "CopyARP");
  // The third source is offered only where the mode group allows it; the span otherwise stops
  // after two names, so the positions of the first two are the same in both cases.
  const std::span<const char* const> sources(kArpSources.data(), CopyArpOffersBoth(ModeGroup()) ? 3 : 2);
  FillList(kWhatId, sources, 0);
  FillList(kWhereId, kArpDestinations, 0);
}

// FillSourceBanks comes last and rewrites the name itself, as the first UpdateSourceName ran with
// an empty bank list.
void CopyARPBrowserLayer::Refresh() {
  UpdateSourceName();
  UpdateFieldStates();
  UpdateDestination();
  FillSourceBanks();
}

void CopyARPBrowserLayer::FillSourceBanks() {
  TESKA_THREAD_CHECK(GuiThread());
  RefillForNewType();
}

void CopyARPBrowserLayer::UpdateFieldStates() {
  TESKA_THREAD_CHECK(GuiThread());
  EnableIf(kWhatId, CopyArpSourceEnabled(SourceType()));
}

void CopyARPBrowserLayer::UpdateDestination() {
  TESKA_THREAD_CHECK(GuiThread());
  const Enable state = CopyArpDestination(ModeGroup(), SourceType(), ValueOf(kWhatId));
  // kKeep leaves the list as the previous choice set it, so its state can depend on the choices
  // made before.
  if (state != Enable::kKeep) EnableIf(kWhereId, state == Enable::kOn);
}

void CopyARPBrowserLayer::SourceTypeChanged() {
  UpdateFieldStates();
  UpdateDestination();
}

void CopyARPBrowserLayer::ValueChanged(int id, CPvlControl* control, int32_t value) {
  // SourceValueChanged has to run first: it handles the three source fields completely and returns
  // true, and what gets past this line is the option list alone.
  if (SourceValueChanged(id, control, value) || id != kWhatId) return;
  control->SetValue(value, true);
  UpdateDestination();
}

void CopyARPBrowserLayer::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  RunCommand({}, [this] {
    return PackCopyArp(SourceType(), ValueOf(kBankId), ValueOf(kNumberId), ValueOf(kWhatId), ValueOf(kWhereId));
  });
}

// ---- Copy Drum Track ----

CopyDrumTrkBrowserLayer::CopyDrumTrkBrowserLayer(IRemoteSynth* synth, int, std::string title)
    : SourceBlockDialog(synth, kCopyDrumTrk, std::move(title)) {}

void CopyDrumTrkBrowserLayer::Build(ZuControlCreater& creater) { BuildSource(creater, "CopyDrumTrk"); }

void CopyDrumTrkBrowserLayer::Refresh() {
  // The bank list is filled for the initial type before the current sound's bank is chosen in
  // it, so the source name is written after both.
  FillSourceBanks();
  // Outside a song the dialog opens on the current sound's bank. If the list has no such position,
  // the selection made by the refill stays.
  if (ModeGroup() != 4) {
    const SoundDesignation current = CurrentSound(GetSynth());
    if (auto* banks = static_cast<ZuDropdownList*>(Control(kBankId));
        banks != nullptr && current.bank < banks->GetItemCount())
      banks->SetValue(current.bank, true);
  }
  UpdateSourceName();
  UpdateFieldStates();
}

void CopyDrumTrkBrowserLayer::FillSourceBanks() {
  TESKA_THREAD_CHECK(GuiThread());
  RefillForNewType();
}

void CopyDrumTrkBrowserLayer::UpdateFieldStates() {
  TESKA_THREAD_CHECK(GuiThread());
  // Disabling the box does not clear it, so Execute has to test the same condition again before it
  // uses the tick.
  EnableIf(kWhatId, CopyDrumTrackOptionEnabled(ModeGroup(), SourceType()));
}

void CopyDrumTrkBrowserLayer::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (SourceValueChanged(id, control, value) || id != kWhatId) return;
  ToggleOnPress(control, value);
}

void CopyDrumTrkBrowserLayer::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  // A box greyed by the source choice keeps its tick for when the choice comes back, but counts as
  // unticked: the program setting comes only from a program into a program.
  const bool programSettingToo = ValueOf(kWhatId) != 0 && CopyDrumTrackOptionEnabled(ModeGroup(), SourceType());
  // RunCommand disables OK and Cancel but not this box, so it is disabled and detached here. The
  // tick was read above and travels into the lambda by value, so the command does not depend on
  // the box any more.
  if (CPvlControl* box = Control(kWhatId)) {
    box->Disable(true);
    box->SetOwner(nullptr);
  }
  RunCommand({}, [this, programSettingToo] {
    return PackCopyDrumTrack(SourceType(), ValueOf(kBankId), ValueOf(kNumberId), programSettingToo);
  });
}

// ---- Copy Insert Effect ----

CopyIFXBrowserLayer::CopyIFXBrowserLayer(IRemoteSynth* synth, int, std::string title)
    : SourceBlockDialog(synth, kCopyIFX, std::move(title), false) {}

void CopyIFXBrowserLayer::Build(ZuControlCreater& creater) {
  BuildSource(creater, "CopyIFX");
  // Gives the bank list a first content by mode group, ahead of the name written at the start of
  // Refresh. The refill at the end of Refresh then goes by source type and selects the first bank.
  if (auto* banks = static_cast<ZuDropdownList*>(Control(kBankId))) {
    if (SourceType() == kSourceSong)
      banks->Disable(false);
    else
      FillBanks(banks, ModeGroup());
  }
  FillList(kWhatId, kIfxSources, 0);
  FillList(kWhereId, kIfxDestinations, 0);
}

void CopyIFXBrowserLayer::Refresh() {
  UpdateSourceName();
  UpdateFieldStates();
  FillSourceBanks();
}

void CopyIFXBrowserLayer::UpdateFieldStates() {
  TESKA_THREAD_CHECK(GuiThread());
  // Depends on the chosen source effect alone, so a new source type needs no update here.
  EnableIf(kWhereId, CopyEffectDestinationEnabled(ValueOf(kWhatId)));
}

void CopyIFXBrowserLayer::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (SourceValueChanged(id, control, value) || id != kWhatId) return;
  control->SetValue(value, true);
  UpdateFieldStates();
}

void CopyIFXBrowserLayer::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  RunCommand({}, [this] {
    return PackCopyIfx(SourceType(), ValueOf(kBankId), ValueOf(kNumberId), ValueOf(kWhatId), ValueOf(kWhereId));
  });
}

// ---- Copy Master Effect ----

CopyMFXBrowserLayer::CopyMFXBrowserLayer(IRemoteSynth* synth, int, std::string title)
    : CopyIFXBrowserLayer(synth, kCopyMFX, std::move(title), true) {}

void CopyMFXBrowserLayer::Build(ZuControlCreater& creater) {
  BuildSource(creater, "CopyMFX");
  FillList(kWhatId, kMfxSources, 0);
  FillList(kWhereId, kMfxDestinations, 0);
}

void CopyMFXBrowserLayer::Refresh() {
  UpdateSourceName();
  FillSourceBanks();
  // FillSourceBanks may select another bank after RefillBanks has written the name for bank 0, so
  // the name is written once more.
  UpdateSourceName();
  UpdateFieldStates();
}

void CopyMFXBrowserLayer::FillSourceBanks() {
  TESKA_THREAD_CHECK(GuiThread());
  auto* banks = static_cast<ZuDropdownList*>(Control(kBankId));
  if (banks == nullptr) return;
  // Read before RefillBanks, which sets the list to 0.
  const int chosen = banks->GetValue();
  RefillBanks();
  // A song keeps its blank item, and an empty list has no last position: the cap below would come
  // out as -1.
  if (SourceType() == kSourceSong || banks->GetItemCount() == 0) return;
  // The bank chosen before stays, capped to the banks the new type has.
  banks->SetValue(std::min(CopyMfxBankAfterRefill(SourceType(), chosen), banks->GetItemCount() - 1), true);
}

void CopyMFXBrowserLayer::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  RunCommand({}, [this] {
    return PackCopyMfx(SourceType(), ValueOf(kBankId), ValueOf(kNumberId), ValueOf(kWhatId), ValueOf(kWhereId));
  });
}

}  // namespace N58237

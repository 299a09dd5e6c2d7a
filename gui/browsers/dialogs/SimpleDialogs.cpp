/*
 * Turns a few lists or one number field into a single instrument command per dialog. Build creates
 * the rows by layout name and sets starting values; ValueChanged and TextTyped then bring the
 * controls up to date, and Refresh redoes the dependent texts and greying. Execute hands
 * RunCommand a small function that packs the control values, together with the steps that state
 * which memory is guarded. Control ids tie these parts together: the id used in Build must be the
 * one read in the handlers and in Execute.
 */
#include "gui/browsers/dialogs/SimpleDialogs.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/frame/PageQueries.h"
#include "model/StringConverter.h"

namespace N58237 {

using namespace dialogs;

// ---- Copy Scale ----

CopyScaleBrowser::CopyScaleBrowser(IRemoteSynth* synth, std::string title)
    : CommandDialog(synth, kCopyScale, std::move(title)) {}

void CopyScaleBrowser::Build(ZuControlCreater& creater) {
  // The array starts zeroed and UpdateFields rewrites entry 9 only, so the other 25 sources have
  // to be set to 1 here or they would be greyed.
  for (uint8_t& flag : m_sourceFlags) flag = 1;
  BuildRows(creater, "CopyScale");
  FillList(0, kScaleSources, 0);
  FillList(1, kScaleKeys, 0);
  FillList(2, kScaleDestinations, 0);
}

// Applies two rules that depend on the lists: the source (list 0) decides whether the key list is
// enabled, and the destination (list 2) decides whether source row 9 can be picked.
void CopyScaleBrowser::UpdateFields() {
  TESKA_THREAD_CHECK(GuiThread());
  if (CPvlControl* key = Control(1)) {
    if (CopyScaleKeyEnabled(ValueOf(0)))
      key->Enable(true);
    else
      key->Disable(true);
  }
  // "Stretch" fills the all-notes scale only; once greyed it stays selected if it was.
  m_sourceFlags[9] = CopyScaleStretchAllowed(ValueOf(2)) ? 1 : 0;
  // The full set of 26 flags goes to the list again on each call, because a change to entry 9 in
  // the member is made without telling the control.
  if (auto* source = static_cast<ZuDropdownList*>(Control(0))) source->SetItemEnableFlags(m_sourceFlags, 26);
}

void CopyScaleBrowser::ValueChanged(int id, CPvlControl*, int32_t) {
  // The key (id 1) is an input to neither rule in UpdateFields, so a change to it needs no update.
  if (id == 0 || id == 2) UpdateFields();
}

void CopyScaleBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  RunCommand({}, [this] { return PackCopyScale(ValueOf(0), ValueOf(1), ValueOf(2)); });
}

// ---- Effect swaps ----

SwapIFXBrowserLayer::SwapIFXBrowserLayer(IRemoteSynth* synth, int, std::string title)
    : CommandDialog(synth, kSwapIFX, std::move(title)) {}

// Lets a derived dialog pass its own kind while sharing the rows, handlers and Execute. Execute
// later recognises the dialog by that kind.
SwapIFXBrowserLayer::SwapIFXBrowserLayer(IRemoteSynth* synth, DialogKind kind, std::string title)
    : CommandDialog(synth, kind, std::move(title)) {}

// Build asks for this through the virtual call, so the override swaps the contents of both lists
// while the ids 1012 and 1013 stay the same.
std::span<const char* const> SwapIFXBrowserLayer::Slots() const { return kIfxDestinations; }

void SwapIFXBrowserLayer::Build(ZuControlCreater& creater) {
  BuildRows(creater, "SwapEffect");
  FillList(1012, Slots(), 0);
  FillList(1013, Slots(), 0);
}

void SwapIFXBrowserLayer::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (id == 1012 || id == 1013) control->SetValue(value, true);
}

void SwapIFXBrowserLayer::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  // Compares the addresses of the info records, not their contents. This holds as long as Info()
  // and GetDialogInfo refer to the same stored record; returning a copy from either would send the
  // insert-effect command for master effects.
  const bool master = &Info() == &GetDialogInfo(kSwapMFX);
  RunCommand({}, [this, master] {
    return master ? PackSwapMfx(ValueOf(1012), ValueOf(1013)) : PackSwapIfx(ValueOf(1012), ValueOf(1013));
  });
}

SwapMFXBrowserLayer::SwapMFXBrowserLayer(IRemoteSynth* synth, int, std::string title)
    : SwapIFXBrowserLayer(synth, kSwapMFX, std::move(title)) {}

std::span<const char* const> SwapMFXBrowserLayer::Slots() const { return kMfxDestinations; }

// ---- One choice ----

OneChoiceDialog::OneChoiceDialog(IRemoteSynth* synth, DialogKind kind, std::string title, const Layout& layout)
    : CommandDialog(synth, kind, std::move(title)), m_layout(layout) {}

// The layout holds a span and a plain pointer, neither of which owns its data, so a derived class
// has to pass tables that outlive the dialog.
void OneChoiceDialog::Build(ZuControlCreater& creater) {
  BuildRows(creater, m_layout.name);
  FillList(0, m_layout.items, 0);
}

void OneChoiceDialog::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  // Steps() is evaluated at the press of OK, not at construction, so Reset Tone Adjust guards the
  // memory of the mode group current at that moment. Pack receives the row index, 0 or 1.
  RunCommand(Steps(), [this] { return Pack(ValueOf(0)); });
}

InitializeStepsBrowser::InitializeStepsBrowser(IRemoteSynth* synth, int, std::string title)
    : OneChoiceDialog(synth, kInitializeSteps, std::move(title), {kInitializeTypes, "InitializeSteps"}) {}

ARPRotateStepsBrowser::ARPRotateStepsBrowser(IRemoteSynth* synth, int, std::string title)
    : OneChoiceDialog(synth, kRotateSteps, std::move(title), {kRotateDirections, "RotateSteps"}) {}

ResetToneAdjustBrowserLayer::ResetToneAdjustBrowserLayer(IRemoteSynth* synth, std::string title)
    : OneChoiceDialog(synth, kResetToneAdjust, std::move(title), {kResetChoices, "ResetToneAdjust"}) {}

ResetCCAsgnBrowser::ResetCCAsgnBrowser(IRemoteSynth* synth, std::string title)
    : OneChoiceDialog(synth, kResetCCAsgn, std::move(title), {kResetChoices, "ResetCCAsgn"}) {}

// ---- One source field ----

void OneFieldDialog::ValueChanged(int id, CPvlControl* control, int32_t value) {
  // Events from other controls are dropped. The value is stored before the name is updated because
  // UpdateSourceName reads the number back from the control; in the other order the field would
  // show the previous source.
  if (id != m_fieldId) return;
  control->SetValue(value, true);
  UpdateSourceName();
}

void OneFieldDialog::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id != m_fieldId) return;
  // Typed is the derived dialog's own parser, so the text becomes a field value there and then
  // follows the same path as a step.
  control->SetValue(Typed(text), true);
  UpdateSourceName();
}

// ---- Copy Drum Kit ----

CopyDKITBrowserLayer::CopyDKITBrowserLayer(IRemoteSynth* synth, int, std::string title)
    : OneFieldDialog(synth, kCopyDKIT, std::move(title), kFieldId),
      m_kitNames(synth != nullptr ? synth->GetDrumKitNameConverter() : nullptr) {}

void CopyDKITBrowserLayer::Build(ZuControlCreater& creater) {
  // Stays at number 0 when there is no synth, so the starting kit is then worked out from 0.
  SoundDesignation current{0, 0};
  if (GetSynth() != nullptr) GetSynth()->GetCurrentSound(&current, -1);
  BuildRows(creater, "CopyDKIT");
  // The current sound's number may be any of 0-127; the kits are 0-56.
  SetField(kFieldId, 0, kLastDrumKit, DrumKitStart(current.number));
}

void CopyDKITBrowserLayer::UpdateSourceName() {
  TESKA_THREAD_CHECK(GuiThread());
  CPvlControl* field = Control(kFieldId);
  if (field == nullptr) return;
  // Shown when the synth supplied no name converter.
  std::string text = N58237::kNoSoundName;
  if (m_kitNames != nullptr) {
    text = m_kitNames->ToString(field->GetValue()).Long();
    // Drops everything from the first NUL on, so a name padded as "Kit", NUL, NUL becomes "Kit".
    // Without a NUL, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
  }
  ShowText(field, text);
}

int CopyDKITBrowserLayer::Typed(const char* text) const { return TypedDrumKit(text); }

void CopyDKITBrowserLayer::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  int result = 0;
  RunCommand(
      {false, true, kProtectDrumKit}, [this] { return PackCopyDrumKit(ValueOf(kFieldId)); }, &result);
}

// ---- Copy Arpeggio Pattern ----

CopyArpPatternBrowserLayer::CopyArpPatternBrowserLayer(IRemoteSynth* synth, int, std::string title)
    : OneFieldDialog(synth, kCopyArpPattern, std::move(title), kFieldId) {}

void CopyArpPatternBrowserLayer::Build(ZuControlCreater& creater) {
  BuildRows(creater, "CopyArpPattern");
  // The field holds the pattern number itself and only its text is renumbered: value 5 appears as
  // U0000, yet 5 is what PackCopyArpPattern receives.
  SetField(kFieldId, kFirstUserPattern, kLastUserPattern, kFirstUserPattern);
}

void CopyArpPatternBrowserLayer::UpdateSourceName() {
  TESKA_THREAD_CHECK(GuiThread());
  CPvlControl* field = Control(kFieldId);
  if (field == nullptr) return;
  // Starts empty and is filled by GetArpPatternName; ArpPatternText then joins it with the number.
  std::string name;
  GetArpPatternName(name, GetSynth(), field->GetValue());
  ShowText(field, ArpPatternText(field->GetValue(), name));
}

int CopyArpPatternBrowserLayer::Typed(const char* text) const { return TypedArpPattern(text); }

void CopyArpPatternBrowserLayer::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  RunCommand({false, true, kProtectArpPattern}, [this] { return PackCopyArpPattern(ValueOf(kFieldId)); });
}

// ---- Copy From Song ----

CopyFromSongBrowser::CopyFromSongBrowser(IRemoteSynth* synth, std::string title)
    : OneFieldDialog(synth, kCopyFromSong, std::move(title), 0) {}

void CopyFromSongBrowser::Build(ZuControlCreater& creater) {
  BuildRows(creater, "CopyFromSong");
  SetField(0, 0, 127, 0);
}

void CopyFromSongBrowser::UpdateSourceName() {
  TESKA_THREAD_CHECK(GuiThread());
  ShowSourceName(Control(0), 4, 0, ValueOf(0));
}

// Uses the same limits, 0 to 127, as SetField in Build; the two have to change together.
int CopyFromSongBrowser::Typed(const char* text) const { return TypedInRange(text, 0, 127); }

void CopyFromSongBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  int result = 0;
  RunCommand(
      {true, true, kProtectSong}, [this] { return PackCopyFromSong(ValueOf(0)); }, &result);
}

}  // namespace N58237

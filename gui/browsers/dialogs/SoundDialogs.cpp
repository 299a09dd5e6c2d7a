/*
 * Names a sound or preset and stores it, with each Execute running its own sequence instead of
 * going through RunCommand. Write and Rename first put the name into the edited section and then
 * send a command that carries only numbers, so that order matters. Store Preset sends no command
 * of this kind: it overwrites a record in the preset table in place and then selects it. Typed
 * names pass through CutName or PresetName before they are shown or stored, and each Execute
 * closes the dialog on every path, failures included.
 */
#include "gui/browsers/dialogs/SoundDialogs.h"

#include <algorithm>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/frame/PageQueries.h"
#include "gui/framework/PvlWindow.h"
#include "model/Bank.h"
#include "model/Section.h"
#include "model/Sound.h"
#include "platform/MessageBox.h"
#include "platform/Trace.h"
#include "sections/HiLvlStorageSection.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

using namespace dialogs;

namespace {
// The parameter id under which a section takes its name as text; Write and Rename both use it. The
// cast keeps the bit pattern, so as an int it is -65536.
constexpr int kNameParam = static_cast<int>(0xFFFF0000u);
}

// ---- Write ----

WriteBrowser::WriteBrowser(IRemoteSynth* synth, int, std::string title)
    : CommandDialog(synth, kWrite, std::move(title)) {}

void WriteBrowser::Build(ZuControlCreater& creater) {
  SoundDesignation current{0, 0};
  if (GetSynth() != nullptr) GetSynth()->GetCurrentSound(&current, 0);
  // Kept for the dialog's lists and texts, so it has to be set before the category, bank and name
  // lookups below.
  m_group = ModeGroup();
  const bool multi = m_group == 4;
  // All 17 banks start as selectable; the loop over the bank list then clears the GM ones.
  if (m_group == 2)
    for (uint8_t& flag : m_bankFlags) flag = 1;
  std::string text;
  // The Sequencer's dialog has no category lists and numbers its steps from 1.
  BuildRows(creater, multi ? "WriteSeq" : "Write");
  if (!multi) {
    // The loops test the list pointer in their condition, so a layout without this list simply
    // adds nothing.
    auto* categories = static_cast<ZuDropdownList*>(Control(0));
    for (int i = 0; i < 18 && categories != nullptr; ++i) {
      GetCategoryName(text, GetSynth(), m_group, i, true);
      categories->AddItem(text.c_str(), false);
    }
    const int category = GetCurrentCategory(GetSynth(), m_group);
    // The category is clamped to the 18 rows, and the same clamp picks the subcategory names
    // below. A category of 20 therefore selects row 17 and lists the subcategories of 17.
    if (categories != nullptr) categories->SetValue(std::clamp(category, 0, 17), false);
    auto* subs = static_cast<ZuDropdownList*>(Control(1));
    for (int i = 0; i < 8 && subs != nullptr; ++i) {
      GetSubCategoryName(text, GetSynth(), m_group, std::clamp(category, 0, 17), i, true);
      subs->AddItem(text.c_str(), false);
    }
    if (subs != nullptr) subs->SetValue(std::clamp(GetCurrentSubCategory(GetSynth(), m_group), 0, 7), false);
  }
  GetCurrentSoundName(text, GetSynth(), m_group, true);
  ShowText(Control(2), text);
  auto* banks = static_cast<ZuDropdownList*>(Control(3));
  // Stays null for the Sequencer, whose bank list is left empty and disabled.
  IBankList* list = GetSynth() != nullptr && !multi ? GetSynth()->GetBankList(m_group) : nullptr;
  if (banks != nullptr && multi) {
    banks->SetDisabledAlpha(0.3f);
    banks->Disable(false);
  } else if (banks != nullptr && list != nullptr) {
    for (int i = 0; i < list->GetCount(); ++i) {
      IBank* bank = list->GetBank(i);
      // A missing bank still gets an empty row. Skipping it would shift the later rows, and
      // Execute sends the row index as the bank number.
      banks->AddItem(bank != nullptr ? bank->GetName().c_str() : "", false);
      // The test i < 17 keeps the write inside m_bankFlags when the instrument has more banks.
      if (m_group == 2 && i < 17 && IsGMBank(GetSynth(), m_group, i)) m_bankFlags[i] = 0;
    }
    if (m_group == 2) banks->SetItemEnableFlags(m_bankFlags, 17);
    // The current bank is preselected only if it has a row and, in group 2, is not greyed. Banks
    // from 17 up have no flag and count as selectable: with 20 rows, bank 18 is kept, while a GM
    // bank 3 falls back to row 0.
    const bool usable =
        current.bank < banks->GetItemCount() && (m_group != 2 || current.bank >= 17 || m_bankFlags[current.bank] != 0);
    banks->SetValue(usable ? current.bank : 0, false);
  }
  // The mask keeps the number within the field's range; 130, for example, becomes 2.
  CPvlControl* number = SetField(4, 0, 127, current.number & 0x7F);
  if (number != nullptr && multi) {
    // The song is the current one: the field only shows it and reports nothing.
    number->SetOwner(nullptr);
    // Full alpha keeps the number as visible as an enabled field, whereas the disabled bank list
    // is dimmed to 0.3.
    number->SetDisabledAlpha(1.0f);
    number->Disable(false);
  }
}

// Shows the destination number with the name of the sound stored there now, so the user sees what
// a write would replace. Both parts depend on the bank, hence the call on a change of either
// control.
void WriteBrowser::UpdateFields() {
  TESKA_THREAD_CHECK(GuiThread());
  const int bank = ValueOf(3) & 0xFF;
  const int number = ValueOf(4) & 0xFF;
  std::string name;
  GetSoundDisplayName(name, GetSynth(), m_group, bank, number, false, false);
  ShowText(Control(4), SourceText(ShownSourceNumber(number, bank, m_group == 2), name));
}

void WriteBrowser::FillSubCategoryList() {
  TESKA_THREAD_CHECK(GuiThread());
  auto* subs = static_cast<ZuDropdownList*>(Control(1));
  if (subs == nullptr) return;
  // Read before ClearItems, since the rows it refers to are about to go. The new list also has
  // eight rows, so the index still fits: row 5 stays chosen and only its name changes with the
  // category.
  const int kept = subs->GetValue();
  subs->ClearItems();
  std::string text;
  for (int i = 0; i < 8; ++i) {
    GetSubCategoryName(text, GetSynth(), m_group, ValueOf(0), i, true);
    subs->AddItem(text.c_str(), false);
  }
  subs->SetValue(kept, true);
}

void WriteBrowser::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (id == 0) {
    FillSubCategoryList();
  } else if (id == 3) {
    UpdateFields();
  } else if (id == 4) {
    // Stored first because UpdateFields reads the number from the control.
    control->SetValue(value, true);
    UpdateFields();
  }
}

void WriteBrowser::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id == 2) {
    ShowText(control, CutName(text));
  } else if (id == 4) {
    control->SetValue(TypedInRange(text, 0, 127), true);
    UpdateFields();
  }
}

void WriteBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  IRemoteSynth* synth = GetSynth();
  const int group = ModeGroup();
  // Checked before anything is changed, so without a connection the edited sound keeps its name
  // and categories.
  if (synth == nullptr || !synth->IsConnected()) {
    ShowError(kWriteNotConnected, kPvlMBIconNone);
    CloseModal();
    return;
  }
  std::string caption;
  GetProductName(caption);
  // Only the result 1 goes on to write; any other answer closes the dialog with nothing altered.
  if (PvlMessageBox(kWriteQuestion, caption.c_str(), CPvlWindow::HandleOf(GetWindow()), kPvlMBOkCancel,
                    kPvlMBIconQuestion) != 1) {
    CloseModal();
    return;
  }
  // The Sequencer layout has no category lists, and without this test it would set categories from
  // controls that do not exist.
  if (Control(0) != nullptr) {
    SetCurrentCategory(synth, group, ValueOf(0));
    SetCurrentSubCategory(synth, group, ValueOf(1));
  }
  // OK has closed an open entry (PressOk): the field shows the name as typed and cut.
  CPvlControl* name = Control(2);
  const std::string text = CutName(name != nullptr && name->GetText() != nullptr ? name->GetText() : "");
  // The name and categories must be in the edited sound before the call below, because PackWrite
  // takes only the group, bank and number.
  if (ISection* section = synth->GetSoundSection(group)) section->SetValueText(kNameParam, text.c_str());
  DisableButtons();
  int result = 0;
  // When the call fails, result holds the code from which the message is chosen.
  if (!Call(PackWrite(group, ValueOf(3), ValueOf(4)), &result))
    ShowError(WriteFailureMessage(static_cast<uint32_t>(result)));
  CloseModal();
}

// ---- Rename ----

RenameBrowser::RenameBrowser(IRemoteSynth* synth, int target, std::string title)
    : CommandDialog(synth, kRename, std::move(title)), m_target(target) {}

// Returns null for a target other than 0 and 2 or without a synth. Build then leaves the field
// empty, and Execute shows the failure message.
IGlobalArraySection* RenameBrowser::Section() const {
  if (GetSynth() == nullptr) return nullptr;
  if (m_target == 0) return GetSynth()->GetDrumKitSection();
  if (m_target == 2) return GetSynth()->GetArpPatternSection();
  return nullptr;
}

void RenameBrowser::Build(ZuControlCreater& creater) {
  BuildRows(creater, "Rename");
  CPvlControl* field = Control(0);
  IGlobalArraySection* section = Section();
  if (field == nullptr || section == nullptr) return;
  IBank* bank = section->GetBank();
  // The current name of the selected record is the starting text; without a bank or sound the
  // field stays as built.
  ISound* sound = bank != nullptr ? bank->GetSound(section->GetSelection().index) : nullptr;
  if (sound != nullptr) ShowText(field, CutName(sound->GetName()));
}

void RenameBrowser::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id == 0) ShowText(control, CutName(text));
}

void RenameBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  DisableButtons();
  IGlobalArraySection* section = Section();
  CommandArgs args;
  // The drum kit's selection also holds the key the Drum Kit page edits (patterns hold none).
  const ArraySelection selection = section != nullptr ? section->GetSelection() : ArraySelection{0, 0};
  const int index = selection.index;
  // The section is tested first, so PackRename is not reached without one. A refusal here comes
  // before SetValueText, leaving the record's name untouched.
  if (section == nullptr || !PackRename(m_target, index, &args)) {
    ShowError(Info().failure);
    CloseModal();
    return;
  }
  CPvlControl* field = Control(0);
  const std::string name = CutName(field != nullptr && field->GetText() != nullptr ? field->GetText() : "");
  section->SetValueText(kNameParam, name.c_str());
  // The renamed record is selected again with the element it had: selecting the kit by its index
  // alone would select key 0 on the instrument while the page goes on editing its own key.
  if (Call(args, nullptr))
    section->Select(index, selection.sub);
  else
    ShowError(Info().failure);
  CloseModal();
}

// ---- Store Preset ----

StoreHiLevelParamBrowser::StoreHiLevelParamBrowser(IRemoteSynth* synth, int, std::string title)
    : CommandDialog(synth, kStorePreset, std::move(title)) {
  // Oscillator modes 1 and 3 use the double half of the preset table, other values the single
  // half. The choice is made once, so Build, the names shown and Execute all address the same
  // half.
  const int oscMode = GetValue(SK_PROGEDIT, 0);
  m_double = oscMode == 1 || oscMode == 3;
}

// The single presets come first and the double ones start kHiLvlPresetsPerBankCount records later,
// so double preset 2 is record kHiLvlPresetsPerBankCount + 2. The index is not checked here;
// callers clamp it.
std::string StoreHiLevelParamBrowser::PresetNameAt(int preset) const {
  const uint8_t* record =
      HiLvlPresetTable() + (static_cast<size_t>(m_double ? kHiLvlPresetsPerBankCount : 0) + preset) * kHiLvlRecordBytes;
  // The view has a fixed length, so reading the name does not rely on a terminating NUL in the
  // record.
  return PresetName(std::string_view(reinterpret_cast<const char*>(record), kHiLvlNameBytes));
}

void StoreHiLevelParamBrowser::Build(ZuControlCreater& creater) {
  ISection* hl = GetSynth() != nullptr ? GetSynth()->GetHighLevelParamSection() : nullptr;
  const int selected =
      std::clamp(hl != nullptr ? hl->GetValue(ids::HighLevelParam::kPresetSelector) : 0, 0, kPresetsPerHalf - 1);
  BuildRows(creater, m_double ? "StorePresetDouble" : "StorePresetSingle");
  ShowText(Control(0), PresetNameAt(selected));
  if (SetField(1, 0, kPresetsPerHalf - 1, selected) == nullptr) return;
  UpdateFields(selected);
}

void StoreHiLevelParamBrowser::UpdateFields(int preset) {
  TESKA_THREAD_CHECK(GuiThread());
  preset = std::clamp(preset, 0, kPresetsPerHalf - 1);
  ShowText(Control(1), SourceText(preset, PresetNameAt(preset)));
}

void StoreHiLevelParamBrowser::ValueChanged(int id, CPvlControl* control, int32_t value) {
  if (id != 1) return;
  // UpdateFields gets the number as an argument and clamps it itself, so it does not depend on the
  // control having been set.
  UpdateFields(value);
  control->SetValue(std::clamp(value, 0, kPresetsPerHalf - 1), true);
}

void StoreHiLevelParamBrowser::TextTyped(int id, CPvlControl* control, const char* text) {
  if (id == 0) {
    ShowText(control, CutName(text));
  } else if (id == 1) {
    control->SetValue(TypedPresetNumber(text), true);
    UpdateFields(control->GetValue());
  }
}

bool StoreHiLevelParamBrowser::OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control != nullptr && (control->GetBindingId() == kOkId || control->GetBindingId() == kCancelId)) {
    CommandDialog::OnControlLButtonDown(control, x, y, mods);
    return true;
  }
  // Goes straight to the page's handler, passing over CommandDialog's.
  return CTabPageLayer::OnControlLButtonDown(control, x, y, mods);
}

bool StoreHiLevelParamBrowser::OnControlLButtonDblClk(CPvlControl* control, int32_t, int32_t, int32_t) {
  TESKA_THREAD_CHECK(GuiThread());
  // The null test is needed because Control(1) may be null as well, and two null pointers would
  // compare equal.
  return control != nullptr && control == Control(1);
}

void StoreHiLevelParamBrowser::Execute() {
  TESKA_THREAD_CHECK(GuiThread());
  IRemoteSynth* synth = GetSynth();
  ISection* hl = synth != nullptr ? synth->GetHighLevelParamSection() : nullptr;
  IGlobalArraySection* storage = synth != nullptr ? synth->GetHiLvlStorageSection() : nullptr;
  // Without the high-level sections there is nothing to read the assignments from or select.
  if (hl == nullptr || storage == nullptr) {
    CloseModal();
    return;
  }
  // Clamped because it becomes an offset into the table that the code below writes to.
  const int destination = std::clamp(ValueOf(1), 0, kPresetsPerHalf - 1);
  // Points into the table itself, using the same offset as PresetNameAt, so the writes below take
  // effect at once.
  auto* record = reinterpret_cast<HiLvlPresetRecord*>(
      HiLvlPresetTable() +
      (static_cast<size_t>(m_double ? kHiLvlPresetsPerBankCount : 0) + destination) * kHiLvlRecordBytes);
  CPvlControl* name = Control(0);
  const std::string text = PresetName(name != nullptr && name->GetText() != nullptr ? name->GetText() : "");
  // Copies just the characters PresetName returned, with no terminator; the length of that text
  // decides how many bytes are overwritten.
  std::copy(text.begin(), text.end(), record->bytes);
  ReadHiLvlPreset(synth, record);
  // Traced before SelectIndex so that it shows the selection being left.
  TracePrintf("Auto Select destno = %d sel = %d\n", destination, storage->GetSelection().index);
  // The storage selection and the selector parameter get the same index, counted within the half,
  // so both point at the preset just stored.
  storage->SelectIndex(destination);
  hl->SetValue(ids::HighLevelParam::kPresetSelector, destination);
  CloseModal();
}

}  // namespace N58237

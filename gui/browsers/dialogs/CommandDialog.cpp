/*
 * Shared base of the command dialogs: it builds the controls, passes their events to the derived
 * dialog and sends the finished command to the synthesizer. OnCreate lets the derived class build
 * first, then adds the rows of a layout table and calls Refresh. Pressing OK commits open entries
 * and calls Execute, from which a dialog can use RunCommand to ask, check protection, send and
 * close. Controls are found by binding id, and the helpers accept a missing control or
 * synthesizer.
 */
#include "gui/browsers/dialogs/CommandDialog.h"

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/PageQueries.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlWindow.h"
#include "model/Bank.h"
#include "model/Section.h"
#include "platform/MessageBox.h"

namespace N58237 {

using dialogs::CommandArgs;

CommandDialog::CommandDialog(IRemoteSynth* synth, dialogs::DialogKind kind, std::string title)
    : CTabPageLayer(synth, std::move(title)), m_kind(kind) {}

bool CommandDialog::OnCreate() {
  CTabPageLayer::OnCreate();
  ZuControlCreater creater(GetEditorContext(), GetBackground(), 0, 0);
  Build(creater);
  BuildRows(creater, "CommandDialog");
  // Looked up only after both build steps, since either may have made the switches. A layout
  // without them leaves null, hence the tests on these pointers here and in DisableButtons.
  m_ok = static_cast<CPvlCtrlSwitch*>(Control(kOkId));
  m_cancel = static_cast<CPvlCtrlSwitch*>(Control(kCancelId));
  if (m_ok != nullptr) {
    m_ok->SetValue(1, false);
    m_ok->Disable(false);
  }
  if (m_cancel != nullptr) {
    m_cancel->SetValue(0, false);
    m_cancel->Disable(false);
  }
  // Both switches then show their second state, enabled.
  if (m_ok != nullptr) m_ok->Enable(false);
  if (m_cancel != nullptr) {
    m_cancel->SetValue(1, false);
    m_cancel->Enable(false);
  }
  // Comes last, so the derived dialog finds its rows and both switches in place when it fills
  // them.
  Refresh();
  return true;
}

// The two switches are recognised by binding id and act on the press itself; the answer is false
// whichever control was pressed.
bool CommandDialog::OnControlLButtonDown(CPvlControl* control, int32_t, int32_t, int32_t) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return false;
  if (control->GetBindingId() == kOkId)
    PressOk();
  else if (control->GetBindingId() == kCancelId)
    CloseModal();
  return false;
}

void CommandDialog::PressOk() {
  TESKA_THREAD_CHECK(GuiThread());
  // At most one field is open (a press on another field closes it first), but each control is
  // asked: one without an open entry does nothing. Committing may rewrite a field's text and value
  // and refresh others; it adds and removes no control.
  std::vector<CPvlControl*> controls;
  GetControls(controls);
  for (CPvlControl* control : controls) control->CommitEntry();
  // Runs after the commits, so the derived dialog reads the values just typed and not the older
  // ones.
  Execute();
}

void CommandDialog::OnControlValueChanged(CPvlControl* control, int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  // Reports from OK and Cancel stop here, because those two act on the press and carry no value
  // for the command.
  if (control != nullptr && control != m_ok && control != m_cancel)
    ValueChanged(control->GetBindingId(), control, value);
}

void CommandDialog::OnControlDataChanged(CPvlControl* control, const void* data) {
  TESKA_THREAD_CHECK(GuiThread());
  // The data is taken as zero-terminated text without a check, so controls owned by this dialog
  // must report nothing else through this call.
  if (control != nullptr && data != nullptr)
    TextTyped(control->GetBindingId(), control, static_cast<const char*>(data));
}

void CommandDialog::AddOwned(CPvlControl* control, bool listen) {
  // Null is accepted so that the result of a factory call can be passed straight in.
  if (control == nullptr) return;
  AddControl(control, false);
  // Labels are added with listen false: this dialog does not become their owner and so gets no
  // events from them.
  if (listen) control->SetOwner(this);
  control->Show(false);
}

void CommandDialog::BuildRows(ZuControlCreater& creater, const char* layout) {
  const LayoutDialog* dialog = FindLayoutDialog(layout);
  // An unknown layout name adds no rows, leaving only what Build made.
  if (dialog == nullptr) return;
  for (int i = 0; i < dialog->rowCount; ++i) {
    const LayoutDialogRow& row = dialog->rows[i];
    switch (row.keyword) {
      case kLayoutDlgLabel: {
        ZuStaticText* label = nullptr;
        if (row.plate != nullptr && row.plate[0] != 0) {
          // A label on a plate of its own: a factory whose picture is the plate, its corner at the row.
          const CEditorContext* context = creater.GetContext();
          // The row's position goes into the new factory's origin, so the label itself sits at 0,
          // 0. With an origin of 10, 20 and a row at 40, 60 the factory starts at 50, 80.
          ZuControlCreater onPlate(context, ContextBitmap(context, row.plate), creater.GetOriginX() + row.x,
                                   creater.GetOriginY() + row.y);
          label = Add(onPlate.CreateStaticTextByFontName(0, 0, row.width, row.height, row.caption, row.skin, row.colour,
                                                         0, 0, -1, nullptr),
                      false);
        } else {
          label = Add(creater.CreateStaticTextByFontName(row.x, row.y, row.width, row.height, row.caption, row.skin,
                                                         row.colour, 0, 0, -1, nullptr),
                      false);
        }
        // Only rows with an id are remembered, for RowLabel to find; -1 marks a caption that is
        // not looked up later.
        if (row.id != -1) m_rowLabels.emplace_back(row.id, label);
        break;
      }
      case kLayoutDlgList:
        Add(creater.CreateDropdownList(row.x, row.y, row.style, row.id));
        break;
      case kLayoutDlgField:
        Add(creater.CreateEditTextEx(row.x, row.y, row.width, row.height, row.chars, row.id, false, row.style, 0));
        break;
      case kLayoutDlgName:
        // A new name takes no more letters than a name holds: a letter typed into a full name is
        // refused, not pushed off its end.
        if (CPvlCtrlCharEditText* name =
                Add(creater.CreateEditText(row.x, row.y, row.width, row.height, row.id, false)))
          name->GetEngine()->SetLengthLimit(static_cast<int32_t>(dialogs::kNameLength));
        break;
      case kLayoutDlgCheck:
        if (CPvlCtrlSwitch* box = Add(creater.CreateCheckBox(row.x, row.y, row.id, 0))) box->SetValue(0, false);
        break;
      case kLayoutDlgSwitch:
        Add(creater.CreateSwitch(row.x, row.y, row.skin, 2, row.id, 0));
        break;
      default:
        // A row with an unknown keyword is skipped and the rows after it are still built.
        break;
    }
  }
}

// If several labels share an id, the first one in the layout wins; null means the layout has no
// label with that id.
ZuStaticText* CommandDialog::RowLabel(int id) const {
  for (const auto& [rowId, label] : m_rowLabels) {
    if (rowId == id) return label;
  }
  return nullptr;
}

ZuDropdownList* CommandDialog::FillList(int id, std::span<const char* const> items, int value) {
  // The cast is unchecked, so the id must belong to a drop-down list.
  auto* list = static_cast<ZuDropdownList*>(Control(id));
  if (list == nullptr) return nullptr;
  SetItems(list, items);
  // The value is set after the items, since it picks one of them.
  list->SetValue(value, false);
  return list;
}

CPvlControl* CommandDialog::SetField(int id, int lo, int hi, int value) {
  CPvlControl* field = Control(id);
  if (field == nullptr) return nullptr;
  // The limits go in before the value, so the new value does not meet the field's previous range.
  field->SetMin(lo);
  field->SetMax(hi);
  field->SetValue(value, false);
  return field;
}

// A report with the top bit set is a press, and the low 31 bits hold the value: 0x80000000 sets
// the box to 1, 0x80000001 sets it to 0. A plain 0 or 1 is ignored, so a report of the value set
// here would not toggle the box again.
void CommandDialog::ToggleOnPress(CPvlControl* box, int32_t reported) {
  if (box == nullptr || (static_cast<uint32_t>(reported) & 0x80000000u) == 0) return;
  box->SetValue((reported & 0x7FFFFFFF) == 0 ? 1 : 0, true);
}

void CommandDialog::SetItems(ZuDropdownList* list, std::span<const char* const> items) {
  if (list == nullptr) return;
  list->ClearItems();
  for (const char* item : items) list->AddItem(item, false);
}

void CommandDialog::FillBanks(ZuDropdownList* list, int mode) {
  if (list == nullptr) return;
  list->ClearItems();
  // FillSongBank may have disabled this same list earlier, so it is enabled again before it is
  // filled.
  list->Enable(true);
  IBankList* banks = GetSynth() != nullptr ? GetSynth()->GetBankList(mode) : nullptr;
  if (banks == nullptr) return;
  for (int i = 0; i < banks->GetCount(); ++i) {
    IBank* bank = banks->GetBank(i);
    // A null bank gets an empty entry, which keeps each entry's position equal to its bank number.
    list->AddItem(bank != nullptr ? bank->GetName().c_str() : "", false);
  }
}

// Songs offer no bank to choose, so the list shows one blank entry and is locked; FillBanks undoes
// this when the mode changes back.
void CommandDialog::FillSongBank(ZuDropdownList* list) {
  if (list == nullptr) return;
  list->ClearItems();
  list->AddItem(" ", false);
  list->SetValue(0, true);
  list->Disable(true);
}

void CommandDialog::ShowSourceName(CPvlControl* field, int mode, int bank, int number) {
  if (field == nullptr) return;
  // Only the low byte of each counts, so 256 becomes 0 and -1 becomes 255.
  bank &= 0xFF;
  number &= 0xFF;
  std::string name;
  GetSoundDisplayName(name, GetSynth(), mode, bank, number, false, false);
  ShowText(field, dialogs::SourceText(dialogs::ShownSourceNumber(number, bank, mode == 2), name));
}

void CommandDialog::ShowText(CPvlControl* control, const std::string& text) {
  // A name's padding is storage: a field ("001 Bright Piano", a new name) shows and edits the name
  // without it, so that a click after the name puts the caret there and letters typed after it fit.
  if (control != nullptr) control->SetText(NameToEdit(text).c_str(), true);
}

int CommandDialog::ValueOf(int id) const {
  CPvlControl* control = Control(id);
  // A missing control reads as 0, which callers cannot tell from a real value of 0.
  return control != nullptr ? control->GetValue() : 0;
}

int CommandDialog::ModeGroup() const { return GetSynth() != nullptr ? GetSynth()->GetSoundModeGroup() : -1; }

bool CommandDialog::ConfirmSongEvents() {
  std::string caption;
  GetProductName(caption);
  // Only the answer 1 counts as yes; any other answer is a no.
  return PvlMessageBox(dialogs::kSongEventsQuestion, caption.c_str(), CPvlWindow::HandleOf(GetWindow()), kPvlMBYesNo,
                       kPvlMBIconQuestion) == 1;
}

void CommandDialog::DisableButtons() {
  for (CPvlCtrlSwitch* button : {m_ok, m_cancel}) {
    if (button == nullptr) continue;
    button->Disable(true);
    // Without an owner the switches send no more presses to this dialog, so a message box shown
    // while the command runs cannot lead to a second OK.
    button->SetOwner(nullptr);
  }
}

bool CommandDialog::IsProtected(uint32_t paramId) const {
  // Id 0 counts as protected before the synthesizer is asked. For other ids a missing global
  // section means not protected, and otherwise any value but 0 means protected.
  if (paramId == 0) return true;
  ISection* global = GetSynth() != nullptr ? GetSynth()->GetGlobalSection() : nullptr;
  if (global == nullptr) return false;
  return global->GetValue(static_cast<int>(paramId)) != 0;
}

void CommandDialog::ShowError(const std::string& text, int icon) {
  std::string caption;
  GetProductName(caption);
  PvlMessageBox(text.c_str(), caption.c_str(), CPvlWindow::HandleOf(GetWindow()), kPvlMBOk, icon);
}

bool CommandDialog::Call(const CommandArgs& args, int* result) {
  // Without a synthesizer this answers false like a failed command and leaves the result
  // untouched.
  return GetSynth() != nullptr && GetSynth()->ExecuteCommand(args.code, args.a, args.b, args.c, args.flags, result);
}

// The order matters: the question comes while the buttons still work, and the protection test
// comes before anything is sent. Each path closes the dialog, and since nothing is returned, a
// caller learns the outcome only through result.
void CommandDialog::RunCommand(const RunSteps& steps, const std::function<CommandArgs()>& pack, int* result) {
  if (steps.askSongEvents && !ConfirmSongEvents()) {
    CloseModal();
    return;
  }
  DisableButtons();
  if (steps.checkProtection && IsProtected(steps.protectParam)) {
    // A dialog without a special text for protection falls back to its general failure text.
    ShowError(dialogs::ProtectedMessage(Info().protectedFailure != nullptr ? Info().protectedFailure : Info().failure));
    CloseModal();
    return;
  }
  // The arguments are packed only now, so they reflect the controls after the question was
  // answered, and pack is not called when the command is dropped.
  if (!Call(pack(), result)) ShowError(Info().failure);
  CloseModal();
}

}  // namespace N58237

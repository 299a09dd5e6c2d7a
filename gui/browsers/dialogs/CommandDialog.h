#pragma once
// The frame every command dialog shares: a tab page of "Background_BlueBrowser_Small" that builds
// its controls in OnCreate from its layout (the dialog blocks of data/layouts, made by BuildRows),
// an OK switch (1010) that runs the dialog's one command on its press and a Cancel switch (1011)
// that closes it, both from the layout "CommandDialog"; OK first closes every entry still open in
// the dialog's fields as Return would, so the command takes what the fields show (Cancel, Escape
// and a click outside the dialog drop an open entry); the steps of running the command in their order
// (song-events question, buttons disabled and detached, memory protection, one ExecuteCommand,
// the failure box, close); and the conventions of the controls (blue labels, source type and
// bank lists, the number field with the source name, check boxes that toggle on the press).
// GUI thread only.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gui/browsers/dialogs/DialogRules.h"
#include "gui/browsers/dialogs/DialogTexts.h"
#include "gui/frame/TabPageLayer.h"
#include "platform/MessageBox.h"

class CPvlCtrlSwitch;
class ZuControlCreater;
class ZuDropdownList;
class ZuStaticText;

namespace N58237 {

class CommandDialog : public CTabPageLayer {
 public:
  static constexpr int kOkId = 1010;
  static constexpr int kCancelId = 1011;
  static constexpr const char* kBackground = "Background_BlueBrowser_Small";

  CommandDialog(IRemoteSynth* synth, dialogs::DialogKind kind, std::string title);
  ~CommandDialog() override = default;

  // Builds the dialog's controls, then OK and Cancel, then runs its refreshes; true.
  bool OnCreate() override;
  // OK runs PressOk, Cancel closes; always false so the switch goes on with its own press.
  bool OnControlLButtonDown(CPvlControl* control, int32_t x, int32_t y, int32_t mods) override;
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  // A dialog's fields keep their own rule for a loss of focus, not the pages': what was typed
  // counts when the user clicks on from one field to the next (the Write dialog's name, then its
  // slot). A dialog closed or cancelled still drops an entry left open.
  void OnControlFocusLost(CPvlControl* /*control*/) override {}
  // Nor does a press end a field's entry ahead of what the press does: the field the user clicks
  // next takes the keys and the first commits, OK commits every open field, Cancel drops them.
  void EndEntryForPress(CPvlControl* /*holder*/) override {}

  // The OK action of the dialog, on the values its controls hold.
  virtual void Execute() = 0;
  // What a press on OK does, whichever dialog: every entry still open in a field of the dialog
  // closes as Return would (CPvlControl::CommitEntry: its typed text goes to the dialog, which
  // parses, clamps and checks it as for Return), then Execute runs with the values the fields
  // now hold. An entry typed and not confirmed is what the user sees and means: OK must not drop
  // it, nor run the command with the value from before it.
  void PressOk();

 protected:
  // The dialog's own controls, in order, made with the creater.
  virtual void Build(ZuControlCreater& creater) = 0;
  // What runs after OK and Cancel exist (source name, field states, bank lists).
  virtual void Refresh() {}
  // A list, switch or field reported a value; a field reported typed text.
  virtual void ValueChanged(int /*id*/, CPvlControl* /*control*/, int32_t /*value*/) {}
  virtual void TextTyped(int /*id*/, CPvlControl* /*control*/, const char* /*text*/) {}

  // ---- Controls ----
  // Makes the controls of the named dialog layout in its order, each added and shown without
  // redraw: labels without an id and not listened to, lists empty, fields empty (a number field of
  // the source dialogs is 164 x 16, 28 characters, left-aligned), check boxes at 0.
  // The dialog then fills its lists and sets its fields' ranges and values by id. Nothing for a
  // name the layouts lack.
  void BuildRows(ZuControlCreater& creater, const char* layout);
  // The label made from the row with this id by BuildRows; null when none.
  ZuStaticText* RowLabel(int id) const;
  // The list of this id given its items and value; the list.
  ZuDropdownList* FillList(int id, std::span<const char* const> items, int value);
  // The number field of this id given its range and value; the field.
  CPvlControl* SetField(int id, int lo, int hi, int value);
  // Check boxes act on the press: 1 when it was 0, else 0; the release is ignored.
  static void ToggleOnPress(CPvlControl* box, int32_t reported);
  // Fills a bank list with the names of the mode's bank list (none without one), first cleared
  // and enabled.
  void FillBanks(ZuDropdownList* list, int mode);
  // The one blank item of a song source, selected and disabled.
  static void FillSongBank(ZuDropdownList* list);
  static void SetItems(ZuDropdownList* list, std::span<const char* const> items);
  // The source name of a number field: "NNN name", one higher for a program in a GM bank.
  void ShowSourceName(CPvlControl* field, int mode, int bank, int number);
  // Sets a field's text, without the blanks that pad a stored name.
  static void ShowText(CPvlControl* control, const std::string& text);
  int ValueOf(int id) const;
  CPvlControl* Control(int id) const { return FindControl(id, 0); }

  // ---- Running the command ----
  // The song-events question; true only for Yes.
  bool ConfirmSongEvents();
  // OK and Cancel disabled with redraw and detached from the dialog.
  void DisableButtons();
  // The Global memory-protect switch; a parameter of 0 (no switch for the mode) counts as on.
  bool IsProtected(uint32_t paramId) const;
  void ShowError(const std::string& text, int icon = kPvlMBIconError);
  // The usual OK: buttons off, the protection when a parameter is given (non-zero or
  // guardedByMode), then the command packed after the check, the failure box, close.
  struct RunSteps {
    bool askSongEvents = false;
    bool checkProtection = false;
    uint32_t protectParam = 0;
  };
  void RunCommand(const RunSteps& steps, const std::function<dialogs::CommandArgs()>& pack, int* result = nullptr);
  bool Call(const dialogs::CommandArgs& args, int* result);

  const dialogs::DialogInfo& Info() const { return dialogs::GetDialogInfo(m_kind); }
  int ModeGroup() const;

  CPvlCtrlSwitch* m_ok = nullptr;
  CPvlCtrlSwitch* m_cancel = nullptr;

 private:
  // Adds the control to the page without redraw, makes the dialog its listener and shows it.
  template <class Control>
  Control* Add(Control* control, bool listen = true) {
    AddOwned(control, listen);
    return control;
  }
  void AddOwned(CPvlControl* control, bool listen);
  dialogs::DialogKind m_kind;
  std::vector<std::pair<int, ZuStaticText*>> m_rowLabels;
};

}  // namespace N58237

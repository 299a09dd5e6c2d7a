#pragma once
// The monkey's typed entries and command dialogs, done as a musician does them. An entry: a double
// click on a value bar, knob or value box of the page on screen, of the top bar or of an open
// dialog (or a click on a value box, whose first typed character opens it), typed digits, note
// names or letters, then one of the ends there are: Return, Escape, a click on another field, a
// tab, a mode button, the Utility menu, a sound arrow, the editor closed; in a dialog Return,
// Escape, another field, OK, Cancel or a click outside it. A command dialog: the Utility menu
// answered with an item that opens one, its fields typed into one after the other, OK pressed,
// and its confirmation answered OK or Cancel by a seeded choice, so that its command really runs.
// An entry counts as opened only when its control says it holds an open entry. The counts are
// printed as "monkey: entries ..." and "monkey: dialogs ..." lines. GUI thread only.
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/win32/PopupMenu.h"

class CPvlControl;
class CPvlWindowLayer;
class CTabPageBase;

namespace N58237 {
class BackgroundLayer;
class CommandDialog;
class ISection;
}  // namespace N58237

// What the entries and dialogs ask of the monkey: its seeded choices, its pumps, its hands on the
// editor (each press posted to the window under the point, as the monkey's other presses are) and
// the log of its steps.
class MonkeyHands {
 public:
  virtual ~MonkeyHands() = default;
  virtual unsigned Pick(unsigned n) = 0;
  virtual void Pump(DWORD ms) = 0;
  // The editor's main layer; null while the editor is closed.
  virtual N58237::BackgroundLayer* Main() const = 0;
  // The page of the modal window on screen (a dialog, a browser, a picker); null when none.
  virtual CTabPageBase* ModalPage() const = 0;
  enum class Press { kClick, kHeld, kDouble };
  // A press at a point of a layer, in the layer's client coordinates.
  virtual void PressAt(CPvlWindowLayer* layer, POINT at, Press press) = 0;
  // A key pressed and released, or a character typed, to the window that holds the keyboard.
  virtual void Key(UINT key) = 0;
  virtual void Char(char character) = 0;
  virtual void ClickSomeTab() = 0;
  virtual void ClickModeButton(int button) = 0;
  // A held click on a control of the top bar.
  virtual void ClickMainButton(int id) = 0;
  // Closes the editor and opens it again, ready for presses.
  virtual void ReopenEditor() = 0;
  // One step of the running action, for the action log.
  virtual void Step(const std::string& what) = 0;
};

class MonkeyEntries {
 public:
  // The ways an entry ends, in the order the summary names them.
  enum End {
    kReturn,
    kEscape,
    kOtherField,
    kTab,
    kModeButton,
    kUtilityMenu,
    kSoundArrow,
    kEditorClosed,
    kOk,
    kCancel,
    kOutside,
    kEndCount
  };
  static const char* EndName(End end);

  explicit MonkeyEntries(MonkeyHands& hands) : m_hands(hands) {}

  // An entry to make: the field, how it is opened, what is typed and how it ends. Chosen from the
  // controls on screen; nothing runs until Run.
  struct Entry {
    CPvlControl* field = nullptr;
    CPvlControl* other = nullptr;  // the field a kOtherField end clicks
    bool doubleClick = true;       // false: a click, then the first character opens the entry
    std::string typed;
    End end = kReturn;
    std::string text;  // what the action log says
  };
  // False when no field that takes typing is on screen.
  bool Plan(Entry* entry);
  // Opens, types and ends the entry; answers what became of it for the reports.
  std::string Run(const Entry& entry);

  // Opens a command dialog from the Utility menu, types into its fields, presses OK and lets the
  // confirmation be answered; answers what became of it.
  std::string RunDialog();

  // The Utility menu's answer while RunDialog presses the button: an item that opens a command
  // dialog (0 when the menu offers none). Other menus are not its business: false, and the
  // monkey's own answerer chooses.
  bool AnswerMenu(const std::vector<PvlPopupMenuItem>& items, unsigned* choice);
  // A message box's answer: a confirmation asked while a dialog's OK runs is answered OK or
  // Cancel by a seeded choice, every other box Cancel.
  PvlMessageBoxAnswer AnswerBox(const PvlMessageBoxRequest& request);

  // The "monkey: entries" and "monkey: dialogs" lines.
  void Print() const;
  // A run of 300 s or more must have opened an entry and run a dialog by OK: false, with the
  // reason printed, when it did not.
  bool Reached(double seconds) const;

 private:
  struct Field {
    CPvlControl* control;
    CPvlWindowLayer* layer;
  };
  // The fields that take typing and lie on screen where a press reaches them: the open dialog's
  // alone while one is open, else the shown pages' and the top bar's.
  std::vector<Field> FieldsOnScreen() const;
  bool Alive(CPvlControl* control) const;
  static bool HoldsEntry(CPvlControl* control);
  static bool IsField(CPvlControl* control);
  // Where a press opens or focuses the field: a value bar's value text, the middle of the others.
  static POINT TextPoint(CPvlControl* control);
  std::string TextFor(CPvlControl* control);
  End PickEnd(bool inDialog);
  // Opens the field and types; true when it then holds an open entry.
  bool OpenAndType(CPvlControl* field, bool doubleClick, const std::string& typed);
  void DoEnd(const Entry& entry);
  // A held press on the dialog's OK, its confirmation answered while it runs; true when the
  // dialog closed.
  bool PressOk(N58237::CommandDialog* dialog);
  // Prints a fault seen: an entry left open by its end, or a row changed by an entry dropped.
  void ReportFault(const std::string& text);
  // What the model holds in the row a page's field shows ("value \"text\""), with the row; empty
  // for a field bound to none (the top bar's, a dialog's).
  static std::string RowOf(CPvlControl* field, N58237::ISection** section, int* paramId);
  static std::string RowText(N58237::ISection* section, int paramId);

  MonkeyHands& m_hands;
  std::array<int, kEndCount> m_ended{};
  int m_tried = 0, m_opened = 0, m_leftOpen = 0, m_rowsChanged = 0;
  int m_dialogTries = 0, m_dialogsOpened = 0, m_dialogsRun = 0, m_confirmOk = 0, m_confirmCancel = 0;
  bool m_choosingDialog = false;  // RunDialog is pressing the Utility button
  bool m_menuOffered = false;     // the Utility menu offered a dialog item
  bool m_confirming = false;      // a dialog's OK is running
};

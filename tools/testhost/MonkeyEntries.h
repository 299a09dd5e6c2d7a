#pragma once
// The monkey's typed entries and command dialogs, done as a musician does them. An entry: a double
// click on a value bar, knob or value box of the page on screen, of the top bar or of an open
// dialog (or a click on a value box, whose first typed character opens it), typed digits, note
// names or letters, then one of the ends there are: Return, Escape, a click on another field, a
// tab, a mode button, the Utility menu, a sound arrow, the editor closed; in a dialog Return,
// Escape, another field, OK, Cancel or a click outside it. A command dialog: the Utility menu
// answered with an item that opens one, its fields typed into one after the other, OK pressed,
// and its confirmation answered OK or Cancel by a seeded choice, so that its command really runs.
// An entry counts as opened only when its control says it holds an open entry; a field closed to
// typing is never picked. While it is open, two times in three, the monkey also edits inside it as
// a musician does: it clicks in the open text (before a glyph, or beside the text) or drags across
// it, presses Backspace, Delete or an arrow key, and types on. It keeps the text the musician
// typed itself (TypedText) and, after each Return or OK, checks that the field and its row hold
// what that text means (CommitExpectation). Two entries in five on a page's field that shows a
// row are a spelling instead (MonkeySpelling.h): a value of the row picked, its shown text spelt
// another way, typed over the whole field and ended by Return; the row must then hold that value
// and the field show its text. A press inside the open text that closes the entry, or that puts
// the caret elsewhere than where it was aimed, is a fault, as is a commit that stores or shows
// anything else. In a command dialog it also ticks the check boxes now and then before OK. The
// counts are printed as "monkey: entries ...", "monkey: typing ...", "monkey: spellings ..." and
// "monkey: dialogs ..." lines. GUI thread only.
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/win32/PopupMenu.h"
#include "tools/testhost/MonkeyCommits.h"
#include "tools/testhost/MonkeySpelling.h"
#include "tools/testhost/MonkeyTyping.h"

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
  // A press at one point of a layer, moves to another and the release there.
  virtual void DragIn(CPvlWindowLayer* layer, POINT from, POINT to) = 0;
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
  // The number of the running action, as the action log names it.
  virtual int Action() const = 0;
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
    std::string text;    // what the action log says
    bool spelt = false;  // `typed` is `spelling`, typed over the whole field and ended by Return
    Spelling spelling;
  };
  // False when no field that takes typing is on screen.
  bool Plan(Entry* entry);
  // Opens, types and ends the entry; answers what became of it for the reports.
  std::string Run(const Entry& entry);

  // Opens a command dialog from the Utility menu (or Reset Controller MIDI Assign, which no menu
  // offers, as its item opens it), ticks some of its check boxes, types into its fields, presses
  // OK and lets the confirmation be answered; answers what became of it.
  std::string RunDialog();

  // The Utility menu's answer while RunDialog presses the button: an item that opens a command
  // dialog (0 when the menu offers none). Other menus are not its business: false, and the
  // monkey's own answerer chooses.
  bool AnswerMenu(const std::vector<PvlPopupMenuItem>& items, unsigned* choice);
  // A message box's answer: a confirmation asked while a dialog's OK runs is answered OK or
  // Cancel by a seeded choice, every other box Cancel.
  PvlMessageBoxAnswer AnswerBox(const PvlMessageBoxRequest& request);

  // The "monkey: entries", "monkey: typing", "monkey: spellings" and "monkey: dialogs" lines.
  void Print() const;
  // A run of 300 s or more must have opened an entry, pressed inside one, checked a commit and a
  // spelling and run a dialog by OK: false, with the reason printed, when it did not.
  bool Reached(double seconds) const;
  // False, with the count printed, when a press inside an open field closed its entry or put its
  // caret elsewhere, or a commit by Return or OK left anything but what the typed text means.
  bool Faultless() const;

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
  // An entry in progress: the field, the text the musician typed and what was done, for reports.
  struct Typing {
    CPvlControl* field = nullptr;
    std::string entry;  // the action log's line of the entry
    TypedText text;
    std::string trail;
    bool closed = false;  // a press inside it closed the entry
  };
  // A commit to judge once a dialog's OK has committed it (while its confirmation is asked).
  struct Pending {
    Typing typing;
    CommitExpectation expectation;
    std::string what;
  };
  // A value bar, knob or value box open to typing.
  static bool IsField(CPvlControl* control);
  // A command dialog's check box: a plain switch other than OK and Cancel (its lists are text
  // switches).
  static bool IsCheckBox(CPvlControl* control);
  // Where a press opens or focuses the field: a value bar's value text, the middle of the others.
  static POINT TextPoint(CPvlControl* control);
  std::string TextFor(CPvlControl* control);
  End PickEnd(bool inDialog);
  // Opens the field and types; true when it then holds an open entry. `whole`: the typed text
  // replaces all the field shows.
  bool OpenAndType(CPvlControl* field, bool doubleClick, const std::string& typed, Typing* typing, bool whole = false);
  // Down, then Backspace over the whole text, unless the whole text is selected.
  void ClearField(Typing* typing);
  void TypeOn(Typing* typing, const std::string& more);
  // A third of the time nothing; else one to three edits inside the open field, each a press,
  // a drag across the text or editing keys, mostly followed by more typing.
  void EditInField(Typing* typing);
  // A click in the open text, or a drag from one place of it to another: before a glyph, or in
  // the empty space after or before the text. Where the caret then is, is checked.
  struct FieldPoint {
    POINT at;
    int index;  // where the caret goes: before this glyph
    std::string what;
  };
  FieldPoint PickFieldPoint(const Typing& typing, const DrawnGlyphs& glyphs);
  void PressInField(Typing* typing, bool drag);
  // Backspace, Delete or an arrow key, one to three times; `only` one press of that key.
  void EditingKeys(Typing* typing, UINT only = 0);
  // The caret and selection where the field's engine has put them after a press, kept within
  // the typed text: the musician sees where the press landed.
  static void FollowPress(CPvlControl* field, Typing* typing);
  // Judges a commit by Return once its row and field have had the ticks to show it; `spelling`
  // when the text typed was one.
  void CheckReturn(const Typing& typing, const CommitExpectation& expectation, const std::string& what,
                   const Spelling* spelling = nullptr);
  void CountCheck(const Typing& typing, const std::string& what, const std::string& wrong,
                  const Spelling* spelling = nullptr);
  void DoEnd(const Entry& entry);
  // A held press on the dialog's OK, its confirmation answered while it runs; true when the
  // dialog closed.
  bool PressOk(N58237::CommandDialog* dialog);
  // Prints a fault seen: an entry left open by its end, a row changed by an entry dropped, a press
  // inside an open field gone wrong, a commit that left something else than the text means.
  void ReportFault(const std::string& text);
  // What the model holds in the row a page's field shows ("value \"text\""), with the row; empty
  // for a field bound to none (the top bar's, a dialog's).
  static std::string RowOf(CPvlControl* field, N58237::ISection** section, int* paramId);
  static std::string RowText(N58237::ISection* section, int paramId);

  MonkeyHands& m_hands;
  std::array<int, kEndCount> m_ended{};
  int m_tried = 0, m_opened = 0, m_leftOpen = 0, m_rowsChanged = 0, m_triedOnTop = 0, m_triedInDialogs = 0;
  int m_dialogTries = 0, m_dialogsOpened = 0, m_dialogsRun = 0, m_confirmOk = 0, m_confirmCancel = 0;
  bool m_choosingDialog = false;   // RunDialog is pressing the Utility button
  bool m_menuOffered = false;      // the Utility menu offered a dialog item
  bool m_confirming = false;       // a dialog's OK is running
  std::vector<Pending> m_pending;  // commits a running OK makes, judged while it asks to confirm
  std::string m_entryText;         // the log line of the entry about to open
  int m_inFieldClicks = 0, m_inFieldDrags = 0, m_editingKeys = 0, m_closedByPress = 0, m_caretMissed = 0;
  int m_commits = 0, m_checks = 0, m_checksFailed = 0, m_okUnjudged = 0, m_boxesTicked = 0, m_listsChosen = 0;
  int m_resetAssignOpened = 0;
  int m_spellingsTyped = 0, m_spellingsChecked = 0, m_spellingsWrong = 0;
  std::array<int, kSpellWayCount> m_spellingWays{};  // the spellings checked, by way
};

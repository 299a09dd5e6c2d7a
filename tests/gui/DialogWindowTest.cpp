// The command dialogs in a hidden window on a recording model: each dialog's controls driven by id
// as a user would (values reported to the dialog, text typed into a field and left unconfirmed,
// presses on OK), the one command it packs, the memory protection, the song-events question and
// every message it shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/browsers/dialogs/CopyFromDialogs.h"
#include "gui/browsers/dialogs/CopySourceDialogs.h"
#include "gui/browsers/dialogs/SimpleDialogs.h"
#include "gui/browsers/dialogs/SoundDialogs.h"
#include "gui/browsers/dialogs/StepKeyDialogs.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/frame/PageQueries.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"
#include "sections/HiLvlStorageSection.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/FrameFakes.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

using dialogs::CommandArgs;

// The model as the dialogs see it: bank lists, the current sound, the Global memory protection,
// and every command with its scripted answer.
class DialogSynth : public CFakeFrameSynth {
 public:
  // Commands in the order they were run. Tests that go through several dialogs clear it in
  // between, so that a count of 1 speaks for one dialog.
  std::vector<CommandArgs> commands;
  // What ExecuteCommand returns; false leads the dialogs to their failure message.
  bool answer = true;
  // The word handed back beside the answer, from which the write dialog picks its failure text.
  int resultWord = 0;
  // Bank and number of the sound being edited, which several dialogs start from or send.
  SoundDesignation current{0, 0};
  bool connected = true;
  CFakeFrameSection global;
  CFakeFrameSoundSection sound;
  CFakeFrameSection drumKits;
  CFakeFrameSection patterns;
  // Counts the dialogs' visits to the Global section, so a test can tell that the protection was
  // not even looked up.
  int globalReads = 0;

  // The command is recorded before the answer is given, so one that fails still shows up in the
  // list. The result pointer may be null.
  bool ExecuteCommand(int code, int a, int b, int c, int flags, int* result) override {
    commands.push_back({code, a, b, c, flags});
    if (result != nullptr) *result = resultWord;
    return answer;
  }
  // Fills the caller's structure and returns that same pointer; the second argument plays no part.
  SoundDesignation* GetCurrentSound(SoundDesignation* out, int) override {
    *out = current;
    return out;
  }
  bool IsConnected() override { return connected; }
  ISection* GetGlobalSection() override {
    ++globalReads;
    return &global;
  }
  ISoundSection* GetSoundSection(int) override { return &sound; }
  IGlobalArraySection* GetDrumKitSection() override { return &drumKits; }
  IGlobalArraySection* GetArpPatternSection() override { return &patterns; }
};

// A bank list of count banks of 128 empty sounds named by names (NUL-separated).
std::unique_ptr<CBankListImpl> Banks(int count, const char* names, std::vector<uint8_t>& storage) {
  // The bytes stay with the caller, who must keep them beside the list. A sound takes 16 bytes, so
  // 17 banks need 17 x 128 x 16 = 34816.
  auto list = std::make_unique<CBankListImpl>();
  // The storage is sized before its address is taken, since assign may move the buffer.
  storage.assign(static_cast<size_t>(count) * 128 * 16, 0);
  list->AddBanks(count, 128, names, storage.data(), storage.size());
  return list;
}

// Holds one window, one fake model and at most one open dialog. A test sets the model first, since
// a dialog reads the mode group and the current sound as it is made, then opens a dialog and
// drives it through the id helpers. After OK the dialog object is still there, closed but
// readable, until the next Open or the end of the test.
class DialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    // A failure here is fatal, and the test body is then skipped.
    ASSERT_TRUE(window.Create("dialogs", 0, 0, 400, 520, CPvlWindow::kCaption, nullptr, nullptr));
    // Seventeen names for seventeen banks: A to G, g(1) to g(9) and g(d). Position 6, the bank G,
    // is the first one whose numbers are shown from 1.
    programBanks =
        Banks(17, "A\0B\0C\0D\0E\0F\0G\0g(1)\0g(2)\0g(3)\0g(4)\0g(5)\0g(6)\0g(7)\0g(8)\0g(9)\0g(d)\0", programBytes);
    combiBanks = Banks(4, "A\0B\0C\0D\0", combiBytes);
    // The lists are looked up by mode group: 2 for programs, 0 for combinations.
    synth.bankLists[2] = programBanks.get();
    synth.bankLists[0] = combiBanks.get();
    // Enters every switch in this run of ids as off. Tests later turn switches on by walking the
    // map's entries, so a protection id outside the run would never be turned on by them.
    for (uint32_t id = dialogs::kProtectProgram; id <= dialogs::kProtectSong; ++id) synth.global.values[int(id)] = 0;
  }
  // The dialog goes first, because Close still needs the window to take the layer out of it.
  void TearDown() override {
    Close();
    window.Destroy();
  }

  // Opens the dialog as the frame does: a tab page on the blue dialog background, shown modal.
  template <class Dialog, class... Args>
  Dialog* Open(Args&&... args) {
    // The previous dialog must leave the window before its successor is made.
    Close();
    auto* made = new Dialog(&synth, std::forward<Args>(args)...);
    // The fixture owns the dialog from here on; the returned pointer is good until the next Open
    // or Close.
    dialog.reset(made);
    CPvlBmp* background = context.Bitmap(CommandDialog::kBackground);
    // This can't be an ASSERT, which returns without a value and so does not compile in a function
    // that returns one.
    EXPECT_TRUE(made->CreateAsTabPage(TabPageDescription{0, 0, background}, &window));
    made->OpenModal();
    return made;
  }
  void Close() {
    // Nothing is open at the first Open of a test, so Close must accept that.
    if (!dialog) return;
    // The order matters: the window lets go of the layer, then the dialog is torn down, and the
    // object is deleted last. Deleting it earlier would leave the window with a dangling layer.
    window.RemoveLayer(dialog.get(), false);
    dialog->Destroy();
    dialog.reset();
  }

  // Gives null for an id the dialog does not have, which the write test relies on.
  CPvlControl* Find(int id) const { return dialog->FindControl(id, 0); }
  // A user's choice in a list or field, reported to the dialog.
  void Choose(int id, int value) {
    CPvlControl* control = Find(id);
    // A failed ASSERT leaves this helper alone; the calling test runs on with the choice not made.
    ASSERT_NE(control, nullptr) << id;
    // The control takes the value first, so that the dialog finds it there when the report
    // arrives.
    control->SetValue(value, false);
    dialog->OnControlValueChanged(control, value);
  }
  // A press on a check box (the dialogs act on the press, not on the release).
  void Tick(int id) {
    CPvlControl* box = Find(id);
    ASSERT_NE(box, nullptr) << id;
    // The top bit marks the press: a box holding 0 reports 0x80000000. The value is read again for
    // the release, because the dialog may have changed it on the press.
    dialog->OnControlValueChanged(box, static_cast<int32_t>(0x80000000u | uint32_t(box->GetValue())));
    dialog->OnControlValueChanged(box, box->GetValue());
  }
  // Text typed into a field as after a double click on it, without Return: the entry stays open
  // until the next field opens (which closes it as a click on another field does) or OK closes it.
  void Type(int id, const char* text) {
    auto* field = dynamic_cast<CPvlCtrlCharEditText*>(Find(id));
    ASSERT_NE(field, nullptr) << id;
    // Closing the other entries makes the order of Type calls count: a text is read, and limited
    // by its neighbours' values, when the next field opens and not when its last letter is typed.
    for (int i = 0; i < dialog->GetControlCount(); ++i)
      if (dialog->GetControl(i) != field) dialog->GetControl(i)->CommitEntry();
    field->BeginEntry();
    // With all the old text selected, the first character replaces it instead of being inserted.
    field->GetEngine()->SetSelection(0, field->GetEngine()->GetLength());
    for (const char* c = text; *c != '\0'; ++c) field->HandleChar(static_cast<unsigned char>(*c));
  }
  // Goes straight to the dialog's own handler, and OK is also what closes an entry left open by
  // Type.
  void PressOk() { dialog->OnControlLButtonDown(Find(CommandDialog::kOkId), 5, 5, 0); }
  // An absent control and one without text both read as empty.
  std::string Text(int id) const {
    CPvlControl* control = Find(id);
    return control != nullptr && control->GetText() != nullptr ? control->GetText() : "";
  }
  // The code -1 stands for no command, so a comparison fails with a message instead of reading the
  // back of an empty list.
  CommandArgs Last() const { return synth.commands.empty() ? CommandArgs{-1} : synth.commands.back(); }

  DialogSynth synth;
  // Declared ahead of the lists so that the bytes are destroyed after the lists that were given
  // them.
  std::vector<uint8_t> programBytes, combiBytes;
  std::unique_ptr<CBankListImpl> programBanks, combiBanks;
  CEditorContext context;  // the skin caches, held while the fixture lives
  guitest::RecordingWindow window;
  // Declared after the window and the context, so it would be destroyed before both.
  std::unique_ptr<CommandDialog> dialog;
  // Answers Yes unless asked otherwise. Tests that look at the questions put a recorder of their
  // own in a narrower scope.
  CScriptedMessageBoxes boxes{PvlMessageBoxAnswer::Yes};
};

// Each case drives one dialog from opening to OK and names the five numbers it must send. Many of
// them leave controls disabled on purpose, because the dialogs differ in what they do with a
// disabled choice.
TEST_F(DialogWindowTest, EachDialogPacksWhatTheUserChose) {
  struct Case {
    const char* what;
    std::function<void()> run;
    CommandArgs want;
  };
  // A greyed choice is not treated alike everywhere: Copy Drum Track sends its greyed tick as 0,
  // while Copy Insert Effect still sends its greyed destination 4, and Copy Scale its greyed
  // Stretch.
  const Case cases[] = {
      {"copy from program: first GM bank, typed 6, ARP B, every option, timbre 3, drum timbre 10",
       [&] {
         synth.modeGroup = 0;
         Open<CopyFromProgramBrowser>("Copy From Program");
         Choose(0, 6);
         // Bank 6 counts from 1, so the typed 6 is stored as 5, and the first argument becomes
         // 0x0605.
         Type(1, "6");
         Tick(2), Tick(3), Tick(4);
         Choose(6, 1);
         Choose(5, 2);
         PressOk();
         // The text typed last was still open when OK was pressed, so this also shows that it was
         // read and put back in the shown form.
         EXPECT_EQ(Text(1).substr(0, 4), "006 ");
       },
       {22, 0x0605, 0x0101, 0x0902, 0x0101}},
      {"copy from program: drum timbre 16 onto destination 16 moves to the first when ticked",
       [&] {
         synth.modeGroup = 0;
         Open<CopyFromProgramBrowser>("Copy From Program");
         // Both positions are set before the tick, which is what sets off the move. The expected
         // 0x000F is drum timbre 0 above destination 15.
         Choose(5, 15);
         Choose(7, 15);
         Tick(4);
         EXPECT_EQ(Find(7)->GetValue(), 0);
         PressOk();
       },
       {22, 0, 0x0100, 0x000F, 0}},
      {"copy ARP in COMBI from song 7, ARP A & B: destination disabled",
       [&] {
         synth.modeGroup = 0;
         Open<CopyARPBrowserLayer>(1, "Copy Arpreggiator");
         Choose(1012, 2);
         Choose(1014, 7);
         // Item 2, "ARP A & B", goes into the high byte of the flags, giving 0x0200.
         Choose(1015, 2);
         EXPECT_FALSE(Find(1016)->IsEnabled());
         EXPECT_FALSE(Find(1013)->IsEnabled());
         PressOk();
       },
       {12, 2, 0, 7, 0x0200}},
      {"copy drum track: ticked, then Combination greys it; it keeps the tick but counts as unticked",
       [&] {
         synth.modeGroup = 2;
         Open<CopyDrumTrkBrowserLayer>(1, "Copy Drum Track");
         EXPECT_TRUE(Find(1015)->IsEnabled());
         Tick(1015);
         Choose(1012, 1);
         EXPECT_FALSE(Find(1015)->IsEnabled());
         EXPECT_EQ(Find(1015)->GetValue(), 1);
         PressOk();
       },
       {13, 1, 0, 0, 0}},
      {"copy insert effect: All IFXs disables the destination, still sent",
       [&] {
         synth.modeGroup = 2;
         Open<CopyIFXBrowserLayer>(1, "Copy Insert Effect");
         // An effect other than item 0 is chosen first so that the destination is enabled when it
         // is set to 4.
         Choose(1015, 3);
         Choose(1016, 4);
         Choose(1015, 0);
         EXPECT_FALSE(Find(1016)->IsEnabled());
         PressOk();
       },
       {15, 0, 0, 0, 0x0004}},
      {"copy master effect: bank D kept for Program",
       [&] {
         synth.modeGroup = 0;
         Open<CopyMFXBrowserLayer>(1, "Copy Master/Total Effect");
         // Group 0 starts on a Combination source. The change to Program refills the bank list,
         // and position 3 has to survive it.
         Choose(1013, 3);
         Choose(1012, 0);
         PressOk();
       },
       {17, 0, 3, 0, 0}},
      {"copy master effect: a GM bank becomes D for Combination",
       [&] {
         synth.modeGroup = 2;
         Open<CopyMFXBrowserLayer>(1, "Copy Master/Total Effect");
         // Position 8 exists in the program list but not among the four combination banks, so the
         // refill lands on 3.
         Choose(1013, 8);
         Choose(1012, 1);
         Choose(1015, 8);
         Choose(1016, 2);
         PressOk();
       },
       {17, 1, 3, 0, 0x0802}},
      {"copy scale: Stretch, then an octave destination greys it but sends it",
       [&] {
         Open<CopyScaleBrowser>("Copy Scale");
         EXPECT_FALSE(Find(1)->IsEnabled());
         // Destination 16 comes first because it is the one that lets Stretch be chosen; the later
         // change to 3 then withdraws that permission.
         Choose(2, 16);
         Choose(0, 9);
         Choose(1, 4);
         Choose(2, 3);
         PressOk();
       },
       {30, 9, 4, 3, 0}},
      {"copy step 40 ~ 48 to 45",
       [&] {
         Open<ARPCopyStepsBrowser>(0, "Copy Step");
         // The end is typed before the start, since a start may not lie beyond the end held at
         // that moment.
         Type(1, "48");
         Type(0, "40");
         Type(2, "45");
         // Field 0 was closed by opening field 2, so its text is settled before OK.
         EXPECT_EQ(Text(0), "40");
         PressOk();
       },
       {43, 39, 47, 44, 0}},
      {"copy key setup C3 ~ C4 to G9",
       [&] {
         Open<CopyKeySetupBrowser>(0, "Copy Key Setup");
         Type(1, "C4");
         Type(0, "48");
         // Key 200 is cut to 127, which is G9 both in the command and in the field.
         Type(2, "200");
         PressOk();
         EXPECT_EQ(Text(2), "G9");
       },
       {36, 48, 60, 127, 0}},
      {"swap IFX2 and IFX3",
       [&] {
         Open<SwapIFXBrowserLayer>(1, "Swap Insert Effect");
         Choose(1012, 1);
         Choose(1013, 2);
         PressOk();
       },
       {16, 1, 2, 0, 0}},
      {"write in MULTI: bank 0 and the current song",
       [&] {
         synth.modeGroup = 4;
         synth.current = {0, 37};
         Open<WriteBrowser>(0, "Write Seq");
         // A song has no bank, so the bank list is not made at all and 0 is sent in its place.
         EXPECT_EQ(Find(0), nullptr);
         EXPECT_FALSE(Find(4)->IsEnabled());
         EXPECT_EQ(Find(4)->GetOwner(), nullptr);  // the song shown reports nothing
         PressOk();
       },
       {5, 4, 0, 37, 0}},
      {"copy tone adjust: Timbre 5 becomes Track 5 keeping the index",
       [&] {
         synth.modeGroup = 0;
         synth.current = {0, 12};
         Open<CopyToneAdjustBrowserLayer>("Copy Tone Adjust");
         Choose(3, 4);
         // The source changes from Combination to Song. The items are renamed, but index 4 stays
         // chosen and is sent as 4.
         Choose(0, 2);
         std::string item;
         static_cast<ZuDropdownList*>(Find(3))->GetItemText(&item, Find(3)->GetValue());
         EXPECT_EQ(item, "Track 5");
         bool trackLabel = false;  // the "Timbre" label now reads "Track"
         for (int i = 0; i < dialog->GetControlCount(); ++i) {
           const char* text = dialog->GetControl(i)->GetText();
           trackLabel = trackLabel || (text != nullptr && std::strcmp(text, "Track") == 0);
         }
         EXPECT_TRUE(trackLabel);
         EXPECT_FALSE(Find(1)->IsEnabled());
         PressOk();
       },
       {14, 2, 12, 4, 0}},
  };
  for (const Case& c : cases) {
    synth.commands.clear();
    c.run();
    // Exactly one command: neither a press that did nothing nor one that ran twice gets through.
    ASSERT_EQ(synth.commands.size(), 1u) << c.what;
    EXPECT_EQ(Last(), c.want) << c.what;
    EXPECT_FALSE(dialog->IsModalOpen()) << c.what;
  }
  EXPECT_TRUE(boxes.Asked().empty() || boxes.Asked().size() == 1u);  // the write's "Are you sure?"
}

// Presses as a user makes them: window messages at a control's centre; a list's press opens its
// menu, answered with the item the test picks.
unsigned g_pickedItem = 0;
// The tracker is set as a plain function, so the answer comes from a global and not from a
// capture.
unsigned PickScripted(CPvlPopupMenu*, int, int, HWND) { return g_pickedItem; }

// The same fixture driven by real window messages, which also tests how presses reach the
// controls.
class DialogPressTest : public DialogWindowTest {
 protected:
  void TearDown() override {
    // The tracker is shared by all dropdown lists and outlives the fixture, so it is taken back
    // here; otherwise a later test's menus would be answered by the script.
    ZuDropdownList::SetMenuTracker(nullptr);
    // The override replaces the base version, so the dialog and window are cleaned up only if it
    // is called.
    DialogWindowTest::TearDown();
  }
  void Click(int id) {
    CPvlControl* control = Find(id);
    ASSERT_NE(control, nullptr) << id;
    // The page stands at 0, 0 in the window, so the control's bounds serve as window coordinates.
    const PvlRect& r = control->GetBounds();
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, x, y);
  }
  void Pick(int id, int item) {
    // A menu answers 0 when nothing is picked, so items are numbered from 1: item 3 is answered as
    // 4. It is set before the click because the press itself opens the menu.
    g_pickedItem = static_cast<unsigned>(item) + 1;
    ZuDropdownList::SetMenuTracker(PickScripted);
    Click(id);
  }
};

// A song source keeps the bank list's last bank (disabled); the command gets it in the bank byte,
// and an empty list gives bank 0.
TEST_F(DialogPressTest, CopyToneAdjustFromASongSendsTheBankTheListKept) {
  synth.modeGroup = 2;
  synth.current = {0, 12};
  Open<CopyToneAdjustBrowserLayer>("Copy Tone Adjust");
  // The bank must be picked before "Song", which disables the list.
  Pick(1, 3);  // bank D
  Pick(0, 2);  // "Song"
  ASSERT_FALSE(Find(1)->IsEnabled());
  Click(CommandDialog::kOkId);
  ASSERT_EQ(synth.commands.size(), 1u);
  // Bank 3 in the high byte and number 12 in the low one make 0x030C.
  EXPECT_EQ(Last(), (CommandArgs{14, 2, (3 << 8) | 12, 0, 0}));

  synth.commands.clear();
  // Group 4 starts with Song as its source, so no bank was ever listed and the bank byte is 0.
  synth.modeGroup = 4;
  Open<CopyToneAdjustBrowserLayer>("Copy Tone Adjust");
  Click(CommandDialog::kOkId);
  EXPECT_EQ(Last(), (CommandArgs{14, 2, 12, 0, 0}));
}

TEST_F(DialogWindowTest, AProtectedSwitchShowsOneBoxAndRunsNothing) {
  struct Case {
    std::function<void()> open;
    int group;
    uint32_t param;
    const char* text;
  };
  // Two kinds of guard are covered: dialogs that change the current sound follow the switch of the
  // mode group, while the drum kit and pattern dialogs follow their own switch, here in mode group
  // 2.
  const Case cases[] = {
      {[&] { Open<CopyFromProgramBrowser>("Copy From Program"); }, 0, dialogs::kProtectCombination,
       "Copy From Program Error!\nWrite Protected."},
      {[&] { Open<CopyFromCombiBrowser>("Copy From Combination"); }, 4, dialogs::kProtectSong,
       "Copy From Combi Error!\nWrite Protected."},
      {[&] { Open<CopyDKITBrowserLayer>(1, "Copy Drum Kit"); }, 2, dialogs::kProtectDrumKit,
       "Copy DrumKit Error!\nWrite Protected."},
      {[&] { Open<CopyArpPatternBrowserLayer>(1, "Copy Arpeggio Pattern"); }, 2, dialogs::kProtectArpPattern,
       "Copy Arpeggio Pattern Error!\nWrite Protected."},
      {[&] { Open<ARPRotateStepsBrowser>(0, "Rotate Steps"); }, 2, dialogs::kProtectArpPattern,
       "Rotate Arpeggio Error!\nWrite Protected."},
      {[&] { Open<SwapKeySetupBrowser>(0, "Swap Key Setup"); }, 2, dialogs::kProtectDrumKit,
       "Swap Key Setup Error!\nWrite Protected."},
      {[&] { Open<ResetToneAdjustBrowserLayer>("Reset Tone Adjust"); }, 2, dialogs::kProtectProgram,
       "Reset ToneAdjust Error!\nWrite Protected."},
      {[&] { Open<CopyToneAdjustBrowserLayer>("Copy Tone Adjust"); }, 0, dialogs::kProtectCombination,
       "Copy ToneAdjust Error!\nWrite Protected."},
  };
  for (const Case& c : cases) {
    synth.modeGroup = c.group;
    // Turns on the case's switch and turns all others off, so the message proves that the dialog
    // looked at the right one.
    for (auto& [id, value] : synth.global.values) value = uint32_t(id) == c.param ? 1 : 0;
    synth.commands.clear();
    CScriptedMessageBoxes answers(PvlMessageBoxAnswer::Yes);
    c.open();
    PressOk();
    EXPECT_TRUE(synth.commands.empty()) << c.text;
    const auto asked = answers.Asked();
    // Checked with ASSERT because the next lines take the last element.
    ASSERT_FALSE(asked.empty()) << c.text;
    EXPECT_EQ(asked.back().text, c.text);
    EXPECT_EQ(asked.back().iconKind, kPvlMBIconError);
    // In group 4 the song-events question is answered Yes before the protection is looked at,
    // which makes two boxes.
    EXPECT_EQ(asked.size(), c.group == 4 ? 2u : 1u) << c.text;  // the song-events question first
  }
  // The controller assignments are not guarded: every switch on, it still runs.
  for (auto& [id, value] : synth.global.values) value = 1;
  synth.commands.clear();
  Open<ResetCCAsgnBrowser>("Reset Controller MIDI Assign");
  Choose(0, 1);
  PressOk();
  EXPECT_EQ(Last(), (CommandArgs{31, 1, 0, 0, 0}));
}

// The one-field dialogs: a step sets the field and renames the source in it (the test's synth has no
// drum-kit names), a typed text sets the value sent.
TEST_F(DialogWindowTest, AOneFieldDialogNamesItsSourceAndSendsTheTypedOne) {
  struct Case {
    std::function<void()> open;
    int field, stepped;
    // False where stepping the field can't change the name shown.
    bool renames;
    const char* typed;
    const char* shown;  // how the typed source's text starts
    CommandArgs want;
  };
  // The pattern typed as 7 is sent as 12, since a pattern's value lies 5 above its shown number.
  const Case cases[] = {
      {[&] { Open<CopyDKITBrowserLayer>(1, "Copy Drum Kit"); }, 1012, 20, false, "12", "",
       dialogs::PackCopyDrumKit(12)},
      {[&] { Open<CopyArpPatternBrowserLayer>(1, "Copy Arpeggio Pattern"); }, 1012, 30, true, "7", "U0007",
       dialogs::PackCopyArpPattern(12)},
      {[&] { Open<CopyFromSongBrowser>("Copy From Song"); }, 0, 5, true, "33", "", dialogs::PackCopyFromSong(33)},
  };
  // In this group Copy From Song first asks about the song events, hence the Yes answers below.
  synth.modeGroup = 4;
  for (const Case& c : cases) {
    CScriptedMessageBoxes answers(PvlMessageBoxAnswer::Yes);
    synth.commands.clear();
    c.open();
    const std::string before = Text(c.field);
    Choose(c.field, c.stepped);
    EXPECT_EQ(Find(c.field)->GetValue(), c.stepped) << c.field;
    if (c.renames) {
      EXPECT_NE(Text(c.field), before) << c.field;
    }
    Type(c.field, c.typed);
    PressOk();
    EXPECT_EQ(Last(), c.want) << c.typed;
    // An empty expected start compares two empty strings, so those rows check the command alone.
    EXPECT_EQ(Text(c.field).substr(0, std::strlen(c.shown)), c.shown) << c.typed;
  }
}

TEST_F(DialogWindowTest, TheSongEventsQuestionComesFirstAndNoRunsNothing) {
  synth.modeGroup = 4;
  // Copy From Program in MULTI asks only with ARP or Drum Track ticked.
  {
    CScriptedMessageBoxes answers(PvlMessageBoxAnswer::Yes);
    Open<CopyFromProgramBrowser>("Copy From Program");
    // Id 2 is the Effects box, which raises no question; id 3, ticked below, does.
    Tick(2);
    PressOk();
    EXPECT_TRUE(answers.Asked().empty());
    EXPECT_EQ(synth.commands.size(), 1u);
  }
  for (int which = 0; which < 3; ++which) {
    CScriptedMessageBoxes answers(PvlMessageBoxAnswer::No);
    synth.commands.clear();
    // Reset before the dialog opens, so a lookup made during opening would count as well.
    synth.globalReads = 0;
    if (which == 0) {
      Open<CopyFromProgramBrowser>("Copy From Program");
      Tick(3);
    } else if (which == 1) {
      Open<CopyFromCombiBrowser>("Copy From Combination");
    } else {
      Open<CopyFromSongBrowser>("Copy From Song");
    }
    PressOk();
    ASSERT_EQ(answers.Asked().size(), 1u) << which;
    EXPECT_EQ(answers.Asked()[0].text, dialogs::kSongEventsQuestion);
    EXPECT_EQ(answers.Asked()[0].buttonKind, kPvlMBYesNo);
    EXPECT_TRUE(synth.commands.empty());
    // The question comes before the protection is read, so a No leaves the Global section
    // untouched.
    EXPECT_EQ(synth.globalReads, 0) << which;
    // The buttons are let go when a command is about to run. After a No that point is not reached:
    // they stay enabled, and the dialog closes all the same.
    EXPECT_TRUE(Find(CommandDialog::kOkId)->IsEnabled()) << which;
    EXPECT_TRUE(Find(CommandDialog::kCancelId)->IsEnabled()) << which;
    EXPECT_FALSE(dialog->IsModalOpen());
  }
}

TEST_F(DialogWindowTest, FailuresSpeakTheInstrumentsWords) {
  // Stays false to the end of the test, so the write cases below fail too and differ by their
  // result word.
  synth.answer = false;
  Open<CopyLFOBrowser>("Copy LFO");
  {
    CScriptedMessageBoxes answers;
    PressOk();
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked()[0].text, "Copy LFO Error!");
    std::string product;
    // The caption is compared with the product name as the program reports it, not with a fixed
    // text.
    GetProductName(product);
    EXPECT_EQ(answers.Asked()[0].caption, product);
  }
  EXPECT_EQ(dialog->GetName(), "Copy LFO");

  // Write: not connected, declined, and each result word.
  synth.modeGroup = 2;
  synth.connected = false;
  {
    CScriptedMessageBoxes answers;
    Open<WriteBrowser>(0, "Write Program");
    PressOk();
    // One box alone: without a connection the confirming question is not asked.
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked()[0].text, "Write Error! (no connect)");
    EXPECT_EQ(answers.Asked()[0].iconKind, kPvlMBIconNone);
  }
  synth.connected = true;
  {
    CScriptedMessageBoxes answers(PvlMessageBoxAnswer::Cancel);
    Open<WriteBrowser>(0, "Write Program");
    // Cleared after opening, so that what is counted comes from the press on OK.
    synth.sound.self.textWrites.clear();
    synth.commands.clear();
    PressOk();
    // Cancel stops both halves of a write, the new name and the command.
    EXPECT_TRUE(synth.sound.self.textWrites.empty());
    EXPECT_TRUE(synth.commands.empty());
  }
  const struct {
    uint32_t word;
    const char* text;
  } words[] = {
      {0xC0000004u, "Write Error!\nProgram bank type is wrong.\nPlease synchronize the program bank before writing."},
      {0xC0000002u, "Write Error!\nWrite Protected."},
      {0x80000004u, "Write Error!\nTimeout."},
      {0x12345678u, "Write Error!"}};
  for (const auto& w : words) {
    CScriptedMessageBoxes answers(PvlMessageBoxAnswer::Ok);
    // The words have their top bit in use, so they are kept unsigned in the table and cast for the
    // int the model holds.
    synth.resultWord = static_cast<int>(w.word);
    Open<WriteBrowser>(0, "Write Program");
    Type(2, "A name typed much longer than twenty-four");
    PressOk();
    // The first box is the confirming question, answered Ok, and the second is the failure.
    ASSERT_EQ(answers.Asked().size(), 2u);
    EXPECT_EQ(answers.Asked()[1].text, w.text);
    ASSERT_FALSE(synth.sound.self.textWrites.empty());
    // Cut to 24 characters, and sent to the sound section although the command itself fails.
    EXPECT_EQ(synth.sound.self.textWrites.back().second, "A name typed much longer");
  }
}

TEST_F(DialogWindowTest, RenameCutsTheNameAndSelectsOnlyOnSuccess) {
  Open<RenameBrowser>(2, "Rename Arpeggio Pattern");
  // Thirty letters are typed; 24 must remain both in the field and in the name written.
  Type(0, std::string(30, 'Z').c_str());
  PressOk();
  EXPECT_EQ(Text(0), std::string(24, 'Z'));
  EXPECT_EQ(Last(), (CommandArgs{39, 0, 0, 0, 0}));
  ASSERT_EQ(synth.patterns.textWrites.size(), 1u);
  EXPECT_EQ(synth.patterns.textWrites[0].second, std::string(24, 'Z'));

  synth.answer = false;
  CScriptedMessageBoxes answers;
  Open<RenameBrowser>(0, "Rename Drum Kit");
  PressOk();
  // The command was sent and refused, which is different from a dialog that never ran it.
  EXPECT_EQ(Last(), (CommandArgs{33, 0, 0, 0, 0}));
  ASSERT_EQ(answers.Asked().size(), 1u);
  EXPECT_EQ(answers.Asked()[0].text, "Rename Error!");
}

TEST_F(DialogWindowTest, StorePresetWritesTheNameAndSelectsTheDestination) {
  CFakeFrameSection hl, storage;
  // The selector gives the field its starting preset, hence "007 " below.
  hl.values[ids::HighLevelParam::kPresetSelector] = 7;
  synth.highLevelSection = &hl;
  synth.hiLvlStorage = &storage;
  // The preset table is shared by the whole program, so it is filled anew before each half of the
  // test.
  InitHiLvlPresetTable();
  CScriptedMessageBoxes answers;
  auto* store = Open<StoreHiLevelParamBrowser>(1, "Store Preset data");
  EXPECT_EQ(Text(1).substr(0, 4), "007 ");
  Type(0, "ABCDE");
  // A half holds 64 presets, so 70 is cut to 63, the record looked up below.
  Type(1, "70");
  EXPECT_TRUE(store->OnControlLButtonDblClk(Find(1), 1, 1, 0));
  PressOk();
  EXPECT_EQ(Find(1)->GetValue(), 63);
  const uint8_t* record = HiLvlPresetTable() + 63 * kHiLvlRecordBytes;
  // The record's name is 24 bytes padded with blanks, so the length is given instead of looking
  // for an end mark.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record), 24), "ABCDE" + std::string(19, ' '));
  EXPECT_EQ(hl.values[ids::HighLevelParam::kPresetSelector], 63);
  // Storing goes through the preset table and the sections, not through a command of the
  // instrument.
  EXPECT_TRUE(synth.commands.empty());
  EXPECT_TRUE(answers.Asked().empty());
  EXPECT_FALSE(dialog->IsModalOpen());

  // Without the high-level sections nothing is written.
  synth.highLevelSection = nullptr;
  InitHiLvlPresetTable();
  Open<StoreHiLevelParamBrowser>(1, "Store Preset data");
  Type(0, "XYZ");
  PressOk();
  EXPECT_NE(std::string(reinterpret_cast<const char*>(HiLvlPresetTable()), 3), "XYZ");
  // The dialog closes even though there was nothing to store into.
  EXPECT_FALSE(dialog->IsModalOpen());
}

TEST_F(DialogWindowTest, OkRunsOnItsPressOnceAndControlsStandInPlace) {
  Open<SwapMFXBrowserLayer>(1, "Swap MFX/TFX");
  CPvlControl* ok = Find(CommandDialog::kOkId);
  // These positions pin the layout: OK at 140, 385 and Cancel at 49, in a dialog of 240 by 417.
  EXPECT_EQ(ok->GetBounds().left, 140);
  EXPECT_EQ(ok->GetBounds().top, 385);
  EXPECT_EQ(Find(CommandDialog::kCancelId)->GetBounds().left, 49);
  EXPECT_EQ(Find(1013)->GetBounds().top, 120);
  EXPECT_EQ(dialog->GetWidth(), 240);
  EXPECT_EQ(dialog->GetHeight(), 417);
  EXPECT_EQ(ok->GetValue(), 1);
  EXPECT_EQ(Find(CommandDialog::kCancelId)->GetValue(), 1);
  // The switch's own press: the dialog runs its command, lets go of both buttons, and the switch
  // ends the press it can no longer report.
  EXPECT_TRUE(ok->OnLButtonDown(nullptr, 3, 3, 0));
  EXPECT_FALSE(ok->OnLButtonDown(nullptr, 3, 3, 0));  // disabled: a second press runs nothing
  EXPECT_EQ(synth.commands.size(), 1u);
  EXPECT_EQ(Last(), (CommandArgs{18, 0, 0, 0, 0}));
  // The dialog disables OK and removes itself as the button's owner, which is why the second press
  // above could not run the command again.
  EXPECT_FALSE(ok->IsEnabled());
  EXPECT_EQ(ok->GetOwner(), nullptr);
  EXPECT_FALSE(dialog->IsModalOpen());

  // Cancel closes without a command.
  synth.commands.clear();
  Open<SwapIFXBrowserLayer>(1, "Swap Insert Effect");
  // Pressed through the control itself, so the report has to travel from the button to the dialog.
  Find(CommandDialog::kCancelId)->OnLButtonDown(nullptr, 3, 3, 0);
  EXPECT_TRUE(synth.commands.empty());
  EXPECT_FALSE(dialog->IsModalOpen());
}

// Every dialog drawn on its background and saved beside the test program as dialog_<name>.png,
// for a person to look at (and to compare pictures before and after a change of the layouts).
TEST_F(DialogWindowTest, EveryDialogIsDrawnAndSavedBesideTheBuild) {
  struct Case {
    // Becomes part of the picture's file name, so it must be unique here, or a later dialog would
    // overwrite an earlier picture.
    const char* name;
    int modeGroup;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"copy_from_program", 0, [&] { Open<CopyFromProgramBrowser>("Copy From Program"); }},
      {"copy_from_combination", 2, [&] { Open<CopyFromCombiBrowser>("Copy From Combination"); }},
      {"copy_from_song", 4, [&] { Open<CopyFromSongBrowser>("Copy From Song"); }},
      {"copy_oscillator", 2, [&] { Open<CopyOSCBrowser>("Copy Oscillator"); }},
      {"copy_eg", 2, [&] { Open<CopyEGBrowser>("Copy EG"); }},
      {"copy_lfo", 2, [&] { Open<CopyLFOBrowser>("Copy LFO"); }},
      {"copy_arpeggiator", 0, [&] { Open<CopyARPBrowserLayer>(1, "Copy Arpreggiator"); }},
      {"copy_drum_track", 2, [&] { Open<CopyDrumTrkBrowserLayer>(1, "Copy Drum Track"); }},
      {"copy_insert_effect", 2, [&] { Open<CopyIFXBrowserLayer>(1, "Copy Insert Effect"); }},
      {"copy_master_effect", 2, [&] { Open<CopyMFXBrowserLayer>(1, "Copy Master/Total Effect"); }},
      {"copy_drum_kit", 2, [&] { Open<CopyDKITBrowserLayer>(1, "Copy Drum Kit"); }},
      {"copy_arpeggio_pattern", 2, [&] { Open<CopyArpPatternBrowserLayer>(1, "Copy Arpeggio Pattern"); }},
      {"copy_scale", 2, [&] { Open<CopyScaleBrowser>("Copy Scale"); }},
      {"write_program", 2, [&] { Open<WriteBrowser>(0, "Write Program"); }},
      {"write_combination", 0, [&] { Open<WriteBrowser>(0, "Write Combination"); }},
      {"write_seq", 4, [&] { Open<WriteBrowser>(0, "Write Seq"); }},
      {"copy_step", 2, [&] { Open<ARPCopyStepsBrowser>(0, "Copy Step"); }},
      {"initialize_step", 2, [&] { Open<InitializeStepsBrowser>(0, "Initialize Step"); }},
      {"rotate_step", 2, [&] { Open<ARPRotateStepsBrowser>(0, "Rotate Step"); }},
      {"copy_key_setup", 2, [&] { Open<CopyKeySetupBrowser>(0, "Copy Key Setup"); }},
      {"swap_key_setup", 2, [&] { Open<SwapKeySetupBrowser>(0, "Swap Key Setup"); }},
      {"swap_insert_effect", 2, [&] { Open<SwapIFXBrowserLayer>(1, "Swap Insert Effect"); }},
      {"swap_master_effect", 2, [&] { Open<SwapMFXBrowserLayer>(1, "Swap MFX/TFX"); }},
      {"copy_tone_adjust", 0, [&] { Open<CopyToneAdjustBrowserLayer>("Copy Tone Adjust"); }},
      {"reset_tone_adjust", 0, [&] { Open<ResetToneAdjustBrowserLayer>("Reset Tone Adjust"); }},
      {"reset_cc_assign", 0, [&] { Open<ResetCCAsgnBrowser>("Reset Controller Assignment"); }},
      {"rename_drum_kit", 2, [&] { Open<RenameBrowser>(0, "Rename Drum Kit"); }},
      {"rename_arpeggio_pattern", 2, [&] { Open<RenameBrowser>(2, "Rename Arpeggio Pattern"); }},
      {"store_preset", 2, [&] { Open<StoreHiLevelParamBrowser>(1, "Store Preset data"); }},
  };
  for (const Case& c : cases) {
    synth.modeGroup = c.modeGroup;
    c.open();
    dialog->Show(true);
    // The dialog paints its background first and the controls are redrawn over it; the other way
    // round the background would cover them.
    dialog->Paint();
    for (int i = 0; i < dialog->GetControlCount(); ++i) dialog->GetControl(i)->Update(true, false);
    CPvlBmp* buffer = dialog->GetBuffer()->GetBuffer();
    ASSERT_NE(buffer, nullptr) << c.name;
    EXPECT_EQ(buffer->GetWidth(), 240) << c.name;
    // The mask drops the alpha byte, which would make even a black pixel differ from 0.
    EXPECT_NE(guitest::GetPixel(*buffer, 120, 30) & 0xFFFFFF, 0u) << c.name;  // the blue background is drawn
    EXPECT_TRUE(guitest::SavePng(*buffer, std::string("dialog_") + c.name + ".png")) << c.name;
  }
}

}  // namespace
}  // namespace N58237

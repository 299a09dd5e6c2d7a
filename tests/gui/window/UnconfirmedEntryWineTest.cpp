// What a typed entry becomes, on the main window over the simulated TESKA, as a user types it: a
// double click on a field, characters typed, then one way of ending the entry. On the pages (and in
// the top bar) only Return commits, and the instrument then hears exactly the typed value; every
// other end (Escape, a click on another field, a tab, a mode button, a dialog, the editor closed, a
// press on any other control of the page or the frame) sends nothing, the field shows the stored
// value again, and a Return pressed afterwards sends nothing either. A key of the on-screen
// keyboard leaves the entry open. Inside a dialog, a click from one field to the next still
// commits the first.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/pages/CombiMultiKeyVelZoneLayer.h"
#include "gui/pages/CombiPlayLayer.h"
#include "gui/pages/MultiArpLayer.h"
#include "gui/pages/ProgAmpLayer.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ZoneRules.h"
#include "gui/pages/global/GlobalCategoryNameLayer.h"
#include "gui/pages/global/GlobalDrumKitLayer.h"
#include "gui/pages/global/GlobalPageIds.h"
#include "gui/pages/global/GlobalPageRules.h"
#include "gui/pages/global/GlobalUserScaleLayer.h"
#include "model/Section.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

using namespace mainwin;

// A field of the table: where it lies (the mode GoToPage takes, the tab set, the page's class and
// its sub-tab, -1 for none), its row, another field of the same page to click, two texts to type
// and what the field shows once each is stored (the first that the field does not show already is
// typed), and whether the instrument hears a stored value at once (Global settings wait for the
// Global Dump).
struct FieldKind {
  const char* name;
  int mode;
  int set;
  const std::type_info* page;  // null: the top bar
  int subTab;
  int id;
  int otherId;
  const char* typed[2];
  const char* shown[2];
  bool sentAtOnce;
};

enum class End { kReturn, kEscape, kOtherField, kTab, kModeButton, kDialog, kEditorClosed, kPress };

// How an entry ends. A press (kPress) is a click in the middle of the control (id, subId) of any
// page or the frame; `showsAnother` when that press makes the field show another row or key (a
// selector that rebinds the page), so it shows no longer what it showed before the entry.
struct Way {
  const char* name;
  End end;
  int pressId = 0;
  int pressSubId = 0;
  bool showsAnother = false;
};

class UnconfirmedEntryWine : public MainWindowOnTheInstrument {
 protected:
  void SetUp() override {
    AnswerAsTheInstrument();
    MainWindowOnTheInstrument::SetUp();
  }
  // Both memories alike, as after a synchronisation.
  void BeforeConnect() override { LoadInstrumentImage(teska, root->GetMemoryImage()->Data()); }

  // What a field shows and what its row holds.
  struct Picture {
    int value;
    std::string text;
    bool operator==(const Picture& other) const { return value == other.value && text == other.text; }
  };
  static Picture PictureOf(CPvlControl* control) {
    const char* text = control->GetText();
    return Picture{control->GetValue(), text != nullptr ? text : ""};
  }
  static std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
  }

  void Reopen() {
    if (layer != nullptr) DestroyMainWindow(&window, layer);
    layer = CreateMainWindow(&window, nullptr, root.get());
    ASSERT_NE(layer, nullptr);
    Tick(2);
  }
  void Run(const FieldKind& kind, const Way& way);
};

void UnconfirmedEntryWine::Run(const FieldKind& kind, const Way& way) {
  if (kind.page != nullptr) {
    const int tab = TabOf(kind.set, *kind.page);
    ASSERT_GE(tab, 0) << "no such page in the set";
    layer->GoToPage(kind.mode, tab, kind.subTab);
  } else {
    layer->GoToPage(kind.mode, 0, -1);
  }
  Tick(2);
  ASSERT_EQ(Settle(kind.sentAtOnce), "") << "the instrument does not follow the editor before the entry";
  CPvlControl* field = Shown(kind.id);
  CPvlControl* other = Shown(kind.otherId);
  ASSERT_NE(field, nullptr) << "the field is not on screen";
  ASSERT_NE(other, nullptr) << "the other field is not on screen";
  const Picture stored = PictureOf(field);
  const int pick = Trimmed(stored.text) == kind.shown[0] ? 1 : 0;
  const std::string typed = kind.typed[pick], shown = kind.shown[pick];
  ASSERT_NE(Trimmed(stored.text), shown) << "the field shows what is to be typed already";
  // The row in the editor's model (the top bar's tempo is shown by the main window, unbound).
  auto* page = dynamic_cast<ZuSynthLayer*>(field->GetParentLayer());
  const ParamBinding row = page != nullptr ? page->FindBindingOf(field) : ParamBinding{nullptr, -1};
  auto rowText = [&row] {
    return row.section != nullptr ? std::string(row.section->GetValueText(row.paramId).Long()) : "";
  };
  const std::string storedRow = rowText();
  const int heard = ParamChangesHeard();

  DoubleClick(TextPoint(field));
  ASSERT_TRUE(Editing(field)) << "the double click opened no entry";
  Type(typed);
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Cancel);
  switch (way.end) {
    case End::kReturn:
      Key(VK_RETURN);
      break;
    case End::kEscape:
      Key(VK_ESCAPE);
      break;
    case End::kOtherField:
      Click(TextPoint(other));
      break;
    case End::kTab: {
      CTabControl* tabs = layer->GetTabControl(kind.set);
      ASSERT_NE(tabs, nullptr);
      ClickTab(tabs, tabs->GetSelectedIndex() == 0 ? 1 : 0);
      break;
    }
    case End::kModeButton: {
      const int button = kind.set == kButtonCombi ? kButtonProg : kButtonCombi;
      Click(TextPoint(layer->FindControl(ModeButtonId(button), button)));
      break;
    }
    case End::kDialog:
      ASSERT_TRUE(ChooseUtility("Write")) << "the page's Utility menu offers no Write item";
      break;
    case End::kEditorClosed:
      DestroyMainWindow(&window, layer);
      layer = nullptr;
      field = nullptr;
      break;
    case End::kPress: {
      CPvlControl* pressed = Shown(way.pressId, way.pressSubId);
      ASSERT_NE(pressed, nullptr) << "the control to press is not on screen";
      Click(At(pressed, PvlPoint{pressed->GetBounds().Width() / 2, pressed->GetBounds().Height() / 2}));
      break;
    }
  }
  Tick(2);
  if (field != nullptr) {
    EXPECT_FALSE(Editing(field)) << "the field is still open";
  }
  if (way.end != End::kReturn && layer != nullptr) {
    // The keys are wherever the end left them: a Return there commits nothing.
    Key(VK_RETURN);
  }
  EXPECT_EQ(Settle(kind.sentAtOnce), "") << "the instrument's memory is not the editor's";
  if (way.end == End::kReturn) {
    EXPECT_EQ(ParamChangesHeard() - heard, kind.sentAtOnce ? 1 : 0)
        << "the instrument heard other than the typed value";
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Trimmed(PictureOf(field).text), shown);
    if (row.section != nullptr) {
      EXPECT_NE(rowText(), storedRow) << "the editor did not store the typed value";
    }
  } else {
    EXPECT_EQ(ParamChangesHeard() - heard, 0) << "the instrument heard an entry that was not confirmed";
    EXPECT_EQ(rowText(), storedRow) << "the editor stored an entry that was not confirmed";
  }
  if (field == nullptr) return;
  // The top bar's tempo is the new mode's after a mode button.
  if (way.showsAnother) {
    EXPECT_NE(Trimmed(PictureOf(field).text), shown) << "the field shows what was typed";
  } else if (way.end != End::kReturn && !(kind.page == nullptr && way.end == End::kModeButton)) {
    EXPECT_EQ(PictureOf(field), stored) << "the field shows \"" << field->GetText() << "\", not the stored \""
                                        << stored.text << "\"";
  }
  // Escape leaves a knob or a value bar the keys (its arrows step the value); every other end takes
  // them wherever the end goes.
  if (way.end != End::kReturn && way.end != End::kEscape) {
    EXPECT_NE(window.GetKeyFocus()->GetListener(), static_cast<CPvlKeyFocusListener*>(field))
        << "the field kept the keys";
  }
  // What a fresh refresh from the model gives is what the field shows.
  const Picture now = PictureOf(field);
  if (kind.page != nullptr) {
    page->RefreshControl(field, true);
  } else {
    layer->UpdateTempoDisplay();
  }
  EXPECT_EQ(PictureOf(field), now) << "the field does not show the stored value";
}

TEST_F(UnconfirmedEntryWine, OnThePagesOnlyReturnCommitsWhatWasTyped) {
  namespace po = ids::ProgOSC;
  const FieldKind kinds[] = {
      // clang-format off
      {"key name (Basic, Note-On: OSC1 Top)", MODE_PROGEDIT, kButtonProg, &typeid(ProgBasicLayer), 1,
       po::kOsc1KeyTop, po::kOsc1KeyBottom, {"E4", "F4"}, {"E4", "F4"}, true},
      {"number (SEQ arpeggiator A: Gate)", MODE_MULTI, kButtonSeq, &typeid(MultiArpLayer), 0,
       ids::Multi::kArpAGate, ids::Multi::kArpAVelocity, {"50", "60"}, {"50%", "60%"}, true},
      {"tempo (Combination Play, Arpeggiator: Tempo)", MODE_COMBIPLAY, kButtonCombi, &typeid(CombiPlayLayer), 1,
       ids::CombiPlay::kArpTempo, ids::CombiPlay::kArpASwing, {"140", "150"}, {"140.00", "150.00"}, true},
      {"knob (Amp, EQ: Low Gain)", MODE_PROGEDIT, kButtonProg, &typeid(ProgAmpLayer), 6,
       po::kEqLowGain, po::kEqMidGain, {"3", "4"}, {"+3.0", "+4.0"}, true},
      {"value bar (Amp: OSC1 Level)", MODE_PROGEDIT, kButtonProg, &typeid(ProgAmpLayer), 0,
       po::kOsc1Level, po::kOsc1LowBoost, {"50", "60"}, {"50", "60"}, true},
      {"top bar tempo", MODE_PROGPLAY, kButtonProg, nullptr, -1,
       kTempoField, kSoundNumber, {"133", "134"}, {"133.00", "134.00"}, true},
      // Last: a Global edit stays the editor's, so the memories differ from its Return on.
      {"category name (Global, Category Name: category 00)", MODE_GLOBAL, kButtonGlobal,
       &typeid(GlobalCategoryNameLayer), -1, ids::Global::kCategoryName, ids::Global::kCategoryName + 1,
       {"Typed Name", "Other Name"}, {"Typed Name", "Other Name"}, false},
      // clang-format on
  };
  const Way ways[] = {
      {"Return", End::kReturn},
      {"Escape", End::kEscape},
      {"a click on another field", End::kOtherField},
      {"another tab", End::kTab},
      {"a mode button", End::kModeButton},
      {"a dialog from the Utility menu", End::kDialog},
      {"the editor closed", End::kEditorClosed},
  };
  for (const FieldKind& kind : kinds) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(kind.name) + ", ended by " + way.name);
      Run(kind, way);
      Reopen();
      if (HasFatalFailure()) return;
    }
  }
}

// A press on another control of the page or the frame that the page or the control handles
// itself, with no move of the keys (a switch the page toggles, a selector that rebinds the page, a
// wheel), ends an open entry as any other press does: nothing sent, nothing stored, the field
// closed and no longer showing what was typed.
TEST_F(UnconfirmedEntryWine, OnThePagesAPressThatTakesNoKeysDropsAnOpenEntry) {
  namespace gp = globalpages;
  namespace dk = page_ids::DrumKitPage;
  const FieldKind drumKey{"drum kit key (Global, Drum Kit: Key)",
                          MODE_GLOBAL,
                          kButtonGlobal,
                          &typeid(GlobalDrumKitLayer),
                          -1,
                          dk::kKeyField,
                          dk::kKeyField,
                          {"E4", "F4"},
                          {"E4", "F4"},
                          false};
  const FieldKind scaleNote{"user scale note (Global, User Scale: all notes, C)",
                            MODE_GLOBAL,
                            kButtonGlobal,
                            &typeid(GlobalUserScaleLayer),
                            -1,
                            int(gp::kAllNotesBase),
                            int(gp::kAllNotesBase),
                            {"12", "13"},
                            {"+12", "+13"},
                            false};
  const FieldKind ampKnob{"knob (Amp, EQ: Low Gain)",
                          MODE_PROGEDIT,
                          kButtonProg,
                          &typeid(ProgAmpLayer),
                          6,
                          ids::ProgOSC::kEqLowGain,
                          ids::ProgOSC::kEqLowGain,
                          {"3", "4"},
                          {"+3.0", "+4.0"},
                          true};
  struct Case {
    const FieldKind& kind;
    Way way;
  };
  const Case cases[] = {
      {drumKey, {"Key Chase", End::kPress, dk::kKeyChase, 0, false}},
      {drumKey, {"the page's keyboard", End::kPress, dk::kKeyboard, 0, true}},
      {scaleNote, {"the octave selector", End::kPress, page_ids::UserScalePage::kOctaveSelector, 0, true}},
      {ampKnob, {"the pitch wheel", End::kPress, kWheels, 0, false}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(each.kind.name) + ", ended by a press on " + each.way.name);
    Run(each.kind, each.way);
    Reopen();
    if (HasFatalFailure()) return;
  }
}

// The on-screen keyboard leaves an open entry alone: on the Combination key zone page a key pressed
// there while timbre 1's Bottom Key is open goes into the field, and Return then stores that note.
TEST_F(UnconfirmedEntryWine, AKeyOfTheOnScreenKeyboardIsLearnedIntoAnOpenZoneField) {
  const int tab = TabOf(kButtonCombi, typeid(CombiKeyVelZoneLayer));
  ASSERT_GE(tab, 0);
  layer->GoToPage(MODE_COMBIEDIT, tab, -1);
  Tick(2);
  ASSERT_EQ(Settle(), "");
  CPvlControl* field = Shown(ZoneSectionBase(0, 0) + zonerow::kBottomKey);
  CPvlControl* keyboard = Shown(kKeyboard);
  ASSERT_NE(field, nullptr);
  ASSERT_NE(keyboard, nullptr);
  auto* page = dynamic_cast<ZuSynthLayer*>(field->GetParentLayer());
  ASSERT_NE(page, nullptr);
  const ParamBinding row = page->FindBindingOf(field);
  ASSERT_NE(row.section, nullptr);
  const std::string storedText = Trimmed(field->GetText());

  DoubleClick(TextPoint(field));
  ASSERT_TRUE(Editing(field));
  const PvlPoint key = At(keyboard, PvlPoint{keyboard->GetBounds().Width() / 2, 16});
  guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, key.x, key.y, MK_LBUTTON);
  Tick(2);
  guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, key.x, key.y, 0);
  Tick(2);
  EXPECT_TRUE(Editing(field)) << "the keyboard ended the entry";
  const std::string learned = Trimmed(field->GetText());
  EXPECT_NE(learned, storedText) << "the played note did not reach the field";
  Key(VK_RETURN);
  EXPECT_EQ(Settle(), "");
  EXPECT_EQ(std::string(row.section->GetValueText(row.paramId).Long()), learned) << "the learned note was not stored";
}

// The instrument plays a program change while a field of the Combination Play page (or the top
// bar's tempo) is open: the new combination ends the entry without sending, the field shows the
// new combination's value, and a Return afterwards sends nothing.
TEST_F(UnconfirmedEntryWine, AnotherSoundOnTheInstrumentDropsAnOpenEntry) {
  const int tab = TabOf(kButtonCombi, typeid(CombiPlayLayer));
  ASSERT_GE(tab, 0);
  for (const int id : {ids::CombiPlay::kArpTempo, kTempoField}) {
    SCOPED_TRACE(id == kTempoField ? "top bar tempo" : "arpeggiator tempo");
    layer->GoToPage(MODE_COMBIPLAY, tab, 1);
    Tick(2);
    ASSERT_EQ(Settle(), "");
    CPvlControl* field = Shown(id);
    ASSERT_NE(field, nullptr);
    SoundDesignation before{};
    root->GetCurrentSound(&before, 0);
    const int heard = ParamChangesHeard();
    DoubleClick(TextPoint(field));
    ASSERT_TRUE(Editing(field));
    Type("177");
    const uint8_t channel = uint8_t(root->GetGlobalChannel() & 0x0F);
    // The next combination of the same bank (A-D: the bank select's LSB is the bank).
    ASSERT_LT(before.bank, 4);
    teska.SendToEditor({uint8_t(0xB0 | channel), 0, 0});
    teska.SendToEditor({uint8_t(0xB0 | channel), 32, before.bank});
    teska.SendToEditor({uint8_t(0xC0 | channel), uint8_t((before.number + 1) & 0x7F)});
    SoundDesignation now = before;
    for (int i = 0; i < 3000 && now.number == before.number; ++i) {
      ::Sleep(1);
      Tick();
      root->GetCurrentSound(&now, 0);
    }
    ASSERT_NE(now.number, before.number) << "the editor did not follow the instrument's program change";
    EXPECT_EQ(Settle(), "");
    EXPECT_FALSE(Editing(field)) << "the entry stayed open over another combination";
    Key(VK_RETURN);
    EXPECT_EQ(Settle(), "");
    EXPECT_EQ(ParamChangesHeard() - heard, 0) << "the typed tempo reached the instrument";
    EXPECT_STRNE(field->GetText(), "177.00");
    const Picture shown = PictureOf(field);
    if (id == kTempoField) {
      layer->UpdateTempoDisplay();
    } else {
      dynamic_cast<ZuSynthLayer*>(field->GetParentLayer())->RefreshControl(field, true);
    }
    EXPECT_EQ(PictureOf(field), shown) << "the field does not show the new combination's tempo";
  }
}

// Inside a dialog a click from one field to the next commits the first, as Return would: the
// Write dialog's name typed and the slot clicked, then the slot typed and the name clicked. The
// pages' rule does not reach the dialog.
TEST_F(UnconfirmedEntryWine, InADialogAClickOnTheNextFieldCommitsTheFirst) {
  layer->GoToPage(MODE_PROGPLAY, 0, -1);
  Tick(2);
  ASSERT_EQ(Settle(), "");
  ASSERT_TRUE(ChooseUtility("Write Program"));
  CTabControl* modal = layer->GetModalTabControl();
  ASSERT_NE(modal, nullptr) << "no dialog";
  auto* dialog = dynamic_cast<CommandDialog*>(modal->GetPage(0));
  ASSERT_NE(dialog, nullptr);
  CPvlControl* name = dialog->FindControl(2, 0);
  CPvlControl* slot = dialog->FindControl(4, 0);
  ASSERT_NE(name, nullptr);
  ASSERT_NE(slot, nullptr);
  const int heard = ParamChangesHeard();

  DoubleClick(TextPoint(name));
  ASSERT_TRUE(Editing(name));
  Type("Fresh Name");
  Click(TextPoint(slot));
  EXPECT_FALSE(Editing(name));
  EXPECT_EQ(Trimmed(name->GetText()), "Fresh Name") << "the name typed was dropped";

  const int number = (slot->GetValue() + 5) % 128;
  DoubleClick(TextPoint(slot));
  ASSERT_TRUE(Editing(slot));
  Type(std::to_string(number));
  Click(TextPoint(name));
  EXPECT_FALSE(Editing(slot));
  EXPECT_EQ(slot->GetValue(), number) << "the slot typed was dropped";
  EXPECT_EQ(Trimmed(name->GetText()), "Fresh Name");
  EXPECT_EQ(ParamChangesHeard() - heard, 0);
}

}  // namespace
}  // namespace N58237

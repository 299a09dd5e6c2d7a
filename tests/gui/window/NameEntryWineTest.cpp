// Names typed as a user types them, on the main window over the simulated TESKA: a name field opens
// on the name as it reads, without the blanks that pad it in storage, so letters typed after the
// name are kept (a name already 24 characters long still takes none); typed text keeps no control
// character (Ctrl+Backspace sends character 127); and the top bar's name field, which takes no
// typed text, does not open for typing either.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/UtilityMenuItems.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/pages/global/GlobalArpeggioPatternLayer.h"
#include "gui/pages/global/GlobalCategoryNameLayer.h"
#include "gui/pages/global/GlobalDrumKitLayer.h"
#include "link/root/CommandExecutor.h"
#include "model/Section.h"
#include "model/SynthMemoryImage.h"
#include "sections/HiLvlPresetRecord.h"
#include "sections/HiLvlStorageSection.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

constexpr size_t kNameEntryBytes = 24;
constexpr int kRenamedPattern = 3;   // a user arpeggio pattern (the frame renames no preset)
constexpr int kEditedCategory = 16;  // "User 16" in the factory Global

std::string Unpadded(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}
// A name as a record stores it: 24 bytes, blank padded.
std::string PaddedName(const std::string& name) {
  std::string stored = name.substr(0, kNameEntryBytes);
  stored.resize(kNameEntryBytes, ' ');
  return stored;
}
std::string NameOfRecord(const uint8_t* record) {
  return std::string(reinterpret_cast<const char*>(record), kNameEntryBytes);
}

// How the caret is put after the name once the double click has selected it.
enum class CaretAfter { kDown, kClickInTheBlank };

class NameEntryWine : public MainWindowOnFactoryMemory {
 protected:
  // The presets a run stores are saved in the user's folder, and the first root of a process
  // loads them: every run starts from the same preset names, and leaves none saved.
  void SetUp() override {
    ForgetSavedPresets();
    InitHiLvlPresetTable();  // process-wide
    MainWindowOnFactoryMemory::SetUp();
  }
  void TearDown() override {
    MainWindowOnFactoryMemory::TearDown();
    ForgetSavedPresets();
  }
  static void ForgetSavedPresets() {
    std::error_code ignored;
    std::filesystem::remove(HiLvlPresetFilePath(), ignored);
  }

  void ShowMode(int mode) {
    if (root->GetMode() != mode) root->SetMode(mode);
    dispatch.Pump();
    Tick(2);
  }
  // A page of the Global set, shown.
  void ShowGlobalPage(const std::type_info& page) {
    CTabControl* tabs = layer->GetTabControl(mainwin::kButtonGlobal);
    int tab = -1;
    for (int i = 0; tabs != nullptr && i < tabs->GetPageCount(); ++i)
      if (typeid(*tabs->GetPage(i)) == page) tab = i;
    ASSERT_GE(tab, 0) << "no such Global page";
    layer->GoToPage(MODE_GLOBAL, tab, -1);
    Tick(2);
  }
  // The name field of category 16 on the Category Name page.
  CPvlCtrlCharEditText* CategoryField() {
    ShowGlobalPage(typeid(GlobalCategoryNameLayer));
    return dynamic_cast<CPvlCtrlCharEditText*>(Shown(ids::Global::kCategoryName + kEditedCategory));
  }
  // Rename is offered on the Drum Kit page (target 0) and the Arpeggio Pattern page (target 2).
  bool OpenRename(int target) {
    ShowGlobalPage(target == 0 ? typeid(GlobalDrumKitLayer) : typeid(GlobalArpeggioPatternLayer));
    if (target == 2) {
      root->GetArpPatternSection()->Select(kRenamedPattern + SynthMemoryImage::kArpPresetCount, 0);
      dispatch.Pump();
      Tick(2);
    }
    return layer->OpenRenameDialog(target);
  }
  std::string CategoryRow() {
    const std::string text =
        root->GetGlobalSection()->GetValueText(ids::Global::kCategoryName + kEditedCategory).Long();
    return text.substr(0, text.find('\0'));
  }
  CPvlCtrlCharEditText* DialogField(int id) {
    CTabControl* modal = layer->GetModalTabControl();
    auto* dialog = modal != nullptr ? dynamic_cast<ZuLayerBase*>(modal->GetPage(0)) : nullptr;
    return dialog != nullptr ? dynamic_cast<CPvlCtrlCharEditText*>(dialog->FindControl(id, 0)) : nullptr;
  }
  // Ctrl+Backspace as the keyboard delivers it to the window that has the keys.
  void CtrlBackspace() {
    ::SendMessageA(Keys(), WM_KEYDOWN, VK_CONTROL, 0x001D0001);
    ::SendMessageA(Keys(), WM_KEYDOWN, VK_BACK, 0x000E0001);
    ::SendMessageA(Keys(), WM_CHAR, 0x7F, 0x000E0001);
    ::SendMessageA(Keys(), WM_KEYUP, VK_BACK, 0xC00E0001);
    ::SendMessageA(Keys(), WM_KEYUP, VK_CONTROL, 0xC01D0001);
    Tick(2);
  }
};

// Where a name field lives and where its name lands.
struct NameFieldPlace {
  const char* name;
  int mode;
  std::function<bool()> open;  // the dialog's opener; null: the Category Name page
  int field;
  // The 24 bytes the name is kept in once entered (for the dialogs: the instrument's, after OK).
  std::function<std::string()> stored;
};

class NameFieldsWine : public NameEntryWine {
 protected:
  std::vector<NameFieldPlace> Places() {
    const auto write = [this] { return layer->OpenWriteDialog(); };
    return {
        {"Category Name page", MODE_GLOBAL, nullptr, 0, [this] { return CategoryRow(); }},
        {"Write Program", MODE_PROGPLAY, write, 2,
         [this] {
           const auto at = teska.ProgramSelection();
           return NameOfRecord(teska.Program(at.bank, at.number));
         }},
        {"Write Combination", MODE_COMBIPLAY, write, 2,
         [this] {
           const auto at = teska.CombiSelection();
           return NameOfRecord(teska.Combi(at.bank, at.number));
         }},
        {"Write Seq", MODE_MULTI, write, 2, [this] { return NameOfRecord(teska.CurrentSongTimbre()); }},
        {"Rename Drum Kit", MODE_GLOBAL, [this] { return OpenRename(0); }, 0,
         [this] { return NameOfRecord(teska.DrumKit(root->GetDrumKitSection()->GetSelection().index)); }},
        {"Rename Arpeggio Pattern", MODE_GLOBAL, [this] { return OpenRename(2); }, 0,
         [this] {
           const int index = root->GetArpPatternSection()->GetSelection().index;
           return NameOfRecord(teska.ArpPattern(index - SynthMemoryImage::kArpPresetCount));
         }},
        {"Store Current Setting to Preset", MODE_PROGEDIT, [this] { return layer->OpenMenuDialog(UMI_STOREPRESET); }, 0,
         [this] {
           const int preset = root->GetHighLevelParamSection()->GetValue(ids::HighLevelParam::kPresetSelector);
           return NameOfRecord(HiLvlPresetTable() + size_t(preset) * kHiLvlRecordBytes);
         }},
    };
  }
  // Shows the place's page, or opens its dialog: the name field.
  CPvlCtrlCharEditText* FieldOf(const NameFieldPlace& place) {
    ShowMode(place.mode);
    if (place.open == nullptr) return CategoryField();
    EXPECT_TRUE(place.open()) << "the dialog did not open";
    Tick(2);
    return DialogField(place.field);
  }
};

// Double click on the name, Down (or a click in the blank part of the field), Z, Return (and OK in
// a dialog): the name is kept with the Z after it, and the field shows it so.
TEST_F(NameFieldsWine, LettersTypedAfterTheNameAreKept) {
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);  // "Are you sure?": go ahead
  const std::vector<NameFieldPlace> places = Places();
  for (const CaretAfter caret : {CaretAfter::kDown, CaretAfter::kClickInTheBlank}) {
    for (const NameFieldPlace& place : places) {
      SCOPED_TRACE(std::string(place.name) + (caret == CaretAfter::kDown ? ", Down" : ", a click after the name"));
      CPvlCtrlCharEditText* field = FieldOf(place);
      ASSERT_NE(field, nullptr) << "no name field";
      const std::string name = Unpadded(field->GetText());
      ASSERT_LT(name.size(), kNameEntryBytes) << "the name fills its length: the case shows nothing";

      DoubleClick(TextPoint(field));
      Tick(2);
      ASSERT_TRUE(field->IsEditing()) << "the double click opened no entry";
      if (caret == CaretAfter::kDown) {
        Key(VK_DOWN);
      } else {
        Click(At(field, PvlPoint{field->GetBounds().Width() - 4, field->GetBounds().Height() / 2}));
      }
      Type("Z");
      Key(VK_RETURN);
      EXPECT_FALSE(field->IsEditing());
      EXPECT_EQ(Unpadded(field->GetText()), name + "Z") << "what the field shows";
      if (place.open != nullptr) PressDialogOk();
      if (HasFatalFailure()) return;
      Settle(false);
      EXPECT_EQ(place.stored(), PaddedName(name + "Z")) << "the name kept";
    }
  }
  EXPECT_TRUE(boxes.Asked().size() >= 3) << "the Write dialogs asked nothing";
  for (const PvlMessageBoxRequest& asked : boxes.Asked()) EXPECT_EQ(asked.text.find("Error"), std::string::npos);
}

// A name of 24 letters takes no 25th, at its end or anywhere in it: the name typed over the one
// shown with a 25th letter after it, Up (the caret to the front), "R" typed, Return (and OK in a
// dialog). The entry holds the 24 letters all along, and the name kept is theirs, not "RABCD...W"
// with the last letter pushed off by the cut to the name's length.
TEST_F(NameFieldsWine, AFullNameTakesNoMoreLettersAnywhere) {
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);  // "Are you sure?": go ahead
  const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWX";
  ASSERT_EQ(full.size(), kNameEntryBytes);
  for (const NameFieldPlace& place : Places()) {
    SCOPED_TRACE(place.name);
    CPvlCtrlCharEditText* field = FieldOf(place);
    ASSERT_NE(field, nullptr) << "no name field";
    DoubleClick(TextPoint(field));
    Tick(2);
    ASSERT_TRUE(field->IsEditing()) << "the double click opened no entry";
    Type(full + "Y");
    EXPECT_EQ(std::string(field->GetEngine()->GetText()), full) << "a 25th letter typed at the end";
    Key(VK_UP);
    Type("R");
    EXPECT_EQ(std::string(field->GetEngine()->GetText()), full) << "a letter typed in front";
    Key(VK_RETURN);
    EXPECT_EQ(Unpadded(field->GetText()), full) << "what the field shows";
    if (place.open != nullptr) PressDialogOk();
    if (HasFatalFailure()) return;
    Settle(false);
    EXPECT_EQ(place.stored(), PaddedName(full)) << "the name kept";
  }
}

// A dialog's number field shows "NNN name" without the name's padding: a click in the blank part
// after the name puts the caret right after it, not among blanks nobody sees.
TEST_F(NameEntryWine, ADialogsNumberFieldEndsWhereItsNameEnds) {
  ShowMode(MODE_PROGPLAY);
  ASSERT_TRUE(layer->OpenWriteDialog());
  Tick(2);
  CPvlCtrlCharEditText* field = DialogField(4);  // the destination: "000 name"
  ASSERT_NE(field, nullptr);
  const std::string shown = field->GetText();
  ASSERT_LT(Unpadded(shown).size(), size_t(28)) << "the name fills its length: the case shows nothing";
  DoubleClick(TextPoint(field));
  Tick(2);
  ASSERT_TRUE(field->IsEditing());
  Click(At(field, PvlPoint{field->GetBounds().Width() - 4, field->GetBounds().Height() / 2}));
  Tick(1);
  ASSERT_TRUE(field->IsEditing()) << "the click in the field closed the entry";
  EXPECT_EQ(field->GetEngine()->GetCaret(), int(Unpadded(shown).size())) << "'" << shown << "'";
  Key(VK_ESCAPE);
}

// A name that is 24 characters long takes no more: the Z typed after it is cut, as before.
TEST_F(NameEntryWine, ANameOfFullLengthTakesNoMoreLetters) {
  ShowMode(MODE_GLOBAL);
  const std::string full = "Twenty-Four Characters!!";
  ASSERT_EQ(full.size(), kNameEntryBytes);
  root->GetGlobalSection()->SetValueText(ids::Global::kCategoryName + kEditedCategory, full.c_str());
  dispatch.Pump();
  CPvlCtrlCharEditText* field = CategoryField();
  ASSERT_NE(field, nullptr);
  Tick(2);
  ASSERT_EQ(Unpadded(field->GetText()), full);
  DoubleClick(TextPoint(field));
  Tick(2);
  ASSERT_TRUE(field->IsEditing());
  Key(VK_DOWN);
  Type("Z");
  Key(VK_RETURN);
  Tick(2);
  EXPECT_EQ(CategoryRow(), full);
  EXPECT_EQ(Unpadded(field->GetText()), full);
}

// Ctrl+Backspace deletes as Backspace does and leaves no character 127 in the text: "Bass",
// Ctrl+Backspace, "e", Return stores "Base", on a page and in a dialog.
TEST_F(NameEntryWine, CtrlBackspaceLeavesNoControlCharacter) {
  struct Place {
    const char* name;
    bool dialog;
  };
  for (const Place place : {Place{"Category Name page", false}, Place{"Rename Drum Kit", true}}) {
    SCOPED_TRACE(place.name);
    ShowMode(MODE_GLOBAL);
    CPvlCtrlCharEditText* field = nullptr;
    if (place.dialog) {
      ASSERT_TRUE(OpenRename(0));
      Tick(2);
      field = DialogField(0);
    } else {
      field = CategoryField();
    }
    ASSERT_NE(field, nullptr);
    DoubleClick(TextPoint(field));
    Tick(2);
    ASSERT_TRUE(field->IsEditing());
    Type("Bass");
    CtrlBackspace();
    Type("e");
    Key(VK_RETURN);
    EXPECT_EQ(Unpadded(field->GetText()), "Base") << "what the field shows";
    if (place.dialog) {
      PressDialogOk();
      if (HasFatalFailure()) return;
      Settle(false);
      EXPECT_EQ(NameOfRecord(teska.DrumKit(root->GetDrumKitSection()->GetSelection().index)), PaddedName("Base"))
          << "the instrument's kit name";
    } else {
      EXPECT_EQ(CategoryRow(), PaddedName("Base"));
    }
  }
}

// The top bar's name field takes no typed text: a click on it and a character leave it closed,
// and Return then selects nothing.
TEST_F(NameEntryWine, TheTopBarNameFieldDoesNotOpenForTyping) {
  ShowMode(MODE_PROGPLAY);
  auto* name = dynamic_cast<CPvlCtrlCharEditText*>(layer->FindControl(mainwin::kSoundName, 0));
  ASSERT_NE(name, nullptr);
  const std::string shown = name->GetText();
  SoundDesignation before{};
  root->GetCurrentSound(&before, 0);
  Press(mainwin::kSoundName);
  Type("5");
  Tick(2);
  EXPECT_FALSE(name->IsEditing()) << "a typed character opened the name field";
  EXPECT_EQ(std::string(name->GetText()), shown);
  Key(VK_RETURN);
  SoundDesignation after{};
  root->GetCurrentSound(&after, 0);
  EXPECT_EQ(after.bank, before.bank);
  EXPECT_EQ(after.number, before.number);
  EXPECT_EQ(std::string(name->GetText()), shown);
}

}  // namespace
}  // namespace N58237

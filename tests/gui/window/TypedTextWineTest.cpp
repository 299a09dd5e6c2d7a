// What a typed entry means, on the main window over the simulated TESKA, typed as a user types:
// a text that names no value (an emptied field, a sign, "#") is refused on the pages: nothing is
// sent or stored and the field shows the stored value again. A field's own text typed back means
// what it shows: in the copy dialogs " 7", "U0005" and "c4" select what they show, and every typed
// field of every page and dialog, given its own shown text back as Return gives it (and in lower
// case with blanks around it), keeps its value.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/frame/UtilityMenuItems.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/frame/window/OpenerTables.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/pages/CombiMultiTrackParamLayer.h"
#include "gui/pages/ProgAmpLayer.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/global/GlobalDrumKitLayer.h"
#include "gui/pages/global/GlobalPageIds.h"
#include "model/ParamInfo.h"
#include "model/Section.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

using namespace mainwin;

std::string TextOf(CPvlControl* control) {
  const char* text = control != nullptr ? control->GetText() : nullptr;
  return text != nullptr ? text : "";
}
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}
std::string Hex(int id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
  return text;
}

class TypedTextWine : public MainWindowInSync {
 protected:
  // A double click on the field (which selects its whole text), the text typed over it (an empty
  // text: the selection deleted), then Return.
  void Enter(CPvlControl* field, const std::string& text) {
    DoubleClick(TextPoint(field));
    Tick(2);
    if (text.empty())
      Key(VK_BACK);
    else
      Type(text);
    Key(VK_RETURN);
  }
  ZuLayerBase* Dialog() {
    CTabControl* modal = layer->GetModalTabControl();
    return modal != nullptr ? dynamic_cast<ZuLayerBase*>(modal->GetPage(0)) : nullptr;
  }
};

// Each text names no value of its field: the instrument hears nothing, the editor stores nothing,
// and the field shows what it showed.
TEST_F(TypedTextWine, OnThePagesATextThatNamesNoValueIsRefused) {
  namespace dk = page_ids::DrumKitPage;
  const struct Case {
    const char* name;
    int mode;
    int set;
    const std::type_info* page;
    int subTab;
    int id;
    const char* typed;
    const char* first = nullptr;  // a text typed into the field first, so that it shows a value of its own
  } cases[] = {
      {"Tone Adjust knob 1 value emptied", MODE_PROGPLAY, kButtonProg, nullptr, 2, ids::ProgPlay::kToneAdjustKnob1Value,
       "", "5"},
      {"Multi track 1 MIDI Ch emptied", MODE_MULTI, kButtonSeq, &typeid(MultiTimbreParamLayer), 0,
       (11 << 8) | ids::MultiTrack::kMidiChannel, ""},
      {"Program Basic OSC1 Top Key emptied", MODE_PROGEDIT, kButtonProg, &typeid(ProgBasicLayer), 1,
       ids::ProgOSC::kOsc1KeyTop, ""},
      {"Drum Kit Key emptied", MODE_GLOBAL, kButtonGlobal, &typeid(GlobalDrumKitLayer), -1, dk::kKeyField, "", "E4"},
      {"Drum Kit Key #", MODE_GLOBAL, kButtonGlobal, &typeid(GlobalDrumKitLayer), -1, dk::kKeyField, "#", "F4"},
      {"Drum Kit Key -5", MODE_GLOBAL, kButtonGlobal, &typeid(GlobalDrumKitLayer), -1, dk::kKeyField, "-5", "G4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int tab = c.page != nullptr ? TabOf(c.set, *c.page) : 0;
    ASSERT_GE(tab, 0) << "no such page in the set";
    layer->GoToPage(c.mode, tab, c.subTab);
    Tick(2);
    ASSERT_EQ(Settle(), "") << "the instrument does not follow the editor before the entry";
    CPvlControl* field = Shown(c.id);
    ASSERT_NE(field, nullptr) << "the field is not on screen";
    auto* page = dynamic_cast<ZuSynthLayer*>(field->GetParentLayer());
    const ParamBinding row = page != nullptr ? page->FindBindingOf(field) : ParamBinding{nullptr, -1};
    auto rowText = [&row] {
      return row.section != nullptr ? std::string(row.section->GetValueText(row.paramId).Long()) : "";
    };
    if (c.first != nullptr) {
      Enter(field, c.first);
      ASSERT_EQ(Settle(), "");
      ASSERT_NE(TextOf(field).find(c.first), std::string::npos) << "the field shows \"" << TextOf(field) << "\"";
    }
    const std::string shown = TextOf(field), stored = rowText();
    const int value = field->GetValue(), heard = ParamChangesHeard();
    const int drumKey = root->GetDrumKitSection()->GetSelection().sub;

    Enter(field, c.typed);
    EXPECT_EQ(Settle(), "") << "the instrument's memory is not the editor's";
    EXPECT_EQ(ParamChangesHeard() - heard, 0) << "the instrument heard a value nobody typed";
    EXPECT_EQ(rowText(), stored) << "the editor stored a value nobody typed";
    EXPECT_EQ(TextOf(field), shown) << "the field does not show the stored value";
    EXPECT_EQ(field->GetValue(), value);
    EXPECT_EQ(root->GetDrumKitSection()->GetSelection().sub, drumKey) << "another drum key was selected";
  }
}

// A typed number means what the musician means, and the instrument hears that: a key's note number
// is decimal ("060" is C4, note 60), a pan's signed number is a side of the centre ("-10" L010, "+10"
// R010) and its centre may be typed without zeros, a frequency takes "k" for thousands.
TEST_F(TypedTextWine, TypedNumbersReachTheInstrumentAsTheMusicianMeansThem) {
  namespace po = ids::ProgOSC;
  const struct Case {
    const char* name;
    int subTab;
    int id;
    const char* first;  // typed first, so that the field shows another value
    const char* typed;
    int heard;  // the value the instrument hears
    const char* shown;
  } cases[] = {
      {"Amp, OSC1 Key Track: Keys Low \"060\"", 1, po::kOsc1AmpKeyTrackLowKey, "D4", "060", 60, "C4"},
      {"Amp, OSC1 Key Track: Keys Low \"010\"", 1, po::kOsc1AmpKeyTrackLowKey, "D4", "010", 10, "A#-1"},
      {"Amp, OSC1 Drive / Pan: Pan \"-10\"", 0, po::kOsc1Pan, "R5", "-10", 54, "L010"},
      {"Amp, OSC1 Drive / Pan: Pan \"+10\"", 0, po::kOsc1Pan, "L5", "+10", 74, "R010"},
      {"Amp, OSC1 Drive / Pan: Pan \"c64\"", 0, po::kOsc1Pan, "L5", "c64", 64, "C064"},
  };
  const int tab = TabOf(kButtonProg, typeid(ProgAmpLayer));
  ASSERT_GE(tab, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer->GoToPage(MODE_PROGEDIT, tab, c.subTab);
    Tick(2);
    CPvlControl* field = Shown(c.id);
    ASSERT_NE(field, nullptr) << "the field is not on screen";
    Enter(field, c.first);
    ASSERT_EQ(Settle(), "");
    const std::map<std::string, int32_t> before = teska.Params();
    const int heard = ParamChangesHeard();

    Enter(field, c.typed);
    EXPECT_EQ(Settle(), "") << "the instrument's memory is not the editor's";
    ASSERT_EQ(ParamChangesHeard() - heard, 1) << "the instrument heard no single change";
    for (const auto& [key, value] : teska.Params()) {
      const auto old = before.find(key);
      if (old == before.end() || old->second != value) {
        EXPECT_EQ(value, c.heard) << key;
      }
    }
    EXPECT_EQ(Trimmed(TextOf(field)), c.shown);
  }
}

// The copy dialogs read their fields' own texts: a leading blank, the "U" the arpeggio pattern
// field shows, a note name in either letter case and with blanks around it.
TEST_F(TypedTextWine, TheCopyDialogsReadWhatTheirFieldsShow) {
  const struct Case {
    const char* name;
    int mode;
    int menuId;
    int field;
    const char* typed;
    int value;
    const char* shownStart;
  } cases[] = {
      {"Copy Oscillator, \" 7\"", MODE_PROGEDIT, UMI_COPYOSC, 1, " 7", 7, "007 "},
      {"Copy Arpeggiator, \" 41\"", MODE_PROGEDIT, UMI_COPYARP, 1014, " 41", 41, "041 "},
      {"Copy Arpeggio Pattern, \"U0005\"", MODE_GLOBAL, UMI_COPYARPPATTERN, 1012, "U0005", 10, "U0005 "},
      {"Copy Key Setup, \"c4\"", MODE_GLOBAL, UMI_COPYKEYSETUP, 2, "c4", 60, "C4"},
      {"Copy Key Setup, \"C4 \"", MODE_GLOBAL, UMI_COPYKEYSETUP, 2, "C4 ", 60, "C4"},
      {"Copy Key Setup, \" 60\"", MODE_GLOBAL, UMI_COPYKEYSETUP, 2, " 60", 60, "C4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (root->GetMode() != c.mode) root->SetMode(c.mode);
    dispatch.Pump();
    Tick(2);
    ASSERT_TRUE(layer->OpenMenuDialog(c.menuId)) << "the dialog did not open";
    Tick(2);
    ZuLayerBase* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    CPvlControl* field = dialog->FindControl(c.field, 0);
    ASSERT_NE(field, nullptr);
    Click(Centre(field));
    Type(c.typed);
    Key(VK_RETURN);
    EXPECT_EQ(field->GetValue(), c.value);
    EXPECT_EQ(TextOf(field).rfind(c.shownStart, 0), 0u) << "the field shows \"" << TextOf(field) << "\"";
    dynamic_cast<CTabPageLayer*>(dialog)->CloseModal();
    Tick(3);
    ASSERT_EQ(Dialog(), nullptr);
  }
}

// Every typed field, walked over the pages of the tab sets (each sub-tab shown in turn) and
// over every Utility-menu dialog and the Write dialog in each mode group, and the Rename dialogs: its
// own shown text,
// handed to its page or dialog as Return hands it (as shown, then in lower case with blanks around
// it), leaves the field and its row showing what they showed. No instrument is attached: the walk
// sends nothing anywhere.
class TypedTextWalkWine : public MainWindowOnTheInstrument {
 protected:
  void SetUp() override {
    openLink = false;
    MainWindowOnTheInstrument::SetUp();
    StopTheTempoLed();
  }
  static bool Typed(CPvlControl* control) {
    return dynamic_cast<CPvlCtrlCharEditText*>(control) != nullptr || dynamic_cast<CTqrCtrlKnob*>(control) != nullptr ||
           dynamic_cast<CWyCtrlHorizontalValueBar*>(control) != nullptr;
  }
  // The queued notices served and the field's page idled, as the tick does them (without the
  // tick's painting, which the walk does not look at).
  void Settled(CPvlControl* field) {
    clock.Advance(16);
    dispatch.Pump();
    if (auto* page = dynamic_cast<ZuLayerBase*>(field->GetParentLayer())) page->OnIdle(16);
  }
  // Types a field's own text back; a fault for each text that changes what it or its row shows. A
  // name (a text row, a dialog's name field) is typed back as shown only: its letters are its own.
  void TypeBack(CPvlControl* field, const std::string& where, bool name = false) {
    CPvlControlListener* owner = field->GetOwner();
    const std::string shown = TextOf(field), text = Trimmed(shown);
    if (owner == nullptr || text.empty() || !visited.insert(field).second) return;
    auto* page = dynamic_cast<ZuSynthLayer*>(field->GetParentLayer());
    const ParamBinding row = page != nullptr ? page->FindBindingOf(field) : ParamBinding{nullptr, -1};
    auto rowText = [&row] {
      return row.section != nullptr ? std::string(row.section->GetValueText(row.paramId).Long().c_str()) : "";
    };
    const std::string stored = rowText();
    const int value = field->GetValue();
    ParamInfo info{};
    if (row.section != nullptr && row.section->GetParamInfoByID(row.paramId, &info) && info.type == PT_STRING)
      name = true;
    ++fields;
    std::vector<std::string> texts = {shown};
    if (!name) texts.push_back("  " + Lower(text) + " ");
    for (const std::string& typed : texts) {
      owner->OnControlDataChanged(field, typed.c_str());
      Settled(field);
      if (Trimmed(TextOf(field)) != text || rowText() != stored ||
          (row.section == nullptr && field->GetValue() != value))
        faults.push_back(where + ", field " + Hex(field->GetBindingId()) + " showing \"" + text + "\": \"" + typed +
                         "\" typed back shows \"" + Trimmed(TextOf(field)) + "\"" +
                         (row.section != nullptr ? ", its row \"" + rowText() + "\"" : ""));
    }
  }
  void WalkLayer(ZuLayerBase* each, const std::string& where) {
    for (int i = 0; i < each->GetControlCount(); ++i) {
      CPvlControl* control = each->GetControl(i);
      if (Typed(control)) TypeBack(control, where);
    }
  }
  // The visible page layers (not the top bar).
  void WalkShownPages(const std::string& where) {
    for (int i = 0; i < window.GetLayerCount(); ++i) {
      auto* each = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
      if (each != nullptr && each != layer && each->IsVisible()) WalkLayer(each, where);
    }
  }
  // A number field of a dialog at its lowest, highest and a middle value in turn, set as its arrow
  // keys set it; a name field as it opened.
  void WalkDialog(const std::string& where) {
    CTabControl* modal = layer->GetModalTabControl();
    auto* dialog = modal != nullptr ? dynamic_cast<ZuLayerBase*>(modal->GetPage(0)) : nullptr;
    if (dialog == nullptr) {
      faults.push_back(where + ": no dialog");
      return;
    }
    visited.clear();  // the controls of a dialog are its own
    for (int i = 0; i < dialog->GetControlCount(); ++i) {
      CPvlControl* field = dialog->GetControl(i);
      if (!Typed(field) || field->GetOwner() == nullptr) continue;
      const int lo = field->GetMin(), hi = field->GetMax();
      if (hi <= lo) {
        TypeBack(field, where, true);
        continue;
      }
      for (const int value : {lo, hi, lo + (hi - lo) / 2 + 1}) {
        field->GetOwner()->OnControlValueChanged(field, value);
        Settled(field);
        visited.erase(field);
        TypeBack(field, where + " at " + std::to_string(value));
      }
    }
    dynamic_cast<CTabPageLayer*>(dialog)->CloseModal();
    Tick();
  }

  std::set<CPvlControl*> visited;
  int fields = 0;
  std::vector<std::string> faults;
};

TEST_F(TypedTextWalkWine, EveryTypedFieldReadsItsOwnTextBack) {
  struct Set {
    int button;
    int firstMode, otherMode;  // the mode of the set's first page and of the others
    const char* name;
  } sets[] = {{kButtonProg, MODE_PROGPLAY, MODE_PROGEDIT, "Program"},
              {kButtonCombi, MODE_COMBIPLAY, MODE_COMBIEDIT, "Combination"},
              {kButtonSeq, MODE_MULTI, MODE_MULTI, "Multi"},
              {kButtonGlobal, MODE_GLOBAL, MODE_GLOBAL, "Global"}};
  int pages = 0;
  for (const Set& s : sets) {
    CTabControl* tabs = layer->GetTabControl(s.button);
    ASSERT_NE(tabs, nullptr) << s.name;
    for (int tab = 0; tab < tabs->GetPageCount(); ++tab) {
      auto* page = dynamic_cast<CTabPageLayer*>(tabs->GetPage(tab));
      CTabControl* sub = page != nullptr ? page->GetSubTabControl() : nullptr;
      const int subCount = sub != nullptr ? sub->GetPageCount() : 0;
      for (int subTab = subCount > 0 ? 0 : -1; subTab < subCount; ++subTab) {
        layer->GoToPage(tab == 0 ? s.firstMode : s.otherMode, tab, subTab);
        Tick(2);
        WalkShownPages(std::string(s.name) + " page " + std::to_string(tab) + " sub-tab " + std::to_string(subTab) +
                       " (" + typeid(*tabs->GetPage(tab)).name() + ")");
        ++pages;
      }
    }
  }
  // The Program mode's Easy-Edit set, which a second press of the lit PROG button shows.
  layer->GoToPage(MODE_PROGEDIT, 1, -1);
  Tick(2);
  layer->OnControlLButtonDown(layer->FindControl(kModeProg, kButtonProg), 0, 0, 0);
  Tick(2);
  CTabControl* easy = layer->GetTabControl(kSetProgEasyEdit);
  ASSERT_TRUE(easy != nullptr && easy->IsVisible()) << "the Easy-Edit set is not shown";
  for (int tab = 0; tab < easy->GetPageCount(); ++tab) {
    layer->OnControlValueChanged(easy, tab);
    Tick(2);
    WalkShownPages("Easy-Edit page " + std::to_string(tab));
    ++pages;
  }
  const int pageFields = fields;
  // Each mode group gives the source fields its own kind of source (and Write its own sounds).
  for (const int mode : {MODE_PROGEDIT, MODE_COMBIPLAY, MODE_MULTI}) {
    root->SetMode(mode);
    dispatch.Pump();
    Tick(2);
    const std::string in = " in mode " + std::to_string(mode);
    for (const BlueDialogRow& row : kBlueDialogs) {
      if (!layer->OpenMenuDialog(row.menuId)) continue;
      Tick();
      WalkDialog(std::string(row.title) + in);
    }
    if (layer->OpenWriteDialog()) {
      Tick();
      WalkDialog("Write" + in);
    }
  }
  for (const int target : {0, 2}) {
    layer->GoToPage(MODE_GLOBAL, target == 0 ? 4 : 5, -1);
    Tick(2);
    if (layer->OpenRenameDialog(target)) {
      Tick(2);
      WalkDialog("Rename " + std::to_string(target));
    }
  }
  EXPECT_GT(pages, 40);
  EXPECT_GT(pageFields, 1000) << "the walk found too few fields on the pages";
  EXPECT_GT(fields - pageFields, 20) << "the walk found too few fields in the dialogs";
  for (size_t i = 0; i < faults.size() && i < 200; ++i) ADD_FAILURE() << faults[i];
  EXPECT_EQ(faults.size(), 0u) << "fields that do not read their own text back";
}

}  // namespace
}  // namespace N58237

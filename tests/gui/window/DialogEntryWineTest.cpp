// A command dialog's OK runs with what its fields show: every dialog that has a text or number
// field, opened over the main window on a model root connected to the simulated TESKA, its fields
// clicked and typed into (WM_CHAR, no Return) and OK pressed as a user presses it, every question
// answered OK. The instrument's memory and the plug-in's must then be what the typed values ask for:
// byte for byte what the same steps give when each field is confirmed with Return before OK (the
// rule the issue decided: OK first closes every open entry as Return would), and, where the case
// names it, the slot, record or name the user typed. Cancel, Escape and a click outside the dialog
// still drop an entry.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/browsers/dialogs/DialogRules.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/LayerBase.h"
#include "gui/frame/UtilityMenuItems.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlWindow.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/SynthMemoryImage.h"
#include "sections/HiLvlStorageSection.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SimulatedProgramRule.h"

namespace N58237 {
namespace {

using Image = SynthMemoryImage;

constexpr int kKit = 35;            // the drum kit the Global drum kit section has selected
constexpr int kUserPattern = 3;     // the user arpeggio pattern selected (section value 8, U0003)
constexpr int kSongInUse = 9;       // a song in use on both sides, besides the current one
constexpr int kCurrentSong = 0;     // the Multi's current song, the factory memory's
constexpr int kSourceProgram = 41;  // the source typed into the copy dialogs

// How a run leaves the dialog.
enum class DialogEnd {
  kOk,            // OK pressed while the last field typed into is still open
  kReturnThenOk,  // each field confirmed with Return as it is typed, then OK: the reference
  kCancel,        // Cancel pressed while the field is open
  kEscapeThenOk,  // Escape in the open field, then OK
  kClickOutside,  // a press on the dimmed window outside the dialog while the field is open
};

// A field of the dialog and what is typed into it after a click on it.
struct Entry {
  int field;
  const char* text;
};

// The main window over a model root wired to the simulated TESKA, both memories alike: one run of
// a dialog. A test makes several, one after another, each from the same start.
class DialogRun : public MainWindowOnTheInstrument {
 public:
  using MainWindowOnTheInstrument::layer;
  using MainWindowOnTheInstrument::root;
  using MainWindowOnTheInstrument::teska;
  using MainWindowOnTheInstrument::Tick;

  void Start() {
    AnswerAsTheInstrument();
    InitHiLvlPresetTable();  // the editor's own preset table, process-wide: each run from the same table
    SetUp();
    StopTheTempoLed();
  }
  void Stop() { TearDown(); }

  Image& Memory() { return *root->GetMemoryImage(); }
  std::vector<uint8_t> PluginImage() { return std::vector<uint8_t>(Memory().Data(), Memory().Data() + Image::kSize); }
  std::vector<uint8_t> InstrumentMemory() { return InstrumentImage(teska); }

  // The link's output thread sends on its own: ticks until the instrument's memory is the
  // plug-in's (bounded: a difference then shows in the checks), then a few more.
  void Settle() {
    for (int i = 0; i < 2000 && FirstImageDifference(Memory().Data(), InstrumentMemory().data()) != ""; ++i) {
      ::Sleep(1);
      Tick();
    }
    for (int i = 0; i < 10; ++i) {
      ::Sleep(1);
      Tick();
    }
  }
  void SetMode(int mode) {
    if (root->GetMode() != mode) root->SetMode(mode);
    dispatch.Pump();
    Tick(2);
    Settle();
  }

  ZuLayerBase* Dialog() {
    CTabControl* modal = layer->GetModalTabControl();
    return modal != nullptr ? dynamic_cast<ZuLayerBase*>(modal->GetPage(0)) : nullptr;
  }
  // A press and release at a window point, as a user clicks.
  void Click(PvlPoint at) {
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, at.x, at.y, 0);
    Tick();
  }
  // The centre of a control of the dialog, in window coordinates.
  PvlPoint Centre(int id) {
    ZuLayerBase* dialog = Dialog();
    CPvlControl* control = dialog != nullptr ? dialog->FindControl(id, 0) : nullptr;
    EXPECT_NE(control, nullptr) << "no control " << id;
    if (control == nullptr) return {0, 0};
    const PvlRect& page = dialog->GetRect();
    const PvlRect& r = control->GetBounds();
    return PvlPoint{page.left + (r.left + r.right) / 2, page.top + (r.top + r.bottom) / 2};
  }
  // Characters to the window that has the keys, as the keyboard sends them: no Return.
  void TypeChars(const std::string& text) {
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    ASSERT_NE(keys, nullptr) << "the field took no key focus";
    for (char c : text) ::SendMessageA(keys, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  void PressKey(UINT key) {
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    if (keys == nullptr) keys = window.GetHandle();
    ::SendMessageA(keys, WM_KEYDOWN, key, 1);
    ::SendMessageA(keys, WM_KEYUP, key, 0xC0000001);
    Tick();
  }

 protected:
  // Both sides start from the instrument's factory memory (named programs, combinations, kits,
  // patterns and songs that differ, so that a copy from a typed source shows), as after a
  // synchronisation, with a few arrangements of the plug-in's image that the instrument takes too.
  void BeforeConnect() override {
    LoadFactoryMemory(teska);
    TakeTheInstrumentsMemory();
    root->MarkSongUsed(kSongInUse);
    std::memcpy(Memory().Song(kSongInUse), "Song nine               ", 24);
    for (int s = 0; s < 48; ++s) std::memset(Memory().ArpPattern(kUserPattern) + 40 + 8 * s, s + 1, 8);
    for (int key = 0; key < 128; ++key) Memory().DrumKit(kKit)[24 + 196 * key] = static_cast<uint8_t>(key);
    // The factory programs share their envelopes, LFOs, drum tracks, effects and tone adjusts:
    // program A041, the copies' source, gets one byte of each of its own (each a small value of
    // a parameter the record keeps as it is: a pitch envelope level, an LFO frequency, the drum
    // pattern, a parameter of the unused effects, a knob's tone-adjust value).
    uint8_t* source = Memory().Program(0, kSourceProgram);
    for (const size_t at :
         {size_t(936 + 8), size_t(1004 + 96 + 3), size_t(636 + 1), size_t(24), size_t(404), size_t(864 + 1)})
      source[at] = static_cast<uint8_t>(source[at] < 40 ? source[at] + 7 : source[at] - 7);
    LoadInstrumentImage(teska, Memory().Data());
  }

 private:
  void TestBody() override {}

 public:
  // Selections made through the model once the window is up (the same in every run).
  void Arrange() {
    root->GetDrumKitSection()->Select(kKit, 0);
    root->GetArpPatternSection()->Select(kUserPattern + Image::kArpPresetCount, 0);
    dispatch.Pump();
    Tick(2);
    Settle();
  }
};

struct Case {
  const char* name;
  int mode;                              // the mode the dialog opens in
  std::function<bool(DialogRun&)> open;  // the frame's opener of the dialog
  std::vector<Entry> typed;              // in order; the last one is still open at OK
  // What the typed values ask for, checked in the instrument's memory (and the plug-in's) after
  // OK; empty where the comparison with the Return run says it all.
  std::function<void(DialogRun&, const std::vector<uint8_t>& before)> holds;
};
Case Dialog(const char* name, int mode, std::function<bool(DialogRun&)> open, std::vector<Entry> typed,
            std::function<void(DialogRun&, const std::vector<uint8_t>&)> holds = nullptr) {
  return Case{name, mode, std::move(open), std::move(typed), std::move(holds)};
}

// What a run leaves: both memories before and after, and the texts of the boxes it asked.
struct Outcome {
  std::vector<uint8_t> before, pluginBefore, instrument, plugin;
  std::vector<std::string> boxes;
};

class DialogEntryWine : public ::testing::Test {
 protected:
  Outcome Run(const Case& c, DialogEnd end) {
    Outcome out;  // empty when the run could not be made
    auto run = std::make_unique<DialogRun>();
    run->Start();
    if (HasFatalFailure()) return out;
    run->SetMode(c.mode);
    run->Arrange();
    out.before = run->InstrumentMemory();
    out.pluginBefore = run->PluginImage();
    CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);  // "Are you sure?" and song questions: go ahead
    EXPECT_TRUE(c.open(*run)) << "the dialog did not open";
    run->Tick(2);
    if (run->Dialog() == nullptr) {
      ADD_FAILURE() << "no dialog";
      run->Stop();
      return out;
    }
    for (const Entry& e : c.typed) {
      run->Click(run->Centre(e.field));
      run->TypeChars(e.text);
      if (end == DialogEnd::kReturnThenOk) run->PressKey(VK_RETURN);
    }
    switch (end) {
      case DialogEnd::kOk:
      case DialogEnd::kReturnThenOk:
        run->Click(run->Centre(CommandDialog::kOkId));
        break;
      case DialogEnd::kCancel:
        run->Click(run->Centre(CommandDialog::kCancelId));
        break;
      case DialogEnd::kEscapeThenOk:
        run->PressKey(VK_ESCAPE);
        run->Click(run->Centre(CommandDialog::kOkId));
        break;
      case DialogEnd::kClickOutside:
        run->Click(PvlPoint{4, run->layer->GetHeight() - 4});
        break;
    }
    run->Tick(3);
    EXPECT_EQ(run->Dialog(), nullptr) << "the dialog stayed";
    run->Settle();
    out.instrument = run->InstrumentMemory();
    out.plugin = run->PluginImage();
    for (const PvlMessageBoxRequest& asked : boxes.Asked()) out.boxes.push_back(asked.text);
    if (end == DialogEnd::kOk && c.holds) c.holds(*run, out.before);
    run->Stop();
    return out;
  }
};

// A 24-character name in a record starts with the text typed.
::testing::AssertionResult Named(const uint8_t* record, const std::string& typed) {
  const std::string name(reinterpret_cast<const char*>(record), 24);
  if (name.compare(0, typed.size(), typed) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "named \"" << name << "\", typed \"" << typed << "\"";
}

// The slot a program sound lies in, in the instrument's memory as the image lays it out.
const uint8_t* ProgramIn(const std::vector<uint8_t>& memory, int bank, int number) {
  return memory.data() + Image::kProgramsOffset + size_t(bank) * Image::kProgramBankSize +
         size_t(number) * Image::kProgramSize;
}
const uint8_t* CombiIn(const std::vector<uint8_t>& memory, int bank, int number) {
  return memory.data() + Image::kCombisOffset + size_t(bank) * Image::kCombiBankSize +
         size_t(number) * Image::kCombiSize;
}

// The table: each dialog with a text or number field, what is typed, what must hold.
std::vector<Case> EveryDialogWithAField() {
  using namespace dialogs;
  const auto menu = [](int id) { return [id](DialogRun& r) { return r.layer->OpenMenuDialog(id); }; };
  const auto write = [](DialogRun& r) { return r.layer->OpenWriteDialog(); };
  // Rename is offered on the Global set's Drum Kit (tab 4) and Arpeggio Pattern (tab 5) pages.
  const auto rename = [](int target) {
    return [target](DialogRun& r) {
      r.layer->GoToPage(MODE_GLOBAL, target == 0 ? 4 : 5, -1);
      r.Tick(2);
      return r.layer->OpenRenameDialog(target);
    };
  };
  // Write: the edited program (or combination) lands in the typed slot under the name shown; the
  // slot it was selected from keeps what it held.
  const auto writtenTo = [](int kind, int number, const char* name) {
    return [kind, wanted = number, name](DialogRun& r, const std::vector<uint8_t>& before) {
      const std::vector<uint8_t> after = r.InstrumentMemory();
      const uint8_t* selection =
          r.Memory().Data() + (kind == 0 ? Image::kCombiSelectionOffset : Image::kProgramSelectionOffset);
      const int bank = selection[0], current = selection[1];
      const int number = wanted < 0 ? current : wanted;
      const size_t size = kind == 0 ? Image::kCombiSize : Image::kProgramSize;
      const auto at = [&](const std::vector<uint8_t>& m, int n) {
        return kind == 0 ? CombiIn(m, bank, n) : ProgramIn(m, bank, n);
      };
      const uint8_t* edited = kind == 0 ? r.teska.CurrentCombi() : r.teska.CurrentProgram();
      EXPECT_EQ(std::memcmp(at(after, number), edited, size), 0)
          << "slot " << number << " does not hold the edited sound";
      if (name != nullptr) {
        EXPECT_TRUE(Named(at(after, number), name));
      }
      if (current != number) {
        EXPECT_EQ(std::memcmp(at(after, current), at(before, current), size), 0)
            << "slot " << current << " was written over";
      }
    };
  };
  const auto renamed = [](bool kit, const char* name) {
    return [kit, name](DialogRun& r, const std::vector<uint8_t>&) {
      // The selected record: the Global page shown may have chosen another kit than the rig's.
      const int index = (kit ? r.root->GetDrumKitSection() : r.root->GetArpPatternSection())->GetSelection().index;
      const int record = kit ? index : index - Image::kArpPresetCount;
      EXPECT_TRUE(Named(kit ? r.teska.DrumKit(record) : r.teska.ArpPattern(record), name)) << "the instrument's";
      EXPECT_TRUE(Named(kit ? r.Memory().DrumKit(record) : r.Memory().ArpPattern(record), name)) << "the plug-in's";
    };
  };
  // Store Preset: the record of the typed destination in the plug-in's table, named as shown, is
  // the program's selected preset.
  const auto stored = [](int destination, const char* name) {
    return [destination, name](DialogRun& r, const std::vector<uint8_t>&) {
      const uint8_t* record = HiLvlPresetTable() + size_t(destination) * kHiLvlRecordBytes;
      if (name != nullptr) {
        EXPECT_TRUE(Named(record, name));
      }
      EXPECT_EQ(r.root->GetHighLevelParamSection()->GetValue(ids::HighLevelParam::kPresetSelector), destination);
    };
  };
  return {
      Dialog("Write Program: destination 7 typed", MODE_PROGPLAY, write, {{4, "7"}}, writtenTo(2, 7, nullptr)),
      Dialog("Write Program: a new name typed", MODE_PROGPLAY, write, {{2, "Typed Name"}},
             writtenTo(2, -1, "Typed Name")),
      Dialog("Write Program: a name, then destination 9", MODE_PROGPLAY, write, {{2, "Both Typed"}, {4, "9"}},
             writtenTo(2, 9, "Both Typed")),
      Dialog("Write Combination: a name, then destination 5", MODE_COMBIPLAY, write, {{2, "Combi Typed"}, {4, "5"}},
             writtenTo(0, 5, "Combi Typed")),
      Dialog("Write SEQ: a new name typed", MODE_MULTI, write, {{2, "Seq Typed"}},
             [](DialogRun& r, const std::vector<uint8_t>&) {
               EXPECT_TRUE(Named(r.teska.CurrentSongTimbre(), "Seq Typed")) << "the instrument's";
               EXPECT_TRUE(Named(r.Memory().Song(kCurrentSong), "Seq Typed")) << "the plug-in's song";
             }),
      Dialog("Store Current Setting to Preset: destination 12 typed", MODE_PROGEDIT, menu(UMI_STOREPRESET), {{1, "12"}},
             stored(12, nullptr)),
      Dialog("Store Current Setting to Preset: a name typed", MODE_PROGEDIT, menu(UMI_STOREPRESET),
             {{0, "Preset Typed"}}, stored(0, "Preset Typed")),
      Dialog("Rename Drum Kit", MODE_GLOBAL, rename(0), {{0, "Kit Typed"}}, renamed(true, "Kit Typed")),
      Dialog("Rename Arpeggio Pattern", MODE_GLOBAL, rename(2), {{0, "My Groove"}}, renamed(false, "My Groove")),
      Dialog("Copy Oscillator: source 41", MODE_PROGEDIT, menu(UMI_COPYOSC), {{1, "41"}}),
      Dialog("Copy EG: source 41", MODE_PROGEDIT, menu(UMI_COPYEG), {{1, "41"}}),
      Dialog("Copy LFO: source 41", MODE_PROGEDIT, menu(UMI_COPYLFO), {{1, "41"}}),
      Dialog("Copy Arpeggiator: source 41", MODE_PROGEDIT, menu(UMI_COPYARP), {{1014, "41"}}),
      Dialog("Copy Drum Track: source 41", MODE_PROGEDIT, menu(UMI_COPYDRUMTRACK), {{1014, "41"}}),
      Dialog("Copy Insert Effect: source 41", MODE_PROGEDIT, menu(UMI_COPYIFX), {{1014, "41"}}),
      Dialog("Copy Master/Total Effect: source 41", MODE_PROGEDIT, menu(UMI_COPYMFX), {{1014, "41"}}),
      Dialog("Copy Tone Adjust: source 41", MODE_PROGEDIT, menu(UMI_COPYTONEADJUST), {{2, "41"}}),
      Dialog("Copy From Program: source 41", MODE_COMBIPLAY, menu(UMI_COPYFROMPROG), {{1, "41"}}),
      Dialog("Copy From Combination: source 41", MODE_COMBIPLAY, menu(UMI_COPYFROMCOMBI), {{2, "41"}}),
      Dialog("Copy From Song: song 9", MODE_MULTI, menu(UMI_COPYFROMSONG), {{0, "9"}}),
      Dialog("Copy Drum Kit: kit 12", MODE_GLOBAL, menu(UMI_COPYDRUMKIT), {{1012, "12"}}),
      Dialog("Copy Arpeggio Pattern: U0040", MODE_GLOBAL, menu(UMI_COPYARPPATTERN), {{1012, "40"}}),
      Dialog("Copy Step: steps 3-8 to 20", MODE_GLOBAL, menu(UMI_COPYSTEP), {{1, "8"}, {0, "3"}, {2, "20"}}),
      Dialog("Copy Key Setup: keys 48-60 to 100", MODE_GLOBAL, menu(UMI_COPYKEYSETUP),
             {{1, "60"}, {0, "48"}, {2, "100"}}),
      Dialog("Swap Key Setup: keys 36 and 48", MODE_GLOBAL, menu(UMI_SWAPKEYSETUP), {{0, "37"}, {1, "49"}}),
  };
}

// The table: typed without Return, OK pressed at once. Each case's memories must be those of the
// same steps with every field confirmed with Return, and its own check must hold.
TEST_F(DialogEntryWine, OkRunsWithWhatTheFieldsShow) {
  for (const Case& c : EveryDialogWithAField()) {
    SCOPED_TRACE(c.name);
    const Outcome reference = Run(c, DialogEnd::kReturnThenOk);
    if (HasFatalFailure()) return;
    if (reference.instrument.empty()) continue;
    if (!c.holds) {
      EXPECT_NE(FirstImageDifference(reference.before.data(), reference.instrument.data()), "")
          << "the typed values change nothing on the instrument: the case shows nothing";
    }
    const Outcome typed = Run(c, DialogEnd::kOk);
    if (HasFatalFailure()) return;
    if (typed.instrument.empty()) continue;
    EXPECT_EQ(FirstImageDifference(reference.instrument.data(), typed.instrument.data()), "")
        << "the instrument's memory: \"plug-in\" is the Return run's, \"instrument\" the run without Return";
    EXPECT_EQ(FirstImageDifference(typed.plugin.data(), typed.instrument.data()), "")
        << "the plug-in's memory differs from the instrument's";
    EXPECT_EQ(FirstImageDifference(reference.plugin.data(), typed.plugin.data()), "") << "the plug-in's memory";
    EXPECT_EQ(typed.boxes, reference.boxes);
    for (const std::string& box : typed.boxes) EXPECT_EQ(box.find("Error"), std::string::npos) << box;
  }
}

// Cancel and a click outside the dialog close it with the entry dropped: nothing changes on either
// side. Escape closes the entry without its text: OK then runs as if nothing had been typed.
TEST_F(DialogEntryWine, CancelEscapeAndAClickOutsideDropTheEntry) {
  const std::vector<Case> table = EveryDialogWithAField();
  const auto named = [&table](const std::string& name) {
    for (const Case& c : table)
      if (name == c.name) return c;
    ADD_FAILURE() << "no case " << name;
    return table.front();
  };
  const struct {
    const char* name;
    DialogEnd end;
  } drops[] = {
      {"Write Program: destination 7 typed", DialogEnd::kCancel},
      {"Write Program: destination 7 typed", DialogEnd::kClickOutside},
      {"Write Program: destination 7 typed", DialogEnd::kEscapeThenOk},
      {"Rename Arpeggio Pattern", DialogEnd::kCancel},
      {"Rename Arpeggio Pattern", DialogEnd::kEscapeThenOk},
      {"Copy Drum Track: source 41", DialogEnd::kClickOutside},
      {"Store Current Setting to Preset: destination 12 typed", DialogEnd::kEscapeThenOk},
  };
  for (const auto& d : drops) {
    const Case c = named(d.name);
    SCOPED_TRACE(std::string(c.name) + (d.end == DialogEnd::kCancel         ? ", Cancel"
                                        : d.end == DialogEnd::kClickOutside ? ", a click outside"
                                                                            : ", Escape, then OK"));
    const Outcome dropped = Run(c, d.end);
    if (HasFatalFailure()) return;
    if (dropped.instrument.empty()) continue;
    if (d.end == DialogEnd::kEscapeThenOk) {
      // The same dialog with nothing typed, OK pressed.
      Case untyped = c;
      untyped.typed.clear();
      untyped.holds = nullptr;
      const Outcome plain = Run(untyped, DialogEnd::kOk);
      if (plain.instrument.empty()) continue;
      EXPECT_EQ(FirstImageDifference(plain.instrument.data(), dropped.instrument.data()), "")
          << "the instrument's memory: \"plug-in\" is the run without typing's, \"instrument\" the Escape run's";
      EXPECT_EQ(FirstImageDifference(plain.plugin.data(), dropped.plugin.data()), "") << "the plug-in's memory";
      EXPECT_EQ(dropped.boxes, plain.boxes);
    } else {
      EXPECT_EQ(FirstImageDifference(dropped.before.data(), dropped.instrument.data()), "")
          << "the instrument's memory changed";
      EXPECT_EQ(FirstImageDifference(dropped.pluginBefore.data(), dropped.plugin.data()), "")
          << "the plug-in's memory changed";
      EXPECT_TRUE(dropped.boxes.empty()) << dropped.boxes.front();
    }
  }
}

}  // namespace
}  // namespace N58237

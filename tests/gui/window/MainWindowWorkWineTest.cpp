// The main window at work in a window on a model root: the Utility menu through the platform
// menu with its confirmation, a program saved and loaded back through scripted file dialogs, the
// openers' modal layers, and the keyboard and knobs reaching a recording stand-in of the plug-in.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/browsers/BlueBrowser.h"
#include "gui/browsers/ParamBrowsers.h"
#include "gui/browsers/RedBrowsers.h"
#include "gui/browsers/dialogs/CopySourceDialogs.h"
#include "gui/browsers/dialogs/DialogRules.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/KeyboardMap.h"
#include "gui/controls/PvlCtrlKeyboard.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlList.h"
#include "gui/frame/PageQueries.h"
#include "gui/frame/window/AboutLayer.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlFileDialog.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlWindow.h"
#include "gui/pages/global/GlobalArpeggioPatternLayer.h"
#include "gui/pages/global/GlobalSoftwareSetupLayer.h"
#include "link/SysExProtocol.h"
#include "link/interfaces/RemoteMIDI.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/Section.h"
#include "platform/win32/PopupMenu.h"
#include "sections/SetupSection.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/gui/window/MainWindowRig.h"
#include "tests/platform/ThreadCheckCapture.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OwnedLoopbackDevices.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SimulatedProgramRule.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

using namespace mainwin;

constexpr int32_t kPress = static_cast<int32_t>(0x80000000u);

// Records what the main window hands the plug-in object.
class RecordingHost : public IMainWindowHost {
 public:
  std::vector<std::vector<uint8_t>> midi;
  std::vector<std::pair<int, float>> automated;
  std::vector<std::string> edits;
  void PushMidiFromEditor(uint8_t s, uint8_t d1, uint8_t d2) override { midi.push_back({s, d1, d2}); }
  void SetParameterAutomated(int index, float value) override { automated.emplace_back(index, value); }
  void BeginEdit(int index) override { edits.push_back("begin " + std::to_string(index)); }
  void EndEdit(int index) override { edits.push_back("end " + std::to_string(index)); }
  std::string GetProductString() override { return product; }
  std::string product = "Recording Host";
};

std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

// A page that takes the frame's MIDI.
class ReceiverPage : public CTabPageLayer, public IMIDIReceiver {
 public:
  explicit ReceiverPage(IRemoteSynth* synth) : CTabPageLayer(synth, std::string()) {}
  void OnMIDI(uint8_t s, uint8_t d1, uint8_t d2) override { heard.push_back({s, d1, d2}); }
  std::vector<std::vector<uint8_t>> heard;
};

class MainWindowWorkWine : public MainWindowRig {
 protected:
  // Shows the Utility menu answering with `choice`; the items it showed.
  std::vector<PvlPopupMenuItem> Menu(unsigned choice) {
    std::vector<PvlPopupMenuItem> shown;
    CPvlPopupMenu::SetAnswererForTest([&shown, choice](const std::vector<PvlPopupMenuItem>& items, int, int) {
      shown = items;
      return choice;
    });
    layer->ShowUtilityMenu();
    CPvlPopupMenu::SetAnswererForTest(nullptr);
    return shown;
  }
  // A press and release at the centre of a main-window control, as window messages, then a tick.
  void Press(int id, int subId) {
    CPvlControl* control = layer->FindControl(id, subId);
    ASSERT_NE(control, nullptr);
    const PvlRect& r = control->GetBounds();
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, x, y, 0);
    Tick();
  }
};

TEST_F(MainWindowWorkWine, UtilityMenuOfTheProgramPageAsksBeforeItsCommand) {
  ASSERT_EQ(layer->GetModeButtonIndex(), kButtonProg);
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Cancel);
  const std::vector<PvlPopupMenuItem> items = Menu(1016);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().text, "Write Program...");
  EXPECT_EQ(items.back().text, "All Sound Off");
  EXPECT_TRUE(items[items.size() - 2].separator);
  for (const PvlPopupMenuItem& item : items) {
    EXPECT_TRUE(item.id != 1016 || !item.greyed) << "a user bank";
  }
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].text, "Transmit Current Prog ?");
  EXPECT_EQ(boxes.Asked()[0].buttonKind, kPvlMBOkCancel);

  // All Sound Off: 128 note-offs through the plug-in's editor path.
  RecordingHost host;
  layer->SetHost(&host);
  Menu(1074);
  ASSERT_EQ(host.midi.size(), 128u);
  EXPECT_EQ(host.midi[0], (std::vector<uint8_t>{0x80, 0, 0}));
  EXPECT_EQ(host.midi[127], (std::vector<uint8_t>{0x80, 127, 0}));
  EXPECT_EQ(boxes.Asked().size(), 1u) << "nothing asked";
  layer->SetHost(nullptr);

  // A dismissed menu does nothing.
  Menu(0);
  EXPECT_EQ(boxes.Asked().size(), 1u);
}

// A press on each knob-mode button names the knobs in plates that take the whole name and end
// above the knobs.
TEST_F(MainWindowWorkWine, KnobLabelsReadWholeInEveryKnobMode) {
  for (int mode = 0; mode < kKnobModeCount; ++mode) {
    CPvlControl* button = layer->FindControl(kKnobModeFirst + mode, mode);
    ASSERT_NE(button, nullptr) << mode;
    const PvlRect& r = button->GetBounds();
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Tick(2);
    for (int i = 0; i < 4; ++i) {
      auto* label = dynamic_cast<CPvlCtrlTextSwitch*>(layer->FindControl(kKnobLabelFirst + i, 0));
      CPvlControl* knob = layer->FindControl(kRealTimeKnobFirst + i, 0);
      ASSERT_TRUE(label != nullptr && knob != nullptr);
      const PvlTextPlace place = label->GetTextPlace();
      EXPECT_GT(place.needed, 0) << "mode " << mode << " knob " << i;
      // A glyph's advance ends in a column of spacing, which may fall off the plate.
      EXPECT_LE(place.needed - 1, place.room) << "mode " << mode << ": \"" << label->GetText() << "\" is cut";
      EXPECT_LE(label->GetBounds().bottom, knob->GetBounds().top) << "mode " << mode << " knob " << i;
    }
  }
}

// The source text a copy dialog's number field must show for the source its lists and field hold,
// the name without the blanks that pad it.
std::string SourceTextFor(IRemoteSynth* synth, int mode, int bank, int number) {
  std::string name;
  GetSoundDisplayName(name, synth, mode, bank & 0xFF, number & 0xFF, false, false);
  return NameToEdit(dialogs::SourceText(dialogs::ShownSourceNumber(number, bank, mode == 2), name));
}

// Copy Insert Effect from the Insert FX page's Utility menu, a press on the Utility button: the
// number field names the current number's sound in the first bank of the mode's own kind.
TEST_F(MainWindowWorkWine, CopyInsertEffectOpensNamingTheFirstBanksSound) {
  struct Case {
    int mode, tab, soundMode;
  } cases[] = {{MODE_PROGEDIT, 7, 2}, {MODE_COMBIEDIT, 6, 0}};
  for (const Case& c : cases) {
    layer->GoToPage(c.mode, c.tab, 0);
    Tick(2);
    CPvlControl* utility = layer->FindControl(kUtilityButton, 0);
    ASSERT_NE(utility, nullptr);
    const PvlRect& r = utility->GetBounds();
    CPvlPopupMenu::SetAnswererForTest([](const std::vector<PvlPopupMenuItem>&, int, int) { return 1031u; });
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    CPvlPopupMenu::SetAnswererForTest(nullptr);
    Tick(2);
    ASSERT_NE(layer->GetModalTabControl(), nullptr) << c.mode;
    auto* dialog = dynamic_cast<CopyIFXBrowserLayer*>(layer->GetModalTabControl()->GetPage(0));
    ASSERT_NE(dialog, nullptr) << c.mode;
    SoundDesignation current{0, 0};
    root->GetCurrentSound(&current, 0);
    EXPECT_EQ(dialog->FindControl(1013, 0)->GetValue(), 0) << c.mode;
    EXPECT_STREQ(dialog->FindControl(1014, 0)->GetText(),
                 SourceTextFor(root.get(), c.soundMode, 0, current.number).c_str())
        << c.mode;
    layer->GetModalLayer()->closeRequested = true;
    Tick();
  }
}

// Every copy dialog opens naming the source its own lists and field show, in each mode.
TEST_F(MainWindowWorkWine, EveryCopyDialogOpensNamingTheSourceItsListsShow) {
  struct Dialog {
    int menuId;
    int typeId, bankId, numberId;  // -1: none (the kind is fixed, or there is no bank)
    int fixedMode;                 // the kind of sound without a type list; -1 the mode group's
  } dialogs[] = {{1001, -1, 0, 1, -1},         {1003, -1, 0, 1, -1},         {1004, -1, 0, 1, -1},
                 {1031, 1012, 1013, 1014, -1}, {1033, 1012, 1013, 1014, -1}, {1038, 1012, 1013, 1014, -1},
                 {1039, 1012, 1013, 1014, -1}, {1037, -1, 1, 2, 0},          {1040, 0, 1, 2, -1},
                 {1042, -1, -1, 0, 4},         {1047, -1, 0, 1, 2}};
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  for (int mode : {MODE_PROGPLAY, MODE_COMBIPLAY, MODE_MULTI}) {
    root->SetMode(mode);
    Tick();
    for (const Dialog& d : dialogs) {
      ASSERT_TRUE(layer->OpenMenuDialog(d.menuId)) << d.menuId;
      auto* dialog = dynamic_cast<ZuLayerBase*>(layer->GetModalTabControl()->GetPage(0));
      ASSERT_NE(dialog, nullptr);
      auto value = [&](int id) { return id < 0 ? 0 : dialog->FindControl(id, 0)->GetValue(); };
      const int kind = d.typeId >= 0 ? dialogs::SourceTypeMode(value(d.typeId)) : d.fixedMode >= 0 ? d.fixedMode : mode;
      int bank = value(d.bankId);
      if (d.bankId >= 0) {
        auto* banks = static_cast<ZuDropdownList*>(dialog->FindControl(d.bankId, 0));
        if (banks->GetItemCount() > 0) {
          EXPECT_GE(bank, 0) << d.menuId << " in mode " << mode << ": no bank chosen";
        }
      }
      if (d.menuId == 1040 && kind == 4) bank = 0;  // a song source is named without its bank
      EXPECT_STREQ(dialog->FindControl(d.numberId, 0)->GetText(),
                   SourceTextFor(root.get(), kind, bank, value(d.numberId)).c_str())
          << d.menuId << " in mode " << mode;
      layer->GetModalLayer()->closeRequested = true;
      Tick();
    }
  }
}

// The Easy-Edit set stands in for the Program set: the Utility button shows the menu of the easy
// page on screen, and its preset items run.
TEST_F(MainWindowWorkWine, UtilityButtonOnTheEasyPagesShowsTheirOwnMenu) {
  auto press = [this](int id, int subId) { Press(id, subId); };
  std::vector<std::vector<PvlPopupMenuItem>> menus;
  unsigned choice = 0;
  CPvlPopupMenu::SetAnswererForTest([&](const std::vector<PvlPopupMenuItem>& items, int, int) {
    menus.push_back(items);
    return choice;
  });
  auto texts = [](const std::vector<PvlPopupMenuItem>& items) {
    std::vector<std::string> out;
    for (const PvlPopupMenuItem& item : items) out.push_back(item.separator ? "|" : item.text);
    return out;
  };
  // The lit PROG button pressed again swaps in the Easy-Edit set, the easy edit page first.
  press(kModeProg, kButtonProg);
  CTabControl* easy = layer->GetTabControl(kSetProgEasyEdit);
  ASSERT_NE(easy, nullptr);
  ASSERT_TRUE(easy->IsVisible());
  ASSERT_EQ(layer->GetModeButtonIndex(), kButtonProg);

  press(kUtilityButton, 0);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(texts(menus[0]), (std::vector<std::string>{"Store Current Setting to Preset...", "|", "Save Preset...", "|",
                                                       "All Sound Off"}));
  // Its store item opens the Store Preset dialog.
  choice = UMI_STOREPRESET;
  press(kUtilityButton, 0);
  ASSERT_EQ(menus.size(), 2u);
  ASSERT_NE(layer->GetModalLayer(), nullptr);
  EXPECT_TRUE(layer->GetModalLayer()->savePresetsOnClose);
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  layer->GetModalLayer()->closeRequested = true;
  Tick();
  ASSERT_EQ(layer->GetModalLayer(), nullptr);

  // The easy play page offers its Write item alone.
  choice = 0;
  layer->OnControlValueChanged(easy, 1);
  Tick();
  press(kUtilityButton, 0);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(texts(menus[2]), (std::vector<std::string>{"Write Program...", "|", "All Sound Off"}));
  // Back on the Program set, the Play page's menu again.
  press(kModeProg, kButtonProg);
  ASSERT_FALSE(easy->IsVisible());
  press(kUtilityButton, 0);
  ASSERT_EQ(menus.size(), 4u);
  EXPECT_EQ(menus[3].front().text, "Write Program...");
  EXPECT_GT(menus[3].size(), 10u);
}

// A file chosen in a dialog of the Utility menu that cannot be loaded is refused in a box owned
// by the editor window, so it never opens behind the host's window, and captioned like every
// other box of the window (the product string, which the window asks of its host).
TEST_F(MainWindowWorkWine, FileMessagesAreOwnedByTheEditor) {
  RecordingHost host;
  layer->SetHost(&host);
  char temp[MAX_PATH] = {};
  ASSERT_GT(::GetTempPathA(MAX_PATH, temp), 0u);
  const std::string junk = std::string(temp) + "teska-owner-" + std::to_string(::GetCurrentProcessId()) + ".TSKpr";
  FILE* f = std::fopen(junk.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a TESKA file", f);
  std::fclose(f);
  PvlSetFileDialogAnswererForTest([&](const PvlFileDialogRequest&) {
    PvlFileDialogAnswer answer;
    answer.kind = PvlFileDialogAnswer::Kind::Chosen;
    answer.path = junk;
    answer.filterIndex = 3;
    return answer;
  });
  CPvlPopupMenu::SetAnswererForTest([](const std::vector<PvlPopupMenuItem>&, int, int) { return unsigned(UMI_LOAD); });
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  Press(kUtilityButton, 0);
  ::DeleteFileA(junk.c_str());
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].text, "Error: Invalid data file");
  EXPECT_EQ(boxes.Asked()[0].caption, "Recording Host");
  EXPECT_EQ(boxes.Asked()[0].ownerWindow, static_cast<void*>(window.GetHandle()));
  layer->SetHost(nullptr);
}

TEST_F(MainWindowWorkWine, AProgramSavedAndLoadedThroughTheFileDialogs) {
  char temp[MAX_PATH] = {};
  ASSERT_GT(::GetTempPathA(MAX_PATH, temp), 0u);
  const std::string folder = std::string(temp) + "teska-mainwin-" + std::to_string(::GetCurrentProcessId());
  ::CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\Lead.TSKpr";
  const std::string junk = folder + "\\Junk.TSKpr";
  const std::string junkAll = folder + "\\Junk.TSKall";
  for (const std::string& name : {junk, junkAll}) {
    FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a TESKA file", f);
    std::fclose(f);
  }
  std::vector<PvlFileDialogRequest> requests;
  std::string chosen = path;
  int chosenType = 3;  // "Program (*.TSKpr)"
  PvlSetFileDialogAnswererForTest([&](const PvlFileDialogRequest& request) {
    requests.push_back(request);
    PvlFileDialogAnswer answer;
    answer.kind = PvlFileDialogAnswer::Kind::Chosen;
    answer.path = chosen;
    answer.filterIndex = chosenType;
    return answer;
  });
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  Menu(UMI_SAVE);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].save);
  EXPECT_EQ(requests[0].fileName, "Untitled.TSKall");
  EXPECT_EQ(requests[0].filterIndex, 0);
  ASSERT_EQ(requests[0].filters.size(), 4u);
  EXPECT_EQ(requests[0].filters[3].first, "Program (*.TSKpr)");
  EXPECT_TRUE(boxes.Asked().empty()) << (boxes.Asked().empty() ? "" : boxes.Asked()[0].text);
  const std::string saved = ReadFile(path);
  ASSERT_FALSE(saved.empty());

  // Change the current program, load the file back: the program is as saved.
  ISoundSection* program = root->GetSoundSection(MODE_PROGPLAY);
  ASSERT_NE(program, nullptr);
  int changedId = -1, before = 0;
  for (int i = 0; i < program->GetParamCount() && changedId < 0; ++i) {
    ParamInfo row{};
    if (!program->GetParamInfo(i, &row) || row.maxValue <= row.minValue || row.id < 0) continue;
    before = program->GetValue(row.id);
    const int next = before < row.maxValue ? before + 1 : row.minValue;
    if (program->SetValue(row.id, next) == next && program->GetValue(row.id) == next) changedId = row.id;
  }
  ASSERT_GE(changedId, 0);
  Menu(UMI_LOAD);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[1].save);
  EXPECT_TRUE(boxes.Asked().empty()) << (boxes.Asked().empty() ? "" : boxes.Asked()[0].text);
  EXPECT_EQ(program->GetValue(changedId), before);
  ::DeleteFileA(path.c_str());
  Menu(UMI_SAVE);
  EXPECT_EQ(ReadFile(path), saved) << "the loaded program saves the same file";

  // The load dialog lists folders and recognised files of its first type ("All Data").
  const std::string all = folder + "\\All.TSKall";
  chosen = all;
  chosenType = 0;
  Menu(UMI_SAVE);
  PvlSetFileDialogAnswererForTest([&](const PvlFileDialogRequest& request) {
    EXPECT_EQ(request.filterIndex, 0);
    EXPECT_TRUE(request.shouldShow(folder, true));
    EXPECT_TRUE(request.shouldShow(all, false));
    EXPECT_FALSE(request.shouldShow(path, false)) << "another type";
    EXPECT_FALSE(request.shouldShow(junkAll, false)) << "not recognised";
    return PvlFileDialogAnswer{};
  });
  Menu(UMI_LOAD);
  EXPECT_TRUE(boxes.Asked().empty());

  // A file that is not the editor's is refused with its message.
  PvlSetFileDialogAnswererForTest([&](const PvlFileDialogRequest&) {
    PvlFileDialogAnswer answer;
    answer.kind = PvlFileDialogAnswer::Kind::Chosen;
    answer.path = junk;
    answer.filterIndex = 3;
    return answer;
  });
  Menu(UMI_LOAD);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(boxes.Asked()[0].text, "Error: Invalid data file");
  ::DeleteFileA(path.c_str());
  for (const std::string& name : {junk, junkAll, all}) ::DeleteFileA(name.c_str());
  ::RemoveDirectoryA(folder.c_str());
}

TEST_F(MainWindowWorkWine, OpenersShowOneModalWindowAtATime) {
  // A multisample picker leaves the keyboard row uncovered.
  EXPECT_TRUE(layer->OpenSelectBrowser(2, SK_PROGEDIT, 0x0200));
  ASSERT_NE(layer->GetModalLayer(), nullptr);
  EXPECT_EQ(layer->GetModalLayer()->GetHeight(), 600 - 72);
  ASSERT_NE(layer->GetModalTabControl(), nullptr);
  EXPECT_EQ(layer->GetModalTabControl()->GetBindingId(), 80173);
  auto* picker = dynamic_cast<MultisampleBrowser*>(layer->GetModalTabControl()->GetPage(0));
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->GetName() == "Select Drumkit" || picker->GetName() == "Select Multisample") << picker->GetName();
  // A second request while it is open opens nothing.
  EXPECT_FALSE(layer->OpenParamBrowser(12, SK_PROGPLAY, 0x0103));
  EXPECT_FALSE(layer->OpenMenuDialog(1001));
  EXPECT_EQ(ModalLayers(), 1);
  // A press outside the picker closes it; the idle tick takes it down.
  layer->GetModalLayer()->closeRequested = true;
  Tick();
  EXPECT_EQ(layer->GetModalLayer(), nullptr);
  EXPECT_EQ(ModalLayers(), 0);

  EXPECT_TRUE(layer->OpenParamBrowser(12, SK_PROGPLAY, 0x0103));
  EXPECT_EQ(layer->GetModalTabControl()->GetBindingId(), 80174);
  EXPECT_NE(dynamic_cast<ParamBrowserForToneAdjustAssign*>(layer->GetModalTabControl()->GetPage(0)), nullptr);
  layer->GetModalLayer()->closeRequested = true;
  Tick();

  // Blue dialogs cover the whole window; Store Preset saves the presets when it closes.
  EXPECT_TRUE(layer->OpenMenuDialog(1001));
  EXPECT_EQ(layer->GetModalLayer()->GetHeight(), 600);
  EXPECT_FALSE(layer->GetModalLayer()->savePresetsOnClose);
  layer->GetModalLayer()->closeRequested = true;
  Tick();
  EXPECT_TRUE(layer->OpenStorePresetDialog());
  EXPECT_TRUE(layer->GetModalLayer()->savePresetsOnClose);
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  layer->GetModalLayer()->closeRequested = true;
  Tick();
  EXPECT_EQ(ModalLayers(), 0);
  // The Write dialog follows the mode group; rename only from its Global pages.
  EXPECT_TRUE(layer->OpenWriteDialog());
  layer->GetModalLayer()->closeRequested = true;
  Tick();
  EXPECT_FALSE(layer->OpenRenameDialog(0));
  EXPECT_EQ(ModalLayers(), 0);
}

TEST_F(MainWindowWorkWine, KeyboardAndKnobsReachThePlugIn) {
  RecordingHost host;
  layer->SetHost(&host);
  auto* keyboard = dynamic_cast<CPvlCtrlKeyboard*>(layer->FindControl(kKeyboard, 0));
  ASSERT_NE(keyboard, nullptr);
  ASSERT_NE(keyboard->GetLights(), nullptr);
  auto lit = [keyboard] {
    int n = 0;
    for (int slice = 0; slice < 52; ++slice) n += keyboard->GetLights()->Image(slice) != 0;
    return n;
  };
  const int litBefore = lit();
  layer->OnControlValueChanged(keyboard, 60 | kPress);
  ASSERT_EQ(host.midi.size(), 1u);
  const uint8_t channel = uint8_t(root->GetGlobalChannel() & 0x0F);
  EXPECT_EQ(host.midi[0], (std::vector<uint8_t>{uint8_t(0x90 | channel), 60, 64}));
  // The plug-in copies it back into the editor's queue; the key lights.
  layer->OnMIDI(host.midi[0][0], host.midi[0][1], host.midi[0][2]);
  Tick();
  EXPECT_GT(lit(), litBefore);
  layer->OnControlValueChanged(keyboard, 60);
  EXPECT_EQ(host.midi.back(), (std::vector<uint8_t>{uint8_t(0x80 | channel), 60, 64}));

  // Note-ons reach the pages that listen; a velocity-0 note-on only releases the key. The wheels
  // send to the instrument and to the same pages.
  ReceiverPage receiver(root.get());
  layer->RegisterMIDIReceivers(&receiver);
  layer->OnMIDI(0x91, 64, 100);
  layer->OnMIDI(0x91, 64, 0);
  layer->OnMIDI(0x81, 64, 0);
  EXPECT_EQ(receiver.heard, (std::vector<std::vector<uint8_t>>{{0x91, 64, 100}}));
  layer->OnControlValueChanged(layer->FindControl(kWheels, 0), 635);
  layer->OnControlValueChanged(layer->FindControl(kWheels, 1), 1270);
  ASSERT_EQ(receiver.heard.size(), 3u);
  EXPECT_EQ(receiver.heard[1], (std::vector<uint8_t>{uint8_t(0xE0 | channel), 0x7F, 0x3F}));
  EXPECT_EQ(receiver.heard[2], (std::vector<uint8_t>{uint8_t(0xB0 | channel), 1, 127}));
  EXPECT_EQ(layer->FindControl(kWheels, 1)->GetValue(), 1270);

  // A knob writes its section and reports to the host inside its edit brackets.
  ISection* rtc = root->GetRTCSection();
  ASSERT_NE(rtc, nullptr);
  ParamInfo row{};
  ASSERT_TRUE(rtc->GetParamInfoByID(0x8011, &row));
  CPvlControl* knob = layer->FindControl(kRealTimeKnobFirst, 0);
  ASSERT_NE(knob, nullptr);
  layer->OnControlBeginEdit(knob);
  layer->OnControlValueChanged(knob, 10);
  layer->OnControlEndEdit(knob);
  EXPECT_EQ(rtc->GetValue(0x8011), row.minValue + 10);
  EXPECT_EQ(host.edits, (std::vector<std::string>{"begin 0", "end 0"}));
  EXPECT_EQ(host.automated.size(), 1u);
  // In ARP mode the brackets still reach the host but the value does not.
  rtc->SetValue(kKnobModeParam, kKnobModeArp);
  layer->UpdateRealTimeKnobs();
  EXPECT_STREQ(layer->FindControl(kKnobLabelFirst, 0)->GetText(), "GATE");
  EXPECT_EQ(layer->FindControl(kKnobModeFirst + 2, 2)->GetValue(), 1);
  layer->OnControlBeginEdit(knob);
  layer->OnControlValueChanged(knob, 11);
  layer->OnControlEndEdit(knob);
  EXPECT_EQ(host.automated.size(), 1u);
  EXPECT_EQ(host.edits.size(), 4u);
  rtc->SetValue(kKnobModeParam, kKnobModeTone);
  layer->UpdateRealTimeKnobs();
  EXPECT_STREQ(layer->FindControl(kKnobLabelFirst + 1, 0)->GetText(), "RESONANCE");
  layer->SetHost(nullptr);
}

// A real-time knob dragged up turns on screen at the next tick, not only at a full repaint: the
// value the model sets back redraws it.
TEST_F(MainWindowWorkWine, ADraggedRealTimeKnobTurnsOnScreen) {
  RecordingHost host;
  layer->SetHost(&host);
  CPvlControl* knob = layer->FindControl(kRealTimeKnobFirst, 0);
  ASSERT_NE(knob, nullptr);
  ISection* rtc = root->GetRTCSection();
  ASSERT_NE(rtc, nullptr);
  ParamInfo row{};
  ASSERT_TRUE(rtc->GetParamInfoByID(0x8011, &row));
  Tick(2);
  const PvlRect r = knob->GetBounds();
  auto picture = [&] {
    std::vector<uint32_t> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(guitest::BufferPixel(layer->GetBuffer(), x, y));
    return pixels;
  };
  const std::vector<uint32_t> before = picture();
  const int start = knob->GetValue();
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  guitest::PostAt(window.GetHandle(), WM_MOUSEMOVE, x, y - 20, MK_LBUTTON);
  guitest::PostAt(window.GetHandle(), WM_MOUSEMOVE, x, y - 40, MK_LBUTTON);
  guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, x, y - 40, 0);
  Tick(2);
  EXPECT_GE(knob->GetValue(), start + 30);
  EXPECT_EQ(rtc->GetValue(0x8011), row.minValue + knob->GetValue());
  EXPECT_FALSE(host.automated.empty());
  EXPECT_FALSE(knob->IsDirty());
  EXPECT_TRUE(picture() != before) << "the knob still shows value " << start;
  layer->SetHost(nullptr);
}

// A clicked real-time knob takes the arrow keys: each key turns it one step, inside its own edit
// brackets for the host.
TEST_F(MainWindowWorkWine, AClickedRealTimeKnobTurnsWithTheArrowKeys) {
  RecordingHost host;
  layer->SetHost(&host);
  CPvlControl* knob = layer->FindControl(kRealTimeKnobFirst + 1, 0);
  ASSERT_NE(knob, nullptr);
  ISection* rtc = root->GetRTCSection();
  ASSERT_NE(rtc, nullptr);
  Tick();
  const PvlRect r = knob->GetBounds();
  guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
  guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
  Tick();
  const int start = rtc->GetValue(0x8012);
  host.edits.clear();
  HWND keys = window.GetKeyFocus()->GetKeyWindow();
  ASSERT_NE(keys, nullptr) << "the knob did not take the key focus";
  for (WPARAM key : {WPARAM(VK_UP), WPARAM(VK_UP), WPARAM(VK_LEFT)}) {
    ::SendMessageA(keys, WM_KEYDOWN, key, 1);
    ::SendMessageA(keys, WM_KEYUP, key, 0xC0000001);
    Tick();
  }
  EXPECT_EQ(rtc->GetValue(0x8012), start + 1);
  EXPECT_EQ(host.edits, (std::vector<std::string>{"begin 1", "end 1", "begin 1", "end 1", "begin 1", "end 1"}));
  layer->SetHost(nullptr);
}

// A picker takes the keys as it opens: Escape closes the sound browser (opened with the Browse
// button) and the easy-edit target picker before anything inside them has been clicked.
TEST_F(MainWindowWorkWine, PickersHearEscapeAsSoonAsTheyOpen) {
  auto escape = [this] {
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    ASSERT_NE(keys, nullptr) << "nothing took the key focus";
    ::SendMessageA(keys, WM_KEYDOWN, VK_ESCAPE, 1);
    ::SendMessageA(keys, WM_KEYUP, VK_ESCAPE, 0xC0000001);
  };
  CPvlControl* browse = layer->FindControl(kBrowseButton, 0);
  ASSERT_NE(browse, nullptr);
  const PvlRect& r = browse->GetBounds();
  guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, (r.left + r.right) / 2, (r.top + r.bottom) / 2, MK_LBUTTON);
  guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, (r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
  Tick();
  ASSERT_EQ(ModalLayers(), 1) << "the Browse button opened no browser";
  escape();
  Tick(2);
  EXPECT_EQ(ModalLayers(), 0);

  ASSERT_TRUE(layer->OpenParamBrowser(14, SK_PROGEDIT, static_cast<int>(0x91000010u)));
  ASSERT_NE(dynamic_cast<ParamBrowserForEasyEditPID*>(layer->GetModalTabControl()->GetPage(0)), nullptr);
  Tick();
  escape();
  Tick(2);
  EXPECT_EQ(ModalLayers(), 0);
}

// While a sound is auditioned from the Browse window the top bar shows that sound whole (number,
// name, bank and category from its own record, not the edit buffer's name and category that
// still hold the sound from before); Escape goes back to the sound from before, whole again.
TEST_F(MainWindowWorkWine, TheTopBarShowsTheAuditionedSoundWhole) {
  auto text = [this](int id) {
    const char* t = layer->FindControl(id, 0)->GetText();
    return std::string(t != nullptr ? t : "");
  };
  SoundDesignation before = kNoSound;
  root->GetCurrentSound(&before, 0);
  ASSERT_EQ(before.bank, 0);
  const int group = root->GetSoundModeGroup();
  const std::vector<std::string> shownBefore = {text(kSoundNumber), text(kSoundName), text(kCategoryDropdown),
                                                text(kBankDropdown)};
  // The sound to pick, five after the current one in bank A, gets a name and a category of its own.
  const int number = before.number + 5;
  ISound* sound = root->GetBankList(group)->GetBank(0)->GetSound(number);
  ASSERT_NE(sound, nullptr);
  const char name[] = "Viola Audition          ";
  ASSERT_EQ(sound->Write(name, 0, 24), 24);
  ASSERT_EQ(sound->GetName(), name);
  const int category = (GetCurrentCategory(root.get(), group) + 3) % 18;
  uint8_t byte = 0;
  sound->Read(&byte, 846, 1);
  byte = static_cast<uint8_t>((byte & 0xE0) | category);
  sound->Write(&byte, 846, 1);
  std::string categoryName;
  GetCategoryName(categoryName, root.get(), group, category, true);

  Press(kBrowseButton, 0);
  ASSERT_NE(layer->GetBrowseTabControl(), nullptr) << "the Browse button opened no browser";
  auto* page = dynamic_cast<BigBlueBrowserLayer*>(layer->GetBrowseTabControl()->GetPage(0));
  ASSERT_NE(page, nullptr);
  Tick();
  CTqrCtrlList* list = page->List();
  int index = -1;
  for (int i = 0; i < list->GetItemCount() && index < 0; ++i) index = list->GetItem(i)->userValue == number ? i : -1;
  ASSERT_GE(index, 0);
  ASSERT_FALSE(list->IsIndexOutOfView(index));
  PvlPoint cell{};
  list->GetCellPosition(&cell, list->ItemToCell(index));
  const PvlRect& at = page->GetRect();
  const int x = at.left + cell.x + 20, y = at.top + cell.y + int(list->Grid().cellHeight) / 2;
  guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, x, y, 0);
  Tick(2);
  ASSERT_TRUE(root->IsAuditioning());
  ASSERT_EQ(layer->GetBrowserData()->GetSelection(), (SoundDesignation{0, uint8_t(number)}));
  char digits[8];
  std::snprintf(digits, sizeof digits, "%03d", number);
  EXPECT_EQ(text(kSoundNumber), digits);
  EXPECT_EQ(text(kSoundName), name);
  EXPECT_EQ(text(kCategoryDropdown), "Category: " + categoryName);
  EXPECT_EQ(text(kBankDropdown), "A");

  HWND keys = window.GetKeyFocus()->GetKeyWindow();
  ASSERT_NE(keys, nullptr);
  ::SendMessageA(keys, WM_KEYDOWN, VK_ESCAPE, 1);
  ::SendMessageA(keys, WM_KEYUP, VK_ESCAPE, 0xC0000001);
  Tick(2);
  EXPECT_EQ(ModalLayers(), 0);
  EXPECT_FALSE(root->IsAuditioning());
  EXPECT_EQ(
      (std::vector<std::string>{text(kSoundNumber), text(kSoundName), text(kCategoryDropdown), text(kBankDropdown)}),
      shownBefore);
}

// The About box's title line (dark grey text) stands on a light part of its picture, so it can be
// read: the ground under the text is far lighter than the text. The box as the window shows it
// is saved as about_box.png beside the test program.
TEST_F(MainWindowWorkWine, TheAboutBoxTitleCanBeRead) {
  layer->PostAboutRequest();
  Tick();
  AboutLayer* about = layer->GetAboutLayer();
  ASSERT_NE(about, nullptr);
  ASSERT_GE(about->GetControlCount(), 1);
  about->Paint();
  auto luminance = [](uint32_t p) {
    return int(((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
  };
  const PvlRect& r = about->GetControl(0)->GetBounds();
  std::vector<int> ground;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) ground.push_back(luminance(guitest::BufferPixel(about->GetBuffer(), x, y)));
  ASSERT_FALSE(ground.empty());
  std::sort(ground.begin(), ground.end());
  const int text = luminance(0xff404040);
  const int median = ground[ground.size() / 2];
  EXPECT_GE(median - text, 100) << "the title's ground is " << median << ", its text " << text;
  EXPECT_LT(ground.front(), median - 60) << "no text drawn on the ground";

  EXPECT_TRUE(SaveWindowPicture("about_box.png"));
}

// The Store Preset destination takes a typed number after a click: "70" is clamped to 63 and the
// field shows that preset. The case is about the field's reading of a number confirmed with
// Return, before OK (DialogEntryWineTest has OK take an entry left open).
TEST_F(MainWindowWorkWine, TheStorePresetDestinationCanBeTypedInto) {
  ASSERT_TRUE(layer->OpenStorePresetDialog());
  Tick();
  auto* dialog = dynamic_cast<CTabPageLayer*>(layer->GetModalTabControl()->GetPage(0));
  ASSERT_NE(dialog, nullptr);
  CPvlControl* destination = dialog->FindControl(1, 0);
  ASSERT_NE(destination, nullptr);
  const PvlRect& page = dialog->GetRect();
  const PvlRect& r = destination->GetBounds();
  const int x = page.left + (r.left + r.right) / 2, y = page.top + (r.top + r.bottom) / 2;
  guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
  guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, x, y, 0);
  HWND keys = window.GetKeyFocus()->GetKeyWindow();
  ASSERT_NE(keys, nullptr) << "the field did not take the key focus";
  for (char c : std::string("70")) ::SendMessageA(keys, WM_CHAR, static_cast<unsigned char>(c), 1);
  ::SendMessageA(keys, WM_KEYDOWN, VK_RETURN, 1);  // confirmed with Return, as the case is about
  Tick();
  EXPECT_EQ(destination->GetValue(), 63);
  ASSERT_NE(destination->GetText(), nullptr);
  EXPECT_EQ(std::string(destination->GetText()).substr(0, 4), "063 ");
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  layer->GetModalLayer()->closeRequested = true;
  Tick();
}

// The main window's entries check the GUI thread: each entry below (the window's, its logic's
// and the About box's), called from another thread, is reported first by its name; called from
// the GUI thread, nothing is reported. Each call does nothing a checked entry further in would
// see first.
TEST_F(MainWindowWorkWine, EntriesCalledOffTheGuiThreadAreReported) {
  AboutLayer about("TESKA", "1.0", nullptr, nullptr);
  struct Entry {
    const char* name;
    std::function<void()> call;
  };
  const Entry entries[] = {
      {"OnControlValueChanged", [&] { layer->OnControlValueChanged(nullptr, 0); }},
      {"OnControlBeginEdit", [&] { layer->OnControlBeginEdit(nullptr); }},
      {"OnMIDI", [&] { layer->OnMIDI(0xF8, 0, 0); }},
      {"HandleParamInfoChanged", [&] { layer->HandleParamInfoChanged(nullptr, -1); }},
      {"HandleSeqRunningChanged", [&] { layer->HandleSeqRunningChanged(root.get(), false); }},
      {"OnLButtonDown", [&] { about.OnLButtonDown(nullptr, 0, 0, 0); }},
  };
  for (const Entry& entry : entries) {
    ThreadCheckCapture capture;
    std::thread(entry.call).join();
    const std::vector<std::string> off = capture.Names();
    ASSERT_FALSE(off.empty()) << entry.name << " checked no thread";
    EXPECT_EQ(off.front(), entry.name);
    entry.call();
    EXPECT_EQ(capture.Names(), off) << entry.name << " on the GUI thread";
  }
}

TEST_F(MainWindowOnTheInstrument, TransmitCurrentProgSendsTheProgram) {
  ASSERT_EQ(layer->GetModeButtonIndex(), kButtonProg);
  CPvlPopupMenu::SetAnswererForTest([](const std::vector<PvlPopupMenuItem>&, int, int) { return 1016u; });
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  layer->ShowUtilityMenu();
  dispatch.Pump();
  // The confirmation comes first; what the later parameter writes answer is the model's business.
  ASSERT_FALSE(boxes.Asked().empty());
  EXPECT_EQ(boxes.Asked()[0].text, "Transmit Current Prog ?");
  std::vector<int> functions;
  for (const CSimulatedTeska::Entry& entry : teska.Transcript())
    if (entry.isLong && entry.bytes.size() > 6 && entry.bytes[6] != SXF_PARAM_CHANGE)
      functions.push_back(entry.bytes[6]);
  ASSERT_FALSE(functions.empty()) << teska.TranscriptText();
  EXPECT_EQ(functions[0], SXF_CURRENT_OBJECT_DUMP) << teska.TranscriptText();
  // The whole current program went out: its name leads the dump's data.
  const std::vector<CSimulatedTeska::Entry> heard = teska.Transcript();
  size_t dumpBytes = 0;
  for (const CSimulatedTeska::Entry& entry : heard)
    if (entry.isLong && entry.bytes.size() > 6 && entry.bytes[6] == SXF_CURRENT_OBJECT_DUMP)
      dumpBytes = entry.bytes.size();
  EXPECT_GT(dumpBytes, 1884u);
}

// The arpeggio length bar dragged as a user drags it (a press, moves that stay on a length, go on
// and come back, a release): the instrument hears one parameter change per length the bar passed
// to, never the same length twice in a row.
TEST_F(MainWindowOnTheInstrument, DraggingTheArpLengthBarSendsEachNewLengthOnce) {
  // As the editor ticks: every visible layer of the window, the main window and the pages.
  auto settle = [this] {
    for (int n = 0; n < 10; ++n) {
      clock.Advance(10);
      dispatch.Pump();
      for (int i = 0; i < window.GetLayerCount(); ++i) {
        auto* each = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
        if (each != nullptr && each->IsVisible()) each->Tick(16);
      }
    }
  };
  layer->GoToPage(MODE_GLOBAL, 5, -1);
  settle();
  auto* arp = dynamic_cast<GlobalArpeggioPatternLayer*>(layer->GetTabControl(kButtonGlobal)->GetPage(5));
  ASSERT_NE(arp, nullptr);
  IGlobalArraySection* pattern = root->GetArpPatternSection();
  ASSERT_NE(pattern, nullptr);
  pattern->Select(5, 0);  // a user pattern, whose length may change
  settle();
  CPvlControl* bar = arp->FindControl(arp->EditorId(GlobalArpeggioPatternLayer::kLengthRow), 0);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(arp->IsVisible() && bar->IsVisible() && bar->IsEnabled())
      << arp->IsVisible() << bar->IsVisible() << bar->IsEnabled() << " mode " << root->GetMode();
  const int before = teska.ParamCounts()["arpeggio pattern"];

  // Positions in the bar, from its left edge. Each message that moves the pattern's length to
  // another value is one send.
  const PvlRect& r = bar->GetBounds();
  const int y = arp->GetRect().top + (r.top + r.bottom) / 2;
  const int xs[] = {40, 40, 41, 41, 42, 60, 61, 61, 90, 90, 45, 44};
  int length = pattern->GetValue(GlobalArpeggioPatternLayer::kLengthRow);
  int expected = 0;
  std::string lengths;
  for (size_t i = 0; i <= std::size(xs); ++i) {
    const int x = arp->GetRect().left + r.left + xs[std::min(i, std::size(xs) - 1)];
    const UINT message = i == 0 ? WM_LBUTTONDOWN : i < std::size(xs) ? WM_MOUSEMOVE : WM_LBUTTONUP;
    guitest::PostAt(window.GetHandle(), message, x, y, i < std::size(xs) ? MK_LBUTTON : 0);
    const int now = pattern->GetValue(GlobalArpeggioPatternLayer::kLengthRow);
    expected += now != length;
    length = now;
    lengths += " " + std::to_string(now);
  }
  ASSERT_GT(expected, 2) << "the drag passed over too few lengths to show anything:" << lengths;
  // The link's output thread sends on its own: wait (bounded) for the changes, then a while more
  // for any that would come after them.
  auto heard = [&] { return teska.ParamCounts()["arpeggio pattern"] - before; };
  for (int i = 0; i < 2000 && heard() < expected; ++i) {
    ::Sleep(1);
    settle();
  }
  for (int i = 0; i < 20; ++i) {
    ::Sleep(1);
    settle();
  }
  EXPECT_EQ(heard(), expected) << "lengths after each message:" << lengths << "\n" << teska.TranscriptText();
}

// The instrument's song follows the MIDI clock: it sends the song tempo "MIDI" as a change made on
// its panel. The top bar and the Multi Play page's arpeggiator tempo both show "---.--", the song
// tempo and the arpeggiator's tempo (one word of the song) both read 3999, and the instrument's
// memory is the editor's, byte for byte.
TEST_F(MainWindowOnTheInstrument, ASongTempoOfMidiShowsAlikeOnTheTopBarAndTheArpeggiatorPage) {
  namespace mu = ids::Multi;
  teska.SetParamRule(InstrumentParamRule());
  auto settle = [this] {
    for (int n = 0; n < 10; ++n) {
      ::Sleep(1);
      clock.Advance(10);
      dispatch.Pump();
      for (int i = 0; i < window.GetLayerCount(); ++i) {
        auto* each = dynamic_cast<ZuLayerBase*>(window.GetLayer(i));
        if (each != nullptr && each->IsVisible()) each->Tick(16);
      }
    }
  };
  layer->GoToPage(MODE_MULTI, 0, 1);  // the Play page's Arpeggiator sub-tab
  settle();
  ASSERT_EQ(root->GetMode(), MODE_MULTI);
  auto* play = dynamic_cast<CTabPageLayer*>(layer->GetTabControl(kButtonSeq)->GetPage(0));
  ASSERT_TRUE(play != nullptr && play->GetSubTabControl() != nullptr);
  auto* arpeggiator = dynamic_cast<ZuLayerBase*>(play->GetSubTabControl()->GetPage(1));
  ASSERT_TRUE(arpeggiator != nullptr && arpeggiator->IsVisible());
  CPvlControl* pageTempo = arpeggiator->FindControl(mu::kArpTempo, 0);
  CPvlControl* barTempo = layer->FindControl(kTempoField, 0);
  ISection* multi = root->GetSoundSection(MODE_MULTI);
  ASSERT_TRUE(pageTempo != nullptr && barTempo != nullptr && multi != nullptr);
  const uint8_t* image = root->GetMemoryImage()->Data();
  LoadInstrumentImage(teska, image);  // as after a synchronisation

  teska.ChangeOnPanel(PC_MULTI, mu::kSongTempo, 3999);
  settle();
  ASSERT_NE(barTempo->GetText(), nullptr);
  ASSERT_NE(pageTempo->GetText(), nullptr);
  EXPECT_EQ(std::string(barTempo->GetText()), "---.--");
  EXPECT_EQ(std::string(pageTempo->GetText()), "---.--");
  EXPECT_EQ(multi->GetValue(mu::kSongTempo), 3999);
  EXPECT_EQ(multi->GetValue(mu::kArpTempo), 3999);
  EXPECT_EQ(FirstImageDifference(image, InstrumentImage(teska).data()), "");
}

// The main window opened before the plug-in's connection, which then finds no instrument.
class MainWindowBeforeTheConnection : public MainWindowOnTheInstrument {
 protected:
  MainWindowBeforeTheConnection() { openLink = false; }
};

// The connection at start searches every port and finds no instrument: the Software Setup page's
// port lists show the ports the search found, not the single "(none)" of before it.
TEST_F(MainWindowBeforeTheConnection, AFailedConnectionStillListsThePorts) {
  CTabControl* global = layer->GetTabControl(kButtonGlobal);
  ASSERT_NE(global, nullptr);
  auto* setup = dynamic_cast<GlobalSoftwareSetupLayer*>(global->GetPage(0));
  ASSERT_NE(setup, nullptr);
  auto* in = dynamic_cast<ZuDropdownList*>(setup->FindControl(GlobalSoftwareSetupLayer::kMidiInListId, 0));
  auto* out = dynamic_cast<ZuDropdownList*>(setup->FindControl(GlobalSoftwareSetupLayer::kMidiOutListId, 0));
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(in->GetItemCount(), 1);
  // Saved ports that are gone (whatever an earlier run left in the settings): the connection
  // asks to search, searches and finds nothing.
  ISection* settings = root->GetSetupSection();
  ASSERT_NE(settings, nullptr);
  settings->SetValueText(CSetupSectionImpl::kMIDIInName, "Gone In");
  settings->SetValueText(CSetupSectionImpl::kMIDIOutName, "Gone Out");
  teska.SetSilent(true);
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  EXPECT_FALSE(root->Connect(false, false));
  dispatch.Pump();
  layer->Tick(16);
  ASSERT_NE(root->GetInputPortList(), nullptr);
  ASSERT_FALSE(root->GetInputPortList()->empty());
  EXPECT_EQ(in->GetItemCount(), 1 + int(root->GetInputPortList()->size()));
  EXPECT_EQ(out->GetItemCount(), 1 + int(root->GetOutputPortList()->size()));
  std::string first;
  ASSERT_TRUE(in->GetItemText(&first, 0));
  EXPECT_EQ(first, "Gone In (not connected)");
}

}  // namespace
}  // namespace N58237

// The main window at work in a window on a model root: the Utility menu through the platform
// menu with its confirmation, a program saved and loaded back through scripted file dialogs, the
// openers' modal layers, and the keyboard and knobs reaching a recording stand-in of the plug-in.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gui/browsers/ParamBrowsers.h"
#include "gui/browsers/RedBrowsers.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/KeyboardMap.h"
#include "gui/controls/PvlCtrlKeyboard.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlFileDialog.h"
#include "gui/framework/PvlWindow.h"
#include "gui/pages/global/GlobalSoftwareSetupLayer.h"
#include "link/SysExProtocol.h"
#include "link/interfaces/RemoteMIDI.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/Section.h"
#include "platform/win32/PopupMenu.h"
#include "sections/SetupSection.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/MainWindowRig.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OwnedLoopbackDevices.h"
#include "tests/support/ScriptedMessageBoxes.h"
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

  guitest::MouseScope mouse;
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
// other box of the window (the product string; the rig has no plug-in object to give one).
TEST_F(MainWindowWorkWine, FileMessagesAreOwnedByTheEditor) {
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
  EXPECT_EQ(boxes.Asked()[0].caption, layer->GetProductString());
  EXPECT_EQ(boxes.Asked()[0].ownerWindow, static_cast<void*>(window.GetHandle()));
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

// The model root connected over the loopback ports to the simulated TESKA.
class MainWindowOnTheInstrument : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CBitmapCache::CreateInstance());
    ASSERT_TRUE(CFontCache::CreateInstance());
    // Real time passes too, so the instrument's thread answers before the virtual clock times out.
    ui.SetOnModalIdle([this](CFakeProgressUI&) {
      ::Sleep(1);
      clock.Advance(1);
      dispatch.Pump();
    });
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.progressUI = &ui;
    env.createInput = [this] { return static_cast<IMIDIIn*>(new OwnedLoopbackIn(&pair.in)); };
    env.createOutput = [this] { return static_cast<IMIDIOut*>(new OwnedLoopbackOut(&pair.out)); };
    root.reset(CreateRemoteSynth(nullptr, env));
    ASSERT_NE(root, nullptr);
    link = root->GetRemoteMIDI();
    if (openLink) {
      ASSERT_TRUE(link->ConnectAutoSearch(root.get(), true));
      root->SetConnected(true);
    }
    dispatch.Pump();
    root->SetMode(MODE_PROGPLAY);
    dispatch.Pump();
    ASSERT_TRUE(window.Create("editor", 0, 0, 822, 600, CPvlWindow::kCaption, nullptr, nullptr));
    layer = CreateMainWindow(&window, nullptr, root.get());
    ASSERT_NE(layer, nullptr);
    dispatch.Pump();
    layer->Tick(16);
    teska.ClearTranscript();
  }
  void TearDown() override {
    CPvlPopupMenu::SetAnswererForTest(nullptr);
    DestroyMainWindow(&window, layer);
    window.Destroy();
    if (link != nullptr) link->Close();
    root.reset();
    CFontCache::ReleaseInstance();
    CBitmapCache::ReleaseInstance();
  }

  bool openLink = true;  // false: the window opens before any connection, as at the plug-in's start
  ScopedVirtualClock clock;
  CLoopbackMIDIPair pair;
  CSimulatedTeska teska{&pair.out, &pair.in};
  CManualDispatch dispatch;
  CFakeProgressUI ui;
  std::unique_ptr<CRemoteSynthImpl> root;
  IRemoteMIDI* link = nullptr;
  guitest::RecordingWindow window;
  BackgroundLayer* layer = nullptr;
};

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

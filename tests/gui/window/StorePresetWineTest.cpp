// The easy-edit preset commands as a user meets them, on a model root connected to the simulated
// TESKA: a program edited on the Filter page and with the tempo field, then "Store Current Setting
// to Preset..." from the Easy-Edit set's Utility menu, and every other Utility item that runs no
// model command. Whatever they do, the program keeps its edits and the instrument's memory stays
// the editor's.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/LayerBase.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlFileDialog.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlWindow.h"
#include "gui/pages/ProgFilterLayer.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/SynthMemoryImage.h"
#include "platform/win32/PopupMenu.h"
#include "sections/HighLevelParamSection.h"
#include "sections/SetupSection.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/FakeProgressUI.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/LoopbackMIDI.h"
#include "tests/support/ManualDispatch.h"
#include "tests/support/OwnedLoopbackDevices.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SimulatedTeska.h"
#include "tests/support/VirtualClock.h"

namespace N58237 {
namespace {

using namespace mainwin;
constexpr int kCutoff = ids::ProgOSC::kOsc1Filter1Cutoff;
constexpr int kFilterTab = 3;  // the Program set's Filter page

// A folder of this build beside the test program, made on first use: the files the cases write
// (the saved data, the preset file under the application-data folder) go nowhere else.
std::string BuildFolder(const char* name) {
  char exe[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string folder = exe;
  folder = folder.substr(0, folder.find_last_of("\\/") + 1) + name;
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// The main window over a model root that the loopback ports connect to the simulated TESKA, both
// memories alike as after a synchronisation, the root in Program Play.
class StorePresetWine : public MainWindowOnTheInstrument {
 protected:
  void SetUp() override {
    char appData[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("APPDATA", appData, MAX_PATH) > 0) m_appData = appData;
    ::SetEnvironmentVariableA("APPDATA", BuildFolder("store-preset-appdata").c_str());
    AnswerAsTheInstrument();
    MainWindowOnTheInstrument::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(InstrumentFollowed());
    ASSERT_EQ(FirstImageDifference(Image(), InstrumentImage(teska).data()), "") << "the rig starts apart";
  }
  void BeforeConnect() override { LoadInstrumentImage(teska, Image()); }
  void TearDown() override {
    PvlSetFileDialogAnswererForTest(nullptr);
    MainWindowOnTheInstrument::TearDown();
    ::SetEnvironmentVariableA("APPDATA", m_appData.empty() ? nullptr : m_appData.c_str());
  }

  const uint8_t* Image() { return root->GetMemoryImage()->Data(); }
  // The link's output thread sends on its own: ticks until the instrument's current program and
  // mode are the editor's (bounded: a failure reports, it does not hang), then a few more for
  // whatever comes after.
  bool InstrumentFollowed() {
    auto same = [this] {
      return teska.Mode() == root->GetMode() &&
             std::memcmp(teska.CurrentProgram(), root->GetMemoryImage()->CurrentProgram(),
                         SynthMemoryImage::kProgramSize) == 0;
    };
    for (int i = 0; i < 3000 && !same(); ++i) {
      ::Sleep(1);
      Tick();
    }
    for (int i = 0; i < 10; ++i) {
      ::Sleep(1);
      Tick();
    }
    return same();
  }

  // Mouse messages at window points: a press at the first, moves with the button held, the
  // release at the last.
  void Gesture(const std::vector<PvlPoint>& points) {
    const HWND handle = window.GetHandle();
    for (size_t i = 0; i < points.size(); ++i)
      guitest::PostAt(handle, i == 0 ? WM_LBUTTONDOWN : WM_MOUSEMOVE, points[i].x, points[i].y, MK_LBUTTON);
    guitest::PostAt(handle, WM_LBUTTONUP, points.back().x, points.back().y, 0);
    Tick(2);
  }
  // The centre of a control in window coordinates.
  static PvlPoint Centre(CPvlControl* control) {
    const PvlRect& layerRect = control->GetParentLayer()->GetRect();
    const PvlRect& r = control->GetBounds();
    return PvlPoint{layerRect.left + (r.left + r.right) / 2, layerRect.top + (r.top + r.bottom) / 2};
  }
  void Press(CPvlControl* control) { Gesture({Centre(control)}); }
  void PressProg() { Press(layer->FindControl(kModeProg, kButtonProg)); }

  // The Program set's Filter tab pressed where the bar draws it.
  void PressFilterTab() {
    CTabControl* tabs = layer->GetTabControl(kButtonProg);
    ASSERT_NE(tabs, nullptr);
    const PvlRect& r = tabs->GetBounds();
    for (int x = 0; x < r.right - r.left; ++x) {
      int index = -1;
      tabs->TabFromPoint(x, (r.bottom - r.top) / 2, &index);
      if (index != kFilterTab) continue;
      const PvlRect& layerRect = tabs->GetParentLayer()->GetRect();
      Gesture({{layerRect.left + r.left + x + 4, layerRect.top + (r.top + r.bottom) / 2}});
      return;
    }
    FAIL() << "no Filter tab in the bar";
  }
  // The OSC1 Filter A cutoff bar of the Filter page.
  CPvlControl* CutoffBar() {
    auto* page = dynamic_cast<ProgFilterLayer*>(layer->GetTabControl(kButtonProg)->GetPage(kFilterTab));
    CTabControl* bar = page != nullptr ? page->GetSubTabControl() : nullptr;
    auto* sub = bar != nullptr ? dynamic_cast<ZuLayerBase*>(bar->GetSelectedPage()) : nullptr;
    return sub != nullptr ? sub->FindControl(kCutoff, 0) : nullptr;
  }
  int EditedCutoff() { return root->GetSoundSection(MODE_PROGEDIT)->GetValue(kCutoff); }
  // Drags the cutoff bar 24 pixels, towards its far end from where the value stands.
  void DragCutoff() {
    CPvlControl* cutoff = CutoffBar();
    ASSERT_NE(cutoff, nullptr);
    ASSERT_TRUE(cutoff->IsVisible() && cutoff->IsEnabled());
    const PvlPoint at = Centre(cutoff);
    const int way = EditedCutoff() > (cutoff->GetMin() + cutoff->GetMax()) / 2 ? -1 : 1;
    std::vector<PvlPoint> points;
    for (int step = 0; step <= 24; step += 4) points.push_back({at.x + way * step, at.y});
    Gesture(points);
  }
  // Double-clicks the top bar's tempo field and types the text, then Return: the steps
  // enter a tempo, and the top bar's field takes a typed tempo with Return.
  void EnterTempoWithReturn(const char* text) {
    CPvlControl* field = layer->FindControl(kTempoField, 0);
    ASSERT_NE(field, nullptr);
    const PvlPoint at = Centre(field);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, at.x, at.y, 0);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDBLCLK, at.x, at.y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, at.x, at.y, 0);
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    ASSERT_NE(keys, nullptr) << "the tempo field took no key focus";
    for (const char* c = text; *c != '\0'; ++c) ::SendMessageA(keys, WM_CHAR, WPARAM(*c), 1);
    ::SendMessageA(keys, WM_KEYDOWN, VK_RETURN, 1);
    Tick(2);
  }
  std::string TempoShown() {
    const char* text = layer->FindControl(kTempoField, 0)->GetText();
    return text != nullptr ? text : "";
  }
  // Presses UTILITY and chooses the item from the menu it shows; false when the menu lacks it.
  bool ChooseUtility(unsigned item) {
    bool offered = false;
    CPvlPopupMenu::SetAnswererForTest([&offered, item](const std::vector<PvlPopupMenuItem>& items, int, int) {
      for (const PvlPopupMenuItem& each : items) offered = offered || (each.id == item && !each.greyed);
      return offered ? item : 0u;
    });
    Press(layer->FindControl(kUtilityButton, 0));
    CPvlPopupMenu::SetAnswererForTest(nullptr);
    Tick(2);
    return offered;
  }
  // OK of the command dialog the window shows.
  void PressDialogOk() {
    CTabControl* modal = layer->GetModalTabControl();
    ASSERT_NE(modal, nullptr) << "no dialog";
    auto* dialog = dynamic_cast<ZuLayerBase*>(modal->GetPage(0));
    ASSERT_NE(dialog, nullptr);
    CPvlControl* ok = dialog->FindControl(CommandDialog::kOkId, 0);
    ASSERT_NE(ok, nullptr);
    Press(ok);
    Tick(2);
  }

 private:
  std::string m_appData;
};

// The steps: the Filter page's cutoff dragged and a tempo typed (the instrument hears
// both), PROG pressed again for the Easy-Edit set, which stays in Program Edit, then "Store
// Current Setting to Preset..." with OK. The program keeps both edits, on the page, in the top
// bar and on the instrument; also when knob 1 drives the cutoff, whose assignment the store loads
// again while the knob rests at 0.
TEST_F(StorePresetWine, StoringAPresetKeepsTheProgramsEditsOnBothSides) {
  int cutoffTarget = -1;
  for (int t = 1; t < kHiLvlTargetCount && cutoffTarget < 0; ++t)
    if (kHiLvlTargetMap[t] == kCutoff) cutoffTarget = t;
  ASSERT_GT(cutoffTarget, 0);
  const struct {
    const char* name;
    bool knobDrivesCutoff;
    const char* typed;
    const char* shown;
  } cases[] = {{"knob 1 drives nothing", false, "120.5", "120.50"},
               {"knob 1 drives the cutoff", true, "133.25", "133.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    layer->GoToPage(MODE_PROGPLAY, 0, -1);
    Tick(2);
    PressFilterTab();
    Tick(2);
    ASSERT_EQ(root->GetMode(), MODE_PROGEDIT);
    if (c.knobDrivesCutoff) root->GetHighLevelParamSection()->SetValue(hilvl::SubTargetID(1, 0), cutoffTarget);
    const int before = EditedCutoff();
    DragCutoff();
    const int cutoff = EditedCutoff();
    ASSERT_NE(cutoff, before) << "the drag edited nothing";
    EnterTempoWithReturn(c.typed);
    ASSERT_EQ(TempoShown(), c.shown);
    ASSERT_TRUE(InstrumentFollowed()) << "the instrument did not hear the edits";

    PressProg();
    ASSERT_TRUE(layer->GetTabControl(kSetProgEasyEdit)->IsVisible());
    ASSERT_EQ(root->GetMode(), MODE_PROGEDIT) << "the Easy-Edit set keeps the mode it was reached in";
    ASSERT_TRUE(ChooseUtility(1079)) << "the Easy-Edit set offers no \"Store Current Setting to Preset...\"";
    PressDialogOk();
    ASSERT_EQ(layer->GetModalTabControl(), nullptr) << "the dialog stayed";
    EXPECT_EQ(root->GetHighLevelParamSection()->GetValue(hilvl::SubTargetID(1, 0)),
              c.knobDrivesCutoff ? cutoffTarget : 0);

    EXPECT_EQ(TempoShown(), c.shown);
    PressProg();
    CPvlControl* bar = CutoffBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible()) << "the Filter page is not back";
    EXPECT_EQ(bar->GetValue(), cutoff) << "before the drag " << before;
    EXPECT_EQ(EditedCutoff(), cutoff);
    InstrumentFollowed();
    EXPECT_EQ(FirstImageDifference(Image(), InstrumentImage(teska).data()), "");
  }
}

// Every Utility item that runs no model command, each chosen where the editor offers it, after a
// program edit and answered OK (its dialog's button, its question, or a file under this build):
// the program keeps the edit and the instrument's memory is the editor's.
TEST_F(StorePresetWine, UtilityItemsWithoutACommandKeepTheInstrumentsMemoryTheEditors) {
  enum Where { kEasyEdit, kFilterPage, kGlobalSetup };
  const std::string file = BuildFolder("store-preset-files") + "\\Everything.TSKall";
  ::DeleteFileA(file.c_str());
  PvlSetFileDialogAnswererForTest([&file](const PvlFileDialogRequest&) {
    PvlFileDialogAnswer answer;
    answer.kind = PvlFileDialogAnswer::Kind::Chosen;
    answer.path = file;
    answer.filterIndex = 0;  // "All Data" in both lists
    return answer;
  });
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  struct Case {
    const char* name;
    unsigned item;
    Where where;
    bool dialog;  // a dialog of the editor's own, closed with its OK
  } cases[] = {
      {"Store Current Setting to Preset...", 1079, kEasyEdit, true},
      {"Save Preset...", 1078, kEasyEdit, false},
      {"All Sound Off", 1074, kEasyEdit, false},
      {"Save...", 1008, kFilterPage, false},
      {"Select Auto Load File... (the file Save... wrote)", 1075, kGlobalSetup, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer->GoToPage(MODE_PROGEDIT, kFilterTab, 0);
    Tick(2);
    DragCutoff();
    const int cutoff = EditedCutoff();
    ASSERT_TRUE(InstrumentFollowed()) << "the instrument did not hear the edit";
    if (c.where == kEasyEdit) PressProg();
    if (c.where == kGlobalSetup) Press(layer->FindControl(kModeGlobal, kButtonGlobal));
    Tick(2);
    ASSERT_TRUE(ChooseUtility(c.item)) << "not offered there";
    if (c.dialog) PressDialogOk();
    Tick(2);
    ASSERT_EQ(layer->GetModalTabControl(), nullptr) << "a dialog stayed";
    EXPECT_EQ(EditedCutoff(), cutoff);
    InstrumentFollowed();
    EXPECT_EQ(FirstImageDifference(Image(), InstrumentImage(teska).data()), "");
    if (c.where == kEasyEdit) PressProg();  // back to the Program set
  }
  for (const PvlMessageBoxRequest& asked : boxes.Asked()) EXPECT_EQ(asked.text, "Save Preset ?");
  EXPECT_EQ(boxes.Asked().size(), 1u);
  EXPECT_EQ(root->GetSetupSection()->GetValueText(CSetupSectionImpl::kAutoLoadFileName).Long(), file);
  ::DeleteFileA(file.c_str());
}

}  // namespace
}  // namespace N58237

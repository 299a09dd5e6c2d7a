// The page framework's layers in a hidden window on a model root: bound controls write their
// section and follow the model on the next tick, pages stack into mode pages and sub-pages, and
// selector clicks become browser requests.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/frame/ToneAdjustPage.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlWindow.h"
#include "link/root/RemoteSynthImpl.h"
#include "model/StringConverter.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ManualDispatch.h"

namespace N58237 {
namespace {

class Page : public EditTabPageLayerBase {
 public:
  using EditTabPageLayerBase::EditTabPageLayerBase;
  int updates = 0;
  void OnControlUpdated(CPvlControl*, ISection*, int) override { ++updates; }
};

// The main window as pages see it: records the browser requests.
class MainWindow : public ZuLayerBase, public IBrowserRequestTarget {
 public:
  void PostSelectBrowserRequest(int type, int kind, int id) override { Note("select", type, kind, id); }
  void PostParamBrowserRequest(int type, int kind, int id) override { Note("param", type, kind, id); }
  void Note(const char* what, int type, int kind, int id) {
    log.push_back(std::string(what) + " " + std::to_string(type) + " " + std::to_string(kind) + " " +
                  std::to_string(id));
  }
  std::vector<std::string> log;
};

class FrameWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800, kHeight = 600;

  void SetUp() override {
    ASSERT_TRUE(CBitmapCache::CreateInstance());
    ASSERT_TRUE(CFontCache::CreateInstance());
    RemoteSynthEnvironment env;
    env.dispatcher = &dispatch;
    env.createLink = [](IAsyncDispatch*) { return static_cast<IRemoteMIDI*>(new CFakeRemoteMIDI); };
    root.reset(CreateRemoteSynth(nullptr, env));
    ASSERT_NE(root, nullptr);
    dispatch.PumpAll();
    ASSERT_TRUE(window.Create("frame", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
  }
  void TearDown() override {
    window.Destroy();
    root.reset();
    CFontCache::ReleaseInstance();
    CBitmapCache::ReleaseInstance();
  }

  // A numeric program row with a converter, a range of at least 10 and no protection or hiding,
  // and the section that owns it.
  int NumericProgramRow(ISection** owner, ParamInfo* out) {
    for (int id = 0; id < 0x2000; ++id) {
      ISection* section = ResolveSectionKind(root.get(), SK_PROGEDIT, id);
      ParamInfo row{};
      if (section == nullptr || !section->GetParamInfoByID(id, &row)) continue;
      if (row.type != PT_NUMBER || row.converter == nullptr) continue;
      if (row.flags != 0 || row.maxValue - row.minValue < 10) continue;
      *owner = section;
      *out = row;
      return id;
    }
    return -1;
  }

  std::unique_ptr<Page> MakePage(int kind = SK_PROGEDIT) {
    auto page = std::make_unique<Page>(root.get(), kind);
    EXPECT_TRUE(page->CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
    page->Show(false);
    return page;
  }

  // The knob shows the value text cut to the length its layout measured (min and max - 1).
  static bool ShowsText(CPvlControl* control, const std::string& text) {
    const std::string shown = control->GetText() != nullptr ? control->GetText() : "";
    return !shown.empty() && text.compare(0, shown.size(), shown) == 0;
  }
  static std::string LongText(const ParamInfo& row, int value) {
    std::string text = row.converter->ToString(value).Long();
    return text.substr(0, text.find('\0'));
  }

  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
  guitest::RecordingWindow window;
};

TEST_F(FrameWindowTest, BoundKnobWritesItsSectionAndFollowsTheModelOnTheNextTick) {
  ISection* section = nullptr;
  ParamInfo row{};
  const int id = NumericProgramRow(&section, &row);
  ASSERT_NE(id, -1);
  std::unique_ptr<Page> page = MakePage();
  ZuControlCreater factory;
  ZuKnob* knob = factory.CreateKnob(20, 20, row.minValue, row.maxValue, row.defaultValue, 0, 4, id);
  ASSERT_NE(knob, nullptr);
  ASSERT_TRUE(page->AddControl(knob, false));
  EXPECT_FALSE(page->AddControl(knob, false)) << "a child is added once";
  knob->SetOwner(page.get());
  page->Bind(knob, SK_PROGEDIT, id);
  page->RefreshControl(knob, true);
  const int start = section->GetValue(id);
  EXPECT_EQ(knob->GetValue(), start);
  EXPECT_EQ(knob->GetMin(), row.minValue);
  EXPECT_EQ(knob->GetMax(), row.maxValue);
  EXPECT_TRUE(ShowsText(knob, LongText(row, start)));

  // The user's edit goes to the section (and its image) at once; the knob shows it after the tick.
  const int edited = start == row.maxValue ? row.minValue : start + 1;
  page->OnControlValueChanged(knob, edited);
  EXPECT_EQ(section->GetValue(id), edited);
  dispatch.PumpAll();
  EXPECT_EQ(knob->GetValue(), start) << "no refresh in the middle of a change";
  page->Tick(16);
  EXPECT_EQ(knob->GetValue(), edited);
  EXPECT_TRUE(ShowsText(knob, LongText(row, edited)));

  // A model change takes the same way.
  const int fromModel = edited == row.maxValue ? row.minValue : edited + 1;
  section->SetValue(id, fromModel);
  dispatch.PumpAll();
  EXPECT_EQ(knob->GetValue(), edited);
  page->Tick(16);
  EXPECT_EQ(knob->GetValue(), fromModel);

  // A sound's new data refreshes every control at once, without the queue.
  section->SetValueEx(id, start, 0, 0);
  page->OnSoundDataChanged(root.get(), 2, SoundDesignation{0, 0});
  EXPECT_EQ(knob->GetValue(), start);

  // A section change while hidden waits for Show, which repaints fully.
  page->Tick(16);
  page->Hide(false);
  section->SetValueEx(id, edited, 0, 0);
  page->OnSectionChanged(section);
  page->Tick(16);
  EXPECT_EQ(knob->GetValue(), start);
  EXPECT_FALSE(page->RepaintPending());
  page->Show(false);
  EXPECT_EQ(knob->GetValue(), edited);
  EXPECT_TRUE(page->RepaintPending());
  page->Tick(16);
  EXPECT_FALSE(page->RepaintPending());

  // An audition end asks for the repaint at once, before its queued notice is handled.
  page->OnAuditionChanged(root.get(), false);
  EXPECT_TRUE(page->RepaintPending());

  page->Destroy();
}

}  // namespace
}  // namespace N58237

// The graph binders on a page in a hidden window over a model root: the proxies are real bound
// controls below the page, the graph follows the model through them on the next tick, and an edit
// on the graph writes the parameters.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlWindow.h"
#include "gui/graphs/WyCtrlArpPat.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/pages/PageGraphBinders.h"
#include "link/root/RemoteSynthImpl.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ManualDispatch.h"

namespace N58237 {
namespace {

class PagesWindowTest : public ::testing::Test {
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
    ASSERT_TRUE(window.Create("pages", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
    page = std::make_unique<EditTabPageLayerBase>(root.get(), SK_PROGEDIT);
    ASSERT_TRUE(page->CreateAsTabPage(TabPageDescription{kWidth, kHeight, nullptr}, &window));
    page->Show(false);
  }
  void TearDown() override {
    if (page) {
      window.RemoveLayer(page.get(), false);
      page->Destroy();
      page.reset();
    }
    window.Destroy();
    root.reset();
    CFontCache::ReleaseInstance();
    CBitmapCache::ReleaseInstance();
  }
  ISection* Section(int kind, int id) { return ResolveSectionKind(root.get(), kind, id); }
  // The model's change reaches the page on its next tick.
  void Settle() {
    dispatch.PumpAll();
    page->Tick(16);
  }

  CManualDispatch dispatch;
  std::unique_ptr<CRemoteSynthImpl> root;
  guitest::RecordingWindow window;
  std::unique_ptr<EditTabPageLayerBase> page;
};

TEST_F(PagesWindowTest, EnvelopeFollowsItsProxiesAndWritesEdits) {
  const EnvelopeRules rules = FilterEgRules(0);
  ISection* section = Section(SK_PROGEDIT, rules.levels[3]);
  ASSERT_NE(section, nullptr);
  section->SetValue(rules.levels[3], -99);
  ZuControlCreater factory;
  CWyCtrlEnvelopeGraph* graph = factory.CreateLargeEnvelopeGraph(20, 20, 1, 80300);
  ASSERT_TRUE(page->AddControl(graph, false));
  auto* binder = new ZuEnvelopeGraphBinderImpl(page.get(), graph, rules);
  page->AddEnvelopeBinder(binder);
  // The page's refresh after building brings the graph up to date through the proxies.
  page->RefreshBoundControls(true);

  // Every parameter has a bound, zero-size proxy below the page, keyed by ParamID and sub-id.
  for (const ProxySpec& spec : rules.Proxies()) {
    CPvlControl* proxy = page->FindControl(spec.paramId, spec.subId);
    ASSERT_NE(proxy, nullptr) << spec.paramId;
    EXPECT_EQ(typeid(*proxy), typeid(CWyCtrlHorizontalValueBar));
    EXPECT_GE(proxy->GetBounds().top, 1000);
    EXPECT_EQ(proxy->GetBounds().right - proxy->GetBounds().left, 0);
    EXPECT_EQ(page->FindBindingOf(proxy).paramId, spec.paramId);
  }
  // The graph shows the model's sustain level, heard through its proxy: points 3 and 4.
  EnvelopePoint point;
  ASSERT_TRUE(graph->GetPoint(&point, 3));
  EXPECT_EQ(point.level, 0);
  ASSERT_TRUE(graph->GetPoint(&point, 4));
  EXPECT_EQ(point.level, 0);

  // A model change shows after the tick, not before.
  section->SetValue(rules.levels[3], 99);
  dispatch.PumpAll();
  graph->GetPoint(&point, 3);
  EXPECT_EQ(point.level, 0);
  page->Tick(16);
  graph->GetPoint(&point, 3);
  EXPECT_EQ(point.level, 198);
  graph->GetPoint(&point, 4);
  EXPECT_EQ(point.level, 198);

  // The user's drag of point 2 writes its level and time.
  const EnvelopePoint drag{2, 109, 40};
  page->OnControlDataChanged(graph, &drag);
  EXPECT_EQ(section->GetValue(rules.levels[2]), 10);
  EXPECT_EQ(section->GetValue(rules.times[2]), 20);
}

TEST_F(PagesWindowTest, ArpPatternCopiesUserRecordsOnly) {
  ZuControlCreater factory;
  auto* graph = new CWyCtrlArpPat();
  ASSERT_TRUE(page->AddControl(graph, false));
  const int id = ArpPatternParamForLayout(0x12400);
  std::vector<size_t> asked;
  auto* binder =
      new ZuArpPatternBinderImpl(page.get(), graph, ArpPatternRules{id, SK_PROGPLAY}, [&](size_t offset, uint8_t* out) {
        asked.push_back(offset);
        std::memset(out, 0x11, ArpPatternView::kRecordBytes);
        return true;
      });
  page->AddArpPatternBinder(binder);
  page->RefreshBoundControls(true);
  ISection* section = Section(SK_PROGPLAY, id);
  ASSERT_NE(section, nullptr);
  ParamInfo row{};
  ASSERT_TRUE(section->GetParamInfoByID(id, &row));
  if (row.maxValue >= 6) {
    section->SetValue(id, 6);
    Settle();
    EXPECT_EQ(binder->View().number, 6);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 424u);
    EXPECT_EQ(binder->View().record[0], 0x11);
  }
  asked.clear();
  section->SetValue(id, 2);
  Settle();
  EXPECT_EQ(binder->View().number, 2);
  EXPECT_TRUE(asked.empty());  // a preset keeps the record shown
}

}  // namespace
}  // namespace N58237

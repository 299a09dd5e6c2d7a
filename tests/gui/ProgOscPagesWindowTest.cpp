// The Program Pitch, Filter and Amp pages on the page bench (main-tab pages over a model root): their controls where
// the page puts them, their sub-tabs, graph edits that write the parameters, model changes that reach the controls, the
// routing and mode enables, the key-track ordering and the picker a multisample selector opens.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/BindingRules.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/framework/PvlWindow.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
#include "gui/pages/ProgAmpLayer.h"
#include "gui/pages/ProgFilterLayer.h"
#include "gui/pages/ProgOscPageRules.h"
#include "gui/pages/ProgPitchLayer.h"
#include "link/root/RemoteSynthImpl.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

namespace p = ids::ProgOSC;

// A tab bar's holder for a page: the browser requests a selector click posts.
class Holder : public CPvlWindowLayer, public IBrowserRequestTarget {
 public:
  void PostSelectBrowserRequest(int type, int kind, int paramId) override { requests.push_back({type, kind, paramId}); }
  void PostParamBrowserRequest(int type, int kind, int paramId) override { requests.push_back({type, kind, paramId}); }
  struct Request {
    int type, kind, paramId;
  };
  std::vector<Request> requests;
};

// Records the pictures drawn: place, source row and opacity.
class RecordingContext : public CPvlDrawContext {
 public:
  RecordingContext() : CPvlDrawContext(nullptr) {}
  struct Draw {
    int x, y, sy;
    float alpha;
  };
  void DrawBmp(int x, int y, int, int, CPvlBmp*, int, int sy) override { draws.push_back({x, y, sy, 1.0f}); }
  void DrawBmpAlpha(int x, int y, int, int, CPvlBmp*, float alpha, int, int sy) override {
    draws.push_back({x, y, sy, alpha});
  }
  std::vector<Draw> draws;
};

class OscPagesWine : public ::testing::Test {
 protected:
  template <typename T>
  T* Build() {
    T* page = bench.Build<T>(bench.Synth());
    EXPECT_NE(page, nullptr);
    return page;
  }
  void Set(int id, int value) { bench.Set(SK_PROGEDIT, id, value); }
  int Get(int id) { return bench.Get(SK_PROGEDIT, id); }
  void Tick() { bench.Tick(); }
  static ::testing::AssertionResult At(const CPvlControl* control, int x, int y) {
    return PageBench::At(control, x, y);
  }
  // A graph's place is its plot's corner: its bounds reach half a handle (2 pixels) beyond it.
  static ::testing::AssertionResult GraphAt(const CPvlControl* control, int x, int y) {
    if (control == nullptr) return ::testing::AssertionFailure() << "no control";
    const PvlRect& r = control->GetBounds();
    if (r.left + 2 == x && r.top + 2 == y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "plot at " << r.left + 2 << "," << r.top + 2;
  }
  // Presses the graph's point, moves by (dx, dy) and lets go, through the window.
  void DragPoint(CPvlControl* graph, pvlgraph::GraphPos point, int dx, int dy) {
    const PvlRect& page = graph->GetParentLayer()->GetRect();
    const int x = page.left + graph->GetBounds().left + point.x, y = page.top + graph->GetBounds().top + point.y;
    HWND window = bench.Window().GetHandle();
    guitest::PostAt(window, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    guitest::PostAt(window, WM_MOUSEMOVE, x + dx, y + dy, MK_LBUTTON);
    guitest::PostAt(window, WM_LBUTTONUP, x + dx, y + dy);
  }

  PageBench bench;
};

std::vector<int> MenuIds(ProgEditLayer* page) {
  std::vector<UtilityMenuItem> items;
  page->GetMenuItems(items);
  std::vector<int> ids;
  for (const UtilityMenuItem& item : items) ids.push_back(item.id);
  return ids;
}

TEST_F(OscPagesWine, EachPageBuildsItsControlsSubTabsAndMenu) {
  ProgPitchLayer* pitch = Build<ProgPitchLayer>();
  ProgFilterLayer* filter = Build<ProgFilterLayer>();
  ProgAmpLayer* amp = Build<ProgAmpLayer>();

  for (int k = 0; k < 8; ++k) {
    const MultisampleSlotIds osc1 = MultisampleSlot(0, k), osc2 = MultisampleSlot(1, k);
    EXPECT_TRUE(At(pitch->FindControl(osc1.on, 0), 34, 26 + 13 * k)) << k;
    EXPECT_TRUE(At(pitch->FindControl(osc2.on, 0), 346, 26 + 13 * k)) << k;
    EXPECT_TRUE(At(pitch->FindControl(osc2.type, 0), 362, 26 + 13 * k)) << k;
    EXPECT_TRUE(At(pitch->FindControl(osc2.multisample, 0), 434, 26 + 13 * k)) << k;
  }
  EXPECT_TRUE(GraphAt(pitch->FindControl(ProgPitchLayer::kPitchEgGraphId, 0), 653, 44));

  EXPECT_TRUE(At(filter->FindControl(p::kOsc1FilterRouting, 0), 63, 29));
  EXPECT_TRUE(At(filter->FindControl(p::kOsc2FilterRouting, 0), 463, 29));
  const int curves[4][2] = {{288, 16}, {288, 74}, {688, 16}, {688, 74}};
  for (int g = 0; g < 4; ++g) {
    EXPECT_TRUE(GraphAt(filter->FindControl(kFilterCurveGraphId + g, 0), curves[g][0], curves[g][1])) << g;
    EXPECT_TRUE(At(filter->FindControl(FilterCurve(g).type, 0), curves[g][0] - 66, curves[g][1])) << g;
  }
  EXPECT_TRUE(GraphAt(filter->FindControl(kFilterEgGraphId, 0), 21, 54));
  EXPECT_TRUE(GraphAt(filter->FindControl(kFilterEgGraphId + 1, 0), 421, 54));

  const int ampRows[] = {p::kOsc1Drive, p::kOsc1LowBoost, p::kOsc1Level, p::kOsc1Pan};
  for (int j = 0; j < 4; ++j) {
    const int id = ampRows[j];
    EXPECT_TRUE(At(amp->FindControl(id, 0), 89, 35 + 18 * j)) << j;
    EXPECT_TRUE(At(amp->FindControl(id + 0x1000, 0), 489, 35 + 18 * j)) << j;
  }
  EXPECT_TRUE(GraphAt(amp->FindControl(kAmpEgGraphId, 0), 247, 40));
  EXPECT_TRUE(GraphAt(amp->FindControl(kAmpEgGraphId + 1, 0), 648, 40));

  // The sub-tab pages, one per layout, and the oscillator each edits.
  struct Case {
    ProgEditLayer* page;
    int tabs;
    std::vector<int> groups;
  } cases[] = {
      {pitch, 5, {1, 1, 2, 2, 0}},
      {filter, 8, {1, 1, 1, 1, 2, 2, 2, 2}},
      {amp, 7, {1, 1, 1, 2, 2, 2, 0}},
  };
  std::vector<UtilityMenuItem> shared;
  AppendMenuItems(MenuPage::kProgPitch, shared);
  for (const Case& c : cases) {
    CTabControl* bar = c.page->GetSubTabControl();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetPageCount(), c.tabs);
    for (int t = 0; t < c.tabs; ++t) {
      bar->SelectTab(t);
      EXPECT_EQ(c.page->GetOscGroup(), c.groups[t]) << t;
    }
    bar->SelectTab(0);
    EXPECT_EQ(MenuIds(c.page).size(), shared.size());
    EXPECT_EQ(MenuIds(c.page), MenuIds(pitch));
    EXPECT_EQ(PageBench::Overlaps(c.page), std::vector<std::string>{});
  }
}

TEST_F(OscPagesWine, EnvelopeDragsWriteTheirPointsOnly) {
  ProgPitchLayer* pitch = Build<ProgPitchLayer>();
  ProgAmpLayer* amp = Build<ProgAmpLayer>();
  auto snapshot = [&](std::initializer_list<int> ids) {
    std::vector<int> v;
    for (int id : ids) v.push_back(Get(id));
    return v;
  };
  const auto pitchIds = {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107};
  const std::vector<int> before = snapshot(pitchIds);
  CPvlControl* graph = pitch->FindControl(ProgPitchLayer::kPitchEgGraphId, 0);
  ASSERT_NE(graph, nullptr);
  // Point 4 is tied to nothing.
  const EnvelopePoint free{4, 150, 80};
  pitch->OnControlDataChanged(graph, &free);
  EXPECT_EQ(snapshot(pitchIds), before);
  // Point 1: level (bipolar, 99 the centre) and time.
  const EnvelopePoint one{1, 129, 40};
  pitch->OnControlDataChanged(graph, &one);
  EXPECT_EQ(Get(0x102), 30);
  EXPECT_EQ(Get(0x101), 20);
  std::vector<int> expected = before;
  expected[1] = 20, expected[2] = 30;
  EXPECT_EQ(snapshot(pitchIds), expected);

  const auto ampIds = {0xD00, 0xD01, 0xD02, 0xD03, 0xD04, 0xD05, 0xD06, 0xD07};
  CPvlControl* ampGraph = amp->FindControl(kAmpEgGraphId, 0);
  ASSERT_NE(ampGraph, nullptr);
  std::vector<int> ampBefore = snapshot(ampIds);
  const EnvelopePoint release{5, 0, 60};
  amp->OnControlDataChanged(ampGraph, &release);
  std::vector<int> ampAfter = snapshot(ampIds);
  int changed = 0;
  for (size_t i = 0; i < ampAfter.size(); ++i) changed += ampAfter[i] != ampBefore[i] && i != 7;
  EXPECT_EQ(changed, 0) << "point 5 writes only the release time";
  EXPECT_EQ(Get(0xD07), 30);
  ampBefore = ampAfter;
  const EnvelopePoint two{2, 40, 50};
  amp->OnControlDataChanged(ampGraph, &two);
  ampAfter = snapshot(ampIds);
  changed = 0;
  for (size_t i = 0; i < ampAfter.size(); ++i) changed += ampAfter[i] != ampBefore[i];
  EXPECT_LE(changed, 2);
  EXPECT_EQ(Get(0xD04), 20);
  EXPECT_EQ(Get(0xD03), 25);
}

TEST_F(OscPagesWine, FilterCurveDragWritesAndShowsCutoffAndResonance) {
  // Filter B and OSC2 take values only where the program has them.
  Set(p::kOscMode, 1);
  Set(p::kOsc1FilterRouting, 1);
  Set(p::kOsc2FilterRouting, 1);
  ProgFilterLayer* filter = Build<ProgFilterLayer>();
  Set(p::kOsc1Filter2Fixed, 1);
  CWyCtrlFilterGraph* curve = filter->GetFilterGraph(1);
  ASSERT_NE(curve, nullptr);
  struct Case {
    int position, level, cutoff, resonance, shownLevel;
  } cases[] = {{198, 150, 99, 51, 150}, {60, 50, 30, 0, 99}};
  for (const Case& c : cases) {
    const FilterPoint drag{0, c.level, c.position, 0};
    filter->OnControlDataChanged(curve, &drag);
    EXPECT_EQ(Get(p::kOsc1Filter2Cutoff), c.cutoff);
    EXPECT_EQ(Get(p::kOsc1Filter2Resonance), c.resonance);
    FilterPoint shown{};
    ASSERT_TRUE(curve->GetPoint(&shown, 0));
    EXPECT_EQ(shown.position, c.position);
    EXPECT_EQ(shown.level, c.shownLevel);
    EXPECT_EQ(shown.fixed, 1) << "the fixed flag is read back from the model";
  }
  // The model's changes move the handle and the type at once (the page hears them synchronously).
  Set(p::kOsc2Filter1Cutoff, 10);
  Set(p::kOsc2Filter1Resonance, 5);
  Set(p::kOsc2Filter1Type, 2);
  FilterPoint shown{};
  ASSERT_TRUE(filter->GetFilterGraph(2)->GetPoint(&shown, 0));
  EXPECT_EQ(shown.position, 20);
  EXPECT_EQ(shown.level, 104);
  EXPECT_EQ(filter->GetFilterGraph(2)->GetFilterType(), 2);
}

// After a plain click a value bar and an envelope graph take the arrow keys: the bar steps its
// value, the graph moves the point it was clicked on.
TEST_F(OscPagesWine, AClickedBarOrGraphTakesTheArrowKeys) {
  // The envelope's levels below their top, so that a key can raise the point.
  for (int level : {p::kOsc1AmpEgAttackLevel, p::kOsc1AmpEgBreakLevel, p::kOsc1AmpEgSustainLevel}) Set(level, 50);
  ProgAmpLayer* amp = Build<ProgAmpLayer>();
  const int drive = p::kOsc1Drive;
  CPvlControl* bar = amp->FindControl(drive, 0);
  ASSERT_NE(bar, nullptr);
  bench.Press(bar);
  Tick();
  const int pressed = Get(drive);
  // Each key steps from the value shown, which the page sets back on its tick.
  for (const auto& [key, step] : {std::pair{VK_UP, 1}, std::pair{VK_DOWN, 0}, std::pair{VK_DOWN, -1}}) {
    bench.Key(key);
    EXPECT_EQ(Get(drive), pressed + step);
    Tick();
  }

  auto* graph = dynamic_cast<CWyCtrlEnvelopeGraph*>(amp->FindControl(kAmpEgGraphId, 0));
  ASSERT_NE(graph, nullptr);
  auto egRows = [&] {
    std::vector<int> v;
    for (int id = 0xD00; id <= 0xD07; ++id) v.push_back(Get(id));
    return v;
  };
  ASSERT_GT(graph->Positions().size(), 2u);
  DragPoint(graph, graph->Positions()[2], 0, 0);  // a click on point 2
  Tick();
  const std::vector<int> before = egRows();
  for (int i = 0; i < 2; ++i) {  // a step of the picture may be half a step of the row
    bench.Key(VK_UP);
    Tick();
  }
  EXPECT_NE(egRows(), before) << "the arrow keys moved nothing";
}

TEST_F(OscPagesWine, DragsThroughTheWindowReachTheModel) {
  Set(p::kOscMode, 1);
  Set(p::kOsc2FilterRouting, 1);
  ProgFilterLayer* filter = Build<ProgFilterLayer>();
  // OSC2 Filter B's handle, dragged left and up: a lower cutoff and some resonance.
  CWyCtrlFilterGraph* curve = filter->GetFilterGraph(3);
  ASSERT_NE(curve, nullptr);
  const int cutoff = Get(p::kOsc2Filter2Cutoff);
  DragPoint(curve, curve->Position(0), -20, -10);
  EXPECT_LT(Get(p::kOsc2Filter2Cutoff), cutoff);
  EXPECT_GT(Get(p::kOsc2Filter2Resonance), 0);
  FilterPoint shown{};
  ASSERT_TRUE(curve->GetPoint(&shown, 0));
  EXPECT_EQ(shown.position, Get(p::kOsc2Filter2Cutoff) * 2);
  EXPECT_EQ(shown.level, Get(p::kOsc2Filter2Resonance) + 99);

  // The Filter EGs: point 1 writes its level and time.
  for (int osc = 0; osc < 2; ++osc) {
    CPvlControl* eg = filter->FindControl(kFilterEgGraphId + osc, 0);
    ASSERT_NE(eg, nullptr);
    const EnvelopePoint one{1, 129, 40};
    filter->OnControlDataChanged(eg, &one);
    EXPECT_EQ(Get(p::kOsc1FilterEgStartLevel + 0x1000 * osc + 2), 30) << osc;
    EXPECT_EQ(Get(p::kOsc1FilterEgStartLevel + 0x1000 * osc + 1), 20) << osc;
  }
}

TEST_F(OscPagesWine, SectionChangesReachTheControlsOnTheNextTick) {
  Set(p::kOscMode, 1);
  ProgAmpLayer* amp = Build<ProgAmpLayer>();
  ProgPitchLayer* pitch = Build<ProgPitchLayer>();
  Set(p::kOsc2Drive, 77);
  Set(p::kOsc1Zone3Switch, 1);
  Tick();
  EXPECT_EQ(amp->FindControl(p::kOsc2Drive, 0)->GetValue(), 77);
  EXPECT_EQ(pitch->FindControl(p::kOsc1Zone3Switch, 0)->GetValue(), 1);
}

TEST_F(OscPagesWine, RoutingAndModeGreyFilterBAndOsc2) {
  Set(p::kOscMode, 1);
  ProgFilterLayer* filter = Build<ProgFilterLayer>();
  ProgAmpLayer* amp = Build<ProgAmpLayer>();
  auto enabled = [&](CTabPageLayer* page, int id) {
    CPvlControl* c = page->FindControl(id, 0);
    return c != nullptr && c->IsEnabled();
  };
  // Routing: Single and 24dB(4Pole) have no filter B.
  for (int routing = 0; routing < 4; ++routing) {
    for (int osc = 0; osc < 2; ++osc) {
      Set(FilterRoutingParam(osc), routing);
      Tick();
      const bool on = routing == 1 || routing == 2;
      EXPECT_EQ(enabled(filter, FilterCurve(2 * osc + 1).type), on) << osc << "/" << routing;
      EXPECT_EQ(enabled(filter, kFilterCurveGraphId + 2 * osc + 1), on) << osc << "/" << routing;
      EXPECT_TRUE(enabled(filter, FilterCurve(2 * osc).type));
    }
  }
  Set(p::kOsc2FilterRouting, 1);
  // Mode: Single and Drums grey every OSC2 control of both upper parts; Double brings them back.
  for (int mode : {0, 2, 1, 3}) {
    Set(p::kOscMode, mode);
    Tick();
    const bool osc2 = mode == 1 || mode == 3;
    for (int id : FilterOsc2Controls()) EXPECT_EQ(enabled(filter, id), osc2) << mode << " " << id;
    for (int id : AmpOsc2Controls()) EXPECT_EQ(enabled(amp, id), osc2) << mode << " " << id;
    EXPECT_TRUE(enabled(filter, p::kOsc1FilterRouting));
    EXPECT_TRUE(enabled(amp, p::kOsc1Pan));
  }
}

TEST_F(OscPagesWine, RoutingPictureShowsTheFrameAndDimsAnAbsentOsc2) {
  ProgFilterLayer* filter = Build<ProgFilterLayer>();
  const int frameH = bench.Context().Bitmap("Image_FilterRouting")->GetHeight() / 4;
  struct Case {
    int mode, routing1, routing2;
    float osc2Alpha;
  } cases[] = {{0, 2, 0, 0.3f}, {2, 3, 0, 0.3f}, {1, 1, 2, 1.0f}, {3, 0, 3, 1.0f}};
  for (const Case& c : cases) {
    Set(p::kOscMode, c.mode);
    Set(p::kOsc1FilterRouting, c.routing1);
    Set(p::kOsc2FilterRouting, c.routing2);
    Tick();
    RecordingContext context;
    filter->PaintOverlay(&context);
    ASSERT_EQ(context.draws.size(), 2u);
    EXPECT_EQ(context.draws[0].x, 166);
    EXPECT_EQ(context.draws[0].y, 5);
    EXPECT_EQ(context.draws[0].sy, c.routing1 * frameH) << c.mode;
    EXPECT_FLOAT_EQ(context.draws[0].alpha, 1.0f);
    EXPECT_EQ(context.draws[1].x, 566);
    EXPECT_FLOAT_EQ(context.draws[1].alpha, c.osc2Alpha) << c.mode;
    EXPECT_EQ(context.draws[1].sy, Get(p::kOsc2FilterRouting) * frameH) << c.mode;
  }
  // A routing change asks the shown page for a repaint, which draws the new frame.
  filter->ClearRepaint();
  Set(p::kOsc1FilterRouting, 1);
  EXPECT_TRUE(filter->RepaintPending());
}

TEST_F(OscPagesWine, KeyTrackKeysStayInOrder) {
  Set(p::kOscMode, 1);  // OSC2's keys take the page's writes only while OSC2 plays
  Build<ProgFilterLayer>();
  Build<ProgAmpLayer>();
  struct Case {
    int low, set, value, expected;
  } cases[] = {
      {p::kOsc1FilterKeyTrackLowKey, p::kOsc1FilterKeyTrackCenterKey, 30, 40},  // centre below low -> low
      {p::kOsc2FilterKeyTrackLowKey, p::kOsc2FilterKeyTrackLowKey, 90, 60},     // low above centre -> centre
      {p::kOsc1AmpKeyTrackLowKey, p::kOsc1AmpKeyTrackLowKey, 70, 60},
      {p::kOsc2AmpKeyTrackLowKey, p::kOsc2AmpKeyTrackHighKey, 50, 60},    // high below centre -> centre
      {p::kOsc1AmpKeyTrackLowKey, p::kOsc1AmpKeyTrackCenterKey, 65, 65},  // in order: kept
  };
  for (const Case& c : cases) {
    Set(c.low, 40);
    Set(c.low + 1, 60);
    Set(c.low + 2, 80);
    Set(c.set, c.value);
    EXPECT_EQ(Get(c.set), c.expected) << std::hex << c.set;
  }
}

TEST_F(OscPagesWine, MultisampleSelectorAsksTheModeAtTheClick) {
  Set(p::kOscMode, 0);
  ProgPitchLayer* pitch = Build<ProgPitchLayer>();
  // The page in a tab bar whose holder takes the picker requests, as the main window holds it.
  Holder holder;
  ASSERT_TRUE(holder.Create(0, 0, PageBench::kWidth, PageBench::kHeight, nullptr));
  TabControlParams params{};
  params.tabWidth = 76;
  params.tabHeight = 33;
  auto* tabs = new CTabControl();
  tabs->Create(&params, -1, 0);
  holder.AddControl(tabs, false);
  tabs->AddPage(nullptr, pitch);
  CPvlControl* selector = pitch->FindControl(MultisampleSlot(0, 2).multisample, 0);
  ASSERT_NE(selector, nullptr);
  // Switched to Drums after the page was built: the drum-kit picker.
  Set(p::kOscMode, 2);
  Tick();
  pitch->OnControlLButtonDown(selector, 0, 0, 0);
  Set(p::kOscMode, 1);
  Tick();
  pitch->OnControlLButtonDown(selector, 0, 0, 0);
  ASSERT_EQ(holder.requests.size(), 2u);
  EXPECT_EQ(holder.requests[0].type, SoundSelectorBrowserType(0));
  EXPECT_EQ(holder.requests[1].type, SoundSelectorBrowserType(3));
  EXPECT_EQ(holder.requests[0].paramId, MultisampleSlot(0, 2).multisample);
  EXPECT_EQ(holder.requests[0].kind, SK_PROGEDIT);
}

// The selectors are drawn in the kind of the oscillator mode the page was built in: the drum-kit
// kind for Drums, the multisample kind for Single and Double.
TEST_F(OscPagesWine, MultisampleSelectorsAreBuiltInTheModesKind) {
  for (const int mode : {0, 1, 2}) {
    Set(p::kOscMode, mode);
    ProgPitchLayer* pitch = Build<ProgPitchLayer>();
    for (int osc = 0; osc < 2; ++osc) {
      for (int k = 0; k < 8; ++k) {
        auto* selector = dynamic_cast<ZuSelectorBase*>(pitch->FindControl(MultisampleSlot(osc, k).multisample, 0));
        ASSERT_NE(selector, nullptr) << mode << " " << osc << " " << k;
        EXPECT_EQ(selector->GetKind(), mode == 2 ? 0 : 3) << mode << " " << osc << " " << k;
      }
    }
  }
}

}  // namespace
}  // namespace N58237

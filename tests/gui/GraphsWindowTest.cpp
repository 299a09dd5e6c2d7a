// The envelope and filter graphs in a window, made as the control factory makes them (records of
// GraphPresets, pictures from the skin set), driven by posted mouse messages: what they report to a
// recording owner that answers like a page's binder. The layer is saved as graphs_window.png.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/framework/BitmapCache.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlMouse.h"
#include "gui/graphs/GraphPresets.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
#include "tests/gui/WindowTestSupport.h"

namespace {

using guitest::GetPixel;
using guitest::PumpMessages;

// Records every report and writes the reported point back, as the page's binder would.
class Owner : public CPvlControlListener {
 public:
  std::vector<std::string> log;
  std::vector<CPvlControl*> filters;
  void OnControlDataChanged(CPvlControl* c, const void* data) override {
    if (std::find(filters.begin(), filters.end(), c) != filters.end()) {
      const FilterPoint* p = static_cast<const FilterPoint*>(data);
      log.push_back("filter " + std::to_string(p->index) + " " + std::to_string(p->level) + " " +
                    std::to_string(p->position));
    } else {
      const EnvelopePoint* p = static_cast<const EnvelopePoint*>(data);
      log.push_back("env " + std::to_string(p->index) + " " + std::to_string(p->level) + " " + std::to_string(p->time));
    }
    c->SetText(data, true);
  }
  void OnControlBeginEdit(CPvlControl*) override { log.push_back("begin"); }
  void OnControlEndEdit(CPvlControl*) override { log.push_back("end"); }
};

class GraphsWindowTest : public guitest::GdiplusTest {
 protected:
  static constexpr int kWidth = 400, kHeight = 200;

  void SetUp() override {
    GdiplusTest::SetUp();
    cache = CBitmapCache::GetInstance();
    ASSERT_TRUE(window.Create("graphs", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
    ASSERT_TRUE(layer.Create(0, 0, kWidth, kHeight, &window));
    layer.Show(true);
    window.ShowWindow();
    ::SetForegroundWindow(window.GetHandle());
    guitest::FillLayer(&layer, 0xFFD8DCE0);

    // As the factory's CreateLargeEnvelopeGraph (type 1) and CreateEnvelopeGraph (type 0).
    EnvelopeGraphParams large = pvlgraph::LargeEnvelopeParams(1);
    large.x = 20;
    large.y = 20;
    large.background = Skin(pvlgraph::LargeEnvelopeContainer(1));
    large.labelStrip = Skin("PointNameFilterAmpEg");
    ASSERT_TRUE(largeEnv.Create(&large, 101, 0));
    for (const EnvelopePoint& p : pvlgraph::LargeEnvelopeStartPoints(1)) largeEnv.SetPoint(p.index, &p, true);
    EnvelopeGraphParams small = pvlgraph::SmallEnvelopeParams(0);
    small.x = 20;
    small.y = 120;
    ASSERT_TRUE(smallEnv.Create(&small, 102, 0));
    smallEnv.SetReadOnly(true);
    for (const EnvelopePoint& p : pvlgraph::SmallEnvelopeStartPoints(0)) smallEnv.SetPoint(p.index, &p, true);

    // As CreateSmallFilterGraph (editable) and CreateFilterGraph (the overview, display-only).
    FilterGraphParams sf = pvlgraph::SmallFilterParams(0xFF0000FF);
    sf.x = 200;
    sf.y = 20;
    sf.frame = Skin("Container_Graph_Small");
    sf.sourceX = 2;
    sf.sourceY = 2;
    sf.labelStrip = Skin("PointNameFilter");
    ASSERT_TRUE(smallFilter.Create(&sf, 103, 0));
    FilterGraphParams of = pvlgraph::OverviewFilterParams();
    of.x = 200;
    of.y = 120;
    ASSERT_TRUE(overviewFilter.Create(&of, 104, 0));
    overviewFilter.SetReadOnly(true);
    for (CWyCtrlFilterGraph* f : {&smallFilter, &overviewFilter}) {
      f->SetFilterType(0, true);
      for (int i = 0; i < 2; ++i) {
        const FilterPoint p = pvlgraph::FilterStartPoint(i);
        f->SetPoint(i, &p, true);
      }
      owner.filters.push_back(f);
    }
    for (CPvlControl* c : All()) {
      layer.AddControl(c, false);
      c->SetOwner(&owner);
      c->Show(true);
      c->Update(true, false);
    }
  }

  void TearDown() override {
    for (CPvlControl* c : All()) c->Destroy();
    window.RemoveLayer(&layer, false);
    layer.Destroy();
    window.Destroy();
    GdiplusTest::TearDown();
  }

  std::vector<CPvlControl*> All() { return {&largeEnv, &smallEnv, &smallFilter, &overviewFilter}; }
  CPvlBmp* Skin(const char* name) {
    CPvlBmp* bmp = cache->GetBitmap(name);
    EXPECT_NE(bmp, nullptr) << name;
    return bmp;
  }
  void Post(UINT message, int x, int y, WPARAM keys = 0) {
    ::PostMessageA(window.GetHandle(), message, keys, MAKELPARAM(x, y));
    PumpMessages();
  }
  // Window point of a graph position (positions are compared with control-local pointers).
  static POINT At(const CPvlControl& c, pvlgraph::GraphPos p) {
    return {c.GetBounds().left + p.x, c.GetBounds().top + p.y};
  }

  CBitmapCache* cache = nullptr;
  guitest::MouseScope mouse;
  CPvlWindow window;
  CPvlWindowLayer layer;
  Owner owner;
  CWyCtrlEnvelopeGraph largeEnv, smallEnv;
  CWyCtrlRV02FilterGraph smallFilter, overviewFilter;
};

TEST_F(GraphsWindowTest, StartValuesFromTheFactoryRecords) {
  for (CWyCtrlFilterGraph* f : {&smallFilter, &overviewFilter}) {
    FilterPoint p0, p1;
    ASSERT_TRUE(f->GetPoint(&p0, 0));
    ASSERT_TRUE(f->GetPoint(&p1, 1));
    EXPECT_EQ(f->GetFilterType(), 0);
    EXPECT_EQ(p0.level, 99);
    EXPECT_EQ(p0.position, 0);
    EXPECT_EQ(p1.level, 0);
    EXPECT_EQ(p1.position, 50);
  }
  EnvelopePoint e;
  ASSERT_TRUE(smallEnv.GetPoint(&e, 4));
  EXPECT_EQ(e.time, 0);
  EXPECT_EQ(largeEnv.GetBounds().left, 18);
  EXPECT_EQ(largeEnv.GetBounds().Width(), 146);
  EXPECT_FALSE(largeEnv.GetPoint(&e, 6));
  // Records the arithmetic would divide by zero on are refused.
  CWyCtrlEnvelopeGraph bad;
  EnvelopeGraphParams flat = pvlgraph::SmallEnvelopeParams(0);
  flat.maximum = flat.minimum;
  EXPECT_FALSE(bad.Create(&flat, 1, 0));
  flat = pvlgraph::SmallEnvelopeParams(0);
  flat.height = flat.pointSize;
  EXPECT_FALSE(bad.Create(&flat, 1, 0));
  CWyCtrlRV02FilterGraph badFilter;
  FilterGraphParams thin = pvlgraph::OverviewFilterParams();
  thin.width = 9;
  EXPECT_FALSE(badFilter.Create(&thin, 1, 0));
}

TEST_F(GraphsWindowTest, DisplayOnlyGraphsRefusePresses) {
  const POINT e = At(smallEnv, smallEnv.Positions()[0]);
  EXPECT_FALSE(
      smallEnv.OnLButtonDown(CPvlMouse::GetInstance(), smallEnv.Positions()[0].x, smallEnv.Positions()[0].y, 0));
  Post(WM_LBUTTONDOWN, e.x, e.y, MK_LBUTTON);
  Post(WM_MOUSEMOVE, e.x + 10, e.y, MK_LBUTTON);
  Post(WM_LBUTTONUP, e.x + 10, e.y);
  const POINT f = At(overviewFilter, overviewFilter.Position(0));
  Post(WM_LBUTTONDOWN, f.x, f.y, MK_LBUTTON);
  Post(WM_MOUSEMOVE, f.x + 10, f.y, MK_LBUTTON);
  Post(WM_LBUTTONUP, f.x + 10, f.y);
  EXPECT_TRUE(owner.log.empty());
  // A fixed handle refuses presses too.
  FilterPoint fixed{0, 99, 0, 1};
  smallFilter.SetPoint(0, &fixed, true);
  EXPECT_FALSE(
      smallFilter.OnLButtonDown(CPvlMouse::GetInstance(), smallFilter.Position(0).x, smallFilter.Position(0).y, 0));
}

TEST_F(GraphsWindowTest, LargeEnvelopeReportsADragBracketedByBeginAndEnd) {
  const POINT p = At(largeEnv, largeEnv.Positions()[1]);
  Post(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
  EXPECT_EQ(largeEnv.GrabbedIndex(), 1);
  Post(WM_MOUSEMOVE, p.x - 10, p.y, MK_LBUTTON);
  Post(WM_LBUTTONUP, p.x - 10, p.y);
  // 10 px left of a 25-px segment spanning 199 values: 198.5 - 79.6 = 118.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "env 1 99 198", "env 1 99 118", "env 1 99 118", "end"}));
  EXPECT_EQ(largeEnv.GrabbedIndex(), pvlgraph::kNoPoint);
  EXPECT_EQ(largeEnv.FocusedIndex(), 1);
  owner.log.clear();
  // The arrow keys now edit the finished point: left adds 2 - key step (1).
  EXPECT_TRUE(largeEnv.HandleKeyDown(28, 0, 0));
  EXPECT_TRUE(largeEnv.HandleKeyDown(30, 0, 0));
  EXPECT_FALSE(largeEnv.HandleKeyDown(65, 0, 0));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"env 1 99 119", "env 1 100 119"}));
  // A press that misses every point leaves no focused point: keys do nothing then.
  owner.log.clear();
  Post(WM_LBUTTONDOWN, largeEnv.GetBounds().left + 70, largeEnv.GetBounds().top + 5, MK_LBUTTON);
  Post(WM_LBUTTONUP, largeEnv.GetBounds().left + 70, largeEnv.GetBounds().top + 5);
  EXPECT_TRUE(largeEnv.HandleKeyDown(28, 0, 0));
  EXPECT_TRUE(owner.log.empty());
}

TEST_F(GraphsWindowTest, SmallFilterReportsADragAndTheKeysEditTheHandleAfterwards) {
  const POINT p = At(smallFilter, smallFilter.Position(0));
  Post(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
  Post(WM_MOUSEMOVE, p.x + 10, p.y, MK_LBUTTON);
  Post(WM_LBUTTONUP, p.x + 10, p.y);
  // 10 px of the 53-px travel spanning 199 values: 0.5 + 37.5 = 38.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "filter 0 99 0", "filter 0 99 38", "filter 0 99 38", "end"}));
  owner.log.clear();
  EXPECT_TRUE(smallFilter.HandleKeyDown(28, 0, 0));  // left adds 2 with the factory's key step 0
  EXPECT_TRUE(smallFilter.HandleKeyDown(31, 0, 0));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"filter 0 99 40", "filter 0 98 40"}));
}

TEST_F(GraphsWindowTest, TheCurveIsDrawnAndTheWindowIsSaved) {
  FilterPoint cut{0, 149, 98, 0};  // cutoff 49 with some resonance
  smallFilter.SetPoint(0, &cut, true);
  for (CPvlControl* c : All()) c->Update(true, false);
  CPvlBmp* buffer = layer.GetBuffer()->GetBuffer();
  // Some pixel of the small filter's area below its frame carries the curve's blue.
  int blue = 0;
  const PvlRect& r = smallFilter.GetBounds();
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const uint32_t px = GetPixel(*buffer, x, y);
      if ((px & 0xFF) > 0xC0 && ((px >> 16) & 0xFF) < 0x60) ++blue;
    }
  }
  EXPECT_GT(blue, 20);
  EXPECT_TRUE(guitest::SavePng(*buffer, "graphs_window.png"));
}

}  // namespace

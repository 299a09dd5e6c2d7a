// The graphs in a window. First the envelope and filter graphs, made as the control factory makes them (records of
// GraphPresets, pictures from the skin set), driven by posted mouse messages: what they report to a
// recording owner that answers like a page's binder (the layer is saved as graphs_window.png); then
// every graph at once, fed through its setters (saved as all_graphs_window.png).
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
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/graphs/PvlCtrlLFOGraph.h"
#include "gui/graphs/WyCtrlArpAssign.h"
#include "gui/graphs/WyCtrlArpPat.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
#include "gui/graphs/WyCtrlFxRoutingGraph.h"
#include "gui/graphs/WyCtrlKeyTrkGraph.h"
#include "gui/graphs/WyCtrlOscImage.h"
#include "gui/graphs/WyCtrlVeloZoneGraph.h"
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
  // Values from a faulty owner are clamped: a negative level would be laid out far below the graph.
  const EnvelopePoint wild{2, -5, 400};
  largeEnv.SetText(&wild, true);
  ASSERT_TRUE(largeEnv.GetPoint(&e, 2));
  EXPECT_EQ(e.level, 0);
  EXPECT_EQ(e.time, 198);
  EXPECT_EQ(largeEnv.Positions()[2].y, 65 - 11 + 5);
  const FilterPoint wildHandle{0, 250, -3, 0};
  smallFilter.SetText(&wildHandle, true);
  FilterPoint f;
  ASSERT_TRUE(smallFilter.GetPoint(&f, 0));
  EXPECT_EQ(f.level, 198);
  EXPECT_EQ(f.position, 0);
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

namespace {

// Every graph in one window, made as the factory makes them and fed through their setters as the
// pages' binders would; the picture is saved as all_graphs_window.png.
class AllGraphsWindowTest : public guitest::GdiplusTest {
 protected:
  static constexpr int kWidth = 820, kHeight = 560;

  void SetUp() override {
    GdiplusTest::SetUp();
    cache = CBitmapCache::GetInstance();
    ASSERT_TRUE(window.Create("all graphs", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
    ASSERT_TRUE(layer.Create(0, 0, kWidth, kHeight, &window));
    layer.Show(true);
    window.ShowWindow();
    guitest::FillLayer(&layer, 0xFFD8DCE0);

    EnvelopeGraphParams env = pvlgraph::LargeEnvelopeParams(0);
    env.x = 12;
    env.y = 12;
    env.background = Skin(pvlgraph::LargeEnvelopeContainer(0));
    env.labelStrip = Skin("PointNameFilterAmpEg");
    ASSERT_TRUE(envelope.Create(&env, 1, 0));
    const int32_t levels[6] = {99, 180, 140, 120, 99, 60}, times[6] = {0, 20, 60, 90, 198, 120};
    for (int32_t i = 0; i < 6; ++i) {
      const EnvelopePoint p{i, levels[i], times[i]};
      envelope.SetText(&p, true);
    }
    FilterGraphParams fp = pvlgraph::SmallFilterParams(0xFFC02020);
    fp.x = 180;
    fp.y = 12;
    fp.frame = Skin("Container_Graph_Small");
    fp.sourceX = fp.sourceY = 2;
    fp.labelStrip = Skin("PointNameFilter");
    ASSERT_TRUE(filter.Create(&fp, 2, 0));
    filter.SetFilterType(2, true);
    const FilterPoint handle{0, 160, 110, 0};
    filter.SetPoint(0, &handle, true);

    LFOGraphParams lp = pvlgraph::LfoPreset();
    lp.x = 260;
    lp.y = 12;
    lp.container = Skin("Container_Graph_LFOwave");
    ASSERT_TRUE(lfo.Create(&lp, 3, 0));
    lfo.Enable(true);
    lfo.SetWaveform(5);
    lfo.SetShape(60);
    lfo.SetStartPhase(18);
    lfo.Recalculate(true);

    CPvlBmp* keyPic = Skin("Image_KeyTrk");
    KeyTrkGraphParams kp = pvlgraph::KeyTrkPreset(60);
    kp.x = 420;
    kp.y = 12;
    kp.width = keyPic->GetWidth();
    kp.height = kp.spareHeight = keyPic->GetHeight();
    kp.picture = keyPic;
    kp.keyStrip = Skin("Image_KeyTrk_Key");
    ASSERT_TRUE(keyTrk.Create(&kp, 4, 0));
    const int32_t keys[4] = {24, 60, 96, 0}, slopes[4] = {10, 40, -30, 20};
    for (int32_t i = 0; i < 4; ++i) {
      const KeyTrkPoint p{i, keys[i], slopes[i], 1};
      keyTrk.SetPoint(i, &p, true);
    }

    VeloZoneGraphParams vp = pvlgraph::VeloZonePreset(true);
    vp.x = 600;
    vp.y = 12;
    vp.picture = Skin("Image_VeloZone2");
    ASSERT_TRUE(velo.Create(&vp, 5, 0));
    const int32_t values[4] = {100, 64, 30, 1};
    for (int32_t i = 0; i < 4; ++i) {
      VeloZone z;
      z.index = i;
      z.on = 1;
      z.value = values[i];
      z.slope = 12;
      z.curve = i % 2;
      z.upperMarker = 127;
      velo.SetText(&z, true);
    }

    ZoneSlopeBarParams zp = pvlgraph::ZoneSlopeBarPreset(0);
    zp.x = 12;
    zp.y = 200;
    zp.back = Skin("ZoneSlopeBarBack");
    zp.zone = Skin("ZoneBar");
    zp.slope = Skin("SlopeBar");
    zp.barY = 2;
    ASSERT_TRUE(bar.Create(&zp, 6, 0));
    bar.SetCursor(pvlgraph::kZoneSlopeBarCursor);
    bar.SetBottomKey(0, false);
    bar.SetTopKey(127, false);
    bar.SetBottomSlopeKey(0, false);
    bar.SetTopSlopeKey(127, false);

    FxRoutingGraphParams rp = pvlgraph::FxRoutingPreset(800, 1);
    rp.x = 12;
    rp.y = 230;
    rp.sourceStrip = Skin("FxSrc");
    ASSERT_TRUE(routing.Create(&rp, 7, 0));
    for (int32_t i = 0; i < 16; ++i) {
      FxRoutingEntry e;
      routing.GetEntry(&e, i);
      e.word[9] = 2 + i % 5;
      if (i < 5) {
        e.word[3] = i < 2 ? 1 : 0;
        e.word[5] = i;
      }
      routing.SetText(&e, true);
    }

    ArpAssignParams ap{12, 350, 0, 0, Skin("FxSrc"), 0, 0, 0, 0};
    ASSERT_TRUE(assign.Create(&ap, 8, 0));
    for (int32_t i = 0; i < 16; ++i) {
      const ArpAssignCell cell{i, i % 3};
      assign.SetText(&cell, true);
    }
    ArpPatParams pp{12, 410, 0, 0, Skin("Image_Arp_Tone"), 0, 0};
    ASSERT_TRUE(pattern.Create(&pp, 9, 0));
    ArpPatternView view;
    view.number = 7;
    view.record[25] = 32;
    for (int32_t s = 0; s < 48; ++s) {
      view.record[40 + 8 * s + 1] = s % 4 == 0 ? 101 : 80;
      view.record[40 + 8 * s + 4] = static_cast<uint8_t>(1u << (s % 8));
      view.record[40 + 8 * s + 5] = static_cast<uint8_t>(s % 3 == 0 ? 0x08 : 0);
    }
    pattern.SetText(&view, true);

    OscImageParams op{};
    CPvlBmp* osc0 = Skin("OscImage000");
    op.x = 640;
    op.y = 380;
    op.width = osc0->GetWidth();
    op.height = osc0->GetHeight();
    op.maximum = 53;
    ASSERT_TRUE(osc.Create(&op, 75521, 0));
    const OscImageView ov{7, 2};
    osc.SetText(&ov, true);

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

  std::vector<CPvlControl*> All() {
    return {&envelope, &filter, &lfo, &keyTrk, &velo, &bar, &routing, &assign, &pattern, &osc};
  }
  CPvlBmp* Skin(const char* name) {
    CPvlBmp* bmp = cache->GetBitmap(name);
    EXPECT_NE(bmp, nullptr) << name;
    return bmp;
  }

  CBitmapCache* cache = nullptr;
  guitest::MouseScope mouse;
  CPvlWindow window;
  CPvlWindowLayer layer;
  Owner owner;
  CWyCtrlEnvelopeGraph envelope;
  CWyCtrlRV02FilterGraph filter;
  CPvlCtrlLFOGraph lfo;
  CWyCtrlKeyTrkGraph keyTrk;
  CWyCtrlVeloZoneGraph velo;
  N97ZoneSlopeBar bar;
  CWyCtrlFxRoutingGraph routing;
  CWyCtrlArpAssign assign;
  CWyCtrlArpPat pattern;
  CWyCtrlOscImage osc;
};

// Records zone-bar reports (the shared owner reads every report as an envelope point).
class BarOwner : public CPvlControlListener {
 public:
  std::vector<std::string> log;
  void OnControlDataChanged(CPvlControl*, const void* data) override {
    const ZoneSlopeHandle* h = static_cast<const ZoneSlopeHandle*>(data);
    log.push_back(std::to_string(h->code) + " " + std::to_string(h->value));
  }
};

TEST_F(AllGraphsWindowTest, ZoneBarStartsAtTheWholeRangeAndReportsTheNearerKey) {
  EXPECT_EQ(bar.GetCursor(), 10);
  EXPECT_EQ(bar.GetBounds().Width(), 750);
  EXPECT_EQ(bar.Logic().BottomKey(), 0);
  EXPECT_EQ(bar.Logic().TopKey(), 127);
  BarOwner barOwner;
  bar.SetOwner(&barOwner);
  // Called directly: a posted press would let Wine add moves from the real pointer position.
  CPvlMouse* m = CPvlMouse::GetInstance();
  EXPECT_TRUE(bar.OnLButtonDown(m, 300, 4, 0));
  EXPECT_TRUE(bar.OnMouseMove(m, 310, 4, 1));  // ten pixels with Shift: one key
  EXPECT_TRUE(bar.OnLButtonUp(m, 310, 4, 0));
  EXPECT_FALSE(bar.OnLButtonDown(m, 300, 40, 0));  // off the bar
  EXPECT_EQ(barOwner.log, (std::vector<std::string>{"0 51", "0 52"}));
  // Refused: no record, no pictures, bar width 0 from a zero-width zone picture.
  N97ZoneSlopeBar none;
  EXPECT_FALSE(none.Create(nullptr, 1, 0));
  ZoneSlopeBarParams noPictures = pvlgraph::ZoneSlopeBarPreset(0);
  EXPECT_FALSE(none.Create(&noPictures, 1, 0));
}

TEST_F(AllGraphsWindowTest, SettersFeedEveryGraphAndThePictureIsSaved) {
  EXPECT_TRUE(lfo.CurvesValid());
  EXPECT_EQ(lfo.PhaseOffset(), 35);
  KeyTrkPoint kt;
  ASSERT_TRUE(keyTrk.GetPoint(&kt, 3));
  EXPECT_EQ(kt.intensity, 20);
  EXPECT_EQ(keyTrk.GetBounds().Height(), 80 + 11);
  VeloZone z;
  ASSERT_TRUE(velo.GetZone(&z, 2));
  EXPECT_EQ(z.value, 30);
  EXPECT_EQ(routing.Model().ColumnRows(0).size(), 1u);
  ArpAssignCell cell;
  EXPECT_FALSE(assign.GetCell(&cell, 16));
  ASSERT_TRUE(assign.GetCell(&cell, 5));
  EXPECT_EQ(cell.value, 2);
  int32_t number = 0;
  ASSERT_TRUE(pattern.GetPatternNumber(&number));
  EXPECT_EQ(number, 7);
  EXPECT_FALSE(osc.ShownActive());  // the second oscillator's picture in mode 2
  const OscImageView active{7, 1};
  osc.SetText(&active, true);
  EXPECT_TRUE(osc.ShownActive());
  const OscImageView veiled{7, 2};
  osc.SetText(&veiled, true);
  EXPECT_TRUE(osc.OnLButtonDown(CPvlMouse::GetInstance(), 5, 5, 0));

  for (CPvlControl* c : All()) c->Update(true, false);
  EXPECT_TRUE(pattern.IsEnabled());  // a user pattern
  CPvlBmp* buffer = layer.GetBuffer()->GetBuffer();
  EXPECT_TRUE(guitest::SavePng(*buffer, "all_graphs_window.png"));
  const PvlRect& r = osc.GetBounds();
  EXPECT_NE(GetPixel(*buffer, r.left + 10, r.top + 10), 0u);

  // A preset pattern draws disabled (every symbol unlit at the disabled alpha).
  ArpPatternView preset;
  preset.number = 3;
  pattern.SetText(&preset, true);
  pattern.Update(true, false);
  EXPECT_FALSE(pattern.IsEnabled());
}

}  // namespace

// The graphs in a window, every one made by the control factory with the generated skins. First the
// envelope and filter graphs, driven by posted mouse messages: what they report to a recording
// owner that answers like a page's binder (the layer is saved as graphs_window.png); then every
// graph the factory makes at once, fed through its setters (saved as all_graphs_window.png).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/EditorContext.h"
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
    cache = context.Bitmaps();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("graphs", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
    ASSERT_TRUE(layer.Create(0, 0, kWidth, kHeight, &window));
    layer.Show(true);
    window.ShowWindow();
    ::SetForegroundWindow(window.GetHandle());
    guitest::FillLayer(&layer, 0xFFD8DCE0);

    // The factory's origin moves every graph 10 px right of its position in the background.
    ZuControlCreater factory(&context, Skin("Background_SubTab"), 10, 0);
    largeEnv.reset(factory.CreateLargeEnvelopeGraph(10, 20, 1, 101));
    smallEnv.reset(factory.CreateEnvelopeGraph(10, 120, 0, 102));
    smallFilter.reset(factory.CreateSmallFilterGraph(190, 20, 0xFF0000FF, 103));
    overviewFilter.reset(factory.CreateFilterGraph(190, 120, 104));
    for (CPvlControl* c : All()) ASSERT_TRUE(c->IsCreated());
    owner.filters = {smallFilter.get(), overviewFilter.get()};
    for (CPvlControl* c : All()) {
      layer.AddControl(c, false);
      c->SetOwner(&owner);
      c->Show(true);
      c->Update(true, false);
    }
  }

  void TearDown() override {
    for (CPvlControl* c : All())
      if (c != nullptr) c->Destroy();
    window.RemoveLayer(&layer, false);
    layer.Destroy();
    window.Destroy();
    GdiplusTest::TearDown();
  }

  std::vector<CPvlControl*> All() { return {largeEnv.get(), smallEnv.get(), smallFilter.get(), overviewFilter.get()}; }
  CPvlBmp* Skin(const char* name) {
    CPvlBmp* bmp = cache->GetBitmap(name);
    EXPECT_NE(bmp, nullptr) << name;
    return bmp;
  }
  void Post(UINT message, int x, int y, WPARAM keys = 0) { guitest::PostAt(window.GetHandle(), message, x, y, keys); }
  // Window point of a graph position (positions are compared with control-local pointers).
  static POINT At(const CPvlControl& c, pvlgraph::GraphPos p) {
    return {c.GetBounds().left + p.x, c.GetBounds().top + p.y};
  }

  CBitmapCache* cache = nullptr;
  CEditorContext context;  // the skin caches, held while the fixture lives
  CPvlWindow window;
  CPvlWindowLayer layer;
  Owner owner;
  std::unique_ptr<CWyCtrlEnvelopeGraph> largeEnv, smallEnv;
  std::unique_ptr<CWyCtrlRV02FilterGraph> smallFilter, overviewFilter;
};

TEST_F(GraphsWindowTest, StartValuesFromTheFactoryRecords) {
  for (CWyCtrlFilterGraph* f : {smallFilter.get(), overviewFilter.get()}) {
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
  for (int32_t i = 0; i < 6; ++i) {
    ASSERT_TRUE(smallEnv->GetPoint(&e, i));
    EXPECT_EQ(e.level, 99);
    EXPECT_EQ(e.time, i == 4 ? 0 : 198) << i;
    ASSERT_TRUE(largeEnv->GetPoint(&e, i));
    EXPECT_EQ(e.level, 99);
    EXPECT_EQ(e.time, 198) << i;  // type 1: no point at time 0
  }
  EXPECT_TRUE(smallEnv->IsReadOnly());
  EXPECT_TRUE(overviewFilter->IsReadOnly());
  EXPECT_FALSE(largeEnv->IsReadOnly());
  EXPECT_FALSE(smallFilter->IsReadOnly());
  for (CPvlControl* c : All()) EXPECT_FLOAT_EQ(c->GetDisabledAlpha(), 0.25f);
  // Placed at position + origin; the small graphs show the factory's background from their position.
  EXPECT_EQ(largeEnv->GetBounds().left, 18);
  EXPECT_EQ(smallEnv->Params().backgroundX, 10);
  EXPECT_EQ(overviewFilter->Params().sourceY, 120);
  EXPECT_EQ(smallFilter->Params().sourceX, 2);
  EXPECT_EQ(smallFilter->Params().width, 62);
  EXPECT_EQ(overviewFilter->Params().width, 40);
  EXPECT_EQ(largeEnv->GetBounds().Width(), 146);
  EXPECT_FALSE(largeEnv->GetPoint(&e, 6));
  // Values from a faulty owner are clamped: a negative level would be laid out far below the graph.
  const EnvelopePoint wild{2, -5, 400};
  largeEnv->SetText(&wild, true);
  ASSERT_TRUE(largeEnv->GetPoint(&e, 2));
  EXPECT_EQ(e.level, 0);
  EXPECT_EQ(e.time, 198);
  EXPECT_EQ(largeEnv->Positions()[2].y, 65 - 11 + 5);
  const FilterPoint wildHandle{0, 250, -3, 0};
  smallFilter->SetText(&wildHandle, true);
  FilterPoint f;
  ASSERT_TRUE(smallFilter->GetPoint(&f, 0));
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
  const POINT e = At(*smallEnv, smallEnv->Positions()[0]);
  EXPECT_FALSE(smallEnv->OnLButtonDown(&context.Mouse(), smallEnv->Positions()[0].x, smallEnv->Positions()[0].y, 0));
  Post(WM_LBUTTONDOWN, e.x, e.y, MK_LBUTTON);
  Post(WM_MOUSEMOVE, e.x + 10, e.y, MK_LBUTTON);
  Post(WM_LBUTTONUP, e.x + 10, e.y);
  const POINT f = At(*overviewFilter, overviewFilter->Position(0));
  Post(WM_LBUTTONDOWN, f.x, f.y, MK_LBUTTON);
  Post(WM_MOUSEMOVE, f.x + 10, f.y, MK_LBUTTON);
  Post(WM_LBUTTONUP, f.x + 10, f.y);
  EXPECT_TRUE(owner.log.empty());
  // A fixed handle refuses presses too.
  FilterPoint fixed{0, 99, 0, 1};
  smallFilter->SetPoint(0, &fixed, true);
  EXPECT_FALSE(smallFilter->OnLButtonDown(&context.Mouse(), smallFilter->Position(0).x, smallFilter->Position(0).y, 0));
}

TEST_F(GraphsWindowTest, LargeEnvelopeReportsADragBracketedByBeginAndEnd) {
  const POINT p = At(*largeEnv, largeEnv->Positions()[1]);
  Post(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
  EXPECT_EQ(largeEnv->GrabbedIndex(), 1);
  Post(WM_MOUSEMOVE, p.x - 10, p.y, MK_LBUTTON);
  Post(WM_LBUTTONUP, p.x - 10, p.y);
  // 10 px left of a 25-px segment spanning 199 values: 198.5 - 79.6 = 118.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "env 1 99 198", "env 1 99 118", "env 1 99 118", "end"}));
  EXPECT_EQ(largeEnv->GrabbedIndex(), pvlgraph::kNoPoint);
  EXPECT_EQ(largeEnv->FocusedIndex(), 1);
  owner.log.clear();
  // The arrow keys now edit the finished point: left adds 2 - key step (1).
  EXPECT_TRUE(largeEnv->HandleKeyDown(28, 0, 0));
  EXPECT_TRUE(largeEnv->HandleKeyDown(30, 0, 0));
  EXPECT_FALSE(largeEnv->HandleKeyDown(65, 0, 0));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"env 1 99 119", "env 1 100 119"}));
  // A press that misses every point leaves no focused point: keys do nothing then.
  owner.log.clear();
  Post(WM_LBUTTONDOWN, largeEnv->GetBounds().left + 70, largeEnv->GetBounds().top + 5, MK_LBUTTON);
  Post(WM_LBUTTONUP, largeEnv->GetBounds().left + 70, largeEnv->GetBounds().top + 5);
  EXPECT_TRUE(largeEnv->HandleKeyDown(28, 0, 0));
  EXPECT_TRUE(owner.log.empty());
}

TEST_F(GraphsWindowTest, SmallFilterReportsADragAndTheKeysEditTheHandleAfterwards) {
  const POINT p = At(*smallFilter, smallFilter->Position(0));
  Post(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
  Post(WM_MOUSEMOVE, p.x + 10, p.y, MK_LBUTTON);
  Post(WM_LBUTTONUP, p.x + 10, p.y);
  // 10 px of the 53-px travel spanning 199 values: 0.5 + 37.5 = 38.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "filter 0 99 0", "filter 0 99 38", "filter 0 99 38", "end"}));
  owner.log.clear();
  EXPECT_TRUE(smallFilter->HandleKeyDown(28, 0, 0));  // left adds 2 with the factory's key step 0
  EXPECT_TRUE(smallFilter->HandleKeyDown(31, 0, 0));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"filter 0 99 40", "filter 0 98 40"}));
}

TEST_F(GraphsWindowTest, TheCurveIsDrawnAndTheWindowIsSaved) {
  FilterPoint cut{0, 149, 98, 0};  // cutoff 49 with some resonance
  smallFilter->SetPoint(0, &cut, true);
  for (CPvlControl* c : All()) c->Update(true, false);
  CPvlBmp* buffer = layer.GetBuffer()->GetBuffer();
  // Some pixel of the small filter's area below its frame carries the curve's blue.
  int blue = 0;
  const PvlRect& r = smallFilter->GetBounds();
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
    cache = context.Bitmaps();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("all graphs", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
    ASSERT_TRUE(layer.Create(0, 0, kWidth, kHeight, &window));
    layer.Show(true);
    window.ShowWindow();
    guitest::FillLayer(&layer, 0xFFD8DCE0);

    // Every graph the factory makes, on the main page's background (copied into the layer so the
    // graphs that show the factory's background sit on the picture they show).
    CPvlBmp* page = Skin("Background_MainTab_Large");
    ASSERT_NE(page, nullptr);
    CopyInto(layer.GetBuffer()->GetBuffer(), page);
    ZuControlCreater factory(&context, page, 0, 0);
    envelope.reset(factory.CreateLargeEnvelopeGraph(12, 12, 0, 1));
    smallEnvelope.reset(factory.CreateEnvelopeGraph(12, 110, 2, 11));
    filter.reset(factory.CreateSmallFilterGraph(180, 12, 0xFFC02020, 2));
    overviewFilter.reset(factory.CreateFilterGraph(100, 110, 12));
    lfo.reset(factory.CreateLFOGraph(260, 12, 3));
    keyTrk.reset(factory.CreateKeyTrkGraph(420, 12, 60, 4));
    velo.reset(factory.CreateVeloZoneGraph(600, 12, 5, true));
    bar.reset(factory.CreateZoneSlopeBar(12, 200, 6, 0));
    routing.reset(factory.CreateFxRoutingGraph(12, 230, 800, 1, 7));
    assign.reset(factory.CreateArpAssign(12, 350, 8));
    pattern.reset(factory.CreateArpPat(12, 410, 9));
    osc.reset(factory.CreateOscImage(640, 380, 75521));
    for (CPvlControl* c : All()) ASSERT_TRUE(c->IsCreated());

    const int32_t levels[6] = {99, 180, 140, 120, 99, 60}, times[6] = {0, 20, 60, 90, 198, 120};
    for (int32_t i = 0; i < 6; ++i) {
      const EnvelopePoint p{i, levels[i], times[i]};
      envelope->SetText(&p, true);
      const EnvelopePoint q{i, levels[i] - 40, times[i] / 2 + 20};
      smallEnvelope->SetText(&q, true);
    }
    filter->SetFilterType(2, true);
    const FilterPoint handle{0, 160, 110, 0};
    filter->SetPoint(0, &handle, true);
    const FilterPoint dark{0, 130, 80, 0};
    overviewFilter->SetPoint(0, &dark, true);

    lfo->Enable(true);
    lfo->SetWaveform(5);
    lfo->SetShape(60);
    lfo->SetStartPhase(18);
    lfo->Recalculate(true);

    const int32_t keys[4] = {24, 60, 96, 0}, slopes[4] = {10, 40, -30, 20};
    for (int32_t i = 0; i < 4; ++i) {
      const KeyTrkPoint p{i, keys[i], slopes[i], 1};
      keyTrk->SetPoint(i, &p, true);
    }

    const int32_t values[4] = {100, 64, 30, 1};
    for (int32_t i = 0; i < 4; ++i) {
      VeloZone z;
      z.index = i;
      z.on = 1;
      z.value = values[i];
      z.slope = 12;
      z.curve = i % 2;
      z.upperMarker = 127;
      velo->SetText(&z, true);
    }

    for (int32_t i = 0; i < 16; ++i) {
      FxRoutingEntry e;
      routing->GetEntry(&e, i);
      e.word[9] = 2 + i % 5;
      if (i < 5) {
        e.word[3] = i < 2 ? 1 : 0;
        e.word[5] = i;
      }
      routing->SetText(&e, true);
    }

    for (int32_t i = 0; i < 16; ++i) {
      const ArpAssignCell cell{i, i % 3};
      assign->SetText(&cell, true);
    }
    ArpPatternView view;
    view.number = 7;
    view.record[25] = 32;
    for (int32_t s = 0; s < 48; ++s) {
      view.record[40 + 8 * s + 1] = s % 4 == 0 ? 101 : 80;
      view.record[40 + 8 * s + 4] = static_cast<uint8_t>(1u << (s % 8));
      view.record[40 + 8 * s + 5] = static_cast<uint8_t>(s % 3 == 0 ? 0x08 : 0);
    }
    pattern->SetText(&view, true);

    const OscImageView ov{7, 2};
    osc->SetText(&ov, true);

    for (CPvlControl* c : All()) {
      layer.AddControl(c, false);
      c->SetOwner(&owner);
      c->Show(true);
      c->Update(true, false);
    }
  }

  void TearDown() override {
    for (CPvlControl* c : All())
      if (c != nullptr) c->Destroy();
    window.RemoveLayer(&layer, false);
    layer.Destroy();
    window.Destroy();
    GdiplusTest::TearDown();
  }

  std::vector<CPvlControl*> All() {
    return {envelope.get(), smallEnvelope.get(), filter.get(),  overviewFilter.get(), lfo.get(),     keyTrk.get(),
            velo.get(),     bar.get(),           routing.get(), assign.get(),         pattern.get(), osc.get()};
  }
  CPvlBmp* Skin(const char* name) {
    CPvlBmp* bmp = cache->GetBitmap(name);
    EXPECT_NE(bmp, nullptr) << name;
    return bmp;
  }
  static void CopyInto(CPvlBmp* target, CPvlBmp* source) {
    uint8_t* to = target->LockBits();
    uint8_t* from = source->LockBits();
    if (to != nullptr && from != nullptr) {
      const int w = std::min(target->GetWidth(), source->GetWidth());
      for (int y = 0; y < std::min(target->GetHeight(), source->GetHeight()); ++y) {
        std::copy_n(from + y * source->GetStride(), w * 4, to + y * target->GetStride());
      }
    }
    if (from != nullptr) source->UnlockBits();
    if (to != nullptr) target->UnlockBits();
  }

  CBitmapCache* cache = nullptr;
  CEditorContext context;  // the skin caches, held while the fixture lives
  CPvlWindow window;
  CPvlWindowLayer layer;
  Owner owner;
  std::unique_ptr<CWyCtrlEnvelopeGraph> envelope, smallEnvelope;
  std::unique_ptr<CWyCtrlRV02FilterGraph> filter, overviewFilter;
  std::unique_ptr<CPvlCtrlLFOGraph> lfo;
  std::unique_ptr<CWyCtrlKeyTrkGraph> keyTrk;
  std::unique_ptr<CWyCtrlVeloZoneGraph> velo;
  std::unique_ptr<N97ZoneSlopeBar> bar;
  std::unique_ptr<CWyCtrlFxRoutingGraph> routing;
  std::unique_ptr<CWyCtrlArpAssign> assign;
  std::unique_ptr<CWyCtrlArpPat> pattern;
  std::unique_ptr<CWyCtrlOscImage> osc;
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
  EXPECT_EQ(bar->GetCursor(), 10);
  EXPECT_EQ(bar->GetBounds().Width(), 750);
  EXPECT_EQ(bar->Logic().BottomKey(), 0);
  EXPECT_EQ(bar->Logic().TopKey(), 127);
  EXPECT_EQ(bar->Logic().BottomSlopeKey(), 0);
  EXPECT_EQ(bar->Logic().TopSlopeKey(), 127);
  for (CPvlControl* c : All()) EXPECT_FLOAT_EQ(c->GetDisabledAlpha(), 0.25f);
  BarOwner barOwner;
  bar->SetOwner(&barOwner);
  // Called directly: a posted press would let Wine add moves from the real pointer position.
  CPvlMouse* m = &context.Mouse();
  EXPECT_TRUE(bar->OnLButtonDown(m, 300, 4, 0));
  EXPECT_TRUE(bar->OnMouseMove(m, 310, 4, 1));  // ten pixels with Shift: one key
  EXPECT_TRUE(bar->OnLButtonUp(m, 310, 4, 0));
  EXPECT_FALSE(bar->OnLButtonDown(m, 300, 40, 0));  // off the bar
  EXPECT_EQ(barOwner.log, (std::vector<std::string>{"0 51", "0 52"}));
  // Refused: no record, no pictures, bar width 0 from a zero-width zone picture.
  N97ZoneSlopeBar none;
  EXPECT_FALSE(none.Create(nullptr, 1, 0));
  ZoneSlopeBarParams noPictures = pvlgraph::ZoneSlopeBarPreset(0);
  EXPECT_FALSE(none.Create(&noPictures, 1, 0));
}

// The lines a graph draws, as (x0, y0, x1, y1).
class LineContext : public CPvlDrawContext {
 public:
  LineContext() : CPvlDrawContext(nullptr) {}
  void MoveTo(float x, float y) override { at = {x, y}; }
  void LineTo(float x, float y) override {
    lines.push_back({at[0], at[1], x, y});
    at = {x, y};
  }
  std::array<float, 2> at{};
  std::vector<std::array<float, 4>> lines;
};

// A disabled graph shows its picture and what it draws, faded, never the layer beneath it; and the
// key-track curve lies on its picture's keys.
TEST_F(AllGraphsWindowTest, DisabledGraphsStayOnTheirPictureAndTheKeyTrackMeetsItsKeys) {
  // The envelope graph over a layer that is still clear under it: the picture covers it whole.
  const PvlRect& e = envelope->GetBounds();
  CPvlDrawContext* buffer = layer.GetBuffer();
  buffer->ClearRect(&e);
  envelope->Disable(true);
  envelope->Update(true, false);
  for (const PvlPoint p : {PvlPoint{e.left + 4, e.top + 4}, PvlPoint{e.right - 6, e.top + 4}}) {
    EXPECT_EQ(guitest::BufferPixel(layer.GetBuffer(), p.x, p.y) >> 24, 0xFFu) << "at " << p.x << "," << p.y;
  }

  // The zone bar keeps showing its zone when it is disabled: key 60 looks different with a zone
  // of 36-96 than with none (bottom above top).
  const ZoneSlopeBarParams& b = bar->Params();
  const int keyX = bar->GetBounds().left + b.barX + int(bar->Logic().PixelsPerKey() * 60.5f);
  const int keyY = bar->GetBounds().top + b.barY + b.barHeight / 2;
  bar->Disable(true);
  auto zonePixel = [&](int bottom, int top) {
    const ZoneSlopeHandle zone[4] = {{0, bottom}, {1, top}, {2, bottom}, {3, top}};
    for (const ZoneSlopeHandle& h : zone) bar->SetText(&h, true);
    bar->Update(true, false);
    return guitest::BufferPixel(layer.GetBuffer(), keyX, keyY);
  };
  EXPECT_NE(zonePixel(36, 96), zonePixel(100, 20));

  // A flat key track: the line runs from the first column to the last, and the centre key's grid
  // line stands on the picture's C4 mark, (width - 1) x 60 / 127 from the left.
  const int32_t keys[4] = {24, 60, 96, 0};
  for (int32_t i = 0; i < 4; ++i) {
    const KeyTrkPoint p{i, keys[i], 0, 1};
    keyTrk->SetPoint(i, &p, true);
  }
  LineContext drawn;
  keyTrk->Draw(&drawn);
  const int32_t left = keyTrk->GetBounds().left, width = 160;
  float lowest = 1e9f, highest = -1e9f;
  bool centreGrid = false;
  for (const auto& l : drawn.lines) {
    if (l[1] == l[3]) {
      lowest = std::min({lowest, l[0], l[2]});
      highest = std::max({highest, l[0], l[2]});
    } else if (l[0] == l[2] && l[0] == float(left + (width - 1) * 60 / 127)) {
      centreGrid = true;
    }
  }
  EXPECT_EQ(lowest, float(left));
  EXPECT_EQ(highest, float(left + width - 1));
  EXPECT_TRUE(centreGrid);
}

TEST_F(AllGraphsWindowTest, SettersFeedEveryGraphAndThePictureIsSaved) {
  EXPECT_TRUE(lfo->CurvesValid());
  EXPECT_EQ(lfo->PhaseOffset(), 35);
  KeyTrkPoint kt;
  ASSERT_TRUE(keyTrk->GetPoint(&kt, 3));
  EXPECT_EQ(kt.intensity, 20);
  EXPECT_EQ(keyTrk->GetBounds().Height(), 80 + 11);
  VeloZone z;
  ASSERT_TRUE(velo->GetZone(&z, 2));
  EXPECT_EQ(z.value, 30);
  EXPECT_EQ(routing->Model().ColumnRows(0).size(), 1u);
  ArpAssignCell cell;
  EXPECT_FALSE(assign->GetCell(&cell, 16));
  ASSERT_TRUE(assign->GetCell(&cell, 5));
  EXPECT_EQ(cell.value, 2);
  int32_t number = 0;
  ASSERT_TRUE(pattern->GetPatternNumber(&number));
  EXPECT_EQ(number, 7);
  EXPECT_FALSE(osc->ShownActive());  // the second oscillator's picture in mode 2
  const OscImageView active{7, 1};
  osc->SetText(&active, true);
  EXPECT_TRUE(osc->ShownActive());
  const OscImageView veiled{7, 2};
  osc->SetText(&veiled, true);
  EXPECT_TRUE(osc->OnLButtonDown(&context.Mouse(), 5, 5, 0));

  const ZoneSlopeHandle zone[4] = {{0, 36}, {1, 96}, {2, 48}, {3, 84}};
  for (const ZoneSlopeHandle& h : zone) bar->SetText(&h, true);
  const ZoneSlopeHandle mark{4, 60};
  bar->SetText(&mark, true);

  for (CPvlControl* c : All()) c->Update(true, false);
  EXPECT_TRUE(pattern->IsEnabled());  // a user pattern
  CPvlBmp* buffer = layer.GetBuffer()->GetBuffer();
  EXPECT_TRUE(guitest::SavePng(*buffer, "all_graphs_window.png"));
  const PvlRect& r = osc->GetBounds();
  EXPECT_NE(GetPixel(*buffer, r.left + 10, r.top + 10), 0u);

  // A preset pattern draws disabled (every symbol unlit at the disabled alpha).
  ArpPatternView preset;
  preset.number = 3;
  pattern->SetText(&preset, true);
  pattern->Update(true, false);
  EXPECT_FALSE(pattern->IsEnabled());
}

}  // namespace

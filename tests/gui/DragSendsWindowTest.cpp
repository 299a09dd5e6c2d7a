// Drags on the page bench send the instrument only what changed: a knob, a value bar, a slider,
// the arpeggio length bar, the envelope and filter graphs and a zone bar, each dragged through the
// window as a user does (a press, moves that stay on a value or go back, a release), with the
// parameter changes the fake link recorded compared with what the model's rows did.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/controls/TabControl.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFilterGraph.h"
#include "gui/pages/ProgAmpLayer.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ProgEasyPages.h"
#include "gui/pages/ProgFilterLayer.h"
#include "gui/pages/ProgOscPageRules.h"
#include "gui/pages/global/GlobalArpeggioPatternLayer.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

namespace p = ids::ProgOSC;

struct DragCase {
  const char* name;
  // Builds the page on the bench and answers the control to drag.
  std::function<CPvlControl*(PageBench&)> build;
  // Where the press lands, in the control's own coordinates.
  std::function<PvlPoint(CPvlControl*)> press;
  int dx, dy;  // the direction of the moves
};

// The page holding the control is shown: a sub-page of an edit page is its sub-tab's.
void ShowPageOf(PageBench& bench, EditTabPageLayerBase* page, CPvlControl* control) {
  CTabControl* bar = page->GetSubTabControl();
  for (int i = 0; bar != nullptr && i < bar->GetPageCount(); ++i)
    if (bar->GetPage(i) == control->GetParentLayer()) page->SelectSubTab(i, false);
  bench.Tick();
}

template <typename Page>
CPvlControl* FindShown(PageBench& bench, int id) {
  auto* page = bench.Build<Page>(bench.Synth());
  if (page == nullptr) return nullptr;
  CPvlControl* control = page->FindControl(id, 0);
  CTabControl* bar = page->GetSubTabControl();
  for (int i = 0; control == nullptr && bar != nullptr && i < bar->GetPageCount(); ++i)
    if (auto* sub = dynamic_cast<ZuLayerBase*>(bar->GetPage(i))) control = sub->FindControl(id, 0);
  if (control != nullptr) ShowPageOf(bench, page, control);
  return control;
}

PvlPoint MiddleOf(CPvlControl* c) { return PvlPoint{c->GetBounds().Width() / 2, c->GetBounds().Height() / 2}; }

const DragCase kCases[] = {
    {"knob", [](PageBench& b) { return FindShown<ProgAmpLayer>(b, p::kEqLowGain); }, MiddleOf, 0, -1},
    {"value bar", [](PageBench& b) { return FindShown<ProgAmpLayer>(b, p::kEqTrim); },
     [](CPvlControl* c) {
       return PvlPoint{c->GetBounds().Width() / 3, c->GetBounds().Height() / 2};
     },
     1, 0},
    // The Easy Play slider edits a high-level parameter, which writes program rows in its turn.
    {"slider", [](PageBench& b) { return FindShown<ProgEasyPlayLayer>(b, ids::HighLevelParam::kKnob1Value); }, MiddleOf,
     1, 0},
    {"arpeggio length bar",
     [](PageBench& b) {
       auto* page = b.Build<GlobalArpeggioPatternLayer>(b.Root());
       if (page == nullptr) return static_cast<CPvlControl*>(nullptr);
       b.Root()->GetArpPatternSection()->Select(5, 0);  // a user pattern, whose length may change
       b.Tick();
       return page->FindControl(page->EditorId(GlobalArpeggioPatternLayer::kLengthRow), 0);
     },
     [](CPvlControl* c) {
       return PvlPoint{c->GetBounds().Width() / 4, c->GetBounds().Height() / 2};
     },
     1, 0},
    {"envelope graph", [](PageBench& b) { return FindShown<ProgAmpLayer>(b, kAmpEgGraphId); },
     [](CPvlControl* c) {
       const auto& points = static_cast<CWyCtrlEnvelopeGraph*>(c)->Positions();
       return PvlPoint{points[2].x, points[2].y};
     },
     1, -1},
    {"filter graph",
     [](PageBench& b) {
       auto* page = b.Build<ProgFilterLayer>(b.Synth());
       CPvlControl* curve = page != nullptr ? page->GetFilterGraph(0) : nullptr;
       if (curve != nullptr) ShowPageOf(b, page, curve);
       return curve;
     },
     [](CPvlControl* c) {
       const pvlgraph::GraphPos at = static_cast<CWyCtrlFilterGraph*>(c)->Position(0);
       return PvlPoint{at.x, at.y};
     },
     -1, 0},
    {"zone bar", [](PageBench& b) { return FindShown<ProgBasicLayer>(b, ProgBasicLayer::kZoneBarId); },
     [](CPvlControl* c) {
       return PvlPoint{c->GetBounds().Width() - 3, c->GetBounds().Height() / 2};
     },
     -1, 0},
};

// Each drag changes something, and sends no parameter twice in a row with the same value: a
// move that stays on a value, or a graph's edit that moves one row of its point, sends nothing
// for the rows that kept theirs. For a control bound to one row, the sends for it are exactly the
// changes of that row the model saw after each message.
TEST(DragSendsWindowTest, ADragSendsEachChangedValueOnce) {
  for (const DragCase& c : kCases) {
    SCOPED_TRACE(c.name);
    PageBench bench;
    CPvlControl* control = c.build(bench);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsVisible() && control->IsEnabled());
    auto* link = dynamic_cast<CFakeRemoteMIDI*>(bench.Root()->GetRemoteMIDI());
    ASSERT_NE(link, nullptr);
    link->TakeCalls();
    auto* page = dynamic_cast<ZuSynthLayer*>(control->GetParentLayer());
    const ParamBinding bound = page != nullptr ? page->FindBindingOf(control) : ParamBinding{nullptr, -1};
    int shown = bound.section != nullptr ? bound.section->GetValue(bound.paramId) : 0;
    int changes = 0;

    const PvlRect& layer = control->GetParentLayer()->GetRect();
    const PvlPoint at = c.press(control);
    const int x = layer.left + control->GetBounds().left + at.x, y = layer.top + control->GetBounds().top + at.y;
    // Steps along the drag: still, a pixel, the same pixel again, further, back.
    const int steps[] = {0, 1, 1, 2, 2, 9, 9, 20, 20, 4, 4};
    HWND window = bench.Window().GetHandle();
    std::vector<LinkCall> calls;
    auto message = [&](UINT what, int step, WPARAM keys) {
      guitest::PostAt(window, what, x + c.dx * step, y + c.dy * step, keys);
      for (const LinkCall& call : link->TakeCalls()) calls.push_back(call);
      if (bound.section == nullptr) return;
      const int now = bound.section->GetValue(bound.paramId);
      changes += now != shown;
      shown = now;
    };
    message(WM_LBUTTONDOWN, 0, MK_LBUTTON);
    for (int step : steps) message(WM_MOUSEMOVE, step, MK_LBUTTON);
    message(WM_LBUTTONUP, steps[std::size(steps) - 1], 0);

    // The slider's row is the editor's own; what it sends depends on the knob's assignments,
    // none in the default memory.
    ASSERT_TRUE(!calls.empty() || changes > 0) << "the drag changed nothing";
    std::map<std::vector<int64_t>, int64_t> last;
    for (const LinkCall& call : calls) {
      // The value is the last argument, or the one before the arpeggio-pattern change's extra.
      const size_t valueAt = call.args.size() - (call.op == "SendArpPatternParamChange" ? 2 : 1);
      const std::vector<int64_t> key(call.args.begin(), call.args.begin() + valueAt);
      auto seen = last.find(key);
      EXPECT_TRUE(seen == last.end() || seen->second != call.args[valueAt])
          << ::testing::PrintToString(call) << " sent again";
      last[key] = call.args[valueAt];
    }
    // A control whose row goes to the instrument itself sends exactly the changes of its row.
    int boundSends = 0;
    for (const LinkCall& call : calls) boundSends += call.args.size() > 1 && call.args[1] == bound.paramId;
    if (bound.section != nullptr && boundSends > 0) {
      EXPECT_EQ(boundSends, changes) << "sends for the bound row";
    }
  }
}

}  // namespace
}  // namespace N58237

// The Combination and Multi Play, EQ and arpeggiator pages in a hidden window over a model root:
// where their controls sit, what a press writes, how the Multi pages follow the current track and
// what a lamp click does. Every test runs both modes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/graphs/GraphRecords.h"
#include "gui/graphs/N97ZoneSlopeBar.h"
#include "gui/pages/CombiArpLayer.h"
#include "gui/pages/CombiEQLayer.h"
#include "gui/pages/CombiPlayLayer.h"
#include "gui/pages/MultiArpLayer.h"
#include "gui/pages/MultiEQLayer.h"
#include "gui/pages/MultiPlayLayer.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

constexpr CMMode kModes[] = {CMMode::kCombi, CMMode::kMulti};

const char* Name(CMMode mode) { return mode == CMMode::kCombi ? "Combination" : "Multi"; }
int Kind(CMMode mode) { return SectionKindOf(mode); }

class CombiMultiPagesTest : public ::testing::Test {
 protected:
  // Puts the instrument in the mode's play mode (0 combination, 4 multi).
  void EnterMode(CMMode mode) {
    bench.Root()->SetMode(mode == CMMode::kCombi ? 0 : 4);
    bench.Tick();
  }
  CombiMultiPlayLayer* BuildPlay(CMMode mode) {
    if (mode == CMMode::kCombi) return bench.Build<CombiPlayLayer>(bench.Root());
    return bench.Build<MultiPlayLayer>(bench.Root());
  }
  CombiMultiEQLayer* BuildEQ(CMMode mode) {
    if (mode == CMMode::kCombi) return bench.Build<CombiEQLayer>(bench.Root());
    return bench.Build<MultiEQLayer>(bench.Root());
  }
  CombiMultiArpLayer* BuildArp(CMMode mode) {
    if (mode == CMMode::kCombi) return bench.Build<CombiArpLayer>(bench.Root());
    return bench.Build<MultiArpLayer>(bench.Root());
  }

  PageBench bench;
};

TEST_F(CombiMultiPagesTest, PagesBuildWithoutOverlaps) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiLayerBase* pages[] = {BuildPlay(mode), BuildEQ(mode), BuildArp(mode)};
    for (CombiMultiLayerBase* page : pages) {
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->GetIndicators().size(), 16u);
    }
    // The Play page's 16-px lamps sit at a 15-px row pitch: each touches the next by a pixel (seven
    // pairs in each half). Nothing else overlaps.
    EXPECT_EQ(bench.Overlaps(pages[0]), std::vector<std::string>(14, "ffffffff/0 x ffffffff/0"));
    EXPECT_EQ(bench.Overlaps(pages[1]), std::vector<std::string>{});
    EXPECT_EQ(bench.Overlaps(pages[2]), std::vector<std::string>{});
  }
}

TEST_F(CombiMultiPagesTest, PlayColumnsSitOnTheirGrid) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    for (int t : {0, 7, 8, 15}) {
      const int c = t / 8, r = t % 8;
      CPvlControl* program = bench.Control(page, PlayOverviewParamId(mode, 0, t));
      ASSERT_NE(program, nullptr) << t;
      EXPECT_TRUE(bench.At(program, 25 + 270 * c, 6 + 15 * r)) << t;
      EXPECT_EQ(page->BoxTagOf(t), CombiMultiPlayLayer::kColumnBox);
      EXPECT_EQ(page->OwnedContainers()[size_t(t)]->framed, mode == CMMode::kMulti);
    }
    ASSERT_NE(page->GetSubTabControl(), nullptr);
    EXPECT_EQ(page->GetSubTabControl()->GetPageCount(), 3);
    EXPECT_EQ(page->BoxTagOf(16), CombiMultiPlayLayer::kArpABox);
    EXPECT_EQ(page->BoxTagOf(18), CombiMultiPlayLayer::kFxBox);
  }
}

// The width of the fill a value bar draws, 0 for none: its back picture comes first, then the fill.
class FillContext : public CPvlDrawContext {
 public:
  FillContext() : CPvlDrawContext(nullptr) {}
  void DrawBmpAlpha(int, int, int w, int, CPvlBmp*, float, int, int) override { widths.push_back(w); }
  std::vector<int> widths;
};
int FillDrawn(CWyCtrlHorizontalValueBar* bar) {
  FillContext context;
  bar->DrawFill(&context);
  return context.widths.size() > 1 ? context.widths[1] : 0;
}

// A volume bar, on the overview and in the mixer, is full at 127 and empty at 0.
TEST_F(CombiMultiPagesTest, VolumeBarsFillFromEmptyToFull) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    ASSERT_NE(page, nullptr);
    const int timbre = 3, volume = page->GetOverviewParamId(2, timbre);
    auto* mixer = dynamic_cast<ZuLayerBase*>(page->GetSubTabControl()->GetPage(0));
    ASSERT_NE(mixer, nullptr);
    for (ZuLayerBase* layer : {static_cast<ZuLayerBase*>(page), mixer}) {
      auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(bench.Control(layer, volume));
      ASSERT_NE(bar, nullptr);
      struct Case {
        int volume, lowest, highest;
      } cases[] = {{127, bar->GetFillWidth(), bar->GetFillWidth()},
                   {0, 0, 0},
                   {64, bar->GetFillWidth() * 2 / 5, bar->GetFillWidth() * 3 / 5}};
      for (const Case& c : cases) {
        bench.Set(Kind(mode), volume, c.volume);
        bench.Tick();
        layer->Tick(PageBench::kTickMs);
        const int width = FillDrawn(bar);
        EXPECT_GE(width, c.lowest) << "volume " << c.volume;
        EXPECT_LE(width, c.highest) << "volume " << c.volume;
      }
    }
    page->Hide(false);
  }
}

TEST_F(CombiMultiPagesTest, PlayBoxClickGoesToItsPageOnlyInPlayMode) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    page->SetFrame(&bench.frame);
    const ZuControlContainer* fx = page->OwnedContainers()[18];
    const int x = fx->x + fx->width - 2;
    bench.frame.pages.clear();
    // Not in the page's play mode: nothing.
    bench.Root()->SetMode(2);
    bench.Tick();
    bench.PressAt(x, fx->y + 28);
    EXPECT_TRUE(bench.frame.pages.empty());
    EnterMode(mode);
    bench.PressAt(x, fx->y + 28);  // the third insert-effect row
    bench.PressAt(x, fx->y + 70);  // between the insert and master rows
    const ZuControlContainer* arpB = page->OwnedContainers()[17];
    bench.PressAt(arpB->x + arpB->width - 2, arpB->y + 3);  // beside the "ARP B" title
    ASSERT_EQ(bench.frame.pages.size(), 3u);
    const int editMode = mode == CMMode::kCombi ? 1 : 4;
    EXPECT_EQ(bench.frame.pages[0], (std::array<int, 3>{editMode, 6, 4}));
    EXPECT_EQ(bench.frame.pages[1], (std::array<int, 3>{editMode, 6, 0}));
    EXPECT_EQ(bench.frame.pages[2], (std::array<int, 3>{editMode, 2, 1}));
  }
}

// A press on an effect's or an arpeggiator's shown setting opens its page as a press beside it
// does; a lamp still selects its column.
TEST_F(CombiMultiPagesTest, PlayBoxPressesOnTheirControlsOpenTheirPages) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    page->SetFrame(&bench.frame);
    EnterMode(mode);
    const int editMode = mode == CMMode::kCombi ? 1 : 4;
    struct Case {
      int id;
      std::array<int, 3> page;
    } cases[] = {
        {page->GetOverviewParamId(3, 2), {editMode, 6, 4}},  // IFX3's name
        {page->GetOverviewParamId(6, 0), {editMode, 6, 2}},  // IFX1's on/off
        {page->GetOverviewParamId(4, 1), {editMode, 7, 2}},  // MFX2's name
        {page->GetOverviewParamId(5, 0), {editMode, 7, 3}},  // the total effect's name
    };
    for (const Case& c : cases) {
      bench.frame.pages.clear();
      bench.Press(bench.Control(page, c.id));
      ASSERT_EQ(bench.frame.pages.size(), 1u) << std::hex << c.id;
      EXPECT_EQ(bench.frame.pages[0], c.page) << std::hex << c.id;
    }
    // ARP B's pattern.
    const ZuControlContainer* arpB = page->OwnedContainers()[17];
    bench.frame.pages.clear();
    bench.PressAt(arpB->x + 40, arpB->y + 23);
    ASSERT_EQ(bench.frame.pages.size(), 1u);
    EXPECT_EQ(bench.frame.pages[0], (std::array<int, 3>{editMode, 2, 1}));
    // A lamp still selects its column.
    bench.Press(page->GetIndicators()[5]);
    bench.Tick();
    EXPECT_EQ(page->GetSelectedContainer(), 5);
    page->Hide(false);
  }
}

TEST_F(CombiMultiPagesTest, EqColumnsAnchorsAndPressWrites) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiEQLayer* page = BuildEQ(mode);
    ASSERT_EQ(page->OwnedContainers().size(), 16u);
    EXPECT_EQ(page->OwnedContainers()[0]->x, 9);
    EXPECT_EQ(page->OwnedContainers()[15]->x, 759);
    CPvlControl* first = bench.Control(page, EqParamId(mode, 0, 0));
    CPvlControl* last = bench.Control(page, EqParamId(mode, 0, 15));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(bench.At(first, 27, 58));
    EXPECT_TRUE(bench.At(last, 777, 58));

    const int bypass = EqParamId(mode, 1, 2);
    const int before = bench.Get(Kind(mode), bypass);
    bench.Press(bench.Control(page, bypass));
    EXPECT_EQ(bench.Get(Kind(mode), bypass), before == 0 ? 1 : 0);

    // A change on the instrument shows after one tick.
    const int gain = EqParamId(mode, 3, 2);
    bench.Set(Kind(mode), gain, 12);
    bench.Tick();
    EXPECT_EQ(bench.Control(page, gain)->GetValue(), 12);
  }
}

TEST_F(CombiMultiPagesTest, MultiColumnFollowsTheCurrentTrack) {
  CombiMultiLayerBase* pages[] = {BuildPlay(CMMode::kMulti), BuildEQ(CMMode::kMulti)};
  for (int track : {5, 15, 0}) {
    bench.Set(4, kMultiCurrentTrackId, track);
    bench.Tick();
    for (CombiMultiLayerBase* page : pages) {
      EXPECT_EQ(page->GetSelectedContainer(), track);
      EXPECT_TRUE(page->OwnedContainers()[size_t(track)]->framed);
    }
  }
  // The arpeggiator page does not follow.
  CombiMultiArpLayer* arp = BuildArp(CMMode::kMulti);
  bench.Set(4, kMultiCurrentTrackId, 9);
  bench.Tick();
  EXPECT_EQ(arp->GetSelectedContainer(), -1);
}

TEST_F(CombiMultiPagesTest, LampClicksSelectAndInMultiWriteTheTrack) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    EnterMode(mode);
    CombiMultiLayerBase* pages[] = {BuildPlay(mode), BuildEQ(mode), BuildArp(mode)};
    for (CombiMultiLayerBase* page : pages) {
      bench.ShowOnly(page);
      bench.Set(4, kMultiCurrentTrackId, 3);
      bench.Tick();
      for (int t : {0, 15}) {
        bench.Press(page->GetIndicators()[size_t(t)]);
        EXPECT_EQ(bench.Get(4, kMultiCurrentTrackId), mode == CMMode::kMulti ? t : 3) << t;
        if (dynamic_cast<CombiMultiArpLayer*>(page) == nullptr) {
          EXPECT_EQ(page->GetSelectedContainer(), t);
        }
      }
    }
  }
}

TEST_F(CombiMultiPagesTest, NoteOnsFlashTheirColumns) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    EnterMode(mode);
    CombiMultiEQLayer* page = BuildEQ(mode);
    for (int t = 0; t < 16; ++t) bench.Set(Kind(mode), ColumnChannelId(Kind(mode), t), t == 4 ? 2 : t == 9 ? 16 : 7);
    bench.Tick();
    const int global = bench.Root()->GetGlobalChannel() & 0x0F;
    for (CTqrCtrlFlash* lamp : page->GetIndicators()) lamp->SetValue(0, false);
    page->OnMIDI(uint8_t(0x90 | global), 60, 100);
    page->OnMIDI(0x92, 60, 100);
    for (int t = 0; t < 16; ++t) {
      const int channel = bench.Get(Kind(mode), ColumnChannelId(Kind(mode), t));
      const bool lit = channel == 2 || channel == global || (channel == 16 && mode == CMMode::kCombi);
      EXPECT_EQ(page->GetIndicators()[size_t(t)]->GetCountdown() > 0, lit) << t;
    }
    // A controller, or any note while the page is hidden, lights nothing.
    for (CTqrCtrlFlash* lamp : page->GetIndicators()) lamp->SetValue(0, false);
    page->OnMIDI(0xB2, 1, 100);
    bench.BuildOn<CTabPageLayer>(nullptr, bench.Synth(), std::string());
    page->OnMIDI(0x92, 60, 100);
    for (CTqrCtrlFlash* lamp : page->GetIndicators()) EXPECT_LE(lamp->GetCountdown(), 0);
  }
}

TEST_F(CombiMultiPagesTest, ArpAssignAndScanZonesKeepTheirOrder) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiArpLayer* page = BuildArp(mode);
    ASSERT_NE(page->GetSubTabControl(), nullptr);
    EXPECT_EQ(page->GetSubTabControl()->GetPageCount(), 2);
    CPvlControl* assign = bench.Control(page, ArpParamId(mode, kArpTypeAssign, 5));
    ASSERT_NE(assign, nullptr);
    EXPECT_TRUE(bench.At(assign, 86, 69));
    CPvlControl* runB = bench.Control(page, ArpParamId(mode, kArpTypeRun, 1));
    ASSERT_NE(runB, nullptr);
    const int before = bench.Get(Kind(mode), runB->GetBindingId());
    bench.Press(runB);
    EXPECT_NE(bench.Get(Kind(mode), runB->GetBindingId()), before);

    // B velocity: bottom 100 over a top of 90 closes the zone at 90; the bar follows.
    const int top = ArpParamId(mode, 33, 0), bottom = ArpParamId(mode, 34, 0);
    bench.Set(Kind(mode), top, 90);
    bench.Tick();
    N97ZoneSlopeBar* bar = page->GetScanZoneBar(3);
    ASSERT_NE(bar, nullptr);
    ZoneSlopeHandle handle{0, 100};
    page->OnControlDataChanged(bar, &handle);
    EXPECT_EQ(bench.Get(Kind(mode), bottom), 90);
    // A slope handle writes nothing.
    handle = ZoneSlopeHandle{2, 10};
    page->OnControlDataChanged(bar, &handle);
    EXPECT_EQ(bench.Get(Kind(mode), bottom), 90);
    // Typed into the proxy: the top never falls below the bottom.
    bench.Set(Kind(mode), bottom, 40);
    page->OnControlDataChanged(bench.Control(page, top), "20");
    EXPECT_EQ(bench.Get(Kind(mode), top), 40);
    bench.Tick();
    EXPECT_EQ(bar->Logic().TopKey(), 40);
    // A note name goes through the parameter's converter.
    const int topKey = ArpParamId(mode, 27, 0);
    bench.Set(Kind(mode), ArpParamId(mode, 28, 0), 40);
    page->OnControlDataChanged(bench.Control(page, topKey), "C4");
    EXPECT_EQ(bench.Get(Kind(mode), topKey), 60);
    EXPECT_EQ(bar->GetMin(), 1);
    EXPECT_EQ(page->GetScanZoneBar(0)->GetMin(), 0);
  }
}

TEST_F(CombiMultiPagesTest, PlayMenuFollowsTheSubTab) {
  for (CMMode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    CombiMultiPlayLayer* page = BuildPlay(mode);
    auto has = [&](int id) {
      std::vector<UtilityMenuItem> items;
      page->GetMenuItems(items);
      return std::any_of(items.begin(), items.end(), [&](const UtilityMenuItem& item) { return item.id == id; });
    };
    page->SelectSubTab(0, false);
    EXPECT_FALSE(has(1038));
    page->SelectSubTab(1, false);
    EXPECT_TRUE(has(1038));
    EXPECT_FALSE(has(1040));
    page->SelectSubTab(2, false);
    EXPECT_TRUE(has(1040));
  }
}

}  // namespace
}  // namespace N58237

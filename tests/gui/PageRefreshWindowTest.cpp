// Bound controls following the model's descriptions on a shown page, on the page bench: rows
// greyed by another parameter (the oscillator mode) come back after one tick without a full
// refresh, and on the AMS mixer sub-pages every caption and label goes with the row a mixer type
// hides, so no text stands beside an empty place and no two shown controls overlap.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/pages/ProgAMSMixKTrkLayer.h"
#include "teska_tables/RowIds.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

namespace o = ids::ProgOSC;

class PageRefreshWindowTest : public ::testing::Test {
 protected:
  CTabPageLayer* SubPage(CTabPageLayer* page, int index) {
    CTabControl* bar = page->GetSubTabControl();
    return bar != nullptr ? dynamic_cast<CTabPageLayer*>(bar->GetPage(index)) : nullptr;
  }

  PageBench bench;
};

TEST_F(PageRefreshWindowTest, OscModeEnablesTheOsc2RowsOnTheShownPageAfterOneTick) {
  auto* page = bench.Build<ProgAMSMixKTrkLayer>(bench.Root());
  ASSERT_NE(page, nullptr);
  page->SelectSubTab(1, false);
  bench.Tick();  // the bar switches pages on its idle tick
  CTabPageLayer* osc2 = SubPage(page, 1);
  ASSERT_NE(osc2, nullptr);
  ASSERT_TRUE(osc2->IsVisible());
  const struct {
    int mode;
    bool osc2;
  } cases[] = {{0, false}, {1, true}, {0, false}, {3, true}, {2, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    bench.Set(SK_PROGEDIT, o::kOscMode, c.mode);
    bench.Tick();
    osc2->Tick(PageBench::kTickMs);
    // The four type lists stay open in every mode; the rest of OSC2 follows the mode.
    for (int type : {o::kOsc1Ams1Type, o::kOsc1Ams2Type, o::kOsc2Ams1Type, o::kOsc2Ams2Type})
      EXPECT_TRUE(bench.Control(page, type)->IsEnabled()) << std::hex << type;
    for (int id : {o::kOsc2Ams1SourceA, o::kOsc2Ams2SourceA}) {
      CPvlControl* source = osc2->FindControl(id, 0);
      ASSERT_NE(source, nullptr) << std::hex << id;
      EXPECT_EQ(source->IsEnabled(), c.osc2) << std::hex << id;
    }
  }
}

// Each caption and label row of the OSC1 mixer page (the plain-font texts) that is shown stands on
// the line of a shown control and at most a few pixels from it.
std::vector<std::string> StrayTexts(CTabPageLayer* page, const LayoutRecord& layout) {
  std::vector<CPvlControl*> controls;
  page->GetControls(controls);
  std::vector<std::string> stray;
  for (int i = 0; i < layout.childCount; ++i) {
    const LayoutRecord& row = layout.children[i];
    if (std::strcmp(row.kind, "text") != 0 || std::strcmp(row.image, "FontGeneva10") != 0) continue;
    for (CPvlControl* text : controls) {
      const PvlRect& t = text->GetBounds();
      const char* caption = text->GetText();
      if (typeid(*text) != typeid(ZuStaticText) || !text->IsVisible() || t.left != row.x || t.top != row.y ||
          caption == nullptr || std::strcmp(caption, row.caption) != 0) {
        continue;
      }
      bool beside = false;
      for (CPvlControl* control : controls) {
        const PvlRect& c = control->GetBounds();
        if (typeid(*control) == typeid(ZuStaticText) || control->GetBindingId() == -1 || !control->IsVisible())
          continue;
        const bool sameLine = c.top < t.bottom && t.top < c.bottom;
        const bool nearby =
            (c.left >= t.right && c.left - t.right <= 8) || (c.right <= t.left && t.left - c.right <= 8);
        beside = beside || (sameLine && nearby);
      }
      if (!beside) stray.push_back(row.caption);
    }
  }
  return stray;
}

TEST_F(PageRefreshWindowTest, EveryMixerTypeLeavesNoTextBesideAHiddenRowAndNoOverlap) {
  auto* page = bench.Build<ProgAMSMixKTrkLayer>(bench.Root());
  ASSERT_NE(page, nullptr);
  CTabPageLayer* osc1 = SubPage(page, 0);
  ASSERT_NE(osc1, nullptr);
  ASSERT_TRUE(osc1->IsVisible());
  const LayoutRecord* layout = FindLayoutLayer(1063);
  ASSERT_NE(layout, nullptr);
  // The two pictures and the fixed titles carry no id; what overlaps them is their content.
  auto boundOverlaps = [&] {
    std::vector<std::string> pairs;
    for (const std::string& pair : PageBench::Overlaps(osc1))
      if (pair.find("ffffffff/") == std::string::npos) pairs.push_back(pair);
    return pairs;
  };
  for (int type = 0; type < 7; ++type) {
    SCOPED_TRACE(type);
    bench.Set(SK_PROGEDIT, o::kOsc1Ams1Type, type);
    bench.Tick();
    osc1->Tick(PageBench::kTickMs);
    EXPECT_EQ(osc1->FindControl(o::kOsc1Ams1SourceA, 0)->IsVisible(), type != 6);
    EXPECT_EQ(StrayTexts(osc1, *layout), std::vector<std::string>{});
    EXPECT_EQ(boundOverlaps(), std::vector<std::string>{});
  }
  // Built on a type without gate control: the labels built after their (hidden) check boxes start
  // hidden too.
  bench.Set(SK_PROGEDIT, o::kOsc1Ams2Type, 0);
  auto* fresh = bench.Build<ProgAMSMixKTrkLayer>(bench.Root());
  ASSERT_NE(fresh, nullptr);
  CTabPageLayer* built = SubPage(fresh, 0);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(StrayTexts(built, *layout), std::vector<std::string>{});
}

}  // namespace
}  // namespace N58237

// The Program pages' sub-tab pages on the page bench, driven by posted presses: a press on a
// sub-tab shows that page, a check box of the layout page 1025 writes its row, and the Easy-Edit
// pages' sub-tab pages hold their assignment rows.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>

#include "gui/controls/DropdownList.h"
#include "gui/controls/TabControl.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ProgEasyPages.h"
#include "gui/pages/ProgPlayLayer.h"
#include "platform/win32/PopupMenu.h"
#include "teska_tables/RowIds.h"
#include "tests/support/PageBench.h"

namespace N58237 {
namespace {

// The centre of tab i of a sub-tab bar at (7, 130): 76-pixel tabs 5 apart, the first 2 wider.
PvlPoint SubTabCentre(int i) { return PvlPoint{7 + i * 81 + (i > 0 ? 2 : 0) + 38, 130 + 17}; }

TEST(ProgPagesOnTheBench, PlaySubTabsFollowPressesAndPage1025WritesItsCheckBox) {
  PageBench bench;
  ProgPlayLayer* play = bench.Build<ProgPlayLayer>(bench.Synth());
  ASSERT_NE(play, nullptr);
  play->SetFrame(&bench.frame);
  CTabControl* bar = play->GetSubTabControl();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetPageCount(), 3);
  for (int tab : {2, 1, 0}) {
    const PvlPoint at = SubTabCentre(tab);
    bench.PressAt(at.x, at.y);
    bench.Tick();
    EXPECT_EQ(bar->GetSelectedIndex(), tab);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->GetPage(i)->IsVisible(), i == tab) << tab << " " << i;
  }
  // The drum track's check box on page 1025 (program play) toggles its row on the press; a quick
  // click (press and release before any tick) keeps the new value.
  auto* sub = dynamic_cast<CTabPageLayer*>(bar->GetPage(0));
  ASSERT_NE(sub, nullptr);
  CPvlControl* check = sub->FindControl(0x0B0A, 0);
  ASSERT_NE(check, nullptr);
  const int before = bench.Get(SK_PROGPLAY, 0x0B0A);
  PressOnSubPage(bench, sub, check);
  EXPECT_EQ(bench.Get(SK_PROGPLAY, 0x0B0A), before != 0 ? 0 : 1);
  // The check box shows it after the sub-page's tick (the editor ticks every visible layer); the
  // next click takes it back.
  bench.Tick();
  sub->Tick(PageBench::kTickMs);
  EXPECT_EQ(check->GetValue(), before != 0 ? 0 : 1);
  PressOnSubPage(bench, sub, check);
  EXPECT_EQ(bench.Get(SK_PROGPLAY, 0x0B0A), before);
  // No click on the sub-pages reaches the frame: only the diagram navigates.
  EXPECT_TRUE(bench.frame.pages.empty());
}

// Fields that only show a row, made without a length of their own, exist and show its text, and
// follow the row: the Play page's drum track program and the easy edit page's oscillator mode.
TEST(ProgPagesOnTheBench, DisplayOnlyFieldsShowTheirRows) {
  PageBench bench;
  ProgPlayLayer* play = bench.Build<ProgPlayLayer>(bench.Synth());
  ASSERT_NE(play, nullptr);
  ProgEasyLayer* easy = bench.BuildOn<ProgEasyLayer>("Background_EasyEdit", bench.Synth());
  ASSERT_NE(easy, nullptr);
  struct Case {
    ZuSynthLayer* page;
    int kind, id, other;  // the row, and another value it takes
  } cases[] = {{play, SK_PROGPLAY, 0x0C00, 5}, {easy, SK_PROGEDIT, 0, 1}};
  for (const Case& c : cases) {
    CPvlControl* field = c.page->FindControl(c.id, 1);
    ASSERT_NE(field, nullptr) << std::hex << c.id;
    for (int step = 0; step < 2; ++step) {
      if (step == 1) {
        ASSERT_TRUE(bench.Set(c.kind, c.id, c.other));
        bench.ShowOnly(c.page == play ? static_cast<CTabPageLayer*>(play) : easy);
        bench.Tick(2);
      }
      const std::string want = bench.Section(c.kind, c.id)->GetValueText(c.id).Long();
      ASSERT_FALSE(want.empty());
      const std::string shown = field->GetText() != nullptr ? field->GetText() : "";
      EXPECT_FALSE(shown.empty()) << std::hex << c.id << " step " << step;
      EXPECT_EQ(want.compare(0, shown.size(), shown), 0) << "shows '" << shown << "' for '" << want << "'";
    }
  }
  EXPECT_STREQ(easy->FindControl(0, 1)->GetText(), "Double");
}

// A press on a filled part of the Play page's diagram (a zone's sample, an effect's name or switch)
// opens the page that edits it, as a press on the block's gap does; in program edit mode the
// diagram opens nothing.
TEST(ProgPagesOnTheBench, PlayDiagramPressesOnItsControlsOpenTheirPages) {
  PageBench bench;
  ProgPlayLayer* play = bench.Build<ProgPlayLayer>(bench.Synth());
  ASSERT_NE(play, nullptr);
  play->SetFrame(&bench.frame);
  bench.Set(SK_PROGEDIT, ids::ProgOSC::kOscMode, 1);  // Double: both oscillators' zones shown
  bench.Root()->SetMode(2);
  bench.Tick();
  struct Case {
    int id, subId;
    std::array<int, 3> page;  // mode, tab, sub-tab
  } cases[] = {
      {0x0302 + 6 * 2, 1, {3, kTabPitch, 0}},        // OSC1's third zone: its multisample's name
      {0x1000 + 0x0301, 1, {3, kTabPitch, 2}},       // OSC2's first zone: its type
      {ids::ProgPlay::kIfx1Type + 2, 0, {3, 7, 4}},  // IFX3's name
      {ids::ProgPlay::kIfx1On, 0, {3, 7, 2}},        // IFX1's on/off
      {ids::ProgPlay::kMfx1Type + 1, 0, {3, 8, 2}},  // MFX2's name
  };
  for (const Case& c : cases) {
    CPvlControl* control = play->FindControl(c.id, c.subId);
    ASSERT_NE(control, nullptr) << std::hex << c.id;
    ASSERT_TRUE(control->IsVisible());
    bench.frame.pages.clear();
    bench.Press(control);
    ASSERT_EQ(bench.frame.pages.size(), 1u) << std::hex << c.id;
    EXPECT_EQ(bench.frame.pages[0], c.page) << std::hex << c.id;
  }
  bench.Root()->SetMode(3);
  bench.Tick();
  bench.frame.pages.clear();
  bench.Press(play->FindControl(ids::ProgPlay::kIfx1Type, 0));
  EXPECT_TRUE(bench.frame.pages.empty());
}

// The first item of the last menu a list opened, and whether it was greyed; the menu is
// dismissed.
struct FirstItem {
  int menus = 0;
  std::string text;
  bool greyed = false;
};
FirstItem g_first;
unsigned ReadFirstItem(CPvlPopupMenu* menu, int, int, HWND) {
  ++g_first.menus;
  char text[100] = {};
  ::GetMenuStringA(menu->Handle(), 0, text, sizeof text, MF_BYPOSITION);
  g_first.text = text;
  g_first.greyed = (::GetMenuState(menu->Handle(), 0, MF_BYPOSITION) & MF_GRAYED) != 0;
  return 0;
}

// The drum track's bus offers "DKit" only while the drum track program is a drum program, on the
// Basic page's drum track sub-page and on the Play page's "OSC 1/2 & Drum Track" sub-page alike.
TEST(ProgPagesOnTheBench, DrumTrackBusGreysDKitWhileItsProgramIsNoDrumProgram) {
  PageBench bench;
  const auto [drum, single] = FirstDrumAndSingleProgram(bench);
  ASSERT_GE(drum, 0);
  ASSERT_GE(single, 0);
  ZuDropdownList::SetMenuTracker(ReadFirstItem);
  struct Case {
    EditTabPageLayerBase* page;
    int subTab;
  };
  const Case cases[] = {{bench.Build<ProgBasicLayer>(bench.Synth()), 4},
                        {bench.Build<ProgPlayLayer>(bench.Synth()), 0}};
  for (const Case& c : cases) {
    ASSERT_NE(c.page, nullptr);
    SCOPED_TRACE(c.subTab);
    bench.ShowOnly(static_cast<CTabPageLayer*>(c.page));
    const PvlPoint tab = SubTabCentre(c.subTab);
    bench.PressAt(tab.x, tab.y);
    bench.Tick();
    CTabControl* bar = c.page->GetSubTabControl();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetSelectedIndex(), c.subTab);
    auto* sub = dynamic_cast<CTabPageLayer*>(bar->GetPage(c.subTab));
    ASSERT_NE(sub, nullptr);
    for (const int program : {single, drum, single}) {
      bench.Set(SK_PROGPLAY, ids::ProgPlay::kDrumTrackProgram, program);
      bench.Tick();
      g_first = FirstItem{};
      PressOnSubPage(bench, sub, sub->FindControl(ids::ProgPlay::kDrumTrackBus, 0));
      ASSERT_EQ(g_first.menus, 1) << "the bus is a list";
      EXPECT_EQ(g_first.text, "DKit");
      EXPECT_EQ(g_first.greyed, program == single) << program;
    }
    c.page->Hide(false);
  }
  ZuDropdownList::SetMenuTracker(nullptr);
}

TEST(ProgPagesOnTheBench, EasyEditAssignmentPagesFollowTheirSubTabs) {
  PageBench bench;
  ProgEasyLayer* easy = bench.BuildOn<ProgEasyLayer>("Background_EasyEdit", bench.Synth());
  ASSERT_NE(easy, nullptr);
  CTabControl* bar = easy->GetSubTabControl();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetPageCount(), 4);
  for (int knob = 3; knob >= 0; --knob) {
    const PvlPoint at = SubTabCentre(knob);
    bench.PressAt(at.x, at.y);
    bench.Tick();
    ASSERT_EQ(bar->GetSelectedIndex(), knob);
    auto* page = dynamic_cast<CTabPageLayer*>(bar->GetSelectedPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsVisible());
    // Rows n = 4 knob .. 4 knob + 3: the target selector and the translator list of each.
    for (int n = 4 * knob; n < 4 * knob + 4; ++n) {
      EXPECT_NE(page->FindControl(static_cast<int>(0x91000010u) + n, 0), nullptr) << n;
      EXPECT_NE(page->FindControl(static_cast<int>(0x91000110u) + n, 0), nullptr) << n;
    }
  }
}

}  // namespace
}  // namespace N58237

// The Program mode's two tab sets in the main window on a model root: the Program set and the
// Easy-Edit set hold the Program pages, a second press of the lit PROG button swaps the sets
// through the Easy Edit event with the mode kept, GoToPage reaches the pages' sub-tabs, and the
// pages' frame calls (status text, Write request) reach the window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlWindow.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ProgEasyPages.h"
#include "gui/pages/ProgPlayLayer.h"
#include "link/root/RemoteSynthImpl.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/MainWindowRig.h"
#include "tests/support/FakeRemoteMIDI.h"
#include "tests/support/ManualDispatch.h"

namespace N58237 {
namespace {

using namespace mainwin;

class ProgSetsWine : public MainWindowRig {
 protected:
  void PressProg() {
    CPvlControl* prog = layer->FindControl(kModeProg, kButtonProg);
    ASSERT_NE(prog, nullptr);
    layer->OnControlLButtonDown(prog, 0, 0, 0);
  }
  // Mouse messages at window points, the button held from the first to the last, then two ticks.
  void Gesture(const std::vector<PvlPoint>& points) {
    for (size_t i = 0; i < points.size(); ++i)
      guitest::PostAt(window.GetHandle(), i == 0 ? WM_LBUTTONDOWN : WM_MOUSEMOVE, points[i].x, points[i].y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, points.back().x, points.back().y, 0);
    Tick(2);
  }
  static PvlPoint Centre(CPvlControl* control) {
    const PvlRect& at = control->GetParentLayer()->GetRect();
    const PvlRect& r = control->GetBounds();
    return PvlPoint{at.left + (r.left + r.right) / 2, at.top + (r.top + r.bottom) / 2};
  }
  void ClickProg() { Gesture({Centre(layer->FindControl(kModeProg, kButtonProg))}); }
  // A click on tab `index` where the bar draws it.
  void ClickTab(CTabControl* bar, int index) {
    const PvlRect& r = bar->GetBounds();
    const PvlRect& at = bar->GetParentLayer()->GetRect();
    for (int x = 0, tab = -1; x < r.Width(); ++x) {
      if (bar->TabFromPoint(x, 10, &tab) == 0 || tab != index) continue;
      Gesture({{at.left + r.left + x + 4, at.top + r.top + 10}});
      return;
    }
    FAIL() << "no tab " << index << " on the bar";
  }
};

TEST_F(ProgSetsWine, TheLitProgButtonSwapsTheProgramAndEasyEditSetsAndKeepsTheMode) {
  CTabControl* prog = layer->GetTabControl(kButtonProg);
  CTabControl* easy = layer->GetTabControl(kSetProgEasyEdit);
  ASSERT_NE(prog, nullptr);
  ASSERT_NE(easy, nullptr);
  EXPECT_EQ(layer->FindControl(kProgEasyTabs, 0), easy);
  EXPECT_EQ(easy->GetBounds().left, 3);
  EXPECT_EQ(easy->GetBounds().top, 90);
  ASSERT_EQ(easy->GetPageCount(), 2);
  EXPECT_EQ(typeid(*easy->GetPage(0)), typeid(ProgEasyLayer));
  EXPECT_EQ(typeid(*easy->GetPage(1)), typeid(ProgEasyPlayLayer));
  EXPECT_EQ(typeid(*prog->GetPage(0)), typeid(ProgPlayLayer));
  EXPECT_EQ(typeid(*prog->GetPage(1)), typeid(ProgBasicLayer));
  EXPECT_TRUE(prog->IsVisible());
  EXPECT_FALSE(easy->IsVisible());
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(easy->GetPage(i)->IsVisible()) << "easy page " << i;

  // The set changes when the event comes round on the tick, not in the press.
  PressProg();
  EXPECT_TRUE(prog->IsVisible());
  Tick();
  EXPECT_FALSE(prog->IsVisible());
  EXPECT_TRUE(easy->IsVisible());
  EXPECT_TRUE(easy->GetSelectedPage()->IsVisible());
  EXPECT_FALSE(prog->GetSelectedPage()->IsVisible());
  EXPECT_EQ(root->GetMode(), MODE_PROGPLAY);
  EXPECT_EQ(layer->GetModeButtonIndex(), kButtonProg);
  Tick(2);
  EXPECT_TRUE(easy->IsVisible()) << "refreshes keep the Easy-Edit set";

  PressProg();
  Tick();
  EXPECT_TRUE(prog->IsVisible());
  EXPECT_FALSE(easy->IsVisible());
  EXPECT_TRUE(prog->GetSelectedPage()->IsVisible());
  EXPECT_EQ(root->GetMode(), MODE_PROGPLAY);

  // Another mode hides both; coming back shows the Program set.
  PressProg();
  Tick();
  layer->OnControlLButtonDown(layer->FindControl(kModeCombi, kButtonCombi), 0, 0, 0);
  Tick();
  EXPECT_FALSE(easy->IsVisible());
  EXPECT_FALSE(prog->IsVisible());
  layer->OnControlLButtonDown(layer->FindControl(kModeProg, kButtonProg), 0, 0, 0);
  Tick();
  EXPECT_EQ(root->GetMode(), MODE_PROGPLAY);
  EXPECT_TRUE(prog->IsVisible());
  EXPECT_FALSE(easy->IsVisible());
}

TEST_F(ProgSetsWine, GoToPageReachesEverySubTabOfThePagesThatHaveThem) {
  CTabControl* prog = layer->GetTabControl(kButtonProg);
  // A click on the Play page's drum track block, in program play, opens Basic's drum track page.
  auto* play = dynamic_cast<ProgPlayLayer*>(prog->GetPage(0));
  ASSERT_NE(play, nullptr);
  for (const OverviewBox& box : play->Boxes()) {
    if (box.tag == 2) play->OnLButtonDown(nullptr, box.x + box.width, box.y + box.height, 0);
  }
  Tick();
  EXPECT_EQ(root->GetMode(), MODE_PROGEDIT);
  EXPECT_EQ(prog->GetSelectedIndex(), 1);
  auto* basic = dynamic_cast<ProgBasicLayer*>(prog->GetPage(1));
  ASSERT_NE(basic, nullptr);
  EXPECT_EQ(basic->GetSubTabControl()->GetSelectedIndex(), 4);
  struct Case {
    int tab, subTabs;
  } cases[] = {{0, 3}, {1, 5}};
  for (const Case& c : cases) {
    auto* page = dynamic_cast<EditTabPageLayerBase*>(prog->GetPage(c.tab));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetSubTabControl(), nullptr);
    ASSERT_EQ(page->GetSubTabControl()->GetPageCount(), c.subTabs) << c.tab;
    for (int sub = c.subTabs - 1; sub >= 0; --sub) {
      layer->GoToPage(MODE_PROGEDIT, c.tab, sub);
      Tick();
      EXPECT_EQ(root->GetMode(), MODE_PROGEDIT);
      EXPECT_EQ(prog->GetSelectedIndex(), c.tab);
      EXPECT_EQ(page->GetSubTabControl()->GetSelectedIndex(), sub) << c.tab;
      EXPECT_TRUE(page->GetSubTabControl()->GetSelectedPage()->IsVisible()) << c.tab << "/" << sub;
    }
  }
  // From the Easy-Edit set too: the Program set comes back with the page.
  PressProg();
  Tick();
  ASSERT_TRUE(layer->GetTabControl(kSetProgEasyEdit)->IsVisible());
  layer->GoToPage(MODE_PROGEDIT, 1, 4);
  Tick();
  EXPECT_TRUE(prog->IsVisible());
  EXPECT_FALSE(layer->GetTabControl(kSetProgEasyEdit)->IsVisible());
  EXPECT_EQ(prog->GetSelectedIndex(), 1);
}

TEST_F(ProgSetsWine, LeavingProgramModeStoresTheShownPagesOscillator) {
  CTabControl* prog = layer->GetTabControl(kButtonProg);
  struct Case {
    int tab, subTab, osc;
  };
  std::vector<Case> cases = {{0, 2, 1}, {1, 4, 1}, {1, 0, 1}};
  // The Filter page's tabs 4-7 edit OSC2.
  auto* filter = dynamic_cast<EditTabPageLayerBase*>(prog->GetPage(3));
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(filter->GetSubTabControl(), nullptr);
  ASSERT_EQ(filter->GetSubTabControl()->GetPageCount(), 8);
  for (int sub = 0; sub < 8; ++sub) cases.push_back({3, sub, sub >= 4 ? 2 : 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tab " << c.tab << " sub-tab " << c.subTab);
    layer->GoToPage(c.tab == 0 ? MODE_PROGPLAY : MODE_PROGEDIT, c.tab, c.subTab);
    Tick();
    ASSERT_EQ(prog->GetSelectedIndex(), c.tab);
    layer->OnControlLButtonDown(layer->FindControl(kModeCombi, kButtonCombi), 0, 0, 0);
    EXPECT_EQ(root->GetEditOscillator(), c.osc);
    Tick();
    EXPECT_EQ(root->GetMode(), 0);
    PressProg();
    Tick();
    ASSERT_EQ(layer->GetModeButtonIndex(), kButtonProg);
  }
}

TEST_F(ProgSetsWine, EasyPlayPageReachesTheWindowThroughItsFrame) {
  PressProg();
  Tick();
  CTabControl* easy = layer->GetTabControl(kSetProgEasyEdit);
  layer->OnControlValueChanged(easy, 1);
  Tick();
  auto* play = dynamic_cast<ProgEasyPlayLayer*>(easy->GetPage(1));
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(easy->GetSelectedIndex(), 1);
  EXPECT_TRUE(play->IsVisible());
  // Knob 3's slider names itself in the name field.
  CPvlControl* slider = play->FindControl(static_cast<int>(0x91000002u), 0);
  ASSERT_NE(slider, nullptr);
  play->OnControlValueChanged(slider, -25);
  EXPECT_STREQ(layer->FindControl(kSoundName, 0)->GetText(), "     Flavor 3 = -25");
  // The write button's request opens the Write dialog on the next tick, once.
  play->OnControlLButtonDown(play->GetWriteButton(), 1, 1, 0);
  EXPECT_EQ(layer->GetModalLayer(), nullptr);
  Tick();
  EXPECT_NE(layer->GetModalLayer(), nullptr);
  EXPECT_EQ(root->GetMode(), MODE_PROGPLAY);
}

// Knob 3's Easy Play slider dragged names itself in the name field; once the page is left (by the
// lit PROG button, whose Program set then shows its other pages, or by the Easy Edit tab) the name
// field names the sound again. The Easy-Edit set is reached from Basic, in program edit, so no
// mode change refreshes the top bar on the way.
TEST_F(ProgSetsWine, LeavingEasyPlayNamesTheSoundAgain) {
  CTabControl* prog = layer->GetTabControl(kButtonProg);
  CTabControl* easy = layer->GetTabControl(kSetProgEasyEdit);
  CPvlControl* name = layer->FindControl(kSoundName, 0);
  ASSERT_TRUE(prog != nullptr && easy != nullptr && name != nullptr);
  ClickTab(prog, 1);
  ASSERT_EQ(root->GetMode(), MODE_PROGEDIT);
  const std::string sound = name->GetText();
  auto* play = dynamic_cast<ProgEasyPlayLayer*>(easy->GetPage(1));
  ASSERT_NE(play, nullptr);
  CPvlControl* slider = play->FindControl(static_cast<int>(0x91000002u), 0);
  ASSERT_NE(slider, nullptr);
  for (bool byProg : {true, false}) {
    SCOPED_TRACE(byProg ? "left by PROG" : "left by the Easy Edit tab");
    if (!easy->IsVisible()) ClickProg();
    ASSERT_TRUE(easy->IsVisible());
    ClickTab(easy, 1);
    ASSERT_TRUE(play->IsVisible());
    const PvlPoint at = Centre(slider);
    Gesture({at, {at.x - 15, at.y}, {at.x - 30, at.y}, {at.x - 45, at.y}});
    ASSERT_EQ(std::string(name->GetText()).rfind("     Flavor 3 = ", 0), 0u) << name->GetText();
    if (byProg) {
      ClickProg();
      ASSERT_TRUE(prog->IsVisible());
      EXPECT_EQ(name->GetText(), sound) << "back on the Program set";
      ClickTab(prog, 2);
      EXPECT_EQ(name->GetText(), sound) << "on another Program page";
    } else {
      ClickTab(easy, 0);
      EXPECT_EQ(name->GetText(), sound) << "on the Easy Edit page";
    }
    EXPECT_EQ(root->GetMode(), MODE_PROGEDIT);
  }
}

// Not a test (scripts/page-shots runs it): a picture of every page of every tab set, each sub-tab
// of it, and of the Easy-Edit set's pages, as the window shows them, for a person to look at
// (TESKA_PAGE_SHOTS names the folder).
TEST_F(ProgSetsWine, DISABLED_SaveEveryPage) {
  const char* folder = std::getenv("TESKA_PAGE_SHOTS");
  const std::string prefix = folder != nullptr && folder[0] != '\0' ? std::string(folder) + "/" : std::string();
  int saved = 0;
  auto save = [&](const std::string& name) {
    Tick(2);
    EXPECT_TRUE(SaveWindowPicture(prefix + name + ".png"));
    ++saved;
  };
  // Each set with the mode of its first tab and of the others.
  struct Set {
    const char* name;
    int button, firstMode, otherMode;
  } sets[] = {{"combi", kButtonCombi, 0, 1},
              {"seq", kButtonSeq, 4, 4},
              {"prog", kButtonProg, 2, 3},
              {"global", kButtonGlobal, 6, 6}};
  for (const Set& set : sets) {
    CTabControl* tabs = layer->GetTabControl(set.button);
    for (int tab = 0; tab < tabs->GetPageCount(); ++tab) {
      auto* page = dynamic_cast<EditTabPageLayerBase*>(tabs->GetPage(tab));
      CTabControl* bar = page != nullptr ? page->GetSubTabControl() : nullptr;
      const int subTabs = bar != nullptr && bar->GetPageCount() > 0 ? bar->GetPageCount() : 1;
      for (int sub = 0; sub < subTabs; ++sub) {
        layer->GoToPage(tab == 0 ? set.firstMode : set.otherMode, tab, bar != nullptr ? sub : -1);
        save(std::string(set.name) + "_" + std::to_string(tab) + "_" + std::to_string(sub));
      }
    }
  }
  layer->GoToPage(MODE_PROGPLAY, 0, 0);
  Tick();
  PressProg();
  CTabControl* easy = layer->GetTabControl(kSetProgEasyEdit);
  for (int tab = 0; tab < easy->GetPageCount(); ++tab) {
    layer->OnControlValueChanged(easy, tab);
    auto* page = dynamic_cast<EditTabPageLayerBase*>(easy->GetPage(tab));
    CTabControl* bar = page != nullptr ? page->GetSubTabControl() : nullptr;
    const int subTabs = bar != nullptr && bar->GetPageCount() > 0 ? bar->GetPageCount() : 1;
    for (int sub = 0; sub < subTabs; ++sub) {
      if (bar != nullptr) page->SelectSubTab(sub, false);
      save("easy_" + std::to_string(tab) + "_" + std::to_string(sub));
    }
  }
  std::printf("%d pictures\n", saved);
}

}  // namespace
}  // namespace N58237

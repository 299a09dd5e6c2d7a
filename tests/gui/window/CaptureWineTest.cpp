// The mouse held across a tick, as a person's click of about 100 ms is: a control that holds the
// capture goes with its dialog, browser, picker or page while the button is down, and the moves,
// release and click that follow reach nothing that is gone.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "gui/browsers/BlueBrowser.h"
#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlMouse.h"
#include "platform/win32/PopupMenu.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/MainWindowRig.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

using namespace mainwin;

class CaptureWine : public MainWindowRig {
 protected:
  CPvlMouseListener* Holder() { return context.Mouse().GetCaptureHolder(); }
  // A control's centre in the window's client area.
  static POINT Centre(const CPvlControl* control) {
    const PvlRect& r = control->GetBounds();
    const PvlRect& at = control->GetParentLayer()->GetRect();
    return POINT{at.left + (r.left + r.right) / 2, at.top + (r.top + r.bottom) / 2};
  }
  void Down(POINT p) { guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON); }
  // The rest of a person's click: five small moves with the button down, then the release.
  void MovesAndRelease(POINT p) {
    for (int i = 1; i <= 5; ++i) guitest::PostAt(window.GetHandle(), WM_MOUSEMOVE, p.x + i, p.y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, p.x + 5, p.y);
  }
  void Escape() {
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    ASSERT_NE(keys, nullptr) << "nothing took the key focus";
    ::SendMessageA(keys, WM_KEYDOWN, VK_ESCAPE, 1);
    ::SendMessageA(keys, WM_KEYUP, VK_ESCAPE, 0xC0000001);
  }
  CTabControl* ShownTabs() {
    for (int set = 0; set < 5; ++set) {
      CTabControl* tabs = layer->GetTabControl(set);
      if (tabs != nullptr && tabs->IsVisible()) return tabs;
    }
    return nullptr;
  }
  // A click on another tab of the set on screen selects it.
  void NextClickSelectsATab() {
    CTabControl* tabs = ShownTabs();
    ASSERT_NE(tabs, nullptr);
    const int want = tabs->GetSelectedIndex() == 0 ? 1 : 0;
    const PvlRect& r = tabs->GetBounds();
    for (int x = 1; x < r.Width(); x += 3) {
      int32_t index = -1;
      if (tabs->TabFromPoint(x, 10, &index) == 0 || index != want) continue;
      const POINT p{r.left + x + 4, r.top + 10};
      Down(p);
      guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, p.x, p.y);
      Tick(2);
      EXPECT_EQ(tabs->GetSelectedIndex(), want) << "the click after the held press went astray";
      return;
    }
    FAIL() << "no point of the tab bar shows tab " << want;
  }
  // The modal page on screen.
  ZuLayerBase* ModalPage() {
    CTabControl* tabs = layer->GetModalTabControl();
    return tabs != nullptr ? dynamic_cast<ZuLayerBase*>(tabs->GetPage(0)) : nullptr;
  }
};

// Program Play, UTILITY, "Copy Drum Track...", then Cancel pressed as a person does: the press
// asks the dialog to close, the next tick closes it while the button is still down, then the
// pointer moves a little and the button comes up. Nothing holds the mouse once the dialog has
// gone, and the next click on a tab works.
TEST_F(CaptureWine, CancelHeldWhileTheTickClosesTheDialog) {
  CPvlControl* utility = layer->FindControl(kUtilityButton, 0);
  ASSERT_NE(utility, nullptr);
  CPvlPopupMenu::SetAnswererForTest([](const std::vector<PvlPopupMenuItem>&, int, int) { return 1039u; });
  Down(Centre(utility));
  guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, Centre(utility).x, Centre(utility).y);
  CPvlPopupMenu::SetAnswererForTest(nullptr);
  Tick(2);
  ZuLayerBase* dialog = ModalPage();
  ASSERT_NE(dynamic_cast<CommandDialog*>(dialog), nullptr) << "no command dialog opened";
  CPvlControl* cancel = dialog->FindControl(CommandDialog::kCancelId, 0);
  ASSERT_NE(cancel, nullptr);
  const POINT at = Centre(cancel);

  Down(at);
  ASSERT_EQ(Holder(), static_cast<CPvlMouseListener*>(cancel)) << "the held Cancel switch holds the mouse";
  Tick();
  EXPECT_EQ(ModalLayers(), 0) << "the tick closed the dialog";
  ASSERT_EQ(Holder(), nullptr) << "the deleted Cancel switch still holds the mouse";
  MovesAndRelease(at);
  Tick();
  NextClickSelectsATab();
  EXPECT_EQ(Holder(), nullptr);
}

// The other ways a holder goes while the button is down: a sound browser or a picker closed by
// Escape with its list held, and a page left for another while one of its controls is held.
TEST_F(CaptureWine, AHeldControlThatGoesWithItsLayerLetsGoOfTheMouse) {
  int knobTab = 0;
  struct Case {
    const char* what;
    // Opens what is to go and answers the control to hold.
    std::function<CPvlControl*()> open;
    // Makes it go while the button is down.
    std::function<void()> close;
  } cases[] = {
      {"sound browser closed by Escape",
       [this]() -> CPvlControl* {
         CPvlControl* browse = layer->FindControl(kBrowseButton, 0);
         Down(Centre(browse));
         guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, Centre(browse).x, Centre(browse).y);
         Tick();
         auto* browser = dynamic_cast<BlueBrowserBase*>(ModalPage());
         return browser != nullptr ? browser->GetModalKeyControl() : nullptr;
       },
       [this] { Escape(); }},
      {"easy-edit target picker closed by Escape",
       [this]() -> CPvlControl* {
         if (!layer->OpenParamBrowser(14, SK_PROGEDIT, static_cast<int>(0x91000010u))) return nullptr;
         Tick();
         auto* picker = dynamic_cast<CTabPageLayer*>(ModalPage());
         return picker != nullptr ? picker->GetModalKeyControl() : nullptr;
       },
       [this] { Escape(); }},
      {"page left for another tab",
       [this, &knobTab]() -> CPvlControl* {
         // The first Program Edit page with a knob: a press makes the knob hold the mouse.
         for (knobTab = 0; knobTab < 12; ++knobTab) {
           layer->GoToPage(MODE_PROGEDIT, knobTab, 0);
           Tick(2);
           auto* page = dynamic_cast<CTabPageLayer*>(ShownTabs()->GetSelectedPage());
           CTabControl* sub = page != nullptr ? page->GetSubTabControl() : nullptr;
           auto* shown = sub != nullptr ? dynamic_cast<ZuLayerBase*>(sub->GetSelectedPage()) : page;
           for (int i = 0; shown != nullptr && i < shown->GetControlCount(); ++i) {
             CPvlControl* c = shown->GetControl(i);
             if (c->IsVisible() && c->IsEnabled() && dynamic_cast<CTqrCtrlKnob*>(c) != nullptr) return c;
           }
         }
         return nullptr;
       },
       [this, &knobTab] { layer->GoToPage(MODE_PROGEDIT, knobTab + 1, 0); }},
  };
  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Cancel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPvlControl* held = c.open();
    ASSERT_NE(held, nullptr) << "nothing to hold";
    const POINT at = Centre(held);
    Down(at);
    ASSERT_EQ(Holder(), static_cast<CPvlMouseListener*>(held));
    c.close();
    Tick(2);
    EXPECT_EQ(ModalLayers(), 0);
    ASSERT_EQ(Holder(), nullptr) << "the held control still holds the mouse";
    MovesAndRelease(at);
    Tick();
    NextClickSelectsATab();
  }
}

}  // namespace
}  // namespace N58237

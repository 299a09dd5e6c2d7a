// A number typed into a field of the main window's pages but not confirmed with Return: leaving
// the page drops it. Nothing reaches the instrument, the control shows the stored value when the
// page comes back, and a Return pressed on another page sends nothing. All of it as a user does it
// (clicks on the tabs, a double click on the field, typed characters and Return).
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/pages/ProgAmpLayer.h"
#include "gui/pages/ProgFilterLayer.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/MainWindowRig.h"

namespace N58237 {
namespace {

using namespace mainwin;
namespace p = ids::ProgOSC;

class UnconfirmedEntryWine : public MainWindowRig {
 protected:
  CFakeRemoteMIDI* Link() { return dynamic_cast<CFakeRemoteMIDI*>(root->GetRemoteMIDI()); }
  CTabControl* ProgTabs() { return layer->GetTabControl(kButtonProg); }
  // The index of the Program set's page of that class.
  template <typename Page>
  int TabOf() {
    CTabControl* tabs = ProgTabs();
    for (int i = 0; tabs != nullptr && i < tabs->GetPageCount(); ++i)
      if (typeid(*tabs->GetPage(i)) == typeid(Page)) return i;
    return -1;
  }
  // A press and release on tab `index` of a bar, in window coordinates, then a tick.
  void ClickTab(CTabControl* bar, int index) {
    ASSERT_NE(bar, nullptr);
    const PvlRect& r = bar->GetBounds();
    const PvlRect& at = bar->GetParentLayer()->GetRect();
    int x = -1;
    for (int i = 0, tab = -1; i < r.Width() && x < 0; ++i)
      x = bar->TabFromPoint(i, 10, &tab) != 0 && tab == index ? i : -1;
    ASSERT_GE(x, 0) << "no tab " << index << " on the bar";
    x += at.left + r.left + 4;
    const int y = at.top + r.top + 10;
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, x, y, 0);
    Tick();
  }
  // A double click at a point of a control, given in the control's own coordinates.
  void DoubleClick(CPvlControl* control, PvlPoint local) {
    const PvlRect& page = control->GetParentLayer()->GetRect();
    const int x = page.left + control->GetBounds().left + local.x, y = page.top + control->GetBounds().top + local.y;
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, x, y, 0);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, x, y, 0);
  }
  void Type(const std::string& text) {
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    ASSERT_NE(keys, nullptr) << "the field took no key focus";
    for (char c : text) ::SendMessageA(keys, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  // Return where the keyboard is: the key window when a control holds one, else the editor.
  void PressReturn() {
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    if (keys == nullptr) keys = window.GetHandle();
    ::SendMessageA(keys, WM_KEYDOWN, VK_RETURN, 1);
    ::SendMessageA(keys, WM_KEYUP, VK_RETURN, 0xC0000001);
    Tick();
  }
  // The parameter changes the link was asked to send since the last call, of any row.
  int ParamChangesSent() {
    int n = 0;
    for (const LinkCall& call : Link()->TakeCalls())
      n += call.op.size() >= 11 && call.op.compare(call.op.size() - 11, 11, "ParamChange") == 0;
    return n;
  }
  int Stored(int id) { return ResolveSectionKind(root.get(), SK_PROGEDIT, id)->GetValue(id); }

  // The sequence on a field opened by open(): a number typed without Return, Filter, back
  // to Amp (the control shows the stored value), Filter again and Return there. Nothing is sent.
  void LeaveAndComeBack(CPvlControl* control, int id, const char* typed, const std::function<void()>& open,
                        const std::function<bool()>& editing) {
    const int amp = TabOf<ProgAmpLayer>(), filter = TabOf<ProgFilterLayer>();
    const int stored = Stored(id);
    const std::string shown = control->GetText();
    open();
    ASSERT_TRUE(editing());
    Type(typed);
    Link()->TakeCalls();
    ClickTab(ProgTabs(), filter);
    ClickTab(ProgTabs(), amp);
    ASSERT_TRUE(control->IsVisible());
    EXPECT_FALSE(editing()) << "the field is still open with what was typed";
    EXPECT_FALSE(control->HasFocus()) << "the field kept the keys";
    EXPECT_EQ(control->GetValue(), stored);
    EXPECT_EQ(std::string(control->GetText()), shown) << "the value text is not the stored value's";
    ClickTab(ProgTabs(), filter);
    PressReturn();
    EXPECT_EQ(ParamChangesSent(), 0) << "the typed number was sent from the Filter page";
    EXPECT_EQ(Stored(id), stored);
  }
};

TEST_F(UnconfirmedEntryWine, AValueBarsTypedNumberIsDroppedWhenItsPageIsLeft) {
  ClickTab(ProgTabs(), TabOf<ProgAmpLayer>());
  auto* amp = dynamic_cast<ProgAmpLayer*>(ProgTabs()->GetSelectedPage());
  ASSERT_NE(amp, nullptr);
  ASSERT_TRUE(amp->IsVisible());
  auto* level = dynamic_cast<CWyCtrlHorizontalValueBar*>(amp->FindControl(p::kOsc1Level, 0));
  ASSERT_NE(level, nullptr);
  LeaveAndComeBack(
      level, p::kOsc1Level, "50",
      [&] {
        const PvlRect box = level->GetTextBox();
        DoubleClick(level, PvlPoint{box.left + 2, (box.top + box.bottom) / 2});
      },
      [&] { return level->IsEditing(); });
}

// The same for a knob on one of the Amp page's sub-pages (the EQ's Low Gain).
TEST_F(UnconfirmedEntryWine, AKnobsTypedNumberIsDroppedWhenItsPageIsLeft) {
  ClickTab(ProgTabs(), TabOf<ProgAmpLayer>());
  auto* amp = dynamic_cast<ProgAmpLayer*>(ProgTabs()->GetSelectedPage());
  ASSERT_NE(amp, nullptr);
  CTabControl* sub = amp->GetSubTabControl();
  ASSERT_NE(sub, nullptr);
  ZuLayerBase* eq = nullptr;
  for (int i = 0; eq == nullptr && i < sub->GetPageCount(); ++i) {
    auto* page = dynamic_cast<ZuLayerBase*>(sub->GetPage(i));
    if (page != nullptr && page->FindControl(p::kEqLowGain, 0) != nullptr) {
      ClickTab(sub, i);
      eq = page;
    }
  }
  ASSERT_NE(eq, nullptr);
  ASSERT_TRUE(eq->IsVisible());
  auto* gain = dynamic_cast<CTqrCtrlKnob*>(eq->FindControl(p::kEqLowGain, 0));
  ASSERT_NE(gain, nullptr);
  const auto open = [&] { DoubleClick(gain, PvlPoint{gain->GetBounds().Width() / 2, gain->GetBounds().Height() / 2}); };
  LeaveAndComeBack(gain, p::kEqLowGain, "3", open, [&] { return gain->IsEditing(); });
}

}  // namespace
}  // namespace N58237

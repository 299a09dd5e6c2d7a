// A field opened for typing (on a value bar, a knob or a text control made by the factory) on the
// first page of a tab bar, with a number typed and no Return: whatever takes the page or the keys
// from it (the page hidden or destroyed, another tab clicked, a modal layer opened over it, another
// field clicked) closes the field at once and leaves it no key focus, and a Return pressed
// afterwards sends nothing. What was typed is dropped, except that the text control commits it
// once when another control takes the keys, as its own rule for a loss of focus has it. The double
// click, the typing, the clicks and Return are window messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TabPageBase.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlKeyFocus.h"
#include "tests/gui/WindowTestSupport.h"

namespace N58237 {
namespace {

// What the fields commit.
struct Recorder : CPvlControlListener {
  std::vector<std::string> sent;
  void OnControlDataChanged(CPvlControl*, const void* text) override {
    sent.emplace_back(static_cast<const char*>(text));
  }
};

enum class Field { kBar, kKnob, kText };

// A window with a bar of two pages on a layer; the fields, and one more text control that takes
// the keys on a click, on the first page. One per case.
class FieldRig {
 public:
  FieldRig() {
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    EXPECT_TRUE(window.Create("fields", 0, 0, 800, 600, CPvlWindow::kCaption, nullptr, nullptr));
    EXPECT_TRUE(holder.Create(0, 0, 800, 600, &window));
    holder.Show(false);
    TabControlParams params{};
    params.tabWidth = 80;
    params.tabHeight = 30;
    params.skin = ContextBitmap(&context, "Tab_Low_Prog_Amp");
    EXPECT_TRUE(bar->Create(&params, 1, 0));
    holder.AddControl(bar, false);
    bar->Show(false);
    for (const char* name : {"A", "B"}) {
      pages.push_back(std::make_unique<CTabPageBase>(name));
      EXPECT_TRUE(pages.back()->Create(0, 0, 800, 400, &window));
      bar->AddPage(nullptr, pages.back().get());
    }
    ZuControlCreater factory(&context, ContextBitmap(&context, "Background_MainTab_Large"), 0, 0);
    fields[0] = factory.CreateHorizontalValueBar96(20, 20, 0, 127, 0, 10, false);
    fields[1] = factory.CreateKnob(20, 60, 0, 127, 0, 0, 4, 11);
    fields[2] = factory.CreateEditText(20, 140, 40, 13, 12, false);
    other = factory.CreateEditText(120, 140, 40, 13, 13, false);
    for (CPvlControl* control : {fields[0], fields[1], fields[2], other}) {
      EXPECT_TRUE(control != nullptr && control->IsCreated());
      if (control == nullptr) continue;
      control->SetOwner(&owner);
      pages[0]->AddControl(control, false);
      control->Show(false);
      control->Enable(false);
      control->SetValue(7, false);
      control->SetText("7", false);
    }
  }
  ~FieldRig() {
    if (modal != nullptr) Close(modal.get());
    for (CPvlControl* control : {fields[0], fields[1], fields[2], other}) {
      if (control == nullptr) continue;
      control->Destroy();
      delete control;
    }
    for (auto& page : pages) Close(page.get());
    bar->Destroy();
    delete bar;
    Close(&holder);
    window.Destroy();
  }
  void Close(CPvlWindowLayer* layer) {
    window.RemoveLayer(layer, false);
    layer->Destroy();
  }

  void Post(UINT message, CPvlControl* control, PvlPoint local, WPARAM keys) {
    const PvlRect& at = control->GetParentLayer()->GetRect();
    guitest::PostAt(window.GetHandle(), message, at.left + control->GetBounds().left + local.x,
                    at.top + control->GetBounds().top + local.y, keys);
  }
  void Click(CPvlControl* control, PvlPoint local) {
    Post(WM_LBUTTONDOWN, control, local, MK_LBUTTON);
    Post(WM_LBUTTONUP, control, local, 0);
  }
  // A double click where the field opens: the bar's value text, the middle of the others.
  void Open(CPvlControl* control) {
    PvlPoint at{control->GetBounds().Width() / 2, control->GetBounds().Height() / 2};
    if (auto* valueBar = dynamic_cast<CWyCtrlHorizontalValueBar*>(control)) {
      const PvlRect box = valueBar->GetTextBox();
      at = PvlPoint{box.left + 2, (box.top + box.bottom) / 2};
    }
    Click(control, at);
    Post(WM_LBUTTONDBLCLK, control, at, MK_LBUTTON);
    Post(WM_LBUTTONUP, control, at, 0);
  }
  // Characters and keys go where the keyboard is: to the key window while a control holds one,
  // else to the editor's window.
  HWND Keys() {
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    return keys != nullptr ? keys : window.GetHandle();
  }
  void Type(const std::string& text) {
    for (char c : text) ::SendMessageA(Keys(), WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  void PressReturn() {
    ::SendMessageA(Keys(), WM_KEYDOWN, VK_RETURN, 1);
    ::SendMessageA(Keys(), WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  static bool Editing(CPvlControl* control) {
    if (auto* b = dynamic_cast<CWyCtrlHorizontalValueBar*>(control)) return b->IsEditing();
    if (auto* k = dynamic_cast<CTqrCtrlKnob*>(control)) return k->IsEditing();
    if (auto* t = dynamic_cast<CPvlCtrlCharEditText*>(control)) return t->IsEditing();
    return false;
  }

  CEditorContext context;  // the skin caches and the mouse, held while the rig lives
  guitest::RecordingWindow window;
  CPvlWindowLayer holder;
  CTabControl* bar = new CTabControl;  // a child of holder
  std::vector<std::unique_ptr<CTabPageBase>> pages;
  CPvlControl* fields[3] = {};
  CPvlControl* other = nullptr;
  std::unique_ptr<ModalLayer> modal;
  Recorder owner;
};

TEST(OpenFieldWindowTest, AFieldThatLosesItsPageOrItsKeysClosesAndAReturnAfterwardsSendsNothing) {
  struct Way {
    const char* name;
    std::function<void(FieldRig&)> take;
    bool focusMoves;  // the keys go to another control: the text control's own rule commits
  };
  const Way ways[] = {
      {"its page hidden", [](FieldRig& t) { t.pages[0]->Hide(false); }, false},
      // No tick: the page is still on screen until the bar switches pages on the tick.
      {"another tab clicked",
       [](FieldRig& t) {
         int x = -1;
         for (int i = 0, tab = -1; x < 0 && i < t.bar->GetBounds().Width(); ++i)
           x = t.bar->TabFromPoint(i, 10, &tab) != 0 && tab == 1 ? i + 4 : -1;
         ASSERT_GE(x, 0);
         t.Click(t.bar, PvlPoint{x, 10});
         ASSERT_EQ(t.bar->GetSelectedIndex(), 1);
       },
       false},
      {"a modal layer opened over it",
       [](FieldRig& t) {
         t.modal = std::make_unique<ModalLayer>();
         ASSERT_TRUE(t.modal->Create(0, 0, 800, 600, &t.window));
         t.modal->Show(false);
       },
       false},
      {"its page destroyed", [](FieldRig& t) { t.pages[0]->Destroy(); }, false},
      {"another field clicked",
       [](FieldRig& t) {
         t.Click(t.other, PvlPoint{5, 5});
         ASSERT_EQ(t.window.GetKeyFocus()->GetListener(), static_cast<CPvlKeyFocusListener*>(t.other));
       },
       true},
  };
  const char* const names[] = {"value bar", "knob", "text control"};
  for (Field kind : {Field::kBar, Field::kKnob, Field::kText}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(names[int(kind)]) + ", " + way.name);
      FieldRig rig;
      CPvlControl* field = rig.fields[int(kind)];
      ASSERT_NE(field, nullptr);
      rig.Open(field);
      ASSERT_TRUE(FieldRig::Editing(field));
      rig.Type("42");
      way.take(rig);
      EXPECT_FALSE(FieldRig::Editing(field)) << "the field stayed open";
      EXPECT_NE(rig.window.GetKeyFocus()->GetListener(), static_cast<CPvlKeyFocusListener*>(field));
      EXPECT_STREQ(field->GetText(), "7");
      rig.PressReturn();
      const bool commits = kind == Field::kText && way.focusMoves;
      EXPECT_EQ(rig.owner.sent, commits ? std::vector<std::string>{"42"} : std::vector<std::string>{});
    }
  }
}

// A field whose key window has lost the Win32 focus to another window (the field heard of it and
// closed) is still the key window's holder; when its page goes, no holder is left behind to be
// called after the control is gone.
TEST(OpenFieldWindowTest, APageThatGoesWhileAnotherWindowHasTheKeyboardLeavesNoHolder) {
  FieldRig rig;
  CPvlControl* field = rig.fields[int(Field::kBar)];
  ASSERT_NE(field, nullptr);
  rig.Open(field);
  rig.Type("42");
  ::SetFocus(rig.window.GetHandle());
  ASSERT_FALSE(FieldRig::Editing(field));
  ASSERT_EQ(rig.window.GetKeyFocus()->GetListener(), static_cast<CPvlKeyFocusListener*>(field));
  rig.pages[0]->Destroy();
  EXPECT_EQ(rig.window.GetKeyFocus()->GetListener(), nullptr);
  EXPECT_EQ(rig.window.GetKeyFocus()->GetKeyWindow(), nullptr);
  EXPECT_TRUE(rig.owner.sent.empty());
}

// A value box that took the keys with a click and is then destroyed on its own (a page rebuilding
// its controls) leaves the window no holder that points at it once it is deleted.
TEST(OpenFieldWindowTest, AFieldDestroyedWhileItHoldsTheKeysLeavesNoHolder) {
  FieldRig rig;
  rig.Click(rig.other, PvlPoint{5, 5});
  ASSERT_EQ(rig.window.GetKeyFocus()->GetListener(), static_cast<CPvlKeyFocusListener*>(rig.other));
  rig.other->Destroy();
  EXPECT_EQ(rig.window.GetKeyFocus()->GetListener(), nullptr);
  delete rig.other;
  rig.other = nullptr;
}

}  // namespace
}  // namespace N58237

// The product widgets in a window under Wine, driven by posted mouse messages, key calls and
// idle ticks on a virtual clock: what each reports to its owner and what it draws. The first
// suite builds them from small pictures of its own; the factory suite builds them through
// ZuControlCreater from the generated skins (skipping a case whose skin is not in this build)
// and saves the window as product_controls.png beside the test program for a person to look at.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/ControlTables.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalSlider.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TabPageBase.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/controls/TqrCtrlList.h"
#include "gui/controls/TqrCtrlScrollBar.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlKeyCodes.h"
#include "platform/win32/PopupMenu.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/VirtualClock.h"

namespace {

using guitest::GetPixel;
using guitest::MakeBmp;
using guitest::PumpMessages;

// The owner a page would be: records every report and sets values back.
class ProductOwner : public CPvlControlListener {
 public:
  // One entry for each logged report, in the order it came. Tests compare the whole vector, so a
  // report too many or out of order fails them, and they clear it between steps.
  std::vector<std::string> log;
  bool setBack = true;
  // Setting the value back lets a later key start from it: the knob left at 14 by a drag goes to
  // 15 with the up key.
  void OnControlValueChanged(CPvlControl* c, int32_t v) override {
    log.push_back("value " + std::to_string(v));
    if (setBack) c->SetValue(v, true);
  }
  void OnControlDataChanged(CPvlControl*, const void* data) override {
    // The pointer is read as zero-terminated text, so this owner suits controls whose data is a
    // string, such as the knob's committed text.
    log.push_back(std::string("data ") + static_cast<const char*>(data));
  }
  bool OnListEvent(CPvlControl*, int32_t code, int32_t argument, void* data) override {
    // The list asks its owner to change the selection and passes the item as data, and the owner
    // does it through SetSelected. Argument 0 means deselect, which is carried out but not logged.
    if (code == CPvlCtrlList::kSelectRequest) {
      static_cast<CPvlCtrlListItem*>(data)->SetSelected(argument != 0);
      if (argument != 0) log.push_back("select " + std::to_string(static_cast<CPvlCtrlListItem*>(data)->index));
      return true;
    }
    // Other list events are logged as code and argument, hence expectations such as "list 4 12".
    log.push_back("list " + std::to_string(code) + " " + std::to_string(argument));
    return true;
  }
};

// A tab page that records the hooks the bar calls.
class Page : public CTabPageBase {
 public:
  // The log is borrowed, so it has to outlive the page.
  Page(std::vector<std::string>* log, std::string name) : CTabPageBase(std::move(name)), m_log(log) {}
  void OnTabHidden() override { m_log->push_back(GetName() + " hidden"); }
  void OnTabSwitched() override { m_log->push_back(GetName() + " switched"); }

 private:
  std::vector<std::string>* m_log;
};

// What the menu tracker saw: the items' texts and states; the command it answers.
struct MenuScript {
  std::vector<std::string> items;
  std::vector<UINT> states;
  // The command handed back when the menu is opened: 0 is a cancelled menu, and item i answers as
  // i + 1, so 3 picks the item with index 2.
  unsigned answer = 0;
  int calls = 0;
};
// Global because the tracker is a plain function with no argument that could carry the test's
// state. SetUp resets it for each test.
MenuScript g_menu;

// Stands in for a real menu, which would hold up the test until someone chose an item. It reads
// the built menu back through Win32 while the menu exists, keeps the texts and states of the
// latest opening, and returns the scripted answer at once.
unsigned ScriptedTrack(CPvlPopupMenu* menu, int, int, HWND) {
  ++g_menu.calls;
  g_menu.items.clear();
  g_menu.states.clear();
  const int n = ::GetMenuItemCount(menu->Handle());
  for (int i = 0; i < n; ++i) {
    // Zeroed first, so an item whose text cannot be read is recorded as an empty string. Win32
    // cuts longer texts to 299 characters and ends them with a zero.
    char text[300] = {};
    ::GetMenuStringA(menu->Handle(), UINT(i), text, sizeof text, MF_BYPOSITION);
    g_menu.items.push_back(text);
    g_menu.states.push_back(::GetMenuState(menu->Handle(), UINT(i), MF_BYPOSITION));
  }
  return g_menu.answer;
}

class ProductControlsTest : public guitest::GdiplusTest {
 protected:
  static constexpr int kWidth = 820, kHeight = 420;

  void SetUp() override {
    GdiplusTest::SetUp();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("product controls", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
    // The layer has the window's size and starts at 0,0, so the same numbers serve for control
    // positions, posted mouse points and pixel reads.
    ASSERT_TRUE(layer.Create(0, 0, kWidth, kHeight, &window));
    layer.Show(true);
    window.ShowWindow();
    ::SetForegroundWindow(window.GetHandle());
    background = MakeBmp(kWidth, kHeight, 0xFF202830);
    ZuDropdownList::SetMenuTracker(ScriptedTrack);
    g_menu = MenuScript{};
  }

  void TearDown() override {
    for (CPvlControl* c : added) c->Destroy();
    ZuDropdownList::SetMenuTracker(nullptr);
    window.RemoveLayer(&layer, false);
    layer.Destroy();
    window.Destroy();
    GdiplusTest::TearDown();
  }

  // Puts a created control on the layer, gives it the logging owner and draws it. A test that
  // wants another owner has to set it after this call, as the selector test does.
  void Add(CPvlControl* c) {
    layer.AddControl(c, false);
    c->SetOwner(&owner);
    c->Show(true);
    c->Update(true, false);
    added.push_back(c);
  }
  void Post(UINT message, int x, int y, WPARAM keys = 0) { guitest::PostAt(window.GetHandle(), message, x, y, keys); }
  void Click(int x, int y) {
    Post(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Post(WM_LBUTTONUP, x, y);
  }
  // Reads the layer's own buffer and not the screen, so windows lying on top do not matter, but
  // the control must have been drawn since its last change.
  uint32_t Pixel(int x, int y) { return GetPixel(*layer.GetBuffer()->GetBuffer(), x, y); }
  BitmapFont* Font(const char* name) { return context.Font(name); }

  // Members are destroyed in reverse order, so the clock and the context outlive the window and
  // the layer declared after them.
  ScopedVirtualClock clock;
  CEditorContext context;  // the skin caches, held while the fixture lives
  CPvlWindow window;
  CPvlWindowLayer layer;
  ProductOwner owner;
  std::unique_ptr<CPvlBmp> background;
  std::vector<CPvlControl*> added;
};

TEST_F(ProductControlsTest, KnobDragsKeysAndCommitsTypedText) {
  auto meter = MakeBmp(36, 36, 0xFFFF8000);
  auto back = MakeBmp(36, 36, 0xFF404040);
  BitmapFont* font = Font("FontGeneva9ForControls");
  ASSERT_NE(font, nullptr);
  ZuKnobParams p{};
  p.x = 20;
  p.y = 20;
  p.background = background.get();
  p.minimum = 0;
  p.maximum = 127;
  p.centreX = p.centreY = p.radius = 18.0f;
  p.startAngle = 3.9880764f;
  p.endAngle = -0.82030457f;
  p.minHalfWidth = 0.05f;
  p.knob = meter.get();
  p.meterBack = back.get();
  p.strip = font->strip;
  p.textX = 10;
  p.textY = 15;
  p.textLength = 3;
  p.coarseIncrement = 1.0f;
  p.fineIncrement = 0.1f;
  p.keyStep = 1;
  p.proportional = 1;
  p.font = font;
  p.textColour = 0xFF4B4B4B;
  ZuKnob knob;
  ASSERT_TRUE(knob.Create(&p, 1, 0));
  knob.SetTakesFocusOnPress(true);
  Add(&knob);
  knob.SetValue(10, true);
  knob.SetText("10", true);

  Post(WM_LBUTTONDOWN, 38, 30, MK_LBUTTON);
  // No time has passed since the press, so five pixels count in full, 10 + 5 = 15. After the 200
  // ms below, four pixels down at a quarter each take off 1, which gives 14. The release reports
  // nothing.
  Post(WM_MOUSEMOVE, 38, 25, MK_LBUTTON);  // 5 px up, at once: 5 units
  clock.Advance(200);
  Post(WM_MOUSEMOVE, 38, 29, MK_LBUTTON);  // 4 px down 200 ms later: a quarter each
  Post(WM_LBUTTONUP, 38, 29);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 15", "value 14"}));
  EXPECT_EQ(knob.GetDragState(), 0);
  owner.log.clear();

  // Starts from the 14 that the owner set back and adds the keyStep of 1. A letter is refused with
  // false and leaves no entry in the log.
  EXPECT_TRUE(knob.HandleKeyDown(kPvlKeyUp, 0, 0));
  EXPECT_FALSE(knob.HandleKeyDown('A', 0, 0));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 15"}));
  owner.log.clear();

  // A double click opens the field on the value text; typed text goes to the owner on Enter.
  Post(WM_LBUTTONDBLCLK, 38, 38, MK_LBUTTON);
  Post(WM_LBUTTONUP, 38, 38);
  ASSERT_TRUE(knob.IsEditing());
  EXPECT_FALSE(knob.HandleKeyDown(kPvlKeyUp, 0, 0));  // the arrows move the caret now
  // Character 2 at the front becomes the plus sign on commit. The literal is split because the 7
  // would otherwise join the hex escape and make the single character 0x27.
  knob.GetEngine()->SetText(
      "\x02"
      "7");
  knob.HandleKeyDown(kPvlKeyEnter, 0, 0);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"data +7"}));
  EXPECT_FALSE(knob.IsEditing());

  // An empty range keeps the centre at the start angle.
  ZuKnobParams flat = p;
  flat.minimum = flat.maximum = flat.centre = 3;
  ZuKnob fixed;
  ASSERT_TRUE(fixed.Create(&flat, 2, 0));
  EXPECT_FLOAT_EQ(fixed.GetCentreAngle(), p.startAngle);
}

TEST_F(ProductControlsTest, DropdownMenuHoldsTheItemsThatExist) {
  auto skin = MakeBmp(67, 13, 0xFFD0D0D0);
  DropdownListParams p{};
  // DropdownListParams extends SwitchParams, so the inherited part is filled in one go through a
  // reference to the base; the fields set after it are left untouched by this assignment.
  static_cast<SwitchParams&>(p) = SwitchParams{300, 20, 0, 0, skin.get(), background.get(), 300, 20, 1, 1, 0};
  p.font = Font("FontGeneva9");
  p.text = "";
  p.textColour = 0xFF4B4B4B;
  p.hMargin = 13;
  p.vAlign = 1;
  ZuDropdownList list;
  ASSERT_TRUE(list.Create(&p, 3, 0));
  EXPECT_EQ(list.GetBounds().Width(), 67);
  Add(&list);

  Click(310, 25);  // no items: nothing opens
  EXPECT_EQ(g_menu.calls, 0);
  for (const char* label : {"Pop", "R&B", "Jazz"}) list.AddItem(label, true);
  list.SetValue(1, true);
  // Two flags for three items: Pop is enabled, R&B is disabled, and Jazz, for which there is no
  // flag, counts as enabled.
  const uint8_t flags[2] = {1, 0};
  list.SetItemEnableFlags(flags, 2);
  g_menu.answer = 0;  // cancelled
  Click(310, 25);
  ASSERT_EQ(g_menu.calls, 1);
  // A single & in a Win32 menu text underlines the next letter instead of showing, so the list
  // doubles it.
  EXPECT_EQ(g_menu.items, (std::vector<std::string>{"Pop", "R&&B", "Jazz"}));  // "&" shows literally
  // The entry of the current value, 1, carries the check mark, and it is greyed at the same time
  // because its flag is 0.
  EXPECT_TRUE(g_menu.states[1] & MF_CHECKED);
  EXPECT_TRUE(g_menu.states[1] & MF_GRAYED);
  EXPECT_FALSE(g_menu.states[2] & MF_GRAYED);  // beyond the flags: enabled
  EXPECT_TRUE(owner.log.empty());
  EXPECT_EQ(list.GetValue(), 1);

  g_menu.answer = 3;
  Click(310, 25);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 2"}));
  // The maximum is the item count, 3, and not the last index, 2.
  EXPECT_EQ(list.GetMax(), 3);

  list.ClearItems();
  EXPECT_EQ(list.GetValue(), -1);
  Click(310, 25);
  EXPECT_EQ(g_menu.calls, 2);  // cleared: opens nothing
  // With no items even index 0 does not exist, so setting it gives kNoItem instead of 0.
  list.SetValue(0, true);
  EXPECT_EQ(list.GetValue(), ZuDropdownList::kNoItem);
}

TEST_F(ProductControlsTest, ValueBarPressDragAndFill) {
  auto back = MakeBmp(154, 13, 0xFF101010);
  auto fill = MakeBmp(121, 8, 0xFF00FF00);
  HorizontalValueBarParams p{};
  p.x = 20;
  p.y = 100;
  p.background = background.get();
  p.backgroundX = 20;
  p.backgroundY = 100;
  p.fillX = 2;
  p.fillY = 1;
  p.fillWidth = 121;
  p.fill = fill.get();
  p.minimum = -64;
  p.maximum = 63;
  p.origin = 0;
  p.unitFactor = 1.0f;
  p.dragScale = 10.0f;
  p.fineFactor = 1.0f;
  p.back = back.get();
  CWyCtrlHorizontalValueBar bar;
  ASSERT_TRUE(bar.Create(&p, 4, 0));
  EXPECT_EQ(bar.GetBounds().Width(), 154);
  Add(&bar);
  // A copy that differs only in the back picture, so the refusal below can have no other cause in
  // the parameters.
  HorizontalValueBarParams noBack = p;
  noBack.back = nullptr;
  CWyCtrlHorizontalValueBar uncreated;
  EXPECT_FALSE(uncreated.Create(&noBack, 5, 0));

  Post(WM_LBUTTONDOWN, 20 + 2, 105, MK_LBUTTON);     // the left end: the minimum at once
  Post(WM_MOUSEMOVE, 20 + 2 + 10, 105, MK_LBUTTON);  // 10 columns of 128 values on 121: 10.6 units
  Post(WM_LBUTTONUP, 20 + 12, 105);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value -64", "value -52"}));

  bar.SetValue(63, true);
  bar.Update(false, false);
  const int fy = 100 + 1 + 1 + 3;
  // At 63 in -64..63 the fill runs from the origin's column 60 to the last, 120, and column 59
  // beside it must stay unlit. The 2 is fillX, the edge before the fill.
  EXPECT_EQ(Pixel(20 + 2 + 60, fy), 0xFF00FF00u);
  EXPECT_EQ(Pixel(20 + 2 + 120, fy), 0xFF00FF00u);
  EXPECT_NE(Pixel(20 + 2 + 59, fy), 0xFF00FF00u);
}

TEST_F(ProductControlsTest, SlidersSwitchesAndLengthBar) {
  auto thumb = MakeBmp(160, 20 * 129, 0xFF808080);
  HorizontalSliderParams sp{};
  sp.x = 20;
  sp.y = 140;
  sp.thumb = thumb.get();
  sp.background = background.get();
  sp.frames = 129;
  sp.minimum = 0;
  sp.maximum = 127;
  sp.leftMargin = 14;
  sp.rightMargin = 20;
  CPvlCtrlHorizontalSlider slider;
  ASSERT_TRUE(slider.Create(&sp, 6, 0));
  Add(&slider);
  slider.SetValue(127, false);
  EXPECT_EQ(slider.GetFrame(), 128);
  slider.SetValue(0, false);
  EXPECT_EQ(slider.GetFrame(), 0);
  // The log starts with 0, the value the slider already held, and not with a value for column 50.
  // Column 140 is the last live one, 160 less the right margin of 20, and gives 127.
  Post(WM_LBUTTONDOWN, 20 + 50, 150, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 20 + 140, 150, MK_LBUTTON);
  Post(WM_LBUTTONUP, 20 + 140, 150);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 0", "value 127"}));
  owner.log.clear();

  auto strip = MakeBmp(90, 3 * 10, 0xFF606060);
  SlideSwitchParams wp{200, 140, 0, 0, strip.get(), background.get(), 200, 140, 3, 0};
  CPvlCtrlHorizontalSlideSwitch slide;
  ASSERT_TRUE(slide.Create(&wp, 7, 0));
  Add(&slide);
  // Positions count from the right in thirds of 90 px: x 10 lies in the first third, which is
  // position 2, and x 65 in the last, which is position 0.
  Click(200 + 10, 145);
  Click(200 + 65, 145);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 2", "value 0"}));
  owner.log.clear();

  ZuSlider tooNarrow;
  EXPECT_FALSE(tooNarrow.Create(&context, 0, 0, 0, 10, nullptr, 0, 0, 8));
  ZuSlider marker;
  ASSERT_TRUE(marker.Create(&context, 320, 140, 101, 10, background.get(), 320, 140, 9));
  Add(&marker);
  // On a width of 101 a column is worth one unit, so column 50 reports 50 and column 120, beyond
  // the end, reports 120.
  Post(WM_LBUTTONDOWN, 320 + 50, 145, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 320 + 120, 145, MK_LBUTTON);  // past the end: not clamped
  Post(WM_LBUTTONUP, 320 + 120, 145);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 50", "value 120"}));
}

// The key and octave selectors and the arpeggio length bar take their pictures from the editor
// context they are made with: without one they make nothing, though the process's caches hold the
// same pictures.
TEST_F(ProductControlsTest, KeyboardSelectorsAndLengthBarTakeTheContextsPictures) {
  CPvlBmp* keyboard = context.Bitmap("Image_Keyboard");
  CPvlBmp* frame = context.Bitmap("HorizontalValueBar_ArpLength_Back");
  if (keyboard == nullptr || frame == nullptr)
    GTEST_SKIP() << "the keyboard or length bar is not in this build's skins";
  ZuKeySelector keys, keysWithout;
  ASSERT_TRUE(keys.Create(&context, 20, 200, background.get(), 20, 200, 30));
  // The selectors add 4 px to the keyboard picture; the key selector is checked in width and the
  // octave selector in height.
  EXPECT_EQ(keys.GetBounds().Width(), keyboard->GetWidth() + 4);
  EXPECT_FALSE(keysWithout.Create(nullptr, 20, 200, background.get(), 20, 200, 30));
  ZuOctaveSelector octave, octaveWithout;
  ASSERT_TRUE(octave.Create(&context, 20, 240, background.get(), 20, 240, 31));
  EXPECT_EQ(octave.GetBounds().Height(), keyboard->GetHeight() + 4);
  EXPECT_FALSE(octaveWithout.Create(nullptr, 20, 240, background.get(), 20, 240, 31));
  ZuArpLengthBar length, lengthWithout;
  ASSERT_TRUE(length.Create(&context, 20, 280, 32));
  EXPECT_EQ(length.GetBounds().Width(), frame->GetWidth());
  EXPECT_FALSE(lengthWithout.Create(nullptr, 20, 280, 32));
}

TEST_F(ProductControlsTest, SelectorsOfferClicksAndShowDerivedTexts) {
  struct PressOwner : ProductOwner {
    bool OnControlLButtonDown(CPvlControl*, int32_t x, int32_t y, int32_t) override {
      // x and y arrive relative to the control: the click at 50,365 on a control placed at 20,360
      // is logged as 30,5.
      log.push_back("press " + std::to_string(x) + "," + std::to_string(y));
      return true;  // the page opens its browser
    }
  } presses;
  auto box = MakeBmp(129, 13, 0xFFB0C070);
  SoundSelectorParams sp{3, 20, 360, box.get(), background.get(), 20, 360, nullptr, 4, 1, 0, 1, 0xFF4B4B4B, 0};
  ZuSoundSelector sound;
  ASSERT_TRUE(sound.Create(&sp, 20, 0));
  Add(&sound);
  // Comes after Add, which sets the fixture's own owner.
  sound.SetOwner(&presses);
  sound.SetMax(127);
  sound.SetValue(7, true);
  sound.SetText("005: Piano", true);
  EXPECT_EQ(sound.ShownText(), "007: Piano");
  EXPECT_STREQ(sound.GetText(), "005: Piano");  // the stored name stays
  Click(20 + 30, 365);
  EXPECT_EQ(presses.log, (std::vector<std::string>{"press 30,5"}));
  // Above the maximum of 127 the value becomes -1 and is not held at 127.
  sound.SetValue(300, true);
  EXPECT_EQ(sound.GetValue(), -1);

  auto container = MakeBmp(60, 60, 0xFF404040);
  ImageSelectorParams ip{1, 200, 340, container.get(), background.get(), 200, 340, nullptr, 0xFF0000FF, "OscImage"};
  ZuImageSelector image;
  ASSERT_TRUE(image.Create(&ip, 21, 0));
  image.SetMax(99);
  image.SetValue(57, false);
  EXPECT_EQ(image.PictureName(), "OscImage007");
  image.SetValue(-1, false);
  EXPECT_EQ(image.PictureName(), "");

  // A disabled picture wears a half-transparent white veil.
  auto picture = MakeBmp(20, 20, 0xFF000000);
  StaticBmpParams bp{300, 360, 20, 20, picture.get(), 0, 0};
  ZuStaticBmp still;
  ASSERT_TRUE(still.Create(&bp, 22, 0));
  Add(&still);
  EXPECT_EQ(Pixel(305, 365), 0xFF000000u);
  still.Disable(true);
  still.Update(false, false);
  // Half white over black gives about 0x80 in a channel; the bounds 0x70 and 0x90 leave room for
  // rounding in the blend.
  const uint32_t veiled = Pixel(305, 365);
  EXPECT_GT(veiled & 0xFF, 0x70u);
  EXPECT_LT(veiled & 0xFF, 0x90u);
}

TEST_F(ProductControlsTest, LampFadesOnTheIdleTick) {
  // Six pictures of 16 px, one for each level from 0 to 5, which is why the lamp is 16 px high.
  auto strip = MakeBmp(14, 16 * 6, 0xFFFF0000);
  FlashParams p{500, 20, 0, 0, strip.get(), 500, 20, background.get(), 5, 50};
  CTqrCtrlFlash lamp;
  ASSERT_TRUE(lamp.Create(&p, 10, 0));
  EXPECT_EQ(lamp.GetBounds().Height(), 16);
  Add(&lamp);
  lamp.SetValue(5, true);
  EXPECT_EQ(lamp.GetCountdown(), 249);
  std::vector<int32_t> shown;
  for (int i = 0; i < 5; ++i) {
    lamp.Idle(50);
    shown.push_back(lamp.GetShownPicture());
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{4, 3, 2, 1, 0}));
  // Disabling shows picture 5 although the fade has already reached 0.
  lamp.Disable(true);
  EXPECT_EQ(lamp.GetShownPicture(), 5);
  FlashParams noBackground = p;
  noBackground.background = nullptr;
  CTqrCtrlFlash uncreated;
  EXPECT_FALSE(uncreated.Create(&noBackground, 11, 0));
}

TEST_F(ProductControlsTest, ScrollBarRepeatsOnTheTickAndStopsPastThePointer) {
  auto buttons = MakeBmp(14, 4 * 14, 0xFFC0C0C0);
  ScrollBarParams p{};
  p.x = 700;
  p.y = 20;
  p.width = 14;
  p.height = 228;
  p.background = background.get();
  p.buttons = buttons.get();
  p.vertical = 1;
  p.thumbColour = 0xFF6178C2;
  p.trackColour = 0xFF07080F;
  p.minimum = 0;
  p.maximum = 1;
  p.page = 1;
  p.insetLeft = p.insetRight = 2;
  CTqrCtrlScrollBar bar;
  ASSERT_TRUE(bar.Create(&p, 12, 0));
  Add(&bar);
  bar.SetMax(90);
  bar.SetPageSize(0, true);
  EXPECT_EQ(bar.Geometry().page, 1);
  // With values 0..90 and a page of 10 on a 200 px track, the thumb is 200 * 10 / 100 = 20 px.
  bar.SetPageSize(10, true);
  EXPECT_GE(bar.Geometry().thumb, 10);

  Post(WM_LBUTTONDOWN, 706, 20 + 228 - 5, MK_LBUTTON);  // the increment button
  // 62 ticks make 992 ms. The press steps once, the first repeat falls on the tick at 512 ms, and
  // 16 more follow about 30 ms apart, 18 steps in all.
  for (int t = 16; t <= 1000; t += 16) bar.Idle(16);
  Post(WM_LBUTTONUP, 706, 20 + 228 - 5);
  EXPECT_EQ(owner.log.size(), 18u);
  EXPECT_EQ(bar.GetValue(), 18);
  for (int t = 0; t < 100; ++t) bar.Idle(16);
  EXPECT_EQ(bar.GetValue(), 18);  // released: no more steps
  owner.log.clear();

  // A held press on the track after the thumb pages until the thumb has passed the pointer.
  const int pointer = 20 + 150;
  Post(WM_LBUTTONDOWN, 706, pointer, MK_LBUTTON);
  for (int t = 0; t < 200; ++t) bar.Idle(16);
  Post(WM_LBUTTONUP, 706, pointer);
  const zuctl::ScrollBarGeometry& g = bar.Geometry();
  EXPECT_LE(g.ThumbOffset(bar.GetValue()), pointer - 20);
  // 10 * travel / 90 is one page in pixels. The thumb may stop up to about one page short of the
  // pointer but no further back, and the check above keeps it from starting beyond the pointer.
  EXPECT_GT(g.ThumbOffset(bar.GetValue()) + g.thumb, pointer - 20 - 10 * g.travel / 90 - 1);
  EXPECT_LT(bar.GetValue(), 90);

  p.maximum = 0;  // range 1: presses do nothing
  CTqrCtrlScrollBar still;
  ASSERT_TRUE(still.Create(&p, 13, 0));
  EXPECT_FALSE(still.Geometry().CanScroll());
}

TEST_F(ProductControlsTest, ListKeysMoveAndReport) {
  BitmapFont* font = Font("FontGeneva9ForControls");
  ASSERT_NE(font, nullptr);
  TqrListParams p{};
  p.x = 400;
  p.y = 200;
  p.width = 240;
  p.height = 80;
  p.background = background.get();
  p.backgroundX = 400;
  p.backgroundY = 200;
  p.textStrip = font->strip;
  p.columns = 3;
  p.rows = 4;
  p.textX = 1;
  p.columnOrder = 1;
  p.selectedColour = 0xFF6178C2;
  p.highlightColour = p.frameColour = p.textColour = 0xFFFFFFFF;
  p.fontDrawing = 1;
  p.font = font;
  CTqrCtrlList list;
  ASSERT_TRUE(list.Create(&p, 14, 0));
  Add(&list);
  // 20 items in columns of 4 make five columns, of which three are visible, so the last two have
  // to be scrolled to.
  for (int i = 0; i < 20; ++i) list.AddItem()->SetText(("Item " + std::to_string(i)).c_str());
  list.SetTopRow(0);

  EXPECT_TRUE(list.HandleKeyDown(kPvlKeyDown, 0, 0));  // nothing selected: item 0
  EXPECT_EQ(list.GetSelectedIndex(), 0);
  owner.log.clear();
  EXPECT_TRUE(list.HandleKeyDown(kPvlKeyRight, 0, 0));  // order flag: across a column of 4
  EXPECT_EQ(list.GetSelectedIndex(), 4);
  // 4 + 4 = 8 here, and the next key reaches 12, the first item of the fourth column.
  list.HandleKeyDown(kPvlKeyRight, 0, 0);
  list.HandleKeyDown(kPvlKeyRight, 0, 0);  // item 12 lies outside the three visible columns
  EXPECT_EQ(list.GetSelectedIndex(), 12);
  EXPECT_EQ(owner.log.back(), "list 1 0");
  EXPECT_NE(std::find(owner.log.begin(), owner.log.end(), "list 4 12"), owner.log.end());
  owner.log.clear();
  EXPECT_FALSE(list.HandleKeyDown('Q', 0, 0));
  // The unused key is offered to the owner as event 7 with the selected index, and the call still
  // returns false.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"list 7 12"}));
  owner.log.clear();
  EXPECT_TRUE(list.HandleKeyDown(kPvlKeyEnter, 0, 0));
  EXPECT_NE(std::find(owner.log.begin(), owner.log.end(), "list 2 12"), owner.log.end());

  // Highlighted-only: up and down jump between highlighted items.
  list.GetItem(15)->highlighted = true;
  list.SetHighlightedOnly(true);
  EXPECT_TRUE(list.HandleKeyDown(kPvlKeyDown, 0, 0));
  EXPECT_EQ(list.GetSelectedIndex(), 15);
  EXPECT_TRUE(list.HandleKeyDown(kPvlKeyDown, 0, 0));  // none further: consumed, no change
  EXPECT_EQ(list.GetSelectedIndex(), 15);
  EXPECT_EQ(list.GetSelectedItem(), list.GetItem(15));
}

TEST_F(ProductControlsTest, TabsPageInGroupsAndSwitchOnIdle) {
  std::vector<std::string> log;
  auto skin = MakeBmp(58 * 12, 2 * 29, 0xFF305070);
  TabControlParams p{};
  p.x = 10;
  p.y = 300;
  p.tabWidth = 55;
  p.tabHeight = 29;
  p.spacing = 3;
  p.skin = skin.get();
  p.background = background.get();
  p.backgroundX = 10;
  p.backgroundY = 300;
  // Paging needs the arrow strip; without it the bar pages nothing and every tab shows.
  p.arrows = context.Bitmap("Switch_TabSw");
  const bool paging = p.arrows != nullptr;
  p.paging = paging ? 1 : 0;
  p.groupSize = 5;
  CTabControl bar;
  ASSERT_TRUE(bar.Create(&p, 15, 0));
  Add(&bar);
  std::vector<std::unique_ptr<Page>> pages;
  for (int i = 0; i < 12; ++i) {
    pages.push_back(std::make_unique<Page>(&log, std::to_string(i)));
    ASSERT_TRUE(pages.back()->Create(0, 0, 100, 40, &window));
    bar.AddPage(&window, pages.back().get());
  }
  EXPECT_TRUE(pages[0]->IsVisible());
  EXPECT_FALSE(pages[1]->IsVisible());
  EXPECT_EQ(bar.GetGroupCount(), paging ? 3 : 1);

  if (paging) {
    // The geometry is built with the same numbers as the bar, to find the arrow without writing
    // its place down a second time. It counts from the bar's own corner, so 10 and 300 are added
    // for the click.
    const PvlRect rightArrow = zuctl::TabBarGeometry{55, 29, 3, 0, 0, true, 5, 0, 12}.RightArrowRect();
    Click(10 + rightArrow.left + 2, 300 + 10);
  } else {
    Click(10 + 5 * 58 + 5, 300 + 10);
  }
  // The right arrow selects the first tab of the next group, so it reports 5 just as a direct
  // click on that tab does in the other branch.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 5"}));
  EXPECT_EQ(bar.GetSelectedIndex(), 5);
  EXPECT_TRUE(pages[0]->IsVisible());  // until the idle tick
  // The selection changes with the click, but the pages are swapped on the idle tick. Both hooks
  // go to the page being left, first hidden and then switched; page 5 logs nothing.
  bar.Idle(16);
  EXPECT_FALSE(pages[0]->IsVisible());
  EXPECT_TRUE(pages[5]->IsVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"0 hidden", "0 switched"}));
  EXPECT_EQ(bar.HasNextGroup(), paging);
  owner.log.clear();

  Click(10 + 40, 300 + 33);  // below the tabs
  EXPECT_TRUE(owner.log.empty());
  if (!paging) {
    Click(10 + 12 * 58 + 5, 300 + 10);  // right of the last tab
    EXPECT_TRUE(owner.log.empty());
    bar.Destroy();
    added.clear();
    GTEST_SKIP() << "\"Switch_TabSw\" is not in this build's skins: groups not tried";
  }
  // Tab 10 lies in the third and last group, which holds tabs 10 and 11. SelectTab reports nothing
  // to the owner, since the log is still empty when it is checked after the click.
  bar.SelectTab(10);
  bar.Idle(16);
  EXPECT_FALSE(bar.HasNextGroup());
  // 32 px for the left arrow and two slots of 58 put this point in the third slot, where no tab is
  // left.
  Click(10 + 32 + 58 * 2 + 5, 300 + 10);  // right of the last visible tab (11)
  EXPECT_TRUE(owner.log.empty());
  EXPECT_EQ(bar.GetSelectedIndex(), 10);
  bar.SelectTab(12);  // out of range
  bar.SelectTab(-1);
  EXPECT_EQ(bar.GetSelectedIndex(), 10);
  // Destroying the bar cuts the link from both sides: it counts no pages, and a page's pointer
  // back to it is null. The pages themselves belong to the test.
  bar.Destroy();
  EXPECT_EQ(bar.GetPageCount(), 0);
  EXPECT_EQ(pages[3]->GetParentTabControl(), nullptr);
  added.clear();
}

TEST_F(ProductControlsTest, OnePageBarNamesItsTab) {
  auto skin = MakeBmp(162, 2 * 33, 0xFF305070);
  TabControlParams p{};
  p.x = 200;
  p.y = 330;
  p.tabWidth = 162;
  p.tabHeight = 33;
  p.skin = skin.get();
  p.background = background.get();
  p.backgroundX = 200;
  p.backgroundY = 330;
  CTabControl bar;
  ASSERT_TRUE(bar.Create(&p, 16, 0));
  Add(&bar);
  std::vector<std::string> log;
  Page page(&log, "Write Program");
  ASSERT_TRUE(page.Create(0, 0, 100, 40, &window));
  bar.AddPage(&window, &page);
  // Redraws the bar and counts the pixels in the tab that differ from the plain skin colour. As
  // the skin is one flat colour, a larger count means that text was drawn over it.
  auto differing = [&] {
    bar.Update(true, false);
    int count = 0;
    for (int y = 330; y < 330 + 33; ++y) {
      for (int x = 200; x < 200 + 161; ++x) count += Pixel(x, y) != 0xFF305070u ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(differing(), 20);  // the name over the tab
  Page second(&log, "Other");
  ASSERT_TRUE(second.Create(0, 0, 100, 40, &window));
  bar.AddPage(&window, &second);
  // With a second page the bar stops drawing names, so the count falls below the same limit of 20.
  EXPECT_LT(differing(), 20);  // the skin carries the labels
  bar.Destroy();
  added.clear();
}

// The factory with the generated skins: sizes, places and tables.
class ControlFactoryTest : public ProductControlsTest {
 protected:
  // Asks the context for each named picture and stops at the first one that is absent, noting its
  // name for the summary in TearDown. A part of a test guarded by it is skipped and does not fail.
  bool Have(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (context.Bitmap(name) == nullptr) {
        missing.push_back(name);
        return false;
      }
    }
    return true;
  }
  // Takes ownership of what the factory returns and hands the pointer back with its own type, so a
  // call can be wrapped in place. A null pointer is accepted, which the static text checks rely
  // on.
  template <typename T>
  T* Keep(T* control) {
    owned.emplace_back(control);
    return control;
  }
  void TearDown() override {
    if (!missing.empty()) {
      std::string names;
      for (const std::string& n : missing) names += " " + n;
      std::printf("skins not in this build, cases skipped:%s\n", names.c_str());
    }
    // The base class destroys the controls listed in added, so the objects have to live until it
    // is done; they are freed after that.
    ProductControlsTest::TearDown();
    owned.clear();
  }

  std::vector<std::string> missing;
  std::vector<std::unique_ptr<CPvlControl>> owned;
};

TEST_F(ControlFactoryTest, TablesGiveSizesAndPlaces) {
  // 100 and 50 are added to the positions given to the factory, as the knob at 10 landing on 110
  // shows. The scroll bar and the list do not take them and stay at 30, 40.
  ZuControlCreater f(&context, background.get(), 100, 50);
  int ran = 0;
  if (Have({"Switch_ModeSelect"})) {
    // A switch is one frame of its strip high, whatever the strip's own height.
    CPvlControl* s = Keep(f.CreateSwitch(0, 0, "Switch_ModeSelect", 2, 1, 0));
    EXPECT_EQ(s->GetBounds().Height(), context.Bitmap("Switch_ModeSelect")->GetHeight() / 2);
    EXPECT_EQ(s->GetMax(), 1);
    EXPECT_FLOAT_EQ(s->GetDisabledAlpha(), 0.25f);
    // Zero frames leave no frame height to work out. An object is still returned, but not created,
    // and it has to be kept so that it is freed.
    EXPECT_FALSE(Keep(f.CreateSwitch(0, 0, "Switch_ModeSelect", 0, 1, 0))->IsCreated());
    ++ran;
  }
  for (auto [w, h, chars] : {std::tuple{64, 13, 13}, std::tuple{96, 13, 16}, std::tuple{70, 13, 14}}) {
    // The 70 px field breaks the naming pattern, and its picture is 67 px wide, so the expected
    // width below starts from 67.
    const std::string skin = w == 70 ? "EditText_70X14" : "EditText_" + std::to_string(w) + "X13";
    if (!Have({skin.c_str()})) continue;
    CPvlCtrlCharEditText* e = Keep(f.CreateEditText(10, 20, w, h, 2, false));
    ASSERT_TRUE(e->IsCreated()) << skin;
    EXPECT_EQ(e->GetMaxLength(), chars);
    const int pictureWidth = w == 70 ? 67 : w;
    // The field sits 2 px inside its frame picture on all sides, so it starts 2 px in and is 4 px
    // smaller each way.
    EXPECT_EQ(e->GetBounds().left, 100 + 10 + 2);
    EXPECT_EQ(e->GetBounds().top, 50 + 20 + 2);
    EXPECT_EQ(e->GetBounds().Width(), pictureWidth - 4);
    EXPECT_EQ(e->GetBounds().Height(), 13 - 4);
    ++ran;
  }
  if (Have({"DropdownList_65X13", "DropdownList_Bank_25X13"})) {
    EXPECT_EQ(Keep(f.CreateDropdownList(0, 0, 6, 3))->GetBounds().Width(), 67);
    CPvlControl* bank = Keep(f.CreateDropdownList(0, 0, 15, 3));
    EXPECT_EQ(bank->GetBounds().Width(), 28);
    EXPECT_EQ(bank->GetBounds().Height(), 13);
    ++ran;
  }
  EXPECT_FALSE(Keep(f.CreateDropdownList(0, 0, 16, 3))->IsCreated());
  struct Bar {
    int width, w, h;
  };
  // width is what the caller asks for, w and h are what comes out: 88 gives a bar 96 px wide and
  // 146 one of 154.
  for (Bar b : {Bar{30, 30, 10}, Bar{39, 39, 4}, Bar{67, 67, 13}, Bar{88, 96, 13}, Bar{96, 96, 13}, Bar{103, 103, 13},
                Bar{146, 154, 13}, Bar{154, 154, 13}}) {
    const ValueBarRow* row = zuctl::FindValueBarRow(b.width);
    ASSERT_NE(row, nullptr);
    if (!Have({row->back, row->fill})) continue;
    CPvlControl* bar = Keep(f.CreateHorizontalValueBar(0, 0, b.width, 0, 127, 0, 4, false));
    EXPECT_EQ(bar->GetBounds().Width(), b.w) << b.width;
    EXPECT_EQ(bar->GetBounds().Height(), b.h) << b.width;
    ++ran;
  }
  // Width 40 has a table row, yet the bar is not created, so a row alone does not promise a usable
  // control.
  EXPECT_FALSE(Keep(f.CreateHorizontalValueBar(0, 0, 40, 0, 127, 0, 4, false))->IsCreated());
  if (Have({"SoundSelector_Box_94x11"})) {
    CPvlControl* s = Keep(f.CreateSoundSelector(0, 0, 1, 20, 5, 0));
    EXPECT_EQ(s->GetBounds().Width(), 103);
    EXPECT_EQ(s->GetBounds().Height(), 11);
    ++ran;
  }
  if (Have({"Scrollbar_Blue_Vertical_IncDec"})) {
    CPvlControl* s = Keep(f.CreateScrollBar(30, 40, 200, 1, 0, 6));
    EXPECT_EQ(s->GetBounds().left, 30);
    EXPECT_EQ(s->GetBounds().top, 40);
    EXPECT_EQ(s->GetBounds().Height(), 200);
    ++ran;
  }
  if (Have({"Knob_Meter", "Knob_MeterBack"})) {
    CPvlControl* knob = Keep(f.CreateKnob(10, 20, 0, 127, 64, 0, 3, 9));
    EXPECT_EQ(knob->GetBounds().left, 110);
    EXPECT_EQ(knob->GetBounds().Width(), context.Bitmap("Knob_Meter")->GetWidth());
    EXPECT_FLOAT_EQ(knob->GetDisabledAlpha(), 0.5f);  // knobs keep the control base's veil
    EXPECT_EQ(knob->GetFocusColour(), 0u);
    ++ran;
  }
  if (Have({"MidiIndicatorNum16Sw_s"})) {
    CPvlControl* lamp = Keep(f.CreateMidiIndicator(0, 0, 15, 10, true));
    EXPECT_EQ(lamp->GetBounds().Height(), context.Bitmap("MidiIndicatorNum16Sw_s")->GetHeight() / 6);
    EXPECT_FLOAT_EQ(lamp->GetDisabledAlpha(), 0.5f);
    ++ran;
  }
  if (Have({"FlValSlider", "FlValSlider_Back", "Background_Base"})) {
    auto* slider = static_cast<CPvlCtrlHorizontalSlider*>(
        Keep(f.CreateHorizontalSlider(10, 20, -100, 100, "Background_Base", 127, 11)));
    ASSERT_TRUE(slider->IsCreated());
    slider->SetValue(100, false);
    EXPECT_EQ(slider->GetFrame(), 127);  // 128 frames, callers pass 127
    EXPECT_FLOAT_EQ(slider->GetDisabledAlpha(), 0.5f);
    ++ran;
  }
  CPvlControl* list = Keep(f.CreateList(30, 40, 200, 100, 1, 2, 5, true, 7));
  ASSERT_TRUE(list->IsCreated());
  EXPECT_EQ(list->GetBounds().left, 30);
  EXPECT_EQ(list->GetBounds().top, 40);
  EXPECT_EQ(static_cast<CTqrCtrlList*>(list)->Params().selectedColour, 0xFFC0543Eu);
  EXPECT_FLOAT_EQ(list->GetDisabledAlpha(), 0.25f);
  ZuStaticText* label = Keep(f.CreateStaticText(5, 6, "Label", 60, 0, "FontGeneva9", 0, 1, 8, nullptr));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetTextColor(), 0xFF909090u);
  EXPECT_EQ(label->GetBounds().left, 105);
  // Style 7 has no row and the font below is unknown. In both cases the static text calls return
  // null, unlike the drop-down and value bar above, which return an object that is not created.
  EXPECT_EQ(Keep(f.CreateStaticText(5, 6, "Label", 60, 0, 7, 0, 1, 8, nullptr)), nullptr);
  EXPECT_EQ(Keep(f.CreateStaticTextByFontName(5, 6, 60, 0, "x", "NoSuchFont", 0, 0, 1, 8, nullptr)), nullptr);
  if (ran == 0) GTEST_SKIP() << "none of the factory's skins is in this build";
}

// A text clears the whole cell of its line before it draws: a line whose cell reaches below the
// control (FontHelvB11's 12-pixel cell, placed by its 9-pixel text height) leaves nothing of an
// earlier text's descenders there, and the control's drawn area holds those rows. The cell of a
// label that showed "Program gy" first must look as that of a label that only ever showed the new
// text.
TEST_F(ControlFactoryTest, TextsClearTheWholeCellOfTheirLine) {
  ZuControlCreater f(&context, background.get(), 0, 0);
  struct Case {
    int height, vAlign;
    const char* after;
  } cases[] = {{13, 1, "Combination"}, {11, 0, "AB"}, {13, 1, ""}};
  int x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " px, then \"" + std::string(c.after) + "\"");
    const BitmapFont* font = Font("FontHelvB11");
    ASSERT_NE(font, nullptr);
    auto label = [&](int y, const char* text) {
      ZuStaticText* made = Keep(
          f.CreateStaticTextByFontName(x, y, 90, c.height, text, "FontHelvB11", 0xFFFFFFFF, 0, c.vAlign, -1, nullptr));
      Add(made);
      return made;
    };
    // Both labels share x, size and alignment and lie 40 px apart on a plain background, so the
    // second is the picture the first must match row by row.
    ZuStaticText* edited = label(340, "Program gy");
    label(380, c.after);  // the picture the edited label must give
    x += 100;
    const PvlRect bounds = edited->GetBounds();
    // At 13 px a text 9 px high is centred at (13 - 9) / 2 = 2, and 2 + 12 puts the cell's end at
    // 14, one row below the control. At 11 px, aligned to the top, the cell ends at 12, again one
    // row below.
    const int cellBottom = edited->GetTextPlace().y + font->cellHeight;
    ASSERT_GT(cellBottom, bounds.bottom) << "the case does not reach below the control";
    EXPECT_EQ(edited->GetDrawnArea().bottom, cellBottom);
    edited->SetText(c.after, true);
    edited->Update(false, false);
    int differ = 0;
    for (int y = bounds.top; y < cellBottom; ++y)
      for (int px = bounds.left; px < bounds.right; ++px) differ += Pixel(px, y) != Pixel(px, y + 40) ? 1 : 0;
    EXPECT_EQ(differ, 0) << "pixels of the old text in the cell";
  }
}

TEST_F(ControlFactoryTest, OneWindowWithEveryKindSavedAsPng) {
  ZuControlCreater f(&context, background.get(), 0, 0);
  // Later lines reach into this list by index, 0 for the knob, 3 for the value bar, 6 for the
  // sound selector and 12 for the list, so the order must be kept when a kind is added.
  std::vector<CPvlControl*> controls = {
      f.CreateKnob(20, 20, 0, 127, 0, 0, 3, 1),
      f.CreateSwitch(80, 20, "Switch_ModeSelect", 2, 1, 0),
      f.CreateDropdownList(130, 20, 4, 3),
      f.CreateHorizontalValueBar96(240, 20, -64, 63, 0, 4, false),
      f.CreateHorizontalSlider(360, 20, 0, 127, "Background_Base", 127, 5),
      f.CreateHorizontalSlideSwitch(540, 20, "Switch_Slide3", 3, 6),
      f.CreateSoundSelector(20, 80, 0, 10, 7, 0),
      f.CreateImageSelector(200, 80, 0, "OscImage", 8, 0),
      f.CreateStaticText(400, 80, "Filter", 60, 0, 3, 0, 1, 9, nullptr),
      f.CreateEditText(480, 80, 96, 13, 10, false),
      f.CreateMidiIndicator(600, 80, 0, 11, false),
      f.CreateScrollBar(760, 20, 200, 1, 0, 12),
      f.CreateList(540, 200, 200, 120, 0, 1, 8, true, 13),
      f.CreateStaticBmp(20, 300, 0, 0, "Knob_RealTimeKnob", 14),
  };
  int created = 0;
  for (CPvlControl* c : controls) {
    if (c == nullptr) continue;
    // Taken over before the check below, so controls that were not created are freed too.
    owned.emplace_back(c);
    if (!c->IsCreated()) continue;
    ++created;
    Add(c);
  }
  controls[0]->SetValue(90, true);
  static_cast<ZuKnob*>(controls[0])->SetText("90", true);
  if (controls[3]->IsCreated()) {
    controls[3]->SetValue(20, true);
    controls[3]->SetText("20", true);
  }
  if (controls[6]->IsCreated()) controls[6]->SetText("012: Grand Piano", true);
  auto* list = static_cast<CTqrCtrlList*>(controls[12]);
  for (const char* name : {"Piano", "Strings", "Brass", "Organ"}) list->AddItem()->SetText(name);
  // Posted input reaches the controls through the window.
  Post(WM_LBUTTONDOWN, 38, 30, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 38, 20, MK_LBUTTON);
  Post(WM_LBUTTONUP, 38, 20);
  // Ten pixels up without any time passing add ten units, 90 + 10.
  EXPECT_EQ(owner.log.front(), "value 100");
  for (CPvlControl* c : added) c->Update(true, false);
  EXPECT_TRUE(guitest::SavePng(*layer.GetBuffer()->GetBuffer(), "product_controls.png"));
  // A build may lack some skins, so the test asks for five created controls and not for all
  // fourteen.
  EXPECT_GE(created, 5);
}

}  // namespace

// The generic controls in one window, driven by posted mouse and key messages: what each reports
// to its owner, and what it draws (compared with the frames of its skin). The composed layer is
// saved as controls_window.png beside the test program for a person to look at.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/controls/KeyboardMap.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlKeyboard.h"
#include "gui/controls/PvlCtrlKnob.h"
#include "gui/controls/PvlCtrlList.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/framework/BitmapCache.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControlListener.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/framework/PvlMouse.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/support/VirtualClock.h"

namespace {

using guitest::GetPixel;
using guitest::PumpMessages;

// The owner a page would be: records every report and sets values back.
class Owner : public CPvlControlListener {
 public:
  std::vector<std::string> log;
  CPvlControl* keyboard = nullptr;
  void OnControlValueChanged(CPvlControl* c, int32_t v) override {
    log.push_back("value " + std::to_string(static_cast<uint32_t>(v)));
    if (c == keyboard) {
      c->SetValue(v, true);
    } else if (v < 0) {
      // A switch pressed at a state: show the pressed look, then the next state.
      c->SetValue(v, true);
    } else {
      c->SetValue(v, true);
    }
  }
  void OnControlDataChanged(CPvlControl*, const void* data) override {
    log.push_back(std::string("data ") + static_cast<const char*>(data));
  }
  void OnControlBeginEdit(CPvlControl*) override { log.push_back("begin"); }
  void OnControlEndEdit(CPvlControl*) override { log.push_back("end"); }
  bool OnListEvent(CPvlControl*, int32_t code, int32_t argument, void* data) override {
    log.push_back("list " + std::to_string(code) + " " + std::to_string(argument));
    if (code == CPvlCtrlList::kSelectRequest) static_cast<CPvlCtrlListItem*>(data)->SetSelected(argument != 0);
    return true;
  }
};

class ControlsWindowTest : public guitest::GdiplusTest {
 protected:
  static constexpr int kWidth = 700, kHeight = 300;

  void SetUp() override {
    GdiplusTest::SetUp();
    cache = context.Bitmaps();
    window.SetEditorContext(&context);  // as the editor hands its context to its window
    ASSERT_TRUE(window.Create("controls", 0, 0, kWidth, kHeight, CPvlWindow::kCaption, nullptr, nullptr));
    ASSERT_TRUE(layer.Create(0, 0, kWidth, kHeight, &window));
    layer.Show(true);
    window.ShowWindow();
    ::SetForegroundWindow(window.GetHandle());
    guitest::FillLayer(&layer, 0);

    // The generic switches and the list are drawn from strips made here: the product's skins
    // have their own layouts, and these frames only need to differ from each other.
    ledStrip = Frames(30, 22, 6);
    slideStrip = Frames(16, 30, 3);
    listBack = Frames(160, 96, 1);
    KnobParams kp{10, 10, 0, 0, Skin("Knob_RealTimeKnob"), nullptr, 0, 0, 127, 0, 0, 127, 1};
    ASSERT_TRUE(knob.Create(&kp, 1, 0));
    SwitchParams sp{70, 10, 0, 0, ledStrip.get(), nullptr, 0, 0, 2, 0, 1};
    ASSERT_TRUE(button.Create(&sp, 2, 0));
    SlideSwitchParams lp{120, 10, 0, 0, slideStrip.get(), nullptr, 0, 0, 3, 0};
    ASSERT_TRUE(slide.Create(&lp, 3, 0));
    WheelParams wp{150, 10, 0, 0, Skin("ControllerWheel"), nullptr, 0, 0, 128, 0, 1270, 10, 640, 1};
    ASSERT_TRUE(wheel.Create(&wp, 4, 0));
    const KeyboardTables& t = PvlControllerKeyboardTables();
    KeyboardParams kbp{
        10,       210,     0,        0,         Skin("ControllerKeyboard"), {}, t.noteCount, t.sliceCount,
        t.slices, t.notes, t.hitMap, t.baseNote};
    ASSERT_TRUE(keyboard.Create(&kbp, 5, 0));
    owner.keyboard = &keyboard;
    CPvlBmp* glyphs = Skin("FontGeneva9");
    ListParams lsp{};
    lsp.x = 200;
    lsp.y = 10;
    lsp.width = 160;
    lsp.height = 96;
    lsp.background = listBack.get();
    lsp.textStrip = glyphs;
    lsp.glyphWidth = 9;
    lsp.glyphHeight = 10;
    lsp.columns = 2;
    lsp.rows = 4;
    lsp.insetX = 2;
    lsp.insetY = 2;
    lsp.textX = 4;
    lsp.textY = 6;
    lsp.columnOrder = 1;
    lsp.dragEnabled = 1;
    lsp.selectedColour = 0xFF804010;
    ASSERT_TRUE(list.Create(&lsp, 6, 0));
    for (const char* name : {"Piano", "Strings", "Brass", "Organ", "Pad", "Bass"}) list.AddItem()->SetText(name);
    CharEditTextParams fp{};
    fp.x = 380;
    fp.y = 14;
    fp.strip = glyphs;
    fp.skin = nullptr;
    fp.rows = 1;
    fp.maxLength = 8;
    fp.minimum = 0;
    fp.maximum = 127;
    fp.selectionColour = 0xFF3F3F7F;
    fp.fillColour = 0xFF281806;
    fp.caretColour = 0xFFFFFFFF;
    fp.dragSpeed = 1.0;
    fp.fineDragSpeed = 0.1;
    ASSERT_TRUE(field.Create(&fp, 7, 0));
    field.SetText("64", true);
    field.SetValue(64, false);
    TextSwitchParams tp{};
    static_cast<SwitchParams&>(tp) = SwitchParams{70, 50, 0, 0, ledStrip.get(), nullptr, 0, 0, 2, 0, 1};
    tp.font = context.Font("FontHelvB11");
    tp.text = "FX";
    tp.vOffset = 2;
    tp.textColour = 0xFFFFFFFF;
    tp.hAlign = 1;
    tp.vAlign = 2;
    ASSERT_TRUE(textSwitch.Create(&tp, 8, 0));

    for (CPvlControl* c : All()) {
      layer.AddControl(c, false);
      c->SetOwner(&owner);
      c->Show(true);
    }
    DrawAll();
  }

  void TearDown() override {
    for (CPvlControl* c : All()) c->Destroy();
    window.RemoveLayer(&layer, false);
    layer.Destroy();
    window.Destroy();
    GdiplusTest::TearDown();
  }

  std::vector<CPvlControl*> All() { return {&knob, &button, &slide, &wheel, &keyboard, &list, &field, &textSwitch}; }
  // An opaque strip of frames whose pixels differ from frame to frame and within each frame.
  static std::unique_ptr<CPvlBmp> Frames(int width, int height, int frames) {
    auto bmp = guitest::MakeBmp(width, height * frames, 0xFF000000);
    for (int f = 0; f < frames; ++f)
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          guitest::SetPixel(
              *bmp, x, f * height + y,
              0xFF000000u | uint32_t(40 * f + 20) << 16 | uint32_t(x * 5 & 0xFF) << 8 | uint32_t(y * 7 & 0xFF));
    return bmp;
  }
  CPvlBmp* Skin(const char* name) {
    CPvlBmp* bmp = cache->GetBitmap(name);
    EXPECT_NE(bmp, nullptr) << name;
    return bmp;
  }
  void DrawAll() {
    for (CPvlControl* c : All()) c->Update(false, false);
  }
  void Post(UINT message, int x, int y, WPARAM keys = 0) { guitest::PostAt(window.GetHandle(), message, x, y, keys); }
  void Key(UINT message, WPARAM code) {
    HWND k = window.GetKeyFocus() != nullptr ? window.GetKeyFocus()->GetKeyWindow() : nullptr;
    ASSERT_NE(k, nullptr);
    ::SendMessageA(k, message, code, 1);
  }
  // Pixels of the control's area that differ from frame `frame` of the skin where the skin is
  // opaque.
  int Mismatches(const CPvlControl& c, CPvlBmp* skin, int frame, int sx = 0) {
    CPvlBmp* buffer = layer.GetBuffer()->GetBuffer();
    const PvlRect& r = c.GetBounds();
    int bad = 0;
    for (int y = 0; y < r.Height(); ++y) {
      for (int x = 0; x < r.Width(); ++x) {
        const uint32_t want = GetPixel(*skin, sx + x, frame * r.Height() + y);
        if (want >> 24 != 255) continue;
        if (GetPixel(*buffer, r.left + x, r.top + y) != want) ++bad;
      }
    }
    return bad;
  }

  CBitmapCache* cache = nullptr;
  std::unique_ptr<CPvlBmp> ledStrip, slideStrip, listBack;
  CEditorContext context;  // the skin caches, held while the fixture lives
  CPvlWindow window;
  CPvlWindowLayer layer;
  Owner owner;
  CPvlCtrlKnob knob;
  CPvlCtrlSwitch button;
  CPvlCtrlSlideSwitch slide;
  CPvlCtrlWheel wheel;
  CPvlCtrlKeyboard keyboard;
  CPvlCtrlList list;
  CPvlCtrlCharEditText field;
  CPvlCtrlTextSwitch textSwitch;
};

TEST_F(ControlsWindowTest, PostedInputDrivesEveryControlAndTheLayerShowsItsFrames) {
  // Knob: a linear drag of 20 pixels up from 0.
  Post(WM_LBUTTONDOWN, 31, 40, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 31, 20, MK_LBUTTON);
  Post(WM_LBUTTONUP, 31, 20);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "value 0", "value 20", "end"}));
  EXPECT_EQ(knob.GetValue(), 20);
  owner.log.clear();

  // Switch: the press reports the state it was pressed at; the release the current value.
  Post(WM_LBUTTONDOWN, 80, 20, MK_LBUTTON);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(button.GetFrame(), 1);
  Post(WM_LBUTTONUP, 80, 20);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "value 2147483648", "value 0", "end"}));
  button.SetValue(1, true);  // the owner's answer
  owner.log.clear();

  // Slide switch: pressing at the top picks the maximum.
  Post(WM_LBUTTONDOWN, 125, 12, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 125, 25, MK_LBUTTON);
  Post(WM_LBUTTONUP, 125, 25);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "value 2", "value 1", "end"}));
  owner.log.clear();

  // Pitch wheel: dragged up, springs back to its rest value at the release.
  wheel.SetValue(640, false);
  Post(WM_LBUTTONDOWN, 160, 50, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 160, 47, MK_LBUTTON);
  EXPECT_EQ(wheel.GetValue(), 670);
  wheel.SetValue(1000, false);
  Post(WM_LBUTTONUP, 160, 47);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "value 670", "value 640", "end"}));
  owner.log.clear();

  // Keyboard: from C4 across C#4 to D4 along the black keys' height; the release stops D4
  // even though the pointer left the keyboard.
  const KeyboardTables& t = PvlControllerKeyboardTables();
  auto xOf = [&](int note) {
    int x = 0;
    while (t.hitMap[20 * t.width + x] != note - 21) ++x;
    return 10 + x;
  };
  Post(WM_LBUTTONDOWN, xOf(60), 230, MK_LBUTTON);
  for (int x = xOf(60); x <= xOf(62); ++x) Post(WM_MOUSEMOVE, x, 230, MK_LBUTTON);
  Post(WM_MOUSEMOVE, xOf(62), 295, MK_LBUTTON);  // below the keyboard: no key, D4 off
  Post(WM_LBUTTONUP, xOf(62), 295);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "value 2147483708", "value 2147483709", "value 60",
                                                 "value 2147483710", "value 61", "value 62", "end"}));
  owner.log.clear();
  keyboard.SetValue(static_cast<int32_t>(0x80000000u | 64), true);  // E4 lit by the instrument

  // List: a click selects the item under the pointer, a 4-pixel drag starts a drag.
  Post(WM_LBUTTONDOWN, 290, 40, MK_LBUTTON);  // column 1, row 1: item 5
  Post(WM_MOUSEMOVE, 292, 41, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 293, 41, MK_LBUTTON);
  Post(WM_LBUTTONUP, 293, 41);
  EXPECT_EQ(list.GetSelectedIndex(), 5);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"list 0 1", "list 1 0", "list 5 5"}));
  owner.log.clear();

  // Field: a double click starts an entry with the text selected; typing replaces it; Enter
  // hands the text to the owner.
  Post(WM_LBUTTONDBLCLK, 390, 18, MK_LBUTTON);
  Post(WM_LBUTTONUP, 390, 18);
  ASSERT_TRUE(field.IsEditing());
  Key(WM_CHAR, '1');
  Key(WM_CHAR, '0');
  Key(WM_CHAR, '0');
  EXPECT_STREQ(field.GetEngine()->GetText(), "100");
  Key(WM_KEYDOWN, VK_RETURN);
  EXPECT_FALSE(field.IsEditing());
  EXPECT_EQ(owner.log, (std::vector<std::string>{"data 100"}));
  field.SetText("100", true);
  owner.log.clear();

  // What the layer shows: each control's frame of its skin.
  DrawAll();
  EXPECT_EQ(Mismatches(knob, Skin("Knob_RealTimeKnob"), knob.GetFrame()), 0);
  EXPECT_EQ(knob.GetFrame(), 19);
  EXPECT_EQ(Mismatches(button, ledStrip.get(), 2), 0);
  EXPECT_EQ(Mismatches(slide, slideStrip.get(), 1), 0);
  EXPECT_EQ(Mismatches(wheel, Skin("ControllerWheel"), 64), 0);  // 640 x 128 / 1271
  CPvlBmp* keys = Skin("ControllerKeyboard");
  for (int s = 0; s < t.sliceCount; ++s) {
    const KeyboardSlice& slice = t.slices[s];
    const int image = keyboard.GetLights()->Image(s);
    CPvlBmp* buffer = layer.GetBuffer()->GetBuffer();
    int bad = 0;
    for (int y = 0; y < 70; y += 3)
      for (int x = slice.left; x < slice.right; ++x)
        bad += GetPixel(*buffer, 10 + x, 210 + y) != GetPixel(*keys, x, image * 70 + y);
    EXPECT_EQ(bad, 0) << "slice " << s;
  }
  const int e4 = 64 - 21;
  EXPECT_NE(keyboard.GetLights()->Image(t.notes[e4].firstSlice), 0);
  // The field's cells show the glyphs of its text.
  CPvlBmp* glyphs = Skin("FontGeneva9");
  int ink = 0, bad = 0;
  for (int i = 0; i < 3; ++i) {
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 9; ++x) {
        const uint32_t want = GetPixel(*glyphs, x, "100"[i] * 10 + y);
        if (want >> 24 != 255) continue;
        ++ink;
        bad += GetPixel(*layer.GetBuffer()->GetBuffer(), 380 + i * 9 + x, 14 + y) != want;
      }
    }
  }
  EXPECT_GE(ink, 6);
  EXPECT_EQ(bad, 0);

  // Saved over a dark panel for a person to look at.
  CPvlBmp* buffer = layer.GetBuffer()->GetBuffer();
  auto shot = guitest::MakeBmp(kWidth, kHeight, 0xFF30343C);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t p = GetPixel(*buffer, x, y);
      const uint32_t a = p >> 24;
      uint32_t out = 0xFF000000u;
      for (int sh = 0; sh < 24; sh += 8) {
        const uint32_t bg = (0xFF30343Cu >> sh) & 0xFF, fg = (p >> sh) & 0xFF;
        out |= std::min<uint32_t>(255, fg + bg * (255 - a) / 255) << sh;
      }
      guitest::SetPixel(*shot, x, y, out);
    }
  }
  EXPECT_TRUE(guitest::SavePng(*shot, "controls_window.png"));
}

TEST_F(ControlsWindowTest, KnobAltPressAtTheTopJumpsToTheMiddle) {
  knob.OnLButtonDown(&context.Mouse(), 21, 0, CPvlCtrlKnob::kModAlt);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "value 63"}));
  // A circular drag of a knob whose range does not start at 0 stays inside it.
  context.Mouse().ReleaseCapture();
  KnobParams kp{300, 150, 0, 0, Skin("Knob_RealTimeKnob"), nullptr, 0, 0, 128, 0, -64, 63, 1};
  CPvlCtrlKnob bipolar;
  ASSERT_TRUE(bipolar.Create(&kp, 9, 0));
  layer.AddControl(&bipolar, false);
  bipolar.SetOwner(&owner);
  bipolar.Show(false);
  owner.log.clear();
  bipolar.OnLButtonDown(&context.Mouse(), 0, 21, CPvlCtrlKnob::kModAlt);  // left: 0.2115
  bipolar.OnMouseMove(&context.Mouse(), 41, 21, 0);                       // across the top at once: refused
  bipolar.OnMouseMove(&context.Mouse(), 21, 0, 0);                        // the top: 0.5
  bipolar.OnMouseMove(&context.Mouse(), 41, 21, 0);                       // right: 0.7885
  auto v = [](int32_t value) { return "value " + std::to_string(static_cast<uint32_t>(value)); };
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", v(-38), v(-64), v(-1), v(36)}));
  context.Mouse().ReleaseCapture();
  bipolar.Destroy();
}

TEST_F(ControlsWindowTest, SwitchesShowPressedAndDisabledFrames) {
  EXPECT_EQ(button.GetTotalFrames(), 6);
  button.SetValue(static_cast<int32_t>(0x80000001u), true);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(button.GetValue(), 0);
  button.SetValue(1, true);
  EXPECT_FALSE(button.IsPressed());
  button.Disable(true);
  DrawAll();
  EXPECT_EQ(Mismatches(button, ledStrip.get(), 4), 0);  // the disabled frame at full opacity
  // The space key reports a press without taking the key.
  button.Enable(true);
  owner.log.clear();
  EXPECT_FALSE(button.HandleChar(' '));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 2147483649"}));
  // A label wider than its box starts at the box's left edge.
  textSwitch.SetText("A VERY LONG LABEL", true);
  DrawAll();
  EXPECT_STREQ(textSwitch.GetText(), "A VERY LONG LABEL");
}

TEST_F(ControlsWindowTest, ValueFieldSizeArrowsAndEscape) {
  CharEditTextParams fp{};
  fp.x = 380;
  fp.y = 60;
  fp.strip = Skin("FontMiniMoji5");
  fp.cellWidth = 6;
  fp.rows = 1;
  fp.maxLength = 5;
  fp.maximum = 127;
  CPvlCtrlCharEditText small;
  ASSERT_TRUE(small.Create(&fp, 10, 0));
  EXPECT_EQ(small.GetBounds().Width(), 31);
  fp.maxLength = 0;
  CPvlCtrlCharEditText bad;
  EXPECT_FALSE(bad.Create(&fp, 10, 0));
  // Arrows step the value and clamp it; at the maximum the up arrow sends nothing.
  field.SetValue(126, false);
  EXPECT_TRUE(field.HandleKeyDown(30, 0, 0));
  field.SetValue(127, false);
  EXPECT_TRUE(field.HandleKeyDown(30, 0, 0));
  EXPECT_TRUE(field.HandleKeyDown(31, 0, 0));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 127", "value 126"}));
  owner.log.clear();
  // Escape ends an entry without a report and keeps the shown text.
  field.OnLButtonDblClk(&context.Mouse(), 5, 5, 0);
  ASSERT_TRUE(field.IsEditing());
  field.HandleChar('9');
  field.HandleKeyDown(27, 0, 0);
  EXPECT_FALSE(field.IsEditing());
  EXPECT_STREQ(field.GetText(), "64");
  EXPECT_TRUE(owner.log.empty());
  // A read-only field does not start an entry on a double click.
  field.SetDoubleClickEdits(false);
  field.OnLButtonDblClk(&context.Mouse(), 5, 5, 0);
  EXPECT_FALSE(field.IsEditing());
  context.Mouse().ReleaseCapture();
}

}  // namespace

namespace {

class ListOwner : public CPvlControlListener {
 public:
  std::vector<std::string> log;
  bool OnListEvent(CPvlControl*, int32_t code, int32_t argument, void* data) override {
    log.push_back(std::to_string(code) + ":" + std::to_string(argument));
    if (code == CPvlCtrlList::kSelectRequest) static_cast<CPvlCtrlListItem*>(data)->SetSelected(argument != 0);
    return true;
  }
};

class ListTest : public guitest::GdiplusTest {
 protected:
  void SetUp() override {
    GdiplusTest::SetUp();
    ListParams p{};
    p.width = 100;
    p.height = 40;
    p.columns = 1;
    p.rows = 4;
    p.columnOrder = 0;  // one column: one item per line
    p.multiSelect = multi;
    p.dragEnabled = 1;
    ASSERT_TRUE(list.Create(&p, 1, 0));
    for (int i = 0; i < 6; ++i) list.AddItem();
    list.SetOwner(&owner);
  }
  void Click(int index, int mods) {
    list.OnLButtonDown(nullptr, 5, index * 10 + 5, mods);
    list.OnLButtonUp(nullptr, 5, index * 10 + 5, mods);
  }
  uint8_t multi = 0;
  CPvlCtrlList list;
  ListOwner owner;
};

TEST_F(ListTest, AClickRequestsTheSelectionAndAnAlreadySelectedItemSendsNothingAtThePress) {
  Click(1, 0);
  owner.log.clear();
  list.OnLButtonDown(nullptr, 5, 25, 0);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"0:0", "0:1", "1:0"}));
  owner.log.clear();
  list.OnLButtonUp(nullptr, 5, 25, 0);
  list.OnLButtonDown(nullptr, 5, 25, 0);
  // The release re-requests the item alone; the second press sends nothing.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"0:0", "0:1", "1:0"}));
  // 3 pixels start no drag, 4 do.
  owner.log.clear();
  EXPECT_FALSE(list.OnMouseMove(nullptr, 7, 26, 0));
  EXPECT_TRUE(list.OnMouseMove(nullptr, 8, 26, 0));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"5:2"}));
  list.OnLButtonUp(nullptr, 8, 26, 0);
}

TEST_F(ListTest, KeysMoveTheSelectionAndUnusedKeysGoToTheOwner) {
  EXPECT_FALSE(list.HandleListKey(CPvlCtrlList::kKeyEnter, 13));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"7:-1"}));
  owner.log.clear();
  EXPECT_TRUE(list.HandleListKey(CPvlCtrlList::kKeyDown, 0));
  EXPECT_EQ(list.GetSelectedIndex(), 0);
  for (int i = 0; i < 7; ++i) list.HandleListKey(CPvlCtrlList::kKeyDown, 0);
  EXPECT_EQ(list.GetSelectedIndex(), 5);
  owner.log.clear();
  list.HandleListKey(CPvlCtrlList::kKeyDown, 0);  // at the last item: stays, still reports
  EXPECT_EQ(owner.log, (std::vector<std::string>{"0:0", "0:1", "4:5", "1:0"}));
  EXPECT_EQ(list.GetSelectedIndex(), 5);
}

class MultiListTest : public ListTest {
 protected:
  void SetUp() override {
    multi = 1;
    ListTest::SetUp();
  }
};

TEST_F(MultiListTest, CtrlTogglesAtTheReleaseAndShiftSelectsARange) {
  Click(1, 0);
  owner.log.clear();
  list.OnLButtonDown(nullptr, 5, 35, CPvlCtrlList::kModCtrl);
  EXPECT_TRUE(owner.log.empty());
  list.OnLButtonUp(nullptr, 5, 35, CPvlCtrlList::kModCtrl);
  EXPECT_TRUE(list.IsItemSelected(1));
  EXPECT_TRUE(list.IsItemSelected(3));
  Click(3, CPvlCtrlList::kModCtrl);
  EXPECT_FALSE(list.IsItemSelected(3));
  owner.log.clear();
  Click(3, CPvlCtrlList::kModShift);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"0:1", "0:1", "1:0"}));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(list.IsItemSelected(i)) << i;
}

TEST_F(ListTest, ItemsTextsAndPaging) {
  std::string longText(300, 'x');
  list.GetItem(0)->SetText(longText.c_str());
  EXPECT_EQ(std::strlen(list.GetItem(0)->Text()), 256u);
  char small[4];
  EXPECT_STREQ(list.GetItem(0)->GetText(small, sizeof small), "xxx");
  EXPECT_EQ(list.GetLineCount(), 6);
  list.SetTopRow(20);
  EXPECT_EQ(list.GetTopRow(), 5);
  list.EnsureVisible(1, 0);
  EXPECT_EQ(list.GetTopRow(), 1);
  EXPECT_TRUE(list.RemoveItem(0));
  EXPECT_FALSE(list.RemoveItem(9));
  EXPECT_EQ(list.GetItem(0)->index, 0);
  EXPECT_EQ(list.GetItemCount(), 5);
  EXPECT_EQ(list.GetItem(5), nullptr);
}

TEST_F(ControlsWindowTest, LightingAKeyRedrawsOnlyItsSlices) {
  DrawAll();
  keyboard.SetValue(static_cast<int32_t>(0x80000000u | 21), true);
  keyboard.Update(false, false);
  EXPECT_EQ(keyboard.GetChangedLeft(), 0);
  EXPECT_EQ(keyboard.GetChangedRight(), 22);
  EXPECT_EQ(keyboard.GetLights()->Image(0), 2);
  keyboard.SetValue(20 | static_cast<int32_t>(0x80000000u), true);   // below the keyboard
  keyboard.SetValue(109 | static_cast<int32_t>(0x80000000u), true);  // above it
  keyboard.SetValue(21, true);
  keyboard.Update(false, false);
  EXPECT_EQ(keyboard.GetLights()->Image(0), 0);
  EXPECT_EQ(keyboard.GetChangedRight(), 22);
  EXPECT_EQ(Mismatches(keyboard, Skin("ControllerKeyboard"), 0), 0);
  // A forced update redraws every slice.
  keyboard.Update(true, false);
  EXPECT_EQ(keyboard.GetChangedLeft(), 0);
  EXPECT_EQ(keyboard.GetChangedRight(), 676);
}

TEST_F(ControlsWindowTest, ModulationWheelReleaseSendsOnlyTheEndOfTheEdit) {
  WheelParams wp{300, 120, 0, 0, Skin("ControllerWheel"), nullptr, 0, 0, 128, 0, 1270, 10, 640, 0};
  CPvlCtrlWheel modulation;
  ASSERT_TRUE(modulation.Create(&wp, 11, 0));
  layer.AddControl(&modulation, false);
  modulation.SetOwner(&owner);
  modulation.Show(false);
  modulation.SetValue(1000, false);
  modulation.OnLButtonDown(&context.Mouse(), 5, 40, 0);
  context.Mouse().ReleaseCapture();
  EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "end"}));
  modulation.Destroy();
}

}  // namespace

namespace {

TEST_F(ControlsWindowTest, FieldDragsFastByOnePerPixelAndSlowlyByAQuarter) {
  ScopedVirtualClock clock(10000);
  CPvlMouse* m = &context.Mouse();
  field.SetValue(50, false);
  field.OnLButtonDown(m, 5, 100, 0);
  for (int y = 99; y >= 90; --y) {
    clock.Advance(16);
    field.OnMouseMove(m, 5, y, 0);
  }
  EXPECT_EQ(owner.log.back(), "value 60");
  // Events 200 ms apart: a quarter of the speed per pixel.
  field.SetValue(50, false);
  field.OnLButtonUp(m, 5, 90, 0);
  owner.log.clear();
  field.OnLButtonDown(m, 5, 100, 0);
  for (int y = 98; y >= 84; y -= 2) {
    clock.Advance(200);
    field.OnMouseMove(m, 5, y, 0);
  }
  EXPECT_EQ(owner.log, (std::vector<std::string>{"value 51", "value 52", "value 53", "value 54"}));
  field.OnLButtonUp(m, 5, 84, 0);
}

}  // namespace

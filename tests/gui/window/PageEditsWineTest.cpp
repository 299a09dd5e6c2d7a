// The main window's pages as a user meets them: they follow their rows, whoever changes them (a
// press or a drag on the Easy Edit and Easy Play controls moves the control under the pointer, and
// every control a layout panel binds to a row shows that row's new value at the tick after the
// model changed it); the AMS page of a Single program still offers the OSC2 mixer types; the
// Combination and Multi lamps flash for the notes the instrument plays.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalSlider.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/LayoutDatabase.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/window/BackgroundLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/PvlKeyFocus.h"
#include "gui/pages/CombiMultiLayerBase.h"
#include "gui/pages/CombiMultiRules.h"
#include "gui/pages/ProgAMSMixKTrkLayer.h"
#include "gui/pages/ProgEasyPages.h"
#include "model/ParamInfo.h"
#include "model/Section.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/MainWindowRig.h"

namespace N58237 {
namespace {

using namespace mainwin;
namespace hl = ids::HighLevelParam;

class PageEditsWine : public MainWindowRig {
 protected:
  // The Easy-Edit set, with its page `tab` selected.
  ZuSynthLayer* ShowEasyPage(int tab) {
    CPvlControl* prog = layer->FindControl(kModeProg, kButtonProg);
    if (prog == nullptr) return nullptr;
    layer->OnControlLButtonDown(prog, 0, 0, 0);
    Tick();
    CTabControl* easy = layer->GetTabControl(kSetProgEasyEdit);
    if (easy == nullptr || !easy->IsVisible()) return nullptr;
    layer->OnControlValueChanged(easy, tab);
    Tick();
    auto* page = dynamic_cast<ZuSynthLayer*>(easy->GetPage(tab));
    return page != nullptr && page->IsVisible() ? page : nullptr;
  }
  // Mouse messages at points of a page's control, in window coordinates; the button is held from
  // the first point to the last.
  void Gesture(ZuLayerBase* page, const std::vector<PvlPoint>& points) {
    const HWND handle = window.GetHandle();
    const int dx = page->GetRect().left, dy = page->GetRect().top;
    for (size_t i = 0; i < points.size(); ++i) {
      const UINT message = i == 0 ? WM_LBUTTONDOWN : WM_MOUSEMOVE;
      guitest::PostAt(handle, message, dx + points[i].x, dy + points[i].y, MK_LBUTTON);
    }
    guitest::PostAt(handle, WM_LBUTTONUP, dx + points.back().x, dy + points.back().y, 0);
    Tick(2);
  }
  int HighLevel(int id) { return root->GetHighLevelParamSection()->GetValue(id); }
  // A double click on a page's text field and the text typed, as a user begins a value; no Return.
  void TypeInto(ZuLayerBase* page, CPvlControl* field, const std::string& text) {
    const HWND handle = window.GetHandle();
    const PvlRect& r = field->GetBounds();
    const int x = page->GetRect().left + (r.left + r.right) / 2, y = page->GetRect().top + (r.top + r.bottom) / 2;
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
      guitest::PostAt(handle, message, x, y, message == WM_LBUTTONUP ? 0 : MK_LBUTTON);
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    ASSERT_NE(keys, nullptr) << "the field did not take the key focus";
    for (char c : text) ::SendMessageA(keys, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
  // Return to the field that holds the keys: it confirms the value typed.
  void PressReturn() {
    HWND keys = window.GetKeyFocus()->GetKeyWindow();
    ASSERT_NE(keys, nullptr) << "no field holds the keys";
    ::SendMessageA(keys, WM_KEYDOWN, VK_RETURN, 1);
  }
};

TEST_F(PageEditsWine, EasyEditKnobBarFollowsAClick) {
  ZuSynthLayer* page = ShowEasyPage(0);
  ASSERT_NE(page, nullptr);
  auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(page->FindControl(hl::kKnob1Value, 0));
  ASSERT_NE(bar, nullptr);
  const std::string before = bar->GetText();
  const PvlRect& r = bar->GetBounds();
  // Three quarters along the fill (2 px from the bar's left, 1 px from its top).
  Gesture(page, {{r.left + 2 + bar->GetFillWidth() * 3 / 4, r.top + 3}});
  const int value = HighLevel(hl::kKnob1Value);
  EXPECT_GT(value, 0) << "the click wrote nothing";
  EXPECT_EQ(bar->GetValue(), value);
  EXPECT_NE(before, bar->GetText()) << "the bar still reads " << before;
  EXPECT_FALSE(bar->IsDirty()) << "drawn at the tick";
}

TEST_F(PageEditsWine, EasyPlaySliderFollowsADrag) {
  ZuSynthLayer* page = ShowEasyPage(1);
  ASSERT_NE(page, nullptr);
  CPvlControl* slider = page->FindControl(hl::kKnob1Value, 0);
  ASSERT_NE(dynamic_cast<CPvlCtrlHorizontalSlider*>(slider), nullptr);
  const PvlRect& r = slider->GetBounds();
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  Gesture(page, {{x, y}, {x - 20, y}, {x - 40, y}, {x - 60, y}});
  const int value = HighLevel(hl::kKnob1Value);
  EXPECT_LT(value, -20) << "the drag wrote too little";
  EXPECT_EQ(slider->GetValue(), value) << "the thumb stayed where it was";
  EXPECT_FALSE(slider->IsDirty()) << "drawn at the tick";
}

// What a control shows: its value and its text.
struct ControlPicture {
  int value;
  std::string text;
  bool operator==(const ControlPicture& other) const { return value == other.value && text == other.text; }
};
ControlPicture PictureOf(CPvlControl* control) {
  const char* text = control->GetText();
  return ControlPicture{control->GetValue(), text != nullptr ? text : ""};
}

// Store Current Setting to Preset, destination 5 typed, OK: the preset selector of the easy edit
// page under the dialog names preset 5 as soon as the dialog is gone.
TEST_F(PageEditsWine, EasyEditShowsThePresetStoredAndSelected) {
  ZuSynthLayer* page = ShowEasyPage(0);
  ASSERT_NE(page, nullptr);
  CPvlControl* selector = page->FindControl(hl::kPresetSelector, 0);
  ASSERT_NE(selector, nullptr);
  ASSERT_EQ(selector->GetValue(), 0);
  ASSERT_TRUE(layer->OpenStorePresetDialog());
  Tick();
  auto* dialog = dynamic_cast<ZuLayerBase*>(layer->GetModalTabControl()->GetPage(0));
  ASSERT_NE(dialog, nullptr);
  auto centre = [](CPvlControl* control) {
    const PvlRect& r = control->GetBounds();
    return PvlPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  Gesture(dialog, {centre(dialog->FindControl(1, 0))});
  HWND keys = window.GetKeyFocus()->GetKeyWindow();
  ASSERT_NE(keys, nullptr) << "the destination did not take the key focus";
  ::SendMessageA(keys, WM_CHAR, '5', 1);  // no Return: OK takes the destination the field shows
  Tick();
  Gesture(dialog, {centre(dialog->FindControl(CommandDialog::kOkId, 0))});
  Tick(2);
  ASSERT_EQ(ModalLayers(), 0) << "the dialog stayed";
  EXPECT_EQ(HighLevel(hl::kPresetSelector), 5);
  EXPECT_EQ(selector->GetValue(), 5) << "the page still names the preset before";
  const ControlPicture shown = PictureOf(selector);
  page->RefreshControl(selector, true);
  EXPECT_EQ(shown, PictureOf(selector));
}

// Every bound control of every panel, on every page of every tab set: a change of its row through
// the model (as a message from the instrument makes it) shows at the next tick. The control must
// then show what a fresh full refresh from the model gives.
TEST_F(PageEditsWine, EveryPanelControlShowsItsRowAtTheNextTick) {
  struct Set {
    int button, firstMode, otherMode;
  } sets[] = {{kButtonCombi, 0, 1}, {kButtonSeq, 4, 4}, {kButtonProg, 2, 3}, {kButtonGlobal, 6, 6}};
  std::map<std::string, int> covered;  // bound rows tried, by panel
  auto visit = [&](ZuSynthLayer* page) {
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsVisible());
    Tick(2);
    const PageLayoutTable& panels = LayoutPanels();
    for (int p = 0; p < panels.count; ++p) {
      const LayoutRecord& panel = panels.pages[p];
      for (int i = 0; i < panel.childCount; ++i) {
        const LayoutRecord& row = panel.children[i];
        const LayoutPanelRowOptions* options = FindLayoutPanelRowOptions(&row);
        CPvlControl* control = page->FindControl(row.paramId, options != nullptr ? options->subId : 0);
        const ParamBinding binding = page->FindBindingOf(control);
        ParamInfo info{};
        if (control == nullptr || binding.section == nullptr || binding.paramId == -1 ||
            !binding.section->GetParamInfoByID(binding.paramId, &info) || info.minValue == info.maxValue)
          continue;
        ++covered[panel.caption];
        const int old = binding.section->GetValue(binding.paramId);
        const int value = old < info.maxValue ? old + 1 : old - 1;
        binding.section->SetValueEx(binding.paramId, value, SVF_NOTIFY | SVF_FORCE, 0);
        Tick();
        const ControlPicture shown = PictureOf(control);
        page->RefreshControl(control, true);
        EXPECT_EQ(shown, PictureOf(control))
            << panel.caption << " row " << i << " (" << row.kind << " " << std::hex << binding.paramId << std::dec
            << ") shows " << shown.value << " \"" << shown.text << "\", the model " << control->GetValue() << " \""
            << PictureOf(control).text << "\"";
        binding.section->SetValueEx(binding.paramId, old, SVF_NOTIFY | SVF_FORCE, 0);
        Tick();
      }
    }
  };
  for (const Set& set : sets) {
    CTabControl* tabs = layer->GetTabControl(set.button);
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < tabs->GetPageCount(); ++tab) {
      layer->GoToPage(tab == 0 ? set.firstMode : set.otherMode, tab, -1);
      Tick();
      visit(dynamic_cast<ZuSynthLayer*>(tabs->GetPage(tab)));
    }
  }
  layer->GoToPage(MODE_PROGPLAY, 0, -1);
  Tick();
  for (int tab = 0; tab < 2; ++tab) {
    ZuSynthLayer* page = ShowEasyPage(tab);
    visit(page);
    CPvlControl* prog = layer->FindControl(kModeProg, kButtonProg);
    layer->OnControlLButtonDown(prog, 0, 0, 0);  // back to the Program set
    Tick();
  }
  // Every panel was met with a bound row, but those that bind none of their own: the LFO previews
  // and the scan-zone fields are made by their pages, and the Insert FX page shows its sends or
  // their box, never both.
  const PageLayoutTable& panels = LayoutPanels();
  for (int p = 0; p < panels.count; ++p) {
    const std::string name = panels.pages[p].caption;
    if (name == "ProgLFOs" || name == "ArpScanZone" || name == "ProgInsertFxSendBox") continue;
    EXPECT_GT(covered[name], 0) << name;
  }
}

// A song has one tempo: a tempo typed into the top bar's field in SEQ shows on the Multi
// arpeggiator page at the next tick, and one typed into that page's tempo field shows on the top
// bar.
TEST_F(PageEditsWine, ASongTempoTypedOnOneSideShowsOnTheOther) {
  layer->GoToPage(MODE_MULTI, 0, 1);  // the Play page's Arpeggiator sub-tab
  Tick(2);
  auto* play = dynamic_cast<CTabPageLayer*>(layer->GetTabControl(kButtonSeq)->GetPage(0));
  ASSERT_TRUE(play != nullptr && play->GetSubTabControl() != nullptr);
  auto* arpeggiator = dynamic_cast<ZuLayerBase*>(play->GetSubTabControl()->GetPage(1));
  ASSERT_TRUE(arpeggiator != nullptr && arpeggiator->IsVisible());
  CPvlControl* pageTempo = arpeggiator->FindControl(ids::Multi::kArpTempo, 0);
  CPvlControl* barTempo = layer->FindControl(kTempoField, 0);
  ASSERT_NE(pageTempo, nullptr);
  ASSERT_NE(barTempo, nullptr);
  struct Case {
    const char* name;
    ZuLayerBase* page;
    CPvlControl* typed;
    CPvlControl* other;
    const char* tempo;
  } const cases[] = {{"typed on the top bar", layer, barTempo, pageTempo, "131.25"},
                     {"typed on the arpeggiator page", arpeggiator, pageTempo, barTempo, "142.50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeInto(c.page, c.typed, c.tempo);
    PressReturn();  // a page's field takes a typed tempo with Return
    Tick();
    ASSERT_NE(c.typed->GetText(), nullptr);
    ASSERT_NE(c.other->GetText(), nullptr);
    EXPECT_EQ(std::string(c.typed->GetText()), c.tempo);
    EXPECT_EQ(std::string(c.other->GetText()), c.tempo) << "the other field still shows the tempo before";
  }
}

// A Single program rests OSC2: its mixer pictures are greyed, but its two type lists stay open and
// a choice from them sets the type and the picture.
TEST_F(PageEditsWine, AmsPageOffersTheOsc2TypesOfASingleProgram) {
  layer->GoToPage(MODE_PROGEDIT, 6, 0);
  Tick(2);
  auto* page = dynamic_cast<ProgAMSMixKTrkLayer*>(layer->GetTabControl(kButtonProg)->GetPage(6));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->IsVisible());
  ASSERT_EQ(page->GetValue(SK_PROGEDIT, ids::ProgOSC::kOscMode), 0) << "A000 is a Single program";
  ZuDropdownList::SetMenuTracker([](CPvlPopupMenu*, int, int, HWND) { return 4u; });  // item 4, "Smoothing"
  struct Case {
    int type, picture;
  } cases[] = {{ids::ProgOSC::kOsc2Ams1Type, 0x10842}, {ids::ProgOSC::kOsc2Ams2Type, 0x10843}};
  for (const Case& c : cases) {
    CPvlControl* list = page->FindControl(c.type, 0);
    CPvlControl* picture = page->FindControl(c.picture, 0);
    ASSERT_NE(dynamic_cast<ZuDropdownList*>(list), nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(list->IsEnabled()) << std::hex << c.type;
    EXPECT_FALSE(picture->IsEnabled()) << std::hex << c.picture;
    const PvlRect& r = list->GetBounds();
    Gesture(page, {{(r.left + r.right) / 2, (r.top + r.bottom) / 2}});
    EXPECT_EQ(page->GetValue(SK_PROGEDIT, c.type), 3) << std::hex << c.type;
    EXPECT_EQ(picture->GetValue(), 3) << std::hex << c.picture;
  }
  ZuDropdownList::SetMenuTracker(nullptr);
}

// Notes from the instrument on channel 4 and on channel 1 (the global channel), timbre/track t on
// channel t + 1 but column 5 on "Global Channel": a Combination's column 5 flashes for every note, a
// Multi's never.
TEST_F(PageEditsWine, LampsFlashForTheirChannelAndCombinationGlobalTimbres) {
  ASSERT_EQ(root->GetGlobalChannel(), 0);
  struct Case {
    const char* name;
    int button, mode;
    uint8_t status;
    std::vector<int> lit;
  } cases[] = {
      {"Combination, channel 4", kButtonCombi, 0, 0x93, {3, 4}},
      {"Combination, channel 1", kButtonCombi, 0, 0x90, {0, 4}},
      {"Multi, channel 4", kButtonSeq, 4, 0x93, {3}},
      {"Multi, channel 1", kButtonSeq, 4, 0x90, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layer->GoToPage(c.mode, 0, -1);
    Tick(2);
    auto* page = dynamic_cast<CombiMultiLayerBase*>(layer->GetTabControl(c.button)->GetPage(0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsVisible());
    ASSERT_EQ(page->GetIndicators().size(), 16u);
    for (int t = 0; t < 16; ++t) {
      const int id = ColumnChannelId(c.mode, t);
      ISection* section = page->GetSection(c.mode, id);
      ASSERT_NE(section, nullptr);
      section->SetValueEx(id, t == 4 ? 16 : t, SVF_NOTIFY | SVF_FORCE, 0);
    }
    Tick();
    for (CTqrCtrlFlash* lamp : page->GetIndicators()) lamp->SetValue(0, false);
    layer->OnMIDI(c.status, 60, 100);
    std::vector<int> lit;
    for (int t = 0; t < 16; ++t)
      if (page->GetIndicators()[size_t(t)]->GetCountdown() > 0) lit.push_back(t);
    EXPECT_EQ(lit, c.lit);
  }
}

}  // namespace
}  // namespace N58237

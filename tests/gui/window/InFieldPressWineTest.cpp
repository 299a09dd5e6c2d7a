// A press inside an open field edits the entry, on the main window over the simulated TESKA, as a
// user does it: a double click opens the field, a text is typed, then a click between two of its
// characters puts the caret there (or a drag over characters selects them), what is typed next
// goes in at that place, and Return sends the whole edited text. The instrument then holds the
// edited value and the field shows it, whatever lies under the field (the pages' box pictures)
// and however the field aligns its text. A click on a character's left half puts the caret before
// it, one on its right half after it: the last pixel of a right-aligned field's text reaches its
// end.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <typeinfo>

#include "gui/controls/EditTextEngine.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/SynthLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/BitmapFont.h"
#include "gui/pages/CombiEQLayer.h"
#include "gui/pages/ProgAmpLayer.h"
#include "gui/pages/ProgBasicLayer.h"
#include "gui/pages/ProgEasyPages.h"
#include "gui/pages/ProgLFOsLayer.h"
#include "gui/pages/ProgPlayLayer.h"
#include "gui/pages/ZoneRules.h"
#include "model/Section.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"

namespace N58237 {
namespace {

using namespace mainwin;

// The Easy Edit page names its curve fields by no row: the first value box of the shown page stands
// for them (PID 1's minimum).
constexpr int kFirstValueBox = -1;

// One field and one edit: where the field lies (mode, tab set, page class, sub-tab), its row, the
// text first typed, the caret positions a press and its release land on (equal for a click,
// apart for a drag that selects), what is typed there, what the field shows once Return has
// stored the result, and how many parameter changes the instrument hears. A press lands one pixel
// into the character after its caret position, or with `rightHalf` on the last pixel of the
// character before it.
struct InFieldCase {
  const char* name;
  int mode;
  int set;
  const std::type_info* page;
  int subTab;
  int id;
  const char* typed;
  int from;
  int to;
  const char* inserted;
  const char* shown;
  int heard;  // parameter changes the instrument hears (the easy edit curves are the editor's own)
  bool rightHalf = false;
};

// Where an open field draws its text: the left edge and width of the box it is laid out in, its
// alignment and its font.
struct TextPlace {
  int left;
  int width;
  int alignment;
  const BitmapFont* font;
};

class InFieldPressWine : public MainWindowInSync {
 protected:
  // As the fields draw an open entry: a value bar in its value text's box (one pixel wider), a
  // knob 5 pixels in from its sides, centred, a value box over its whole width less the two
  // pixels kept before its text; in the control's own coordinates.
  static TextPlace PlaceOf(CPvlControl* control, const CPvlEditTextEngine* engine) {
    const int width = control->GetBounds().Width();
    if (auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(control)) {
      const PvlRect box = bar->GetTextBox();
      return TextPlace{box.left, box.Width() + 1, CPvlEditTextEngine::kAlignLeft, engine->m_font};
    }
    if (dynamic_cast<CTqrCtrlKnob*>(control) != nullptr)
      return TextPlace{5, width - 10, CPvlEditTextEngine::kAlignCentre, engine->m_font};
    return TextPlace{2, width - 2, engine->m_alignment, engine->m_font};
  }
  // The window point one pixel into the character at `position` of the open entry (just past its
  // end for the length), or with `rightHalf` the last pixel of the character before it, on the
  // text's line (a knob's runs through its middle).
  PvlPoint PointBefore(CPvlControl* control, const CPvlEditTextEngine* engine, int position, bool rightHalf) {
    const TextPlace place = PlaceOf(control, engine);
    const std::string text = engine->GetText();
    int total = 0, before = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const int advance = place.font->advance[static_cast<unsigned char>(text[i]) & 0x7F];
      if (int(i) < position) before += advance;
      total += advance;
    }
    total = std::min(total, place.width);
    int x = place.left;
    if (place.alignment == CPvlEditTextEngine::kAlignCentre) x += (place.width - total) / 2;
    if (place.alignment == CPvlEditTextEngine::kAlignRight) x += place.width - total;
    int y = control->GetBounds().Height() / 2;
    if (auto* bar = dynamic_cast<CWyCtrlHorizontalValueBar*>(control))
      y = (bar->GetTextBox().top + bar->GetTextBox().bottom) / 2;
    return At(control, PvlPoint{x + before + (rightHalf ? -1 : 1), y});
  }
  // The first value box, in child order, of the shown pages (the main window's own left out).
  CPvlControl* FirstValueBox() {
    for (int i = window.GetLayerCount() - 1; i >= 0; --i) {
      auto* each = dynamic_cast<ZuSynthLayer*>(window.GetLayer(i));
      if (each == nullptr || each == layer || !each->IsVisible()) continue;
      for (int n = 0; n < each->GetControlCount(); ++n) {
        CPvlControl* control = each->GetControl(n);
        if (dynamic_cast<CPvlCtrlCharEditText*>(control) != nullptr && control->IsVisible() && control->IsEnabled())
          return control;
      }
    }
    return nullptr;
  }
  void Run(const InFieldCase& c);
};

void InFieldPressWine::Run(const InFieldCase& c) {
  const int tab = TabOf(c.set, *c.page);
  ASSERT_GE(tab, 0) << "no such page in the set";
  if (c.set == kSetProgEasyEdit) {
    // The Easy Edit pages: the lit PROG button pressed again in a Program mode.
    layer->GoToPage(c.mode, 0, -1);
    Tick(2);
    Press(ModeButtonId(kButtonProg), kButtonProg);
    ASSERT_EQ(layer->GetTabControl(kSetProgEasyEdit)->GetSelectedIndex(), tab);
  } else {
    layer->GoToPage(c.mode, tab, c.subTab);
  }
  Tick(2);
  ASSERT_EQ(Settle(), "") << "the instrument does not follow the editor before the entry";
  CPvlControl* field = c.id == kFirstValueBox ? FirstValueBox() : Shown(c.id);
  ASSERT_NE(field, nullptr) << "the field is not on screen";
  auto* page = dynamic_cast<ZuSynthLayer*>(field->GetParentLayer());
  ASSERT_NE(page, nullptr);
  const ParamBinding row = page->FindBindingOf(field);
  ASSERT_NE(row.section, nullptr) << "the field is bound to no row";
  const int heard = ParamChangesHeard();

  DoubleClick(TextPoint(field));
  Tick(2);
  CPvlEditTextEngine* engine = EngineOf(field);
  ASSERT_NE(engine, nullptr) << "the double click opened no entry";
  Type(c.typed);
  Tick(2);
  ASSERT_STREQ(engine->GetText(), c.typed);
  const PvlPoint from = PointBefore(field, engine, c.from, c.rightHalf);
  const PvlPoint to = PointBefore(field, engine, c.to, c.rightHalf);
  guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
  if (c.to != c.from) guitest::PostAt(window.GetHandle(), WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
  guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, to.x, to.y, 0);
  Tick(2);
  ASSERT_EQ(EngineOf(field), engine) << "the press inside the field ended the entry";
  EXPECT_EQ(engine->GetCaret(), c.to) << "the caret is not where the press let go";
  if (c.to != c.from) {
    EXPECT_EQ(engine->GetSelStart(), std::min(c.from, c.to));
    EXPECT_EQ(engine->GetSelEnd(), std::max(c.from, c.to)) << "the drag selected other characters";
  }
  Type(c.inserted);
  Key(VK_RETURN);
  EXPECT_EQ(Settle(), "") << "the instrument's memory is not the editor's";
  EXPECT_EQ(ParamChangesHeard() - heard, c.heard) << "the instrument heard other than the edited value";
  EXPECT_EQ(std::string(row.section->GetValueText(row.paramId).Long()), c.shown) << "the row holds another value";
  std::string shown = field->GetText() != nullptr ? field->GetText() : "";
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  EXPECT_EQ(shown, c.shown) << "the field shows another value";
}

TEST_F(InFieldPressWine, APressInsideAnOpenFieldEditsTheEntry) {
  namespace po = ids::ProgOSC;
  namespace pp = ids::ProgPlay;
  const InFieldCase cases[] = {
      // clang-format off
      {"value box (Basic, Note-On: OSC1 Top), a click", MODE_PROGEDIT, kButtonProg, &typeid(ProgBasicLayer), 1,
       po::kOsc1KeyTop, "C5", 1, 1, "#", "C#5", 1},
      {"value box (Basic, Note-On: OSC1 Top), a drag", MODE_PROGEDIT, kButtonProg, &typeid(ProgBasicLayer), 1,
       po::kOsc1KeyTop, "C5", 0, 1, "D", "D5", 1},
      {"value bar (LFO, OSC1 LFO1: Frequency)", MODE_PROGEDIT, kButtonProg, &typeid(ProgLFOsLayer), 0,
       po::kOsc1Lfo1Frequency, "15", 1, 1, "0", "105", 1},
      {"value bar (Amp, OSC1 Key Track / Mod.: Velocity Intensity)", MODE_PROGEDIT, kButtonProg, &typeid(ProgAmpLayer),
       1, po::kOsc1AmpVelocityIntensity, "-9", 1, 1, "1", "-19", 1},
      {"value bar (Amp, OSC1 Key Track / Mod.: Velocity Intensity), a drag", MODE_PROGEDIT, kButtonProg,
       &typeid(ProgAmpLayer), 1, po::kOsc1AmpVelocityIntensity, "-9", 0, 1, "1", "+19", 1},
      {"value bar (Play, Tone Adjust: Knob 1)", MODE_PROGPLAY, kButtonProg, &typeid(ProgPlayLayer), 2,
       pp::kToneAdjustKnob1Value, "5", 0, 0, "-", "-05", 1},
      {"knob (Basic, Drum Track: EQ Low Gain)", MODE_PROGEDIT, kButtonProg, &typeid(ProgBasicLayer), 4,
       pp::kDrumTrackEqLowGain, "15", 1, 1, ".", "+1.5", 1},
      {"knob (Basic, Drum Track: EQ Low Gain), a drag", MODE_PROGEDIT, kButtonProg, &typeid(ProgBasicLayer), 4,
       pp::kDrumTrackEqLowGain, "15", 1, 2, "2", "+12.0", 1},
      // The Play page's drum track EQ knobs stand 46 pixels apart: a click left of the text's
      // centre stays in the open field.
      {"knob (Play, Drum Track EQ: Mid F), a click before the text", MODE_PROGPLAY, kButtonProg,
       &typeid(ProgPlayLayer), 0, pp::kDrumTrackEqMidFrequency, "00", 0, 0, "5", "500", 1},
      {"knob (Play, Drum Track EQ: Mid G), a click before the text", MODE_PROGPLAY, kButtonProg,
       &typeid(ProgPlayLayer), 0, pp::kDrumTrackEqMidGain, "5", 0, 0, "-", "-5.0", 1},
      {"knob (Combination EQ: timbre 1 Input Trim), a drag", MODE_COMBIEDIT, kButtonCombi, &typeid(CombiEQLayer), -1,
       ZoneSectionBase(0, 0) + ids::CombiTimbre::kEqInputTrim, "19", 0, 1, "5", "59", 1},
      {"knob (Combination EQ: timbre 1 Input Trim), a click after four characters", MODE_COMBIEDIT, kButtonCombi,
       &typeid(CombiEQLayer), -1, ZoneSectionBase(0, 0) + ids::CombiTimbre::kEqInputTrim, "0001", 4, 4, "2", "12", 1},
      {"value box (Easy Edit, Assign 1: PID 1 min)", MODE_PROGPLAY, kSetProgEasyEdit, &typeid(ProgEasyLayer), 0,
       kFirstValueBox, "15", 1, 1, "2", "125", 0},
      {"right-aligned value box (Amp, OSC1 Key Track / Mod.: Bottom slope)", MODE_PROGEDIT, kButtonProg,
       &typeid(ProgAmpLayer), 1, po::kOsc1AmpKeyTrackBottomSlope, "+9", 1, 1, "1", "+19", 1},
      // A click on the right half of a character puts the caret after it: on the last character of
      // a right-aligned text its last pixel, beside the field's border, adds a digit at the end.
      {"right-aligned value box (Amp, OSC1 Key Track / Mod.: Bottom slope), the right half of its last character",
       MODE_PROGEDIT, kButtonProg, &typeid(ProgAmpLayer), 1, po::kOsc1AmpKeyTrackBottomSlope, "+1", 2, 2, "9", "+19",
       1, true},
      {"knob (Combination EQ: timbre 1 Input Trim), the right half of its last character", MODE_COMBIEDIT,
       kButtonCombi, &typeid(CombiEQLayer), -1, ZoneSectionBase(0, 0) + ids::CombiTimbre::kEqInputTrim, "1", 1, 1,
       "5", "15", 1, true},
      {"value bar (LFO, OSC1 LFO1: Frequency), the right half of its first character", MODE_PROGEDIT, kButtonProg,
       &typeid(ProgLFOsLayer), 0, po::kOsc1Lfo1Frequency, "15", 1, 1, "0", "105", 1, true},
      {"value box (Basic, Note-On: OSC1 Top), a drag from the right half of its first character", MODE_PROGEDIT,
       kButtonProg, &typeid(ProgBasicLayer), 1, po::kOsc1KeyTop, "C5", 1, 2, "4", "C4", 1, true},
      // clang-format on
  };
  for (const InFieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c);
    if (layer != nullptr) DestroyMainWindow(&window, layer);
    layer = CreateMainWindow(&window, nullptr, root.get());
    ASSERT_NE(layer, nullptr);
    Tick(2);
  }
}

}  // namespace
}  // namespace N58237

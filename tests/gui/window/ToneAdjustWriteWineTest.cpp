// A tone-adjust knob's typed value through Write Program, on the main window over the simulated
// TESKA, as a musician does it: the value typed into the knob's field on Program Play's Tone Adjust
// tab and confirmed with Return, UTILITY "Write Program...", OK, "Are you sure?" OK. The editor then
// keeps what the instrument keeps: the two memories are equal, the field shows the typed value,
// also after stepping to another program and back with the top bar's arrows, and a second Write
// stores the typed value again. A knob whose target has no program parameter (a relative offset)
// keeps its own value; a knob whose target is a program parameter follows that parameter. A switch
// turned on with a click stays on through the same steps.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/TabPageLayer.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/PvlKeyFocus.h"
#include "model/RecordSizes.h"
#include "model/Section.h"
#include "model/SynthMemoryImage.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace {

using namespace mainwin;
using Image = SynthMemoryImage;

constexpr int kToneAdjustSubTab = 2;  // Program Play's sub-tabs: OSC/Drum Track, Arpeggiator, Tone Adjust

// A knob of the initial program's tone adjust, its target, what is typed into its value and what
// the field then shows.
struct KnobCase {
  const char* name;
  int knob;  // 0..7
  int targetId;
  int valueId;
  const char* target;
  const char* typed;
  const char* shown;
  int16_t value;
};

void PrintTo(const KnobCase& c, std::ostream* out) { *out << c.name; }

const KnobCase kKnobCases[] = {
    {"RelativeOffsetWithoutProgramParameter", 7, ids::ProgPlay::kToneAdjustKnob8Target,
     ids::ProgPlay::kToneAdjustKnob8Value, "F/A EG Release Time", "-11", "-11", -11},
    {"TargetWithProgramParameter", 1, ids::ProgPlay::kToneAdjustKnob2Target, ids::ProgPlay::kToneAdjustKnob2Value,
     "[OSC1] Filtr LFO1 Int A", "-30", "-30", -30},
};

// The knob's value as a program record stores it (signed 16 bits, little-endian).
int16_t KnobValueOf(const uint8_t* program, int knob) {
  const size_t at = kProgramToneAdjustOffset + 4 * size_t(knob) + 2;
  return static_cast<int16_t>(program[at] | (program[at + 1] << 8));
}

// A switch's on/off state as a program record stores it.
uint8_t SwitchStateOf(const uint8_t* program, int zeroBasedSwitch) {
  return program[kProgramToneAdjustOffset + 32 + 4 * size_t(zeroBasedSwitch) + 1];
}

class ToneAdjustWriteRig : public MainWindowInSync {
 protected:
  std::string ShownText(int id) {
    CPvlControl* control = Shown(id);
    return control != nullptr && control->GetText() != nullptr ? control->GetText() : "(not shown)";
  }
  void TypeAndReturn(const std::string& text) {
    ASSERT_NE(window.GetKeyFocus()->GetKeyWindow(), nullptr) << "the field took no keys";
    Type(text);
    Key(VK_RETURN);
  }
  // A press on the Program Play page's "Tone Adjust" sub-tab.
  void ShowToneAdjustTab() {
    auto* play = dynamic_cast<CTabPageLayer*>(layer->GetTabControl(kButtonProg)->GetPage(0));
    ASSERT_TRUE(play != nullptr && play->GetSubTabControl() != nullptr);
    ClickTab(play->GetSubTabControl(), kToneAdjustSubTab);
  }
  // UTILITY "Write Program...", OK in its dialog (the current program's slot), "Are you sure?" OK.
  void WriteProgram() {
    bool offered = false;
    CPvlPopupMenu::SetAnswererForTest([&offered](const std::vector<PvlPopupMenuItem>& items, int, int) {
      for (const PvlPopupMenuItem& each : items)
        if (!each.greyed && each.text.rfind("Write Program", 0) == 0) {
          offered = true;
          return each.id;
        }
      return 0u;
    });
    Press(kUtilityButton);
    CPvlPopupMenu::SetAnswererForTest(nullptr);
    Tick(2);
    ASSERT_TRUE(offered) << "the Utility menu offered no Write Program";
    CTabControl* modal = layer->GetModalTabControl();
    auto* dialog = modal != nullptr ? dynamic_cast<CommandDialog*>(modal->GetPage(0)) : nullptr;
    ASSERT_NE(dialog, nullptr) << "Write Program opened no dialog";
    CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
    CPvlControl* ok = dialog->FindControl(CommandDialog::kOkId, 0);
    ASSERT_NE(ok, nullptr);
    Click(Centre(ok));
    Tick(3);
    ASSERT_EQ(boxes.Asked().size(), 1u);
    EXPECT_EQ(boxes.Asked()[0].text, "Are you sure?");
    EXPECT_EQ(layer->GetModalTabControl(), nullptr) << "the dialog is still open";
  }
};

class ToneAdjustWriteWine : public ToneAdjustWriteRig, public ::testing::WithParamInterface<KnobCase> {};
class ToneAdjustSwitchWriteWine : public ToneAdjustWriteRig {};

TEST_P(ToneAdjustWriteWine, TheTypedValueSurvivesWriteProgram) {
  const KnobCase& c = GetParam();
  ShowToneAdjustTab();
  ASSERT_EQ(Settle(), "") << "the rig starts apart";
  ASSERT_EQ(root->GetSoundSection(MODE_PROGPLAY)->GetValueText(c.targetId).Long(), c.target);
  CPvlControl* field = Shown(c.valueId);
  ASSERT_NE(field, nullptr) << "the Tone Adjust tab shows no field for the knob";

  DoubleClick(TextPoint(field));
  Tick(2);
  TypeAndReturn(c.typed);
  EXPECT_EQ(ShownText(c.valueId), c.shown);
  ASSERT_EQ(Settle(), "") << "after the entry";
  ASSERT_EQ(KnobValueOf(InstrumentImage(teska).data() + Image::kCurrentProgramOffset, c.knob), c.value);

  WriteProgram();
  EXPECT_EQ(Settle(), "") << "after Write Program";
  EXPECT_EQ(ShownText(c.valueId), c.shown) << "after Write Program";
  EXPECT_EQ(KnobValueOf(root->GetMemoryImage()->CurrentProgram(), c.knob), c.value) << "after Write Program";

  Press(kNextSound);
  ASSERT_EQ(Settle(), "") << "on the next program";
  Press(kPreviousSound);
  EXPECT_EQ(Settle(), "") << "back on the written program";
  SoundDesignation now = kNoSound;
  root->GetCurrentSound(&now, 0);
  ASSERT_EQ(now, (SoundDesignation{0, 0}));
  EXPECT_EQ(ShownText(c.valueId), c.shown) << "back on the written program";

  WriteProgram();
  EXPECT_EQ(Settle(), "") << "after the second Write Program";
  const std::vector<uint8_t> instrument = InstrumentImage(teska);
  EXPECT_EQ(KnobValueOf(instrument.data() + Image::kProgramsOffset, c.knob), c.value)
      << "the instrument's program A000 after the second Write Program";
}

TEST_F(ToneAdjustSwitchWriteWine, ASwitchTurnedOnStaysOnThroughWriteProgram) {
  constexpr int kSwitch = 5;  // switch 6
  ShowToneAdjustTab();
  ASSERT_EQ(Settle(), "") << "the rig starts apart";
  ISection* play = root->GetSoundSection(MODE_PROGPLAY);
  ASSERT_EQ(play->GetValueText(ids::ProgPlay::kToneAdjustSwitch6Target).Long(), "Filter Cutoff");
  ASSERT_EQ(play->GetValue(ids::ProgPlay::kToneAdjustSwitch6On), 0);
  CPvlControl* onOff = Shown(ids::ProgPlay::kToneAdjustSwitch6On);
  ASSERT_NE(onOff, nullptr) << "the Tone Adjust tab shows no on/off switch for switch 6";

  Click(Centre(onOff));
  ASSERT_EQ(Settle(), "") << "after the click";
  ASSERT_EQ(SwitchStateOf(InstrumentImage(teska).data() + Image::kCurrentProgramOffset, kSwitch), 1);

  WriteProgram();
  EXPECT_EQ(Settle(), "") << "after Write Program";
  EXPECT_EQ(onOff->GetValue(), 1) << "after Write Program";
  Press(kNextSound);
  ASSERT_EQ(Settle(), "") << "on the next program";
  Press(kPreviousSound);
  EXPECT_EQ(Settle(), "") << "back on the written program";
  EXPECT_EQ(Shown(ids::ProgPlay::kToneAdjustSwitch6On)->GetValue(), 1) << "back on the written program";

  WriteProgram();
  EXPECT_EQ(Settle(), "") << "after the second Write Program";
  EXPECT_EQ(SwitchStateOf(InstrumentImage(teska).data() + Image::kProgramsOffset, kSwitch), 1)
      << "the instrument's program A000 after the second Write Program";
}

INSTANTIATE_TEST_SUITE_P(Knobs, ToneAdjustWriteWine, ::testing::ValuesIn(kKnobCases),
                         [](const ::testing::TestParamInfo<KnobCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace N58237

// The list and parameter pickers without a window: their fills on model doubles and the audition
// lifecycle of a picker as a table of actions and the calls the model root saw.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BrowserFakes.h"
#include "gui/browsers/BrowserRules.h"
#include "gui/browsers/PickerFills.h"
#include "gui/browsers/PickerKinds.h"
#include "sections/HiLvlPresetRecord.h"

namespace N58237 {
namespace {

// Checks how picker lists are built on fake sections and how a picking session drives the model
// root from open to close. Parameter fills turn a row's value range into items and grey or hide
// some of them by what related rows hold; program fills read bank records instead. A session is
// opened on such items, and a pick writes the item's id into the section. The fake root copies the
// osc values when an audition begins and puts them back when it is discarded, so a test reads the
// outcome from both the recorded calls and the value left behind.
constexpr int kParam = 0x0302;       // a value row of the program being edited
constexpr int kBank = kParam - 1;    // its sample bank
constexpr int kAmsParam = 0x0108;    // an AMS source row (set B)
constexpr int kToneAdjust = 0x0A03;  // tone-adjust slot 1 (a knob) on its page
constexpr int kEasyEdit = 0x0E00;    // an easy-edit slot's target
constexpr int kHiSlot = static_cast<int>(0x98000010u);
constexpr int kHiParam = static_cast<int>(0x98000015u);

// GoogleTest builds a new fixture for each test, so changed rows and values do not carry over
// between tests. Loops over cases inside one test share a fixture and must reset it themselves.
class BrowserPickers : public ::testing::Test {
 protected:
  void SetUp() override {
    synth.soundSections[SK_PROGEDIT] = &edit;
    synth.globalSection = &global;
    synth.highLevelSection = &highLevel;
    // Only the osc values are saved and restored by the fake audition; changes to global or
    // highLevel survive EndAudition(false).
    synth.audited = &osc;
    Own(kParam, ListRow(kParam, 0, 1171, &plain));
    Own(kBank, ListRow(kBank, 0, 3, &plain));
    Own(kAmsParam, ListRow(kAmsParam, 0, 50, &plain));
    Own(0, ListRow(0, 0, 3, &plain));  // the oscillator mode
    // The value before any pick, and the one a discarded audition must bring back.
    osc.values[kParam] = 40;
    osc.values[kBank] = 0;
    global.values[0x10] = 1;
    global.rows[0x10] = ListRow(0x10, 0, 20, &plain);
  }
  // Makes osc the owner of id within the edit section and installs its row. A value already set is
  // kept, so owning an id again changes its row only; a new id starts at 0.
  void Own(int id, const ParamInfo& row) {
    edit.owners[id] = &osc;
    osc.rows[id] = row;
    if (!osc.values.count(id)) osc.values[id] = 0;
  }
  // Collects ids in list order, keeping duplicates and the -1 of greyed items. pick is a plain
  // function pointer, so the lambdas passed in cannot capture anything.
  static std::vector<int> Ids(const BrowserItems& items, bool (*pick)(const BrowserItem&)) {
    std::vector<int> ids;
    for (const BrowserItem& item : items) {
      if (pick(item)) ids.push_back(item.id);
    }
    return ids;
  }

  // The rows hold raw pointers to this converter. It is declared before the sections, so it is
  // destroyed after them.
  CTextConverter plain{[](int v) { return "Value " + std::to_string(v); }};
  CBrowserSynth synth;
  CFakeFrameSoundSection edit;
  CFakeFrameSection osc, global, highLevel;
};

TEST_F(BrowserPickers, ValueTextsPerFamily) {
  // Pads to three digits for values below 100, so 12 gives "012:Piano:X". The second colon shows
  // that the red text replaces just the first one.
  CTextConverter colons{[](int v) { return (v < 10 ? "00" : "0") + std::to_string(v) + ":Piano:X"; }};
  osc.rows[kParam].converter = &colons;
  osc.rows[kParam].maxValue = 15;
  BrowserItems red = CommonFill(&synth, SK_PROGEDIT, kParam, PickerText::RedColon);
  BrowserItems plainItems = CommonFill(&synth, SK_PROGEDIT, kParam, PickerText::Plain);
  ASSERT_EQ(red.size(), 16u);
  EXPECT_EQ(red[12].text, "012  Piano:X");
  EXPECT_EQ(red[12].id, 12);
  EXPECT_EQ(plainItems[12].text, "012:Piano:X");
  // A parameter without a section or row lists nothing.
  EXPECT_TRUE(CommonFill(&synth, SK_PROGEDIT, 0x7777, PickerText::Plain).empty());
  // kParam has a row in the program-edit section only, so the same id finds nothing under another
  // section kind.
  EXPECT_TRUE(CommonFill(&synth, SK_COMBIEDIT, kParam, PickerText::Plain).empty());
}

TEST_F(BrowserPickers, SampleAndEffectCategories) {
  // Category 1 covers samples 25 to 159, which is 135 items, and the ids stay sample numbers
  // rather than positions in the filtered list. Category -1 means no filter and lists the full
  // range 0 to 1171.
  BrowserItems dance = DrumSampleFill(&synth, SK_PROGEDIT, kParam, 1);  // "BD Dance"
  ASSERT_EQ(dance.size(), 135u);
  EXPECT_EQ(dance.front().id, 25);
  EXPECT_EQ(dance.back().id, 159);
  EXPECT_EQ(DrumSampleFill(&synth, SK_PROGEDIT, kParam, -1).size(), 1172u);
  EXPECT_TRUE(SamplePickerHasFilter(PickerKind::DrumSample, &synth, SK_PROGEDIT, kParam));
  // The stereo bank: multisamples 0 and 1 are "Brass", 2 "String".
  osc.values[kBank] = 1;
  // Three values, 0 to 2, match the three multisamples the stereo bank has.
  osc.rows[kParam].maxValue = 2;
  EXPECT_EQ(Ids(MultisampleFill(&synth, SK_PROGEDIT, kParam, 4), [](const BrowserItem&) { return true; }),
            (std::vector<int>{0, 1}));
  EXPECT_EQ(Ids(MultisampleFill(&synth, SK_PROGEDIT, kParam, 6), [](const BrowserItem&) { return true; }),
            (std::vector<int>{2}));
  osc.values[kBank] = 2;
  EXPECT_FALSE(SamplePickerHasFilter(PickerKind::Multisample, &synth, SK_PROGEDIT, kParam));
  EXPECT_TRUE(MultisampleFill(&synth, SK_PROGEDIT, kParam, 4).empty());  // no category in another bank

  // The same row now serves as an effect row with 172 values. With 171 as the highest effect, the
  // tenth category, index 9, has no members and is not counted.
  osc.rows[kParam].maxValue = 171;
  EXPECT_EQ(EffectCategoryCountFor(171), 9);
  BrowserItems reverb = EffectFill(&synth, SK_PROGEDIT, kParam, 6);  // "Reverb/ER"
  ASSERT_EQ(reverb.size(), 11u);
  EXPECT_EQ(reverb.front().id, 84);
  EXPECT_EQ(reverb.back().id, 94);
  EXPECT_TRUE(EffectFill(&synth, SK_PROGEDIT, kParam, 9).empty());  // "Double Size" is beyond 171
  EXPECT_EQ(EffectFill(&synth, SK_PROGEDIT, kParam, -1).size(), 172u);
}

TEST_F(BrowserPickers, GreyedAndHiddenTargets) {
  // Tone adjust: the other slots use 5 and 9 (and 0); the edited slot's own 7 does not count.
  Own(kToneAdjust, ListRow(kToneAdjust, 0, 20, &plain));
  // Each slot needs an owner and a row of its own. Those not given a value below hold 0.
  for (int s = 0; s < kToneAdjustSlotCount; ++s) Own(0x0A00 | GetToneAdjustSlotOffset(s), ListRow(0, 0, 20, &plain));
  osc.values[0x0A00] = 5;                               // knob 0
  osc.values[0x0A00 | GetToneAdjustSlotOffset(9)] = 9;  // switch 9
  osc.values[kToneAdjust] = 7;                          // the slot being edited
  BrowserItems tone = ToneAdjustAssignFill(&synth, SK_PROGEDIT, kToneAdjust);
  ASSERT_EQ(tone.size(), 21u);
  // Many slots hold 0, yet 0 stays selectable, so any number of slots can be left at it.
  EXPECT_EQ(Ids(tone, [](const BrowserItem& i) { return !i.selectable; }), (std::vector<int>{5, 9}));

  // AMS sources: 0x108 greys 3-7 and 47-50, which carry no value.
  BrowserItems ams = AMSSourceFill(&synth, SK_PROGEDIT, kAmsParam);
  ASSERT_EQ(ams.size(), 51u);
  // Greyed items have lost their id, so their positions are collected instead; position equals
  // source number because no source is left out of the list.
  std::vector<int> greyed;
  for (size_t v = 0; v < ams.size(); ++v) {
    if (!ams[v].selectable) {
      greyed.push_back(static_cast<int>(v));
      EXPECT_EQ(ams[v].id, -1);
    }
  }
  EXPECT_EQ(greyed, (std::vector<int>{3, 4, 5, 6, 7, 47, 48, 49, 50}));
  EXPECT_EQ(ams[2].text, "Value 2");

  // Easy edit: "%03d: " and the text; 81 greyed without value; a used target hidden.
  Own(kEasyEdit, ListRow(kEasyEdit, 0, 300, &plain));
  // One other slot uses target 200, and the slot 15 ids further on holds 0. Target 200 is hidden
  // while 0 stays visible and selectable.
  highLevel.values[static_cast<int>(kEasyEditSlotTargetBase)] = 200;
  highLevel.values[static_cast<int>(kEasyEditSlotTargetBase) + 15] = 0;
  BrowserItems easy = EasyEditTargetFill(&synth, SK_PROGEDIT, kEasyEdit);
  ASSERT_EQ(easy.size(), 301u);
  EXPECT_EQ(easy[7].text, "007: Value 7");
  EXPECT_EQ(easy[7].id, 7);
  EXPECT_TRUE(easy[81].visible);
  EXPECT_FALSE(easy[81].selectable);
  EXPECT_EQ(easy[81].id, -1);
  // A hidden item still takes its place in the list, so the index keeps matching the target
  // number.
  EXPECT_FALSE(easy[200].visible);
  EXPECT_TRUE(easy[0].visible && easy[0].selectable);
  for (int reserved : kEasyEditReservedTargets) {
    // The row ends at 300, so reserved targets beyond it have no item to index.
    if (reserved < static_cast<int>(easy.size())) {
      EXPECT_FALSE(easy[reserved].selectable) << reserved;
    }
  }
}

TEST_F(BrowserPickers, HighLevelPresetsAndTargets) {
  // The second preset picker hides the presets other slots hold, never 0.
  Own(kHiSlot, ListRow(kHiSlot, 0, 64, &plain));
  // Replaces the whole map, so exactly these four slots have values: 3 and 5 are in use and two
  // slots are empty.
  highLevel.values = {{kHiSlot, 3}, {kHiSlot + 0x10, 0}, {kHiSlot + 0x20, 5}, {kHiSlot + 0x30, 0}};
  BrowserItems presets = HiLevelPresetFill(&synth, SK_PROGEDIT, kHiSlot, true);
  ASSERT_EQ(presets.size(), 65u);
  // The list keeps all 65 items; presets in use only lose their visibility.
  EXPECT_EQ(Ids(presets, [](const BrowserItem& i) { return !i.visible; }), (std::vector<int>{3, 5}));
  EXPECT_EQ(
      Ids(HiLevelPresetFill(&synth, SK_PROGEDIT, kHiSlot, false), [](const BrowserItem& i) { return !i.visible; }),
      std::vector<int>{});

  // The targets of the slot's preset (record p - 1 of the single half for oscillator mode 0):
  // "off", then at most 8 sub-assignments with a target in 1..764, used ones hidden.
  std::vector<uint8_t> table(kHiLvlTableBytes, 0);
  // Of the first eight, -1, 0 and 765 lie outside 1..764 and drop out, leaving 12, 40, 77, 12 and
  // 90. The repeated 12 is kept, and 300 and 301 are valid numbers that must not appear.
  const int targets[10] = {12, -1, 0, 40, 765, 77, 12, 90, 300, 301};  // the last two are past the eighth
  // Sub-assignments are numbered from 1, while the array starts at 0.
  for (int n = 1; n <= 10; ++n) SetHiLvlSubTarget(HiLvlSub(table.data() + kHiLvlRecordBytes * 2, n), targets[n - 1]);
  osc.values[kHiSlot] = 3;  // preset 3: record 2
  edit.owners[kHiSlot] = &osc;
  // Marks target 40 as used, so its item, third after "off" and 12, is listed but hidden.
  highLevel.values[kHiSlot + 1] = 40;
  BrowserItems params = HiLevelParamIdFill(&synth, SK_PROGEDIT, kHiParam, table.data());
  EXPECT_EQ(Ids(params, [](const BrowserItem&) { return true; }), (std::vector<int>{0, 12, 40, 77, 12, 90}));
  EXPECT_EQ(params[0].text, "off");
  EXPECT_FALSE(params[2].visible);
  // Oscillator mode 1 reads the double half, which is empty here.
  osc.values[0] = 1;
  EXPECT_EQ(HiLevelParamIdFill(&synth, SK_PROGEDIT, kHiParam, table.data()).size(), 1u);
  // Preset 0 means none: p - 1 would point before the first record, so only "off" may remain.
  osc.values[kHiSlot] = 0;
  EXPECT_EQ(HiLevelParamIdFill(&synth, SK_PROGEDIT, kHiParam, table.data()).size(), 1u);
}

TEST_F(BrowserPickers, Programs) {
  constexpr int kRecord = 1024, kSounds = 3;
  std::vector<uint8_t> records(3 * kSounds * kRecord, 0);
  // Records lie bank after bank, so program 2 of bank 2 is record 2 * 3 + 2 = 8.
  auto at = [&](int b, int n) { return records.data() + (b * kSounds + n) * kRecord; };
  std::memcpy(at(0, 1), "Organ", 5);
  at(0, 1)[kProgramCategoryByte] = 1;
  // The low five bits hold category 15 and the bits above them hold 2, which the drum program
  // picker looks for.
  at(2, 2)[kProgramCategoryByte] = (2 << 5) | 15;  // a drum program
  at(1, 0)[kProgramCategoryByte] = 25;             // counted as 17
  CBankListImpl banks;
  banks.AddBanks(3, kSounds, "A\0B\0C", records.data(), records.size());
  synth.bankLists[SK_PROGPLAY] = &banks;
  synth.invalidBanks = {1};

  BrowserItems all = ProgramFill(&synth, -1, -1);
  ASSERT_EQ(all.size(), 9u);
  EXPECT_EQ(all[1].text.substr(0, 4), "A001");
  EXPECT_NE(all[1].text.find("Organ"), std::string::npos);
  EXPECT_EQ(all[1].id, 1);
  // Ids step by 128 per bank whatever the bank's size, so the item at position 8 has id 258.
  EXPECT_EQ(all[8].id, 2 * 128 + 2);
  EXPECT_FALSE(all[3].selectable);  // bank B cannot be used: listed greyed, without id
  EXPECT_EQ(all[3].id, -1);
  EXPECT_EQ(all[3].text, "B000");
  // The one program of category 17 sits in the unusable bank 1. The filter still lists it, greyed
  // and therefore with id -1.
  EXPECT_EQ(Ids(ProgramFill(&synth, 17, -1), [](const BrowserItem&) { return true; }), (std::vector<int>{-1}));
  EXPECT_EQ(Ids(FillPicker(PickerKind::DrumProgram, &synth, SK_PROGEDIT, kParam, -1, -1, nullptr),
                [](const BrowserItem&) { return true; }),
            (std::vector<int>{2 * 128 + 2}));
  EXPECT_EQ(ProgramFill(&synth, -1, 2).size(), 3u);
}

// One picker's life: the actions and the calls the model root saw, the value at the end.
TEST_F(BrowserPickers, AuditionLifecycles) {
  enum Action { Pick3, Pick5, Ok, Cancel, Outside, RefillWithout, RefillWith };
  struct Case {
    const char* name;
    PickerKind kind;
    std::vector<Action> actions;
    std::vector<std::string> calls;
    int value;  // of the row at the end
    bool closed;
    bool okEnabled;
  } cases[] = {
      {"first pick", PickerKind::Param, {Pick3}, {"BeginAudition(2)"}, 3, false, true},
      {"drum samples", PickerKind::DrumSample, {Pick3}, {"BeginAudition(3)"}, 3, false, true},
      {"drum kits", PickerKind::DrumKit, {Pick3}, {"BeginAudition(3)"}, 3, false, true},
      {"second pick", PickerKind::Param, {Pick3, Pick5}, {"BeginAudition(2)"}, 5, false, true},
      {"OK", PickerKind::Param, {Pick3, Ok}, {"BeginAudition(2)", "EndAudition(true)"}, 3, true, true},
      {"Cancel", PickerKind::Param, {Pick3, Cancel}, {"BeginAudition(2)", "EndAudition(false)"}, 40, true, true},
      {"outside", PickerKind::Param, {Pick3, Outside}, {"BeginAudition(2)", "EndAudition(false)"}, 40, true, true},
      {"OK then closed",
       PickerKind::Param,
       {Pick3, Ok, Outside},
       {"BeginAudition(2)", "EndAudition(true)"},
       3,
       true,
       true},
      {"refill keeps", PickerKind::Param, {Pick3, RefillWith}, {"BeginAudition(2)"}, 3, false, true},
      {"refill loses",
       PickerKind::Param,
       {Pick3, RefillWithout},
       {"BeginAudition(2)", "EndAudition(false)"},
       40,
       false,
       false},
      {"refill loses, then OK",
       PickerKind::Param,
       {Pick3, RefillWithout, Ok},
       {"BeginAudition(2)", "EndAudition(false)"},
       40,
       false,
       false},
      {"cancel unpicked", PickerKind::Param, {Cancel}, {}, 40, true, true},
      {"easy-edit escape",
       PickerKind::EasyEditTarget,
       {Pick3, Cancel},
       {"BeginAudition(2)", "EndAudition(true)"},
       3,
       true,
       true},
      {"easy-edit outside",
       PickerKind::EasyEditTarget,
       {Pick3, Outside},
       {"BeginAudition(2)", "EndAudition(true)"},
       3,
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the previous case's calls, audition flag and value are
    // cleared first. The row's range 0 to 50 has to contain 40 for the opening selection to be
    // found.
    synth.calls.clear();
    synth.auditioning = false;
    osc.values[kParam] = 40;
    osc.rows[kParam].maxValue = 50;
    PickerTraits traits = GetPickerTraits(c.kind);
    CPickerSession session(&synth, SK_PROGEDIT, kParam, traits.auditionKind);
    session.SetCancelRule(traits.cancelRule);
    // Every kind gets the same plain value list, so the cases differ only in the audition kind and
    // cancel rule taken from the traits.
    BrowserItems items = CommonFill(&synth, SK_PROGEDIT, kParam, PickerText::RedColon);
    session.Open(items);
    EXPECT_EQ(session.SelectedId(), 40);
    for (Action a : c.actions) {
      switch (a) {
        case Pick3:
          session.Pick(3);
          break;
        case Pick5:
          session.Pick(5);
          break;
        case Ok:
          session.Ok();
          break;
        case Cancel:
          session.Cancel();
          break;
        case Outside:
          session.Destroy();
          break;
        case RefillWith:
          session.Refill(items);
          break;
        case RefillWithout: {
          // Drops ids 0 to 9 and with them the picked 3. The original 40 is still listed, but OK
          // stays disabled after the discarded audition.
          BrowserItems fewer(items.begin() + 10, items.end());
          session.Refill(fewer);
          break;
        }
      }
    }
    EXPECT_EQ(synth.calls, c.calls);
    EXPECT_EQ(osc.values[kParam], c.value);
    EXPECT_EQ(session.Closed(), c.closed);
    EXPECT_EQ(session.OkEnabled(), c.okEnabled);
    EXPECT_TRUE(session.CancelEnabled());
  }
}

TEST_F(BrowserPickers, GlobalPickersAuditionInTheGlobalSection) {
  struct Case {
    PickerKind kind;
    const char* call;
  } cases[] = {{PickerKind::GlobalParam, "BeginAudition(0)"}, {PickerKind::GlobalArpParam, "BeginAudition(4)"}};
  for (const Case& c : cases) {
    synth.calls.clear();
    synth.auditioning = false;
    // The fake does not restore global values, so the 7 picked in the previous case is reset here.
    global.values[0x10] = 1;
    PickerTraits traits = GetPickerTraits(c.kind);
    ASSERT_EQ(traits.sectionKind, SK_GLOBAL);
    CPickerSession session(&synth, traits.sectionKind, 0x10, traits.auditionKind);
    // The section kind passed in is deliberately not the Global one; the 21 items still come from
    // the Global row 0 to 20.
    session.Open(FillPicker(c.kind, &synth, SK_ARPPATTERN, 0x10, -1, -1, nullptr));
    ASSERT_EQ(session.Items().size(), 21u);
    EXPECT_EQ(session.SelectedId(), 1);
    session.Pick(7);
    EXPECT_EQ(synth.calls, (std::vector<std::string>{c.call}));
    EXPECT_EQ(global.values[0x10], 7);
  }
  // A parameter the Global section does not know lists nothing; OK does nothing, Cancel closes.
  CPickerSession empty(&synth, SK_GLOBAL, 0x99, 0);
  empty.Open(FillPicker(PickerKind::GlobalParam, &synth, SK_GLOBAL, 0x99, -1, -1, nullptr));
  EXPECT_TRUE(empty.Items().empty());
  // Without a row there is no value to start from, and -1 stands for that.
  EXPECT_EQ(empty.InitialValue(), -1);
  EXPECT_FALSE(empty.Ok());
  empty.Cancel();
  EXPECT_TRUE(empty.Closed());
}

TEST_F(BrowserPickers, GreyedAndHiddenItemsCannotBePicked) {
  CPickerSession session(&synth, SK_PROGEDIT, kAmsParam, 2);
  session.Open(AMSSourceFill(&synth, SK_PROGEDIT, kAmsParam));
  // Source 4 is greyed and 99 is outside the list. Both picks are refused before an audition
  // begins, so the call list stays empty; 8 is the first source after the greyed block 3 to 7.
  EXPECT_FALSE(session.Pick(4));
  EXPECT_FALSE(session.Pick(99));
  EXPECT_TRUE(synth.calls.empty());
  EXPECT_TRUE(session.Pick(8));
  EXPECT_EQ(osc.values[kAmsParam], 8);
}

}  // namespace
}  // namespace N58237

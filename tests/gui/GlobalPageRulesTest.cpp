// The Global pages' rules: the master-tune label, the dump messages, the port lists, the category
// names, the arpeggio grid's symbols and typed values, the drum-kit key queue and kit follow, the
// user-scale fields and the Utility menus.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "gui/frame/PageQueries.h"
#include "gui/pages/global/GlobalPageRules.h"
#include "model/StringConverterEnum.h"

using namespace N58237;
using namespace N58237::globalpages;

namespace {

// The key rows' list of note names, "C-1" to "G9".
const CStringConverterEnum& NoteNames() {
  // The list is built on the first call and the same object is returned from then on, so the
  // address the typed-value tests pass stays valid. Names are joined in note order, one per line,
  // which makes a name's position its note number: "C-1" gives 0 and "C4" gives 60.
  static const CStringConverterEnum names = [] {
    std::string list;
    for (int n = 0; n < GetNoteCount(); ++n) list += std::string(GetNoteName(n)) + "\n";
    return CStringConverterEnum(0, 0, 127, list.c_str());
  }();
  return names;
}

}  // namespace

// The label is 440 Hz scaled by 2^(cents/1200), so 50 cents gives 440 x 1.0293 = 452.89. Beyond 50
// cents either way the label stays at the limit, as 51 and -2000 show.
TEST(GlobalPageRules, MasterTuneLabelFollowsTheCentsClamped) {
  const struct {
    int cents;
    const char* label;
  } cases[] = {{-50, "Master Tune [427.47Hz]"}, {0, "Master Tune [440.00Hz]"},   {50, "Master Tune [452.89Hz]"},
               {51, "Master Tune [452.89Hz]"},  {-51, "Master Tune [427.47Hz]"}, {-2000, "Master Tune [427.47Hz]"}};
  for (const auto& c : cases) EXPECT_EQ(MasterTuneLabel(c.cents), c.label) << c.cents;
}

// The top bit of the switch's value marks a press, so a plain 1 does not count. An unknown result
// code gets the message without a second line, while the cancel code gives an empty text, meaning
// there is nothing to tell.
TEST(GlobalPageRules, TheDumpSwitchAsksOnItsPressAndToldFailuresButACancel) {
  EXPECT_TRUE(IsDumpPress(static_cast<int32_t>(0x80000001u)));
  EXPECT_FALSE(IsDumpPress(1));
  EXPECT_EQ(DumpFailureMessage(0x80000004u), "Dump Global Setting Error!\nTimeOut");
  EXPECT_EQ(DumpFailureMessage(0xC0000002u), "Dump Global Setting Error!\nWrite Protected.");
  EXPECT_EQ(DumpFailureMessage(0x12345u), "Dump Global Setting Error");
  EXPECT_EQ(DumpFailureMessage(0x80000002u), "");
}

TEST(GlobalPageRules, PortListsMarkTheSavedPortOrNone) {
  const std::vector<std::string> ports = {"USB-MIDI", "Synth (none)", "Loop"};
  struct Case {
    const char* what;
    std::string open, saved;
    std::vector<std::string> items;
    int selected, marked;
  };
  // With a port open the list is the plain port list and nothing is marked; an open port that is
  // not listed falls back to row 0. With none open, a saved port that is present is relabelled in
  // its own row, and otherwise a placeholder row is put in front, moving the real ports down by
  // one.
  const Case cases[] = {
      {"open port", "Loop", "USB-MIDI", ports, 2, -1},
      {"open port absent from the list", "Gone", "", ports, 0, -1},
      {"none open, saved present", "", "USB-MIDI", {"USB-MIDI (not connected)", "Synth (none)", "Loop"}, 0, 0},
      {"none open, saved absent",
       "",
       "Old Port",
       {"Old Port (not connected)", "USB-MIDI", "Synth (none)", "Loop"},
       0,
       0},
      {"none open, nothing saved", "", "", {"(none)", "USB-MIDI", "Synth (none)", "Loop"}, 0, 0},
  };
  for (const Case& c : cases) {
    const PortList list = PlanPortList(ports, c.open, c.saved);
    EXPECT_EQ(list.items, c.items) << c.what;
    EXPECT_EQ(list.selected, c.selected) << c.what;
    EXPECT_EQ(list.marked, c.marked) << c.what;
  }
  const PortList none = PlanPortList(ports, "", "");
  EXPECT_FALSE(PortNameToStore(none, 0).has_value());   // "(none)" stores nothing
  // The placeholder is recognised by its marked row and not by its text. Here it takes row 0, so
  // row 2 is the second real port.
  EXPECT_EQ(PortNameToStore(none, 2), "Synth (none)");  // a port may carry the words
  EXPECT_FALSE(PortNameToStore(none, 9).has_value());   // outside the list
  const PortList saved = PlanPortList(ports, "", "Loop");
  // The saved "Loop" keeps its place at row 2 and is the marked row, so choosing it stores
  // nothing, and row 0 is still a real port.
  EXPECT_FALSE(PortNameToStore(saved, 2).has_value());
  EXPECT_EQ(PortNameToStore(saved, 0), "USB-MIDI");
}

TEST(GlobalPageRules, CategoryNamesByModeAndTheTitle) {
  // Modes below 0 count as 0 and modes above 1 as 1; the two name blocks lie 0x100 apart.
  EXPECT_EQ(CategoryNameBase(-1), 0x90000000u);
  EXPECT_EQ(CategoryNameBase(0), 0x90000000u);
  EXPECT_EQ(CategoryNameBase(1), 0x90000100u);
  EXPECT_EQ(CategoryNameBase(2), 0x90000100u);
  // Each category has 8 sub-category names starting 0x20 into its mode's block: 0x90000100 + 0x20
  // + 8 * 5 = 0x90000148. Category 20 is held at 17, the last one.
  EXPECT_EQ(SubCategoryNameBase(1, 5), 0x90000148u);
  EXPECT_EQ(SubCategoryNameBase(1, 20), 0x90000120u + 8 * 17);
  EXPECT_EQ(SubCategoryNameBase(-4, 0), 0x90000020u);
  EXPECT_EQ(SubCategoryTitle(5, "Brass" + std::string(19, ' ')), "Sub Category of [05: Brass]");
  EXPECT_EQ(SubCategoryTitle(5, std::string(24, ' ')), "Sub Category of [05: ]");
  EXPECT_EQ(SubCategoryTitle(17, std::string(30, 'x')), "Sub Category of [17: " + std::string(24, 'x') + "]");
  EXPECT_EQ(CategoryNameToStore(std::string(30, 'n')), std::string(24, 'n'));
  // A stored name is exactly 24 characters, so a short one is filled with NULs, which this
  // comparison counts.
  EXPECT_EQ(CategoryNameToStore("Keys"), std::string("Keys") + std::string(20, '\0'));
  EXPECT_STREQ(CategoryModeName(1), "Combination");
}

TEST(GlobalPageRules, ArpeggioGridSymbolsIdsAndTypedValues) {
  const struct {
    int step, length, toneMode, gate;
    const char* skin;
  } symbols[] = {
      {0, 8, 0, 50, "Switch_Arp_SolidCircle"},    {7, 8, 0, 50, "Switch_Arp_SolidCircle"},
      {8, 8, 0, 50, "Switch_Arp_SolidCircle_D"},  {47, 8, 0, 50, "Switch_Arp_SolidCircle_D"},
      {0, 8, 0, 101, "Switch_Arp_SolidSquare"},   {0, 8, 1, 50, "Switch_Arp_FrameCircle"},
      {9, 8, 1, 101, "Switch_Arp_FrameSquare_D"},
  };
  for (const auto& s : symbols) EXPECT_EQ(StepSymbolSkin(s.step, s.length, s.toneMode, s.gate), s.skin) << s.step;
  // Rows count down from parameter 21 within a step's block of 256, so row 11 of step 3 is 768 +
  // 10.
  EXPECT_EQ(GridParamId(0, 0), 21);
  EXPECT_EQ(GridParamId(3, 11), 256 * 3 + 10);
  EXPECT_EQ(TypedStepIndex("0"), 0);
  // Typed steps count from 1 and the index from 0, and numbers outside 1 to 48 go to the nearest
  // end.
  EXPECT_EQ(TypedStepIndex("99"), 47);
  EXPECT_EQ(TypedStepIndex(" 12 "), 11);
  EXPECT_EQ(TypedStepIndex(""), std::nullopt);  // an emptied field selects no step
  EXPECT_EQ(TypedFixedNote("200", &NoteNames()), 127);
  EXPECT_EQ(TypedFixedNote("-5", &NoteNames()), 0);
  EXPECT_EQ(TypedFixedNote("0", &NoteNames()), 0);
  EXPECT_EQ(TypedFixedNote(" c4 ", &NoteNames()), 60);
  EXPECT_EQ(TypedFixedNote("", &NoteNames()), std::nullopt);
  EXPECT_EQ(TypedFixedNote("#", &NoteNames()), std::nullopt);
  EXPECT_EQ(TypedFixedNote("word", nullptr), std::nullopt);
  EXPECT_FALSE(StepEditEnabled(4));
  EXPECT_TRUE(StepEditEnabled(5));
  // Only the pattern section's notifications for steps 0-47 name a step (Global 0x7307 is Latch).
  EXPECT_EQ(NotifiedStep(true, 256 * 5 + 7), 5);
  EXPECT_EQ(NotifiedStep(false, 0x7307), -1);
  // 0x7307 is 256 * 115 + 7, and step 115 lies past the pattern's last step, 47, so even the
  // pattern section's flag gives no step.
  EXPECT_EQ(NotifiedStep(true, 0x7307), -1);
}

TEST(GlobalPageRules, DrumKitKeysChasedTypedAndQueued) {
  const uint8_t noteOn[] = {0x99, 36, 100}, silentOn[] = {0x90, 40, 0}, noteOff[] = {0x80, 40, 0};
  EXPECT_EQ(ChasedKey(noteOn, 3), 36);
  EXPECT_EQ(ChasedKey(silentOn, 3), 40);  // the instrument's velocity-0 note-on selects too
  EXPECT_EQ(ChasedKey(noteOff, 3), -1);
  // A length of 1 covers the status byte alone, so there is no key to take.
  EXPECT_EQ(ChasedKey(noteOn, 1), -1);
  // A text that names no key is dropped (-1): emptied, a sign, "#", a word, a number beyond the keys.
  const struct {
    const char* typed;
    int key;
  } keys[] = {{"60", 60}, {"0", 0},  {" 60 ", 60}, {"C4", 60}, {"c4 ", 60},      {"C-1", 0},
              {"", -1},   {"-", -1}, {"#", -1},    {"-5", -1}, {"nonsense", -1}, {"300", -1}};
  // Unlike a typed fixed note, which is clamped, an out-of-range key is refused: "-5" gives -1
  // here but 0 there.
  for (const auto& k : keys) EXPECT_EQ(TypedKey(k.typed, &NoteNames()), k.key) << "'" << k.typed << "'";
  EXPECT_EQ(TypedKey("300", nullptr), -1);
  EXPECT_EQ(TypedKey("C4", nullptr), -1);
  EXPECT_EQ(ClampKit(48), 47);
  EXPECT_EQ(ClampKit(-1), 0);

  // Taking the last key also empties the queue, so 36 and 38 are dropped along with it. The 200 is
  // not a key and must not displace 42.
  CDrumKeyQueue queue;
  EXPECT_FALSE(queue.TakeLast().has_value());
  for (int key : {36, 38, 42}) queue.Queue(key);
  queue.Queue(200);
  EXPECT_EQ(queue.TakeLast(), 42);
  EXPECT_FALSE(queue.TakeLast().has_value());
  // Keys are queued on one thread while another takes them. What the loop takes depends on timing
  // and is not checked; only after the join is the outcome fixed, with 7 the newest key whatever
  // was left over.
  std::thread chase([&] {
    for (int i = 0; i < 1000; ++i) queue.Queue(i % 128);
  });
  for (int i = 0; i < 100; ++i) queue.TakeLast();
  chase.join();
  queue.Queue(7);
  EXPECT_EQ(queue.TakeLast(), 7);
}

TEST(GlobalPageRules, ShowingTheKitPageFollowsTheProgramsKit) {
  struct Case {
    const char* what;
    KitFollowInput in;
    KitFollow out;
  };
  // Inputs are the mode group (2 is Program), oscillator mode, bank, edited oscillator, both
  // oscillators' kits and the kit followed so far. In that last field and in the result, -1 means
  // none followed yet and -2 means no kit. A program without drums therefore writes kit 0 only the
  // first time, and after -2 not even the key is queued.
  const Case cases[] = {
      {"global mode: the key only", {6, 2, 0, 1, 9, 9, -1}, {-1, false, true}},
      {"drums program", {2, 2, 3, 1, 12, 30, -1}, {12, true, true}},
      {"double drums, oscillator 2", {2, 3, 3, 2, 12, 30, 5}, {30, true, true}},
      {"double drums, no oscillator", {2, 3, 3, 0, 12, 30, 5}, {-2, false, false}},
      {"drums in bank 16 is ignored, first time", {2, 2, 16, 1, 12, 30, -1}, {0, true, true}},
      {"single program, first time", {2, 0, 0, 1, 12, 30, -1}, {0, true, true}},
      {"single program, later: unchanged", {2, 0, 0, 1, 12, 30, 7}, {7, false, true}},
      {"single program after no kit", {2, 0, 0, 1, 12, 30, -2}, {-2, false, false}},
  };
  for (const Case& c : cases) {
    const KitFollow got = FollowProgramKit(c.in);
    EXPECT_EQ(got.programKit, c.out.programKit) << c.what;
    EXPECT_EQ(got.writeKit, c.out.writeKit) << c.what;
    EXPECT_EQ(got.queueKey, c.out.queueKey) << c.what;
  }
}

TEST(GlobalPageRules, UserScaleFields) {
  // The 128 notes fill ten octaves and 8 notes of the eleventh, so octave 10 ends at 12 * 10 + 7 =
  // 127.
  EXPECT_EQ(VisibleNoteFields(10), 8);
  EXPECT_EQ(VisibleNoteFields(9), 12);
  EXPECT_EQ(AllNotesParam(10, 7), 0x81000100u + 127);
  EXPECT_EQ(OctaveScaleParam(15, 11), 0x81000000u + 191);
  EXPECT_STREQ(GetNoteName(12 * 0 + 0), "C-1");
  // Octave indexes start at the octave named -1, so index 4 shows as 3.
  EXPECT_STREQ(GetNoteName(12 * 4 + 11), "B3");
  EXPECT_EQ(TypedOctaveScale("20"), 15);
  EXPECT_EQ(TypedOctaveScale("-3"), 0);
}

/*
 * Checks the free query functions that turn a synth's model into the texts and numbers a page
 * shows: sound, bank and category names, tempo, MIDI ports, notes and high-level parameters. A
 * fake synth points to fake sections, to bank lists over byte buffers and to a memory image; SetUp
 * fills them, and the tests then change the synth or its sections and ask again. Several checks
 * depend on what an earlier line of the same test wrote, so their order matters. Failure has no
 * single form: depending on the query it is -1, false, an empty string or a row of dashes.
 */
#include "gui/frame/PageQueries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/frame/BindingRules.h"
#include "gui/frame/HighLevelParamNames.h"
#include "link/RemoteMIDIImpl.h"
#include "model/SoundIndex.h"
#include "tests/gui/FrameFakes.h"

namespace N58237 {
namespace {

constexpr int kRecord = 1884;
constexpr int kSounds = 2;

// A model root with the 17 program banks (2 sounds each), 4 combination banks, a Global section
// with category names, play sections with tempo and drum-track values, and a memory image.
class PageQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    // The names are separated by NULs and stand in bank order, so GM is bank 6 and g(1) is bank 7.
    // Another bank needs a name here and a new count in both the buffer size and AddBanks.
    static const char kProgramBanks[] =
        "A\0B\0C\0D\0E\0F\0GM\0g(1)\0g(2)\0g(3)\0g(4)\0g(5)\0g(6)\0g(7)\0g(8)\0g(9)\0g(d)";
    programs.assign(17 * kSounds * kRecord, 0);
    combis.assign(4 * kSounds * kRecord, 0);
    programList.AddBanks(17, kSounds, kProgramBanks, programs.data(), programs.size());
    combiList.AddBanks(4, kSounds, "A\0B\0C\0D", combis.data(), combis.size());
    // These bytes are written after AddBanks was given the buffers, so the expected names rely on
    // the lists reading the vectors in place. Resizing a vector from here on could move its
    // storage away from its list.
    Name(programs, 0, 0, "Piano");
    Name(programs, 7, 1, "*Piano");
    Name(programs, 0, 1, "*Piano");
    // One byte holds both numbers: the category in the low five bits, the sub-category in the
    // upper three. Here (5 << 5) | 12 = 172, which the queries must split into 5 and 12 again.
    programs[Offset(0, 0) + 846] = (5 << 5) | 12;  // sub-category 5, category 12
    combis[Offset(1, 1) + 824] = (2 << 5) | 17;
    // SK_MULTI gets no bank list and SK_COMBIPLAY no play section; failure cases in the tests rely
    // on both gaps.
    synth.bankLists[SK_PROGPLAY] = &programList;
    synth.bankLists[SK_COMBIPLAY] = &combiList;
    synth.soundSections[SK_PROGPLAY] = &programPlay;
    synth.soundSections[SK_COMBIPLAY] = &combiPlay;
    synth.playSections[SK_PROGPLAY] = &programPlay;
    synth.playSections[SK_MULTI] = &multiPlay;
    // 0x000 and 0x001 are read back as the current category and sub-category, 0x600 and 0x3B01 as
    // the tempo. The pairs 0xB00/0xB01 and 0xA00/0xA01 decide the drum-track pattern: 0 and 0
    // count as none, 0 and 4 as one.
    programPlay.self.values = {{0x000, 3}, {0x001, 2}, {0x600, 12000}, {0xB00, 0}, {0xB01, 0}};
    multiPlay.self.values = {{0x3B01, 9000}, {0xA00, 0}, {0xA01, 4}};
    synth.globalSection = &global;
    // The explicit length 15 keeps the embedded NUL and the text behind it; a plain literal would
    // stop at the NUL. The unstripped query must still end there and return the three blanks
    // before it.
    global.valueTexts[static_cast<int>(0x90000003u)] = std::string("Keyboard   \0Kbd", 15);
    // Sub-categories lie eight to a category, so sub-category 2 of category 3 has the key
    // 0x90000020 + 26 = 0x9000003A.
    global.valueTexts[static_cast<int>(0x90000020u + 8 * 3 + 2)] = "E.Piano  ";
    synth.image = std::make_unique<SynthMemoryImage>();
  }

  // Bank 7, number 1 is record 7 * 2 + 1 = 15, at byte 15 * 1884 = 28260.
  static size_t Offset(int bank, int number) { return (static_cast<size_t>(bank) * kSounds + number) * kRecord; }
  // Copies no terminator; the zeros the buffer was filled with end the name.
  static void Name(std::vector<uint8_t>& bytes, int bank, int number, const char* name) {
    std::memcpy(bytes.data() + Offset(bank, number), name, std::strlen(name));
  }

  // Declared before the lists so that the bytes are destroyed after the lists that point to them.
  std::vector<uint8_t> programs, combis;
  CBankListImpl programList, combiList;
  CFakeFrameSoundSection programPlay, combiPlay, multiPlay;
  CFakeFrameSection global;
  CFakeFrameSynth synth;
};

TEST_F(PageQueries, SoundNumbersNamesAndCategories) {
  struct Case {
    const char* what;
    std::string got;
    const char* want;
  };
  std::string s[16];
  // The same kind of number counts from 1 in a GM bank and from 0 elsewhere: bank 7, number 0
  // gives 001, while bank 0, number 7 gives 007.
  FormatSoundNumber(s[0], &synth, SK_PROGPLAY, 7, 0);
  FormatSoundNumber(s[1], &synth, SK_PROGPLAY, 0, 7);
  FormatSoundNumberDigits(s[2], &synth, SK_PROGPLAY, 0, 255);
  GetSoundDisplayName(s[3], &synth, SK_PROGPLAY, 0, 0, true, false);
  GetSoundDisplayName(s[4], &synth, SK_PROGPLAY, 0, 0, false, false);
  // The last flag drops a leading asterisk, but only the GM bank loses it: bank 0 with the same
  // stored name keeps "*Piano".
  GetSoundDisplayName(s[5], &synth, SK_PROGPLAY, 7, 1, false, true);
  GetSoundDisplayName(s[6], &synth, SK_PROGPLAY, 0, 1, false, true);
  GetSoundDisplayName(s[7], &synth, SK_PROGPLAY, 17, 0, true, false);  // no such bank
  GetSoundDisplayName(s[8], &synth, SK_MULTI, 0, 0, false, false);     // no bank list
  GetSoundDisplayName(s[9], nullptr, SK_PROGPLAY, 0, 0, false, false);
  GetSoundDisplayName(s[10], &synth, SK_PROGPLAY, 0, 5, false, false);  // no such sound
  GetSoundDisplayName(s[11], &synth, SK_PROGPLAY, 7, 1, true, true);
  GetBankName(s[12], &synth, SK_PROGPLAY, 40);
  GetBankName(s[13], &synth, SK_COMBIPLAY, 3);
  // Each row copies its result, so the calls above have to run before this table is built.
  const Case cases[] = {
      {"g(1) 0", s[0], "g(1)001"},
      {"A 7", s[1], "A007"},
      {"number 255", s[2], "---"},
      {"with number", s[3], "A000: Piano"},
      {"without number", s[4], "Piano"},
      {"strip in bank 7", s[5], "Piano"},
      {"strip in bank 0", s[6], "*Piano"},
      {"no bank", s[7], "------------------------"},
      {"no bank list", s[8], "------------------------"},
      {"no synth", s[9], "------------------------"},
      {"no sound", s[10], "------------------------"},
      {"GM bank, stripped, with number", s[11], "g(1)002: Piano"},
      {"bank name of no bank", s[12], "-"},
      {"combination bank", s[13], "D"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  EXPECT_TRUE(IsGMBank(&synth, SK_PROGPLAY, 6));
  EXPECT_TRUE(IsGMBank(&synth, SK_PROGPLAY, 16));
  EXPECT_FALSE(IsGMBank(&synth, SK_PROGPLAY, 5));
  EXPECT_FALSE(IsGMBank(&synth, SK_PROGEDIT, 7));
  EXPECT_EQ(ParseSoundNumber(&synth, SK_PROGPLAY, 0, " 12"), 12);
  EXPECT_EQ(ParseSoundNumber(&synth, SK_PROGPLAY, 7, "1"), 0);  // GM banks count from 1
  EXPECT_EQ(ParseSoundNumber(&synth, SK_PROGPLAY, 0, "abc"), -1);
  // Digits too many for an int must be refused like text that is no number, not wrapped into some
  // valid sound.
  EXPECT_EQ(ParseSoundNumber(&synth, SK_PROGPLAY, 0, "99999999999999"), -1);
  EXPECT_EQ(GetBankCount(&synth, SK_PROGPLAY), 17);
  EXPECT_EQ(GetBankCount(&synth, SK_MULTI), 0);
  EXPECT_EQ(GetBankListEntry(16), 16);
  EXPECT_EQ(GetBankListEntry(17), -1);

  EXPECT_EQ(GetSoundCategory(&synth, SK_PROGPLAY, 0, 0), 12);
  EXPECT_EQ(GetSoundSubCategory(&synth, SK_PROGPLAY, 0, 0), 5);
  EXPECT_EQ(GetSoundCategory(&synth, SK_COMBIPLAY, 1, 1), 17);
  EXPECT_EQ(GetSoundSubCategory(&synth, SK_COMBIPLAY, 1, 1), 2);
  EXPECT_EQ(GetSoundCategory(&synth, SK_PROGPLAY, 255, 0), -1);
  EXPECT_EQ(GetSoundCategory(&synth, SK_PROGPLAY, 17, 0), -1);
  EXPECT_EQ(GetSoundCategory(&synth, SK_PROGPLAY, 0, 9), -1);  // no such sound
  EXPECT_EQ(GetSoundCategory(&synth, SK_MULTI, 0, 0), -1);     // no bank list
  EXPECT_EQ(GetCurrentCategory(&synth, SK_PROGPLAY), 3);
  EXPECT_EQ(GetCurrentSubCategory(&synth, SK_PROGPLAY), 2);
  EXPECT_EQ(GetCurrentCategory(&synth, SK_MULTI), -1);
  // A null synth gives 0, unlike a section without a category, which gives -1.
  EXPECT_EQ(GetCurrentCategory(nullptr, SK_PROGPLAY), 0);
  EXPECT_TRUE(SetCurrentCategory(&synth, SK_PROGPLAY, 7));
  EXPECT_EQ(programPlay.self.values[0x000], 7);
  EXPECT_TRUE(SetCurrentCategory(&synth, SK_MULTI, 7));
  EXPECT_FALSE(SetCurrentCategory(nullptr, SK_PROGPLAY, 7));

  std::string name;
  // The same dashes appear for a failure and for the valid "no category" index -1; only the return
  // value tells them apart.
  EXPECT_FALSE(GetCategoryName(name, &synth, SK_MULTI, 3, true));
  EXPECT_EQ(name, "-----");
  EXPECT_TRUE(GetCategoryName(name, &synth, SK_PROGPLAY, -1, true));
  EXPECT_EQ(name, "-----");
  EXPECT_TRUE(GetCategoryName(name, &synth, SK_PROGPLAY, 3, true));
  EXPECT_EQ(name, "Keyboard");
  EXPECT_TRUE(GetCategoryName(name, &synth, SK_PROGPLAY, 3, false));
  EXPECT_EQ(name, "Keyboard   ");
  EXPECT_TRUE(GetSubCategoryName(name, &synth, SK_PROGPLAY, 3, 2, true));
  EXPECT_EQ(name, "E.Piano");
  EXPECT_FALSE(GetSubCategoryName(name, &synth, SK_PROGPLAY, 18, 2, true));
  // Without the range check, sub-category 8 of category 3 would reach key 0x90000040, the first
  // sub-category of category 4.
  EXPECT_FALSE(GetSubCategoryName(name, &synth, SK_PROGPLAY, 3, 8, true));
  EXPECT_TRUE(GetSubCategoryName(name, &synth, SK_PROGPLAY, 3, -1, true));
  EXPECT_EQ(name, "-----");
}

TEST_F(PageQueries, CurrentNameTempoPortsAndNotes) {
  std::string name;
  // The name is a fixed field of 24 characters. The byte 0x01 and the unused rest come out as
  // blanks, and dropping the asterisk shortens the result to 23 instead of padding it again.
  const uint8_t raw[] = {'*', 'B', 'r', 'a', 's', 's', 0x01, 'X'};
  std::memcpy(synth.image->At(4787936), raw, sizeof raw);
  GetCurrentSoundName(name, &synth, SK_PROGPLAY, true);
  EXPECT_EQ(name, "Brass X" + std::string(16, ' '));
  GetCurrentSoundName(name, &synth, SK_PROGPLAY, false);
  EXPECT_EQ(name, "*Brass X" + std::string(16, ' '));
  GetCurrentSoundName(name, &synth, SK_PROGEDIT, false);
  EXPECT_EQ(name, kNoSoundName);

  // The mode group picks the play section asked: 2 the program's, 4 the multi's, 0 the
  // combination's. Parameter ids change with it, such as 0x601 against 0x701 for the arpeggiator
  // switch.
  synth.modeGroup = 2;
  EXPECT_EQ(GetCurrentTempo(&synth), 12000);
  // Values are limited to 4000 through 30000 before they are written.
  SetCurrentTempo(&synth, 2000);
  EXPECT_EQ(programPlay.self.values[0x600], 4000);
  SetCurrentTempo(&synth, 35000);
  EXPECT_EQ(programPlay.self.values[0x600], 30000);
  EXPECT_EQ(GetArpOnParamId(&synth, nullptr), 0x601);
  EXPECT_EQ(GetDrumTrackOnParamId(&synth, nullptr), 0xB0A);
  EXPECT_FALSE(HasDrumTrackPattern(&synth, nullptr));
  synth.modeGroup = 4;
  EXPECT_EQ(GetCurrentTempo(&synth), 9000);
  EXPECT_EQ(GetArpOnParamId(&synth, nullptr), 0x701);
  EXPECT_TRUE(HasDrumTrackPattern(&synth, nullptr));
  synth.modeGroup = 0;  // no combination play section here
  EXPECT_EQ(GetCurrentTempo(&synth), -1);
  EXPECT_EQ(GetArpOnParamId(&synth, nullptr), -1);
  synth.modeGroup = kModeGroupNone;
  EXPECT_EQ(GetTempoParamId(&synth, nullptr), -1);
  // With no mode group there is no section to ask, and the answer falls back to true.
  EXPECT_TRUE(HasDrumTrackPattern(&synth, nullptr));
  EXPECT_FALSE(IsClockExternal(&synth));
  synth.clock[2] = 2;
  EXPECT_TRUE(IsClockExternal(&synth));

  const uint8_t id1[4] = {1, 0, 0, 0}, id2[4] = {2, 0, 0, 0};
  MIDIPortDesc first(kMIDIPortKindWinMM, "TESKA 1", id1, 4), second(kMIDIPortKindWinMM, "TESKA 2", id2, 4);
  synth.inputs = {first, second};
  EXPECT_EQ(GetMIDIInPortCount(&synth), 2);
  GetMIDIInPortName(name, &synth, 1);
  EXPECT_EQ(name, "TESKA 2");
  // The name still holds "TESKA 2" here, so this also shows that a bad index clears the output.
  GetMIDIInPortName(name, &synth, 2);
  EXPECT_EQ(name, "");
  EXPECT_EQ(GetMIDIOutPortCount(nullptr), 0);
  // The shown name comes from the port's place in the list, not its own name; the number appears
  // when the list has more than one port, and a port not in the list gives an empty text.
  EXPECT_EQ(GetMIDIPortDisplayName(synth.inputs, second), "USB-MIDI #2");
  EXPECT_EQ(GetMIDIPortDisplayName({first}, first), "USB-MIDI");
  EXPECT_EQ(GetMIDIPortDisplayName({first}, second), "");

  // Octaves start at -1, so C4 is (4 + 1) * 12 = 60.
  EXPECT_EQ(FindNoteByName("C4"), 60);
  EXPECT_EQ(FindNoteByName("C#-1"), 1);
  EXPECT_EQ(FindNoteByName("H4"), -1);
  EXPECT_EQ(FindNoteByName(nullptr), -1);
  EXPECT_STREQ(GetNoteName(0), "C-1");
  EXPECT_STREQ(GetNoteName(127), "G9");
  EXPECT_STREQ(GetNoteName(128), "");
  EXPECT_STREQ(GetNoteNameTable()[61], "C#4");

  int bank = -1, number = -1;
  // Banks count 128 sounds here whatever the fixture holds: 2175 = 16 * 128 + 127 is the last
  // program, and 2176 would begin an eighteenth bank.
  EXPECT_TRUE(SplitSoundIndex(2175, &bank, &number, SK_PROGPLAY));
  EXPECT_EQ(bank * 1000 + number, 16127);
  EXPECT_FALSE(SplitSoundIndex(2176, &bank, &number, SK_PROGPLAY));
  EXPECT_FALSE(SplitSoundIndex(128, &bank, &number, SK_MULTI));

  SetProductName("Host Product");
  GetProductName(name);
  EXPECT_EQ(name, "Host Product");
}

TEST_F(PageQueries, SelectorsShowTheNamesTheirKindsName) {
  CFakeFrameSection highLevel;
  synth.highLevelSection = &highLevel;
  struct Case {
    int kind;
    int value;
    const char* converterText;
    const char* shown;
  };
  // The converter text "x" marks rows whose text must come from the model. Kind 7 splits 7 * 128 +
  // 1 into bank 7, number 1 and keeps the asterisk. Kinds 0 and 11 only put blanks around the
  // converter's colon; kind 12 leaves it alone.
  const Case cases[] = {
      {4, 0, "0", "Piano"},
      {5, 0, "0", "A000: Piano"},
      {7, 7 * 128 + 1, "x", "g(1)002: *Piano"},
      {4, 2176, "x", "------------------------"},  // no such program
      {10, 0, "x", "Off"},
      {14, 282, "x", "[OSC1][FEG] Sustain  Level"},
      {9, 5, "x", ""},  // no preset storage
      {0, 3, "A001:Piano", "A001 : Piano"},
      {11, 3, "LFO1:Speed", "LFO1 : Speed"},
      {12, 3, "Off:x", "Off:x"},
  };
  std::string text;
  for (const Case& c : cases) {
    SoundSelectorText(text, &synth, c.kind, c.value, c.converterText);
    EXPECT_EQ(text, c.shown) << c.kind << " " << c.value;
  }
  ImageSelectorText(text, &synth, 1, 0, "Picture");
  EXPECT_EQ(text, "Off");
  ImageSelectorText(text, &synth, 0, 0, "Picture:1");
  EXPECT_EQ(text, "Picture:1");
}

TEST_F(PageQueries, HighLevelNamesAndPresets) {
  struct Case {
    int index;
    const char* name;
  };
  const Case cases[] = {
      {0, "Off"},
      {1, "[OSC] OSCMode"},
      {79, "[OSC1][Trig1] Type"},
      {148, "[OSC1] Trig Delay"},
      {282, "[OSC1][FEG] Sustain  Level"},
      {421, "[OSC1][AMS2] GateOutputAtAboveAMSSrc"},
      {422, "[OSC2][Trig1] Type"},
      {625, "[OSC2][FEG] Sustain Level"},
      {683, "[OSC2][AEG] Sustain Level"},
      {684, "[OSC2][AEG] Release Time"},
      {686, "[OSC2][AEG] LevelModInt_To_ToStartLevel"},
      {704, "[OSC2][AEG] ResetSource"},
      {705, "[OSC2][AEG] ResetThreshold"},
      {764, "[OSC2][AMS2] GateOutputAtAboveAMSSrc"},
      {765, ""},
      {-1, ""},
  };
  CFakeFrameSection highLevel;
  std::string name;
  GetHighLevelParamName(name, &synth, 1);
  EXPECT_EQ(name, "");  // no high-level section
  synth.highLevelSection = &highLevel;
  for (const Case& c : cases) {
    GetHighLevelParamName(name, &synth, c.index);
    EXPECT_EQ(name, c.name) << c.index;
  }
  // Every other entry of oscillator 2 is oscillator 1's with the tag changed.
  int differing = 0;
  // Entries 79 to 421 pair with 422 to 764, 343 further on. One of the six exceptions is 282 with
  // 625: the first has two blanks before "Level", the second one.
  for (int i = 79; i <= 421; ++i) {
    std::string one = kHighLevelParamNameTable[i], two = kHighLevelParamNameTable[i + 343];
    if (one.replace(0, 6, "[OSC2]") != two) ++differing;
  }
  EXPECT_EQ(differing, 6);

  // Presets come from the storage section's bank.
  std::vector<uint8_t> presets(764 * 16, 0);
  std::memcpy(presets.data() + 16 * 763, "Last Preset", 11);
  CBankImpl bank;
  bank.Init("Presets", 764, presets.data(), presets.size());
  CFakeFrameSection storage;
  storage.bank = &bank;
  GetHighLevelPresetNameOrOff(name, &synth, 0);
  EXPECT_EQ(name, "Off");
  // Here 0 means "Off" and n means record n - 1, so 764 reaches the last record, 763.
  // GetHighLevelPresetName below counts from 0, so there 764 is already past the end.
  GetHighLevelPresetNameOrOff(name, &synth, 764);
  EXPECT_EQ(name, "");  // no storage section
  synth.hiLvlStorage = &storage;
  GetHighLevelPresetNameOrOff(name, &synth, 764);
  EXPECT_EQ(name, "Last Preset");
  GetHighLevelPresetNameOrOff(name, &synth, 765);
  EXPECT_EQ(name, "");
  GetHighLevelPresetName(name, &synth, 764);
  EXPECT_EQ(name, "");

  highLevel.values = {
      {static_cast<int>(0x98000010u), 1}, {static_cast<int>(0x98000040u), 4}, {static_cast<int>(0x98000021u), 7}};
  // The nines show whether an entry was really written. Slot ids are 16 apart, so the fourth is
  // 0x98000010 + 48 = 0x98000040.
  int values[4] = {9, 9, 9, 9};
  GetHighLevelSlotValues(&synth, values);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[3], 4);
  // The values of a slot follow its own id, so the first one for 0x98000020 is read from
  // 0x98000021.
  GetHighLevelPresetValues(&synth, static_cast<int>(0x98000020u), values);
  EXPECT_EQ(values[0], 7);
}

}  // namespace
}  // namespace N58237

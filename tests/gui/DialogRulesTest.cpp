// The command dialogs' rules: typed numbers and names as the user types them, the texts the
// fields show, which controls a choice enables, and the command each dialog's choices pack into.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>

#include "gui/browsers/dialogs/DialogRules.h"
#include "gui/browsers/dialogs/DialogTexts.h"
#include "gui/frame/PageQueries.h"

using namespace N58237;
using namespace N58237::dialogs;

namespace {

// These tests check the dialogs' plain rules with no window open: typed text turned into a stored
// value, a value turned into the text a field shows, the controls a choice enables, and the
// numbers a command is packed from. Most of them are tables walked by one loop, where the row's
// label is printed on a mismatch. Source and CopyKey join the reading rule to the display rule, so
// a single expected string covers both. The tests share no fixture, and none needs another to have
// run before it.
struct Typed {
  const char* what;
  std::string shown;
  std::string want;
};

std::string Num(int v) { return std::to_string(v); }

// The number and its text as the dialog's field would show it.
std::string Source(const char* text, int bank) {
  const int n = TypedSourceNumber(text, bank);
  return Num(n) + " " + SourceText(ShownSourceNumber(n, bank, true), "Name").substr(0, 4);
}

// The field argument picks the limits: 0 is the start key, held at or below end, 1 is the end key,
// held at or above start, and 2 is the destination, which ignores both. So "D3" as a start with
// end 48 gives C3, while "60" as a destination gives C4 although end is 0.
std::string CopyKey(const char* text, int field, int start, int end) {
  return GetNoteName(TypedCopyKey(text, field, start, end));
}

}  // namespace

// Most rules take a number outside the range to the nearest limit and text without a number to the
// lowest value. The swap key is the exception: it keeps the key it already holds.
TEST(DialogRules, TypedNumbersAsEachDialogReadsThem) {
  const int gm = kFirstGMBankPosition, userA = 0;
  // Three countings meet in this table. A pattern's value is its shown number plus 5, so "1028" is
  // first cut to 1027 and then stored as 1032. A copy key typed as a number counts from 0, so "60"
  // is C4. A swap key counts from 1, so "61" is C4 and both "0" and "129" fall outside and leave
  // key 62, D4, in place.
  const Typed cases[] = {
      {"GM bank 0", Source("0", gm), "0 001 "},
      {"GM bank 1", Source("1", gm), "0 001 "},
      {"GM bank 128", Source("128", gm), "127 128 "},
      {"GM bank 129", Source("129", gm), "127 128 "},
      {"GM bank 500", Source("500", gm), "127 128 "},
      {"GM bank -3", Source("-3", gm), "0 001 "},
      {"GM bank abc", Source("abc", gm), "0 001 "},
      {"user bank 128", Source("128", userA), "127 127 "},
      {"user bank -1", Source("-1", userA), "0 000 "},
      {"drum kit 57", Num(TypedDrumKit("57")), "56"},
      {"drum kit 100", Num(TypedDrumKit("100")), "56"},
      {"drum kit start 90", Num(DrumKitStart(90)), "56"},
      {"pattern 1028", Num(TypedArpPattern("1028")) + " " + ArpPatternText(TypedArpPattern("1028"), "Up"),
       "1032 U1027 Up"},
      {"pattern x", Num(TypedArpPattern("x")) + " " + ArpPatternText(TypedArpPattern("x"), "Up"), "5 U0000 Up"},
      {"step start 30, end 12", Num(TypedStepStart("30", 12)), "12"},
      {"step end 5, start 12", Num(TypedStepEnd("5", 12)), "12"},
      {"step end 99", Num(TypedStepEnd("99", 1)), "48"},
      {"step start 0", Num(TypedStepStart("0", 48)), "1"},
      {"step start x", Num(TypedStepStart("x", 48)), "1"},
      {"step destination 60", Num(TypedStepDestination("60")), "48"},
      {"copy key 60", CopyKey("60", 2, 0, 0), "C4"},
      {"copy key C4", CopyKey("C4", 2, 0, 0), "C4"},
      {"copy key 200", CopyKey("200", 2, 0, 0), "G9"},
      {"copy key 0", CopyKey("0", 2, 0, 0), "C-1"},
      {"copy key foo", CopyKey("foo", 2, 0, 0), "C-1"},
      {"copy key c4 ", CopyKey("c4 ", 2, 0, 0), "C4"},
      {"copy key  60", CopyKey(" 60", 2, 0, 0), "C4"},
      {"source  7", Source(" 7", userA), "7 007 "},
      {"pattern U0005", Num(TypedArpPattern("U0005 Up")), "10"},
      {"copy key start D3, end C3", CopyKey("D3", 0, 0, 48), "C3"},
      {"copy key end C1, start C3", CopyKey("C1", 1, 48, 127), "C3"},
      {"swap key 61", GetNoteName(TypedSwapKey("61", 0)), "C4"},
      {"swap key 0 keeps", GetNoteName(TypedSwapKey("0", 62)), "D4"},
      {"swap key 129 keeps", GetNoteName(TypedSwapKey("129", 62)), "D4"},
      {"swap key c4 ", GetNoteName(TypedSwapKey(" c4 ", 62)), "C4"},
      {"swap key foo keeps", GetNoteName(TypedSwapKey("foo", 62)), "D4"},
      {"swap key -5 keeps", GetNoteName(TypedSwapKey("-5", 62)), "D4"},
      {"store preset 70", Num(TypedPresetNumber("70")), "63"},
      {"store preset -1", Num(TypedPresetNumber("-1")), "0"},
      {"tone adjust 1 in a GM bank", Num(TypedToneAdjustNumber("1", kSourceProgram, gm)), "0"},
      {"tone adjust 1 in bank A", Num(TypedToneAdjustNumber("1", kSourceProgram, userA)), "1"},
      {"tone adjust 300", Num(TypedToneAdjustNumber("300", kSourceProgram, userA)), "127"},
      // A song source has no bank: a GM position left in its disabled list must not shift the number.
      {"tone adjust 5 from a song after a GM bank", Num(TypedToneAdjustNumber("5", kSourceSong, gm)), "5"},
      {"a long digit run", Num(TypedSourceNumber("99999999999999999999", userA)), "127"},
  };
  for (const Typed& c : cases) EXPECT_EQ(c.shown, c.want) << c.what;
  // With the last argument true, number 0 of a GM bank is raised to 001.
  EXPECT_EQ(SourceText(ShownSourceNumber(0, gm, true), "Bright Piano"), "001 Bright Piano");
  // With it false the number stays 000 even in a GM bank, and an empty name is filled with dashes.
  EXPECT_EQ(SourceText(ShownSourceNumber(0, gm, false), ""), "000 ------------------------");
  // Value 5 is U0000, so 4 lies just below the user patterns and shows dashes whatever name is
  // passed.
  EXPECT_EQ(ArpPatternText(4, "Preset"), "------------------------");
}

// Each number or key field's own text typed back, as shown and in lower case with blanks around
// it, is the value the field shows: the source numbers ("007 Name", "001 Name" for number 0 of a
// GM bank), the pattern ("U0007 Name"), a kit ("012:(INT)Kit"), steps, keys by note name, presets.
TEST(DialogRules, EveryFieldReadsItsOwnTextBack) {
  // One field's two directions: shown makes the text for a value, and typed must bring that text
  // back to the same value.
  struct Field {
    const char* what;
    int lo, hi;
    std::function<std::string(int)> shown;
    std::function<int(const std::string&, int)> typed;  // the text and the value the field holds
  };
  // A constant: the cases' lambdas read it without capturing it.
  constexpr int gm = kFirstGMBankPosition;
  // The held value matters to the swap key alone, because it falls back on that value when the
  // text names no key. It is given the next key instead, 61 for key 60 and 0 for key 127, so a
  // fallback can't pass for a correct reading.
  const Field fields[] = {
      {"source in bank A", 0, 127, [](int n) { return SourceText(ShownSourceNumber(n, 0, true), "Name"); },
       [](const std::string& t, int) { return TypedSourceNumber(t, 0); }},
      {"source in a GM bank", 0, 127, [](int n) { return SourceText(ShownSourceNumber(n, gm, true), "Name"); },
       [](const std::string& t, int) { return TypedSourceNumber(t, gm); }},
      {"tone adjust source from a song", 0, 127,
       [](int n) { return SourceText(ShownSourceNumber(n, ToneAdjustSourceBank(kSourceSong, gm), false), "S"); },
       [](const std::string& t, int) { return TypedToneAdjustNumber(t, kSourceSong, gm); }},
      {"combination, song, Write destination", 0, 127, [](int n) { return SourceText(n, "Name"); },
       [](const std::string& t, int) { return TypedInRange(t, 0, 127); }},
      {"drum kit", 0, kLastDrumKit,
       [](int n) {
         // The kit number must be read as decimal up to the colon: "012" has to come back as 12,
         // not as the octal 10.
         char text[32];
         std::snprintf(text, sizeof text, "%03d:(INT)Kit", n);
         // The array dies with the lambda, so the text leaves as a string of its own.
         return std::string(text);
       },
       [](const std::string& t, int) { return TypedDrumKit(t); }},
      {"arpeggio pattern", kFirstUserPattern, kLastUserPattern, [](int v) { return ArpPatternText(v, "Up Down"); },
       [](const std::string& t, int) { return TypedArpPattern(t); }},
      {"step start", 1, kStepCount, [](int v) { return std::to_string(v); },
       [](const std::string& t, int) { return TypedStepStart(t, kStepCount); }},
      {"step end", 1, kStepCount, [](int v) { return std::to_string(v); },
       [](const std::string& t, int) { return TypedStepEnd(t, 1); }},
      {"step destination", 1, kStepCount, [](int v) { return std::to_string(v); },
       [](const std::string& t, int) { return TypedStepDestination(t); }},
      {"copy key", 0, 127, [](int k) { return std::string(GetNoteName(k)); },
       [](const std::string& t, int) { return TypedCopyKey(t, 2, 0, 127); }},
      // Typed over another key: the text alone must name the key it shows.
      {"swap key", 0, 127, [](int k) { return std::string(GetNoteName(k)); },
       [](const std::string& t, int held) { return TypedSwapKey(t, (held + 1) % 128); }},
      {"preset", 0, kPresetsPerHalf - 1, [](int p) { return SourceText(p, "Preset"); },
       [](const std::string& t, int) { return TypedPresetNumber(t); }},
  };
  for (const Field& f : fields) {
    // The upper limit is included, as the last value of a range is where clamping would go wrong.
    for (int v = f.lo; v <= f.hi; ++v) {
      std::string lower = f.shown(v);
      // The cast to unsigned char is needed because tolower is undefined for negative values other
      // than EOF.
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Key 60 is typed as "C4" and as " c4 ". A mismatch ends the test, so one broken rule
      // doesn't report up to a thousand values.
      for (const std::string& typed : {f.shown(v), " " + lower + " "})
        ASSERT_EQ(f.typed(typed, v), v) << f.what << ": '" << typed << "' typed";
    }
  }
}

// A preset name fills exactly 24 characters: five letters are followed by 19 blanks.
TEST(DialogRules, NamesAreCutAndPresetNamesPaddedWithPrintableCharacters) {
  EXPECT_EQ(PresetName("ABCDE"), "ABCDE" + std::string(19, ' '));
  // The tab and the 0x7F each become a blank, which leaves five characters before the padding. The
  // literal is split because "C" is a hex digit and would otherwise be read as part of the \x
  // escape.
  EXPECT_EQ(PresetName("A\tB\x7F"
                       "C"),
            "A B C" + std::string(19, ' '));
  EXPECT_EQ(PresetName(std::string(30, 'x')), std::string(24, 'x'));
  EXPECT_EQ(CutName(std::string(30, 'n')), std::string(24, 'n'));
  // Unlike PresetName, CutName limits the length without padding a short name.
  EXPECT_EQ(CutName("Short"), "Short");
}

TEST(DialogRules, EachDialogPacksItsChoicesIntoOneCommand) {
  // The expected row holds these choices two to a word: bank position 6 and number 5 make 0x0605,
  // drum timbre 9 and destination 2 make 0x0902.
  CopyFromProgramChoice everything;
  everything.bankPosition = kFirstGMBankPosition;
  everything.number = 5;
  everything.effects = everything.arp = everything.drumTrack = true;
  everything.arpList = 1;
  everything.destination = 2;
  everything.drumTimbre = 9;
  CommandArgs rename{};
  // The arguments come back through the pointer, so they are made before the table. A refusal
  // stops the test here, as the row would then compare nothing but zeros.
  ASSERT_TRUE(PackRename(2, 17, &rename));
  struct Row {
    const char* what;
    CommandArgs got;
    CommandArgs want;
  };
  // The five numbers are the command's code, three arguments and the flags. Where two choices
  // share one number, the first is the high byte: MFX source 7 and destination 2 give 0x0702, bank
  // 1 and number 12 give 0x010C. Steps are shown from 1 but sent from 0, so 40, 48 and 45 go out
  // as 39, 47 and 44. A bank of -1, from an empty list, is sent as 0.
  const Row rows[] = {
      {"copy from program, GM bank, stored 5, ARP B, every option",
       PackCopyFromProgram(everything),
       {22, 0x0605, 0x0101, 0x0902, 0x0101}},
      {"copy ARP A & B from song 7", PackCopyArp(kSourceSong, 0, 7, 2, 0), {12, 2, 0, 7, 0x0200}},
      {"copy drum track, option ticked", PackCopyDrumTrack(kSourceCombination, 1, 3, true), {13, 1, 1, 3, 1}},
      {"copy all IFXs keeps the destination", PackCopyIfx(kSourceProgram, 0, 0, 0, 3), {15, 0, 0, 0, 0x0003}},
      {"copy MFX2 into TFX", PackCopyMfx(kSourceCombination, 3, 9, 7, 2), {17, 1, 3, 9, 0x0702}},
      {"copy oscillator", PackCopyBlock(6, 2, 40, 1, 0), {6, 2, 40, 1, 0}},
      {"copy from combination", PackCopyFromCombi(3, 127, true), {19, 3, 127, 1, 0}},
      {"copy from song", PackCopyFromSong(12), {26, 12, 0, 0, 0}},
      {"copy drum kit", PackCopyDrumKit(56), {35, 56, 0, 0, 0}},
      {"copy arpeggio pattern", PackCopyArpPattern(1032), {41, 1032, 0, 0, 0}},
      {"copy Stretch into an octave scale", PackCopyScale(9, 4, 3), {30, 9, 4, 3, 0}},
      {"write in MULTI", PackWrite(4, 0, 37), {5, 4, 0, 37, 0}},
      {"copy steps 40 ~ 48 to 45", PackCopySteps(40, 48, 45), {43, 39, 47, 44, 0}},
      {"initialize steps full", PackInitializeSteps(1), {42, 1, 0, 0, 0}},
      {"rotate backward", PackRotateSteps(1), {46, 1, 0, 0, 0}},
      {"copy key setup", PackCopyKeySetup(36, 48, 60), {36, 36, 48, 60, 0}},
      {"swap key setup", PackSwapKeySetup(60, 61), {37, 60, 61, 0, 0}},
      {"swap IFX2 and IFX3", PackSwapIfx(1, 2), {16, 1, 2, 0, 0}},
      {"swap MFX1 and TFX", PackSwapMfx(0, 2), {18, 0, 2, 0, 0}},
      {"copy tone adjust, bank B", PackCopyToneAdjust(kSourceCombination, 1, 12, 4, 1), {14, 1, 0x010C, 4, 1}},
      {"copy tone adjust, a song sends the list's bank",
       PackCopyToneAdjust(kSourceSong, 7, 12, 4, 0),
       {14, 2, 0x070C, 4, 0}},
      {"copy tone adjust, an empty list sends bank 0",
       PackCopyToneAdjust(kSourceSong, -1, 12, 4, 0),
       {14, 2, 12, 4, 0}},
      {"reset tone adjust", PackResetToneAdjust(1), {20, 1, 0, 0, 0}},
      {"reset CC assign", PackResetCCAssign(0), {31, 0, 0, 0, 0}},
      {"rename arpeggio pattern", rename, {39, 17, 0, 0, 0}},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
  // Kind 1 has no rename command, while 0 and 2 pack codes 33 and 39.
  EXPECT_FALSE(PackRename(1, 0, &rename));
  EXPECT_TRUE(PackRename(0, 3, &rename));
  // The extra parentheses keep the preprocessor from taking the commas in the braces as macro
  // arguments.
  EXPECT_EQ(rename, (CommandArgs{33, 3, 0, 0, 0}));
}

TEST(DialogRules, ChoicesEnableTheirControls) {
  // Copy Arpeggiator: program mode offers two sources and no destination; elsewhere "ARP A & B"
  // disables the destination for a combination or song source, a program source leaves it.
  EXPECT_FALSE(CopyArpOffersBoth(2));
  EXPECT_TRUE(CopyArpOffersBoth(0));
  EXPECT_FALSE(CopyArpSourceEnabled(kSourceProgram));
  // The arguments are the mode group, the source type and the chosen list item, where item 2 is
  // "ARP A & B". Group 2 is Program mode, 0 Combination and 4 MULTI.
  EXPECT_EQ(CopyArpDestination(2, kSourceCombination, 0), Enable::kOff);
  EXPECT_EQ(CopyArpDestination(0, kSourceCombination, 2), Enable::kOff);
  EXPECT_EQ(CopyArpDestination(0, kSourceSong, 0), Enable::kOn);
  // kKeep is a third answer beside on and off: the control stays in whatever state it had.
  EXPECT_EQ(CopyArpDestination(4, kSourceProgram, 2), Enable::kKeep);
  // Drum track option: a program source in Program mode only.
  EXPECT_TRUE(CopyDrumTrackOptionEnabled(2, kSourceProgram));
  EXPECT_FALSE(CopyDrumTrackOptionEnabled(2, kSourceCombination));
  EXPECT_FALSE(CopyDrumTrackOptionEnabled(0, kSourceProgram));
  // Item 0 copies all the effects at once, so there is no single destination to choose.
  EXPECT_FALSE(CopyEffectDestinationEnabled(0));
  EXPECT_TRUE(CopyEffectDestinationEnabled(3));
  // Bank refills: the same program or combination type again keeps the bank; a song always refills.
  EXPECT_FALSE(RefillsSourceBanks(kSourceProgram, kSourceProgram));
  EXPECT_TRUE(RefillsSourceBanks(kSourceProgram, kSourceCombination));
  EXPECT_TRUE(RefillsSourceBanks(kSourceSong, kSourceSong));
  EXPECT_EQ(CopyMfxBankAfterRefill(kSourceProgram, 3), 3);
  // A combination list ends at bank D, position 3, so position 8 from the program list is brought
  // down to it.
  EXPECT_EQ(CopyMfxBankAfterRefill(kSourceCombination, 8), 3);
  EXPECT_EQ(CopyMfxBankAfterRefill(kSourceSong, 8), 0);
  // Drum timbre: sixteenth onto sixteenth moves to the first.
  EXPECT_EQ(MovedDrumTimbre(15, 15), 0);
  // Equal positions at the last timbre are what triggers the move; 9 onto 2 stays as chosen.
  EXPECT_EQ(MovedDrumTimbre(9, 2), 9);
  EXPECT_TRUE(CopyScaleKeyEnabled(1));
  EXPECT_FALSE(CopyScaleKeyEnabled(9));
  // The argument is the destination scale: 16 accepts Stretch, 0 does not.
  EXPECT_TRUE(CopyScaleStretchAllowed(16));
  EXPECT_FALSE(CopyScaleStretchAllowed(0));
}

TEST(DialogRules, SourcesProtectionAndMessages) {
  // The mode group decides both which source type a dialog starts with and which memory switch
  // guards its result. Group 6 has no switch, hence 0.
  const struct {
    int group;
    int initialType;
    uint32_t protect;
  } groups[] = {{0, kSourceCombination, kProtectCombination},
                {1, kSourceCombination, kProtectCombination},
                {2, kSourceProgram, kProtectProgram},
                {3, kSourceProgram, kProtectProgram},
                {4, kSourceSong, kProtectSong},
                {6, kSourceProgram, 0}};
  for (const auto& g : groups) {
    EXPECT_EQ(InitialSourceType(g.group), g.initialType) << g.group;
    EXPECT_EQ(ProtectParamForModeGroup(g.group), g.protect) << g.group;
  }
  EXPECT_EQ(SourceTypeMode(kSourceProgram), 2);
  EXPECT_EQ(SourceTypeMode(kSourceCombination), 0);
  EXPECT_EQ(SourceTypeMode(kSourceSong), 4);
  // The index counts from 0 and the name from 1. Mode group 4 has tracks, group 0 timbres.
  EXPECT_EQ(TimbreName(0, 4), "Timbre 5");
  EXPECT_EQ(TimbreName(4, 4), "Track 5");

  // The protected message and the plain failure message are separate texts in the table, and here
  // their wording differs, so neither can be built from the other.
  EXPECT_EQ(ProtectedMessage(GetDialogInfo(kRotateSteps).protectedFailure), "Rotate Arpeggio Error!\nWrite Protected.");
  EXPECT_STREQ(GetDialogInfo(kRotateSteps).failure, "Rotate Arpeggio Step Error!");
  EXPECT_STREQ(GetDialogInfo(kCopyARP).title, "Copy Arpreggiator");
  EXPECT_EQ(GetDialogInfo(kCopyLFO).code, 9);
  // A null here marks a dialog that no memory switch guards.
  EXPECT_EQ(GetDialogInfo(kResetCCAsgn).protectedFailure, nullptr);
  const struct {
    // The whole word is compared: 0xC0000004 and 0x80000004 share their low digits but mean
    // different failures. Other words, 0 among them, get the bare "Write Error!".
    uint32_t result;
    const char* text;
  } writes[] = {
      {0xC0000004u, "Write Error!\nProgram bank type is wrong.\nPlease synchronize the program bank before writing."},
      {0xC0000002u, "Write Error!\nWrite Protected."},
      {0x80000004u, "Write Error!\nTimeout."},
      {0u, "Write Error!"},
      {0xC0000003u, "Write Error!"},
  };
  for (const auto& w : writes) EXPECT_STREQ(WriteFailureMessage(w.result), w.text) << std::hex << w.result;
  EXPECT_STREQ(WriteTitle(4), "Write Seq");
  // Null matches PackRename, which refuses the same kind.
  EXPECT_EQ(RenameTitle(1), nullptr);
}

/*
 * Holds the constant texts of the command dialogs: one table row per dialog kind, two title
 * functions for dialogs whose title depends on context, and the item lists. A list item's index is
 * its value, so reordering a list changes what a choice means to the enable rules and packers in
 * DialogRules.cpp. Source and destination lists for the same effects or scales are often numbered
 * differently, so an index from one cannot be used in the other. Nothing here changes at run time,
 * and the pointers refer to string literals that last as long as the program.
 */
#include "gui/browsers/dialogs/DialogTexts.h"

namespace N58237::dialogs {
namespace {

// Indexed by DialogKind, so rows must follow the enum's order and a new kind needs its row at the
// same place. Too many rows do not compile, but a missing one leaves a zeroed row with null texts
// at the end. The codes repeat those set in the DialogRules packers and must be changed together
// with them. Write and Rename hold just one of their titles; WriteTitle and RenameTitle give the
// others. Rename also lists only code 33, while PackRename chooses between 33 and 39. A null last
// column must be checked before it goes to ProtectedMessage.
constexpr DialogInfo kDialogs[kDialogKindCount] = {
    {"CopyOSCBrowser", "Copy Oscillator", 6, "Copy OSC Error!", nullptr},
    {"CopyEGBrowser", "Copy EG", 8, "Copy EG Error!", nullptr},
    {"CopyLFOBrowser", "Copy LFO", 9, "Copy LFO Error!", nullptr},
    // The tab reads "Copy Arpreggiator" while the menu item reads "Copy Arpeggiator...".
    {"CopyARPBrowserLayer", "Copy Arpreggiator", 12, "Copy ARP Error!", nullptr},
    {"CopyDrumTrkBrowserLayer", "Copy Drum Track", 13, "Copy Drum Track Error!", nullptr},
    {"CopyIFXBrowserLayer", "Copy Insert Effect", 15, "Copy IFX Error!", nullptr},
    {"CopyMFXBrowserLayer", "Copy Master/Total Effect", 17, "Copy MFX/TFX Error!", nullptr},
    {"CopyFromCombiBrowser", "Copy From Combination", 19, "Copy From Combi Error!", "Copy From Combi Error!"},
    {"CopyFromProgramBrowser", "Copy From Program", 22, "Copy From Program Error!", "Copy From Program Error!"},
    {"CopyFromSongBrowser", "Copy From Song", 26, "Copy From Song Error!", "Copy From Song Error!"},
    {"CopyDKITBrowserLayer", "Copy Drum Kit", 35, "Copy DrumKit Error!", "Copy DrumKit Error!"},
    {"CopyArpPatternBrowserLayer", "Copy Arpeggio Pattern", 41, "Copy Arpeggio Pattern Error!",
     "Copy Arpeggio Pattern Error!"},
    {"CopyScaleBrowser", "Copy Scale", 30, "Copy Scale Error!", nullptr},
    {"WriteBrowser", "Write Program", 5, "Write Error!", nullptr},
    {"ARPCopyStepsBrowser", "Copy Step", 43, "Copy Arpeggio Step Error!", "Copy Arpeggio Step Error!"},
    {"InitializeStepsBrowser", "Initialize Steps", 42, "Initialize Steps Error!", "Initialize Steps Error!"},
    // The rotate dialog's protected text names the arpeggio, its failure text the step.
    {"ARPRotateStepsBrowser", "Rotate Steps", 46, "Rotate Arpeggio Step Error!", "Rotate Arpeggio Error!"},
    {"CopyKeySetupBrowser", "Copy Key Setup", 36, "Copy Key Setup Error!", "Copy Key Setup Error!"},
    {"SwapKeySetupBrowser", "Swap Key Setup", 37, "Swap Key Setup Error!", "Swap Key Setup Error!"},
    {"SwapIFXBrowserLayer", "Swap Insert Effect", 16, "Swap IFX Error!", nullptr},
    {"SwapMFXBrowserLayer", "Swap MFX/TFX", 18, "Swap MFX/TFX Error!", nullptr},
    {"CopyToneAdjustBrowserLayer", "Copy Tone Adjust", 14, "Copy ToneAdjust Error!", "Copy ToneAdjust Error!"},
    {"ResetToneAdjustBrowserLayer", "Reset Tone Adjust", 20, "Reset ToneAdjust Error!", "Reset ToneAdjust Error!"},
    {"ResetCCAsgnBrowser", "Reset Controller MIDI Assign", 31, "Reset CC Assign Error!", nullptr},
    {"RenameBrowser", "Rename Drum Kit", 33, "Rename Error!", nullptr},
    {"StoreHiLevelParamBrowser", "Store Preset data", 0, "", nullptr},
};

}  // namespace

// An enum with a fixed underlying type can hold any int, hence the range check. Values outside the
// table, including kDialogKindCount itself, give row 0, Copy Oscillator, so the reference is valid
// for every argument.
const DialogInfo& GetDialogInfo(DialogKind kind) { return kDialogs[kind >= 0 && kind < kDialogKindCount ? kind : 0]; }

// Any group other than 0 and 4 gets the program title.
const char* WriteTitle(int modeGroup) {
  switch (modeGroup) {
    case 0:
      return "Write Combination";
    case 4:
      return "Write Seq";
    default:
      return "Write Program";
  }
}

// Accepts the same targets as PackRename, 0 and 2. For others it returns null, which a caller has
// to test before using it as text.
const char* RenameTitle(int target) {
  if (target == 0) return "Rename Drum Kit";
  if (target == 2) return "Rename Arpeggio Pattern";
  return nullptr;
}

// The sizes are part of the types declared in the header, so adding an item means changing both
// places. An item left out of an initializer would become a null pointer at the end of the list.
const std::array<const char*, 2> kOscBlocks = {"OSC1", "OSC2"};
// Both filter and amp entries of OSC1 come before those of OSC2, and the shared pitch entry is
// first; in the LFO list the common entry is last.
const std::array<const char*, 5> kEgBlocks = {"Pitch EG", "Filter EG (OSC1)", "Amp EG (OSC1)", "Filter EG (OSC2)",
                                              "Amp EG (OSC2)"};
const std::array<const char*, 5> kLfoBlocks = {"LFO1 (OSC1)", "LFO2 (OSC1)", "LFO1 (OSC2)", "LFO2 (OSC2)",
                                               "Common LFO"};
// "ARP A & B" must stay at index 2, the value CopyArpDestination tests for. Being last, it can be
// left out without renumbering the other two, which match kArpDestinations.
const std::array<const char*, 3> kArpSources = {"ARP A", "ARP B", "ARP A & B"};
const std::array<const char*, 2> kArpDestinations = {"ARP A", "ARP B"};
// "All IFXs" takes index 0, the value CopyEffectDestinationEnabled tests for, so each single
// effect sits one higher than in kIfxDestinations: IFX3 is 3 here and 2 there.
const std::array<const char*, 6> kIfxSources = {"All IFXs", "IFX1", "IFX2", "IFX3", "IFX4", "IFX5"};
const std::array<const char*, 5> kIfxDestinations = {"IFX1", "IFX2", "IFX3", "IFX4", "IFX5"};
// The insert effects come between "All" and the master effects, so MFX1 is 6 here but 0 in
// kMfxDestinations, and TFX is 8 here but 2 there.
const std::array<const char*, 9> kMfxSources = {"All MFXs & TFX", "IFX1", "IFX2", "IFX3", "IFX4",
                                                "IFX5",           "MFX1", "MFX2", "TFX"};
const std::array<const char*, 3> kMfxDestinations = {"MFX1", "MFX2", "TFX"};
// CopyScaleKeyEnabled relies on Pure Major being 1 and Pure Minor 2, and Stretch is 9. The user
// octave scales start at 10, so User Octave Scale 03 is 13 as a source but 3 as a destination.
const std::array<const char*, 26> kScaleSources = {"Equal Temperament",
                                                   "Pure Major",
                                                   "Pure Minor",
                                                   "Arabic",
                                                   "Pythagoras",
                                                   "Werkmeister",
                                                   "Kirnberger",
                                                   "Slendro",
                                                   "Pelog",
                                                   "Stretch",
                                                   "User Octave Scale 00",
                                                   "User Octave Scale 01",
                                                   "User Octave Scale 02",
                                                   "User Octave Scale 03",
                                                   "User Octave Scale 04",
                                                   "User Octave Scale 05",
                                                   "User Octave Scale 06",
                                                   "User Octave Scale 07",
                                                   "User Octave Scale 08",
                                                   "User Octave Scale 09",
                                                   "User Octave Scale 10",
                                                   "User Octave Scale 11",
                                                   "User Octave Scale 12",
                                                   "User Octave Scale 13",
                                                   "User Octave Scale 14",
                                                   "User Octave Scale 15"};
// Semitones counted up from C, so the index is the key's distance from C: G is 7. Black keys are
// named as sharps only.
const std::array<const char*, 12> kScaleKeys = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
// The all-notes scale must stay at index 16, after the sixteen octave scales, because
// CopyScaleStretchAllowed compares with that number.
const std::array<const char*, 17> kScaleDestinations = {
    "User Octave Scale 00", "User Octave Scale 01", "User Octave Scale 02", "User Octave Scale 03",
    "User Octave Scale 04", "User Octave Scale 05", "User Octave Scale 06", "User Octave Scale 07",
    "User Octave Scale 08", "User Octave Scale 09", "User Octave Scale 10", "User Octave Scale 11",
    "User Octave Scale 12", "User Octave Scale 13", "User Octave Scale 14", "User Octave Scale 15",
    "User All Notes Scale"};
// Empty is 0 and Full is 1; PackInitializeSteps sends its type unchanged, so the order here is the
// order the command sees.
const std::array<const char*, 2> kInitializeTypes = {"Empty", "Full"};
// PackRotateSteps likewise sends its direction unchanged: 0 is Forward, 1 is Backward.
const std::array<const char*, 2> kRotateDirections = {"Forward", "Backward"};
const std::array<const char*, 2> kToneAdjustCopyWhat = {"All", "Assignments Only"};
// All Off is 0 and Default Setting is 1; PackResetToneAdjust and PackResetCCAssign both pass their
// choice on without translating it.
const std::array<const char*, 2> kResetChoices = {"All Off", "Default Setting"};

}  // namespace N58237::dialogs

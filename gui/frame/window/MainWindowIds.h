#pragma once
// The binding ids of the main window's own controls (top bar, tab sets, keyboard, logo) and of
// the Browse window's tab bar. A control is found by (id, sub-id); sub-id 0 unless noted.
namespace N58237::mainwin {

// Mode buttons: ids in the order COMBI, SEQ, PROG, GLOBAL, each with the sub-id of its index.
constexpr int kModeCombi = 80128;
constexpr int kModeSeq = 80129;
constexpr int kModeProg = 80130;
constexpr int kModeGlobal = 80131;
constexpr int kModeButtonCount = 4;
constexpr int kButtonCombi = 0;
constexpr int kButtonSeq = 1;
constexpr int kButtonProg = 2;
constexpr int kButtonGlobal = 3;
constexpr int ModeButtonId(int button) { return kModeCombi + button; }

constexpr int kSoundNumber = 80132;
constexpr int kSoundName = 80133;
constexpr int kNextSound = 80134;
constexpr int kPreviousSound = 80135;
// The sound name field of the top bar (in FontArialB12, cut at its right edge) and the next and
// previous sound arrows right of it.
constexpr int kSoundNameX = 380, kSoundNameY = 32, kSoundNameWidth = 170, kSoundNameHeight = 12;
constexpr int kSoundArrowsX = 551;
constexpr int kCategoryDropdown = 80136;
constexpr int kBankDropdown = 80137;
constexpr int kTempoField = 80145;
// Knob labels 80146-80149, knob-mode switches TONE, USER, ARP 80155-80157 (sub-ids 0-2),
// real-time knobs 80160-80163.
constexpr int kKnobLabelFirst = 80146;
constexpr int kKnobModeFirst = 80155;
constexpr int kKnobModeCount = 3;
constexpr int kRealTimeKnobFirst = 80160;
constexpr int kRealTimeKnobCount = 4;
constexpr int kDrumTrackSwitch = 80168;
constexpr int kArpSwitch = 80169;
constexpr int kTempoLed = 80170;
constexpr int kTempoKnob = 80171;
constexpr int kBrowseTabs = 80172;
constexpr int kUtilityButton = 80178;
constexpr int kBrowseButton = 80179;
// The main tab controls; the tab set of mode button b is TabControlIdOfButton(b).
constexpr int kCombiTabs = 80180;
constexpr int kSeqTabs = 80181;
constexpr int kProgTabs = 80182;
// The Program mode's Easy-Edit set, shown in place of the Program set; its index among the tab
// sets of the view (after the four of the mode buttons).
constexpr int kProgEasyTabs = 80183;
constexpr int kSetProgEasyEdit = 4;
constexpr int kTabSetCount = 5;
constexpr int kGlobalTabs = 80184;
constexpr int kLogo = 80187;
constexpr int kKeyboard = 80188;
constexpr int kWheels = 80189;

// The keyboard's top edge: presses above it end a running audition.
constexpr int kKeyboardTop = 528;

constexpr int TabControlIdOfButton(int button) {
  return button == kButtonCombi  ? kCombiTabs
         : button == kButtonSeq  ? kSeqTabs
         : button == kButtonProg ? kProgTabs
                                 : kGlobalTabs;
}

// Logo menu commands.
constexpr unsigned kLogoAllSoundOff = 100;
constexpr unsigned kLogoAbout = 101;

}  // namespace N58237::mainwin

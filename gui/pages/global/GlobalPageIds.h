#pragma once
// The Global pages' own control ids: controls no section row backs (texts a page rewrites, its
// own selectors, fields and lists). A page finds its control by this id, and its layout file
// (data/layouts/global_*.lay) gives the control this id by the same name, `ArpPatternPage.
// kPatternSelector`: the layout generator reads this header as it reads the tables' row ids, so
// each id is written once. The generator reads each constant from a line of its own, in the form
// below (a hex number, or static_cast<int>(0x...u) above 0x7FFFFFFF).
// Ids from 0x100000 on, or just above 0xFFFF0000, are never bound (IsPageControlId).

namespace page_ids {

namespace ArpPatternPage {
inline constexpr int kPatternSelector = 0x100000;
// Hidden with the A/B selector when the instrument has one arpeggiator.
inline constexpr int kSelectLabel = 0x100001;
inline constexpr int kLengthBar = 0x100002;
inline constexpr int kStepSlider = 0x100003;
inline constexpr int kStepField = 0x100004;
}  // namespace ArpPatternPage

namespace CategoryNamePage {
// The mode's name over the categories and the sub-category title.
inline constexpr int kModeName = 0x100001;
inline constexpr int kSubCategoryTitle = 0x100002;
}  // namespace CategoryNamePage

namespace DrumKitPage {
// The key typed (shown as a note name), the switch that lets played notes choose the key, and
// the keyboard whose click chooses it.
inline constexpr int kKeyField = 0x100000;
inline constexpr int kKeyChase = 0x100001;
inline constexpr int kKeyboard = 0x100002;
}  // namespace DrumKitPage

namespace SoftwareSetupPage {
// The MIDI port lists the page fills.
inline constexpr int kMidiInList = static_cast<int>(0xFFFF0001u);
inline constexpr int kMidiOutList = static_cast<int>(0xFFFF0002u);
}  // namespace SoftwareSetupPage

namespace SystemPage {
// The "Master Tune" label the page rewrites with the frequency.
inline constexpr int kMasterTuneLabel = 0x100001;
}  // namespace SystemPage

namespace UserScalePage {
inline constexpr int kScaleList = 0x100001;
inline constexpr int kOctaveSelector = 0x100002;
// The first note labels of the octave scale's keyboard and of the all-notes scale's.
inline constexpr int kScaleLabels = 0x110000;
inline constexpr int kNoteLabels = 0x120000;
}  // namespace UserScalePage

}  // namespace page_ids

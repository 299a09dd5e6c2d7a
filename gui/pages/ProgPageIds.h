#pragma once
// The Program pages' own control ids: controls no section row backs (pictures a page sets). Its
// layout file names each by the same name, `ProgAMSMixKTrkPage.kOsc1Mixer1Picture`: the layout
// generator reads this header as it reads the tables' row ids, so each id is written once. The
// generator reads each constant from a line of its own, in the form below.

namespace page_ids {

namespace ProgAMSMixKTrkPage {
// The AMS mixers' type pictures; the layout says which type row each shows.
inline constexpr int kOsc1Mixer1Picture = 0x10840;
inline constexpr int kOsc1Mixer2Picture = 0x10841;
inline constexpr int kOsc2Mixer1Picture = 0x10842;
inline constexpr int kOsc2Mixer2Picture = 0x10843;
}  // namespace ProgAMSMixKTrkPage

}  // namespace page_ids

#pragma once
// The Program pages' own control ids: controls no section row backs (pictures a page sets, graphs
// it drives). Its layout file names each by the same name, `ProgAMSMixKTrkPage.kOsc1Mixer1Picture`:
// the layout generator reads this header as it reads the tables' row ids, so each id is written
// once. The generator reads each constant from a line of its own, in the form below.

namespace page_ids {

namespace ProgPitchPage {
// The Pitch EG graph.
inline constexpr int kEgGraph = 0x10000;
}  // namespace ProgPitchPage

namespace ProgFilterPage {
// The Filter EG graphs (+ osc) and the filter curves (+ 2 * osc + filter: OSC1 A, OSC1 B, OSC2 A,
// OSC2 B).
inline constexpr int kEgGraphs = 0x19500;
inline constexpr int kCurveGraphs = 0x19502;
}  // namespace ProgFilterPage

namespace ProgAmpPage {
// The Amp EG graphs (+ osc).
inline constexpr int kEgGraphs = 0x19200;
}  // namespace ProgAmpPage

namespace ProgAMSMixKTrkPage {
// The AMS mixers' type pictures; the layout says which type row each shows.
inline constexpr int kOsc1Mixer1Picture = 0x10840;
inline constexpr int kOsc1Mixer2Picture = 0x10841;
inline constexpr int kOsc2Mixer1Picture = 0x10842;
inline constexpr int kOsc2Mixer2Picture = 0x10843;
}  // namespace ProgAMSMixKTrkPage

}  // namespace page_ids

#pragma once
// The Program, Combination and Multi pages' own control ids: controls no section row backs
// (pictures a page sets, graphs and bars it drives), by which the page finds them. Its layout file
// names each by the same name, `ProgAMSMixKTrkPage.kOsc1Mixer1Picture`:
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
// The "Gate Control" title's tag: its id is the mixer's type row + this + the label offset.
inline constexpr int kGateTitleTag = 0x1000000;
}  // namespace ProgAMSMixKTrkPage

namespace ProgBasicPage {
// The zone bars (+ row: OSC1, OSC2, hold, arpeggiator, drum track).
inline constexpr int kZoneBars = 0x40000;
}  // namespace ProgBasicPage

namespace ProgPlayPage {
// The diagram's oscillator mode switch, which the page sets, and its small graphs: the pitch EG,
// the filter curves (+ 15 * osc for filter A, + 1 for filter B), the filter and amp EGs (+ 15 *
// osc).
inline constexpr int kModeSwitch = 0x500000;
inline constexpr int kPitchEg = 0x500001;
inline constexpr int kFilterGraphs = 80204;
inline constexpr int kFilterEgs = 80206;
inline constexpr int kAmpEgs = 80207;
}  // namespace ProgPlayPage

namespace FxRoutingPage {
// The insert effects' routing graphs of a program and of the Combination and Multi pages, which
// their binders feed.
inline constexpr int kProgramGraph = 0x14830;
inline constexpr int kCombiGraph = 0x14831;
inline constexpr int kMultiGraph = 0x14832;
}  // namespace FxRoutingPage

namespace CombiMultiCommonPage {
// The drum track's keyboard and velocity zone bars.
inline constexpr int kKeyBar = 0x52000;
inline constexpr int kVelocityBar = 0x52001;
}  // namespace CombiMultiCommonPage

namespace CombiMultiZonePage {
// The key and velocity zone bars (+ timbre or track).
inline constexpr int kKeyBars = 0x20000;
inline constexpr int kVelocityBars = 0x30000;
}  // namespace CombiMultiZonePage

namespace CombiMultiArpPage {
// The scan zone bars (+ bar: A keys, B keys, A velocities, B velocities).
inline constexpr int kScanZoneBars = 0x51000;
}  // namespace CombiMultiArpPage

}  // namespace page_ids

/*
 * Computes parameter and control ids for the Pitch, Filter and Amp pages, and converts between
 * filter values and graph handles. Ids are found by adding fixed distances to OSC1's ids, so one
 * formula serves both oscillators, both filters and all zones. FilterUpdateOf runs this mapping
 * backwards to tell which part of the Filter page a changed id concerns.
 */
#include "gui/pages/ProgOscPageRules.h"

#include <algorithm>

#include "teska_tables/RowIds.h"

namespace N58237 {

namespace p = ids::ProgOSC;

namespace {

// Each distance is measured on one pair of ids and applied to others, so OSC2, filter 2 and the
// zones must repeat the row order of the first block.
constexpr int kOsc2Offset = p::kOsc2FilterRouting - p::kOsc1FilterRouting;
constexpr int kFilterBOffset = p::kOsc1Filter2Type - p::kOsc1Filter1Type;
constexpr int kZoneStride = p::kOsc1Zone1Switch - p::kOsc1Zone0Switch;

constexpr int OscOffset(int osc) { return osc == 0 ? 0 : kOsc2Offset; }

}  // namespace

MultisampleSlotIds MultisampleSlot(int osc, int slot) {
  const int base = OscOffset(osc) + kZoneStride * slot;
  return {p::kOsc1Zone0Switch + base, p::kOsc1Zone0Bank + base, p::kOsc1Zone0Number + base};
}

int MultisampleSelectorKind(int oscMode) { return oscMode == 2 ? 0 : 3; }

FilterCurveParams FilterCurve(int graph) {
  // Graph 3 splits into oscillator 3 / 2 = 1 and filter 3 % 2 = 1, so both offsets are added;
  // graph 1 gets only the filter offset.
  const int offset = OscOffset(graph / 2) + (graph % 2) * kFilterBOffset;
  return {p::kOsc1Filter1Type + offset, p::kOsc1Filter1Fixed + offset, p::kOsc1Filter1Cutoff + offset,
          p::kOsc1Filter1Resonance + offset};
}

int FilterCurveOfControl(int controlId) {
  const int g = controlId - kFilterCurveGraphId;
  return g >= 0 && g < 4 ? g : -1;
}

// Cutoff 40 and resonance 20 give position 80 and level 119.
FilterPoint FilterHandle(int cutoff, int resonance, int fixed) { return {0, resonance + 99, cutoff * 2, fixed}; }

// A drag to position 81, level 90 gives cutoff 40 and resonance 0, and the handle goes back to
// position 80, level 99.
FilterCurveEdit EditFilterCurve(const FilterPoint& reported, int fixed) {
  FilterCurveEdit edit{};
  edit.handle = reported;
  edit.cutoff = reported.position / 2;
  // The handle shows the cutoff written, not the odd position between two values.
  edit.handle.position = edit.cutoff * 2;
  edit.handle.level = std::max(reported.level, 99);
  edit.resonance = edit.handle.level - 99;
  edit.handle.fixed = fixed;
  return edit;
}

FilterUpdate FilterUpdateOf(int paramId) {
  if (paramId == -1) return {FilterUpdateKind::kAll, -1};
  const int osc = OscOfFilterRouting(paramId);
  if (osc >= 0) return {FilterUpdateKind::kRouting, osc};
  // The ids are regenerated for each graph and compared, so this search follows FilterCurve
  // without a table of its own.
  for (int g = 0; g < 4; ++g) {
    const FilterCurveParams c = FilterCurve(g);
    if (paramId == c.type) return {FilterUpdateKind::kType, g};
    if (paramId == c.fixed || paramId == c.cutoff || paramId == c.resonance) return {FilterUpdateKind::kHandle, g};
  }
  return {FilterUpdateKind::kNothing, -1};
}

int FilterRoutingParam(int osc) { return p::kOsc1FilterRouting + OscOffset(osc); }

int OscOfFilterRouting(int paramId) {
  if (paramId == p::kOsc1FilterRouting) return 0;
  if (paramId == p::kOsc2FilterRouting) return 1;
  return -1;
}

bool FilterBEnabled(int osc, int oscMode, int routing) {
  if (osc == 1 && !HasOsc2(oscMode)) return false;
  return routing != 0 && routing != 3;
}

int RoutingFrame(int routing) { return routing >= 0 && routing <= 3 ? routing : 0; }

const std::array<int, 6>& FilterOsc2Controls() {
  // Graph ids and parameter row ids are mixed here: + 1 is OSC2's envelope graph, + 2 and + 3 are
  // its two curves.
  static const std::array<int, 6> ids = {kFilterEgGraphId + 1, p::kOsc2FilterRouting,   p::kOsc2Filter1Type,
                                         p::kOsc2Filter2Type,  kFilterCurveGraphId + 2, kFilterCurveGraphId + 3};
  return ids;
}

const std::array<int, 5>& AmpOsc2Controls() {
  static const std::array<int, 5> ids = {kAmpEgGraphId + 1, p::kOsc2Drive, p::kOsc2LowBoost, p::kOsc2Level,
                                         p::kOsc2Pan};
  return ids;
}

}  // namespace N58237

#pragma once
// The rules of the Pitch, Filter and Amp pages that need no control: the multisample slot ids and
// the picker a slot's selector opens, the filter curves' ids and the way a curve's handle maps to
// cutoff and resonance, what a changed parameter updates on the Filter page, which controls the
// filter routing and the oscillator mode grey out. The Amp page's value rows are its layout
// panel's alone (kAmpPanel). Pure functions; any thread.
#include <array>

#include "gui/graphs/GraphRecords.h"
#include "gui/pages/PageIds.h"

namespace N58237 {

// Oscillator modes: 0 Single, 1 Double, 2 Drums, 3 Double Drums. OSC2 plays in Double and Double
// Drums only.
constexpr bool HasOsc2(int oscMode) { return oscMode == 1 || oscMode == 3; }

// ---- Pitch page ---------------------------------------------------------------------------------

// The three bound controls of a multisample slot (osc 0 or 1, slot 0..7).
struct MultisampleSlotIds {
  int on;
  int type;
  int multisample;
};
MultisampleSlotIds MultisampleSlot(int osc, int slot);
// The selector kind of a multisample selector in this oscillator mode: the drum-kit picker (0) in
// Drums, the multisample picker (3) otherwise. Asked at each click, so a program whose mode
// changed after the page was built opens the right picker.
int MultisampleSelectorKind(int oscMode);

// ---- Filter page --------------------------------------------------------------------------------

constexpr int kFilterCurveGraphId = page_ids::ProgFilterPage::kCurveGraphs;  // + graph: OSC1 A, OSC1 B, OSC2 A, OSC2 B
constexpr int kFilterEgGraphId = page_ids::ProgFilterPage::kEgGraphs;        // + osc

// The parameters of curve graph g (0..3).
struct FilterCurveParams {
  int type;
  int fixed;  // the filter's fixed flag, read back into the handle
  int cutoff;
  int resonance;
};
FilterCurveParams FilterCurve(int graph);
// The curve graph of a control id; -1 when it is none.
int FilterCurveOfControl(int controlId);

// The handle a curve shows for the values: level = resonance + 99, position = cutoff x 2.
FilterPoint FilterHandle(int cutoff, int resonance, int fixed);

// What a curve drag writes, and the handle the curve then shows: cutoff = position / 2 (the handle
// at cutoff x 2, so it shows the value written); the level never goes below the centre line (99),
// resonance = level - 99; the fixed flag read back.
struct FilterCurveEdit {
  int cutoff;
  int resonance;
  FilterPoint handle;
};
FilterCurveEdit EditFilterCurve(const FilterPoint& reported, int fixed);

// What the Filter page updates when a parameter changes (-1: everything).
enum class FilterUpdateKind { kNothing, kRouting, kType, kHandle, kAll };
struct FilterUpdate {
  FilterUpdateKind kind;
  int target;  // the oscillator of a routing update, the graph of a type or handle update
};
FilterUpdate FilterUpdateOf(int paramId);

// The routing list of an oscillator, and the oscillator of a routing id (-1 none).
int FilterRoutingParam(int osc);
int OscOfFilterRouting(int paramId);

// Filter B's type list and curve: off for routing Single (0) or 24dB(4Pole) (3), and on OSC2
// whenever the mode has no OSC2.
bool FilterBEnabled(int osc, int oscMode, int routing);
// The opacity of OSC2's routing frame: whole while its routing list is enabled, else 0.3.
constexpr float kDimRoutingAlpha = 0.3f;
constexpr float Osc2RoutingAlpha(bool osc2RoutingEnabled) { return osc2RoutingEnabled ? 1.0f : kDimRoutingAlpha; }
// The frame of the four-frame routing picture; an out-of-range value shows Single.
int RoutingFrame(int routing);

// The OSC2 controls of the Filter page's upper part that the oscillator mode greys.
const std::array<int, 6>& FilterOsc2Controls();

// ---- Amp page -----------------------------------------------------------------------------------

constexpr int kAmpEgGraphId = page_ids::ProgAmpPage::kEgGraphs;  // + osc
// The layout panel of the Amp page's upper part: its titles, value rows and envelope graphs.
inline constexpr const char kAmpPanel[] = "ProgAmp";

// The OSC2 controls of the Amp page's upper part that the oscillator mode greys.
const std::array<int, 5>& AmpOsc2Controls();

}  // namespace N58237

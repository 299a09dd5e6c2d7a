#pragma once
// The rules of the Program pages that need no control: which oscillator a page's sub-tab edits,
// the Play page's overview (parameter ids, graph points, enables, where the filter-type pictures
// sit, which page a click opens), the Basic page's key zones and drum-track bus flags, the easy
// play page's status text and the Utility-menu lists. Pure functions; any thread.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/frame/UtilityMenuItems.h"
#include "gui/graphs/GraphRecords.h"

namespace N58237 {

// ---- Oscillator group ---------------------------------------------------------------------------

// The Program edit pages that answer the oscillator-group question from their sub-tab bar.
enum class ProgPageKind { kOther, kPitch, kLFOs, kAMSMixKTrk, kFilter, kAmp };

// 0 none, 1 OSC1, 2 OSC2. selectedTab < 0 means the page has no sub-tab bar.
int OscGroupOfPage(ProgPageKind page, int selectedTab);

// ---- Play page overview -------------------------------------------------------------------------

// The program-play ParamID of an effect box entry: kind 0 insert type, 1 master type, 2 total
// type, 3 insert on/off, 4 master on/off, 5 total on/off; -1 for anything else.
int OverviewParamId(int kind, int index);

// Reads a program-edit value; a ParamID of -1 is never asked.
using ValueReader = std::function<int(int paramId)>;

// OSC2's parameters lie 0x1000 above OSC1's.
constexpr int OscParamBase(int osc) { return osc == 0 ? 0x0000 : 0x1000; }

// The six points of the pitch EG (levels -99..99 drawn 0..198, times doubled; point 4's time 99).
std::array<EnvelopePoint, 6> PitchEgOverviewPoints(const ValueReader& value);
// The amp EG of an oscillator (levels 0..99 doubled).
std::array<EnvelopePoint, 6> AmpEgOverviewPoints(const ValueReader& value, int osc);
// The filter EG of an oscillator (bipolar levels).
std::array<EnvelopePoint, 6> FilterEgOverviewPoints(const ValueReader& value, int osc);
// The handle of filter f (0 A, 1 B) of an oscillator, and the filter type it shows.
struct FilterOverview {
  int type;
  FilterPoint point;
};
FilterOverview FilterOverviewOf(const ValueReader& value, int osc, int filter);

// The overview controls 80208-80222 (OSC2's filter and EG graphs) are enabled in Double and
// Double Drums only.
bool OverviewControlEnabled(int controlId, int oscMode);
// Filter B's graph of an oscillator: off for routing Single or 24dB(4Pole), and for OSC2 unless
// the mode has a second oscillator (Double, Double Drums).
bool FilterBGraphEnabled(int osc, int oscMode, int routing);

// Where the filter-type pictures of an oscillator sit, from its filter box's corner and routing.
struct FilterTypePictures {
  int ax, ay;
  int bx, by;
  bool bShown;
};
FilterTypePictures PlaceFilterTypePictures(int boxX, int boxY, int routing);

// A box of the overview: its rectangle (edges inclusive) and tag (-1 = a line, no navigation).
struct OverviewBox {
  int x, y, width, height;
  int tag;
};
// The Program tabs an overview click can open.
enum ProgTab {
  kTabPlay = 0,
  kTabBasic = 1,
  kTabPitch = 2,
  kTabFilter = 3,
  kTabAmp = 4,
  kTabLFOs = 5,
  kTabAMSMixKTrk = 6,
  kTabInsertFX = 7,
  kTabMasterFX = 8
};
struct PageTarget {
  int tab;
  int subTab;
  bool operator==(const PageTarget&) const = default;
};
// The page a click at offset (dx, dy) inside a box with this tag opens; none for lines.
std::optional<PageTarget> OverviewClickTarget(int tag, int dx, int dy);
// The page a click at (x, y) opens: only in program play (synth mode 2); the first box holding the
// point decides.
std::optional<PageTarget> OverviewClick(const std::vector<OverviewBox>& boxes, int x, int y, int synthMode);
// The tag of the first box that holds (x, y), edges included; -1 outside every box.
int OverviewBoxTagAt(const std::vector<OverviewBox>& boxes, int x, int y);

// ---- Basic page ---------------------------------------------------------------------------------

struct ZoneRow {
  const char* label;
  int bottomId;
  int topId;
  int sectionKind;
};
// The five key zones in row order: OSC1, OSC2, hold, arpeggiator, drum track.
const std::array<ZoneRow, 5>& ZoneRows();
// The row of a zone ParamID and whether it is its bottom end; -1 when it is none.
int ZoneRowOf(int paramId, bool* isBottom = nullptr);

struct ZoneWrite {
  int sectionKind;
  int paramId;
  int value;
  bool operator==(const ZoneWrite&) const = default;
};
// Zone ordering: an edited bottom stops at the row's top, an edited top at its bottom; the other
// end never moves. `current` reads a zone value with its row's section kind.
std::optional<ZoneWrite> OrderZoneKeys(int paramId, int value, const std::function<int(int kind, int id)>& current);
// A zone bar's report: handle 0 the bottom, 1 the top; slope handles write nothing.
std::optional<ZoneWrite> OrderZoneHandle(int row, int handle, int value,
                                         const std::function<int(int kind, int id)>& current);

// The drum track bus list's eight item flags: "DKit" off unless the drum-track program is a drum
// program (oscillator mode 2 or 3).
std::array<int, 8> DrumTrackBusFlags(int drumProgramOscMode);

// ---- Easy play page -----------------------------------------------------------------------------

// The name-field text while a flavour slider moves: knob 1-4 and its value.
std::string FlavorStatusText(int knob, int value);
// The knob (0-3) of a slider control id 0x91000000-0x91000003; -1 otherwise.
int FlavorKnobOfControl(int64_t controlId);

// ---- Utility menus ------------------------------------------------------------------------------

struct MenuItem {
  int id;  // -1 a separator
  const char* text;
  bool operator==(const MenuItem& o) const;
};
std::vector<MenuItem> PlayPageMenu(int subTab);
std::vector<MenuItem> BasicPageMenu(int subTab);
std::vector<MenuItem> EasyEditPageMenu();
std::vector<MenuItem> EasyPlayPageMenu();
// Appends a page's items as the frame's Utility menu takes them (-1 a separator).
void AppendUtilityItems(const std::vector<MenuItem>& menu, std::vector<UtilityMenuItem>& out);

}  // namespace N58237

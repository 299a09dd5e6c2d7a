/*
 * Holds the decisions behind the Program pages as functions without controls: oscillator groups,
 * overview graphs and clicks, key zones and menus. The overview functions pull values through a
 * reader the caller passes, and clicks go from a hit test on boxes to a tag and then to a page and
 * sub-tab. Key edits, typed or dragged, end in the same ordering rule, which returns the write for
 * the caller to carry out. Menus are built as plain items and converted to utility items last.
 */
#include "gui/pages/ProgPageRules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {
namespace pp = ids::ProgPlay;
namespace po = ids::ProgOSC;
}  // namespace

// Gives 1 for OSC1, 2 for OSC2 and 0 for neither. A negative tab means there is no selection; on
// the LFO page tabs 0-1 give 1, 2-3 give 2 and tab 4, the common LFO, gives 0.
int OscGroupOfPage(ProgPageKind page, int tab) {
  const bool bar = tab >= 0;
  switch (page) {
    case ProgPageKind::kPitch:
    case ProgPageKind::kLFOs:
      if (!bar) return 0;
      return tab <= 1 ? 1 : tab <= 3 ? 2 : 0;
    case ProgPageKind::kAMSMixKTrk:
      if (!bar) return 0;
      return tab == 0 ? 1 : tab == 1 ? 2 : 0;
    case ProgPageKind::kFilter:
      // Unlike the other pages, this one has no neutral group: without a selected tab it answers
      // 1.
      return bar && tab > 3 ? 2 : 1;
    case ProgPageKind::kAmp:
      if (!bar) return 0;
      return tab <= 2 ? 1 : tab <= 5 ? 2 : 0;
    case ProgPageKind::kOther:
      break;
  }
  return 0;
}

// Turns a kind and index into a parameter id, relying on the ids of one group being consecutive.
// An index outside the group gives -1; the two TFX kinds have one parameter each and ignore the
// index.
int OverviewParamId(int kind, int index) {
  switch (kind) {
    case 0:
      return index >= 0 && index < 5 ? pp::kIfx1Type + index : -1;
    case 1:
      return index >= 0 && index < 2 ? pp::kMfx1Type + index : -1;
    case 2:
      return pp::kTfxType;
    case 3:
      return index >= 0 && index < 5 ? pp::kIfx1On + index : -1;
    case 4:
      return index >= 0 && index < 2 ? pp::kMfx1On + index : -1;
    case 5:
      return pp::kTfxOn;
    default:
      return -1;
  }
}

namespace {

// A position without a parameter reads as 0, so the point stays on the graph.
int Read(const ValueReader& value, int id) { return id < 0 ? 0 : value(id); }

enum class LevelScale { kBipolar, kDoubled };

std::array<EnvelopePoint, 6> EnvelopePoints(const ValueReader& value, const std::array<int, 6>& levels,
                                            const std::array<int, 6>& times, LevelScale scale) {
  std::array<EnvelopePoint, 6> points{};
  for (int i = 0; i < 6; ++i) {
    const int level = Read(value, levels[i]);
    points[i].index = i;
    // Bipolar levels are shifted so that -99 lands on 0 and 0 on 99; the others are doubled, so 50
    // becomes 100.
    points[i].level = scale == LevelScale::kBipolar ? level + 99 : level * 2;
    // Point 4 has no time parameter and gets a constant 198, the same as a time of 99 doubled.
    points[i].time = i == 4 ? 99 * 2 : Read(value, times[i]) * 2;
  }
  return points;
}

std::array<int, 6> Offset(std::array<int, 6> ids, int base) {
  // The -1 marks must survive the shift, otherwise they would turn into the id just before the
  // envelope's first row.
  for (int& id : ids) id = id < 0 ? -1 : id + base;
  return ids;
}

}  // namespace

std::array<EnvelopePoint, 6> PitchEgOverviewPoints(const ValueReader& value) {
  return EnvelopePoints(
      value,
      {po::kPitchEgStartLevel, po::kPitchEgAttackLevel, po::kPitchEgBreakLevel, -1, -1, po::kPitchEgReleaseLevel},
      {-1, po::kPitchEgAttackTime, po::kPitchEgDecayTime, po::kPitchEgSlopeTime, -1, po::kPitchEgReleaseTime},
      LevelScale::kBipolar);
}

std::array<EnvelopePoint, 6> AmpEgOverviewPoints(const ValueReader& value, int osc) {
  const int eg = po::kOsc1AmpEgStartLevel + OscParamBase(osc);
  // Levels and times alternate from the start level on, so even offsets are levels and odd ones
  // times. Points 3 and 4 share the level at offset 6, which draws the sustain flat; the last
  // level has no parameter and reads as 0.
  return EnvelopePoints(value, Offset({0, 2, 4, 6, 6, -1}, eg), Offset({-1, 1, 3, 5, -1, 7}, eg), LevelScale::kDoubled);
}

std::array<EnvelopePoint, 6> FilterEgOverviewPoints(const ValueReader& value, int osc) {
  const int eg = po::kOsc1FilterEgStartLevel + OscParamBase(osc);
  // Same row pattern as the amp envelope, but the release level is a real parameter at offset 8
  // and the levels are bipolar.
  return EnvelopePoints(value, Offset({0, 2, 4, 6, 6, 8}, eg), Offset({-1, 1, 3, 5, -1, 7}, eg), LevelScale::kBipolar);
}

FilterOverview FilterOverviewOf(const ValueReader& value, int osc, int filter) {
  // The other values are read at fixed distances from the type id: fixed flag + 1, cutoff + 6,
  // resonance + 7. Reordering those rows would break this without a compile error.
  const int f = OscParamBase(osc) + (filter == 0 ? po::kOsc1Filter1Type : po::kOsc1Filter2Type);
  FilterOverview out{};
  out.type = value(f);
  out.point.index = 0;
  out.point.level = value(f + 7) + 99;
  out.point.position = value(f + 6) * 2;
  out.point.fixed = value(f + 1);
  return out;
}

bool OverviewControlEnabled(int controlId, int oscMode) {
  // Ids 80208 to 80222, both ends included, are the controls that depend on OSC2; the rest are
  // enabled in every mode.
  if (controlId < 80208 || controlId > 80222) return true;
  return oscMode == 1 || oscMode == 3;
}

bool FilterBGraphEnabled(int osc, int oscMode, int routing) {
  if (osc == 1 && oscMode != 1 && oscMode != 3) return false;
  return routing != 0 && routing != 3;
}

FilterTypePictures PlaceFilterTypePictures(int x, int y, int routing) {
  switch (routing) {
    case 1:
      return {x + 49, y + 12, x + 68, y + 12, true};
    case 2:
      return {x + 58, y + 8, x + 58, y + 16, true};
    default:
      // With one filter in use both pictures get the same place and the flag is false.
      return {x + 58, y + 12, x + 58, y + 12, false};
  }
}

std::optional<PageTarget> OverviewClickTarget(int tag, int dx, int dy) {
  switch (tag) {
    case 0:
      return PageTarget{kTabBasic, 0};
    case 1:
      return PageTarget{kTabPitch, 4};
    case 2:
      return PageTarget{kTabBasic, 4};
    case 3:
      return PageTarget{kTabPitch, 0};
    case 4:
      return PageTarget{kTabPitch, 2};
    case 5:
      return PageTarget{kTabFilter, 0};
    case 6:
      return PageTarget{kTabFilter, 4};
    case 7:
      return PageTarget{kTabFilter, 3};
    case 8:
      return PageTarget{kTabFilter, 7};
    case 9:
      return PageTarget{kTabAmp, 2};
    case 10:
      return PageTarget{kTabAmp, 5};
    case 11:
      // The LFO boxes hold two graphs side by side: dx 51 still opens the first LFO's sub-tab, 52
      // the second's.
      return PageTarget{kTabLFOs, dx <= 51 ? 0 : 1};
    case 12:
      return PageTarget{kTabLFOs, dx <= 51 ? 2 : 3};
    case 16:
      // The box is read in bands of 14 pixels by integer division. dy 0-13 gives insert sub-tab 2
      // and dy 68 gives 68 / 14 + 2 = 6; dy 73 gives master sub-tab 1 and dy 98 gives 25 / 14 + 1
      // = 2. The strips at 69-72 and 99-104 open sub-tab 0, and anything lower opens sub-tab 3.
      // The tests must stay in ascending order.
      if (dy <= 68) return PageTarget{kTabInsertFX, dy / 14 + 2};
      if (dy <= 72) return PageTarget{kTabInsertFX, 0};
      if (dy <= 98) return PageTarget{kTabMasterFX, (dy - 73) / 14 + 1};
      if (dy <= 104) return PageTarget{kTabMasterFX, 0};
      return PageTarget{kTabMasterFX, 3};
    default:
      return std::nullopt;
  }
}

namespace {
const OverviewBox* BoxAt(const std::vector<OverviewBox>& boxes, int x, int y) {
  for (const OverviewBox& box : boxes) {
    // All four edges count as inside, so boxes that touch share a line of pixels and the earlier
    // one in the list wins.
    if (x < box.x || y < box.y || x > box.x + box.width || y > box.y + box.height) continue;
    return &box;
  }
  return nullptr;
}
}  // namespace

std::optional<PageTarget> OverviewClick(const std::vector<OverviewBox>& boxes, int x, int y, int synthMode) {
  if (synthMode != 2) return std::nullopt;
  const OverviewBox* box = BoxAt(boxes, x, y);
  if (box == nullptr) return std::nullopt;
  // The click is made relative to the box, so dx and dy are not negative here.
  return OverviewClickTarget(box->tag, x - box->x, y - box->y);
}

int OverviewBoxTagAt(const std::vector<OverviewBox>& boxes, int x, int y) {
  const OverviewBox* box = BoxAt(boxes, x, y);
  return box != nullptr ? box->tag : -1;
}

// The last number is the section kind used both to read the opposite key and to write the new one.
// Row order matters, since OrderZoneHandle takes a row index.
const std::array<ZoneRow, 5>& ZoneRows() {
  static const std::array<ZoneRow, 5> rows = {{
      {"OSC1", po::kOsc1KeyBottom, po::kOsc1KeyTop, 3},
      {"OSC2", po::kOsc2KeyBottom, po::kOsc2KeyTop, 3},
      {"Hold", po::kHoldZoneBottom, po::kHoldZoneTop, 3},
      {"ARP", pp::kArpBottomKey, pp::kArpTopKey, 2},
      {"DrTrk", pp::kDrumTrackBottomKey, pp::kDrumTrackTopKey, 2},
  }};
  return rows;
}

int ZoneRowOf(int paramId, bool* isBottom) {
  const auto& rows = ZoneRows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    if (paramId == rows[r].bottomId || paramId == rows[r].topId) {
      // isBottom may be null, and it is left untouched when no row matches.
      if (isBottom) *isBottom = paramId == rows[r].bottomId;
      return r;
    }
  }
  return -1;
}

std::optional<ZoneWrite> OrderZoneKeys(int paramId, int value, const std::function<int(int, int)>& current) {
  bool bottom = false;
  const int r = ZoneRowOf(paramId, &bottom);
  if (r < 0) return std::nullopt;
  const ZoneRow& row = ZoneRows()[r];
  // A key may meet the other end but not cross it: with the top at 60, a bottom of 72 is written
  // as 60. The moved key is limited and the other stays where it is.
  if (bottom) return ZoneWrite{row.sectionKind, paramId, std::min(value, current(row.sectionKind, row.topId))};
  return ZoneWrite{row.sectionKind, paramId, std::max(value, current(row.sectionKind, row.bottomId))};
}

std::optional<ZoneWrite> OrderZoneHandle(int row, int handle, int value, const std::function<int(int, int)>& current) {
  if (row < 0 || row >= static_cast<int>(ZoneRows().size())) return std::nullopt;
  // Handle 0 is the bottom key and handle 1 the top; both go through OrderZoneKeys, so dragging
  // and typing obey the same limit.
  if (handle == 0) return OrderZoneKeys(ZoneRows()[row].bottomId, value, current);
  if (handle == 1) return OrderZoneKeys(ZoneRows()[row].topId, value, current);
  return std::nullopt;
}

std::array<int, 8> DrumTrackBusFlags(int drumProgramOscMode) {
  std::array<int, 8> flags;
  flags.fill(1);
  // Only the first flag depends on the mode: it stays 1 for the drum modes 2 and 3 and is cleared
  // otherwise.
  if (drumProgramOscMode != 2 && drumProgramOscMode != 3) flags[0] = 0;
  return flags;
}

std::string FlavorStatusText(int knob, int value) {
  char text[48];
  std::snprintf(text, sizeof text, "     Flavor %d = %d", knob, value);
  return text;
}

int FlavorKnobOfControl(int64_t controlId) {
  // The ids lie above the range of a 32-bit signed int, hence the 64-bit parameter and constants;
  // 0x91000002 gives knob 2.
  return controlId >= 0x91000000LL && controlId <= 0x91000003LL ? static_cast<int>(controlId - 0x91000000LL) : -1;
}

// Texts are compared by content, so both must be non-null.
bool MenuItem::operator==(const MenuItem& o) const { return id == o.id && std::strcmp(text, o.text) == 0; }

namespace {

const MenuItem kSeparator{-1, ""};

// The common end of the Play and Basic menus. It adds no separator in front, so the caller must
// end its own part with one.
void AppendFileAndTransfer(std::vector<MenuItem>& items) {
  const MenuItem tail[] = {
      {1007, "Load..."},
      {1008, "Save..."},
      kSeparator,
      {1009, "Import..."},
      {1010, "Export..."},
      kSeparator,
      {1011, "Receive All..."},
      {1012, "Transmit All..."},
      {1013, "Receive All Prog..."},
      {1014, "Transmit All Prog..."},
      {1017, "Receive Current Prog Bank..."},
      {1018, "Transmit Current Prog Bank..."},
      {1015, "Receive Current Prog..."},
      {1016, "Transmit Current Prog..."},
  };
  items.insert(items.end(), std::begin(tail), std::end(tail));
}

}  // namespace

std::vector<MenuItem> PlayPageMenu(int subTab) {
  std::vector<MenuItem> items{{1000, "Write Program..."}, kSeparator};
  // Each known sub-tab adds its commands and a closing separator; for other values the separator
  // after the write command already leads into the common part.
  if (subTab == 0) {
    items.push_back({1039, "Copy Drum Track..."});
    items.push_back(kSeparator);
  } else if (subTab == 1) {
    items.push_back({1038, "Copy Arpeggiator..."});
    items.push_back(kSeparator);
  } else if (subTab == 2) {
    items.push_back({1040, "Copy Tone Adjust..."});
    items.push_back({1041, "Reset Tone Adjust..."});
    items.push_back(kSeparator);
  }
  AppendFileAndTransfer(items);
  return items;
}

std::vector<MenuItem> BasicPageMenu(int subTab) {
  std::vector<MenuItem> items{{1000, "Write Program..."}, {1001, "Copy Oscillator..."}, {1002, "Swap Oscillator..."}};
  // Sub-tab numbers are per page: the drum track is 4 and the arpeggiator 3 here, against 0 and 1
  // in PlayPageMenu, with the same command ids.
  if (subTab == 4) items.push_back({1039, "Copy Drum Track..."});
  if (subTab == 3) items.push_back({1038, "Copy Arpeggiator..."});
  items.push_back(kSeparator);
  AppendFileAndTransfer(items);
  return items;
}

std::vector<MenuItem> EasyEditPageMenu() {
  return {{1079, "Store Current Setting to Preset..."}, kSeparator, {1078, "Save Preset..."}};
}

std::vector<MenuItem> EasyPlayPageMenu() { return {{1000, "Write Program..."}}; }

void AppendUtilityItems(const std::vector<MenuItem>& menu, std::vector<UtilityMenuItem>& out) {
  // An id of -1 becomes the separator flag, and a null text becomes an empty one. Items are
  // appended, so what out already holds is kept.
  for (const MenuItem& item : menu)
    out.push_back({item.id, item.id == -1 ? kMenuFlagSeparator : 0u, item.text != nullptr ? item.text : ""});
}

}  // namespace N58237

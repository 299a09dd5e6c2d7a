/*
 * Translates between synth parameters and the records that graph controls display. For each kind
 * of graph, Proxies lists the parameters to watch, Edit turns an edited record into parameter
 * writes, and ProxyChanged folds an incoming value into the caller's record and tells which part
 * changed. Proxies packs the slot number into the sub-id and ProxyChanged unpacks it, so the two
 * must be altered together. In the slot lists an id of -1 means that the slot has no parameter.
 * The rules themselves stay constant during these calls; the records belong to the caller.
 */
#include "gui/pages/BinderRules.h"
#include "teska_tables/RowIds.h"

#include "gui/frame/LayoutDatabase.h"
#include "gui/pages/LayoutBinderRules.h"

#include "link/interfaces/RemoteSynth.h"

namespace N58237 {

// ---- Envelope -----------------------------------------------------------------------------------

std::vector<ProxyDef> EnvelopeRules::Proxies() const {
  std::vector<ProxyDef> out;
  for (int i = 0; i < 6; ++i) {
    // The sub-id carries the point number, and levels and times have separate bases, so a change
    // can be traced back to its point.
    if (levels[i] != -1) out.push_back({levels[i], kLevelSubId + i, sectionKind, -99, 99});
  }
  for (int i = 0; i < 6; ++i) {
    if (times[i] != -1) out.push_back({times[i], kTimeSubId + i, sectionKind, -99, 99});
  }
  return out;
}

// Gives up to two writes, one for the level and one for the time; an index outside 0 to 5 gives
// none.
std::vector<ParamWrite> EnvelopeRules::Edit(const EnvelopePoint& point) const {
  std::vector<ParamWrite> out;
  const int i = point.index;
  if (i < 0 || i >= 6) return out;
  if (levels[i] != -1) out.push_back({sectionKind, levels[i], EnvelopeLevelFromGraph(point.level, bipolar)});
  // Graph time is twice the parameter value, so an odd graph time rounds down: 31 is written as 15
  // and comes back as 30.
  if (times[i] != -1) out.push_back({sectionKind, times[i], point.time / 2});
  return out;
}

// Returns a bit mask of the points touched, 0 if the parameter is not in the slot that its sub-id
// names.
unsigned EnvelopeRules::ProxyChanged(int paramId, int subId, int value, std::array<EnvelopePoint, 6>& points) const {
  const int li = subId - kLevelSubId;
  // The test against -1 keeps an id of -1 from matching an empty slot.
  if (li >= 0 && li < 6 && levels[li] == paramId && paramId != -1) {
    points[li].index = li;
    points[li].level = EnvelopeLevelToGraph(value, bipolar);
    unsigned mask = 1u << li;
    // Point 4 follows the level of point 3 unless keepPoint4 is set, which holds the line flat
    // between them. A change to level 3 then returns 8 | 16 = 24, and both points need redrawing.
    if (li == 3 && !keepPoint4) {
      points[4].index = 4;
      points[4].level = points[3].level;
      mask |= 1u << 4;
    }
    return mask;
  }
  const int ti = subId - kTimeSubId;
  if (ti >= 0 && ti < 6 && times[ti] == paramId && paramId != -1) {
    points[ti].index = ti;
    points[ti].time = value * 2;
    return 1u << ti;
  }
  return 0;
}

namespace {
namespace osc = ids::ProgOSC;
}  // namespace

// Slots 3 and 4 have no level parameter here, so the copy from point 3 to point 4 in ProxyChanged
// is not reached for this envelope.
EnvelopeRules PitchEgRules() {
  return {
      {osc::kPitchEgStartLevel, osc::kPitchEgAttackLevel, osc::kPitchEgBreakLevel, -1, -1, osc::kPitchEgReleaseLevel},
      {-1, osc::kPitchEgAttackTime, osc::kPitchEgDecayTime, osc::kPitchEgSlopeTime, -1, osc::kPitchEgReleaseTime},
      SK_PROGEDIT,
      true,
      false};
}

// Relies on nine consecutive ids from the start level: even offsets are levels and odd offsets are
// times. Any index other than 0 selects the second oscillator.
EnvelopeRules FilterEgRules(int oscIndex) {
  const int x = oscIndex == 0 ? osc::kOsc1FilterEgStartLevel : osc::kOsc2FilterEgStartLevel;
  return {{x, x + 2, x + 4, x + 6, -1, x + 8}, {-1, x + 1, x + 3, x + 5, -1, x + 7}, SK_PROGEDIT, true, false};
}

// Uses the same alternating ids, but eight of them: the last point has a time at y + 7 and no
// level, so editing its level writes nothing.
EnvelopeRules AmpEgRules(int oscIndex) {
  const int y = oscIndex == 0 ? osc::kOsc1AmpEgStartLevel : osc::kOsc2AmpEgStartLevel;
  return {{y, y + 2, y + 4, y + 6, -1, -1}, {-1, y + 1, y + 3, y + 5, -1, y + 7}, SK_PROGEDIT, false, false};
}

// ---- Key track ----------------------------------------------------------------------------------

std::vector<ProxyDef> KeyTrackRules::Proxies() const {
  std::vector<ProxyDef> out;
  for (int i = 0; i < 3; ++i) {
    // Keys, intensities and the common parameter share sub-ids, so ProxyChanged needs the
    // parameter id as well to tell them apart.
    if (keys[i] != -1) out.push_back({keys[i], kSubId + i, sectionKind, 0, 127});
  }
  for (int i = 0; i < 4; ++i) {
    if (intensities[i] != -1) out.push_back({intensities[i], kSubId + i, sectionKind, -100, 100});
  }
  if (common != -1) out.push_back({common, kSubId, sectionKind, -100, 100});
  return out;
}

// The fourth point has an intensity but no key. The mode held in point 0 is not written back.
std::vector<ParamWrite> KeyTrackRules::Edit(const KeyTrkPoint& point) const {
  std::vector<ParamWrite> out;
  const int i = point.index;
  if (i >= 0 && i < 3 && keys[i] != -1) out.push_back({sectionKind, keys[i], point.key});
  if (i >= 0 && i < 4 && intensities[i] != -1) out.push_back({sectionKind, intensities[i], point.intensity});
  return out;
}

// Returns the index of the changed point, or -1 if nothing matched and the points were left
// untouched.
int KeyTrackRules::ProxyChanged(int paramId, int subId, int value, std::array<KeyTrkPoint, 4>& points) const {
  if (paramId == -1) return -1;
  const int i = subId - kSubId;
  if (i < 0 || i >= 4) return -1;
  bool changed = false;
  // The three tests are independent, so an id listed in more than one role at this slot updates
  // each of those fields.
  if (i < 3 && keys[i] == paramId) {
    points[i].key = value;
    changed = true;
  }
  if (intensities[i] == paramId) {
    points[i].intensity = value;
    changed = true;
  }
  if (i == 0 && common == paramId) {
    points[0].mode = value;
    changed = true;
  }
  if (!changed) return -1;
  points[i].index = i;
  return i;
}

std::optional<KeyTrackRules> KeyTrackRulesForLayout(int layoutId, int sectionKind) {
  KeyTrackBinderIds ids{};
  // A layout for which the lookup fails gives no rules at all, rather than rules with empty slots.
  if (!LayoutKeyTrackIds(layoutId, &ids)) return std::nullopt;
  return KeyTrackRulesFromLayout(ids, sectionKind);
}

// ---- Velocity zones -----------------------------------------------------------------------------

int32_t* VeloZoneField(VeloZone& zone, int n) {
  // Numbers the fields from 1 and returns a pointer into the caller's zone, valid as long as that
  // zone is. The order is relied on elsewhere: lists 0 to 3 map to fields 1 to 4, and the singles
  // to 5, 6 and 11.
  int32_t* fields[] = {&zone.on,          &zone.value,       &zone.slope,   &zone.curve,
                       &zone.upperMarker, &zone.lowerMarker, &zone.range,   &zone.columnWidth,
                       &zone.x0,          &zone.y0,          &zone.mode,    &zone.y1,
                       &zone.spare13,     &zone.spare14,     &zone.spare15, &zone.spare16};
  return n >= 1 && n <= 16 ? fields[n - 1] : nullptr;
}

std::vector<ProxyDef> VeloZoneRules::Proxies() const {
  std::vector<ProxyDef> out;
  for (int n = 0; n < 4; ++n) {
    for (size_t i = 0; i < lists[n].size(); ++i) {
      if (lists[n][i] == -1) continue;
      // Each list gets a block of ten sub-ids, so zone 3 of list 2 lies at kListSubId + 23. A list
      // must not exceed ten zones, or its sub-ids would run into the next block.
      out.push_back(
          {lists[n][i], kListSubId + 10 * n + static_cast<int>(i), sectionKind, n == 0 ? 0 : -100, n == 0 ? 127 : 100});
    }
  }
  for (int s = 0; s < 3; ++s) {
    if (singles[s] != -1) out.push_back({singles[s], kSingleSubId + 10 * s, sectionKind, -100, 100});
  }
  return out;
}

std::vector<ParamWrite> VeloZoneRules::Edit(const VeloZone& zone) const {
  std::vector<ParamWrite> out;
  // VeloZoneField needs a zone it can modify, hence the copy of the const argument.
  VeloZone copy = zone;
  const int i = zone.index;
  for (int n = 0; n < 4; ++n) {
    if (i >= 0 && i < static_cast<int>(lists[n].size()) && lists[n][i] != -1)
      out.push_back({sectionKind, lists[n][i], *VeloZoneField(copy, n + 1)});
  }
  // The single parameters belong to zone 0 alone. The third one, which ProxyChanged stores as the
  // mode, is not written back.
  if (i == 0) {
    if (singles[0] != -1) out.push_back({sectionKind, singles[0], zone.upperMarker});
    if (singles[1] != -1) out.push_back({sectionKind, singles[1], zone.lowerMarker});
  }
  return out;
}

int VeloZoneRules::ProxyChanged(int paramId, int subId, int value, int pageKind, std::vector<VeloZone>& zones) const {
  auto same = [&](int listed) {
    if (listed == -1) return false;
    // On drum kit pages just the low byte is compared, so listed id 0x105 also matches a change
    // reported for 0x205.
    return pageKind == SK_DRUMKIT ? (listed & 0xFF) == (paramId & 0xFF) : listed == paramId;
  };
  int zone = -1, field = 0;
  const int rel = subId - kListSubId;
  if (rel >= 0 && rel < 40) {
    // Undoes the numbering of Proxies: offset 23 gives list 2 and zone 3, and so field 3, the
    // slope.
    const int n = rel / 10, i = rel % 10;
    if (i < static_cast<int>(lists[n].size()) && same(lists[n][i])) zone = i, field = n + 1;
  } else if (subId == kSingleSubId && same(singles[0])) {
    zone = 0, field = 5;
  } else if (subId == kSingleSubId + 10 && same(singles[1])) {
    zone = 0, field = 6;
  } else if (subId == kSingleSubId + 20 && same(singles[2])) {
    zone = 0, field = 11;
  }
  // The lists may name more zones than the caller holds; such a change is dropped instead of
  // writing past the vector.
  if (zone < 0 || zone >= static_cast<int>(zones.size())) return -1;
  zones[zone].index = zone;
  *VeloZoneField(zones[zone], field) = value;
  return zone;
}

std::optional<VeloZoneRules> VeloZoneRulesForLayout(int layoutId, int sectionKind) {
  VelocityZoneBinderIds ids{};
  if (!LayoutVelocityZoneIds(layoutId, &ids)) return std::nullopt;
  return VeloZoneRulesFromLayout(ids, sectionKind);
}

// ---- Effect routing -----------------------------------------------------------------------------

namespace {

// Entries per list; 0 marks a list that ends at its first -1, or after 16 entries.
constexpr int kFixedLength[FxRoutingRules::kLists] = {5, 5, 3, 4, 5, 2, 0, 1, 0, 0, 0, 0, 0, 1};
// The word of an entry that each list fills. Word 0 is absent because it holds the entry's own
// index.
constexpr int kWordOfList[FxRoutingRules::kLists] = {2, 1, 4, 3, 5, 8, 9, 15, 10, 11, 12, 13, 14, 16};

bool IsSingleList(int n) { return n == 7 || n == 13; }
bool IsSendList(int n) { return n >= 8 && n <= 12; }  // L9-L13
constexpr int kBusList = 4;                           // L5, the inserts' output buses
constexpr int kBusFrameOff = 7;

}  // namespace

int FxRoutingWordOfList(int list) { return list >= 0 && list < FxRoutingRules::kLists ? kWordOfList[list] : -1; }

// Both directions know two states: value 0 is frame 0, any other value is frame 7, and any frame
// but 0 is written as 1.
int FxBusFrameOfValue(int value) { return value == 0 ? 0 : kBusFrameOff; }
int FxBusValueOfFrame(int frame) { return frame == 0 ? 0 : 1; }

FxRoutingRules FxRoutingRules::Make(const int* const lists[kLists], int sectionKind) {
  FxRoutingRules rules{};
  rules.sectionKind = sectionKind;
  for (int n = 0; n < kLists; ++n) {
    // A null pointer leaves that list empty, and the other methods then pass over it.
    if (!lists[n]) continue;
    if (kFixedLength[n] > 0) {
      // Fixed lists are copied without looking for an end mark, so the source must hold at least
      // that many ids.
      rules.lists[n].assign(lists[n], lists[n] + kFixedLength[n]);
    } else {
      for (int i = 0; i < 16; ++i) {
        // The closing -1 is stored too; the other methods skip it like an empty slot.
        rules.lists[n].push_back(lists[n][i]);
        if (lists[n][i] == -1) break;
      }
    }
  }
  return rules;
}

std::vector<ProxyDef> FxRoutingRules::Proxies() const {
  std::vector<ProxyDef> out;
  for (int n = 0; n < kLists; ++n) {
    // List 7 is registered under the program edit section whatever section the rules were made
    // for; Edit makes the same exception.
    const int kind = n == 7 ? SK_PROGEDIT : sectionKind;
    const int lo = n < 5 ? 0 : -100, hi = n < 5 ? 127 : 100;
    for (size_t i = 0; i < lists[n].size(); ++i) {
      if (lists[n][i] == -1) continue;
      // Entry i of different lists has the same sub-id, and the parameter id decides between them.
      out.push_back({lists[n][i], IsSingleList(n) ? kSingleSubId : kListSubId + static_cast<int>(i), kind, lo, hi});
    }
  }
  return out;
}

std::vector<ParamWrite> FxRoutingRules::Edit(const FxRoutingEntry& entry) const {
  std::vector<ParamWrite> out;
  const int e = entry.word[0];
  for (int n = 0; n < kLists; ++n) {
    if (IsSendList(n)) continue;  // the sends are shown, never written back
    const int index = IsSingleList(n) ? 0 : e;
    // The single lists apply to entry 0, so editing another entry does not write them.
    if (IsSingleList(n) && e != 0) continue;
    if (index < 0 || index >= static_cast<int>(lists[n].size()) || lists[n][index] == -1) continue;
    const int value = entry.word[kWordOfList[n]];
    out.push_back(
        {n == 7 ? SK_PROGEDIT : sectionKind, lists[n][index], n == kBusList ? FxBusValueOfFrame(value) : value});
  }
  return out;
}

// Returns the index of the updated entry, or -1. The first list that matches wins, so an id
// present in two lists under one sub-id reaches just the earlier one.
int FxRoutingRules::ProxyChanged(int paramId, int subId, int value, bool proxyEnabled,
                                 std::vector<FxRoutingEntry>& entries) const {
  if (paramId == -1) return -1;
  for (int n = 0; n < kLists; ++n) {
    int entry = -1;
    if (IsSingleList(n)) {
      if (subId == kSingleSubId && !lists[n].empty() && lists[n][0] == paramId) entry = 0;
    } else {
      const int i = subId - kListSubId;
      if (i >= 0 && i < static_cast<int>(lists[n].size()) && lists[n][i] == paramId) entry = i;
    }
    // A match beyond the caller's entries does not end the search; later lists are still tried.
    if (entry < 0 || entry >= static_cast<int>(entries.size())) continue;
    entries[entry].word[0] = entry;
    // A send whose proxy is disabled is stored as -1 in place of its value.
    if (IsSendList(n) && !proxyEnabled) value = -1;
    if (n == kBusList) value = FxBusFrameOfValue(value);
    entries[entry].word[kWordOfList[n]] = value;
    return entry;
  }
  return -1;
}

// ---- Oscillator picture -------------------------------------------------------------------------

std::vector<ProxyDef> OscImageRules::Proxies() const {
  return {{pictureId, kSubId, SK_PROGPLAY, -100, 100}, {modeId, kSubId, SK_PROGEDIT, -100, 100}};
}

std::vector<ParamWrite> OscImageRules::Edit(const OscImageView& view) const {
  // The picture number and the mode go to different sections, the same ones under which Proxies
  // registers them.
  return {{SK_PROGPLAY, pictureId, view.image}, {SK_PROGEDIT, modeId, view.second}};
}

bool OscImageRules::ProxyChanged(int paramId, int subId, int value, OscImageView& view) const {
  if (subId < kSubId) return false;
  // The picture and the mode share the sub-id; the ParamIDs tell them apart.
  if (paramId == pictureId) {
    view.image = value;
    return true;
  }
  if (paramId == modeId) {
    view.second = value;
    return true;
  }
  return false;
}

std::optional<OscImageRules> OscImageRulesForLayout(int layoutId) {
  const int param = LayoutOscImageParam(layoutId);
  // A negative id means that the layout has no picture parameter.
  if (param < 0) return std::nullopt;
  return OscImageRules{param, 0};
}

// ---- Arpeggio pattern ---------------------------------------------------------------------------

std::optional<size_t> ArpUserPatternOffset(int number) {
  if (number < ArpPatternRules::kFirstUser || number > ArpPatternRules::kLastUser) return std::nullopt;
  // The first user pattern starts at offset 0 and the next one kRecordBytes later. The range check
  // above keeps the difference from going negative before the cast to size_t.
  return static_cast<size_t>(number - ArpPatternRules::kFirstUser) * ArpPatternView::kRecordBytes;
}

std::vector<ProxyDef> ArpPatternRules::Proxies() const { return {{paramId, kSubId, sectionKind, -100, 100}}; }

std::vector<ParamWrite> ArpPatternRules::Edit(const ArpPatternView& view) const {
  return {{sectionKind, paramId, view.number}};
}

bool ArpPatternRules::ProxyChanged(int id, int subId, int value, ArpPatternView& view,
                                   std::optional<size_t>* copyFrom) const {
  if (subId < kSubId || id != paramId) return false;
  view.number = value;
  // Overwritten on each accepted change: numbers outside the user range give nullopt, so no offset
  // from an earlier pattern lingers. A caller without need of it may pass null.
  if (copyFrom) *copyFrom = ArpUserPatternOffset(value);
  return true;
}

int ArpPatternParamForLayout(int layoutId) { return LayoutArpPatternParam(layoutId); }

// ---- Arpeggio assign ----------------------------------------------------------------------------

ArpAssignRules ArpAssignRules::Make(const int* ids, int sectionKind) {
  ArpAssignRules rules{{}, sectionKind};
  // A null pointer gives rules without columns. Otherwise reading stops after the first -1, which
  // is kept as the last entry, or at kMaxColumns.
  for (int i = 0; ids && i < kMaxColumns; ++i) {
    rules.ids.push_back(ids[i]);
    if (ids[i] == -1) break;
  }
  return rules;
}

std::vector<ProxyDef> ArpAssignRules::Proxies() const {
  std::vector<ProxyDef> out;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] != -1) out.push_back({ids[i], kSubId + static_cast<int>(i), sectionKind, -100, 100});
  }
  return out;
}

std::vector<ParamWrite> ArpAssignRules::Edit(const ArpAssignCell& cell) const {
  // The closing -1 counts in the size, so it needs its own test: a cell in that column writes
  // nothing.
  if (cell.column < 0 || cell.column >= static_cast<int>(ids.size()) || ids[cell.column] == -1) return {};
  return {{sectionKind, ids[cell.column], cell.value}};
}

bool ArpAssignRules::ProxyChanged(int paramId, int subId, int value, ArpAssignCell& cell) const {
  const int c = subId - kSubId;
  if (c < 0 || c >= static_cast<int>(ids.size()) || ids[c] != paramId || paramId == -1) return false;
  cell.column = c;
  cell.value = value;
  return true;
}

std::array<int, 17> ArpAssignIdsForLayout(int layoutId) {
  std::array<int, 17> ids;
  // Sixteen columns fill the first entries at most, so the seventeenth stays -1 and ends the list
  // for Make even when every column is used. A failed lookup returns the array with -1 throughout.
  ids.fill(-1);
  std::array<int, 16> columns{};
  if (!LayoutArpAssignIds(layoutId, &columns)) return ids;
  for (int t = 0; t < 16; ++t) ids[t] = columns[t];
  return ids;
}

}  // namespace N58237

#pragma once
// What the graph binders do with values, without the controls: which record position a proxy
// feeds, how a parameter value scales onto the graph and back, and which parameters an edited
// record writes. The binders on the pages hold one of these each, read the graph's record, let
// the rules change it and store it back; the rules never touch a control or a section.
// Pure values; any thread.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "gui/graphs/GraphRecords.h"
#include "model/RecordSizes.h"

namespace N58237 {

// A value to write to a parameter of a section kind.
struct ParamWrite {
  int sectionKind;
  int paramId;
  int value;
  bool operator==(const ParamWrite&) const = default;
};

// A hidden proxy a binder creates: the parameter it mirrors, its sub-id (the record position it
// feeds), its section kind and its provisional range.
struct ProxyDef {
  int paramId;
  int subId;
  int sectionKind;
  int minimum;
  int maximum;
  bool operator==(const ProxyDef&) const = default;
};

// ---- Envelope -----------------------------------------------------------------------------------
struct EnvelopeRules {
  static constexpr int kLevelSubId = 610;
  static constexpr int kTimeSubId = 620;
  std::array<int, 6> levels;
  std::array<int, 6> times;
  int sectionKind;
  bool bipolar;     // the large envelope graphs of types 0 and 1
  bool keepPoint4;  // the graph draws point 4 on its own instead of the sustain level

  std::vector<ProxyDef> Proxies() const;
  // The writes an edited point makes (levels first).
  std::vector<ParamWrite> Edit(const EnvelopePoint& point) const;
  // Applies a proxy's value to the points; returns the mask of points changed (0: not ours).
  unsigned ProxyChanged(int paramId, int subId, int value, std::array<EnvelopePoint, 6>& points) const;
};

// The graph level of a parameter value and back.
constexpr int EnvelopeLevelToGraph(int value, bool bipolar) { return bipolar ? value + 99 : value * 2; }
constexpr int EnvelopeLevelFromGraph(int level, bool bipolar) { return bipolar ? level - 99 : level / 2; }

// The three envelope users of the program edit section: pitch EG (type 0), filter EG (type 1) and
// amp EG (type 2) of an oscillator.
EnvelopeRules PitchEgRules();
EnvelopeRules FilterEgRules(int osc);
EnvelopeRules AmpEgRules(int osc);

// ---- Key track ----------------------------------------------------------------------------------
struct KeyTrackRules {
  static constexpr int kSubId = 100;
  std::array<int, 3> keys;
  std::array<int, 4> intensities;
  int common;  // -1 none
  int sectionKind;

  std::vector<ProxyDef> Proxies() const;
  std::vector<ParamWrite> Edit(const KeyTrkPoint& point) const;
  // The point changed (0-3), or -1 when the proxy is not ours.
  int ProxyChanged(int paramId, int subId, int value, std::array<KeyTrkPoint, 4>& points) const;
};
// The key track of layout id 0x12500-0x12505: pitch, filter and amp of OSC1 and OSC2.
std::optional<KeyTrackRules> KeyTrackRulesForLayout(int layoutId, int sectionKind);

// ---- Velocity zones -----------------------------------------------------------------------------
struct VeloZoneRules {
  static constexpr int kListSubId = 1610;  // list n zone i: 1610 + 10 (n - 1) + i
  static constexpr int kSingleSubId = 1650;
  std::vector<int> lists[4];  // list 1 has N ids, lists 2-4 N - 1
  int singles[3];             // fields 5, 6 and 11 of zone 0; -1 none
  int sectionKind;

  std::vector<ProxyDef> Proxies() const;
  std::vector<ParamWrite> Edit(const VeloZone& zone) const;
  // The zone changed, or -1. On a drum-kit page (kind 8) ParamIDs match by their low byte.
  int ProxyChanged(int paramId, int subId, int value, int pageKind, std::vector<VeloZone>& zones) const;
};
std::optional<VeloZoneRules> VeloZoneRulesForLayout(int layoutId, int sectionKind);
// Field n (1-based, after the zone index) of a zone record; null outside 1-16.
int32_t* VeloZoneField(VeloZone& zone, int n);

// ---- Effect routing -----------------------------------------------------------------------------
struct FxRoutingRules {
  static constexpr int kLists = 14;
  static constexpr int kListSubId = 100;
  static constexpr int kSingleSubId = 990;
  std::vector<int> lists[kLists];  // L1..L14
  int sectionKind;

  // Takes the lists in constructor order: L1-L6 take exactly 5, 5, 3, 4, 5, 2 ids, L7 and L9-L13
  // up to 16 ending at -1, L8 and L14 one id.
  static FxRoutingRules Make(const int* const lists[kLists], int sectionKind);
  std::vector<ProxyDef> Proxies() const;
  std::vector<ParamWrite> Edit(const FxRoutingEntry& entry) const;
  // The entry changed, or -1. A disabled proxy of L9-L13 feeds -1.
  int ProxyChanged(int paramId, int subId, int value, bool proxyEnabled, std::vector<FxRoutingEntry>& entries) const;
};
// The record word list n (0-based) feeds.
int FxRoutingWordOfList(int list);
// An insert's output bus ("L/R" 0, "Off" 1) as the frame of the graph's bus picture, whose frames
// are "L/R", "IFX1"-"IFX5", "1/2", "Off"; and back.
int FxBusFrameOfValue(int value);
int FxBusValueOfFrame(int frame);

// ---- Oscillator picture -------------------------------------------------------------------------
struct OscImageRules {
  static constexpr int kSubId = 990;
  int pictureId;  // program play
  int modeId;     // program edit
  std::vector<ProxyDef> Proxies() const;
  std::vector<ParamWrite> Edit(const OscImageView& view) const;
  bool ProxyChanged(int paramId, int subId, int value, OscImageView& view) const;
};
std::optional<OscImageRules> OscImageRulesForLayout(int layoutId);

// ---- Arpeggio pattern ---------------------------------------------------------------------------
struct ArpPatternRules {
  static constexpr int kSubId = 990;
  static constexpr int kFirstUser = kFirstUserArpPattern;
  static constexpr int kLastUser = kLastUserArpPattern;
  int paramId;
  int sectionKind;
  std::vector<ProxyDef> Proxies() const;
  std::vector<ParamWrite> Edit(const ArpPatternView& view) const;
  // Sets the number; for a user pattern answers where its record starts past the first user
  // pattern's record (the caller copies it when that lies inside the image).
  bool ProxyChanged(int paramId, int subId, int value, ArpPatternView& view, std::optional<size_t>* copyFrom) const;
};
// The byte offset of a user pattern's record past the first; none for presets and beyond the last.
std::optional<size_t> ArpUserPatternOffset(int number);
// The pattern ParamID of a layout id 0x12400-0x12404.
int ArpPatternParamForLayout(int layoutId);

// ---- Arpeggio assign ----------------------------------------------------------------------------
struct ArpAssignRules {
  static constexpr int kSubId = 100;
  static constexpr int kMaxColumns = 16;
  std::vector<int> ids;  // ends at the first -1 (kept) or after 16
  int sectionKind;
  static ArpAssignRules Make(const int* ids, int sectionKind);
  std::vector<ProxyDef> Proxies() const;
  std::vector<ParamWrite> Edit(const ArpAssignCell& cell) const;
  bool ProxyChanged(int paramId, int subId, int value, ArpAssignCell& cell) const;
};
// The assign ids of layout 0x12900 (combination) or 0x12901 (multi): 16 ids and a closing -1.
std::array<int, 17> ArpAssignIdsForLayout(int layoutId);

}  // namespace N58237

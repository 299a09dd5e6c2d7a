#pragma once
// The rules of the Combination and Multi pages that need no control: the parameter-id tables of
// each page family (the Combination and the Multi column side by side, as data), which MIDI lamps
// a note lights, where a click on the Play page's boxes leads, and the Utility-menu lists by
// family and mode. Pure functions; any thread.
#include <cstdint>
#include <vector>

#include "gui/frame/UtilityMenuItems.h"
#include "gui/pages/PageIds.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

// Which of the two modes a page family is built for; the index of the column in every id table.
enum class CMMode : int { kCombi = 0, kMulti = 1 };

constexpr int kTimbreCount = 16;
// The multi's current track (0..15), in the multi section (kind 4).
constexpr int kMultiCurrentTrackId = ids::Multi::kCurrentTrack;

// The id base of Combination timbre t and of Multi track t: a parameter with local id p of column t
// is base + p.
constexpr int CombiTimbreSection(int t) { return (t + 12) << 8; }
constexpr int MultiTrackSection(int t) { return (t + 11) << 8; }
constexpr int ColumnSection(CMMode mode, int t) {
  return mode == CMMode::kCombi ? CombiTimbreSection(t) : MultiTrackSection(t);
}
// The section kind of a family's page: 0 combination play, 4 multi.
constexpr int SectionKindOf(CMMode mode) { return mode == CMMode::kCombi ? 0 : 4; }
// The mode of a page's section kind: 0 and 1 are Combination, 4 Multi; -1 otherwise.
int ModeOfSectionKind(int kind);
// The id of column t's MIDI channel parameter (0..15 channels 1..16, 16 the global channel) for a
// page of that section kind; -1 for other kinds or a column outside 0..15.
int ColumnChannelId(int sectionKind, int t);

// ---- MIDI lamps ----------------------------------------------------------------------------------

struct LampContext {
  bool pageVisible;
  int soundModeGroup;  // IRemoteSynth::GetSoundModeGroup: 0 combination, 2 program, 4 multi
  int synthMode;       // IRemoteSynth::GetMode
};

// The sound section a note is read against: mode 1 counts as 0, 0 and 4 stand for themselves;
// -1 when the notes light nothing (a hidden page, a program mode group, any other mode).
int LampSectionMode(const LampContext& context);
// Whether a column whose channel parameter is `channel` lights for this message. Only note-ons
// (0x9n) light a lamp. A column on its own channel lights when the channel matches; a Combination
// column on the global channel (16) lights for a note on any channel, a Multi track on it never.
bool LampLights(const LampContext& context, uint8_t status, int channel);

// ---- Page families and their Utility menus -----------------------------------------------------

enum class CMFamily { kPlay, kEQ, kArp, kCommon, kTimbreParam, kKeyVelZone, kInsertFX, kMasterFX };

// The page class whose static list a family's page offers in a mode.
MenuPage MenuPageOf(CMFamily family, CMMode mode);
// The Play page's list: "Copy Arpeggiator..." only on the arpeggiator sub-tab (1), the two
// tone-adjust items only on the tone-adjust sub-tab (2).
void AppendPlayMenuItems(CMMode mode, int subTab, std::vector<UtilityMenuItem>& items);

// ---- Play page ---------------------------------------------------------------------------------

// The parameter of an overview control (types 0-8; the index is the column, the effect or the
// arpeggiator); -1 for any other type or an index outside the type's count.
//   0 program, 1 pan, 2 volume of column i; 3 insert-effect type n (0-4), 4 master-effect type n
//   (0-1), 5 total-effect type; 6, 7, 8 the matching on/off switches.
int PlayOverviewParamId(CMMode mode, int type, int index);
// The arpeggiator boxes' selectors: row 0 pattern, 1 resolution, 2 octave of arpeggiator b.
int PlayArpParamId(CMMode mode, int arp, int row);

// What a click on an empty spot of a Play page box leads to.
struct PlayClickTarget {
  bool valid;
  int mode;  // the synth mode passed to GoToPage
  int tab;
  int subTab;
};
// Box tags: 0 column, 1 ARP A, 2 ARP B, 3 effect box; dy is the click's distance below the box's
// top. Clicks count only while the synth is in the page's own play mode (0 Combination, 4 Multi).
PlayClickTarget PlayBoxTarget(CMMode mode, int synthMode, int tag, int dy);

// ---- Arpeggiator page --------------------------------------------------------------------------

// Control types: 0 assignment of timbre index (Off, A, B), 1 "Arpeggiator Run" of arpeggiator
// index, 27-34 the scan-zone ends (A keys top/bottom, B keys, A velocities, B velocities).
constexpr int kArpTypeAssign = 0;
constexpr int kArpTypeRun = 1;
constexpr int kArpTypeFirstZone = 27;
constexpr int kArpTypeLastZone = 34;
// -1 for any other type or an index outside 0-15 (assignment) or 0-1 (run).
int ArpParamId(CMMode mode, int type, int index);
// The scan-zone end a parameter id is in this mode: bar 0-3 (A keys, B keys, A velocities,
// B velocities), whether it is the top, and the id of the other end of the same zone.
struct ScanZoneEnd {
  int bar;
  bool top;
  int partnerId;
};
bool FindScanZoneEnd(CMMode mode, int paramId, ScanZoneEnd* out);
// The id of bar b's bottom (top = false) or top; -1 outside 0-3.
int ScanZoneParamId(CMMode mode, int bar, bool top);
// The value written for an end: a bottom never passes its top, a top never falls below its bottom.
constexpr int OrderScanZoneValue(bool top, int value, int partnerValue) {
  return top ? (value < partnerValue ? partnerValue : value) : (value > partnerValue ? partnerValue : value);
}
// The scan-zone bar control ids: + bar.
constexpr int kScanZoneBarId = page_ids::CombiMultiArpPage::kScanZoneBars;
// The bar of a control id, -1 when it is none of the four.
constexpr int ScanZoneBarOfControl(int id) { return (id & ~0xF) == kScanZoneBarId && (id & 0xF) < 4 ? (id & 0xF) : -1; }

// ---- EQ page -----------------------------------------------------------------------------------

// Types: 0 take the program's EQ, 1 "Bypass", 2 "Input Trim", 3 "High Gain", 4 "Mid Freq",
// 5 "Mid Gain", 6 "Low Gain" of column t; -1 for any other type or column.
constexpr int kEqTypeCount = 7;
int EqParamId(CMMode mode, int type, int t);

}  // namespace N58237

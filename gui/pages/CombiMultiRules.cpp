/*
 * Answers the pages' questions from constant tables: which parameter a control edits, which menu a
 * page offers, which lamp lights and where a click leads. CMMode is used directly as an array
 * index, so each two-entry row must list Combination first and Multi second. Ids that belong to a
 * column are made of the column's section base plus a row within that section, while the others
 * come straight from a table. Lookups with a type or index out of range give -1.
 */
#include "gui/pages/CombiMultiRules.h"

#include <algorithm>

#include "teska_tables/RowIds.h"

namespace N58237 {

int ModeOfSectionKind(int kind) {
  if (kind == 0 || kind == 1) return int(CMMode::kCombi);
  if (kind == 4) return int(CMMode::kMulti);
  return -1;
}

int ColumnChannelId(int sectionKind, int t) {
  constexpr int kChannel = 0x04;  // the column's MIDI channel row
  if (t < 0 || t >= kTimbreCount) return -1;
  const int mode = ModeOfSectionKind(sectionKind);
  if (mode < 0) return -1;
  // Column 3 gives (3 + 12) << 8 = 0xF00 in Combination mode, so 0xF04 with the channel row; in
  // Multi mode it is (3 + 11) << 8 = 0xE00, so 0xE04.
  return ColumnSection(CMMode(mode), t) + kChannel;
}

int LampSectionMode(const LampContext& context) {
  // This test comes before the synth mode, so group 2 keeps the lamps dark even when synthMode is
  // 0 or 4.
  if (!context.pageVisible || context.soundModeGroup == 2) return -1;
  if (context.synthMode == 0 || context.synthMode == 1) return 0;
  if (context.synthMode == 4) return 4;
  return -1;
}

bool LampLights(const LampContext& context, uint8_t status, int channel) {
  const int sectionMode = LampSectionMode(context);
  if (sectionMode < 0 || (status & 0xF0) != 0x90) return false;
  // The low four bits hold channels 0-15, so status 0x93 matches channel 3. The global value 16
  // can't match here and needs the rule below.
  if (channel == (status & 0x0F)) return true;
  // A Combination timbre on the global channel flashes for every note the instrument plays.
  return sectionMode == 0 && channel == 16;
}

// ---- Menus ---------------------------------------------------------------------------------------

namespace {

struct MenuRow {
  CMFamily family;
  MenuPage page[2];  // Combination, Multi
};

// Rows are found by their family field, so their order is free.
constexpr MenuRow kMenuRows[] = {
    {CMFamily::kPlay, {MenuPage::kCombiPlay, MenuPage::kMultiPlay}},
    {CMFamily::kEQ, {MenuPage::kCombiEQ, MenuPage::kMultiEQ}},
    {CMFamily::kArp, {MenuPage::kCombiArp, MenuPage::kMultiArp}},
    {CMFamily::kCommon, {MenuPage::kCombiCommon, MenuPage::kMultiCommon}},
    {CMFamily::kTimbreParam, {MenuPage::kCombiTimbreParam, MenuPage::kMultiTimbreParam}},
    {CMFamily::kKeyVelZone, {MenuPage::kCombiKeyVelZone, MenuPage::kMultiKeyVelZone}},
    {CMFamily::kInsertFX, {MenuPage::kCombiInsertFX, MenuPage::kMultiInsertFX}},
    {CMFamily::kMasterFX, {MenuPage::kCombiMasterFX, MenuPage::kMultiMasterFX}},
};

constexpr int kMenuCopyArpeggiator = 1038;
constexpr int kMenuCopyToneAdjust = 1040;
constexpr int kMenuResetToneAdjust = 1041;

}  // namespace

MenuPage MenuPageOf(CMFamily family, CMMode mode) {
  for (const MenuRow& row : kMenuRows)
    if (row.family == family) return row.page[int(mode)];
  return MenuPage::kNone;
}

void AppendPlayMenuItems(CMMode mode, int subTab, std::vector<UtilityMenuItem>& items) {
  // The full list goes into a local vector first, so the filter touches just this page's items and
  // leaves what the caller already had in place.
  std::vector<UtilityMenuItem> all;
  AppendMenuItems(MenuPageOf(CMFamily::kPlay, mode), all);
  for (UtilityMenuItem& item : all) {
    if (item.id == kMenuCopyArpeggiator && subTab != 1) continue;
    if ((item.id == kMenuCopyToneAdjust || item.id == kMenuResetToneAdjust) && subTab != 2) continue;
    items.push_back(std::move(item));
  }
}

// ---- Play page -----------------------------------------------------------------------------------

namespace {

namespace cp = ids::CombiPlay;
namespace mu = ids::Multi;

// One overview type: the id of index 0 in each mode, the step between indices and their count. The
// column types hold the row within the column's section.
struct IdRow {
  int id[2];
  // Used for rows that are not column rows; a column row takes its index into account through the
  // section base instead.
  int step;
  int count;
  bool column;
};

// The position in this table is the overview type, 0 to 8, so a row moved or inserted renumbers
// the controls that follow.
constexpr IdRow kPlayRows[] = {
    {{ids::CombiTimbre::kProgram, ids::MultiTrack::kProgram}, 0, kTimbreCount, true},
    {{ids::CombiTimbre::kPan, ids::MultiTrack::kPan}, 0, kTimbreCount, true},
    {{ids::CombiTimbre::kLevel, ids::MultiTrack::kLevel}, 0, kTimbreCount, true},
    {{cp::kIfx1Type, mu::kIfx1Type}, 1, 5, false},
    {{cp::kMfx1Type, mu::kMfx1Type}, 1, 2, false},
    {{cp::kTfxType, mu::kTfxType}, 1, 1, false},
    {{cp::kIfx1On, mu::kIfx1On}, 1, 5, false},
    {{cp::kMfx1On, mu::kMfx1On}, 1, 2, false},
    {{cp::kTfxOn, mu::kTfxOn}, 1, 1, false},
};

int IdOfRow(const IdRow& row, CMMode mode, int index) {
  if (index < 0 || index >= row.count) return -1;
  if (row.column) return ColumnSection(mode, index) + row.id[int(mode)];
  // Insert-effect type with index 4 gives kIfx1Type + 4; index 5 has already failed the count
  // check.
  return row.id[int(mode)] + row.step * index;
}

// The arpeggiator pages: A and B of a Combination are 0x09 and 0x0A, of a Multi 0x08 and 0x09.
constexpr int kArpPage[2][2] = {{cp::kArpAPattern, cp::kArpBPattern}, {mu::kArpAPattern, mu::kArpBPattern}};

}  // namespace

int PlayOverviewParamId(CMMode mode, int type, int index) {
  if (type < 0 || type >= int(std::size(kPlayRows))) return -1;
  return IdOfRow(kPlayRows[type], mode, index);
}

int PlayArpParamId(CMMode mode, int arp, int row) {
  if (arp < 0 || arp > 1 || row < 0 || row > 2) return -1;
  // The table holds row 0 of each arpeggiator, and resolution and octave are the next two ids.
  return kArpPage[int(mode)][arp] + row;
}

PlayClickTarget PlayBoxTarget(CMMode mode, int synthMode, int tag, int dy) {
  const PlayClickTarget none{false, 0, 0, 0};
  if (synthMode != (mode == CMMode::kCombi ? 0 : 4)) return none;
  int tab = -1, subTab = 0;
  switch (tag) {
    case 0:
      tab = 0;
      break;
    case 1:
    case 2:
      tab = 2;
      subTab = tag - 1;
      break;
    case 3:
      if (dy < 0) return none;
      if (dy <= 68) {
        // The upper part holds five lines of 14 pixels, the last one a pixel short: dy 0-13 gives
        // sub-tab 2, dy 30 gives 30 / 14 + 2 = 4, and dy 56-68 gives 6.
        tab = 6, subTab = dy / 14 + 2;
      } else if (dy <= 72) {
        tab = 6, subTab = 0;
      } else if (dy <= 98) {
        // Counting restarts at 73: dy 73-86 gives sub-tab 1 and dy 87-98 gives 2. The strips at
        // 69-72 and 99-104 lead to sub-tab 0 of their tab, and anything lower to sub-tab 3.
        tab = 7, subTab = (dy - 73) / 14 + 1;
      } else if (dy <= 104) {
        tab = 7, subTab = 0;
      } else {
        tab = 7, subTab = 3;
      }
      break;
    default:
      return none;
  }
  // A Combination box leads to mode 0 for tab 0 and to mode 1 for the other tabs, while Multi
  // stays in mode 4 throughout.
  const int targetMode = mode == CMMode::kMulti ? 4 : (tab == 0 ? 0 : 1);
  return PlayClickTarget{true, targetMode, tab, subTab};
}

// ---- Arpeggiator page ----------------------------------------------------------------------------

namespace {

// The scan-zone ends by type 27-34: (Combination, Multi) ids, the bar and whether it is the top.
struct ZoneRow {
  int id[2];
  int bar;
  bool top;
};

constexpr ZoneRow kZoneRows[] = {
    {{cp::kArpATopKey, mu::kArpATopKey}, 0, true},
    {{cp::kArpABottomKey, mu::kArpABottomKey}, 0, false},
    {{cp::kArpBTopKey, mu::kArpBTopKey}, 1, true},
    {{cp::kArpBBottomKey, mu::kArpBBottomKey}, 1, false},
    {{cp::kArpATopVelocity, mu::kArpATopVelocity}, 2, true},
    {{cp::kArpABottomVelocity, mu::kArpABottomVelocity}, 2, false},
    {{cp::kArpBTopVelocity, mu::kArpBTopVelocity}, 3, true},
    {{cp::kArpBBottomVelocity, mu::kArpBBottomVelocity}, 3, false},
};
// This catches a missing or extra row but not a wrong order, and ArpParamId relies on the order as
// well.
static_assert(std::size(kZoneRows) == kArpTypeLastZone - kArpTypeFirstZone + 1);

// A column's assignment row, (Combination, Multi).
constexpr int kArpAssign[2] = {ids::CombiTimbre::kArpAssign, ids::MultiTrack::kArpAssign};
// "Arpeggiator Run" of A and B: rows 2 and 3 of the page before arpeggiator A.
constexpr int kArpRun[2] = {cp::kArpARun, mu::kArpARun};

}  // namespace

int ArpParamId(CMMode mode, int type, int index) {
  if (type == kArpTypeAssign) {
    if (index < 0 || index >= kTimbreCount) return -1;
    return ColumnSection(mode, index) + kArpAssign[int(mode)];
  }
  if (type == kArpTypeRun) return index == 0 || index == 1 ? kArpRun[int(mode)] + index : -1;
  // The type alone picks the row and index is ignored: type 30 is row 3, the bottom key of B.
  if (type >= kArpTypeFirstZone && type <= kArpTypeLastZone) return kZoneRows[type - kArpTypeFirstZone].id[int(mode)];
  return -1;
}

bool FindScanZoneEnd(CMMode mode, int paramId, ScanZoneEnd* out) {
  for (const ZoneRow& row : kZoneRows) {
    if (row.id[int(mode)] != paramId) continue;
    // The partner is the same bar with the opposite end, so the top key of A reports bar 0 and the
    // id of A's bottom key. A caller that just wants a yes or no may pass null, and on false the
    // output stays untouched.
    if (out != nullptr) *out = ScanZoneEnd{row.bar, row.top, ScanZoneParamId(mode, row.bar, !row.top)};
    return true;
  }
  return false;
}

int ScanZoneParamId(CMMode mode, int bar, bool top) {
  for (const ZoneRow& row : kZoneRows)
    if (row.bar == bar && row.top == top) return row.id[int(mode)];
  return -1;
}

// ---- EQ page -------------------------------------------------------------------------------------

namespace {

namespace ct = ids::CombiTimbre;
namespace mt = ids::MultiTrack;

// The rows of the EQ column by type, (Combination, Multi).
constexpr int kEqRows[kEqTypeCount][2] = {
    {ct::kFollowProgram, mt::kFollowProgram},   {ct::kEqBypass, mt::kEqBypass},
    {ct::kEqInputTrim, mt::kEqInputTrim},       {ct::kEqHighGain, mt::kEqHighGain},
    {ct::kEqMidFrequency, mt::kEqMidFrequency}, {ct::kEqMidGain, mt::kEqMidGain},
    {ct::kEqLowGain, mt::kEqLowGain},
};

}  // namespace

int EqParamId(CMMode mode, int type, int t) {
  if (type < 0 || type >= kEqTypeCount || t < 0 || t >= kTimbreCount) return -1;
  // For High Gain (type 3) of Multi track 2, the base is (2 + 11) << 8 = 0xD00 and the track's
  // High Gain row is added to it.
  return ColumnSection(mode, t) + kEqRows[type][int(mode)];
}

}  // namespace N58237

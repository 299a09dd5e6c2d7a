/*
 * Holds the differences between Program, Combination and Multi effect pages as tables, and the
 * decisions made from them as functions of plain values. Pages look up ids by mode, build the
 * routing graph's lists from them, and pass a changed parameter id in to learn which slot pages to
 * rebuild. In those masks bits 0-4 are the insert effects, 5 and 6 the master effects and 7 the
 * total effect. An id that does not apply is -1.
 */
#include "gui/pages/FxPageRules.h"

#include "gui/pages/PageIds.h"
#include "link/interfaces/RemoteSynth.h"
#include "model/RecordSizes.h"
#include "model/SoundIndex.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace pp = ids::ProgPlay;
namespace po = ids::ProgOSC;
namespace cp = ids::CombiPlay;
namespace mu = ids::Multi;
namespace ct = ids::CombiTimbre;

// The enum value picks the row in kInsert, kMasterLayouts and kMasterMenus but the column in
// kMaster, so reordering FxMode means reordering all four tables.
int Index(FxMode mode) { return static_cast<int>(mode); }

// One row per mode: Program, Combination, Multi.
const InsertFxTable kInsert[3] = {
    {SK_PROGPLAY,
     pp::kIfx1Type,
     pp::kIfx1On,
     pp::kIfx1Pan,
     pp::kIfx1Bus,
     pp::kIfx1Send1,
     pp::kIfx1Send2,
     pp::kIfx1FxCtrlBus,
     pp::kIfx1Chain,
     pp::kIfx1ChainTarget,
     page_ids::FxRoutingPage::kProgramGraph,
     {1073, 1074},
     -1,
     MenuPage::kProgInsertFX},
    {SK_COMBIPLAY,
     cp::kIfx1Type,
     cp::kIfx1On,
     cp::kIfx1Pan,
     cp::kIfx1Bus,
     cp::kIfx1Send1,
     cp::kIfx1Send2,
     cp::kIfx1FxCtrlBus,
     cp::kIfx1Chain,
     cp::kIfx1ChainTarget,
     page_ids::FxRoutingPage::kCombiGraph,
     {1089, 1090},
     kCombiTimbreFirstPage* kSoundPageStride,
     MenuPage::kCombiInsertFX},
    {SK_MULTI,
     mu::kIfx1Type,
     mu::kIfx1On,
     mu::kIfx1Pan,
     mu::kIfx1Bus,
     mu::kIfx1Send1,
     mu::kIfx1Send2,
     mu::kIfx1FxCtrlBus,
     mu::kIfx1Chain,
     mu::kIfx1ChainTarget,
     page_ids::FxRoutingPage::kMultiGraph,
     {1104, 1105},
     kMultiTrackFirstPage* kSoundPageStride,
     MenuPage::kMultiInsertFX},
};

// Master routing ids by index 0-12, Program, Combination and Multi side by side.
const int kMaster[13][3] = {
    {pp::kMfx1Type, cp::kMfx1Type, mu::kMfx1Type},
    {pp::kMfx2Type, cp::kMfx2Type, mu::kMfx2Type},
    {pp::kTfxType, cp::kTfxType, mu::kTfxType},
    {pp::kMfx1On, cp::kMfx1On, mu::kMfx1On},
    {pp::kMfx2On, cp::kMfx2On, mu::kMfx2On},
    {pp::kTfxOn, cp::kTfxOn, mu::kTfxOn},
    {pp::kMfx1Return, cp::kMfxLevel1, mu::kMfxLevel1},
    {pp::kMfx2Return, cp::kMfxLevel2, mu::kMfxLevel2},
    {pp::kTfxLevel, cp::kTfxLevel, mu::kTfxLevel},
    {pp::kMfxChain, cp::kMfxChain, mu::kMfxChain},
    {pp::kMfxChainDirection, cp::kMfxChainDirection, mu::kMfxChainDirection},
    {LabelIdOf(pp::kMfx2On), LabelIdOf(cp::kMfx2On), LabelIdOf(mu::kMfx2On)},
    {LabelIdOf(pp::kMfx2Return), LabelIdOf(cp::kMfxLevel2), LabelIdOf(mu::kMfxLevel2)},
};
// Chain page, common FX LFO page.
const int kMasterLayouts[3][2] = {{1076, 1075}, {1092, 1091}, {1107, 1106}};
const MenuPage kMasterMenus[3] = {MenuPage::kProgMasterFX, MenuPage::kCombiMasterFX, MenuPage::kMultiMasterFX};

constexpr int kEffects = 5;
constexpr int kTimbres = 16;

// Lists count ids in a row from first: Run(10, 3) gives 10, 11, 12. It fits just those parameters
// whose ids are consecutive from slot to slot.
std::vector<int> Run(int first, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(first + i);
  return out;
}

}  // namespace

int FxSectionKind(FxMode mode) { return kInsert[Index(mode)].sectionKind; }

const InsertFxTable& InsertFxIds(FxMode mode) { return kInsert[Index(mode)]; }

int TimbreSectionBase(FxMode mode, int timbre) {
  const int base = kInsert[Index(mode)].timbreBase;
  // The Program row has a base of -1 because it has no timbres, so it answers -1 for whatever
  // timbre is asked.
  if (base < 0 || timbre < 0 || timbre >= kTimbres) return -1;
  return base + kSoundPageStride * timbre;
}

// The position in the result is the meaning: 0-4 describe the insert slots, 5-7 the drum-kit
// switch, bus select and oscillator mode, 8-12 the drum-kit patches of the five inserts, and 13
// the drum track bus. Lists vary in length, and some end in -1.
FxRoutingLists InsertRoutingLists(FxMode mode) {
  const InsertFxTable& t = kInsert[Index(mode)];
  FxRoutingLists lists;
  lists[0] = Run(t.typeId, kEffects);
  lists[1] = Run(t.onOffId, kEffects);
  // Fewer than five entries: three chain targets and four chain switches, against five of the
  // other slot values.
  lists[2] = Run(t.chainToId, 3);
  lists[3] = Run(t.chainId, 4);
  lists[4] = Run(t.busId, kEffects);
  if (mode == FxMode::kProgram) {
    lists[5] = {pp::kUseDrumKitBusSetting, -1};
    lists[6] = {pp::kProgramBusSelect, -1};
    lists[7] = {po::kOscMode};  // read in the program edit section
    for (int n = 0; n < kEffects; ++n) lists[8 + n] = {pp::kDrumKitToIfx1 + n, pp::kDrumKitIfx1Bus + n, -1};
    lists[13] = {pp::kDrumTrackBus};
    return lists;
  }
  // Per timbre: its bus select and its five drum-kit patches, 16 each; no drum-kit switch pair, no
  // mode and no "DKit" list of the program's own.
  lists[5] = {-1, -1};
  lists[7] = {-1};
  lists[13] = {-1};
  for (int timbre = 0; timbre < kTimbres; ++timbre) {
    const int base = TimbreSectionBase(mode, timbre);
    // The base is a multiple of kSoundPageStride, so the OR acts as an addition as long as the
    // timbre ids fit in the bits below the stride. Entry k of the list belongs to timbre k.
    lists[6].push_back(base | ct::kBusSelect);
    for (int n = 0; n < kEffects; ++n) lists[8 + n].push_back(base | (ct::kDrumIfx1Bus + n));
  }
  return lists;
}

int InsertParamIdForControlType(FxMode mode, int controlType) {
  if (mode == FxMode::kProgram) return -1;
  const InsertFxTable& t = kInsert[Index(mode)];
  switch (controlType) {
    case 0:
      return t.typeId;
    case 1:
      return t.onOffId;
    case 2:
      return t.timbreBase;
    default:
      return -1;
  }
}

// The order matches the result of SendBarEnables: both sends of oscillator 1, then both of
// oscillator 2.
const std::array<int, 4>& SendBarIds() {
  static const std::array<int, 4> ids = {po::kOsc1SendToMfx1, po::kOsc1SendToMfx2, po::kOsc2SendToMfx1,
                                         po::kOsc2SendToMfx2};
  return ids;
}

std::array<bool, 4> SendBarEnables(int busSelect, int oscMode, int useDrumKit) {
  // A bus into an insert effect (or an unknown bus) takes the oscillators past the sends.
  bool allowed = busSelect == 0 || busSelect == 6;
  // Modes 2 and 3 lose all four sends when the drum kit's own setting is in use. With bus 0 and
  // mode 3, useDrumKit 0 enables all four bars and 1 enables none.
  if (useDrumKit == 1 && (oscMode == 2 || oscMode == 3)) allowed = false;
  // The second oscillator's bars need a mode that has one: with bus 0, mode 0 gives the first two
  // bars and mode 1 all four.
  const bool second = allowed && (oscMode == 1 || oscMode == 3);
  return {allowed, allowed, second, second};
}

FxMarks InsertFxMarksFor(FxMode mode, int paramId) {
  const int first = kInsert[Index(mode)].typeId;
  const int n = paramId - first;
  if (n < 0 || n >= kEffects) return {};
  // A double-size effect in slot n also hides slot n + 1, so that page follows too.
  unsigned slots = 1u << n;
  // Slot 1 gives the mask 0b110, while the last slot, 4, gives 0b10000 alone since no insert
  // follows it.
  if (n + 1 < kEffects) slots |= 1u << (n + 1);
  return {slots, true};
}

FxMarks InsertFxMarksForNewSound() { return {0x1Fu, false}; }

int MasterRoutingParamId(FxMode mode, int index) {
  if (index < 0 || index >= 13) return -1;
  return kMaster[index][Index(mode)];
}

int MasterChainLayout(FxMode mode) { return kMasterLayouts[Index(mode)][0]; }
int MasterLfoLayout(FxMode mode) { return kMasterLayouts[Index(mode)][1]; }
MenuPage MasterMenuPage(FxMode mode) { return kMasterMenus[Index(mode)]; }

FxMarks MasterFxMarksFor(FxMode mode, int paramId) {
  // Rejected first because -1 is also what MasterRoutingParamId answers for a bad index, so it
  // must not count as a match.
  if (paramId == -1) return {};
  // The MFX1 type decides whether MFX2 is hidden and which overlay is drawn, hence two slot pages
  // and a repaint. The MFX2 and TFX types affect just their own pages, and chain and direction
  // just the overlay.
  if (paramId == MasterRoutingParamId(mode, 0)) return {(1u << 5) | (1u << 6), true};
  if (paramId == MasterRoutingParamId(mode, 1)) return {1u << 6, false};
  if (paramId == MasterRoutingParamId(mode, 2)) return {1u << 7, false};
  if (paramId == MasterRoutingParamId(mode, 9) || paramId == MasterRoutingParamId(mode, 10)) return {0, true};
  return {};
}

FxMarks MasterFxMarksForNewSound() { return {(1u << 5) | (1u << 6) | (1u << 7), true}; }

MasterOverlay MasterOverlayFor(int mfx1Type, int chain, int direction) {
  // Tested first, so a double-size MFX1 wins over the chain setting. Otherwise chain 1 with
  // direction 0 gives the MFX1 to MFX2 picture, and a null picture makes PaintMasterOverlay draw
  // nothing.
  if (IsDoubleEffectType(mfx1Type)) return {"Image_MFX2_Line", 49, 55};
  if (chain != 1) return {nullptr, 0, 0};
  if (direction == 0) return {"Image_MFX_Routing_MFX1ToMFX2", 91, 35};
  if (direction == 1) return {"Image_MFX_Routing_MFX2ToMFX1", 91, 35};
  return {nullptr, 0, 0};
}

int InsertSubTabOfSlot(int slot) { return slot >= 0 && slot < kEffects ? kInsertFirstEffect + slot : -1; }
// Master slots start at 5, so slot 6 is the second effect tab, kMasterFirstEffect + 1; slots
// outside 5-7 give -1.
int MasterSubTabOfSlot(int slot) { return slot >= 5 && slot <= 7 ? kMasterFirstEffect + slot - 5 : -1; }

// Modes 2 and 3 give 1, and so does a negative mode; 0, 1 and values above 3 give 0.
uint8_t DrumFlagOfOscMode(int oscMode) { return oscMode >= 0 && oscMode != 2 && oscMode != 3 ? 0 : 1; }

}  // namespace N58237

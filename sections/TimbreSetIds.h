#pragma once
// The combination play section and the multi section keep the same common part of a 2,628-byte
// timbre set (effect families, control blocks, arpeggiators, drum track, controller settings)
// under different row ids and part codes. TimbreSetIds is that difference as data: one table per
// mode, built from the rows' names, which the one rule set (CTimbreSetSectionT) reads.
// Immutable data: any thread.
#include "model/Section.h"
#include "model/SoundIndex.h"
#include "model/ToneAdjustAssign.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

// The five insert effects: IFX1's row of each family; IFX n's row follows n - 1 rows later.
struct InsertEffectRows {
  int type, on, pan, bus, send1, send2, busBits, sendSelect;
  int chain;        // IFX1-IFX4
  int chainTarget;  // IFX1-IFX3: the slot the chain leads to (2-5), stored absolute
  int channel;
};

// MFX1, MFX2 and their common rows.
struct MasterEffectRows {
  int mfx1Type, mfx2Type, mfx2On, level2, chain, chainDirection, chainLevel, mfx2Channel;
};

// One control block: the source follows the on switch, tempo, note length and times the sync.
struct ControlBlockRows {
  int rate, on, source, sync, tempo, noteLength, times;
};

// One arpeggiator: the step values follow the pattern, the key and velocity ranges bound each
// other.
struct ArpRows {
  int pattern, gate, velocity, topKey, bottomKey, topVelocity, bottomVelocity;
};

struct DrumTrackRows {
  int bank, pattern, trigger, option, bottomKey, topKey, bottomVelocity, topVelocity, patternSwitch;
};

struct TimbreSetIds {
  InsertEffectRows ifx;
  MasterEffectRows mfx;
  int tfxType;
  ControlBlockRows control[2];
  ArpRows arp[2];
  DrumTrackRows drum;
  int swState[2], swMode[2], swFunction[2];
  int knobFunction[4];  // knobs 5-8
  int toneAdjustFollow;
  // What only one mode has or does.
  int partCode;
  int slotIdBase[8];        // sub-section id bases of IFX1-IFX5, MFX1, MFX2, TFX
  int firstTimbrePage;      // the page of timbre (track) 0
  int firstToneAdjustPage;  // the page of timbre (track) 0's tone adjust
  int globalChannelRow;     // the row shown with the "Global Channel" converter, -1 for none
  bool otherIdsAreOwn;      // an id of no sub-section routes to the section itself (else none)
};

// An effect slot's parameters lie on a page of their own: the n-th page after its family's first
// row (IFX n after the insert family's, MFX1 and MFX2 after the master family's, TFX after the
// total family's).
constexpr int SlotPageAfter(int familyRow, int n) {
  return (familyRow & ~(kSoundPageStride - 1)) + n * kSoundPageStride;
}

// The rows both tables name alike (their definitions come from the same macros).
#define TESKA_TIMBRE_SET_ROWS(NS)                                                                               \
  .ifx = {NS::kIfx1Type,  NS::kIfx1On,          NS::kIfx1Pan,           NS::kIfx1Bus,                           \
          NS::kIfx1Send1, NS::kIfx1Send2,       NS::kIfx1FxCtrlBus,     NS::kIfx1SendSelect,                    \
          NS::kIfx1Chain, NS::kIfx1ChainTarget, NS::kIfx1ControlChannel},                                       \
  .mfx = {NS::kMfx1Type, NS::kMfx2Type,          NS::kMfx2On,        NS::kMfxLevel2,                            \
          NS::kMfxChain, NS::kMfxChainDirection, NS::kMfxChainLevel, NS::kMfx2Channel},                         \
  .tfxType = NS::kTfxType,                                                                                      \
  .control = {{NS::kControl1Frequency, NS::kControl1ResetSync, NS::kControl1Source, NS::kControl1MidiTempoSync, \
               NS::kControl1Tempo, NS::kControl1BaseNote, NS::kControl1Times},                                  \
              {NS::kControl2Frequency, NS::kControl2ResetSync, NS::kControl2Source, NS::kControl2MidiTempoSync, \
               NS::kControl2Tempo, NS::kControl2BaseNote, NS::kControl2Times}},                                 \
  .arp = {{NS::kArpAPattern, NS::kArpAGate, NS::kArpAVelocity, NS::kArpATopKey, NS::kArpABottomKey,             \
           NS::kArpATopVelocity, NS::kArpABottomVelocity},                                                      \
          {NS::kArpBPattern, NS::kArpBGate, NS::kArpBVelocity, NS::kArpBTopKey, NS::kArpBBottomKey,             \
           NS::kArpBTopVelocity, NS::kArpBBottomVelocity}},                                                     \
  .drum = {NS::kDrumBank,   NS::kDrumPattern,        NS::kDrumTriggerMode, NS::kDrumLatch,  NS::kDrumBottomKey, \
           NS::kDrumTopKey, NS::kDrumBottomVelocity, NS::kDrumTopVelocity, NS::kDrumSwitch4},                   \
  .swState = {NS::kSw1State, NS::kSw2State}, .swMode = {NS::kSw1Mode, NS::kSw2Mode},                            \
  .swFunction = {NS::kSw1Function, NS::kSw2Function},                                                           \
  .knobFunction = {NS::kKnob5Function, NS::kKnob6Function, NS::kKnob7Function, NS::kKnob8Function},             \
  .toneAdjustFollow = NS::kToneAdjustAutoLoadProgram
#define TESKA_TIMBRE_SET_SLOTS(NS)                                                                                  \
  .slotIdBase = {SlotPageAfter(NS::kIfx1Type, 1), SlotPageAfter(NS::kIfx1Type, 2), SlotPageAfter(NS::kIfx1Type, 3), \
                 SlotPageAfter(NS::kIfx1Type, 4), SlotPageAfter(NS::kIfx1Type, 5), SlotPageAfter(NS::kMfx1Type, 1), \
                 SlotPageAfter(NS::kMfx1Type, 2), SlotPageAfter(NS::kTfxType, 1)}

inline constexpr TimbreSetIds kCombiPlayIds{
    TESKA_TIMBRE_SET_ROWS(ids::CombiPlay),
    .partCode = PC_COMBIPLAY,
    TESKA_TIMBRE_SET_SLOTS(ids::CombiPlay),
    .firstTimbrePage = kCombiTimbreFirstPage,
    .firstToneAdjustPage = kCombiToneAdjustFirstPage,
    .globalChannelRow = ids::CombiPlay::kDrumMidiOutChannel,
    .otherIdsAreOwn = true,
};

// The multi also has the sixteen EXT tracks on the pages after its tracks (0x1B-0x2A).
inline constexpr TimbreSetIds kMultiIds{
    TESKA_TIMBRE_SET_ROWS(ids::Multi),
    .partCode = PC_MULTI,
    TESKA_TIMBRE_SET_SLOTS(ids::Multi),
    .firstTimbrePage = kMultiTrackFirstPage,
    .firstToneAdjustPage = kMultiToneAdjustFirstPage,
    .globalChannelRow = -1,
    .otherIdsAreOwn = false,
};

#undef TESKA_TIMBRE_SET_ROWS
#undef TESKA_TIMBRE_SET_SLOTS

// The rules reach IFX n's row as IFX1's row + n - 1: each family's rows must stay consecutive.
#define TESKA_CHECK_IFX_FAMILIES(NS)                                                                              \
  static_assert(NS::kIfx5Type == NS::kIfx1Type + 4 && NS::kIfx5On == NS::kIfx1On + 4 &&                           \
                NS::kIfx5Pan == NS::kIfx1Pan + 4 && NS::kIfx5Bus == NS::kIfx1Bus + 4 &&                           \
                NS::kIfx5Send1 == NS::kIfx1Send1 + 4 && NS::kIfx5Send2 == NS::kIfx1Send2 + 4 &&                   \
                NS::kIfx5FxCtrlBus == NS::kIfx1FxCtrlBus + 4 && NS::kIfx5SendSelect == NS::kIfx1SendSelect + 4 && \
                NS::kIfx4Chain == NS::kIfx1Chain + 3 && NS::kIfx3ChainTarget == NS::kIfx1ChainTarget + 2 &&       \
                NS::kIfx5ControlChannel == NS::kIfx1ControlChannel + 4)
TESKA_CHECK_IFX_FAMILIES(ids::CombiPlay);
TESKA_CHECK_IFX_FAMILIES(ids::Multi);
#undef TESKA_CHECK_IFX_FAMILIES

}  // namespace N58237
